#include <gtest/gtest.h>

#include <climits>

#include "shell/dpi_scaling.h"

namespace tessivar {
namespace {

TEST(EffectiveDpi, FailedOrAbsurdReportsFallBackOrClamp) {
  struct Case {
    int32_t reported, expected;
  } cases[] = {{0, 96},  {-1, 96}, {INT32_MIN, 96}, {1, 48},    {47, 48},   {48, 48},
               {72, 72}, {96, 96}, {120, 120},      {480, 480}, {481, 480}, {INT32_MAX, 480}};
  for (const auto& c : cases) EXPECT_EQ(EffectiveDpi(c.reported), c.expected) << c.reported;
}

// WM_DPICHANGED's DPI: none for 0; otherwise the layout's, kept within 48 to 480.
TEST(ChangedDpi, NoneForZeroTheRestWithinTheLayoutsRange) {
  EXPECT_EQ(ChangedDpi(0), std::nullopt);
  struct Case {
    uint32_t message;
    int32_t expected;
  } cases[] = {{1, 48},    {47, 48},   {48, 48},   {96, 96},      {120, 120},         {144, 144},       {192, 192},
               {480, 480}, {481, 480}, {961, 480}, {0xFFFF, 480}, {0x80000000u, 480}, {UINT32_MAX, 480}};
  for (const auto& c : cases) EXPECT_EQ(ChangedDpi(c.message), std::optional<int32_t>(c.expected)) << c.message;
}

// The stock GUI font of a system at each DPI. Windows: MS Shell Dlg 8 pt is -11 at 96 DPI and
// -13 at 120 (8 x 120 / 72 = 13.3); Wine: 9 pt, measured -12, -15, -18 and -24 at 96, 120, 144
// and 192. From any of them to any other DPI gives that DPI's own.
TEST(FontHeightForDpi, ThePointSizeIsKeptWholeAsTheSystemsFontsHaveIt) {
  struct Case {
    int32_t height, fontDpi, dpi, expected;
  } cases[] = {
      {-11, 96, 96, -11},   {-11, 96, 120, -13},  {-11, 96, 144, -16},  {-11, 96, 192, -21},  {-13, 120, 96, -11},
      {-13, 120, 144, -16}, {-16, 144, 120, -13}, {-21, 192, 96, -11},  {-12, 96, 120, -15},  {-12, 96, 144, -18},
      {-12, 96, 192, -24},  {-18, 144, 96, -12},  {-18, 144, 120, -15}, {-24, 192, 144, -18}, {-15, 120, 192, -24},
      {16, 96, 144, 24},   // a cell height keeps its sign: 12 pt
      {0, 96, 144, 0},     // the mapper's default size stays its default
      {-12, 0, 144, -18},  // a font DPI of nothing is 96
      {-12, 96, 0, -12},   // and so is a DPI of nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontHeightForDpi(c.height, c.fontDpi, c.dpi), c.expected)
        << c.height << " at " << c.fontDpi << " to " << c.dpi;
  }
}

TEST(FontHeightForDpi, ExtremesSaturateInsteadOfOverflowing) {
  EXPECT_EQ(FontHeightForDpi(INT32_MIN, 1, INT32_MAX), -INT32_MAX);
  EXPECT_EQ(FontHeightForDpi(INT32_MAX, 1, INT32_MAX), INT32_MAX);
  EXPECT_EQ(FontHeightForDpi(INT32_MAX, INT32_MAX, 1), 1);   // 72 pt at 1 DPI
  EXPECT_EQ(FontHeightForDpi(-1, INT32_MAX, INT32_MAX), 0);  // under half a point
}

// The height correction of a start at that DPI, for the frame the window has there: the
// table's width, and a client area of the table's height less the allowance, both scaled.
TEST(MainWindowSizeForDpi, TheClientAreaIsTheScaledTablesWhateverTheFrame) {
  struct Case {
    int32_t dpi, frame, width, height;
  } cases[] = {
      {96, 26, 452, 405},           // a frame of the allowance: the table's own height
      {96, 25, 452, 404},           // Wine's frame at 96 DPI: client 379
      {120, 30, 565, 503},          // 506 - 33 + 30
      {144, 34, 678, 603},          // 608 - 39 + 34
      {192, 25, 904, 783},          // Wine keeps its frame of 96 DPI: 810 - 52 + 25
      {480, 60, 2260, 1955},        // the largest DPI: 2025 - 130 + 60
      {96, -40, 452, 379},          // a frame of less than nothing is none
      {96, INT32_MAX, 452, 32627},  // written heights stop at 32627
  };
  for (const auto& c : cases) {
    const WindowSize w = MainWindowSizeForDpi(c.dpi, c.frame);
    EXPECT_EQ(w.width, c.width) << c.dpi << " dpi, frame " << c.frame;
    EXPECT_EQ(w.height, c.height) << c.dpi << " dpi, frame " << c.frame;
  }
}

TEST(DpiScaling, At96EveryNumberIsTheTables) {
  for (const auto& d : kControls) {
    const ControlRect r = ScaledControlRect(d.name, 96);
    EXPECT_EQ(r.left, d.left) << d.nameText;
    EXPECT_EQ(r.top, d.top) << d.nameText;
    EXPECT_EQ(r.width, d.width) << d.nameText;
    EXPECT_EQ(r.height, d.height) << d.nameText;
  }
  const WindowSize w = ScaledMainWindowSize(96);
  EXPECT_EQ(w.width, kMainWindow.width);
  EXPECT_EQ(w.height, kMainWindow.height);
}

TEST(DpiScaling, LargerSettingsRoundAsMulDiv) {
  struct Case {
    int32_t dpi, width, height;
  } windows[] = {{120, 565, 506},  // 452 * 1.25, 506.25
                 {144, 678, 608},  // 607.5 rounds up
                 {192, 904, 810}};
  for (const auto& c : windows) {
    const WindowSize w = ScaledMainWindowSize(c.dpi);
    EXPECT_EQ(w.width, c.width) << c.dpi;
    EXPECT_EQ(w.height, c.height) << c.dpi;
  }

  struct RectCase {
    Control c;
    int32_t dpi;
    ControlRect expected;
  } rects[] = {
      {Control::LogoPreview, 120, {100, 260, 200, 151}},  // 121 * 1.25 = 151.25
      {Control::LogoPreview, 144, {120, 312, 240, 182}},  // 181.5 rounds up
      {Control::ExitButton, 144, {384, 456, 252, 48}},
      {Control::AuthorLine, 120, {440, 450, 110, 20}},
      {Control::OemGroup, 192, {16, 16, 864, 688}},
      {Control::PhoneHint, 168, {434, 196, 210, 42}},  // 1.75: 248 -> 434, 112 -> 196
  };
  for (const auto& c : rects) {
    const ControlRect r = ScaledControlRect(c.c, c.dpi);
    EXPECT_EQ(r.left, c.expected.left) << Definition(c.c).nameText << " at " << c.dpi;
    EXPECT_EQ(r.top, c.expected.top) << Definition(c.c).nameText << " at " << c.dpi;
    EXPECT_EQ(r.width, c.expected.width) << Definition(c.c).nameText << " at " << c.dpi;
    EXPECT_EQ(r.height, c.expected.height) << Definition(c.c).nameText << " at " << c.dpi;
  }
}

TEST(ScaleForDpi, HalvesRoundAwayFromZeroOnBothSides) {
  struct Case {
    int32_t length, dpi, expected;
  } cases[] = {
      {405, 144, 608}, {-405, 144, -608},  // ±607.5
      {1, 144, 2},     {-1, 144, -2},      // ±1.5
      {1, 120, 1},     {-1, 120, -1},      // ±1.25
      {3, 120, 4},     {-3, 120, -4},      // ±3.75
      {0, 480, 0},     {7, 0, 0},         {100, -96, -100},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
}

TEST(ScaleForDpi, ExtremesSaturateInsteadOfOverflowing) {
  EXPECT_EQ(ScaleForDpi(INT32_MAX, 96), INT32_MAX);
  EXPECT_EQ(ScaleForDpi(INT32_MIN, 96), INT32_MIN);
  EXPECT_EQ(ScaleForDpi(INT32_MAX, 480), INT32_MAX);
  EXPECT_EQ(ScaleForDpi(INT32_MIN, 480), INT32_MIN);
  EXPECT_EQ(ScaleForDpi(INT32_MAX, 48), 1073741824);  // 1073741823.5
  EXPECT_EQ(ScaleForDpi(INT32_MIN, 48), -1073741824);
  EXPECT_EQ(ScaleForDpi(INT32_MIN, INT32_MIN), INT32_MAX);
  EXPECT_EQ(ScaleForDpi(INT32_MAX, INT32_MIN), INT32_MIN);
  EXPECT_EQ(ScaleForDpi(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(ScaleForDpi(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(ScaleForDpi(INT32_MAX, 97), INT32_MAX);  // just over the range
}

}  // namespace
}  // namespace tessivar
