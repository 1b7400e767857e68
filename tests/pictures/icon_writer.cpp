#include "tests/pictures/icon_writer.h"

#include "tests/pictures/bytes.h"

namespace tessivar {
namespace test_pictures {

std::vector<uint8_t> MakeIcon(const std::vector<IconEntry>& entries, uint16_t type) {
  std::vector<uint8_t> b(6 + 16 * entries.size());
  Put16(b, 2, type);
  Put16(b, 4, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t e = 6 + 16 * i;
    b[e] = entries[i].width;
    b[e + 1] = entries[i].width;
    b[e + 2] = entries[i].colours;
    Put16(b, e + 4, entries[i].planes);
    Put16(b, e + 6, entries[i].bitCount);
    Put32(b, e + 8, static_cast<uint32_t>(entries[i].image.size()));
    Put32(b, e + 12, static_cast<uint32_t>(b.size()));
    b.insert(b.end(), entries[i].image.begin(), entries[i].image.end());
  }
  return b;
}

std::vector<uint8_t> MakeIconImage(const IconImageLayout& s) {
  const size_t pixelBytes = static_cast<size_t>(s.bitCount / 8);
  const size_t colourStride = (static_cast<size_t>(s.width) * pixelBytes + 3) / 4 * 4;
  const size_t maskStride = (static_cast<size_t>(s.width) + 31) / 32 * 4;
  const size_t rows = static_cast<size_t>(s.height);
  std::vector<uint8_t> b(40 + (colourStride + maskStride) * rows);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<uint32_t>(s.width));
  Put32(b, 8, static_cast<uint32_t>(2 * s.height));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<uint32_t>(s.bitCount));
  for (int y = 0; y < s.height; ++y) {
    const size_t stored = rows - 1 - static_cast<size_t>(y);
    uint8_t* colour = b.data() + 40 + colourStride * stored;
    uint8_t* mask = b.data() + 40 + colourStride * rows + maskStride * stored;
    for (int x = 0; x < s.width; ++x) {
      const uint32_t v = s.pixel ? s.pixel(x, y) : 0;
      for (size_t i = 0; i < pixelBytes; ++i) colour[x * pixelBytes + i] = static_cast<uint8_t>(v >> (8 * i));
      if (s.masked && s.masked(x, y)) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return b;
}

std::vector<uint8_t> PngStub(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  b.resize(b.size() + 17, 0);
  return b;
}

}  // namespace test_pictures
}  // namespace tessivar
