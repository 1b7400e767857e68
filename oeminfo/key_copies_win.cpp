#include "oeminfo/key_copies_win.h"

#include <sddl.h>
#include <shlobj.h>
#include <windows.h>

#include "base/system_library_win.h"
#include "base/unique_handle.h"
#include "oeminfo/system_error_text_win.h"

namespace tessivar {
namespace {

// FOLDERID_ProgramData, {62AB5D82-FDC1-4DC3-A9DD-070D1D495D97}.
constexpr GUID kProgramDataFolder = {0x62AB5D82, 0xFDC1, 0x4DC3, {0xA9, 0xDD, 0x07, 0x0D, 0x1D, 0x49, 0x5D, 0x97}};

constexpr char16_t kFolderName[] = u"Tessivar";

// The folder as Windows protects its own under ProgramData: the system and administrators may
// do everything, users may read. Without it the folder would take ProgramData's rights, under
// which any user may put files into it, and names of copies among them would decide which
// copies are deleted. Set only where the folder is made; one made before is taken as it is.
constexpr wchar_t kFolderSecurity[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;BU)";

using UniqueSecurityDescriptor = UniqueHandle<PSECURITY_DESCRIPTOR, LocalFree>;

uint32_t ProgramDataPath(std::u16string* path) {
  auto* knownFolderPath = SystemFunction<decltype(::SHGetKnownFolderPath)>(SystemDll::Shell32, "SHGetKnownFolderPath");
  auto* taskMemFree = SystemFunction<decltype(::CoTaskMemFree)>(SystemDll::Ole32, "CoTaskMemFree");
  if (!knownFolderPath || !taskMemFree) return ERROR_PROC_NOT_FOUND;
  PWSTR found = nullptr;
  const HRESULT result = knownFolderPath(kProgramDataFolder, 0, nullptr, &found);
  if (SUCCEEDED(result) && found) path->assign(reinterpret_cast<const char16_t*>(found));
  taskMemFree(found);
  if (FAILED(result)) return static_cast<uint32_t>(result);
  return path->empty() ? ERROR_PATH_NOT_FOUND : ERROR_SUCCESS;
}

}  // namespace

uint32_t Win32CopyFolder::Open() {
  std::u16string programDataPath;
  uint32_t error = ProgramDataPath(&programDataPath);
  HeldFolder programData;
  if (error == ERROR_SUCCESS) error = programData.Open(programDataPath, HeldFolder::AtLink::Follow);
  if (error != ERROR_SUCCESS) return error;
  UniqueSecurityDescriptor security;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kFolderSecurity, SDDL_REVISION_1, security.put(),
                                                            nullptr)) {
    return LastErrorOfFailedCall();
  }
  return folder_.OpenOrCreateIn(programData, kFolderName, security.get());
}

uint32_t Win32CopyFolder::List(std::vector<std::string>* names) {
  std::vector<std::u16string> all;
  const uint32_t error = folder_.List(&all);
  names->clear();
  for (const std::u16string& name : all) {
    std::string ascii;
    for (const char16_t c : name) {
      if (c >= 0x80) break;  // not a copy's
      ascii += static_cast<char>(c);
    }
    if (ascii.size() == name.size()) names->push_back(ascii);
  }
  return error;
}

uint32_t Win32CopyFolder::WriteNew(const std::string& name, const std::string& bytes) {
  HeldFolderSteps steps(folder_, WidenProcessText);
  return WriteNewFile(name, bytes, TemporaryNameStart(), steps);
}

void Win32CopyFolder::Delete(const std::string& name) {
  std::u16string wide;
  if (WidenProcessText(name, &wide) == ERROR_SUCCESS) folder_.DeleteFileIn(wide);
}

CopyTime Win32CopyFolder::Now() const {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<CopyTime>(now.dwHighDateTime) << 32 | now.dwLowDateTime) / 10000;
}

std::string Win32CopyFolder::DescribeError(uint32_t error) const { return SystemErrorText(error); }

}  // namespace tessivar
