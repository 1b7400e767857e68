/*
 * Makes the blank Image a decoder fills: natural size kept, held size cut to the clip, pixels
 * zeroed.
 */
#include "logo/image.h"

#include <algorithm>

namespace tessivar {

Image ClippedImage(int naturalWidth, int naturalHeight, ClipSize clip) {
  Image image;
  image.naturalWidth = naturalWidth;
  image.naturalHeight = naturalHeight;
  // A clip side of zero or less holds 0 pixels, so the image is empty.
  image.width = std::max(0, std::min(naturalWidth, clip.width));
  image.height = std::max(0, std::min(naturalHeight, clip.height));
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  return image;
}

}  // namespace tessivar
