#include "base/child_window_win.h"

#include <string>

#include "base/code_page_win.h"

namespace tessivar {

HWND CreateChildWindow(HINSTANCE instance, const char* className, const ChildWindowLayout& layout, void* createParam) {
  const std::string text = layout.text ? ProgramText(layout.text) : std::string();
  return CreateWindowExA(layout.exStyle, className, layout.text ? text.c_str() : nullptr, layout.style, layout.left,
                         layout.top, layout.width, layout.height, layout.parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), instance, createParam);
}

}  // namespace tessivar
