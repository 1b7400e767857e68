#include "shell/dpi_scaling.h"

namespace tessivar {

// Nothing sane is reported as 0 or less (a failed query); above 480 the window would no
// longer fit any screen, so such a value is taken as the largest real setting.
int32_t EffectiveDpi(int32_t reportedDpi) {
  if (reportedDpi <= 0) return kBaseDpi;
  if (reportedDpi > kMaxDpi) return kMaxDpi;
  return reportedDpi;
}

// The product of two int32 values always fits in 64 bits. Halves round away from zero,
// as MulDiv does: 607.5 gives 608 and -607.5 gives -608.
int32_t ScaleForDpi(int32_t length, int32_t dpi) {
  const int64_t product = static_cast<int64_t>(length) * dpi;
  const int64_t half = kBaseDpi / 2;
  const int64_t q = product >= 0 ? (product + half) / kBaseDpi : (product - half) / kBaseDpi;
  if (q > INT32_MAX) return INT32_MAX;
  if (q < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(q);
}

ControlRect ScaledControlRect(Control c, int32_t dpi) {
  const ControlDefinition& d = Definition(c);
  return {ScaleForDpi(d.left, dpi), ScaleForDpi(d.top, dpi), ScaleForDpi(d.width, dpi), ScaleForDpi(d.height, dpi)};
}

WindowSize ScaledMainWindowSize(int32_t dpi) {
  return {ScaleForDpi(kMainWindow.width, dpi), ScaleForDpi(kMainWindow.height, dpi)};
}

}  // namespace tessivar
