#pragma once
// The keyboard focus order: the controls with the tab-stop style that are visible and
// enabled at this moment, in creation order. It is taken afresh at every Tab.

#include <functional>
#include <optional>
#include <vector>

#include "shell/window_definition.h"

namespace tessivar {

using ControlPredicate = std::function<bool(Control)>;

std::vector<Control> FocusOrder(const ControlPredicate& visibleAndEnabled);

// The control Tab (or Shift+Tab) moves to from `current`, wrapping at both ends.
// A current control outside the order, or none, moves to the first (or, backwards, the
// last). Nothing when the order is empty.
std::optional<Control> NextInFocusOrder(const std::vector<Control>& order, std::optional<Control> current,
                                        bool backwards);

}  // namespace tessivar
