#include "logo/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <utility>

namespace tessivar {
namespace {

// A canvas pixel that shows the backdrop. Colours never set the top byte.
constexpr uint32_t kBackdropPixel = 0xFF000000u;

}  // namespace

std::unique_ptr<GifAnimation> GifAnimation::Open(const uint8_t* data, size_t size, ClipSize clip,
                                                 std::optional<uint32_t> backdrop) {
  if (clip.width <= 0 || clip.height <= 0) return nullptr;
  std::unique_ptr<GifAnimation> animation(new GifAnimation());
  animation->reader_ = GifFrameReader::Open(data, size, clip);
  GifFrameReader* reader = animation->reader_.get();
  if (!reader || !reader->FindFrame() || !reader->ReadFrame(&animation->current_)) return nullptr;
  animation->backdrop_ = backdrop ? (*backdrop & 0x00FFFFFFu) : animation->BackgroundColour();
  animation->canvas_ = ClippedImage(reader->screenWidth(), reader->screenHeight(), clip);
  if (animation->canvas_.empty()) return nullptr;
  animation->ClearCanvas();
  animation->ShowCurrent();
  animation->nextInFile_ = reader->FindFrame();
  animation->animates_ = animation->nextInFile_;
  return animation;
}

// The GIF's own background: its index in the global colour table; black without one.
uint32_t GifAnimation::BackgroundColour() const {
  const std::vector<uint32_t>& palette = reader_->globalPalette();
  const int index = reader_->backgroundIndex();
  if (index >= 0 && static_cast<size_t>(index) < palette.size()) return palette[static_cast<size_t>(index)];
  return 0;
}

bool GifAnimation::Animates() const { return animates_; }

const Image& GifAnimation::Frame() const { return frame_; }

void GifAnimation::SetBackdrop(uint32_t colour) {
  colour &= 0x00FFFFFFu;
  if (colour == backdrop_) return;
  backdrop_ = colour;
  ResolveBackdrop();
}

int GifAnimation::DelayMs() const { return current_.delayMs; }

void GifAnimation::Advance() {
  if (!animates_) return;  // a still picture, or one stopped at a broken frame, stays as it is
  const bool loop = !nextInFile_;
  GifFrame next;
  if ((loop && !(reader_->Rewind() && reader_->FindFrame())) || !reader_->ReadFrame(&next)) {
    animates_ = false;
    return;
  }
  DisposeCurrent();
  if (loop) ClearCanvas();  // each loop starts from an empty canvas
  current_ = std::move(next);
  ShowCurrent();
  nextInFile_ = reader_->FindFrame();
}

void GifAnimation::ClearCanvas() { std::fill(canvas_.pixels.begin(), canvas_.pixels.end(), kBackdropPixel); }

void GifAnimation::ResolveBackdrop() {
  if (frame_.pixels.size() != canvas_.pixels.size()) frame_ = canvas_;
  std::transform(canvas_.pixels.begin(), canvas_.pixels.end(), frame_.pixels.begin(),
                 [this](uint32_t pixel) { return pixel == kBackdropPixel ? backdrop_ : pixel; });
}

// Draws the current frame over the canvas. Indices past the colour table (all
// of them when there is no table) are black; the transparent index leaves the
// canvas as it was.
void GifAnimation::ShowCurrent() {
  const GifFrame& frame = current_;
  if (frame.disposal == DISPOSE_PREVIOUS) saved_ = canvas_.pixels;
  const std::vector<uint32_t>& palette = frame.hasLocalPalette ? frame.localPalette : reader_->globalPalette();
  const size_t canvasWidth = static_cast<size_t>(canvas_.width);
  for (int row = 0; row < frame.height; ++row) {
    const uint8_t* in = frame.indices.data() + static_cast<size_t>(row) * static_cast<size_t>(frame.width);
    uint32_t* out =
        canvas_.pixels.data() + static_cast<size_t>(frame.y + row) * canvasWidth + static_cast<size_t>(frame.x);
    for (int col = 0; col < frame.width; ++col) {
      const uint8_t index = in[col];
      if (index == frame.transparent) continue;
      out[col] = index < palette.size() ? palette[index] : 0;
    }
  }
  ResolveBackdrop();
}

void GifAnimation::DisposeCurrent() {
  const GifFrame& frame = current_;
  if (frame.disposal == DISPOSE_BACKGROUND) {
    const size_t canvasWidth = static_cast<size_t>(canvas_.width);
    for (int row = 0; row < frame.height; ++row) {
      uint32_t* out =
          canvas_.pixels.data() + static_cast<size_t>(frame.y + row) * canvasWidth + static_cast<size_t>(frame.x);
      std::fill(out, out + frame.width, kBackdropPixel);
    }
  } else if (frame.disposal == DISPOSE_PREVIOUS) {
    canvas_.pixels = saved_;
  }
}

}  // namespace tessivar
