#pragma once
// ZSoft PCX: 8 bits per pixel with the 256-colour palette at the end, 8 bits in three planes
// (true colour), and 1 bit per pixel (black and white); always run-length encoded.

#include <cstddef>
#include <cstdint>

#include "logo/image.h"

namespace tessivar {

// Decodes the part of the picture that `clip` lets be seen (its top-left corner).
// False, with `out` emptied, for any other kind of PCX or a broken run-length stream.
bool DecodePcx(const uint8_t* data, size_t size, ClipSize clip, Image* out);

}  // namespace tessivar
