#pragma once
// The window definition's numbers are for 96 dots per inch; on a desktop set to larger
// text every length grows by dpi / 96, rounded as MulDiv rounds.

#include <cstdint>

#include "shell/window_definition.h"

namespace tessivar {

constexpr int32_t kBaseDpi = 96;
constexpr int32_t kMaxDpi = 480;  // 500 %, the largest scale Windows offers

// The DPI to lay out with, from what the system reports (GetDeviceCaps LOGPIXELSX).
int32_t EffectiveDpi(int32_t reportedDpi);

// MulDiv(length, dpi, 96), saturated to the int32 range instead of MulDiv's -1.
int32_t ScaleForDpi(int32_t length, int32_t dpi);

// A control's place in its parent's client area.
struct ControlRect {
  int32_t left, top, width, height;
};

// The main window's outer size.
struct WindowSize {
  int32_t width, height;
};

// The table's rectangle of `c` at `dpi` (as EffectiveDpi gives it), each number scaled on its own.
ControlRect ScaledControlRect(Control c, int32_t dpi);

// The table's outer size of the main window, scaled.
WindowSize ScaledMainWindowSize(int32_t dpi);

}  // namespace tessivar
