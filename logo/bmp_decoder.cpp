#include "logo/bmp_decoder.h"

#include <algorithm>
#include <array>

#include "logo/byte_view.h"

namespace tessivar {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint64_t kHeadersBlock = 54;  // file header + the 40-byte information header
constexpr uint32_t kMinInfoHeaderSize = 40;
// No real bitmap comes near this; it keeps every product below well inside 64 bits.
constexpr uint64_t kMaxDimension = 1u << 24;

uint32_t PixelOfBgr(const uint8_t* bgr) { return Rgb(bgr[2], bgr[1], bgr[0]); }

}  // namespace

// Only the visible rows are touched, so the cost does not grow with the picture. The file
// must still hold every row as declared: each row's pixel bytes, at the row stride, from the
// pixel-data offset on (the padding after the last stored row may be missing). That is
// checked from the header alone, before any pixel is read.
bool DecodeBmp(const uint8_t* data, size_t size, ClipSize clip, Image* out) {
  *out = Image{};
  const ByteView bytes(data, size);
  if (!bytes.Holds(0, kHeadersBlock) || data[0] != 'B' || data[1] != 'M') return false;

  uint32_t pixelOffset = 0, infoSize = 0, compression = 0, coloursUsed = 0;
  int32_t signedWidth = 0, signedHeight = 0;
  uint16_t bitCount = 0;
  bytes.U32(10, &pixelOffset);
  bytes.U32(14, &infoSize);
  bytes.I32(18, &signedWidth);
  bytes.I32(22, &signedHeight);
  bytes.U16(28, &bitCount);
  bytes.U32(30, &compression);
  bytes.U32(46, &coloursUsed);

  if (infoSize < kMinInfoHeaderSize || compression != 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return false;

  const uint64_t width = signedWidth < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(signedWidth))
                                         : static_cast<uint64_t>(signedWidth);
  const uint64_t height = signedHeight < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(signedHeight))
                                           : static_cast<uint64_t>(signedHeight);
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return false;
  const bool topDown = signedHeight < 0;
  if (clip.width <= 0 || clip.height <= 0) return false;

  // The colour table follows the information header, whatever that header's size.
  const uint64_t tableStart = kFileHeaderSize + infoSize;
  uint64_t tableCount = 0;
  if (bitCount <= 8) tableCount = coloursUsed != 0 ? coloursUsed : (uint64_t{1} << bitCount);
  const uint64_t tableEnd = tableStart + 4 * tableCount;
  if (pixelOffset < tableEnd) return false;

  const uint64_t rowBits = width * bitCount;
  const uint64_t rowBytes = (rowBits + 7) / 8;
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  if (!bytes.Holds(pixelOffset, stride * (height - 1) + rowBytes)) return false;

  // Indices beyond the table are black. The table lies before the pixels, so inside the file.
  std::array<uint32_t, 256> palette{};
  const uint64_t readable = std::min<uint64_t>(tableCount, palette.size());
  for (uint64_t i = 0; i < readable; ++i) palette[i] = PixelOfBgr(data + tableStart + 4 * i);

  *out = ClippedImage(static_cast<int>(width), static_cast<int>(height), clip);
  const int heldWidth = out->width;
  const int heldHeight = out->height;

  uint32_t* target = out->pixels.data();
  for (int y = 0; y < heldHeight; ++y) {
    const uint64_t stored = topDown ? static_cast<uint64_t>(y) : height - 1 - static_cast<uint64_t>(y);
    const uint8_t* row = data + pixelOffset + stored * stride;
    switch (bitCount) {
      case 1:
        for (int x = 0; x < heldWidth; ++x) *target++ = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int x = 0; x < heldWidth; ++x) *target++ = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
        break;
      case 8:
        for (int x = 0; x < heldWidth; ++x) *target++ = palette[row[x]];
        break;
      case 24:
        for (int x = 0; x < heldWidth; ++x) *target++ = PixelOfBgr(row + 3 * x);
        break;
      case 32:
        for (int x = 0; x < heldWidth; ++x) *target++ = PixelOfBgr(row + 4 * x);
        break;
    }
  }
  return true;
}

}  // namespace tessivar
