#include "tests/pictures/bmp_writer.h"

namespace tessivar {
namespace test_pictures {

std::vector<uint8_t> MakeBmp(const BmpLayout& s) {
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
  if (s.imageSizeField) Put32(b, 34, static_cast<uint32_t>(stride * h));
  if (s.pixelsPerMetre) {
    Put32(b, 38, s.pixelsPerMetre);
    Put32(b, 42, s.pixelsPerMetre);
  }
  Put32(b, 46, s.coloursUsed);
  for (size_t i = 0; i < s.palette.size(); ++i) {
    const uint32_t c = s.palette[i];
    uint8_t* entry = b.data() + 14 + s.infoSize + 4 * i;
    entry[0] = static_cast<uint8_t>(c);
    entry[1] = static_cast<uint8_t>(c >> 8);
    entry[2] = static_cast<uint8_t>(c >> 16);
    entry[3] = s.paletteReserved;
  }
  if (!s.pixel) return b;
  for (int y = 0; y < h; ++y) {
    const int stored = s.height < 0 ? y : h - 1 - y;
    uint8_t* row = b.data() + offset + stride * stored;
    for (int x = 0; x < w; ++x) {
      const uint32_t v = s.pixel(x, y);
      switch (s.bitCount) {
        case 1:
          row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<uint8_t>(v);
          break;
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

}  // namespace test_pictures
}  // namespace tessivar
