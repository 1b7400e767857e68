#include "base/system_library_win.h"

#include <string>

#include "base/preloaded_dlls.h"

namespace tessivar {
namespace {

// Present from Windows 8 on, and on Windows 7 with KB2533623: with it LoadLibraryExA also
// takes the LOAD_LIBRARY_SEARCH_ flags.
decltype(&::SetDefaultDllDirectories) SetDefaultDllDirectoriesFunction() {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const FARPROC found = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
  return reinterpret_cast<decltype(&::SetDefaultDllDirectories)>(reinterpret_cast<void*>(found));
}

// The common controls are named by the manifest's activation context, which sends a bare
// name to the version 6 assembly; a full path would bypass it and give version 5.
bool RedirectedBySideBySide(const char* file) {
  ACTCTX_SECTION_KEYED_DATA data{};
  data.cbSize = sizeof data;
  return FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, file, &data) != FALSE;
}

// Altered search path: the DLL's dependencies are looked for beside it first, not in the
// program's folder.
HMODULE LoadFromSystemFolder(const char* file) {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(folder, length) + "\\" + file;
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadSystemDll(const char* file) {
  // The flag also keeps the DLL's own dependencies to the system folder. A bare name that the
  // activation context redirects still goes to the side-by-side assembly.
  if (SetDefaultDllDirectoriesFunction() != nullptr) {
    return LoadLibraryExA(file, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  if (RedirectedBySideBySide(file)) return LoadLibraryA(file);
  return LoadFromSystemFolder(file);
}

// Each DLL once, on its first use, kept for the process's life.
HMODULE ModuleOf(SystemDll dll) {
  switch (dll) {
    case SystemDll::ComCtl32: {
      static const HMODULE module = LoadSystemDll("comctl32.dll");
      return module;
    }
    case SystemDll::ComDlg32: {
      static const HMODULE module = LoadSystemDll("comdlg32.dll");
      return module;
    }
    case SystemDll::Shell32: {
      static const HMODULE module = LoadSystemDll("shell32.dll");
      return module;
    }
    case SystemDll::Ole32: {
      static const HMODULE module = LoadSystemDll("ole32.dll");
      return module;
    }
    case SystemDll::OleAut32: {
      static const HMODULE module = LoadSystemDll("oleaut32.dll");
      return module;
    }
    case SystemDll::OleAcc: {
      static const HMODULE module = LoadSystemDll("oleacc.dll");
      return module;
    }
    case SystemDll::User32: {
      static const HMODULE module = LoadSystemDll("user32.dll");
      return module;
    }
  }
  return nullptr;
}

// Beside the program, a file or folder "<program>.local" makes Windows take DLLs from there
// first (DLL redirection), before any search order and even for full paths, where its
// redirection is on (DevOverrideEnable); a file "<program>.manifest" is read instead of the
// program's own manifest where an administrator prefers external ones (PreferExternalManifest),
// and it can send the program's DLLs to its folder. Anything of either name counts. Asked in
// UTF-16: an ANSI path can lose characters the code page lacks. When it cannot be told, the
// answer is yes.
bool RedirectionBesideProgram() {
  std::wstring program(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  if (length == 0 || length >= program.size()) return true;
  program.resize(length);
  for (const wchar_t* suffix : {L".local", L".manifest"}) {
    const std::wstring path = program + suffix;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return true;
  }
  return false;
}

}  // namespace

bool LoadDllsFromSystemFolderOnly() {
  if (RedirectionBesideProgram()) return false;
  const auto setDefault = SetDefaultDllDirectoriesFunction();
  if (setDefault == nullptr || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    LoadDllsFromSystemFolderWithoutSafeSearchOrder();
  } else {
    // Wine resolves the delay imports of its own DLLs along the search path the process
    // started with, the program's folder first, whatever the call above says; its theme code
    // takes AlphaBlend from msimg32 that way once controls are drawn. Loaded from the system
    // folder now, the name is taken when that comes. Kept for the process's life.
    LoadSystemDll("msimg32.dll");
  }
  return true;
}

void LoadDllsFromSystemFolderWithoutSafeSearchOrder() {
  // No DLL from the current folder; the program's own stays first in the search.
  SetDllDirectoryA("");
  // Kept for the process's life.
  for (const char* dll : kDllsPreloadedFromSystemFolder) LoadFromSystemFolder(dll);
}

FARPROC SystemProcedure(SystemDll dll, const char* name) {
  const HMODULE module = ModuleOf(dll);
  return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace tessivar
