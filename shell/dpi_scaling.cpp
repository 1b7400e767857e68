#include "shell/dpi_scaling.h"

#include <algorithm>

#include "shell/window_geometry.h"

namespace tessivar {

// Nothing sane is reported as 0 or less (a failed query); above 480 the window would no
// longer fit any screen, so such a value is taken as the largest real setting, and below 48
// as the smallest that still shows readable texts.
int32_t EffectiveDpi(int32_t reportedDpi) {
  if (reportedDpi <= 0) return kBaseDpi;
  if (reportedDpi < kMinDpi) return kMinDpi;
  if (reportedDpi > kMaxDpi) return kMaxDpi;
  return reportedDpi;
}

std::optional<int32_t> ChangedDpi(uint32_t messageDpi) {
  if (messageDpi == 0) return std::nullopt;
  return EffectiveDpi(messageDpi > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(messageDpi));
}

// Both steps round as MulDiv does; a DPI of 0 or less is taken as 96. The sign of the height
// says what it measures and is kept. The point size is bounded first, so that no product
// overflows 64 bits.
int32_t FontHeightForDpi(int32_t height, int32_t fontDpi, int32_t dpi) {
  if (height == 0) return 0;
  const int64_t size = height < 0 ? -static_cast<int64_t>(height) : height;
  const int64_t from = fontDpi > 0 ? fontDpi : kBaseDpi;
  const int64_t to = dpi > 0 ? dpi : kBaseDpi;
  const int64_t points = std::min<int64_t>((size * 72 + from / 2) / from, INT32_MAX);
  const int64_t scaled = std::min<int64_t>((points * to + 36) / 72, INT32_MAX);
  return static_cast<int32_t>(height < 0 ? -scaled : scaled);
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

// The height correction of the start, for a window of the table's scaled size whose frame is
// `frameHeight` high (a frame of less than nothing is taken as none).
WindowSize MainWindowSizeForDpi(int32_t dpi, int32_t frameHeight) {
  const WindowSize table = ScaledMainWindowSize(dpi);
  const int32_t frame = std::clamp(frameHeight, 0, kMaxWindowHeight);
  const auto client = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(table.height) - frame, INT32_MIN));
  return {table.width,
          ClampedWindowHeight(AdjustedWindowHeight(table.height, client, ScaleForDpi(kFrameAllowance, dpi)))};
}

}  // namespace tessivar
