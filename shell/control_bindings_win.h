#pragma once
// What the program's entry hands the main window: how each control kind of a feature is
// registered and created, and what each button's click runs. The main window knows the
// kinds and handlers only by their names in the window definition.

#include <windows.h>

#include <cstddef>

#include "base/child_window_win.h"
#include "shell/window_definition.h"

namespace tessivar {

struct ControlKindBinding {
  ControlKind kind;
  bool (*registerClass)(HINSTANCE instance);
  HWND (*create)(HINSTANCE instance, const ChildWindowSpec& spec);  // not shown; NULL on failure
};

struct ClickBinding {
  ClickHandler handler;
  void (*run)();
};

struct MainWindowBindings {
  const ControlKindBinding* kinds;
  std::size_t kindCount;
  const ClickBinding* clicks;
  std::size_t clickCount;

  const ControlKindBinding* KindBinding(ControlKind kind) const {
    for (std::size_t i = 0; i < kindCount; ++i) {
      if (kinds[i].kind == kind) return &kinds[i];
    }
    return nullptr;
  }
  void (*ClickRun(ClickHandler handler) const)() {
    for (std::size_t i = 0; i < clickCount; ++i) {
      if (clicks[i].handler == handler) return clicks[i].run;
    }
    return nullptr;
  }
};

}  // namespace tessivar
