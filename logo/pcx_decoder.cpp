#include "logo/pcx_decoder.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "logo/byte_view.h"

namespace tessivar {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteBlock = 769;  // 0x0C, then 256 red-green-blue triples
constexpr uint8_t kPaletteMarker = 0x0C;

// Expands one scan line (all its planes) from the run-length stream at *pos, reading no
// further than `end`. A run that would spill past the line breaks the file.
bool DecodeLine(const uint8_t* data, size_t end, size_t* pos, uint8_t* line, size_t lineBytes) {
  size_t filled = 0;
  size_t p = *pos;
  while (filled < lineBytes) {
    if (p >= end) return false;
    uint8_t value = data[p++];
    size_t count = 1;
    if ((value & 0xC0) == 0xC0) {
      count = value & 0x3F;
      if (p >= end) return false;
      value = data[p++];
    }
    if (count > lineBytes - filled) return false;
    std::memset(line + filled, value, count);
    filled += count;
  }
  *pos = p;
  return true;
}

}  // namespace

// Scan lines are decoded in order up to the last one the clip shows; the rest of the file
// is not looked at, so a stream broken only below the visible part still shows.
bool DecodePcx(const uint8_t* data, size_t size, ClipSize clip, Image* out) {
  *out = Image{};
  const ByteView bytes(data, size);
  if (!bytes.Holds(0, kHeaderSize)) return false;
  const uint8_t manufacturer = data[0], encoding = data[2], bitsPerPixel = data[3], planes = data[65];
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0, bytesPerLine = 0;
  bytes.U16(4, &xMin);
  bytes.U16(6, &yMin);
  bytes.U16(8, &xMax);
  bytes.U16(10, &yMax);
  bytes.U16(66, &bytesPerLine);
  if (manufacturer != 0x0A || encoding != 1 || xMax < xMin || yMax < yMin) return false;
  if (clip.width <= 0 || clip.height <= 0) return false;
  const size_t width = static_cast<size_t>(xMax - xMin) + 1;
  const size_t height = static_cast<size_t>(yMax - yMin) + 1;

  const uint8_t* palette = nullptr;
  size_t streamEnd = size;
  if (bitsPerPixel == 8 && planes == 1) {
    if (size < kHeaderSize + kPaletteBlock || data[size - kPaletteBlock] != kPaletteMarker) return false;
    streamEnd = size - kPaletteBlock;
    palette = data + streamEnd + 1;
    if (bytesPerLine < width) return false;
  } else if (bitsPerPixel == 8 && planes == 3) {
    if (bytesPerLine < width) return false;
  } else if (bitsPerPixel == 1 && planes == 1) {
    if (static_cast<size_t>(bytesPerLine) * 8 < width) return false;
  } else {
    return false;
  }

  Image image = ClippedImage(static_cast<int>(width), static_cast<int>(height), clip);
  const int heldWidth = image.width;
  const int heldHeight = image.height;
  const size_t lineBytes = static_cast<size_t>(planes) * bytesPerLine;
  std::vector<uint8_t> line(lineBytes);

  size_t pos = kHeaderSize;
  uint32_t* target = image.pixels.data();
  for (int y = 0; y < heldHeight; ++y) {
    if (!DecodeLine(data, streamEnd, &pos, line.data(), lineBytes)) return false;
    const uint8_t* l = line.data();
    if (palette != nullptr) {
      for (int x = 0; x < heldWidth; ++x) {
        const uint8_t* rgb = palette + 3 * l[x];
        *target++ = Rgb(rgb[0], rgb[1], rgb[2]);
      }
    } else if (planes == 3) {
      const uint8_t* red = l;
      const uint8_t* green = l + bytesPerLine;
      const uint8_t* blue = l + 2 * static_cast<size_t>(bytesPerLine);
      for (int x = 0; x < heldWidth; ++x) *target++ = Rgb(red[x], green[x], blue[x]);
    } else {
      for (int x = 0; x < heldWidth; ++x) *target++ = ((l[x >> 3] >> (7 - (x & 7))) & 1) ? Rgb(255, 255, 255) : 0u;
    }
  }

  *out = std::move(image);
  return true;
}

}  // namespace tessivar
