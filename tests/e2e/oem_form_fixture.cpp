#include "tests/e2e/oem_form_fixture.h"

#include "tests/pictures/bmp_writer.h"

namespace tessivar::e2e {

const char kOemKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
const char kMessageTitle[] = "提示";

bool SameValues(const Values& a, const Values& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.type != j->second.type || i->second.data != j->second.data) return false;
  }
  return true;
}

std::string Describe(const Values& values) {
  std::string s;
  for (const auto& [name, v] : values) {
    s += Utf8(name) + " (type " + std::to_string(v.type) + ", " + std::to_string(v.data.size()) + " bytes) " +
         (v.type == REG_SZ ? Utf8(v.Text()) : std::string("...")) + "\n";
  }
  return s;
}

RegValue StringValue(const std::string& text) { return StringValue(Wide(text)); }

RegValue StringValue(const std::wstring& text) {
  RegValue v;
  v.type = REG_SZ;
  for (wchar_t unit : text + L'\0') {
    v.data.push_back(static_cast<BYTE>(unit & 0xFF));
    v.data.push_back(static_cast<BYTE>(unit >> 8));
  }
  return v;
}

Text SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer ? buffer : L"", n);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return Text(text);
}

std::vector<uint8_t> SmallLogo() {
  test_pictures::BmpLayout layout;
  layout.width = layout.height = 2;
  layout.imageSizeField = true;
  layout.pixel = test_pictures::Pattern;
  return test_pictures::MakeBmp(layout);
}

void OemFormTest::SetUp() { ClearKey(); }

void OemFormTest::TearDown() {
  AppTest::TearDown();
  ClearKey();
  for (const std::string& path : placedLogos_) {
    DeleteFileW(Wide(path).c_str());
    RemoveDirectoryW(Wide(path.substr(0, path.find_last_of('\\'))).c_str());
  }
}

std::string OemFormTest::PlaceLogo(const std::string& folderName, const std::string& fileName) {
  const std::string folder = TestProgramDirectory() + "\\" + folderName;
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  const std::string path = folder + "\\" + fileName;
  EXPECT_TRUE(WriteFileBytes(path, SmallLogo())) << Utf8(path);
  placedLogos_.push_back(path);
  return path;
}

void OemFormTest::ClearKey() {
  SetKeyDacl(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64, "D:(A;;KA;;;WD)");
  ASSERT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64));
  ASSERT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32));
}

void OemFormTest::TypeFiveFields() {
  for (const FormField& f : fields_) {
    ASSERT_NO_FATAL_FAILURE(app.TypeInto(f.box, f.text));
    ASSERT_EQ(WindowText(app.Control(f.box)), f.text);
  }
}

void OemFormTest::ChooseLogo(const std::string& path) {
  PostClick(app.Control(Control::BrowseButton));
  const HWND dialog = WaitForOwnedDialog(app.ProcessId(), app.MainWindow());
  ASSERT_NE(dialog, nullptr) << "no open-file dialog";
  ASSERT_TRUE(AcceptFileDialog(dialog, path)) << "the dialog stayed open for " << Utf8(path);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(app.Control(Control::LogoPathBox)) == path; }))
      << Utf8(WindowText(app.Control(Control::LogoPathBox)));
}

void OemFormTest::FillAll(const std::string& logoPath) {
  ASSERT_NO_FATAL_FAILURE(TypeFiveFields());
  ASSERT_NO_FATAL_FAILURE(ChooseLogo(logoPath));
}

Text OemFormTest::Message() {
  const HWND box = WaitForMessageBox(app.ProcessId(), kMessageTitle);
  if (!box) return Text("<no message box>");
  const Text text = MessageBoxText(box);
  EXPECT_TRUE(PressOk(box));
  return text;
}

Text OemFormTest::ClickForMessage(Control button) {
  PostClick(app.Control(button));
  return Message();
}

Values OemFormTest::Saved() const { return KeyValues(kOemKey, View::Bits64); }

Values OemFormTest::Expected(const std::string& logoPath) const {
  Values v;
  for (const FormField& f : fields_) v[f.valueName] = StringValue(f.text);
  v["Logo"] = StringValue(logoPath);
  return v;
}

}  // namespace tessivar::e2e
