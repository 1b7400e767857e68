#pragma once
// Functions of system DLLs that the program does not import. Windows takes an imported DLL
// from the program's folder when it is not one of its KnownDLLs, and so would any DLL loaded
// later by name. The program imports only kernel32, advapi32 and msvcrt, delay-imports user32
// and gdi32 (cmake/win32.cmake says why), and reaches every other DLL through a getter below,
// once the search order leaves out the program's folder and the current one. A build check
// (cmake/check-imports.cmake) refuses any other import.
//
// Another function: a getter like those below, called as
//   if (auto* save = system_dll::GetSaveFileNameA()) accepted = save(&record);
// Functions that user32 has only on later Windows (per-monitor DPI, from Windows 10 1607) are
// looked up the same way: a delay-imported call to a missing one would end the program.

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>
#include <shellapi.h>

namespace tessivar {

// First thing at start, before any DLL is loaded by name: DLLs are looked for in the system
// folder only (SetDefaultDllDirectories); where Windows lacks that, the road below. False, with
// nothing loaded, when anything named "<program>.local" or "<program>.manifest" lies beside the
// program: where an administrator turned DLL redirection on (DevOverrideEnable) or prefers
// external manifests (PreferExternalManifest), DLLs could come from the program's folder
// whatever the search order, and a program of the user's own can put them there; the program
// must then end before any window.
bool LoadDllsFromSystemFolderOnly();

// The road for Windows without SetDefaultDllDirectories (Windows 7 without KB2533623): the
// current folder leaves the search; the DLLs of base/preloaded_dlls.h are loaded first by their
// full path in the system folder, so that a later load by name takes them and never looks at
// the program's folder; every DLL of the getters below is loaded by full path too. Public for
// the test that takes this road where the function exists.
void LoadDllsFromSystemFolderWithoutSafeSearchOrder();

enum class SystemDll { ComCtl32, ComDlg32, Shell32, Ole32, OleAut32, OleAcc, User32 };

// The address of a function of a system DLL, or null when the DLL or the function is
// missing. The DLL is loaded on first use and kept for the process's life.
FARPROC SystemProcedure(SystemDll dll, const char* name);

template <typename Function>
Function* SystemFunction(SystemDll dll, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemProcedure(dll, name)));
}

// One getter per function, each looked up on its first call: the function's address, or null.
namespace system_dll {

inline auto* InitCommonControlsEx() {
  static auto* const function =
      SystemFunction<decltype(::InitCommonControlsEx)>(SystemDll::ComCtl32, "InitCommonControlsEx");
  return function;
}
inline auto* SetWindowSubclass() {
  static auto* const function = SystemFunction<decltype(::SetWindowSubclass)>(SystemDll::ComCtl32, "SetWindowSubclass");
  return function;
}
inline auto* DefSubclassProc() {
  static auto* const function = SystemFunction<decltype(::DefSubclassProc)>(SystemDll::ComCtl32, "DefSubclassProc");
  return function;
}
inline auto* RemoveWindowSubclass() {
  static auto* const function =
      SystemFunction<decltype(::RemoveWindowSubclass)>(SystemDll::ComCtl32, "RemoveWindowSubclass");
  return function;
}
inline auto* GetOpenFileNameA() {
  static auto* const function = SystemFunction<decltype(::GetOpenFileNameA)>(SystemDll::ComDlg32, "GetOpenFileNameA");
  return function;
}
inline auto* GetSaveFileNameA() {
  static auto* const function = SystemFunction<decltype(::GetSaveFileNameA)>(SystemDll::ComDlg32, "GetSaveFileNameA");
  return function;
}
inline auto* CommDlgExtendedError() {
  static auto* const function =
      SystemFunction<decltype(::CommDlgExtendedError)>(SystemDll::ComDlg32, "CommDlgExtendedError");
  return function;
}
inline auto* ShellExecuteA() {
  static auto* const function = SystemFunction<decltype(::ShellExecuteA)>(SystemDll::Shell32, "ShellExecuteA");
  return function;
}
inline auto* ShellExecuteExA() {
  static auto* const function = SystemFunction<decltype(::ShellExecuteExA)>(SystemDll::Shell32, "ShellExecuteExA");
  return function;
}
inline auto* CoInitializeEx() {
  static auto* const function = SystemFunction<decltype(::CoInitializeEx)>(SystemDll::Ole32, "CoInitializeEx");
  return function;
}
inline auto* CoUninitialize() {
  static auto* const function = SystemFunction<decltype(::CoUninitialize)>(SystemDll::Ole32, "CoUninitialize");
  return function;
}
inline auto* CoCreateInstance() {
  static auto* const function = SystemFunction<decltype(::CoCreateInstance)>(SystemDll::Ole32, "CoCreateInstance");
  return function;
}
inline auto* SysAllocStringLen() {
  static auto* const function = SystemFunction<decltype(::SysAllocStringLen)>(SystemDll::OleAut32, "SysAllocStringLen");
  return function;
}
inline auto* SysFreeString() {
  static auto* const function = SystemFunction<decltype(::SysFreeString)>(SystemDll::OleAut32, "SysFreeString");
  return function;
}
inline auto* VariantClear() {
  static auto* const function = SystemFunction<decltype(::VariantClear)>(SystemDll::OleAut32, "VariantClear");
  return function;
}
inline auto* CreateStdAccessibleObject() {
  static auto* const function =
      SystemFunction<decltype(::CreateStdAccessibleObject)>(SystemDll::OleAcc, "CreateStdAccessibleObject");
  return function;
}
inline auto* LresultFromObject() {
  static auto* const function = SystemFunction<decltype(::LresultFromObject)>(SystemDll::OleAcc, "LresultFromObject");
  return function;
}

// Windows 10 1607 and later; the declarations need a WINVER above Windows 7's.
inline auto* GetDpiForWindow() {
  static auto* const function = SystemFunction<UINT WINAPI(HWND)>(SystemDll::User32, "GetDpiForWindow");
  return function;
}
inline auto* GetSystemMetricsForDpi() {
  static auto* const function = SystemFunction<int WINAPI(int, UINT)>(SystemDll::User32, "GetSystemMetricsForDpi");
  return function;
}
inline auto* AdjustWindowRectExForDpi() {
  static auto* const function =
      SystemFunction<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>(SystemDll::User32, "AdjustWindowRectExForDpi");
  return function;
}

}  // namespace system_dll
}  // namespace tessivar
