#include "logo/picture_format.h"

#include <cstring>

namespace tessivar {

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 6) return PictureFormat::None;
  const uint8_t* b = data;
  const unsigned iconCount = static_cast<unsigned>(b[4]) | static_cast<unsigned>(b[5]) << 8;
  // First matching row wins.
  if (b[0] == 0x42 && b[1] == 0x4D) return PictureFormat::Bmp;
  if (b[0] == 0xFF && b[1] == 0xD8) return PictureFormat::Jpeg;
  if (b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0 && iconCount > 0) return PictureFormat::Icon;
  if (b[0] == 0 && b[1] == 0 && b[2] == 2 && b[3] == 0 && iconCount > 0) return PictureFormat::Icon;
  if (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0) return PictureFormat::Gif;
  if (b[0] == 0x0A && b[1] <= 0x05 && b[2] == 0x01 && b[3] == 0x08) return PictureFormat::Pcx;
  if (b[0] == 0x0A && b[1] == 0x03 && b[2] == 0x01 && b[3] == 0x01) return PictureFormat::Pcx;
  return PictureFormat::None;
}

}  // namespace tessivar
