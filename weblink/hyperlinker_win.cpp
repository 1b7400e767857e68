#include "weblink/hyperlinker_win.h"

#include <windowsx.h>

#include <memory>
#include <string>

#include "base/custom_control_win.h"
#include "base/drawn_text_win.h"
#include "base/unique_handle_win.h"
#include "base/window_text_win.h"
#include "weblink/link_settings.h"
#include "weblink/page_opener_win.h"

namespace tessivar {
namespace {

const char kHyperLinkerClass[] = "HyperLinker";

constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
static_assert(kTextFormat == 0x925, "the link text is one centred line, ampersands drawn as they are");

struct LinkWindow {
  LinkSettings settings;
  bool hover = false;    // the pointer is over the control and it holds the capture
  bool visited = false;  // the result of the last click
  HFONT font = nullptr;  // WM_SETFONT's, not owned; the stock font until one comes
};

LinkWindow* LinkOf(HWND window);

void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

bool CaptionIsEmpty(HWND window) { return GetWindowTextLengthA(window) == 0; }

void Paint(HWND window, const LinkWindow& state, HDC dc, const RECT& box) {
  if (IsRectEmpty(&box)) return;
  UniqueBrush background(CreateSolidBrush(FillColour(state.settings.backgroundColour, GetSysColor(COLOR_BTNFACE))));
  FillRect(dc, &box, background.get());

  const std::string text = DisplayedText(WindowText(window), state.settings);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColour(state.settings, state.hover, state.visited));

  // The window's font (the stock one unless it was given another), never underlined.
  SelectionGuard selection(dc, state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(DEFAULT_GUI_FONT));

  RECT client;
  GetClientRect(window, &client);
  DrawProcessText(dc, text.c_str(), static_cast<int>(text.size()), &client, kTextFormat);
}

bool PointerIsOver(HWND window) {
  POINT at{};
  RECT client;
  return GetCursorPos(&at) && ScreenToClient(window, &at) && GetClientRect(window, &client) && PtInRect(&client, at);
}

// WM_MOUSELEAVE as well as the capture: a window in the background gets no pointer events from
// outside itself through its capture, and would never see the pointer go.
void TrackLeaving(HWND window) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

void EndHover(HWND window, LinkWindow& state) {
  state.hover = false;
  if (GetCapture() == window) ReleaseCapture();
  Repaint(window);
}

void OnMouseMove(HWND window, LinkWindow& state, POINT at) {
  if (!state.hover) {
    state.hover = true;
    Repaint(window);
    SetCapture(window);  // to see the pointer leave
    TrackLeaving(window);
    return;
  }
  RECT client;
  GetClientRect(window, &client);
  if (!PtInRect(&client, at)) {
    EndHover(window, state);
  } else if (GetCapture() != window) {
    SetCapture(window);
  }
}

void OnMouseLeave(HWND window, LinkWindow& state) {
  if (!state.hover) return;
  // The capture may have brought the pointer back meanwhile; then it is tracked afresh.
  if (PointerIsOver(window)) {
    TrackLeaving(window);
    return;
  }
  EndHover(window, state);
}

void OnLeftButtonDown(HWND window, const LinkWindow& state) {
  const bool opened = OpenWebPage(state.settings.webAddress, SW_SHOW);
  // Opening may have run messages; the window, and `state` with it, may be gone by now.
  LinkWindow* after = LinkOf(window);
  if (after == nullptr) return;
  after->visited = opened;
  if (opened) Repaint(window);
}

struct HyperLinkerKind {
  using State = LinkWindow;

  static std::unique_ptr<LinkWindow> NewState(const CREATESTRUCTA&) {
    auto state = std::make_unique<LinkWindow>();
    state->settings = StoredLinkSettings();
    return state;
  }

  static LRESULT OnMessage(HWND window, LinkWindow& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_MOUSEMOVE:
        OnMouseMove(window, state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      case WM_MOUSELEAVE:
        OnMouseLeave(window, state);
        return 0;
      case WM_LBUTTONDOWN:
        // A double-click's second press comes as WM_LBUTTONDBLCLK, which is left alone:
        // one double-click opens the target once.
        OnLeftButtonDown(window, state);
        return 0;
      case WM_PAINT: {
        PaintScope paint(window);
        Paint(window, state, paint.dc(), paint.area());
        return 0;
      }
      case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) Repaint(window);
        return 0;
      case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};
using HyperLinkerControl = CustomControl<HyperLinkerKind>;

// The state of a HyperLinker of this process; null for any other window.
LinkWindow* LinkOf(HWND window) { return HyperLinkerControl::StateOf(window); }

template <typename Change>
void Update(HWND link, Change change) {
  LinkWindow* state = LinkOf(link);
  if (state == nullptr) return;
  try {
    change(*state);
  } catch (...) {
  }
}

}  // namespace

bool RegisterHyperLinkerClass(HINSTANCE instance) {
  // The system's hand: a pointing index finger with the hot spot at its tip.
  return HyperLinkerControl::Register(instance, kHyperLinkerClass, IDC_HAND);
}

HWND CreateHyperLinker(HINSTANCE instance, const ChildWindowLayout& layout) {
  ChildWindowLayout clipped = layout;
  clipped.style |= WS_CLIPSIBLINGS;
  return HyperLinkerControl::Create(instance, kHyperLinkerClass, clipped);
}

void SetWebAddress(HWND link, std::string_view address) {
  Update(link, [&](LinkWindow& state) {
    state.settings.webAddress.assign(address);
    if (CaptionIsEmpty(link)) Repaint(link);
  });
}

}  // namespace tessivar
