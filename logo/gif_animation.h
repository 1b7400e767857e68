#pragma once
// Animated GIF pictures for the preview, through giflib.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "logo/gif_frame_reader.h"
#include "logo/image.h"

namespace tessivar {

// Open decodes the first frame only; each later frame is decoded when it comes due, over
// the canvas kept from the frames before, so a first paint costs the same whatever the
// number of frames. Each frame is decoded only as far as the visible clip needs.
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
  // Null when the bytes are not a GIF or its first frame does not decode. The bytes are read
  // again as frames come due: they must stay unchanged, and alive, as long as the animation.
  static std::unique_ptr<GifAnimation> Open(const uint8_t* data, size_t size, ClipSize clip,
                                            std::optional<uint32_t> backdrop = std::nullopt);

  // True while Advance has a frame to go to: the file has a second frame, and no frame has
  // failed to decode.
  bool Animates() const;
  // The current composited frame, clipped to the visible part, over the backdrop.
  const Image& Frame() const;
  // The colour (0x00RRGGBB) under transparent and uncovered pixels from now on.
  void SetBackdrop(uint32_t colour);
  // Delay of the current frame in milliseconds; delays under 20 ms count as 100 ms.
  int DelayMs() const;
  // Decodes the next frame over the canvas, or after the last the first again over an empty
  // canvas. A frame that does not decode (damaged, cut off, or more work than a frame may
  // take) stops the animation at the frame shown.
  void Advance();

 private:
  GifAnimation() = default;
  uint32_t BackgroundColour() const;
  void ClearCanvas();
  void ShowCurrent();
  void DisposeCurrent();
  void ResolveBackdrop();

  std::unique_ptr<GifFrameReader> reader_;
  GifFrame current_;
  bool nextInFile_ = false;  // a frame follows the current one before the end of the file
  bool animates_ = false;
  uint32_t backdrop_ = 0;
  Image canvas_;                 // backdrop pixels marked (kBackdropPixel)
  Image frame_;                  // the canvas with the backdrop's colour in place of the marks
  std::vector<uint32_t> saved_;  // the canvas before a "restore previous" frame
};

}  // namespace tessivar
