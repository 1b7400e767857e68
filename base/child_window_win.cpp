#include "base/child_window_win.h"

namespace tessivar {

HWND CreateChildWindow(HINSTANCE instance, const char* className, const ChildWindowLayout& layout, void* createParam) {
  return CreateWindowExA(layout.exStyle, className, layout.text, layout.style, layout.left, layout.top, layout.width,
                         layout.height, layout.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)),
                         instance, createParam);
}

}  // namespace tessivar
