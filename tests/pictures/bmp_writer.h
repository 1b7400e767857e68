#pragma once
// Uncompressed (or deliberately unsupported) BMP files, header field by header field.

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/pictures/bytes.h"

namespace tessivar {
namespace test_pictures {

struct BmpLayout {
  int width = 0;
  int height = 0;  // negative: top-down
  int bitCount = 24;
  std::vector<uint32_t> palette;   // 0x00RRGGBB, for 1/4/8 bits
  uint8_t paletteReserved = 0xEE;  // the fourth byte of every entry: never a colour
  uint32_t coloursUsed = 0;        // the header field; 0 means 2^bitCount
  uint32_t infoSize = 40;
  uint32_t compression = 0;
  bool imageSizeField = false;  // fill in the size of the pixel data, as paint programs do; else 0
  uint32_t pixelsPerMetre = 0;  // both resolution fields
  // Pixel value at (x, y), y counted from the top: a palette index, or 0x00RRGGBB.
  // None: every pixel byte stays 0, for a caller that fills them itself.
  std::function<uint32_t(int, int)> pixel;
};

// Rows are written bottom-up or top-down as the height's sign says, padded to 4 bytes.
// The pixels start right after the colour table (the offset is at byte 10).
std::vector<uint8_t> MakeBmp(const BmpLayout& s);

// A colourful pattern that differs in every row and column.
inline uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<uint32_t>((x * 5 + y * 29) & 0xFF) << 8 |
         static_cast<uint32_t>((x ^ y) * 7 & 0xFF);
}

}  // namespace test_pictures
}  // namespace tessivar
