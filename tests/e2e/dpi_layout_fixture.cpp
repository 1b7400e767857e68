#include "tests/e2e/dpi_layout_fixture.h"

#include <cstdio>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar::e2e {
namespace {

struct Widened {
  Control control;
  RECT inMain;
};

struct MeasuredStart {
  int dpi;
  SIZE client;
  int fontHeight;
  Widened widened[3];
};

// Measured at a start in the session of each DPI (DpiTest prints the window and every widened
// control). The client area: the table's 452 less Wine's frame of two 3-pixel borders, and 405
// less the allowance of 26, each scaled: 379, 506 - 33, 608 - 39, 810 - 52. The font: Wine's
// stock GUI font is 9 pt. Widened: their text in that font, with the kind's margins, is wider
// than their scaled place. The author line is also as high as its text line ("吴": 14, 18, 21
// and 28 pixels) and two 2-pixel edges, where that is more than its scaled 16.
constexpr MeasuredStart kMeasuredStarts[] = {
    {96,
     {446, 379},
     -12,
     {{Control::LinkText, {8, 360, 84, 376}},
      {Control::AuthorLine, {329, 360, 440, 378}},
      {Control::LogoCaption, {16, 184, 85, 208}}}},
    {120,
     {559, 473},
     -15,
     {{Control::LinkText, {10, 450, 104, 470}},
      {Control::AuthorLine, {412, 450, 550, 472}},
      {Control::LogoCaption, {20, 230, 106, 260}}}},
    {144,
     {672, 569},
     -18,
     {{Control::LinkText, {12, 540, 125, 564}},
      {Control::AuthorLine, {495, 540, 660, 565}},
      {Control::LogoCaption, {24, 276, 128, 312}}}},
    {192,
     {898, 758},
     -24,
     {{Control::LinkText, {16, 720, 167, 752}},
      {Control::AuthorLine, {659, 720, 880, 752}},
      {Control::LogoCaption, {32, 368, 173, 416}}}},
};

const MeasuredStart* MeasuredStartAt(int dpi) {
  for (const MeasuredStart& m : kMeasuredStarts) {
    if (m.dpi == dpi) return &m;
  }
  return nullptr;
}

}  // namespace

int TableLength(int length, int dpi) { return MulDiv(length, dpi, 96); }

SIZE MainClientSizeAt(int dpi) {
  const MeasuredStart* m = MeasuredStartAt(dpi);
  return m ? m->client : SIZE{};
}

int GuiFontHeightAt(int dpi) {
  const MeasuredStart* m = MeasuredStartAt(dpi);
  return m ? m->fontHeight : 0;
}

bool TextFitsTablePlace(Control c) {
  for (const Widened& w : kMeasuredStarts[0].widened) {
    if (w.control == c) return false;
  }
  return true;
}

RECT ControlRectAt(Control c, int dpi) {
  if (const MeasuredStart* m = MeasuredStartAt(dpi)) {
    for (const Widened& w : m->widened) {
      if (w.control == c) return w.inMain;
    }
  }
  // Each number on its own in the parent's client area; a parent has no border outside it.
  const ControlDefinition& def = Definition(c);
  RECT r{TableLength(def.left, dpi), TableLength(def.top, dpi), 0, 0};
  r.right = r.left + TableLength(def.width, dpi);
  r.bottom = r.top + TableLength(def.height, dpi);
  for (auto parent = ParentControl(c); parent; parent = ParentControl(*parent)) {
    OffsetRect(&r, TableLength(Definition(*parent).left, dpi), TableLength(Definition(*parent).top, dpi));
  }
  return r;
}

void ExpectLaidOutFor(App& app, int dpi) {
  const HWND main = app.MainWindow();
  const SIZE client = ClientSize(main);
  EXPECT_EQ(client.cx, MainClientSizeAt(dpi).cx);
  EXPECT_EQ(client.cy, MainClientSizeAt(dpi).cy);
  for (const ControlDefinition& def : kControls) {
    const RECT seen = RectIn(app.Control(def.name), main), want = ControlRectAt(def.name, dpi);
    EXPECT_TRUE(EqualRect(&seen, &want)) << Utf8(def.nameText) << " at " << Describe(seen) << ", not "
                                         << Describe(want);
  }
}

std::string Describe(const RECT& r) {
  char s[64];
  std::snprintf(s, sizeof s, "(%ld, %ld) %ld x %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return s;
}

PatternLogo::PatternLogo() : path_(TestProgramDirectory() + "\\预览" + std::to_string(GetCurrentProcessId()) + ".bmp") {
  test_pictures::BmpLayout layout;
  layout.width = 400;
  layout.height = 300;
  layout.pixel = test_pictures::Pattern;
  written_ = WriteFileBytes(path_, test_pictures::MakeBmp(layout));
}

PatternLogo::~PatternLogo() { DeleteFileA(path_.c_str()); }

testing::AssertionResult PatternLogo::ChooseIn(App& app) const {
  PostClick(app.Control(Control::BrowseButton));
  const HWND dialog = WaitForOwnedDialog(app.ProcessId(), app.MainWindow());
  if (!dialog) return testing::AssertionFailure() << "no open-file dialog";
  if (!AcceptFileDialog(dialog, path_)) return testing::AssertionFailure() << "the dialog did not take " << Utf8(path_);
  return testing::AssertionSuccess();
}

testing::AssertionResult ShowsPatternAcross(HWND box) {
  const SIZE size = ClientSize(box);
  std::string why = "the box is empty";
  const bool shown = WaitUntil([&] {
    const Pixels seen = CaptureScreen(ScreenRect(box));
    if (seen.width != size.cx || seen.height != size.cy) return false;
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        if (seen.At(x, y) != test_pictures::Pattern(x, y)) {
          char s[96];
          std::snprintf(s, sizeof s, "(%d, %d) is %06X, not %06X", x, y, static_cast<unsigned>(seen.At(x, y)),
                        static_cast<unsigned>(test_pictures::Pattern(x, y)));
          why = s;
          return false;
        }
      }
    }
    return true;
  });
  if (shown) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the preview of " << size.cx << " x " << size.cy
                                     << " is not the picture: " << why;
}

}  // namespace tessivar::e2e
