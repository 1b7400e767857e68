// A DLL that the end-to-end tests copy beside a program under the names of DLLs that Windows
// looks for along the search path (version.dll, uxtheme.dll, ...). It exports nothing; loaded,
// it appends its own full path and a line break to planted.log in its folder, which is how a
// test learns that a program loaded a DLL from a folder it should never load one from.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char path[MAX_PATH + 2] = {};
  const DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  char log[MAX_PATH + 16] = {};
  lstrcpynA(log, path, MAX_PATH);
  char* name = log;
  for (char* p = log; *p; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  lstrcpyA(name, "planted.log");
  path[n] = '\r';
  path[n + 1] = '\n';
  const HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, path, n + 2, &written, nullptr);
    CloseHandle(file);
  }
  return TRUE;
}
