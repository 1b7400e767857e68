// Takes the program's start-up road for Windows without SetDefaultDllDirectories
// (LoadDllsFromSystemFolderWithoutSafeSearchOrder), which Wine never takes as it has that
// function, then loads DLLs the way the program and Windows do: user32 and gdi32 by name, as
// the program's delay-import stubs do, every DLL of its getters, and by name every DLL of the
// planting test that the system folder holds, as Windows and its DLLs load them. With
// --without, only the current folder leaves the search first, as before that road existed.
// Exit code: how many of those DLLs did not load (0 when all did).
#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "base/system_library_win.h"
#include "tests/e2e/planted_dll_names.h"

namespace {

// The system folder holds the DLL (it is not only a copy beside the program).
bool InSystemFolder(const std::string& file) {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  return GetFileAttributesA((std::string(folder, length) + "\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int main(int argc, char** argv) {
  using tessivar::SystemDll;
  if (argc > 1 && std::strcmp(argv[1], "--without") == 0) {
    SetDllDirectoryA("");
  } else {
    tessivar::LoadDllsFromSystemFolderWithoutSafeSearchOrder();
  }
  int missing = 0;
  for (const char* dll : {"user32.dll", "gdi32.dll"}) missing += LoadLibraryA(dll) == nullptr;
  const struct {
    SystemDll dll;
    const char* function;
  } functions[] = {{SystemDll::ComCtl32, "InitCommonControlsEx"},
                   {SystemDll::ComDlg32, "GetSaveFileNameA"},
                   {SystemDll::Shell32, "ShellExecuteExA"},
                   {SystemDll::Ole32, "CoCreateInstance"},
                   {SystemDll::OleAut32, "SysAllocStringLen"}};
  for (const auto& f : functions) missing += tessivar::SystemProcedure(f.dll, f.function) == nullptr;
  for (const char* name : tessivar::e2e::kPlantedDllNames) {
    const std::string file = std::string(name) + ".dll";
    if (InSystemFolder(file)) missing += LoadLibraryA(file.c_str()) == nullptr;
  }
  return missing;
}
