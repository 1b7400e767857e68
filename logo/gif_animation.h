#pragma once
// Animated GIF pictures for the preview, through giflib.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "logo/image.h"

struct GifFileType;

namespace tessivar {

// All frames are decoded once by Open; each frame keeps only the part that
// falls inside the logical screen and the visible clip, so advancing costs the
// same whatever the picture's full size.
//
// The box paints opaque pixels, so transparency resolves against a backdrop:
// the colour given to Open or SetBackdrop (the preview passes its own
// background, so that a transparent GIF looks as it does in a browser, also
// after the system's colours change), or else the GIF's background colour (its
// index in the global colour table; black when there is no global table or the
// index lies outside it). The backdrop fills the canvas before the first frame,
// under every pixel no frame has painted, and where a frame is disposed "to
// background". The canvas keeps those pixels marked, not coloured, so that a
// new backdrop shows under them at once.
class GifAnimation {
 public:
  // Null when the bytes are not a GIF or no frame decoded; a truncated file
  // keeps the frames that decoded completely.
  static std::unique_ptr<GifAnimation> Open(const uint8_t* data, size_t size, ClipSize clip,
                                            std::optional<uint32_t> backdrop = std::nullopt);

  size_t FrameCount() const;
  // The current composited frame, clipped to the visible part, over the backdrop.
  const Image& Frame() const;
  // The colour (0x00RRGGBB) under transparent and uncovered pixels from now on.
  void SetBackdrop(uint32_t colour);
  // Delay of the current frame in milliseconds; delays under 20 ms count as 100 ms.
  int DelayMs() const;
  // Moves to the next frame, back to the first after the last.
  void Advance();

  ~GifAnimation();

 private:
  struct StoredFrame;
  class FrameReader;
  GifAnimation();
  uint32_t BackgroundColour(const GifFileType& file) const;
  void ClearCanvas();
  void ShowCurrent();
  void DisposeCurrent();
  void ResolveBackdrop();

  std::vector<StoredFrame> frames_;
  std::vector<uint32_t> globalPalette_;
  uint32_t backdrop_ = 0;
  size_t current_ = 0;
  Image canvas_;                 // backdrop pixels marked (kBackdropPixel)
  Image frame_;                  // the canvas with the backdrop's colour in place of the marks
  std::vector<uint32_t> saved_;  // the canvas before a "restore previous" frame
};

}  // namespace tessivar
