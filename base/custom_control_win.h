#pragma once
// The one shape of every control kind the program paints or keeps itself (Raymond Chen's
// scratch window grown a little): per-window state from WM_NCCREATE to WM_NCDESTROY in the
// window's extra bytes, found again only through windows of the same class, and no
// exception ever unwinding into the system's frames.
//
// A kind is a type with
//   using State = ...;
//   static std::unique_ptr<State> NewState(const CREATESTRUCTA& create);  // null: no window
//   static LRESULT OnMessage(HWND window, State& state, UINT message, WPARAM wParam, LPARAM lParam);
// OnMessage ends in DefWindowProcA for what it leaves alone. It sees WM_NCDESTROY last,
// after which the state is freed.

#include <windows.h>

#include <memory>

#include "base/child_window_win.h"
#include "base/window_class_win.h"

namespace tessivar {

template <typename Kind>
class CustomControl {
 public:
  using State = typename Kind::State;

  static bool Register(HINSTANCE instance, const char* className, LPCSTR cursor) {
    return RegisterSelfPaintedClass(instance, className, Procedure, cursor, sizeof(State*));
  }

  static HWND Create(HINSTANCE instance, const char* className, const ChildWindowLayout& layout,
                     void* createParam = nullptr) {
    return CreateChildWindow(instance, className, layout, createParam);
  }

  // The state of a window of this kind in this process; null for any other window. Asked of
  // the window's class, not of the window: a subclassed window (base/accessible_win.h) has
  // another procedure of its own.
  static State* StateOf(HWND window) {
    if (window == nullptr || !IsWindow(window)) return nullptr;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return nullptr;
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)) != Procedure) return nullptr;
    return Stored(window);
  }

 private:
  static State* Stored(HWND window) { return reinterpret_cast<State*>(GetWindowLongPtrA(window, 0)); }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
      if (message == WM_NCCREATE) {
        std::unique_ptr<State> state = Kind::NewState(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
        if (!state) return FALSE;
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state.release()));
        return DefWindowProcA(window, message, wParam, lParam);
      }
      State* state = Stored(window);
      if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
      if (message == WM_NCDESTROY) {
        const std::unique_ptr<State> owned(state);
        SetWindowLongPtrA(window, 0, 0);
        Kind::OnMessage(window, *owned, message, wParam, lParam);
        return 0;
      }
      return Kind::OnMessage(window, *state, message, wParam, lParam);
    } catch (...) {
      return 0;  // out of memory for a text or a picture: the message is dropped
    }
  }
};

}  // namespace tessivar
