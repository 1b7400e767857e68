#pragma once
// Windows bitmaps: uncompressed 1, 4, 8, 24 and 32 bits per pixel, nothing else.

#include <cstddef>
#include <cstdint>

#include "logo/image.h"

namespace tessivar {

// Decodes the part of the bitmap that `clip` lets be seen (its top-left corner).
// False, with `out` emptied, for anything outside the subset or not wholly in the bytes.
bool DecodeBmp(const uint8_t* data, size_t size, ClipSize clip, Image* out);

}  // namespace tessivar
