#pragma once
// The names under which the planting test (dll_search_e2e_test.cpp) puts planted.dll beside
// the program and in the folder it starts from: DLLs that Windows looks for along the search
// path. The unit tests hold the program's preload list for Windows 7 without KB2533623 against
// them.

namespace tessivar::e2e {

inline constexpr const char* kPlantedDllNames[] = {
    "version",       "uxtheme", "dwmapi",           "propsys", "cryptbase", "cryptsp",  "profapi",  "userenv",
    "secur32",       "sspicli", "apphelp",          "oleacc",  "msimg32",   "winmm",    "riched20", "shfolder",
    "windowscodecs", "msctf",   "uiautomationcore", "wininet", "urlmon",    "iertutil", "netapi32", "mpr",
    "linkinfo",      "ntshrui", "explorerframe",    "duser",   "dui70",     "dbghelp",
};

}  // namespace tessivar::e2e
