#include "shell/accessible_controls_win.h"

#include <oleacc.h>

#include "base/accessible_win.h"
#include "base/code_page_win.h"
#include "base/window_text_win.h"
#include "shell/window_definition.h"

namespace tessivar {
namespace {

// Labels never take the focus, whatever the system says of a window.
constexpr long kFocusStates = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;

// Window texts are in the process's code page: widened with it.
bool NameByText(HWND window, AccessibleFacts* facts) {
  return WidenText(WindowText(window), CP_ACP, &facts->name) == ERROR_SUCCESS;
}

bool DescribeLabel(HWND label, AccessibleFacts* facts) {
  facts->role = ROLE_SYSTEM_STATICTEXT;
  facts->addedStates = STATE_SYSTEM_READONLY;
  facts->removedStates = kFocusStates;
  return NameByText(label, facts);
}

// The caption label is a sibling: the edit box and its label share the group box.
HWND CaptionLabelWindow(HWND box) {
  const auto control = ControlFromIdentifier(GetDlgCtrlID(box));
  const auto caption = control ? CaptionLabelOf(*control) : std::nullopt;
  return caption ? GetDlgItem(GetParent(box), ControlIdentifier(*caption)) : nullptr;
}

bool DescribeEditBox(HWND box, AccessibleFacts* facts) {
  facts->role = ROLE_SYSTEM_TEXT;
  facts->addedStates = (GetWindowLongA(box, GWL_STYLE) & ES_READONLY) ? STATE_SYSTEM_READONLY : 0;
  const HWND caption = CaptionLabelWindow(box);
  return NameByText(caption ? caption : box, facts);
}

constexpr AccessibleKind kLabelKind{DescribeLabel, nullptr};
constexpr AccessibleKind kEditBoxKind{DescribeEditBox, nullptr};

}  // namespace

void MakeLabelAccessible(HWND label) { MakeAccessible(label, kLabelKind); }

void MakeEditBoxAccessible(HWND box) { MakeAccessible(box, kEditBoxKind); }

}  // namespace tessivar
