#pragma once
// The settings of the link text and the rules over them that need no Windows: what it opens,
// what it shows and in which colour.

#include <cstdint>
#include <string>

#include "base/colour_scheme.h"

namespace tessivar {

// The author's web page. The link text's stored target and what the blog button writes into it.
inline constexpr char kAuthorWebAddress[] = "https://pumbrick.blog/";

// Colours are COLORREF words: 0x00BBGGRR.
inline constexpr uint32_t kLinkBlue = 0x00FF0000;
inline constexpr uint32_t kLinkLightBlue = 0x00FF9933;  // red 0x33, green 0x99, blue 0xFF
// A background word with this value stands for the system's button-face colour.
inline constexpr uint32_t kButtonFaceBackground = 0xFF000000;

// Everything but the caption (the window text) and the font (the stock GUI font).
struct LinkSettings {
  std::string webAddress;
  uint32_t normalColour = 0;
  uint32_t visitedColour = 0;
  uint32_t hoverColour = 0;
  uint32_t backgroundColour = kButtonFaceBackground;
};

// The link text as the window definition stores it.
LinkSettings StoredLinkSettings();

// The text drawn: the caption, or the web address when there is none.
std::string DisplayedText(const std::string& caption, const LinkSettings& settings);

// Hover wins over visited, visited over normal.
uint32_t TextColour(const LinkSettings& settings, bool hover, bool visited);

// The fill colour, with the button-face word replaced by the given system colour.
uint32_t FillColour(uint32_t backgroundColour, uint32_t buttonFace);

// How the link text is drawn.
struct LinkLook {
  uint32_t text = 0;
  uint32_t background = 0;
  bool underlined = false;
};

// Without high contrast, the settings' colours (TextColour, FillColour) and no underline. In a
// high-contrast theme, the theme's link colour on the button face, and the pointer over the
// text underlines it: the difference does not rest on a colour alone.
LinkLook LinkLookOf(const LinkSettings& settings, bool hover, bool visited, bool highContrast,
                    const SystemColours& system);

}  // namespace tessivar
