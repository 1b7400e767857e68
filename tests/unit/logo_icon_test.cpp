/*
 * Tests how an icon file's directory entry is chosen and how the chosen image's bytes are located
 * and checked. Files are built with MakeIcon from blank 32-bit bitmaps (DibImage) or PNG stubs,
 * then FindIconImage reports the image's offset, byte size, pixel size and whether it is PNG. Each
 * failure case damages one field of a one-entry file and expects FindIconImage to refuse it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "logo/icon_directory.h"
#include "tests/pictures/bytes.h"
#include "tests/pictures/icon_writer.h"

namespace tessivar {
namespace {

using test_pictures::MakeIcon;
using test_pictures::PngStub;
using test_pictures::Put16;
using test_pictures::Put32;

// Each entry is given as {width, colour count}, and a count of 0 stands for 256 or more. The cases
// pin the rule: take the first entry 32 wide whose count is 16 or 0, and otherwise the last entry.
// So {32, 2} and {32, 8} are passed over.
TEST(ChooseIconEntry, FirstThirtyTwoWideWithSixteenColoursOrElseTheLast) {
  struct Case {
    const char* what;
    std::vector<IconDirectoryEntry> entries;
    size_t expected;
  } cases[] = {
      {"one entry", {{16, 16}}, 0},
      {"32 wide, 16 colours", {{16, 16}, {32, 16}, {48, 16}}, 1},
      {"the first of two", {{32, 16}, {32, 0}}, 0},
      {"256 or more colours", {{16, 0}, {32, 0}, {48, 0}}, 1},
      {"two colours do not count", {{32, 2}, {16, 16}, {48, 0}}, 2},
      {"eight colours do not count", {{32, 8}, {64, 0}}, 1},
      {"none 32 wide", {{16, 16}, {256, 0}, {48, 16}}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseIconEntry(c.entries.data(), c.entries.size()), c.expected) << c.what;
}

// A 32-bit icon image, blank, of a width and a header height (colour and mask rows).
std::vector<uint8_t> DibImage(int32_t width, int32_t height) {
  test_pictures::IconImageLayout image;
  image.width = width;
  // The header height covers colour and mask rows, so the image itself is half as tall.
  // DibImage(32, 64) gives a 32x32 picture whose header says 64.
  image.height = height / 2;
  return test_pictures::MakeIconImage(image);
}

TEST(FindIconImage, GivesTheChosenBytesAndTheSizeFromTheirHeader) {
  const std::vector<uint8_t> file =
      MakeIcon({{16, 16, DibImage(16, 32)}, {32, 16, DibImage(32, 64)}, {48, 0, DibImage(48, 96)}});
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  // The offset is the 6-byte file header, plus three 16-byte directory entries, plus the first
  // image, which comes before the chosen one.
  EXPECT_EQ(image.offset, 6u + 48u + DibImage(16, 32).size());
  EXPECT_EQ(image.size, DibImage(32, 64).size());
  EXPECT_EQ(image.width, 32);
  // The header's height of 64 is halved to the 32 shown rows.
  EXPECT_EQ(image.height, 32);
  EXPECT_FALSE(image.png);
}

// The directory's bytes may say anything; the image's own header gives the size.
TEST(FindIconImage, TheHeaderWinsOverTheDirectory) {
  const std::vector<uint8_t> file = MakeIcon({{16, 16, DibImage(24, 40)}}, 2);
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  EXPECT_EQ(image.width, 24);
  // The width and height come from the header (24, and 40 halved to 20), not from the directory's
  // 16.
  EXPECT_EQ(image.height, 20);
}

TEST(FindIconImage, PngEntriesTakeTheirSizeFromIhdr) {
  // The two-colour bitmap does not qualify, so the last entry, the PNG, is chosen.
  const std::vector<uint8_t> file = MakeIcon({{32, 2, DibImage(32, 64)}, {0, 0, PngStub(256, 200)}});
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  EXPECT_TRUE(image.png);
  EXPECT_EQ(image.width, 256);
  EXPECT_EQ(image.height, 200);
}

// Windows decodes the image whole on the window's thread: one larger than 1024 pixels either
// way shows nothing, however few bytes it takes.
TEST(FindIconImage, AnImageLargerThan1024PixelsShowsNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    bool shown;
  } cases[] = {
      {"png 1024 x 1024", PngStub(1024, 1024), true},     {"png 1025 wide", PngStub(1025, 16), false},
      {"png 1025 high", PngStub(16, 1025), false},        {"png 4096 x 4096", PngStub(4096, 4096), false},
      {"bitmap 1024 x 1024", DibImage(1024, 2048), true}, {"bitmap 1025 wide", DibImage(1025, 32), false},
      {"bitmap 1025 high", DibImage(16, 2050), false},
  };
  for (const auto& c : cases) {
    // With a single entry, that entry is always the one chosen. Both 1025-row cases are refused:
    // DibImage(16, 2050) has 1025 shown rows.
    const std::vector<uint8_t> file = MakeIcon({{0, 0, c.image}});
    IconImage image;
    EXPECT_EQ(FindIconImage(file.data(), file.size(), &image), c.shown) << c.what;
  }
}

TEST(FindIconImage, AnythingOutsideTheFileShowsNothing) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"image cut short", [](std::vector<uint8_t>& f) { f.pop_back(); }},
      {"offset past the end", [](std::vector<uint8_t>& f) { Put32(f, 6 + 12, static_cast<uint32_t>(f.size())); }},
      {"offset wraps", [](std::vector<uint8_t>& f) { Put32(f, 6 + 12, 0xFFFFFFF0u); }},
      {"size wraps", [](std::vector<uint8_t>& f) { Put32(f, 6 + 8, 0xFFFFFFF0u); }},
      {"empty image", [](std::vector<uint8_t>& f) { Put32(f, 6 + 8, 0); }},
      {"directory longer than the file", [](std::vector<uint8_t>& f) { Put16(f, 4, 1000); }},
      {"no entries", [](std::vector<uint8_t>& f) { Put16(f, 4, 0); }},
      {"image too small for its header", [](std::vector<uint8_t>& f) { Put32(f, 6 + 8, 39); }},
      {"core header", [](std::vector<uint8_t>& f) { Put32(f, 22, 12); }},
      {"zero width", [](std::vector<uint8_t>& f) { Put32(f, 22 + 4, 0); }},
      {"negative height", [](std::vector<uint8_t>& f) { Put32(f, 22 + 8, 0xFFFFFFC0u); }},
      {"height of one row", [](std::vector<uint8_t>& f) { Put32(f, 22 + 8, 1); }},
      {"absurd width", [](std::vector<uint8_t>& f) { Put32(f, 22 + 4, 0x7FFFFFFF); }},
      {"pixels longer than the entry", [](std::vector<uint8_t>& f) { Put32(f, 6 + 8, static_cast<uint32_t>(f.size() - 22 - 1)); }},
      {"wider than its pixels", [](std::vector<uint8_t>& f) { Put32(f, 22 + 4, 33); }},
      {"a palette past its pixels", [](std::vector<uint8_t>& f) { Put32(f, 22 + 32, 16); }},
      {"no icon's bit count", [](std::vector<uint8_t>& f) { Put16(f, 22 + 14, 7); }},
      {"compressed", [](std::vector<uint8_t>& f) { Put32(f, 22 + 16, 1); }},
  };
  for (const auto& c : cases) {
    // In this one-entry file the directory entry starts at byte 6, so its size field sits at 6 + 8
    // and its offset at 6 + 12. The bitmap header starts at byte 22, and the damage lambdas patch
    // fields relative to that point.
    std::vector<uint8_t> file = MakeIcon({{32, 16, DibImage(32, 64)}});
    c.damage(file);
    IconImage image;
    EXPECT_FALSE(FindIconImage(file.data(), file.size(), &image)) << c.what;
  }
  // A PNG whose IHDR gives zero width is refused as well.
  const std::vector<uint8_t> png = MakeIcon({{0, 0, PngStub(0, 16)}});
  IconImage image;
  EXPECT_FALSE(FindIconImage(png.data(), png.size(), &image));
}

}  // namespace
}  // namespace tessivar
