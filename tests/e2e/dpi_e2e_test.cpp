// The window at the session's DPI (96, and in sessions of their own 120, 144 and 192): every
// length of the table scaled by dpi / 96, every text whole in its control, the window on the
// screen, and the preview showing the picture's own pixels across its larger box.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/dpi_scaling.h"
#include "shell/text_fit.h"
#include "tests/e2e/dpi_layout_fixture.h"
#include "tests/e2e/harness.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

std::string Name(C c) { return Utf8(Definition(c).nameText); }

class DpiTest : public AppTest {
 protected:
  void SetUp() override {
    dpi_ = ScreenDpi();
    // The session is set up for a DPI; a session that did not take it would pass as 96.
    if (const char* wanted = std::getenv("TESSIVAR_E2E_DPI")) {
      ASSERT_EQ(dpi_, std::atoi(wanted)) << "the session's screen is not at the DPI it was started with";
    }
  }

  int Scaled(int length) const { return ScaleForDpi(length, dpi_); }

  // The table's rectangle of a control in the main window's client area, scaled as a whole.
  RECT ScaledTableRect(C c) const {
    const Point at = PositionInMainWindow(c);
    const ControlDefinition& def = Definition(c);
    return {Scaled(at.x), Scaled(at.y), Scaled(at.x + def.width), Scaled(at.y + def.height)};
  }

  HWND ParentOf(C c) {
    const auto parent = ParentControl(c);
    return parent ? app.Control(*parent) : app.MainWindow();
  }

  int dpi_ = kBaseDpi;
};

// Text line of the default GUI font plus two edges: the least height of an edit box.
int EditBoxLeastHeight() { return GuiFontTextExtent("吴").cy + 2 * GetSystemMetrics(SM_CYEDGE); }

TEST_F(DpiTest, TheWindowIsTheScaledTablesCentredWhollyOnTheScreen) {
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND main = app.MainWindow();
  const RECT outer = ScreenRect(main);
  const SIZE client = ClientSize(main);
  const int width = Scaled(kMainWindow.width), height = Scaled(kMainWindow.height);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  std::printf("%d dpi: window %s, client %ld x %ld\n", dpi_, Describe(outer).c_str(), client.cx, client.cy);

  EXPECT_EQ(outer.right - outer.left, width);
  // The height correction's allowance scales too: the client area is the scaled table's.
  EXPECT_EQ(client.cy, height - Scaled(26));
  EXPECT_EQ(outer.left, (screenWidth - width) / 2);
  EXPECT_EQ(outer.top, (screenHeight - height) / 2);
  EXPECT_GE(outer.left, 0);
  EXPECT_GE(outer.top, 0);
  EXPECT_LE(outer.right, screenWidth);
  EXPECT_LE(outer.bottom, screenHeight);

  // Every control lies inside the client area.
  for (const ControlDefinition& def : kControls) {
    const RECT r = RectIn(app.Control(def.name), main);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy)
        << Name(def.name) << " at " << Describe(r) << " leaves the client area";
  }
}

TEST_F(DpiTest, EveryControlIsWhereTheScaledTablePutsIt) {
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND main = app.MainWindow();
  const int leastEditHeight = EditBoxLeastHeight();
  std::string widened;
  for (const ControlDefinition& def : kControls) {
    SCOPED_TRACE(Name(def.name));
    const HWND h = app.Control(def.name);
    const RECT r = RectIn(h, main);
    RECT want = ScaledTableRect(def.name);
    if (def.kind == ControlKind::EditBox && want.bottom - want.top < leastEditHeight) {
      want.bottom = want.top + leastEditHeight;
    }
    EXPECT_NEAR(r.top, want.top, 1);
    EXPECT_NEAR(r.bottom, want.bottom, 1);

    const auto anchor = TextFitAnchor(def.name);
    const int needed = anchor ? NeededWidthFor(h, def.kind, def.text) : 0;
    if (!anchor || needed <= want.right - want.left + 1) {
      EXPECT_NEAR(r.left, want.left, 1) << Describe(r) << " instead of " << Describe(want);
      EXPECT_NEAR(r.right, want.right, 1) << Describe(r) << " instead of " << Describe(want);
      continue;
    }
    // Widened: just wide enough for its text, its anchored edge kept where the parent allows.
    widened += " " + Name(def.name) + " " + Describe(r) + " (table " + Describe(want) + ")";
    const RECT inParent = RectIn(h, ParentOf(def.name));
    const int parentWidth = ClientSize(ParentOf(def.name)).cx;
    EXPECT_EQ(r.right - r.left, std::min(needed, parentWidth)) << Describe(r);
    EXPECT_GE(inParent.left, 0);
    EXPECT_LE(inParent.right, parentWidth);
    if (*anchor == TextAnchor::Left && inParent.right < parentWidth) {
      EXPECT_NEAR(r.left, want.left, 1) << "the left edge moved: " << Describe(r);
    }
    if (*anchor == TextAnchor::Right && inParent.left > 0) {
      EXPECT_NEAR(r.right, want.right, 1) << "the right edge moved: " << Describe(r);
    }
  }
  // The stock GUI font the widths come from: the one Wine makes for this process's code page.
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  std::printf("%d dpi, font %s %ld, widened:%s\n", dpi_, Utf8(Text(font.lfFaceName)).c_str(), font.lfHeight,
              widened.empty() ? " none" : widened.c_str());
}

// A start at this DPI shows the window measured for it, the one that a window started at 96
// DPI must show once its monitor's DPI changes to this one (DpiChangeTest).
TEST_F(DpiTest, TheWindowIsTheOneMeasuredForThisDpi) {
  LOGFONTW font{};
  ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, GuiFontHeightAt(dpi_));

  ASSERT_TRUE(app.StartToMainWindow());
  ExpectLaidOutFor(app, dpi_);
}

TEST_F(DpiTest, EveryTextFitsItsControl) {
  ASSERT_TRUE(app.StartToMainWindow());
  for (const ControlDefinition& def : kControls) {
    if (def.text[0] == '\0') continue;
    SCOPED_TRACE(Name(def.name));
    const HWND h = app.Control(def.name);
    EXPECT_EQ(WindowText(h), def.text) << Utf8(WindowText(h));
    const SIZE text = GuiFontTextExtent(def.text);
    const RECT r = ScreenRect(h);
    const SIZE client = ClientSize(h);
    // The group box draws its caption over its top edge, with room to spare on the right.
    const int needed = def.kind == ControlKind::GroupBox ? text.cx : NeededWidthFor(h, def.kind, def.text);
    EXPECT_LE(needed, r.right - r.left) << "text " << text.cx << " wide in a control of " << r.right - r.left;
    EXPECT_LE(text.cy, client.cy) << "text " << text.cy << " high in a control of " << client.cy;
    // Inside its parent, so nothing of it is cut off there either.
    const RECT inParent = RectIn(h, ParentOf(def.name));
    const SIZE parent = ClientSize(ParentOf(def.name));
    EXPECT_TRUE(inParent.left >= 0 && inParent.right <= parent.cx)
        << Describe(inParent) << " in a parent " << parent.cx << " wide";
  }
}

TEST_F(DpiTest, ThePreviewShowsThePicturesOwnPixelsAcrossTheScaledBox) {
  const PatternLogo logo;
  ASSERT_TRUE(logo.Written());
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(logo.ChooseIn(app));

  const HWND box = app.Control(C::LogoPreview);
  const SIZE size = ClientSize(box);
  EXPECT_EQ(size.cx, Scaled(160));
  EXPECT_EQ(size.cy, Scaled(121));
  EXPECT_TRUE(ShowsPatternAcross(box));
}

}  // namespace
}  // namespace tessivar::e2e
