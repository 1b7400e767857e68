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
// Windows makes a bitmap of the size the header claims; nothing sensible is larger.
constexpr int64_t kMaxIconSide = 4096;

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool SaneSide(int64_t side) { return side > 0 && side <= kMaxIconSide; }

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
  found.width = static_cast<int>(width);
  found.height = static_cast<int>(height);
  *out = found;
  return true;
}

}  // namespace tessivar
