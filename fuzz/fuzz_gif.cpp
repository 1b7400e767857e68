// GifAnimation over any bytes: open, then play every frame twice.
#include <cstddef>
#include <cstdint>

#include "logo/gif_animation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (tessivar::ClipSize clip : {tessivar::ClipSize{}, tessivar::ClipSize{3, 2}}) {
    auto gif = tessivar::GifAnimation::Open(data, size, clip);
    if (!gif) continue;
    if (gif->FrameCount() == 0) __builtin_trap();
    for (size_t i = 0; i < 2 * gif->FrameCount(); ++i) {
      const tessivar::Image& frame = gif->Frame();
      if (frame.empty() || frame.width > clip.width || frame.height > clip.height) __builtin_trap();
      if (frame.width > frame.naturalWidth || frame.height > frame.naturalHeight) __builtin_trap();
      if (frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height)) __builtin_trap();
      for (uint32_t p : frame.pixels)
        if (p > 0x00FFFFFF) __builtin_trap();
      if (gif->DelayMs() < 20) __builtin_trap();
      gif->Advance();
    }
  }
  return 0;
}
