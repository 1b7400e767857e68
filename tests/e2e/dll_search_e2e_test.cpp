// Where the program takes its DLLs from. DLLs of the tests' own (planted.dll, which logs its
// loading to planted.log beside itself) lie beside a copy of the program and in the folder it
// is started from, under the names of DLLs that Windows looks for along the search path, and
// Wine is told to prefer such copies to its own for those names, as Windows would for DLLs
// that are not KnownDLLs. A whole run (notice, window, dialog, preview, save, web page, a screen
// reader's questions, exit) must load none of them.
//
// Wine takes WINEDLLOVERRIDES from the environment of the wine command, not from the block a
// Windows program hands to CreateProcess; the per-program overrides in the registry
// (HKCU\Software\Wine\AppDefaults\tessivar.exe\DllOverrides) reach a program the harness starts.
#include <windows.h>
// <tlhelp32.h> needs <windows.h> before it.
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/planted_dll_names.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

const char kProgramDefaultsKey[] = "Software\\Wine\\AppDefaults\\tessivar.exe";
const char kOverridesKey[] = "Software\\Wine\\AppDefaults\\tessivar.exe\\DllOverrides";
const char kOemKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
const char kHttpsCommandKey[] = "https\\shell\\open\\command";
const char kAddress[] = "https://pumbrick.blog/";
constexpr uint32_t kLogoColour = 0x2A9C4E;  // 0xRRGGBB

// A 16 x 16 24-bit bitmap of one colour.
std::vector<uint8_t> FlatBitmap(uint32_t rgb) {
  test_pictures::BmpLayout layout;
  layout.width = layout.height = 16;
  layout.imageSizeField = true;
  layout.pixel = [rgb](int, int) { return rgb; };
  return test_pictures::MakeBmp(layout);
}

// Full paths of the modules loaded in a process.
std::vector<std::string> ModulesOf(DWORD processId) {
  std::vector<std::string> modules;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
  if (!snapshot) return modules;
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot.get(), &entry); more; more = Module32Next(snapshot.get(), &entry)) {
    modules.push_back(entry.szExePath);
  }
  return modules;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

class DllSearchTest : public AppTest {
 protected:
  void SetUp() override {
    TerminateAllNamed("tessivar.exe");
    TerminateAllNamed("capture_url.exe");
    base_ = TestProgramDirectory() + "\\planted" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount());
    programDir_ = base_ + "\\program";
    startDir_ = base_ + "\\start";
    logoPath_ = programDir_ + "\\OEMLOGO\\logo.bmp";
    for (const std::string& dir : {base_, programDir_, startDir_, programDir_ + "\\OEMLOGO"}) {
      ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << Utf8(dir);
    }
    ASSERT_TRUE(CopyFileA(TessivarPath().c_str(), (programDir_ + "\\tessivar.exe").c_str(), FALSE));
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramDefaultsKey, View::Default))
        << "Wine settings of tessivar.exe exist";
    ownsProgramDefaults_ = true;
    for (const char* name : kPlantedDllNames) {
      for (const std::string& dir : {programDir_, startDir_}) {
        ASSERT_TRUE(CopyFileA(HelperPath("planted.dll").c_str(), (dir + "\\" + name + ".dll").c_str(), FALSE));
      }
      ASSERT_TRUE(SetStringValue(HKEY_CURRENT_USER, kOverridesKey, name, "native,builtin", View::Default));
    }
    ASSERT_TRUE(WriteFileBytes(logoPath_, FlatBitmap(kLogoColour)));

    app.SetProgram(programDir_ + "\\tessivar.exe");

    RegValue https;
    if (QueryValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "", View::Default, &https))
      savedHttps_ = Gbk(https.Text().wide());
    ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "",
                               "\"" + HelperPath("capture_url.exe") + "\" \"%1\"", View::Default));
    DeleteFileA(CaptureLog().c_str());
    ClearOemKey();
  }

  void TearDown() override {
    AppTest::TearDown();
    if (ownsProgramDefaults_) DeleteKeyTree(HKEY_CURRENT_USER, kProgramDefaultsKey, View::Default);
    if (savedHttps_) SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "", *savedHttps_, View::Default);
    ClearOemKey();
    WaitUntil([] { return TerminateAllNamed("capture_url.exe") == 0; });
    DeleteFileA(CaptureLog().c_str());
    for (const std::string& dir : {programDir_, startDir_}) {
      for (const char* name : kPlantedDllNames) DeleteFileA((dir + "\\" + name + ".dll").c_str());
      DeleteFileA((dir + "\\planted.log").c_str());
    }
    DeleteFileA(logoPath_.c_str());
    RemoveRedirections();
    DeleteFileA((programDir_ + "\\comctl32.dll").c_str());
    DeleteFileA((programDir_ + "\\tessivar.exe").c_str());
    for (const std::string& dir : {programDir_ + "\\OEMLOGO", programDir_, startDir_, base_}) {
      RemoveDirectoryA(dir.c_str());
    }
  }

  // Whatever ARedirectionBesideTheProgramEndsItBeforeAnyWindow put beside the program.
  void RemoveRedirections() const {
    for (const char* suffix : {".local", ".manifest"}) {
      const std::string redirection = programDir_ + "\\tessivar.exe" + suffix;
      DeleteFileA((redirection + "\\comctl32.dll").c_str());
      RemoveDirectoryA(redirection.c_str());
      DeleteFileA(redirection.c_str());
    }
  }

  static void ClearOemKey() {
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32);
  }
  static std::string CaptureLog() { return TestProgramDirectory() + "\\capture_url.log"; }

  // Every planted DLL that was loaded, from either folder.
  std::string PlantedLoads() const {
    return ReadFileBytes(programDir_ + "\\planted.log").value_or("") +
           ReadFileBytes(startDir_ + "\\planted.log").value_or("");
  }

  std::string base_, programDir_, startDir_, logoPath_;
  std::optional<std::string> savedHttps_;
  bool ownsProgramDefaults_ = false;
};

TEST_F(DllSearchTest, AWholeRunLoadsNoDllFromTheProgramsFolderOrTheStartFolder) {
  ASSERT_TRUE(app.StartToNotice(startDir_)) << "no notice; loaded: " << Utf8(PlantedLoads());
  ASSERT_TRUE(app.DismissNotice());

  // The five texts, then the logo through the real dialog, shown in the preview.
  const C boxes[] = {C::BrandBox, C::ModelBox, C::HoursBox, C::PhoneBox, C::WebSiteBox};
  for (C box : boxes) ASSERT_TRUE(SetWindowTextTo(app.Control(box), Wide("文字")));
  PostClick(app.Control(C::BrowseButton));
  const HWND dialog = WaitForOwnedDialog(app.ProcessId(), app.MainWindow());
  ASSERT_NE(dialog, nullptr) << "no open-file dialog";
  ASSERT_TRUE(AcceptFileDialog(dialog, logoPath_));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(app.Control(C::LogoPathBox)) == logoPath_; }));
  const RECT box = ScreenRect(app.Control(C::LogoPreview));
  EXPECT_TRUE(WaitUntil([&] { return CaptureScreen(box).At(8, 8) == kLogoColour; })) << "the preview stayed blank";

  // Save.
  PostClick(app.Control(C::SaveButton));
  const HWND saved = WaitForMessageBox(app.ProcessId(), "提示");
  ASSERT_NE(saved, nullptr) << "no message after the save";
  EXPECT_EQ(Utf8(MessageBoxText(saved)), Utf8("设置成功！"));
  ASSERT_TRUE(PressOk(saved));

  // The web page.
  ASSERT_TRUE(SendClick(app.Control(C::BlogButton)));
  EXPECT_TRUE(WaitUntil([] { return ReadFileBytes(CaptureLog()).value_or("").find(kAddress) != std::string::npos; }))
      << "the address did not reach the browser";

  // What a screen reader asks of the link and the preview.
  {
    const AccessibleClient screenReader;
    ASSERT_TRUE(screenReader.Ready());
    EXPECT_EQ(AccessibleClient::AskWindow(app.Control(C::LinkText)).name, "Pumbrick博客");
    EXPECT_EQ(AccessibleClient::AskWindow(app.Control(C::LogoPreview)).name, "logo.bmp");
  }

  ASSERT_TRUE(SendClick(app.Control(C::ExitButton)));
  EXPECT_EQ(app.WaitForExit(), 0u);
  EXPECT_EQ(Utf8(PlantedLoads()), "");
}

TEST_F(DllSearchTest, TheCommonControlsAreVersion6FromTheSideBySideStore) {
  ASSERT_TRUE(app.StartToMainWindow(startDir_)) << "loaded: " << Utf8(PlantedLoads());
  std::string found;
  for (const std::string& module : ModulesOf(app.ProcessId())) {
    if (Lower(FileNameOf(module)) == "comctl32.dll") found = module;
  }
  // The manifest's dependency sends the name to the version 6 assembly, not to the system
  // folder's version 5.
  const std::string lower = Lower(found);
  EXPECT_NE(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos) << found;
  EXPECT_EQ(Utf8(PlantedLoads()), "");
}

// Beside the program, tessivar.exe.local (a file or a folder): where DLL redirection is on,
// Windows takes DLLs from there before any other place, full paths included. A file
// tessivar.exe.manifest: where external manifests are preferred, Windows reads it instead of
// the program's own, and this one sends comctl32 to the program's folder. Wine does neither.
// Either ends the program at once with -1, by itself (the start-up notice would have held it),
// having loaded nothing planted; a folder named like the manifest too.
TEST_F(DllSearchTest, ARedirectionBesideTheProgramEndsItBeforeAnyWindow) {
  const char kRedirectingManifest[] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
      "  <assemblyIdentity type=\"win32\" name=\"Planted.Redirection\" version=\"1.0.0.0\"/>\r\n"
      "  <file name=\"comctl32.dll\"/>\r\n"
      "</assembly>\r\n";
  const struct {
    const char* suffix;
    const char* fileText;  // null: a folder, with a planted comctl32.dll in it
  } redirections[] = {{".local", nullptr}, {".local", ""}, {".manifest", kRedirectingManifest}, {".manifest", nullptr}};
  const std::string besideProgram = programDir_ + "\\comctl32.dll";
  ASSERT_TRUE(CopyFileA(HelperPath("planted.dll").c_str(), besideProgram.c_str(), FALSE));
  for (const auto& r : redirections) {
    const std::string path = programDir_ + "\\tessivar.exe" + r.suffix;
    SCOPED_TRACE(std::string(r.suffix) + (r.fileText ? " file" : " folder"));
    if (r.fileText) {
      ASSERT_TRUE(WriteFileBytes(path, std::string(r.fileText)));
    } else {
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
      ASSERT_TRUE(CopyFileA(HelperPath("planted.dll").c_str(), (path + "\\comctl32.dll").c_str(), FALSE));
    }
    Process program;
    ASSERT_TRUE(program.Start(programDir_ + "\\tessivar.exe", "", startDir_));
    DWORD code = 0;
    EXPECT_TRUE(program.WaitForExit(kDefaultTimeoutMs, &code)) << "it did not end by itself";
    EXPECT_EQ(code, 0xFFFFFFFFu);
    RemoveRedirections();
  }
  DeleteFileA(besideProgram.c_str());
  EXPECT_EQ(Utf8(PlantedLoads()), "");
}

// The start-up road of Windows 7 without KB2533623, which Wine never takes (it has
// SetDefaultDllDirectories), taken by dll_preload.exe with the program's own code beside the
// planted DLLs; then it loads every planted name by name, as Windows would. Without the road, a
// planted copy loads; with it, the copies in the system folder are loaded first and none of
// the planted ones is looked at. Names Wine's system folder lacks (cryptbase, profapi,
// iertutil, linkinfo, ntshrui, duser, dui70) are not loaded by name: nothing could be preloaded
// for them here.
TEST_F(DllSearchTest, WithoutTheSafeSearchOrderThePreloadedDllsKeepPlantedCopiesOut) {
  const std::string helperDefaults = "Software\\Wine\\AppDefaults\\dll_preload.exe";
  struct RemoveKey {
    std::string key;
    ~RemoveKey() { DeleteKeyTree(HKEY_CURRENT_USER, key, View::Default); }
  } removeHelperDefaults{helperDefaults};
  for (const char* name : kPlantedDllNames) {
    ASSERT_TRUE(
        SetStringValue(HKEY_CURRENT_USER, helperDefaults + "\\DllOverrides", name, "native,builtin", View::Default));
  }
  const std::string helper = programDir_ + "\\dll_preload.exe";
  ASSERT_TRUE(CopyFileA(HelperPath("dll_preload.exe").c_str(), helper.c_str(), FALSE));

  Process without;
  ASSERT_TRUE(without.Start(helper, "--without", startDir_));
  DWORD code = 0;
  ASSERT_TRUE(without.WaitForExit(kDefaultTimeoutMs, &code));
  EXPECT_NE(Lower(Utf8(PlantedLoads())).find("\\program\\version.dll"), std::string::npos)
      << "the test sees no planted DLL load even without the road";
  for (const std::string& dir : {programDir_, startDir_}) DeleteFileA((dir + "\\planted.log").c_str());

  Process road;
  ASSERT_TRUE(road.Start(helper, "", startDir_));
  ASSERT_TRUE(road.WaitForExit(kDefaultTimeoutMs, &code));
  EXPECT_EQ(code, 0u) << "DLLs that did not load";
  EXPECT_EQ(Utf8(PlantedLoads()), "");
  DeleteFileA(helper.c_str());
}

}  // namespace
}  // namespace tessivar::e2e
