#include "logo/icon_directory.h"

#include <cstring>
#include <vector>

#include "logo/byte_view.h"

namespace tessivar {
namespace {

constexpr uint64_t kDirectoryHeader = 6;
constexpr uint64_t kEntrySize = 16;
constexpr uint32_t kMinInfoHeaderSize = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint64_t kPngSizeEnd = 24;  // signature, IHDR length and type, width, height
// Windows makes a bitmap of the size the header claims, on the window's thread, and decodes
// a PNG image whole first: one of 4096 x 4096 held the window for 0.9 s under Wine. Windows'
// own icons stop at 256 pixels; nothing sensible is larger than this.
constexpr int64_t kMaxIconSide = 1024;

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool SaneSide(int64_t side) { return side > 0 && side <= kMaxIconSide; }

// The bytes a bitmap image of an icon needs after its header: colour table, colour rows and
// mask rows. Windows reads that many from the entry, so the entry must hold them. False for
// a bit count or compression that no icon uses.
bool IconBitmapBytes(const ByteView& image, uint32_t infoSize, int64_t width, int64_t height, uint64_t* out) {
  uint16_t bitCount = 0;
  uint32_t compression = 0, coloursUsed = 0;
  if (!image.U16(14, &bitCount) || !image.U32(16, &compression) || !image.U32(32, &coloursUsed)) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return false;
  }
  constexpr uint32_t kRgb = 0, kBitFields = 3;
  if (compression != kRgb && !(compression == kBitFields && (bitCount == 16 || bitCount == 32))) return false;
  uint64_t tableEntries = coloursUsed;
  if (tableEntries == 0 && bitCount <= 8) tableEntries = 1u << bitCount;
  if (tableEntries > 256) return false;
  const uint64_t masks = (compression == kBitFields && infoSize == kMinInfoHeaderSize) ? 12 : 0;
  const uint64_t colourStride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
  const uint64_t maskStride = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
  *out = infoSize + masks + tableEntries * 4 + (colourStride + maskStride) * static_cast<uint64_t>(height);
  return true;
}

}  // namespace

size_t ChooseIconEntry(const IconDirectoryEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const bool manyColours = entries[i].colourCount == 0 || entries[i].colourCount >= 16;
    if (entries[i].width == 32 && manyColours) return i;
  }
  return count - 1;
}

bool FindIconImage(const uint8_t* data, size_t size, IconImage* out) {
  *out = IconImage{};
  const ByteView bytes(data, size);
  uint16_t count = 0;
  if (!bytes.U16(4, &count) || count == 0) return false;
  if (!bytes.Holds(kDirectoryHeader, kEntrySize * count)) return false;

  std::vector<IconDirectoryEntry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = data + kDirectoryHeader + kEntrySize * i;
    entries[i].width = e[0] == 0 ? 256 : e[0];
    entries[i].colourCount = e[2];
  }
  const uint64_t chosen = kDirectoryHeader + kEntrySize * ChooseIconEntry(entries.data(), count);
  uint32_t imageSize = 0, imageOffset = 0;
  bytes.U32(chosen + 8, &imageSize);
  bytes.U32(chosen + 12, &imageOffset);
  if (imageSize == 0 || !bytes.Holds(imageOffset, imageSize)) return false;

  const ByteView image(data + imageOffset, imageSize);
  IconImage found;
  found.offset = imageOffset;
  found.size = imageSize;
  int64_t width, height;
  if (image.Holds(0, kPngSizeEnd) && std::memcmp(image.data(), kPngSignature, sizeof kPngSignature) == 0) {
    if (std::memcmp(image.data() + 12, "IHDR", 4) != 0) return false;
    found.png = true;
    width = BigEndian32(image.data() + 16);
    height = BigEndian32(image.data() + 20);
  } else {
    uint32_t infoSize = 0;
    int32_t dibWidth = 0, dibHeight = 0;
    if (!image.U32(0, &infoSize) || infoSize < kMinInfoHeaderSize || !image.Holds(0, kMinInfoHeaderSize)) return false;
    image.I32(4, &dibWidth);
    image.I32(8, &dibHeight);
    width = dibWidth;
    height = dibHeight / 2;  // the colour rows and the mask rows
  }
  if (!SaneSide(width) || !SaneSide(height)) return false;
  if (!found.png) {
    uint32_t infoSize = 0;
    image.U32(0, &infoSize);
    uint64_t needed = 0;
    if (!IconBitmapBytes(image, infoSize, width, height, &needed) || needed > imageSize) return false;
  }
  found.width = static_cast<int>(width);
  found.height = static_cast<int>(height);
  *out = found;
  return true;
}

}  // namespace tessivar
