#pragma once
// A child window of the program's own, made from plain numbers.

#include <windows.h>

namespace tessivar {

struct ChildWindowLayout {
  HWND parent;
  int id;
  int left, top, width, height;
  DWORD style;  // WS_CHILD and whatever else; visibility is the caller's business
  DWORD exStyle;
  const char* text;  // the program's own text (code page 936)
};

// NULL on failure. `createParam` reaches the window procedure in CREATESTRUCTA.
HWND CreateChildWindow(HINSTANCE instance, const char* className, const ChildWindowLayout& layout,
                       void* createParam = nullptr);

}  // namespace tessivar
