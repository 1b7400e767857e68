#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "logo/bmp_decoder.h"

namespace tessivar {
namespace {

// The sample logo that the package puts in OEMLOGO (drawn by resources/make_logo.py).
std::vector<uint8_t> SampleLogo() {
  std::ifstream in(TESSIVAR_SOURCE_DIR "/resources/oemlogo.bmp", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(SampleLogo, IsABottomUp32BitBitmapWithTheShortHeader) {
  const auto bytes = SampleLogo();
  ASSERT_EQ(bytes.size(), 54u + 120 * 120 * 4);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(U32At(bytes, 2), bytes.size());
  EXPECT_EQ(U32At(bytes, 10), 54u);  // pixels right after the headers
  EXPECT_EQ(U32At(bytes, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(U32At(bytes, 18), 120u);
  EXPECT_EQ(U32At(bytes, 22), 120u);  // positive height: bottom-up
  EXPECT_EQ(bytes[26] | bytes[27] << 8, 1);
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 32);
  EXPECT_EQ(U32At(bytes, 30), 0u);  // BI_RGB
}

TEST(SampleLogo, DecodesWholeAt120By120TheRightWayUp) {
  const auto bytes = SampleLogo();
  Image image;
  ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), ClipSize{120, 120}, &image));
  EXPECT_EQ(image.naturalWidth, 120);
  EXPECT_EQ(image.naturalHeight, 120);
  EXPECT_EQ(image.width, 120);
  EXPECT_EQ(image.height, 120);

  const auto r = [](uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); };
  const auto g = [](uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); };
  const auto b = [](uint32_t p) { return static_cast<int>(p & 0xFF); };
  // White outside the rounded corners of the badge, in all four corners.
  for (const auto& xy : {std::pair{0, 0}, std::pair{119, 0}, std::pair{0, 119}, std::pair{119, 119}}) {
    EXPECT_EQ(image.at(xy.first, xy.second), 0xFFFFFFu) << xy.first << "," << xy.second;
  }
  // The badge is blue and lighter at the top; the screen is yellow-green above the stand's foot.
  const uint32_t badgeTop = image.at(60, 12), badgeBottom = image.at(60, 108);
  EXPECT_GT(b(badgeTop), r(badgeTop));
  EXPECT_GT(b(badgeTop), b(badgeBottom));
  const uint32_t screen = image.at(60, 60);
  EXPECT_GT(g(screen), r(screen));
  EXPECT_GT(r(screen), b(screen));
  const uint32_t foot = image.at(60, 91);
  EXPECT_GE(r(foot), 240);
  EXPECT_GE(g(foot), 240);
  EXPECT_GE(b(foot), 240);
}

}  // namespace
}  // namespace tessivar
