#include <gtest/gtest.h>

#include <string>

#include "tests/unit/system_colour_themes.h"
#include "weblink/link_settings.h"

namespace tessivar {
namespace {

TEST(DisplayedText, ShowsTheCaptionElseTheWebAddress) {
  LinkSettings s;
  s.webAddress = "https://pumbrick.blog/";
  EXPECT_EQ(DisplayedText("Pumbrick博客", s), "Pumbrick博客");
  EXPECT_EQ(DisplayedText("", s), "https://pumbrick.blog/");
}

TEST(TextColour, HoverOverVisitedOverNormal) {
  LinkSettings s;
  s.normalColour = 0x000001;
  s.visitedColour = 0x000002;
  s.hoverColour = 0x000003;
  struct Case {
    bool hover, visited;
    uint32_t expected;
  } cases[] = {{false, false, 0x000001}, {false, true, 0x000002}, {true, false, 0x000003}, {true, true, 0x000003}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextColour(s, c.hover, c.visited), c.expected) << "hover " << c.hover << " visited " << c.visited;
  }
}

TEST(StoredLinkSettings, AreTheLinkTextsOfTheMainWindow) {
  const LinkSettings s = StoredLinkSettings();
  EXPECT_EQ(s.webAddress, kAuthorWebAddress);
  EXPECT_EQ(s.webAddress, "https://pumbrick.blog/");
  // Idle and visited are the same pure blue; hovered is the lighter blue.
  EXPECT_EQ(TextColour(s, false, false), 0x00FF0000u);
  EXPECT_EQ(TextColour(s, false, true), 0x00FF0000u);
  EXPECT_EQ(TextColour(s, true, false), 0x00FF9933u);
  EXPECT_EQ(FillColour(s.backgroundColour, 0x00C0C0C0), 0x00C0C0C0u);
}

TEST(FillColour, OnlyTheButtonFaceWordIsReplaced) {
  EXPECT_EQ(FillColour(0xFF000000, 0x00F0F0F0), 0x00F0F0F0u);
  EXPECT_EQ(FillColour(0x00FFFFFF, 0x00F0F0F0), 0x00FFFFFFu);
  EXPECT_EQ(FillColour(0x00000000, 0x00F0F0F0), 0x00000000u);
}

// COLORREF words, 0x00BBGGRR.
constexpr uint32_t kBlue = 0xFF0000, kLightBlue = 0xFF9933, kNavy = 0x800000;

struct LinkCase {
  const char* what;
  bool highContrast, hover, visited;
  SystemColours system;
  uint32_t text, background;
  bool underlined;
};

// The link text keeps its blues without high contrast, never underlined. In a high-contrast
// theme it is the theme's link colour on the button face, whatever its own colours and state,
// and the pointer over it shows as an underline rather than as a colour.
TEST(LinkLookOf, FollowsTheThemeInHighContrastAndShowsHoverByAnUnderline) {
  LinkSettings s = StoredLinkSettings();
  s.visitedColour = kNavy;  // visited apart from normal, to see which one is taken
  const LinkCase cases[] = {
      {"standard", false, false, false, themes::Standard(), kBlue, 0xF0F0F0, false},
      {"standard, visited", false, false, true, themes::Standard(), kNavy, 0xF0F0F0, false},
      {"standard, hover", false, true, false, themes::Standard(), kLightBlue, 0xF0F0F0, false},
      {"standard, hover over visited", false, true, true, themes::Standard(), kLightBlue, 0xF0F0F0, false},
      {"black", true, false, false, themes::HighContrastBlack(), 0x00FFFF, themes::kBlack, false},
      {"black, visited", true, false, true, themes::HighContrastBlack(), 0x00FFFF, themes::kBlack, false},
      {"black, hover", true, true, false, themes::HighContrastBlack(), 0x00FFFF, themes::kBlack, true},
      {"black, hover over visited", true, true, true, themes::HighContrastBlack(), 0x00FFFF, themes::kBlack, true},
      {"white", true, false, false, themes::HighContrastWhite(), 0x9F0000, themes::kWhite, false},
      {"white, hover", true, true, false, themes::HighContrastWhite(), 0x9F0000, themes::kWhite, true},
  };
  for (const LinkCase& c : cases) {
    const LinkLook look = LinkLookOf(s, c.hover, c.visited, c.highContrast, c.system);
    EXPECT_EQ(look.text, c.text) << c.what;
    EXPECT_EQ(look.background, c.background) << c.what;
    EXPECT_EQ(look.underlined, c.underlined) << c.what;
  }
}

// A background of the link's own stays without high contrast and gives way to the theme's.
TEST(LinkLookOf, AnOwnBackgroundGivesWayToTheTheme) {
  LinkSettings s = StoredLinkSettings();
  s.backgroundColour = 0x00336699;
  EXPECT_EQ(LinkLookOf(s, false, false, false, themes::Standard()).background, 0x336699u);
  EXPECT_EQ(LinkLookOf(s, false, false, true, themes::HighContrastBlack()).background, themes::kBlack);
}

}  // namespace
}  // namespace tessivar
