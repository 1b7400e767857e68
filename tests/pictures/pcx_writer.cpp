#include "tests/pictures/pcx_writer.h"

#include "tests/pictures/bytes.h"

namespace tessivar {
namespace test_pictures {

void EncodePcxLine(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < raw.size();) {
    size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
    if (n > 1 || raw[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(raw[i]);
    i += n;
  }
}

int PcxBytesPerLine(const PcxLayout& s) {
  if (s.bytesPerLine) return s.bytesPerLine;
  const int bytes = (s.width * s.bitsPerPixel + 7) / 8;
  return bytes + (bytes & 1);
}

std::vector<uint8_t> MakePcx(const PcxLayout& s) {
  std::vector<uint8_t> b(128);
  b[0] = 0x0A;
  b[1] = static_cast<uint8_t>(s.version);
  b[2] = 1;
  b[3] = static_cast<uint8_t>(s.bitsPerPixel);
  Put16(b, 4, static_cast<uint32_t>(s.xMin));
  Put16(b, 6, static_cast<uint32_t>(s.yMin));
  Put16(b, 8, static_cast<uint32_t>(s.xMin + s.width - 1));
  Put16(b, 10, static_cast<uint32_t>(s.yMin + s.height - 1));
  b[65] = static_cast<uint8_t>(s.planes);
  Put16(b, 66, static_cast<uint32_t>(PcxBytesPerLine(s)));
  for (int y = 0; y < s.height; ++y) EncodePcxLine(s.line(y, PcxBytesPerLine(s)), b);
  if (s.bitsPerPixel == 8 && s.planes == 1 && !s.palette.empty()) {
    b.push_back(0x0C);
    for (size_t i = 0; i < 256; ++i) {
      const uint32_t c = i < s.palette.size() ? s.palette[i] : 0;
      b.insert(b.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
  }
  return b;
}

}  // namespace test_pictures
}  // namespace tessivar
