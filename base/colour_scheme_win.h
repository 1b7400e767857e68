#pragma once
// The Windows side of the colour choice (base/colour_scheme.h): whether a high-contrast theme
// is on and what the system's colours are, read afresh at every paint, so that a theme switched
// while the program runs shows at the next one. And painting with a colour without making a
// GDI object of it.

#include <windows.h>

#include <cstdint>

#include "base/colour_scheme.h"

namespace tessivar {

bool HighContrastOn();
SystemColours CurrentSystemColours();
// ColoursOf with both.
SurfaceColours CurrentColoursOf(Surface surface);

// Fills the rectangle with the colour (a COLORREF).
void FillSolid(HDC dc, const RECT& area, uint32_t colour);
// The DC's own brush set to the colour: the brush a WM_CTLCOLOR... answer gives for the DC it
// came with. The system owns it; nothing is freed.
HBRUSH SolidBrushOf(HDC dc, uint32_t colour);

}  // namespace tessivar
