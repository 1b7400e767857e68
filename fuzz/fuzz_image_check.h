#pragma once
// What every decoded picture must be, whatever the file said.

#include <algorithm>

#include "logo/image.h"

namespace tessivar {

inline void CheckDecoded(bool ok, const Image& image, ClipSize clip) {
  if (!ok) {
    if (!image.empty() || !image.pixels.empty()) __builtin_trap();
    return;
  }
  if (image.naturalWidth <= 0 || image.naturalHeight <= 0) __builtin_trap();
  if (image.width != std::min(image.naturalWidth, clip.width)) __builtin_trap();
  if (image.height != std::min(image.naturalHeight, clip.height)) __builtin_trap();
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
  for (uint32_t p : image.pixels)
    if (p > 0x00FFFFFF) __builtin_trap();
}

}  // namespace tessivar
