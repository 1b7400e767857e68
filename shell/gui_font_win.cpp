#include "shell/gui_font_win.h"

#include "shell/dpi_scaling.h"

namespace tessivar {

// The stock font is made for the system's DPI: its size in points is what stays. Its
// description is copied in UTF-16, so that a face name in any language comes back whole.
GuiFont::GuiFont(int32_t dpi, int32_t systemDpi) {
  if (dpi == systemDpi) return;
  LOGFONTW face{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face) != sizeof face) return;
  face.lfHeight = FontHeightForDpi(face.lfHeight, systemDpi, dpi);
  if (face.lfWidth != 0) face.lfWidth = MulDiv(face.lfWidth, dpi, systemDpi);  // 0, the usual: the face's own
  made_.reset(CreateFontIndirectW(&face));
}

HFONT GuiFont::get() const { return made_ ? made_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace tessivar
