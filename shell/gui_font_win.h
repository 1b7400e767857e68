#pragma once
// The font every text of the main window is drawn in: the stock GUI font (DEFAULT_GUI_FONT) as
// a system set to the window's DPI has it.

#include <windows.h>

#include <cstdint>

#include "base/unique_handle_win.h"

namespace tessivar {

class GuiFont {
 public:
  // The stock font itself.
  GuiFont() = default;
  // At the system's own DPI the stock font itself; at another, a font of the stock font's face
  // and point size made for `dpi`, owned here. Where none can be made, the stock font.
  GuiFont(int32_t dpi, int32_t systemDpi);

  HFONT get() const;

 private:
  UniqueFont made_;
};

}  // namespace tessivar
