#pragma once
// Picture files built byte by byte for the logo tests.

#include <cstdint>
#include <functional>
#include <vector>

namespace tessivar {
namespace testing_fixtures {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct BmpSpec {
  int width = 0;
  int height = 0;                   // negative: top-down
  int bitCount = 24;
  std::vector<uint32_t> palette;    // 0x00RRGGBB, for 1/4/8 bits
  uint32_t coloursUsed = 0;         // the header field; 0 means 2^bitCount
  uint32_t infoSize = 40;
  uint32_t compression = 0;
  // Pixel value at (x, y), y counted from the top: a palette index, or 0x00RRGGBB.
  std::function<uint32_t(int, int)> pixel;
};

// Rows are written bottom-up or top-down as the height's sign says, padded to 4 bytes.
inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
  const int w = s.width < 0 ? -s.width : s.width;
  const int h = s.height < 0 ? -s.height : s.height;
  const size_t stride = (static_cast<size_t>(w) * s.bitCount + 31) / 32 * 4;
  const size_t table = 4 * s.palette.size();
  const size_t offset = 14 + s.infoSize + table;
  std::vector<uint8_t> b(offset + stride * h);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(offset));
  Put32(b, 14, s.infoSize);
  Put32(b, 18, static_cast<uint32_t>(s.width));
  Put32(b, 22, static_cast<uint32_t>(s.height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint32_t>(s.bitCount));
  Put32(b, 30, s.compression);
  Put32(b, 46, s.coloursUsed);
  for (size_t i = 0; i < s.palette.size(); ++i) {
    const uint32_t c = s.palette[i];
    b[14 + s.infoSize + 4 * i] = static_cast<uint8_t>(c);
    b[14 + s.infoSize + 4 * i + 1] = static_cast<uint8_t>(c >> 8);
    b[14 + s.infoSize + 4 * i + 2] = static_cast<uint8_t>(c >> 16);
    b[14 + s.infoSize + 4 * i + 3] = 0xEE;  // reserved: must not show
  }
  for (int y = 0; y < h; ++y) {
    const int stored = s.height < 0 ? y : h - 1 - y;
    uint8_t* row = b.data() + offset + stride * stored;
    for (int x = 0; x < w; ++x) {
      const uint32_t v = s.pixel(x, y);
      switch (s.bitCount) {
        case 1: row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(v); break;
        case 24:
        case 32: {
          uint8_t* p = row + x * (s.bitCount / 8);
          p[0] = static_cast<uint8_t>(v);
          p[1] = static_cast<uint8_t>(v >> 8);
          p[2] = static_cast<uint8_t>(v >> 16);
          if (s.bitCount == 32) p[3] = 0x5A;  // ignored byte
          break;
        }
      }
    }
  }
  return b;
}

// A colourful pattern that differs in every row and column.
inline uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<uint32_t>((x * 5 + y * 29) & 0xFF) << 8 |
         static_cast<uint32_t>((x ^ y) * 7 & 0xFF);
}

}  // namespace testing_fixtures
}  // namespace tessivar
