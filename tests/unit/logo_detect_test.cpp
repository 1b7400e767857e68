#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logo/picture_format.h"

namespace tessivar {
namespace {

PictureFormat Detect(const std::vector<uint8_t>& b) { return DetectPictureFormat(b.data(), b.size()); }

TEST(DetectPictureFormat, FollowsTheTableInOrder) {
  using F = PictureFormat;
  struct Case {
    std::vector<uint8_t> bytes;
    F expected;
  } cases[] = {
      {{0x42, 0x4D, 0, 0, 0, 0}, F::Bmp},
      {{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, F::Jpeg},
      {{0xFF, 0xD9, 0xFF, 0xE0, 0, 0}, F::None},
      {{0, 0, 1, 0, 1, 0}, F::Icon},
      {{0, 0, 1, 0, 0, 1}, F::Icon},   // 256 images
      {{0, 0, 1, 0, 0, 0}, F::None},  // no image
      {{0, 0, 2, 0, 3, 0}, F::Icon},
      {{0, 0, 2, 0, 0, 0}, F::None},
      {{0, 0, 3, 0, 1, 0}, F::None},
      {{'G', 'I', 'F', '8', '7', 'a'}, F::Gif},
      {{'G', 'I', 'F', '8', '9', 'a'}, F::Gif},
      {{'G', 'I', 'F', '8', '8', 'a'}, F::None},
      {{'g', 'i', 'f', '8', '9', 'a'}, F::None},
      {{0x0A, 0x00, 0x01, 0x08, 0, 0}, F::Pcx},
      {{0x0A, 0x05, 0x01, 0x08, 0, 0}, F::Pcx},
      {{0x0A, 0x03, 0x01, 0x08, 0, 0}, F::Pcx},
      {{0x0A, 0x06, 0x01, 0x08, 0, 0}, F::None},
      {{0x0A, 0x05, 0x00, 0x08, 0, 0}, F::None},  // not run-length encoded
      {{0x0A, 0x03, 0x01, 0x01, 0, 0}, F::Pcx},
      {{0x0A, 0x05, 0x01, 0x01, 0, 0}, F::None},  // 1 bit only as version 3
      {{0x0A, 0x03, 0x01, 0x04, 0, 0}, F::None},
      {{'h', 'e', 'l', 'l', 'o', '\n'}, F::None},
      {{'<', '?', 'x', 'm', 'l', ' '}, F::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Detect(c.bytes), c.expected) << testing::PrintToString(c.bytes);
    std::vector<uint8_t> longer = c.bytes;
    longer.resize(4096, 0xAB);
    EXPECT_EQ(Detect(longer), c.expected) << testing::PrintToString(c.bytes);
  }
}

TEST(DetectPictureFormat, FewerThanSixBytesAreNothing) {
  for (std::vector<uint8_t> b : {std::vector<uint8_t>{0x42, 0x4D, 0, 0, 0}, std::vector<uint8_t>{0xFF, 0xD8},
                                 std::vector<uint8_t>{'G', 'I', 'F', '8', '9'}, std::vector<uint8_t>{}}) {
    EXPECT_EQ(Detect(b), PictureFormat::None) << b.size();
  }
  EXPECT_EQ(DetectPictureFormat(nullptr, 10), PictureFormat::None);
}

}  // namespace
}  // namespace tessivar
