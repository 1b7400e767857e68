#pragma once
// The window definition's numbers are for 96 dots per inch; on a desktop set to larger
// text every length grows by dpi / 96, rounded as MulDiv rounds.

#include <cstdint>
#include <optional>

#include "shell/window_definition.h"

namespace tessivar {

constexpr int32_t kBaseDpi = 96;
constexpr int32_t kMinDpi = 48;   // 50 %: below it the texts are no longer readable
constexpr int32_t kMaxDpi = 480;  // 500 %, the largest scale Windows offers

// The DPI to lay out with, from what the system reports (GetDeviceCaps LOGPIXELSY,
// GetDpiForWindow): nothing sane (0 or less) gives 96, the rest is kept within 48 to 480.
int32_t EffectiveDpi(int32_t reportedDpi);

// The DPI a window moved to another monitor lays itself out for, from the DPI that WM_DPICHANGED
// carries (HIWORD of wParam); nothing for 0, which names no DPI: the window stays as it is.
std::optional<int32_t> ChangedDpi(uint32_t messageDpi);

// The height of a font made for `dpi` that has the face and point size of one `height` high
// (LOGFONT's lfHeight, negative for the character height) made for `fontDpi`: the point size is
// taken whole, as the system's fonts have it (8 pt is -11 at 96 DPI and -13 at 120; 9 pt is -12,
// -15, -18 and -24 at 96, 120, 144 and 192). 0, the font mapper's default size, stays 0.
int32_t FontHeightForDpi(int32_t height, int32_t fontDpi, int32_t dpi);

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

// The main window's outer size at `dpi` once its height is corrected, for a frame (title bar
// and borders) `frameHeight` high at that DPI: the table's width, and a client area as high as
// the table's height less the frame allowance, both scaled.
WindowSize MainWindowSizeForDpi(int32_t dpi, int32_t frameHeight);

}  // namespace tessivar
