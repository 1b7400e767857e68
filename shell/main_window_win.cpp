#include "shell/main_window_win.h"

#include <array>

#include "base/message_box.h"
#include "base/message_box_rules.h"
#include "base/unique_handle_win.h"
#include "base/window_class_win.h"
#include "shell/controls_win.h"
#include "shell/dpi_scaling.h"
#include "shell/focus_order.h"
#include "shell/window_geometry.h"

namespace tessivar {
namespace {

const char kMainWindowClass[] = "TessivarMainWindow";
constexpr UINT kDeferredDestroyMessage = WM_APP + 0x65;  // 0x8065
constexpr int kIconResource = 1;
constexpr int kIconSize = 48;

// The one main-window state of the program.
struct MainWindowState {
  HWND window = nullptr;
  std::array<HWND, kControlCount> controls{};
  HWND rememberedFocus = nullptr;
  int32_t dpi = kBaseDpi;  // the system's, read once: the layout and the fonts both follow it
  bool destroyRequested = false;
  bool loopRunning = false;
  std::string runDirectory;
  const MainWindowBindings* bindings = nullptr;
  UniqueIcon bigIcon;
  UniqueIcon smallIcon;
};

MainWindowState& State() {
  static MainWindowState state;
  return state;
}

std::optional<Control> ControlFromHandle(HWND handle) {
  if (!handle) return std::nullopt;
  const auto& controls = State().controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == handle) return static_cast<Control>(i);
  }
  return std::nullopt;
}

// No exception may unwind through the system's frames; a handler that runs out of memory
// (a text of hundreds of megabytes) ends there, as the click had not happened.
void RunHandler(void (*run)()) noexcept {
  if (!run) return;
  try {
    run();
  } catch (...) {
  }
}

void RunClickHandler(ClickHandler handler) noexcept {
  const MainWindowBindings* bindings = State().bindings;
  RunHandler(bindings ? bindings->ClickRun(handler) : nullptr);
}

// A command of ours from the system menu runs its handler; the system's own go on to
// default processing.
bool RunSystemMenuCommand(WPARAM wParam) noexcept {
  const MainWindowBindings* bindings = State().bindings;
  const SystemMenuCommand* command = bindings ? bindings->SystemCommand(wParam) : nullptr;
  if (!command) return false;
  RunHandler(command->run);
  return true;
}

// The bound commands at the end of the system menu, after a separator. A menu that cannot
// take them leaves the window as it is, without them.
void AppendSystemMenuCommands(HWND window, const MainWindowBindings& bindings) {
  if (bindings.systemCommandCount == 0) return;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu || !AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)) return;
  for (std::size_t i = 0; i < bindings.systemCommandCount; ++i) {
    const SystemMenuCommand& command = bindings.systemCommands[i];
    if (IsSystemMenuCommandId(command.id)) AppendMenuA(menu, MF_STRING, command.id, command.text);
  }
}

// Colour messages of the edit boxes and the group box.
LRESULT OnControlColour(HDC dc, HWND control) {
  const auto c = ControlFromHandle(control);
  if (!c) return 0;
  const ControlDefinition& def = Definition(*c);
  const bool white = def.kind == ControlKind::EditBox && !def.buttonFaceBack;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, white ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(white ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                         : GetSysColorBrush(COLOR_BTNFACE));
}

void MoveFocusByTab(bool backwards) try {
  const auto& state = State();
  const auto order = FocusOrder([&state](Control c) {
    HWND h = state.controls[static_cast<size_t>(TableIndex(c))];
    return IsWindowVisible(h) && IsWindowEnabled(h);
  });
  if (const auto next = NextInFocusOrder(order, ControlFromHandle(GetFocus()), backwards)) {
    SetFocus(ControlHandle(*next));
  }
} catch (...) {
  // no memory for the order: the focus stays
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& state = State();
  switch (message) {
    case WM_COMMAND: {
      const auto c = ControlFromIdentifier(LOWORD(wParam));
      if (HIWORD(wParam) == BN_CLICKED && lParam && c && ControlHandle(*c) == reinterpret_cast<HWND>(lParam)) {
        RunClickHandler(Definition(*c).click);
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
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) state.rememberedFocus = focus;
      }
      break;  // default processing gives the window the focus on activation
    case WM_SETFOCUS: {
      HWND target = state.rememberedFocus;
      state.rememberedFocus = nullptr;
      if (!target || !IsChild(window, target)) target = ControlHandle(Control::编辑框1);
      SetFocus(target);
      return 0;
    }
    case kDeferredDestroyMessage:
      if (state.destroyRequested) {
        state.destroyRequested = false;
        DestroyWindow(window);
      }
      return 0;
    case WM_NCDESTROY: {
      const bool loopRunning = state.loopRunning;
      state.window = nullptr;
      state.controls.fill(nullptr);
      state.rememberedFocus = nullptr;
      state.destroyRequested = false;
      state.bigIcon.reset();
      state.smallIcon.reset();
      if (loopRunning) PostQuitMessage(0);  // the program's only top-level window is gone
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  const auto icon = static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, LR_SHARED));
  return RegisterSelfPaintedClass(instance, kMainWindowClass, MainWindowProc, IDC_ARROW, 0, icon);
}

HWND ParentHandle(const ControlDefinition& def) {
  switch (def.parent) {
    case Parent::MainWindow:
      return State().window;
    case Parent::分组框1:
      return ControlHandle(Control::分组框1);
    case Parent::图片框1:
      return ControlHandle(Control::图片框1);
  }
  return nullptr;
}

// The screen's DPI; the stock fonts are made for it too.
int32_t SystemDpi() {
  WindowDc screen(nullptr);
  return EffectiveDpi(screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0);
}

}  // namespace

HWND MainWindowHandle() { return State().window; }

HWND ControlHandle(Control c) { return State().controls[static_cast<size_t>(TableIndex(c))]; }

const std::string& RunDirectory() { return State().runDirectory; }
void SetRunDirectory(const std::string& directory) { State().runDirectory = directory; }

HWND CreateMainWindow(HINSTANCE instance, const MainWindowBindings& bindings) {
  auto& state = State();
  state.bindings = &bindings;
  if (!RegisterMainWindowClass(instance) || !RegisterControlClasses(instance, bindings)) return nullptr;

  state.dpi = SystemDpi();
  const WindowSize size = ScaledMainWindowSize(state.dpi);
  const int left = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), size.width);
  const int top = CentredOrigin(GetSystemMetrics(SM_CYSCREEN), size.height);
  HWND window = CreateWindowExA(0, kMainWindowClass, kMainWindow.caption,
                                WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top, size.width,
                                size.height, nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;
  state.window = window;
  AppendSystemMenuCommands(window, bindings);

  RECT outer;
  GetWindowRect(window, &outer);
  if (outer.right - outer.left != size.width || outer.bottom - outer.top != size.height) {
    SetWindowPos(window, nullptr, left, top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The icon resource holds one 48 x 48 picture, and the window takes it as both icons:
  // Windows scales it for the title bar and Alt+Tab as it draws them.
  state.bigIcon.reset(
      static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, 0)));
  state.smallIcon.reset(
      static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, kIconSize, kIconSize, 0)));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state.bigIcon.get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.smallIcon.get()));
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

  for (int k = 0; k < kControlCount; ++k) {
    const Control c = ControlAtCreation(k);
    const ControlDefinition& def = Definition(c);
    HWND control = CreateControl(instance, def, ParentHandle(def), ControlIdentifier(c), bindings, state.dpi);
    if (!control) {
      DestroyWindow(window);
      return nullptr;
    }
    state.controls[static_cast<size_t>(TableIndex(c))] = control;
  }

  // Siblings lie from top to bottom in table order: 按钮1 covers the right end of 编辑框6.
  for (const ControlDefinition& def : kControls) {
    const auto above = SiblingAbove(def.name);
    HWND insertAfter = above ? ControlHandle(*above) : HWND_TOP;
    SetWindowPos(ControlHandle(def.name), insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (const ControlDefinition& def : kControls) ShowWindow(ControlHandle(def.name), def.visible ? SW_SHOWNA : SW_HIDE);
  return window;
}

void OnMainWindowCreated() {
  HWND window = MainWindowHandle();
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  // The allowance scales with the rest, so that the client area is the scaled table's.
  const int32_t height = ClampedWindowHeight(AdjustedWindowHeight(outer.bottom - outer.top, client.bottom - client.top,
                                                                  ScaleForDpi(kFrameAllowance, State().dpi)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  ShowMessageBox("本软件只支持在Windows 7下使用非Windows 7操作系统请勿使用！", kMbIconInformation, kMessageBoxTitle);
}

void OnExitClicked() { RequestDestroy(MainWindowHandle()); }

void RequestDestroy(HWND window) {
  if (window != State().window || !window) return;
  State().destroyRequested = true;
  PostMessageA(window, kDeferredDestroyMessage, 0, 0);
}

void SetLoopRunning() { State().loopRunning = true; }

bool PreTranslateMainWindowKey(const MSG& msg) {
  HWND window = MainWindowHandle();
  if (!window || msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
  switch (msg.wParam) {
    case VK_TAB:
      MoveFocusByTab(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      SendMessageA(window, WM_CLOSE, 0, 0);
      return true;
  }
  return false;
}

}  // namespace tessivar
