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

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW found;
  const UniqueHandle<HANDLE, FindClose, kInvalidHandleValue> search(
      FindFirstFileW(Wide(folder + "\\*").c_str(), &found));
  if (!search) return names;
  do {
    const std::string name = Gbk(found.cFileName);
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(search.get(), &found));
  return names;
}

DWORD RunAndWait(const std::string& program, const std::string& arguments) {
  Process p;
  DWORD code = static_cast<DWORD>(-1);
  if (!p.Start(program, arguments) || !p.WaitForExit(30000, &code)) return static_cast<DWORD>(-1);
  return code;
}

// This program is 32-bit: C:\windows\regedit.exe would be the 32-bit one, which writes
// HKLM\SOFTWARE into Wow6432Node, unless file system redirection is off while it starts.
DWORD ImportWith64BitRegedit(const std::string& file) {
  PVOID redirection = nullptr;
  if (!Wow64DisableWow64FsRedirection(&redirection)) return static_cast<DWORD>(-1);
  const DWORD code = RunAndWait("C:\\windows\\regedit.exe", "/S \"" + file + "\"");
  Wow64RevertWow64FsRedirection(redirection);
  return code;
}

std::string CopiesFolder() {
  wchar_t programData[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"ProgramData", programData, MAX_PATH);
  return (n > 0 && n < MAX_PATH ? Gbk(std::wstring(programData, n)) : std::string("C:\\ProgramData")) + "\\Tessivar";
}

void OemFormTest::SetUp() {
  ClearKey();
  ClearCopies();
}

void OemFormTest::TearDown() {
  AppTest::TearDown();
  ClearKey();
  for (const std::string& path : placedLogos_) {
    DeleteFileW(Wide(path).c_str());
    RemoveDirectoryW(Wide(path.substr(0, path.find_last_of('\\'))).c_str());
  }
  ClearCopies();
}

std::string OemFormTest::PlaceLogo(const std::string& folderName, const std::string& fileName) {
  const std::string folder = TestProgramDirectory() + "\\" + folderName;
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  const std::string path = folder + "\\" + fileName;
  EXPECT_TRUE(WriteFileBytes(path, SmallLogo())) << Utf8(path);
  placedLogos_.push_back(path);
  return path;
}

void OemFormTest::ClearCopies() {
  const std::string folder = CopiesFolder();
  for (const std::string& name : FilesIn(folder)) DeleteFileW(Wide(folder + "\\" + name).c_str());
  RemoveDirectoryW(Wide(folder).c_str());
  DeleteFileW(Wide(folder).c_str());
  ASSERT_EQ(GetFileAttributesW(Wide(folder).c_str()), INVALID_FILE_ATTRIBUTES) << "cannot clear " << Utf8(folder);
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
