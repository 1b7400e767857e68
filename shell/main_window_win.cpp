#include "shell/main_window_win.h"

#include <utility>

#include "base/code_page_win.h"
#include "base/colour_scheme_win.h"
#include "base/message_box.h"
#include "base/message_box_rules.h"
#include "base/window_class_win.h"
#include "shell/controls_win.h"
#include "shell/focus_order.h"
#include "shell/monitor_dpi_win.h"
#include "shell/window_geometry.h"

namespace tessivar {
namespace {

const char kMainWindowClass[] = "TessivarMainWindow";
constexpr UINT kDeferredDestroyMessage = WM_APP + 0x65;  // 0x8065
constexpr int kIconResource = 1;
constexpr int kIconSize = 48;
constexpr DWORD kMainWindowStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE, Windows 10 1703

// An addition that stops at the int32 range: coordinates come from messages.
LONG SaturatedSum(LONG a, LONG b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<LONG>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
}

// The screen's DPI; the stock fonts are made for it too.
int32_t SystemDpi() {
  WindowDc screen(nullptr);
  return EffectiveDpi(screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0);
}

// The bound commands at the end of the system menu, after a separator. A menu that cannot
// take them leaves the window as it is, without them.
void AppendSystemMenuCommands(HWND window, const MainWindowBindings& bindings) {
  if (bindings.systemCommandCount == 0) return;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu || !AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)) return;
  for (std::size_t i = 0; i < bindings.systemCommandCount; ++i) {
    const SystemMenuCommand& command = bindings.systemCommands[i];
    if (IsSystemMenuCommandId(command.id)) AppendMenuA(menu, MF_STRING, command.id, ProgramText(command.text).c_str());
  }
}

// The object behind a main window; null for any other window.
MainWindow* MainWindowOf(HWND window) {
  char name[sizeof kMainWindowClass + 1];
  if (!window || GetClassNameA(window, name, sizeof name) == 0 || lstrcmpiA(name, kMainWindowClass) != 0) {
    return nullptr;
  }
  return reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, 0));
}

}  // namespace

MainWindow::MainWindow(const MainWindowBindings& bindings, std::string runDirectory)
    : bindings_(bindings), runDirectory_(std::move(runDirectory)) {}

// A window still there (the loop ended some other way) is left to the process's end, but no
// longer reaches the object.
MainWindow::~MainWindow() {
  if (window_) SetWindowLongPtrA(window_, 0, 0);
}

std::optional<Control> MainWindow::ControlFromHandle(HWND handle) const {
  if (!handle) return std::nullopt;
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == handle) return static_cast<Control>(i);
  }
  return std::nullopt;
}

// No exception may unwind through the system's frames; a handler that runs out of memory
// (a text of hundreds of megabytes) ends there, as the click had not happened.
void MainWindow::RunCommand(WindowCommand run) const noexcept {
  if (!run) return;
  try {
    run(View());
  } catch (...) {
  }
}

// A command of ours from the system menu runs its handler; the system's own go on to
// default processing.
bool MainWindow::RunSystemMenuCommand(WPARAM wParam) const noexcept {
  const SystemMenuCommand* command = bindings_.SystemCommand(wParam);
  if (!command) return false;
  RunCommand(command->run);
  return true;
}

// Colour messages of the edit boxes and the group box.
LRESULT MainWindow::OnControlColour(HDC dc, HWND control) const {
  const auto c = ControlFromHandle(control);
  if (!c) return 0;
  const ControlDefinition& def = Definition(*c);
  const bool entryField = def.kind == ControlKind::EditBox && !def.buttonFaceBack;
  const SurfaceColours colours = CurrentColoursOf(entryField ? Surface::EntryField : Surface::Face);
  SetTextColor(dc, colours.text);
  SetBkColor(dc, colours.background);
  return reinterpret_cast<LRESULT>(SolidBrushOf(dc, colours.background));
}

// A new theme or new system colours: the controls of the system learn of it as Windows
// expects a top-level window to tell them, and every control is painted afresh.
void MainWindow::OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (message == WM_SYSCOLORCHANGE) {
    for (HWND control : controls_) {
      if (control) SendMessageA(control, message, wParam, lParam);
    }
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void MainWindow::MoveFocusByTab(bool backwards) try {
  const auto order = FocusOrder([this](Control c) {
    HWND h = ControlHandle(c);
    return IsWindowVisible(h) && IsWindowEnabled(h);
  });
  if (const auto next = NextInFocusOrder(order, ControlFromHandle(GetFocus()), backwards)) {
    SetFocus(ControlHandle(*next));
  }
} catch (...) {
  // no memory for the order: the focus stays
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, 0));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, 0, 0);
    self->OnNcDestroy();
    return 0;
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const auto c = ControlFromIdentifier(LOWORD(wParam));
      if (HIWORD(wParam) == BN_CLICKED && lParam && c && ControlHandle(*c) == reinterpret_cast<HWND>(lParam)) {
        RunCommand(bindings_.ClickRun(Definition(*c).click));
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      if (RunSystemMenuCommand(wParam)) return 0;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      FillSolid(reinterpret_cast<HDC>(wParam), client, CurrentColoursOf(Surface::Face).background);
      return 1;
    }
    case WM_SYSCOLORCHANGE:
      OnColoursChanged(message, wParam, lParam);
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) OnColoursChanged(message, wParam, lParam);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) rememberedFocus_ = focus;
      }
      break;  // default processing gives the window the focus on activation
    case WM_SETFOCUS: {
      HWND target = rememberedFocus_;
      rememberedFocus_ = nullptr;
      if (!target || !IsChild(window_, target)) target = ControlHandle(Control::BrandBox);
      SetFocus(target);
      return 0;
    }
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SIZE:
      // Restored after a change of DPI while minimized: now its client area can be measured.
      if (wParam == SIZE_RESTORED && layoutPending_) {
        layoutPending_ = false;
        FitHeightToFrame();
        LayOutForDpi();
      }
      break;
    case kGetDpiScaledSizeMessage:
      return OnGetDpiScaledSize(static_cast<uint32_t>(wParam), reinterpret_cast<SIZE*>(lParam)) ? TRUE : FALSE;
    case kDeferredDestroyMessage:
      if (destroyRequested_) {
        destroyRequested_ = false;
        DestroyWindow(window_);
      }
      return 0;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void MainWindow::OnNcDestroy() {
  window_ = nullptr;
  controls_.fill(nullptr);
  rememberedFocus_ = nullptr;
  destroyRequested_ = false;
  bigIcon_.reset();
  smallIcon_.reset();
  font_ = GuiFont();  // the controls are gone: nothing draws in the font any more
  if (loopRunning_) PostQuitMessage(0);  // the program's only top-level window is gone
}

HWND MainWindow::ParentHandle(const ControlDefinition& def) const {
  switch (def.parent) {
    case Parent::MainWindow:
      return window_;
    case Parent::OemGroup:
      return ControlHandle(Control::OemGroup);
    case Parent::LogoPreview:
      return ControlHandle(Control::LogoPreview);
  }
  return nullptr;
}

bool MainWindow::Create(HINSTANCE instance) {
  const auto icon = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, LR_SHARED));
  if (!RegisterSelfPaintedClass(instance, kMainWindowClass, Procedure, IDC_ARROW, sizeof(MainWindow*), icon) ||
      !RegisterControlClasses(instance, bindings_)) {
    return false;
  }

  systemDpi_ = SystemDpi();
  dpi_ = systemDpi_;
  WindowSize size = ScaledMainWindowSize(dpi_);
  int left = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), size.width);
  int top = CentredOrigin(GetSystemMetrics(SM_CYSCREEN), size.height);
  HWND window = CreateWindowExA(0, kMainWindowClass, ProgramText(kMainWindow.caption).c_str(), kMainWindowStyle, left,
                                top, size.width, size.height, nullptr, nullptr, instance, this);
  if (!window) return false;
  AppendSystemMenuCommands(window, bindings_);
  // Aware of each monitor's DPI, the window is made for the one of its monitor, which can
  // differ from the system's (the primary monitor's scale changed since the user signed in).
  if (const int32_t own = WindowDpi(window); own > 0 && EffectiveDpi(own) != dpi_) {
    dpi_ = EffectiveDpi(own);
    size = ScaledMainWindowSize(dpi_);
    left = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), size.width);
    top = CentredOrigin(GetSystemMetrics(SM_CYSCREEN), size.height);
  }

  RECT outer;
  GetWindowRect(window, &outer);
  if (outer.right - outer.left != size.width || outer.bottom - outer.top != size.height) {
    SetWindowPos(window, nullptr, left, top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The icon resource holds one 48 x 48 picture, and the window takes it as both icons:
  // Windows scales it for the title bar and Alt+Tab as it draws them.
  bigIcon_.reset(
      static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, 0)));
  smallIcon_.reset(
      static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, 0)));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  font_ = GuiFont(dpi_, systemDpi_);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

  for (int k = 0; k < kControlCount; ++k) {
    const Control c = ControlAtCreation(k);
    const ControlDefinition& def = Definition(c);
    HWND control = CreateControl(instance, def, ParentHandle(def), ControlIdentifier(c), bindings_, dpi_, font_.get());
    if (!control) {
      DestroyWindow(window);
      return false;
    }
    controls_[static_cast<size_t>(TableIndex(c))] = control;
  }

  // Siblings lie from top to bottom in table order: the browse button covers the right end of the logo path box.
  for (const ControlDefinition& def : kControls) {
    const auto above = SiblingAbove(def.name);
    HWND insertAfter = above ? ControlHandle(*above) : HWND_TOP;
    SetWindowPos(ControlHandle(def.name), insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (const ControlDefinition& def : kControls) ShowWindow(ControlHandle(def.name), def.visible ? SW_SHOWNA : SW_HIDE);
  return true;
}

// The client area is the scaled table's height less the scaled allowance, whatever the frame
// around it; the top-left corner and the width stay.
void MainWindow::FitHeightToFrame() {
  RECT client, outer;
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  const WindowSize size = MainWindowSizeForDpi(dpi_, (outer.bottom - outer.top) - (client.bottom - client.top));
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, size.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's own size at the new DPI, so that the rectangle Windows then suggests is the one
// a start at that DPI gives; where Windows cannot tell the frame, its linear scaling stands.
bool MainWindow::OnGetDpiScaledSize(uint32_t messageDpi, SIZE* size) const {
  const auto dpi = ChangedDpi(messageDpi);
  if (!dpi || !size) return false;
  const auto frame = FrameHeightForDpi(kMainWindowStyle, 0, *dpi);
  if (!frame) return false;
  const WindowSize wanted = MainWindowSizeForDpi(*dpi, *frame);
  size->cx = wanted.width;
  size->cy = wanted.height;
  return true;
}

// The window moved to a monitor of another DPI, or its monitor's scale changed: it is laid
// out as a start at that DPI lays it out, in fonts of that DPI, at the top-left corner Windows
// suggests. A message without a DPI changes nothing; one without a rectangle keeps the corner.
void MainWindow::OnDpiChanged(uint32_t messageDpi, const RECT* suggested) {
  const auto dpi = ChangedDpi(messageDpi);
  if (!dpi || !window_) return;
  if (*dpi != dpi_) {
    GuiFont font(*dpi, systemDpi_);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    for (HWND control : controls_) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    std::swap(font_, font);  // the old font goes at the end of this block, when nothing uses it
    dpi_ = *dpi;
  }
  if (IsIconic(window_)) {
    // Minimized, it stays where Windows keeps it and has no client area to lay out in; it is
    // restored at the new DPI's size and laid out then.
    ResizeRestoredForDpi();
    layoutPending_ = true;
    return;
  }
  MoveForDpi(suggested && !IsRectEmpty(suggested) ? suggested : nullptr);
  LayOutForDpi();
}

// Every control where a start at the window's DPI puts it, then everything drawn afresh.
void MainWindow::LayOutForDpi() {
  for (int k = 0; k < kControlCount; ++k) {  // parents first, as at creation
    const ControlDefinition& def = Definition(ControlAtCreation(k));
    LayOutControl(ControlHandle(def.name), def, ParentHandle(def), dpi_);
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The frame a window at the DPI has, where Windows can say; the window's own otherwise.
int32_t MainWindow::FrameHeightAtDpi() const {
  RECT outer, client;
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  return FrameHeightForDpi(kMainWindowStyle, 0, dpi_)
      .value_or((outer.bottom - outer.top) - (client.bottom - client.top));
}

// The size a minimized window is restored to, at its DPI; its restored corner stays.
void MainWindow::ResizeRestoredForDpi() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window_, &placement)) return;
  const WindowSize size = MainWindowSizeForDpi(dpi_, FrameHeightAtDpi());
  placement.rcNormalPosition.right = SaturatedSum(placement.rcNormalPosition.left, size.width);
  placement.rcNormalPosition.bottom = SaturatedSum(placement.rcNormalPosition.top, size.height);
  SetWindowPlacement(window_, &placement);
}

// The window's size at its DPI, its top-left corner at `corner` (or where it is): on a screen
// whatever the corner, since a window that lies on no monitor cannot be reached.
void MainWindow::MoveForDpi(const RECT* corner) {
  RECT outer;
  GetWindowRect(window_, &outer);
  const WindowSize size = MainWindowSizeForDpi(dpi_, FrameHeightAtDpi());
  RECT wanted{corner ? corner->left : outer.left, corner ? corner->top : outer.top, 0, 0};
  wanted.right = SaturatedSum(wanted.left, size.width);
  wanted.bottom = SaturatedSum(wanted.top, size.height);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) &&
      GetMonitorInfoA(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
    wanted.left = OriginInArea(wanted.left, size.width, monitor.rcWork.left, monitor.rcWork.right);
    wanted.top = OriginInArea(wanted.top, size.height, monitor.rcWork.top, monitor.rcWork.bottom);
  }
  SetWindowPos(window_, nullptr, wanted.left, wanted.top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  FitHeightToFrame();  // the frame Windows draws may differ from the one it foretold
}

void MainWindow::OnCreated() {
  FitHeightToFrame();

  ShowMessageBox("本软件只支持在Windows 7下使用非Windows 7操作系统请勿使用！", kMbIconInformation, kMessageBoxTitle);
}

void MainWindow::RequestDestroy() {
  if (!window_) return;
  destroyRequested_ = true;
  PostMessageA(window_, kDeferredDestroyMessage, 0, 0);
}

bool MainWindow::PreTranslateKey(const MSG& msg) {
  if (!window_ || msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
  switch (msg.wParam) {
    case VK_TAB:
      MoveFocusByTab(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      SendMessageA(window_, WM_CLOSE, 0, 0);
      return true;
  }
  return false;
}

void OnExitClicked(const MainWindowView& window) {
  if (MainWindow* main = MainWindowOf(window.window())) main->RequestDestroy();
}

}  // namespace tessivar
