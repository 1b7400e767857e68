#include "weblink/hyperlinker_win.h"

#include <oleacc.h>
#include <windowsx.h>

#include <memory>
#include <string>

#include "base/accessible_win.h"
#include "base/code_page_win.h"
#include "base/colour_scheme_win.h"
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
// Posted by the accessible object's default action: it does what a click does, once the
// caller has its answer.
constexpr UINT kFollowMessage = WM_USER + 1;

struct LinkWindow {
  LinkSettings settings;
  bool hover = false;    // the pointer is over the control and it holds the capture
  bool visited = false;  // the result of the last click
  HFONT font = nullptr;  // WM_SETFONT's, not owned; the stock font until one comes
};

LinkWindow* LinkOf(HWND window);

void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

bool CaptionIsEmpty(HWND window) { return GetWindowTextLengthA(window) == 0; }

// The same font, underlined; none when it cannot be made. Described in UTF-16: GDI's ANSI side
// would pass the face name through the system's code page, which may lack it.
UniqueFont UnderlinedCopy(HGDIOBJ font) {
  LOGFONTW description{};
  if (GetObjectW(font, sizeof description, &description) != sizeof description) return UniqueFont();
  description.lfUnderline = TRUE;
  return UniqueFont(CreateFontIndirectW(&description));
}

// The text drawn and named, in the process's code page: the caption as it is, or where there is
// none the address, a text of the program's own.
std::string ShownText(HWND window, const LinkSettings& settings) {
  const std::string caption = WindowText(window);
  const std::string shown = DisplayedText(caption, settings);
  return caption.empty() ? ProgramText(shown) : shown;
}

void Paint(HWND window, const LinkWindow& state, HDC dc, const RECT& box) {
  if (IsRectEmpty(&box)) return;
  const LinkLook look =
      LinkLookOf(state.settings, state.hover, state.visited, HighContrastOn(), CurrentSystemColours());
  FillSolid(dc, box, look.background);

  const std::string text = ShownText(window, state.settings);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.text);

  // The window's font (the stock one unless it was given another), underlined only where the
  // look asks for it.
  const HGDIOBJ font = state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(DEFAULT_GUI_FONT);
  const UniqueFont underlined = look.underlined ? UnderlinedCopy(font) : UniqueFont();
  SelectionGuard selection(dc, underlined ? underlined.get() : font);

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
  NotifyAccessibleChange(window, EVENT_OBJECT_STATECHANGE);
}

void OnMouseMove(HWND window, LinkWindow& state, POINT at) {
  if (!state.hover) {
    state.hover = true;
    Repaint(window);
    NotifyAccessibleChange(window, EVENT_OBJECT_STATECHANGE);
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

// A click, or the default action of the accessible object.
void Follow(HWND window, const LinkWindow& state) {
  const bool opened = OpenWebPage(state.settings.webAddress, SW_SHOW);
  // Opening may have run messages; the window, and `state` with it, may be gone by now.
  LinkWindow* after = LinkOf(window);
  if (after == nullptr) return;
  const bool changed = after->visited != opened;
  after->visited = opened;
  if (opened) Repaint(window);
  if (changed) NotifyAccessibleChange(window, EVENT_OBJECT_STATECHANGE);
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
        Follow(window, state);
        return 0;
      case kFollowMessage:
        Follow(window, state);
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

// What screen readers learn of the link: a link with its text as name, followed once a click
// has opened it, hot while the pointer is over it, and the default action of a link.
bool DescribeLink(HWND window, AccessibleFacts* facts) {
  const LinkWindow* state = LinkOf(window);
  if (state == nullptr) return false;
  facts->role = ROLE_SYSTEM_LINK;
  facts->addedStates = STATE_SYSTEM_LINKED | (state->visited ? STATE_SYSTEM_TRAVERSED : 0) |
                       (state->hover ? STATE_SYSTEM_HOTTRACKED : 0);
  facts->removedStates = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;  // not a tab stop
  facts->defaultAction = L"跳转";
  return WidenText(ShownText(window, state->settings), CP_ACP, &facts->name) == ERROR_SUCCESS;
}

bool FollowLater(HWND window) { return LinkOf(window) != nullptr && PostMessageA(window, kFollowMessage, 0, 0); }

constexpr AccessibleKind kLinkKind{DescribeLink, FollowLater};

}  // namespace

bool RegisterHyperLinkerClass(HINSTANCE instance) {
  // The system's hand: a pointing index finger with the hot spot at its tip.
  return HyperLinkerControl::Register(instance, kHyperLinkerClass, IDC_HAND);
}

HWND CreateHyperLinker(HINSTANCE instance, const ChildWindowLayout& layout) {
  ChildWindowLayout clipped = layout;
  clipped.style |= WS_CLIPSIBLINGS;
  const HWND link = HyperLinkerControl::Create(instance, kHyperLinkerClass, clipped);
  MakeAccessible(link, kLinkKind);
  return link;
}

void SetWebAddress(HWND link, std::string_view address) {
  Update(link, [&](LinkWindow& state) {
    state.settings.webAddress.assign(address);
    if (CaptionIsEmpty(link)) {
      Repaint(link);
      NotifyAccessibleChange(link, EVENT_OBJECT_NAMECHANGE);  // the address is its name then
    }
  });
}

}  // namespace tessivar
