#include "shell/focus_order.h"

#include <algorithm>

namespace tessivar {

std::vector<Control> FocusOrder(const ControlPredicate& visibleAndEnabled) {
  std::vector<Control> order;
  for (int k = 0; k < kControlCount; ++k) {
    const Control c = ControlAtCreation(k);
    if (Definition(c).tabStop && visibleAndEnabled(c)) order.push_back(c);
  }
  return order;
}

bool NextInFocusOrder(const std::vector<Control>& order, Control current, bool currentKnown,
                      bool backwards, Control* out) {
  if (order.empty()) return false;
  const auto it = currentKnown ? std::find(order.begin(), order.end(), current) : order.end();
  if (it == order.end()) {
    *out = backwards ? order.back() : order.front();
    return true;
  }
  const size_t i = static_cast<size_t>(it - order.begin());
  const size_t n = order.size();
  *out = order[backwards ? (i + n - 1) % n : (i + 1) % n];
  return true;
}

}  // namespace tessivar
