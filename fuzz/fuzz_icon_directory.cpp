// FindIconImage over any bytes: what it gives must lie inside them.
#include <cstddef>
#include <cstdint>

#include "logo/icon_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessivar::IconImage image;
  if (tessivar::FindIconImage(data, size, &image)) {
    if (image.size == 0 || image.offset > size || image.size > size - image.offset) __builtin_trap();
    if (image.width <= 0 || image.height <= 0) __builtin_trap();
  }
  return 0;
}
