#include <gtest/gtest.h>

#include <vector>

#include "logo/icon_directory.h"
#include "logo_fixtures.h"

namespace tessivar {
namespace {

using testing_fixtures::Put16;
using testing_fixtures::Put32;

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

struct FakeEntry {
  uint8_t width, colours;
  std::vector<uint8_t> image;
};

std::vector<uint8_t> MakeIcon(const std::vector<FakeEntry>& entries, uint16_t type = 1) {
  std::vector<uint8_t> b(6 + 16 * entries.size());
  Put16(b, 2, type);
  Put16(b, 4, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t e = 6 + 16 * i;
    b[e] = entries[i].width;
    b[e + 1] = entries[i].width;
    b[e + 2] = entries[i].colours;
    Put32(b, e + 8, static_cast<uint32_t>(entries[i].image.size()));
    Put32(b, e + 12, static_cast<uint32_t>(b.size()));
    b.insert(b.end(), entries[i].image.begin(), entries[i].image.end());
  }
  return b;
}

// A 32-bit icon image: header, colour rows and mask rows (height counts both).
std::vector<uint8_t> DibImage(int32_t width, int32_t height) {
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  std::vector<uint8_t> b(40 + (static_cast<size_t>(width) * 4 + maskStride) * static_cast<size_t>(height / 2));
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<uint32_t>(width));
  Put32(b, 8, static_cast<uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, 32);
  return b;
}

std::vector<uint8_t> PngImage(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  b.resize(b.size() + 17, 0);
  return b;
}

TEST(FindIconImage, GivesTheChosenBytesAndTheSizeFromTheirHeader) {
  const std::vector<uint8_t> file =
      MakeIcon({{16, 16, DibImage(16, 32)}, {32, 16, DibImage(32, 64)}, {48, 0, DibImage(48, 96)}});
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  EXPECT_EQ(image.offset, 6u + 48u + DibImage(16, 32).size());
  EXPECT_EQ(image.size, DibImage(32, 64).size());
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 32);
  EXPECT_FALSE(image.png);
}

// The directory's bytes may say anything; the image's own header gives the size.
TEST(FindIconImage, TheHeaderWinsOverTheDirectory) {
  const std::vector<uint8_t> file = MakeIcon({{16, 16, DibImage(24, 40)}}, 2);
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  EXPECT_EQ(image.width, 24);
  EXPECT_EQ(image.height, 20);
}

TEST(FindIconImage, PngEntriesTakeTheirSizeFromIhdr) {
  const std::vector<uint8_t> file = MakeIcon({{32, 2, DibImage(32, 64)}, {0, 0, PngImage(256, 200)}});
  IconImage image;
  ASSERT_TRUE(FindIconImage(file.data(), file.size(), &image));
  EXPECT_TRUE(image.png);
  EXPECT_EQ(image.width, 256);
  EXPECT_EQ(image.height, 200);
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
    std::vector<uint8_t> file = MakeIcon({{32, 16, DibImage(32, 64)}});
    c.damage(file);
    IconImage image;
    EXPECT_FALSE(FindIconImage(file.data(), file.size(), &image)) << c.what;
  }
  const std::vector<uint8_t> png = MakeIcon({{0, 0, PngImage(0, 16)}});
  IconImage image;
  EXPECT_FALSE(FindIconImage(png.data(), png.size(), &image));
}

}  // namespace
}  // namespace tessivar
