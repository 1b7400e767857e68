#pragma once
// What CreateMainWindow hands to the subsystem that makes a control of its own kind.

#include <windows.h>

namespace tessivar {

struct ControlCreation {
  HWND parent;
  int id;
  int left, top, width, height;
  DWORD style;    // WS_CHILD plus the table's WS_TABSTOP / WS_DISABLED; never WS_VISIBLE
  DWORD exStyle;
  const char* text;
};

}  // namespace tessivar
