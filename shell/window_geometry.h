#pragma once
// Sizes and positions of the main window and its edit boxes, as plain arithmetic.

#include <cstdint>

namespace tessivar {

// The frame allowance of the height correction.
constexpr int32_t kFrameAllowance = 26;
constexpr int32_t kMaxWindowHeight = 32627;

// Outer height + (outer - client) - allowance: afterwards the client area is outer - allowance
// high. The allowance is 26 at 96 DPI and scales like every other length of the table.
int32_t AdjustedWindowHeight(int32_t outerHeight, int32_t clientHeight, int32_t frameAllowance = kFrameAllowance);

// A height as it may be written to the window: 0 to 32627.
int32_t ClampedWindowHeight(int32_t height);

// Left or top of a window of `size` centred on a screen of `screen`, truncated toward zero.
int32_t CentredOrigin(int32_t screen, int32_t size);

// Left or top of a window of `size` moved as little as it takes to lie within an area from
// `areaStart` to `areaEnd` (a monitor's work area) along that axis; a window larger than the
// area starts at its start, so that its title bar and left edge are there.
int32_t OriginInArea(int32_t origin, int32_t size, int32_t areaStart, int32_t areaEnd);

// A single-line edit box is never lower than its text line ("吴" measured) plus two edges.
int32_t EditBoxHeight(int32_t storedHeight, int32_t textHeight, int32_t edgeHeight);

}  // namespace tessivar
