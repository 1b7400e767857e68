#include <gtest/gtest.h>

#include <cstdint>

#include "base/colour_scheme.h"
#include "tests/unit/system_colour_themes.h"

namespace tessivar {
namespace {

struct SurfaceCase {
  const char* what;
  Surface surface;
  bool highContrast;
  SystemColours system;
  uint32_t text, background;
};

// Without high contrast the window looks as it always has: black text, the button face behind
// the labels, white entry fields, whatever the system's text colours. In a high-contrast theme
// each text takes the theme's colour for its background.
TEST(ColoursOf, KeepTheWindowsOwnLookUnlessAHighContrastThemeIsOn) {
  const SystemColours oddTexts{0xF0F0F0, 0x123456, 0xEEEEEE, 0x654321, 0x00AA00};
  const SurfaceCase cases[] = {
      {"face, standard", Surface::Face, false, themes::Standard(), themes::kBlack, 0xF0F0F0},
      {"entry field, standard", Surface::EntryField, false, themes::Standard(), themes::kBlack, themes::kWhite},
      {"face, odd text colours", Surface::Face, false, oddTexts, themes::kBlack, 0xF0F0F0},
      {"entry field, odd text colours", Surface::EntryField, false, oddTexts, themes::kBlack, themes::kWhite},
      {"face, high contrast black", Surface::Face, true, themes::HighContrastBlack(), themes::kWhite, themes::kBlack},
      {"entry field, high contrast black", Surface::EntryField, true, themes::HighContrastBlack(), themes::kWhite,
       themes::kBlack},
      {"face, high contrast white", Surface::Face, true, themes::HighContrastWhite(), themes::kBlack, themes::kWhite},
      {"entry field, high contrast white", Surface::EntryField, true, themes::HighContrastWhite(), themes::kBlack,
       themes::kWhite},
      {"face, high contrast, odd", Surface::Face, true, oddTexts, 0x123456, 0xF0F0F0},
      {"entry field, high contrast, odd", Surface::EntryField, true, oddTexts, 0x654321, 0xEEEEEE},
  };
  for (const SurfaceCase& c : cases) {
    const SurfaceColours colours = ColoursOf(c.surface, c.highContrast, c.system);
    EXPECT_EQ(colours.text, c.text) << c.what;
    EXPECT_EQ(colours.background, c.background) << c.what;
  }
}

}  // namespace
}  // namespace tessivar
