// GifAnimation over any bytes: open, then play on, frame after frame, as the preview's timer does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "logo/gif_animation.h"

namespace {

// Enough for two loops of any animation a fuzzer makes in a few kilobytes, and for the
// frame that stops one.
constexpr int kTicks = 256;

void CheckFrame(const tessivar::GifAnimation& gif, tessivar::ClipSize clip) {
  const tessivar::Image& frame = gif.Frame();
  if (frame.empty() || frame.width > clip.width || frame.height > clip.height) __builtin_trap();
  if (frame.width > frame.naturalWidth || frame.height > frame.naturalHeight) __builtin_trap();
  if (frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height)) __builtin_trap();
  for (uint32_t p : frame.pixels)
    if (p > 0x00FFFFFF) __builtin_trap();
  if (gif.DelayMs() < 20) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (tessivar::ClipSize clip : {tessivar::ClipSize{}, tessivar::ClipSize{3, 2}}) {
    auto gif = tessivar::GifAnimation::Open(data, size, clip);
    if (!gif) continue;
    CheckFrame(*gif, clip);
    for (int i = 0; i < kTicks && gif->Animates(); ++i) {
      const std::vector<uint32_t> before = gif->Frame().pixels;
      gif->Advance();
      CheckFrame(*gif, clip);
      // A frame that does not decode stops the animation where it is.
      if (!gif->Animates() && gif->Frame().pixels != before) __builtin_trap();
    }
  }
  return 0;
}
