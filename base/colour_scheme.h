#pragma once
// The colours the program paints with itself. In a high-contrast theme every one of them is one
// of the theme's system colours, so that each text stands on the background the theme means
// for it; otherwise the window keeps its own look (black text, white entry fields). No
// Windows types: a table of cases tests the choice.

#include <cstdint>

namespace tessivar {

// The system's colours the choice may take, as COLORREF words (0x00BBGGRR).
struct SystemColours {
  uint32_t buttonFace = 0;  // COLOR_BTNFACE
  uint32_t buttonText = 0;  // COLOR_BTNTEXT
  uint32_t window = 0;      // COLOR_WINDOW
  uint32_t windowText = 0;  // COLOR_WINDOWTEXT
  uint32_t hotLight = 0;    // COLOR_HOTLIGHT, the theme's colour for links
};

// Where a text stands.
enum class Surface {
  Face,        // the window's face: the window, the labels, the group box, the author line, the preview
  EntryField,  // the boxes the user fills in (and the logo path box)
};

struct SurfaceColours {
  uint32_t text = 0;
  uint32_t background = 0;
};

SurfaceColours ColoursOf(Surface surface, bool highContrast, const SystemColours& system);

}  // namespace tessivar
