#include "base/colour_scheme_win.h"

namespace tessivar {

bool HighContrastOn() {
  HIGHCONTRASTA contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

SystemColours CurrentSystemColours() {
  SystemColours c;
  c.buttonFace = GetSysColor(COLOR_BTNFACE);
  c.buttonText = GetSysColor(COLOR_BTNTEXT);
  c.window = GetSysColor(COLOR_WINDOW);
  c.windowText = GetSysColor(COLOR_WINDOWTEXT);
  c.hotLight = GetSysColor(COLOR_HOTLIGHT);
  return c;
}

SurfaceColours CurrentColoursOf(Surface surface) {
  return ColoursOf(surface, HighContrastOn(), CurrentSystemColours());
}

void FillSolid(HDC dc, const RECT& area, uint32_t colour) { FillRect(dc, &area, SolidBrushOf(dc, colour)); }

HBRUSH SolidBrushOf(HDC dc, uint32_t colour) {
  SetDCBrushColor(dc, colour);
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

}  // namespace tessivar
