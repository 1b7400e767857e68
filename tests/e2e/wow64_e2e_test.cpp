// A logo under System32 on 64-bit Windows, from outside: the program and this test are 32-bit
// programs in a 64-bit prefix, so WOW64 shows both SysWOW64 where they name System32. The
// 64-bit file, the one System Properties finds, is written with that redirection turned off,
// and a different file of the same name goes into SysWOW64.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;
using Bytes = std::vector<uint8_t>;

const char kKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
const char kLogoName[] = "标志乗.bmp";  // 0x5C is the trail byte of 乗

// ---- Pictures -----------------------------------------------------------------------------

struct Picture {
  int width, height, seed;
  uint32_t At(int x, int y) const {
    return static_cast<uint32_t>((x * 3 + seed) & 0xFF) << 16 | static_cast<uint32_t>((y * 5 + seed * 7) & 0xFF) << 8 |
           static_cast<uint32_t>(((x * 7 + y * 13) ^ seed) & 0xFF);
  }
};
const Picture k64BitLogo{40, 30, 11}, k32BitLogo{40, 30, 90};
const Picture kBlank{0, 0, 0};

Bytes Bitmap(const Picture& p) {
  test_pictures::BmpLayout layout;
  layout.width = p.width;
  layout.height = p.height;
  layout.pixel = [p](int x, int y) { return p.At(x, y); };
  return test_pictures::MakeBmp(layout);
}

std::string Hex(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "%06X", static_cast<unsigned>(c));
  return s;
}

// Empty when the box shows the picture at its top-left corner and button face elsewhere.
std::string Mismatch(const Pixels& seen, const Picture& picture) {
  if (seen.width < picture.width || seen.height < picture.height) return "the box is too small";
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  int wrong = 0;
  std::string first;
  for (int y = 0; y < seen.height; ++y) {
    for (int x = 0; x < seen.width; ++x) {
      const uint32_t wanted = x < picture.width && y < picture.height ? picture.At(x, y) : face;
      if (seen.At(x, y) != wanted && wrong++ == 0) {
        first =
            "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(seen.At(x, y)) + ", not " + Hex(wanted);
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, first " + first;
}

// ---- Files on both sides of the redirection -----------------------------------------------

// While it lives, System32 named by this thread is the 64-bit folder.
class NativeSystem32 {
 public:
  NativeSystem32() : on_(Wow64DisableWow64FsRedirection(&saved_) != FALSE) {}
  ~NativeSystem32() {
    if (on_) Wow64RevertWow64FsRedirection(saved_);
  }
  NativeSystem32(const NativeSystem32&) = delete;
  NativeSystem32& operator=(const NativeSystem32&) = delete;
  bool On() const { return on_; }

 private:
  void* saved_ = nullptr;
  bool on_;
};

class Wow64Test : public AppTest {
 protected:
  void SetUp() override {
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64) && wow64) << "not a 64-bit prefix: nothing to test";
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH);
    windows_ = Gbk(std::wstring(folder, n));
    ClearKey();
  }
  void TearDown() override {
    AppTest::TearDown();
    ClearKey();
    NativeSystem32 native;
    for (const std::string& file : files_) DeleteFileW(Wide(file).c_str());
    for (auto dir = folders_.rbegin(); dir != folders_.rend(); ++dir) RemoveDirectoryW(Wide(*dir).c_str());
  }
  static void ClearKey() { DeleteKeyTree(HKEY_LOCAL_MACHINE, kKey, View::Bits64); }

  // <windows>\<system>\<folders>\<name>, the folders made as needed; `system` is "system32"
  // for the 64-bit folder, or "syswow64". Files and the folders made go at the end.
  std::string Put(const std::string& system, const std::string& folders, const std::string& name, const Bytes& bytes) {
    NativeSystem32 native;
    EXPECT_TRUE(native.On());
    std::string path = windows_ + "\\" + system;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = folders.find('\\', start);  // ASCII folder names
      path += "\\" + folders.substr(start, end - start);
      if (CreateDirectoryW(Wide(path).c_str(), nullptr)) folders_.push_back(path);
    }
    path += "\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes)) << Utf8(path) << ": " << GetLastError();
    files_.push_back(path);
    return path;
  }
  void Remove(const std::string& file) {
    NativeSystem32 native;
    ASSERT_TRUE(DeleteFileW(Wide(file).c_str())) << GetLastError();
  }

  Text LogoField() { return WindowText(app.Control(C::LogoPathBox)); }
  bool BoxShows(const Picture& picture, std::string* why) {
    return WaitUntil(
        [&] { return (*why = Mismatch(CaptureScreen(ScreenRect(app.Control(C::LogoPreview))), picture)).empty(); });
  }
  HWND OpenDialog() {
    PostClick(app.Control(C::BrowseButton));
    return WaitForOwnedDialog(app.ProcessId(), app.MainWindow());
  }
  // The path typed into the dialog's name box, Open; what the logo path box then shows.
  Text Choose(const std::string& path) {
    const HWND dialog = OpenDialog();
    if (dialog == nullptr) return Text("<no open-file dialog>");
    if (!AcceptFileDialog(dialog, path)) {
      const HWND refusal = WaitForOwnedDialog(app.ProcessId(), dialog, "", 1000);
      const Text why = refusal ? MessageBoxText(refusal) : Text();
      if (refusal) PressOk(refusal);
      CancelFileDialog(dialog);
      return Text("<the dialog refused it: ") + why + Text(">");
    }
    Text field;
    WaitUntil([&] { return !(field = LogoField()).empty(); });
    return field;
  }

  std::string windows_;
  std::vector<std::string> files_, folders_;
};

TEST_F(Wow64Test, ASystem32LogoIsPreviewedFromThe64BitFile) {
  const std::string native = Put("system32", "oobe\\info", kLogoName, Bitmap(k64BitLogo));
  Put("syswow64", "oobe\\info", kLogoName, Bitmap(k32BitLogo));
  ASSERT_TRUE(app.StartToMainWindow());
  const std::string path = windows_ + "\\System32\\oobe\\info\\" + kLogoName;
  ASSERT_EQ(Utf8(Choose(path)), Utf8(path));
  std::string why;
  EXPECT_TRUE(BoxShows(k64BitLogo, &why)) << why;

  // Gone from the 64-bit folder, it is gone for System Properties too: the copy that only
  // 32-bit programs see is not shown in its place.
  ASSERT_NO_FATAL_FAILURE(Remove(native));
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(CancelFileDialog(dialog));
  EXPECT_TRUE(BoxShows(kBlank, &why)) << why;
  EXPECT_EQ(Utf8(LogoField()), Utf8(path));
}

// The preview reads through Sysnative, yet what is saved is the name as chosen: the one
// 64-bit programs know. (Wine's open dialog refuses a Sysnative name, "路径不存在": it does not
// list that folder, so a name typed through it cannot be chosen here.)
TEST_F(Wow64Test, ASystem32LogoIsSavedByTheNameChosen) {
  Put("system32", "oobe\\info", kLogoName, Bitmap(k64BitLogo));
  Put("syswow64", "oobe\\info", kLogoName, Bitmap(k32BitLogo));
  ASSERT_TRUE(app.StartToMainWindow());
  const std::string path = windows_ + "\\System32\\oobe\\info\\" + kLogoName;
  ASSERT_EQ(Utf8(Choose(path)), Utf8(path));
  std::string why;
  ASSERT_TRUE(BoxShows(k64BitLogo, &why)) << why;

  for (C box : {C::BrandBox, C::ModelBox, C::HoursBox, C::PhoneBox, C::WebSiteBox}) {
    ASSERT_TRUE(SetWindowTextTo(app.Control(box), Wide("某")));
  }
  PostClick(app.Control(C::SaveButton));
  const HWND box = WaitForMessageBox(app.ProcessId(), "提示");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Utf8(MessageBoxText(box)), Utf8("设置成功！"));
  ASSERT_TRUE(PressOk(box));
  RegValue logo;
  ASSERT_TRUE(QueryValue(HKEY_LOCAL_MACHINE, kKey, "Logo", View::Bits64, &logo));
  EXPECT_EQ(logo.type, static_cast<DWORD>(REG_SZ));
  // The name and its terminating NUL, in UTF-16.
  EXPECT_TRUE(logo.Text() == path && logo.data.size() == (Wide(path).size() + 1) * sizeof(wchar_t))
      << Utf8(logo.Text());

  // The dialog offers the same name again; taken at once, it is the same 64-bit file.
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  PostClick(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(WaitUntilGone(dialog)) << "the name offered again was refused";
  EXPECT_TRUE(BoxShows(k64BitLogo, &why)) << why;
  // Wine gives it back with the folder's own spelling, "system32".
  EXPECT_EQ(lstrcmpiW(LogoField().wide().c_str(), Wide(path).c_str()), 0) << Utf8(LogoField());
}

// Through Sysnative the name would pass MAX_PATH: it is kept, and read, as it is.
TEST_F(Wow64Test, ALogoPathTooLongForSysnativeIsPreviewedAsItIs) {
  const std::string folders = "oobe\\info\\" + std::string(120, 'd');
  const std::string head = windows_ + "\\System32\\" + folders + "\\";
  const std::string name = std::string(259 - head.size() - 4, 'n') + ".bmp";
  Put("system32", folders, name, Bitmap(k64BitLogo));
  Put("syswow64", folders, name, Bitmap(k32BitLogo));
  const std::string path = head + name;
  ASSERT_EQ(path.size(), 259u);
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_EQ(Choose(path), path);
  std::string why;
  EXPECT_TRUE(BoxShows(k32BitLogo, &why)) << why;
}

}  // namespace
}  // namespace tessivar::e2e
