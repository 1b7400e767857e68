#pragma once
// A decoded picture, or the part of it that the preview can show.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessivar {

// The preview box shows 160 x 121 pixels at 96 DPI (its client size, scaled, at other
// DPIs); decoders keep no more than the clip of a picture.
struct ClipSize {
  int width = 160;
  int height = 121;
};

struct Image {
  int naturalWidth = 0;  // the picture's own size
  int naturalHeight = 0;
  int width = 0;  // what is held: min(natural, clip)
  int height = 0;
  // Top-down rows of `width` pixels, 0x00RRGGBB (the layout of a 32-bit top-down DIB).
  std::vector<uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// One pixel of an Image.
constexpr uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// A picture of its own size with room for the part that `clip` lets be seen, its top-left
// corner: min(natural, clip) each way, pixels zeroed. Sizes must be positive.
Image ClippedImage(int naturalWidth, int naturalHeight, ClipSize clip);

}  // namespace tessivar
