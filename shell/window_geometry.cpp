#include "shell/window_geometry.h"

namespace tessivar {

int32_t AdjustedWindowHeight(int32_t outerHeight, int32_t clientHeight, int32_t frameAllowance) {
  // Computed wide so that no pair of 32-bit inputs overflows on the way.
  const int64_t n =
      static_cast<int64_t>(outerHeight) + (static_cast<int64_t>(outerHeight) - clientHeight) - frameAllowance;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int32_t ClampedWindowHeight(int32_t height) {
  if (height < 0) return 0;
  if (height > kMaxWindowHeight) return kMaxWindowHeight;
  return height;
}

int32_t CentredOrigin(int32_t screen, int32_t size) { return (screen - size) / 2; }

int32_t OriginInArea(int32_t origin, int32_t size, int32_t areaStart, int32_t areaEnd) {
  const int64_t last = static_cast<int64_t>(areaEnd) - size;  // the origin that ends at the area's end
  if (origin > last) origin = static_cast<int32_t>(last < areaStart ? areaStart : last);
  return origin < areaStart ? areaStart : origin;
}

int32_t EditBoxHeight(int32_t storedHeight, int32_t textHeight, int32_t edgeHeight) {
  const int32_t least = textHeight + 2 * edgeHeight;
  return storedHeight < least ? least : storedHeight;
}

}  // namespace tessivar
