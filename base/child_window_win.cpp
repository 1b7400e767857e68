#include "base/child_window_win.h"

namespace tessivar {

HWND CreateChildWindow(HINSTANCE instance, const char* className, const ChildWindowSpec& spec, void* createParam) {
  return CreateWindowExA(spec.exStyle, className, spec.text, spec.style, spec.left, spec.top, spec.width, spec.height,
                         spec.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, createParam);
}

}  // namespace tessivar
