#pragma once
// The DLLs loaded first, by full path from the system folder, where Windows lacks
// SetDefaultDllDirectories (Windows 7 without KB2533623; base/system_library_win.cpp). A DLL
// already loaded is what any later load by its name gets, wherever that load would have
// looked, so a copy of one of these beside the program is never taken.
//
// Why these names:
// - the list NSIS's installers preload for the same reason: DLLs that Windows and its own DLLs
//   load by name into a windowed program (uxtheme for every window, dwmapi for uxtheme,
//   cryptbase for COM, ...);
// - msimg32, which the program's drawing reaches;
// - every other name that the end-to-end planting test puts beside the program
//   (tests/e2e/planted_dll_names.h), DLLs that Windows looks for along the search path
//   (winmm, riched20, the file dialog's explorerframe, duser and dui70, the shell's linkinfo
//   and ntshrui, the web's wininet, urlmon and iertutil, ...). Windows 7 has every one of them
//   in its system folder, SysWOW64 included; a few (cryptsp, profapi, sspicli) are
//   new in it. Where one is missing (Vista lacks some), its load fails and nothing else
//   happens.
// Some are KnownDLLs on some systems and come from the system folder anyway; the list does not
// depend on which, as an administrator can change that.
//
// A name the planting test adds must be added here (tests/unit/base_preloaded_dlls_test.cpp).

namespace tessivar {

inline constexpr const char* kDllsPreloadedFromSystemFolder[] = {
    // NSIS's list, and msimg32.
    "uxtheme.dll",
    "userenv.dll",
    "setupapi.dll",
    "apphelp.dll",
    "propsys.dll",
    "dwmapi.dll",
    "cryptbase.dll",
    "oleacc.dll",
    "clbcatq.dll",
    "ntmarta.dll",
    "version.dll",
    "shfolder.dll",
    "msimg32.dll",
    // The rest of the planting test's names; netapi32 before secur32, whose security packages
    // load it by name as they start (Wine's do).
    "netapi32.dll",
    "cryptsp.dll",
    "profapi.dll",
    "secur32.dll",
    "sspicli.dll",
    "winmm.dll",
    "riched20.dll",
    "windowscodecs.dll",
    "msctf.dll",
    "uiautomationcore.dll",
    "wininet.dll",
    "urlmon.dll",
    "iertutil.dll",
    "mpr.dll",
    "linkinfo.dll",
    "ntshrui.dll",
    "explorerframe.dll",
    "duser.dll",
    "dui70.dll",
    "dbghelp.dll",
};

}  // namespace tessivar
