#pragma once
// The one main window: building it with its controls, its messages, and what it hands the
// features (a MainWindowView) when their clicks and commands run.

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/unique_handle_win.h"
#include "shell/control_bindings_win.h"
#include "shell/dpi_scaling.h"
#include "shell/gui_font_win.h"
#include "shell/main_window_view_win.h"
#include "shell/window_definition.h"

namespace tessivar {

// Owned by the program's entry; the window it builds finds it again through its extra bytes.
class MainWindow {
 public:
  // The bindings must outlive the object. `runDirectory` is the executable's folder, without
  // a trailing backslash.
  MainWindow(const MainWindowBindings& bindings, std::string runDirectory);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Builds the window hidden with all its controls shown inside it; false on failure.
  bool Create(HINSTANCE instance);
  // NULL before Create and once the window is gone.
  HWND handle() const { return window_; }
  MainWindowView View() const { return MainWindowView(window_, controls_, runDirectory_); }

  // Start-up: the height the client area needs, then the notice.
  void OnCreated();
  // From now on the window's end ends the message loop.
  void SetLoopRunning() { loopRunning_ = true; }

  // Looks at a key message before the focused control does; true when it was the main
  // window's own (Tab, Shift+Tab, Esc) and must go no further.
  bool PreTranslateKey(const MSG& msg);

  // Destroys the window once the message that called this has been handled.
  void RequestDestroy();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnNcDestroy();
  void FitHeightToFrame();
  bool OnGetDpiScaledSize(uint32_t messageDpi, SIZE* size) const;
  void OnDpiChanged(uint32_t messageDpi, const RECT* suggested);
  void MoveForDpi(const RECT* corner);
  void LayOutForDpi();
  int32_t FrameHeightAtDpi() const;
  void ResizeRestoredForDpi();

  HWND ControlHandle(Control c) const { return controls_[static_cast<std::size_t>(TableIndex(c))]; }
  std::optional<Control> ControlFromHandle(HWND handle) const;
  HWND ParentHandle(const ControlDefinition& def) const;
  LRESULT OnControlColour(HDC dc, HWND control) const;
  void OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) const;
  void MoveFocusByTab(bool backwards);
  void RunCommand(WindowCommand run) const noexcept;
  bool RunSystemMenuCommand(WPARAM wParam) const noexcept;

  const MainWindowBindings& bindings_;
  const std::string runDirectory_;
  HWND window_ = nullptr;
  std::array<HWND, kControlCount> controls_{};
  HWND rememberedFocus_ = nullptr;
  int32_t systemDpi_ = kBaseDpi;  // read once: the stock fonts are made for it
  int32_t dpi_ = kBaseDpi;        // the window's monitor's: the layout and the fonts follow it
  GuiFont font_;                  // what the window and its controls draw in, for dpi_
  bool layoutPending_ = false;    // the DPI changed while the window was minimized
  bool destroyRequested_ = false;
  bool loopRunning_ = false;
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
};

// The click on the exit button.
void OnExitClicked(const MainWindowView& window);

}  // namespace tessivar
