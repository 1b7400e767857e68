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

std::optional<Control> NextInFocusOrder(const std::vector<Control>& order, std::optional<Control> current,
                                        bool backwards) {
  if (order.empty()) return std::nullopt;
  const auto it = current ? std::find(order.begin(), order.end(), *current) : order.end();
  if (it == order.end()) return backwards ? order.back() : order.front();
  const size_t i = static_cast<size_t>(it - order.begin());
  const size_t n = order.size();
  return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

}  // namespace tessivar
