#include "shell/controls_win.h"

#include <optional>

#include "base/code_page_win.h"
#include "base/colour_scheme_win.h"
#include "base/drawn_text_win.h"
#include "base/system_library_win.h"
#include "base/unique_handle_win.h"
#include "base/window_class_win.h"
#include "shell/accessible_controls_win.h"
#include "shell/dpi_scaling.h"
#include "shell/monitor_dpi_win.h"
#include "shell/text_fit.h"
#include "shell/window_geometry.h"

namespace tessivar {
namespace {

const char kLabelClass[] = "TessivarLabel";
constexpr UINT kLabelTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 0x124

// A label keeps the font it was given in its window's user data.
HFONT LabelFont(HWND label) {
  const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrA(label, GWLP_USERDATA));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void PaintLabel(HWND label, HDC dc) {
  RECT client;
  GetClientRect(label, &client);
  const SurfaceColours colours = CurrentColoursOf(Surface::Face);
  FillSolid(dc, client, colours.background);
  SelectionGuard font(dc, LabelFont(label));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  char text[512];
  const int length = GetWindowTextA(label, text, sizeof text);
  DrawProcessText(dc, text, length, &client, kLabelTextFormat);
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(label);
      PaintLabel(label, paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintLabel(label, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole client area
    case WM_SETFONT:
      SetWindowLongPtrA(label, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrA(label, GWLP_USERDATA);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(label, message, wParam, lParam);
      InvalidateRect(label, nullptr, FALSE);
      return result;
    }
  }
  return DefWindowProcA(label, message, wParam, lParam);
}

// The group box is a real parent: what its children report goes on to the main window,
// and it fills its own background with the button face.
LRESULT CALLBACK GroupBoxSubclassProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageA(GetParent(box), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(box, &client);
      FillSolid(reinterpret_cast<HDC>(wParam), client, CurrentColoursOf(Surface::Face).background);
      return 1;
    }
    case WM_NCDESTROY:
      if (auto* remove = system_dll::RemoveWindowSubclass()) remove(box, GroupBoxSubclassProc, 0);
      break;
  }
  // Found: it came from the same DLL as SetWindowSubclass, which put this procedure in place.
  if (auto* next = system_dll::DefSubclassProc()) return next(box, message, wParam, lParam);
  return DefWindowProcA(box, message, wParam, lParam);
}

// The font a control draws its text in. The link text answers no WM_GETFONT and draws in the
// stock font, as a label does before it is given one.
HGDIOBJ TextFont(HWND control) {
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0));
  return font ? font : GetStockObject(DEFAULT_GUI_FONT);
}

// The extent of a text (of the process's code page) in the control's font; nothing when there is no DC.
std::optional<SIZE> TextExtent(HWND control, const char* text, int length) {
  WindowDc dc(control);
  if (!dc.get()) return std::nullopt;
  SelectionGuard font(dc.get(), TextFont(control));
  SIZE extent{};
  if (!MeasureProcessText(dc.get(), text, length, &extent)) return std::nullopt;
  return extent;
}

// An edit box is never lower than its text line ("吴" in its font) plus two edges.
void ApplyEditBoxHeightRule(HWND edit, const ControlRect& place, int32_t dpi) {
  const std::string line = ProgramText("吴");
  const auto extent = TextExtent(edit, line.c_str(), static_cast<int>(line.size()));
  if (!extent) return;
  const int height = EditBoxHeight(place.height, extent->cy, SystemMetricForDpi(SM_CYEDGE, dpi));
  if (height != place.height) {
    SetWindowPos(edit, nullptr, 0, 0, place.width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A control whose text is wider than itself grows until the text fits, inside its parent's
// client area; only its left edge and width change.
void FitToText(HWND control, const ControlDefinition& def, HWND parent, int32_t dpi) {
  const auto anchor = TextFitAnchor(def.name);
  if (!anchor) return;
  char text[512];
  const int length = GetWindowTextA(control, text, sizeof text);
  if (length <= 0) return;
  const auto extent = TextExtent(control, text, length);
  if (!extent) return;

  TextMargins margins;
  margins.buttonEdge = SystemMetricForDpi(SM_CXEDGE, dpi);
  margins.buttonFocusMargin = SystemMetricForDpi(SM_CXFOCUSBORDER, dpi);
  if (def.kind == ControlKind::EditBox) {
    const auto both = static_cast<DWORD>(SendMessageA(control, EM_GETMARGINS, 0, 0));
    margins.editLeft = LOWORD(both);
    margins.editRight = HIWORD(both);
  }
  RECT outer, client, parentClient;
  GetWindowRect(control, &outer);
  GetClientRect(control, &client);
  GetClientRect(parent, &parentClient);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
  // A border outside the client area (none of ours has one) needs room too. A text of at most
  // 511 bytes is nowhere near the int32 range, so the sum cannot overflow.
  const int32_t frame = (outer.right - outer.left) - (client.right - client.left);
  const int32_t needed = NeededTextWidth(def.kind, extent->cx, margins) + frame;
  const HorizontalSpan span =
      FitTextSpan({outer.left, outer.right - outer.left}, needed, *anchor, parentClient.right - parentClient.left);
  if (span.left == outer.left && span.width == outer.right - outer.left) return;
  SetWindowPos(control, nullptr, span.left, outer.top, span.width, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// What makes room for the text in the control's font, once it is at its scaled place.
void MakeRoomForText(HWND control, const ControlDefinition& def, HWND parent, const ControlRect& place,
                     int32_t dpi) {
  if (def.kind == ControlKind::EditBox) ApplyEditBoxHeightRule(control, place, dpi);
  FitToText(control, def, parent, dpi);
}

DWORD KindStyle(const ControlDefinition& def) {
  switch (def.kind) {
    case ControlKind::EditBox:
      return WS_CLIPSIBLINGS | ES_LEFT | ES_AUTOHSCROLL | (def.readOnly ? ES_READONLY : 0);
    case ControlKind::Button:
      return WS_CLIPSIBLINGS | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE;
    case ControlKind::GroupBox:
      return WS_CLIPSIBLINGS | BS_GROUPBOX | BS_LEFT;
    default:
      return 0;
  }
}

}  // namespace

bool RegisterControlClasses(HINSTANCE instance, const MainWindowBindings& bindings) {
  if (!RegisterSelfPaintedClass(instance, kLabelClass, LabelProc, IDC_ARROW)) return false;
  for (std::size_t i = 0; i < bindings.kindCount; ++i) {
    if (!bindings.kinds[i].registerClass(instance)) return false;
  }
  return true;
}

HWND CreateControl(HINSTANCE instance, const ControlDefinition& def, HWND parent, int id,
                   const MainWindowBindings& bindings, int32_t dpi, HFONT font) {
  const ControlRect place = ScaledControlRect(def.name, dpi);
  ChildWindowLayout layout{};
  layout.parent = parent;
  layout.id = id;
  layout.left = place.left;
  layout.top = place.top;
  layout.width = place.width;
  layout.height = place.height;
  layout.style = WS_CHILD | KindStyle(def) | (def.tabStop ? WS_TABSTOP : 0) | (def.disabled ? WS_DISABLED : 0);
  layout.exStyle = (def.kind == ControlKind::EditBox && def.clientEdge) ? WS_EX_CLIENTEDGE : 0;
  layout.text = def.text;

  HWND control = nullptr;
  const char* systemClass = nullptr;
  switch (def.kind) {
    case ControlKind::PictureBox:
    case ControlKind::FileDialog:
    case ControlKind::LinkText: {
      const ControlKindBinding* binding = bindings.KindBinding(def.kind);
      control = binding ? binding->create(instance, layout) : nullptr;
      if (control) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MakeRoomForText(control, def, parent, place, dpi);
      }
      return control;
    }
    case ControlKind::Label:
      systemClass = kLabelClass;
      break;
    case ControlKind::EditBox:
      systemClass = "EDIT";
      break;
    case ControlKind::Button:
    case ControlKind::GroupBox:
      systemClass = "BUTTON";
      break;
  }
  control = CreateChildWindow(instance, systemClass, layout);
  if (!control) return nullptr;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (def.kind == ControlKind::Label) {
    MakeLabelAccessible(control);
  } else if (def.kind == ControlKind::EditBox) {
    SendMessageA(control, EM_SETLIMITTEXT, 0, 0);  // the system maximum
    SendMessageA(control, EM_SETSEL, 0, 0);
    MakeEditBoxAccessible(control);
  } else if (def.kind == ControlKind::GroupBox) {
    auto* subclass = system_dll::SetWindowSubclass();
    if (!subclass || !subclass(control, GroupBoxSubclassProc, 0, 0)) {
      DestroyWindow(control);
      return nullptr;
    }
  }
  MakeRoomForText(control, def, parent, place, dpi);
  return control;
}

void LayOutControl(HWND control, const ControlDefinition& def, HWND parent, int32_t dpi) {
  const ControlRect place = ScaledControlRect(def.name, dpi);
  SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
  MakeRoomForText(control, def, parent, place, dpi);
}

}  // namespace tessivar
