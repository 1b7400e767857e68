#pragma once
// giflib's decode of a whole GIF (DGifSlurp), every frame composited onto the whole logical
// screen the way a browser plays it: the reference that the preview's frames are held
// against, frame by frame, and that the benchmark times it against.

#include <cstdint>
#include <functional>
#include <vector>

namespace tessivar {
namespace test_pictures {

struct GifScreen {
  int width = 0;  // the logical screen; the first frame's extent where the file gives none
  int height = 0;
};

// Hands each composited frame to `frame`: width * height pixels, 0x00RRGGBB, top-down, and
// its delay (under 20 ms counted as 100 ms). Before the first frame and wherever a frame is
// disposed "to background" the screen shows `backdrop`; transparent pixels leave what is
// under them; indices past the colour table are black. A file giflib cannot read whole ends
// the process: the tests' files are sound.
GifScreen CompositeGif(const std::vector<uint8_t>& file, uint32_t backdrop,
                       const std::function<void(const std::vector<uint32_t>& screen, int delayMs)>& frame);

}  // namespace test_pictures
}  // namespace tessivar
