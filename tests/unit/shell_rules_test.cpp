#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "base/message_box_rules.h"
#include "shell/run_directory.h"
#include "shell/window_geometry.h"

namespace tessivar {
namespace {

TEST(AdjustedWindowHeight, LeavesTheClientAreaTwentySixLessThanTheOuterHeight) {
  struct Case {
    int32_t frame, expected;
  } cases[] = {{26, 405}, {30, 409}, {22, 401}};
  for (const auto& c : cases) {
    const int32_t n = AdjustedWindowHeight(405, 405 - c.frame);
    EXPECT_EQ(n, c.expected) << "frame " << c.frame;
    EXPECT_EQ(n - c.frame, 405 - kFrameAllowance);  // client height after the change
  }
}

// At a larger DPI the window, its frame and the allowance are all larger: the client area
// comes out as the scaled outer height less the scaled allowance, whatever the frame.
TEST(AdjustedWindowHeight, AScaledAllowanceLeavesTheScaledClientArea) {
  struct Case {
    int32_t outer, allowance, frame;
  } cases[] = {{506, 33, 31}, {608, 39, 37}, {608, 39, 45}, {810, 52, 49}};
  for (const auto& c : cases) {
    const int32_t n = AdjustedWindowHeight(c.outer, c.outer - c.frame, c.allowance);
    EXPECT_EQ(n - c.frame, c.outer - c.allowance) << "outer " << c.outer << ", frame " << c.frame;
  }
}

TEST(AdjustedWindowHeight, ExtremesNeitherOverflowNorEscapeTheClamp) {
  EXPECT_EQ(AdjustedWindowHeight(INT32_MAX, INT32_MIN), INT32_MAX);
  EXPECT_EQ(AdjustedWindowHeight(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(AdjustedWindowHeight(INT32_MAX, INT32_MIN, INT32_MIN), INT32_MAX);
  EXPECT_EQ(AdjustedWindowHeight(INT32_MIN, INT32_MAX, INT32_MAX), INT32_MIN);
  EXPECT_EQ(ClampedWindowHeight(AdjustedWindowHeight(INT32_MAX, 0)), kMaxWindowHeight);
  EXPECT_EQ(ClampedWindowHeight(AdjustedWindowHeight(0, 100)), 0);
  EXPECT_EQ(ClampedWindowHeight(32627), 32627);
  EXPECT_EQ(ClampedWindowHeight(32628), 32627);
}

TEST(CentredOrigin, TruncatesTowardZeroAlsoOnNarrowScreens) {
  EXPECT_EQ(CentredOrigin(1280, 452), 414);
  EXPECT_EQ(CentredOrigin(1024, 405), 309);  // 309.5
  EXPECT_EQ(CentredOrigin(400, 452), -26);
  EXPECT_EQ(CentredOrigin(451, 452), 0);    // -0.5 truncates to 0, not -1
  EXPECT_EQ(CentredOrigin(449, 452), -1);   // -1.5
}

// A window moved onto a monitor's work area, here one from 0 to 1280 (or -1920 to 0 left of
// the primary), moves no further than it must; one larger than the area starts at its start.
TEST(OriginInArea, MovesOnlyAsFarAsItMust) {
  struct Case {
    int32_t origin, size, start, end, expected;
  } cases[] = {
      {100, 565, 0, 1280, 100},             // inside: stays
      {-30000, 565, 0, 1280, 0},            // left of it: at its left edge
      {30000, 565, 0, 1280, 715},           // right of it: ends at its right edge
      {-100, 1280, 0, 1280, 0},             // exactly as large
      {500, 2260, 0, 1280, 0},              // larger: starts at its start
      {-5000, 565, -1920, 0, -1920},        // a monitor left of the primary
      {INT32_MAX, 565, 0, 1280, 715},       // the ends of the range
      {INT32_MIN, 565, 0, 1280, 0},
      {0, INT32_MAX, INT32_MIN, INT32_MAX, 0},  // no overflow on the way
      {10, 20, 0, INT32_MIN, 0},            // an area upside down: its start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OriginInArea(c.origin, c.size, c.start, c.end), c.expected)
        << c.origin << " + " << c.size << " in " << c.start << ".." << c.end;
  }
}

TEST(EditBoxHeight, GrowsOnlyWhenTheTextLineIsTaller) {
  EXPECT_EQ(EditBoxHeight(24, 17, 2), 24);
  EXPECT_EQ(EditBoxHeight(16, 12, 2), 16);
  EXPECT_EQ(EditBoxHeight(16, 13, 2), 17);
  EXPECT_EQ(EditBoxHeight(16, 19, 2), 23);
}

TEST(MessageBoxRules, EveryBoxIsTaskModalUnlessSystemModalWasAsked) {
  EXPECT_EQ(MessageBoxStyle(0x40), 0x2040u);
  EXPECT_EQ(MessageBoxStyle(0x10), 0x2010u);
  EXPECT_EQ(MessageBoxStyle(0x1040), 0x1040u);
  EXPECT_EQ(MessageBoxStyle(0x2040), 0x2040u);
}

TEST(MessageBoxRules, ButtonCodes) {
  const int32_t expected[] = {0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0};  // results 0..11
  for (int r = 0; r < 12; ++r) EXPECT_EQ(ButtonCodeFromResult(r), expected[r]) << r;
  EXPECT_EQ(ButtonCodeFromResult(-1), 0);
  EXPECT_STREQ(kDefaultMessageBoxTitle, "\xD0\xC5\xCF\xA2\xA3\xBA");  // 信息： in code page 936
}

TEST(RunDirectory, CutsAtTheLastBackslashThatIsNoTrailByte) {
  // 表 is B1 ED, 功 is B9 A6; 能 is C4 DC; 乗 (GBK 81 5C) has a 0x5C trail byte.
  const std::string trail5c = "\x81\x5C";
  struct Case {
    std::string path, dir;
  } cases[] = {
      {"C:\\Tools\\tessivar.exe", "C:\\Tools"},
      {"C:\\tessivar.exe", "C:"},
      {"D:\\" + trail5c + "\\t.exe", "D:\\" + trail5c},
      {"D:\\a" + trail5c + "b.exe", "D:"},  // the trail byte is no separator
      {"D:\\dir\\" + trail5c, "D:\\dir"},
      {"noslash.exe", "noslash.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunDirectoryOf(c.path, IsGbkLeadByte), c.dir) << c.path;
}

TEST(RunDirectory, LongestPathAndALeadByteAtTheEnd) {
  std::string path = "C:\\" + std::string(250, 'x') + "\\a.exe";
  path.resize(259, 'y');
  EXPECT_EQ(RunDirectoryOf(path, IsGbkLeadByte), "C:\\" + std::string(250, 'x'));
  // A lone lead byte as the final byte must not read past the end.
  EXPECT_EQ(RunDirectoryOf("C:\\d\\\x81", IsGbkLeadByte), "C:\\d");
}

}  // namespace
}  // namespace tessivar
