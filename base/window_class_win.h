#pragma once
// The window classes of the program's own windows share one shape: double clicks, a full
// repaint on resize, and no class background brush (each window fills its background).

#include <windows.h>

namespace tessivar {

inline bool RegisterSelfPaintedClass(HINSTANCE instance, const char* name, WNDPROC procedure, LPCSTR cursor,
                                     int extraBytes = 0, HICON icon = nullptr) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace tessivar
