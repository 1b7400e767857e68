#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "weblink/link_settings.h"

namespace tessivar {
namespace {

TEST(LinkTarget, FollowsTheLinkKind) {
  LinkSettings s;
  s.webAddress = "https://pumbrick.blog/";
  s.emailAddress = "author@pumbrick.blog";
  s.linkKind = kWebLink;
  EXPECT_EQ(LinkTarget(s), "https://pumbrick.blog/");
  s.linkKind = kMailLink;
  EXPECT_EQ(LinkTarget(s), "mailto:author@pumbrick.blog");
}

TEST(LinkTarget, IsEmptyWhenTheChosenAddressIsEmpty) {
  LinkSettings s;
  s.linkKind = kMailLink;
  s.webAddress = "https://pumbrick.blog/";  // not the one a mail link uses
  EXPECT_EQ(LinkTarget(s), "");             // never a bare "mailto:"
  s.linkKind = kWebLink;
  s.webAddress.clear();
  s.emailAddress = "author@pumbrick.blog";
  EXPECT_EQ(LinkTarget(s), "");
}

TEST(DisplayedText, ShowsTheCaptionElseTheAddressOfTheKind) {
  LinkSettings s;
  s.webAddress = "https://pumbrick.blog/";
  s.emailAddress = "author@pumbrick.blog";
  s.linkKind = kWebLink;
  EXPECT_EQ(DisplayedText("Pumbrick博客", s), "Pumbrick博客");
  EXPECT_EQ(DisplayedText("", s), "https://pumbrick.blog/");
  s.linkKind = kMailLink;
  EXPECT_EQ(DisplayedText("", s), "author@pumbrick.blog");  // the address, not the mailto: target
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
  EXPECT_EQ(s.linkKind, kWebLink);
  EXPECT_EQ(s.webAddress, kAuthorWebAddress);
  EXPECT_EQ(s.emailAddress, "");
  EXPECT_EQ(LinkTarget(s), "https://pumbrick.blog/");
  // Idle and visited are the same pure blue; hovered is the lighter blue.
  EXPECT_EQ(TextColour(s, false, false), 0x00FF0000u);
  EXPECT_EQ(TextColour(s, false, true), 0x00FF0000u);
  EXPECT_EQ(TextColour(s, true, false), 0x00FF9933u);
  EXPECT_EQ(FillColour(s.backgroundColour, 0x00C0C0C0), 0x00C0C0C0u);
  EXPECT_EQ(s.borderStyle, 0);
}

TEST(DefaultLinkSettings, TakeTheHighlightColourGivenAtCreation) {
  const LinkSettings s = DefaultLinkSettings(0x00D77800);
  EXPECT_EQ(s.linkKind, kMailLink);
  EXPECT_EQ(s.webAddress, "");
  EXPECT_EQ(s.emailAddress, "");
  EXPECT_EQ(TextColour(s, false, false), 0x00FF0000u);
  EXPECT_EQ(TextColour(s, false, true), 0x00000080u);
  EXPECT_EQ(TextColour(s, true, true), 0x00D77800u);
  EXPECT_EQ(s.backgroundColour, 0xFF000000u);
  EXPECT_EQ(s.borderStyle, 0);
  EXPECT_EQ(LinkTarget(s), "");  // a fresh control opens nothing
}

TEST(FillColour, OnlyTheButtonFaceWordIsReplaced) {
  EXPECT_EQ(FillColour(0xFF000000, 0x00F0F0F0), 0x00F0F0F0u);
  EXPECT_EQ(FillColour(0x00FFFFFF, 0x00F0F0F0), 0x00FFFFFFu);
  EXPECT_EQ(FillColour(0x00000000, 0x00F0F0F0), 0x00000000u);
}

TEST(SettingClamps, HoldLinkKindAndBorderInRange) {
  struct Case {
    int32_t written, kind, border;
  } cases[] = {
      {INT32_MIN, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2},
      {5, 1, 5},         {6, 1, 5},  {INT32_MAX, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClampedLinkKind(c.written), c.kind) << c.written;
    EXPECT_EQ(ClampedBorderStyle(c.written), c.border) << c.written;
  }
}

}  // namespace
}  // namespace tessivar
