// What Windows reads from the executable itself: version record, manifest, icon.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace tessivar::e2e {
namespace {

#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

class Module {
 public:
  Module() : module_(LoadLibraryExA(TessivarPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~Module() {
    if (module_) FreeLibrary(module_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The bytes of a resource, empty when there is none.
  std::string Resource(LPCSTR type, LPCSTR name) const {
    HRSRC found = module_ ? FindResourceA(module_, name, type) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module_, found)) : std::string();
  }

 private:
  HMODULE module_;
};

std::string VersionString(const std::vector<char>& block, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\080403a8\\") + name;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return "";
  return std::string(value);
}

TEST(Resources, VersionRecordIsChinesePrcWithVersionOneZeroZeroZero) {
  const std::string exe = TessivarPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  WORD* translation = nullptr;
  ASSERT_TRUE(
      VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 4u);
  EXPECT_EQ(translation[0], 0x0804);  // Chinese (PRC)
  EXPECT_EQ(translation[1], 936);

  EXPECT_EQ(VersionString(block, "ProductName"), "Tessivar");
  EXPECT_EQ(VersionString(block, "FileDescription"), "Tessivar");
  EXPECT_EQ(VersionString(block, "FileVersion"), "1.0.0.0");
  EXPECT_EQ(VersionString(block, "ProductVersion"), "1.0.0.0");
}

TEST(Resources, ManifestAsksForCommonControlsSixAdministratorRightsAndEachMonitorsDpi) {
  Module module;
  const std::string manifest = module.Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
  ASSERT_FALSE(manifest.empty());
  for (const char* needle :
       {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "processorArchitecture=\"x86\"",
        "requireAdministrator", "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">",
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
        // Per monitor where Windows has it; Windows 10 1607, which lacks it, keeps the system's DPI.
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, System"
        "</dpiAwareness>"}) {
    EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
  }
}

// The process's code page UTF-8 where Windows has it (10 1903 on), and the systems the program
// is made for, so that Windows runs it as itself rather than in the Vista context.
TEST(Resources, ManifestAsksForTheUtf8CodePageAndNamesWindowsVistaTo11) {
  Module module;
  const std::string manifest = module.Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
  ASSERT_FALSE(manifest.empty());
  const auto windowsSettings = manifest.find("<windowsSettings>");
  const auto activeCodePage = manifest.find(
      "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>");
  ASSERT_NE(activeCodePage, std::string::npos);
  EXPECT_LT(windowsSettings, activeCodePage);
  EXPECT_LT(activeCodePage, manifest.find("</windowsSettings>"));

  const auto compatibility = manifest.find("<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">");
  ASSERT_NE(compatibility, std::string::npos);
  const auto end = manifest.find("</compatibility>", compatibility);
  for (const char* system : {"{e2011457-1546-43c5-a5fe-008deee3d3f0}",     // Vista
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",     // 7
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",     // 8
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",     // 8.1
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // 10 and 11
    const auto at = manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>", compatibility);
    EXPECT_LT(at, end) << system;
  }
}

TEST(Resources, OneIconImageOf48PixelsWith32Bits) {
  Module module;
  const std::string group = module.Resource(MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(1));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u + sizeof(GroupIconEntry));
  ASSERT_EQ(*reinterpret_cast<const WORD*>(group.data() + 4), 1);  // one image
  const auto* entry = reinterpret_cast<const GroupIconEntry*>(group.data() + 6);
  EXPECT_EQ(entry->width, 48);
  EXPECT_EQ(entry->height, 48);
  EXPECT_EQ(entry->bitCount, 32);
  const std::string image = module.Resource(MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(entry->id));  // RT_ICON
  ASSERT_GE(image.size(), 40u);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
  EXPECT_EQ(header->biWidth, 48);
  EXPECT_EQ(header->biBitCount, 32);
  // Alpha is used: some pixels are see-through and some opaque.
  const auto* pixels = reinterpret_cast<const uint8_t*>(image.data() + header->biSize);
  int clear = 0, opaque = 0;
  for (int i = 0; i < 48 * 48; ++i)
    (pixels[i * 4 + 3] == 0 ? clear : opaque) += (pixels[i * 4 + 3] == 0 || pixels[i * 4 + 3] == 255);
  EXPECT_GT(clear, 0);
  EXPECT_GT(opaque, 0);
}

}  // namespace
}  // namespace tessivar::e2e
