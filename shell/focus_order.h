#pragma once
// The keyboard focus order: the controls with the tab-stop style that are visible and
// enabled at this moment, in creation order. It is taken afresh at every Tab.

#include <functional>
#include <vector>

#include "shell/window_definition.h"

namespace tessivar {

using ControlPredicate = std::function<bool(Control)>;

std::vector<Control> FocusOrder(const ControlPredicate& visibleAndEnabled);

// The control Tab (or Shift+Tab) moves to from `current`, wrapping at both ends.
// A current control outside the order moves to the first (or, backwards, the last).
// False when the order is empty.
bool NextInFocusOrder(const std::vector<Control>& order, Control current, bool currentKnown,
                      bool backwards, Control* out);

}  // namespace tessivar
