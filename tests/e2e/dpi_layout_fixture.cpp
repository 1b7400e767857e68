#include "tests/e2e/dpi_layout_fixture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar::e2e {
namespace {

struct MeasuredStart {
  int dpi;
  SIZE client;
  int fontHeight;
};

// A control that a start at `dpi` makes wider than its scaled place, for its text.
struct Widened {
  int dpi;
  Control control;
  RECT inMain;
};

// Measured at a start in the session of each DPI under Wine 8, with this program's UTF-8
// process code page (both the program and the tests carry activeCodePage UTF-8): DpiTest's
// EveryControlIsWhereTheScaledTablePutsIt prints the font and every widened control, and its
// TheWindowIsTheScaledTablesCentredWhollyOnTheScreen the client area.
// The client area: the table's 452 less Wine's frame of two 3-pixel borders, and 405 less the
// allowance of 26, each scaled: 379, 506 - 33, 608 - 39, 810 - 52.
// The font: Wine makes the stock GUI font by the process's code page (Windows by the system's);
// for UTF-8 it is the Western one, "MS Shell Dlg" of 11 pixels at 96 DPI, scaled with the
// rounding of MulDiv (-11, -14, -17, -22), the Chinese characters drawn through font linking.
// (In code page 936 it is SimSun of 12 pixels, and the widths below are larger.)
constexpr MeasuredStart kMeasuredStarts[] = {
    {96, {446, 379}, -11},
    {120, {559, 473}, -14},
    {144, {672, 569}, -17},
    {192, {898, 758}, -22},
};

// Their text in that font, with the kind's margins, is wider than their scaled place: the link
// text and the author line at every DPI; the logo caption at 144 DPI only, where the font (17
// pixels for a place 1.5 times the table's) is the largest for its place. The author line is
// also as high as its text line ("吴") and two 2-pixel edges at 96 DPI: 17, not the table's 16.
constexpr Widened kWidened[] = {
    {96, Control::LinkText, {8, 360, 75, 376}},       {96, Control::AuthorLine, {340, 360, 440, 377}},
    {120, Control::LinkText, {10, 450, 98, 470}},     {120, Control::AuthorLine, {420, 450, 550, 470}},
    {144, Control::LinkText, {12, 540, 118, 564}},    {144, Control::AuthorLine, {504, 540, 660, 564}},
    {144, Control::LogoCaption, {24, 276, 124, 312}}, {192, Control::LinkText, {16, 720, 155, 752}},
    {192, Control::AuthorLine, {677, 720, 880, 752}},
};

const MeasuredStart* MeasuredStartAt(int dpi) {
  for (const MeasuredStart& m : kMeasuredStarts) {
    if (m.dpi == dpi) return &m;
  }
  return nullptr;
}

// The stock font of a window whose DPI changed: Windows makes its stock GUI font of a whole
// point size, -MulDiv(points, DPI, 72), and a system at another DPI has the same point size; so
// does the program. The session's stock font at 96 DPI, -11, is 8 points (8 x 96 / 72 = 10.7);
// 8 points are -13, -16 and -21 at 120, 144 and 192 (13.3, 16, 21.3). Wine scales the pixel
// height of its own instead (-14, -17, -22, kMeasuredStarts), so under Wine a change and a start
// at one DPI differ by that pixel of font height. (In code page 936 Wine's is SimSun of 9
// points, -12, and both agree: -15, -18, -24.)
struct FontHeight {
  int dpi, height;
};
constexpr FontHeight kFontHeightsAfterChange[] = {{96, -11}, {120, -13}, {144, -16}, {192, -21}};

// The width of `text` (a test's text, code page 936) in the stock font's face at `height`.
int TextWidthAt(const std::string& text, int height) {
  const UniqueFont font = StockFaceAt(height);
  const WindowDc screen(nullptr);
  const SelectionGuard selected(screen.get(), font.get());
  const std::wstring wide = Wide(text);
  SIZE extent{};
  GetTextExtentPoint32W(screen.get(), wide.data(), static_cast<int>(wide.size()), &extent);
  return extent.cx;
}

void ExpectLaidOutAs(App& app, int dpi, RECT (*placeOf)(Control, int)) {
  const HWND main = app.MainWindow();
  const SIZE client = ClientSize(main);
  EXPECT_EQ(client.cx, MainClientSizeAt(dpi).cx);
  EXPECT_EQ(client.cy, MainClientSizeAt(dpi).cy);
  for (const ControlDefinition& def : kControls) {
    const RECT seen = RectIn(app.Control(def.name), main), want = placeOf(def.name, dpi);
    EXPECT_TRUE(EqualRect(&seen, &want)) << Utf8(def.nameText) << " at " << Describe(seen) << ", not "
                                         << Describe(want);
  }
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

int FontHeightAfterChangeTo(int dpi) {
  for (const FontHeight& f : kFontHeightsAfterChange) {
    if (f.dpi == dpi) return f.height;
  }
  return 0;
}

UniqueFont StockFaceAt(int height) {
  LOGFONTW face{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = height;
  return UniqueFont(CreateFontIndirectW(&face));
}

bool TextFitsTablePlace(Control c) {
  for (const Widened& w : kWidened) {
    if (w.control == c) return false;
  }
  return true;
}

RECT ControlRectAt(Control c, int dpi) {
  for (const Widened& w : kWidened) {
    if (w.dpi == dpi && w.control == c) return w.inMain;
  }
  return TableRectAt(c, dpi);
}

// Only the width depends on the text's: the text line of a smaller font is no higher, and at 96
// DPI, where the author line is higher than its table place, both fonts are the same.
RECT ControlRectAfterChangeTo(Control c, int dpi) {
  const RECT started = ControlRectAt(c, dpi), table = TableRectAt(c, dpi);
  if (started.left == table.left && started.right == table.right) return started;
  const std::string text = Definition(c).text;
  const int narrower = TextWidthAt(text, GuiFontHeightAt(dpi)) - TextWidthAt(text, FontHeightAfterChangeTo(dpi));
  const int width = std::max(started.right - started.left - narrower, table.right - table.left);
  RECT r = started;
  if (started.left == table.left) {
    r.right = r.left + width;
  } else {
    r.left = r.right - width;
  }
  return r;
}

RECT TableRectAt(Control c, int dpi) {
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

void ExpectLaidOutFor(App& app, int dpi) { ExpectLaidOutAs(app, dpi, ControlRectAt); }

void ExpectLaidOutAfterChangeTo(App& app, int dpi) { ExpectLaidOutAs(app, dpi, ControlRectAfterChangeTo); }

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

PatternLogo::~PatternLogo() { DeleteFileW(Wide(path_).c_str()); }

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
