#pragma once
// JPEG pictures for the preview, through libjpeg's IJG interface.

#include <cstddef>
#include <cstdint>

#include "logo/image.h"

namespace tessivar {

// Decodes the top-left `clip` part of a JPEG held in memory into `out` (RGB).
// Baseline, progressive, grayscale, CMYK and YCCK are shown. A corrupt or
// truncated file gives false and leaves `out` empty; nothing is printed. So does a
// hostile one: more than 500 scans, or scans whose coefficients for the rows shown
// are more than a preview may spend its time on.
bool DecodeJpeg(const uint8_t* data, size_t size, ClipSize clip, Image* out);

}  // namespace tessivar
