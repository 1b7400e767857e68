#include <gtest/gtest.h>

#include <climits>

#include "logo/bmp_decoder.h"
#include "logo_fixtures.h"

namespace tessivar {
namespace {

using testing_fixtures::BmpSpec;
using testing_fixtures::MakeBmp;
using testing_fixtures::Pattern;
using testing_fixtures::Put32;

bool Decode(const std::vector<uint8_t>& file, Image* out) { return DecodeBmp(file.data(), file.size(), ClipSize{}, out); }

// Every supported depth, with an odd width so that each row carries padding.
TEST(DecodeBmp, EveryDepthGivesTheExactColours) {
  std::vector<uint32_t> palette16;
  for (uint32_t i = 0; i < 16; ++i) palette16.push_back(i * 0x0F0D0B + 0x010203);
  std::vector<uint32_t> palette256;
  for (uint32_t i = 0; i < 256; ++i) palette256.push_back(i << 16 | (255 - i) << 8 | (i * 3 & 0xFF));
  struct Case {
    int bitCount;
    std::vector<uint32_t> palette;
  } cases[] = {{1, {0x123456, 0xABCDEF}}, {4, palette16}, {8, palette256}, {24, {}}, {32, {}}};
  for (const auto& c : cases) {
    const uint32_t colours = c.palette.empty() ? 0 : static_cast<uint32_t>(c.palette.size());
    auto value = [&](int x, int y) -> uint32_t {
      return colours ? static_cast<uint32_t>(x * 3 + y * 7) % colours : Pattern(x, y);
    };
    BmpSpec spec;
    spec.width = 13;
    spec.height = 5;
    spec.bitCount = c.bitCount;
    spec.palette = c.palette;
    spec.pixel = value;
    Image image;
    ASSERT_TRUE(Decode(MakeBmp(spec), &image)) << c.bitCount;
    ASSERT_EQ(image.width, 13);
    ASSERT_EQ(image.height, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) {
        const uint32_t expected = colours ? c.palette[value(x, y)] : Pattern(x, y);
        ASSERT_EQ(image.at(x, y), expected) << c.bitCount << " bits at " << x << "," << y;
      }
  }
}

TEST(DecodeBmp, TopDownAndBottomUpLookTheSame) {
  BmpSpec spec;
  spec.width = 9;
  spec.height = 7;
  spec.pixel = Pattern;
  Image bottomUp, topDown;
  ASSERT_TRUE(Decode(MakeBmp(spec), &bottomUp));
  spec.height = -7;
  ASSERT_TRUE(Decode(MakeBmp(spec), &topDown));
  EXPECT_EQ(topDown.pixels, bottomUp.pixels);
  EXPECT_EQ(topDown.at(0, 0), Pattern(0, 0));
  EXPECT_EQ(topDown.naturalHeight, 7);
}

TEST(DecodeBmp, NegativeWidthIsTakenByItsAbsoluteValue) {
  BmpSpec spec;
  spec.width = -4;
  spec.height = 3;
  spec.pixel = Pattern;
  Image image;
  ASSERT_TRUE(Decode(MakeBmp(spec), &image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.at(3, 2), Pattern(3, 2));
}

TEST(DecodeBmp, SmallPictureIsHeldWholeAtItsNaturalSize) {
  BmpSpec spec;
  spec.width = 120;
  spec.height = 120;
  spec.pixel = Pattern;
  Image image;
  ASSERT_TRUE(Decode(MakeBmp(spec), &image));
  EXPECT_EQ(image.naturalWidth, 120);
  EXPECT_EQ(image.naturalHeight, 120);
  EXPECT_EQ(image.width, 120);
  EXPECT_EQ(image.height, 120);
  EXPECT_EQ(image.at(119, 119), Pattern(119, 119));
}

// Of a large bottom-up picture only the top-left 160 x 121 is kept: the last stored rows.
TEST(DecodeBmp, LargePictureKeepsOnlyItsTopLeftCorner) {
  for (int bitCount : {8, 24}) {
    BmpSpec spec;
    spec.width = 700;
    spec.height = 500;
    spec.bitCount = bitCount;
    if (bitCount == 8)
      for (uint32_t i = 0; i < 256; ++i) spec.palette.push_back(Pattern(static_cast<int>(i), 3));
    spec.pixel = [&](int x, int y) { return bitCount == 8 ? static_cast<uint32_t>(x + y) & 0xFF : Pattern(x, y); };
    Image image;
    ASSERT_TRUE(Decode(MakeBmp(spec), &image));
    EXPECT_EQ(image.naturalWidth, 700);
    EXPECT_EQ(image.naturalHeight, 500);
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 121);
    ASSERT_EQ(image.pixels.size(), 160u * 121u);
    for (int y : {0, 60, 120})
      for (int x : {0, 80, 159}) {
        const uint32_t expected = bitCount == 8 ? spec.palette[(x + y) & 0xFF] : Pattern(x, y);
        EXPECT_EQ(image.at(x, y), expected) << bitCount << " at " << x << "," << y;
      }
  }
}

// A V5 header is 124 bytes; the colour table comes after it, not 40 bytes into it.
TEST(DecodeBmp, ColourTableFollowsALargerInformationHeader) {
  for (uint32_t infoSize : {108u, 124u}) {
    BmpSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.bitCount = 8;
    spec.infoSize = infoSize;
    spec.palette = {0xFF0000, 0x00FF00};
    spec.coloursUsed = 2;
    spec.pixel = [](int x, int) { return static_cast<uint32_t>(x); };
    std::vector<uint8_t> file = MakeBmp(spec);
    // What a reader that trusts a 40-byte header would take as its colour table.
    for (size_t i = 54; i < 14 + infoSize; ++i) file[i] = 0x77;
    Image image;
    ASSERT_TRUE(Decode(file, &image)) << infoSize;
    EXPECT_EQ(image.at(0, 0), 0xFF0000u);
    EXPECT_EQ(image.at(1, 0), 0x00FF00u);
  }
}

TEST(DecodeBmp, ColoursUsedSetsTheTableAndIndicesBeyondItAreBlack) {
  BmpSpec spec;
  spec.width = 4;
  spec.height = 1;
  spec.bitCount = 8;
  spec.coloursUsed = 2;
  spec.palette = {0x102030, 0x405060};
  spec.pixel = [](int x, int) { return static_cast<uint32_t>(x == 3 ? 200 : x); };
  Image image;
  ASSERT_TRUE(Decode(MakeBmp(spec), &image));
  EXPECT_EQ(image.at(0, 0), 0x102030u);
  EXPECT_EQ(image.at(1, 0), 0x405060u);
  EXPECT_EQ(image.at(2, 0), 0u);
  EXPECT_EQ(image.at(3, 0), 0u);
}

TEST(DecodeBmp, OnlyTheUncompressedSubsetIsShown) {
  auto base = [] {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.pixel = Pattern;
    return spec;
  };
  struct Case {
    const char* what;
    std::function<void(BmpSpec&)> change;
  } cases[] = {
      {"16 bits", [](BmpSpec& s) { s.bitCount = 16; }},
      {"2 bits", [](BmpSpec& s) { s.bitCount = 2; }},
      {"RLE8", [](BmpSpec& s) { s.bitCount = 8; s.compression = 1; s.palette.assign(256, 0); }},
      {"bit fields", [](BmpSpec& s) { s.bitCount = 32; s.compression = 3; }},
      {"core header", [](BmpSpec& s) { s.infoSize = 12; }},
      {"39-byte header", [](BmpSpec& s) { s.infoSize = 39; }},
      {"zero width", [](BmpSpec& s) { s.width = 0; }},
      {"zero height", [](BmpSpec& s) { s.height = 0; }},
  };
  for (const auto& c : cases) {
    BmpSpec spec = base();
    c.change(spec);
    Image image;
    image.width = 99;
    EXPECT_FALSE(Decode(MakeBmp(spec), &image)) << c.what;
    EXPECT_TRUE(image.empty()) << c.what;
  }
}

TEST(DecodeBmp, PixelOffsetIntoTheHeadersOrTheTableIsUnreadable) {
  BmpSpec spec;
  spec.width = 4;
  spec.height = 4;
  spec.bitCount = 8;
  spec.palette.assign(256, 0x808080);
  spec.pixel = [](int, int) { return 1u; };
  std::vector<uint8_t> file = MakeBmp(spec);
  const uint32_t tableEnd = 54 + 1024;
  for (uint32_t offset : {0u, 14u, 53u, 54u, tableEnd - 4, tableEnd - 1}) {
    Put32(file, 10, offset);
    Image image;
    EXPECT_FALSE(Decode(file, &image)) << offset;
  }
  Put32(file, 10, tableEnd);
  Image image;
  EXPECT_TRUE(Decode(file, &image));
}

// All rows must be in the file, as declared; only the padding after the last one may be
// missing. Checked even though the rows below the box are never read.
TEST(DecodeBmp, RowsThatDoNotAllFitShowNothing) {
  BmpSpec spec;
  spec.width = 3;  // 9 bytes a row, 12 with padding
  spec.height = 300;
  spec.pixel = Pattern;
  const std::vector<uint8_t> whole = MakeBmp(spec);
  for (size_t cut : {size_t{0}, size_t{1}, size_t{3}}) {
    std::vector<uint8_t> file(whole.begin(), whole.end() - cut);
    Image image;
    EXPECT_TRUE(Decode(file, &image)) << cut;
  }
  for (size_t cut : {size_t{4}, size_t{12}, whole.size() - 54, whole.size() - 5}) {
    std::vector<uint8_t> file(whole.begin(), whole.end() - cut);
    Image image;
    EXPECT_FALSE(Decode(file, &image)) << cut;
  }
}

TEST(DecodeBmp, ImpossibleSizesAreRefusedWithoutOverflow) {
  BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.pixel = Pattern;
  std::vector<uint8_t> file = MakeBmp(spec);
  struct Case {
    uint32_t width, height;
  } cases[] = {{0x80000000u, 2}, {2, 0x80000000u}, {0x7FFFFFFF, 0x7FFFFFFF}, {0x80000001u, 1}, {1u << 25, 1}};
  for (const auto& c : cases) {
    Put32(file, 18, c.width);
    Put32(file, 22, c.height);
    Image image;
    EXPECT_FALSE(Decode(file, &image)) << c.width << "x" << c.height;
  }
  // A colours-used count near 2^32 puts the table's end beyond any offset.
  BmpSpec palettised = spec;
  palettised.bitCount = 8;
  palettised.palette.assign(256, 0);
  palettised.pixel = [](int, int) { return 0u; };
  file = MakeBmp(palettised);
  Put32(file, 46, 0xFFFFFFFF);
  Image image;
  EXPECT_FALSE(Decode(file, &image));
}

TEST(DecodeBmp, ShortFilesShowNothing) {
  BmpSpec spec;
  spec.width = 1;
  spec.height = 1;
  spec.pixel = Pattern;
  const std::vector<uint8_t> whole = MakeBmp(spec);
  for (size_t size : {size_t{0}, size_t{5}, size_t{53}, size_t{54}}) {
    Image image;
    EXPECT_FALSE(DecodeBmp(whole.data(), size, ClipSize{}, &image)) << size;
  }
  Image image;
  EXPECT_FALSE(DecodeBmp(nullptr, 100, ClipSize{}, &image));
}

}  // namespace
}  // namespace tessivar
