#include "logo/gif_frame_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace tessivar {
namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageIntroducer = 0x2C;

std::vector<uint32_t> ToPixels(const ColorMapObject* map) {
  std::vector<uint32_t> palette;
  if (map == nullptr || map->ColorCount <= 0) return palette;
  palette.reserve(static_cast<size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i) {
    const GifColorType& c = map->Colors[i];
    palette.push_back(Rgb(c.Red, c.Green, c.Blue));
  }
  return palette;
}

struct Pass {
  int first;
  int step;
};
constexpr Pass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass kSequentialPass[] = {{0, 1}};

}  // namespace

void CloseGifDecoder(GifFileType* gif) {
  int error = 0;
  DGifCloseFile(gif, &error);
}

int GifFrameReader::ReadFromMemory(GifFileType* gif, uint8_t* buffer, int length) {
  MemoryReader* reader = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  const size_t count = std::min(static_cast<size_t>(length), reader->size - reader->pos);
  std::memcpy(buffer, reader->data + reader->pos, count);
  reader->pos += count;
  return static_cast<int>(count);
}

GifFrameReader::GifFrameReader(const uint8_t* data, size_t size, ClipSize clip) : reader_{data, size, 0}, clip_(clip) {}

std::unique_ptr<GifFrameReader> GifFrameReader::Open(const uint8_t* data, size_t size, ClipSize clip) {
  if (data == nullptr) return nullptr;
  std::unique_ptr<GifFrameReader> reader(new GifFrameReader(data, size, clip));
  if (!reader->Rewind()) return nullptr;
  const GifFileType& file = *reader->gif_.get();
  reader->screenWidth_ = file.SWidth;
  reader->screenHeight_ = file.SHeight;
  reader->globalPalette_ = ToPixels(file.SColorMap);
  reader->backgroundIndex_ = file.SBackGroundColor;
  return reader;
}

bool GifFrameReader::Rewind() {
  reader_.pos = 0;
  int error = 0;
  gif_.reset(DGifOpen(&reader_, ReadFromMemory, &error));
  disposal_ = DISPOSAL_UNSPECIFIED;
  delayCs_ = 0;
  transparent_ = NO_TRANSPARENT_COLOR;
  return static_cast<bool>(gif_);
}

// The records are walked here rather than through giflib, which keeps no state between
// them: a file of millions of tiny extensions then costs no more than reading its bytes.
bool GifFrameReader::FindFrame() {
  for (;;) {
    if (reader_.pos >= reader_.size) return false;
    const uint8_t introducer = reader_.data[reader_.pos++];
    if (introducer == kImageIntroducer) return true;
    if (introducer != kExtensionIntroducer || !ReadExtension()) return false;
  }
}

// An extension after its introducer. A graphic control block is kept for the next frame;
// every other extension is stepped over.
bool GifFrameReader::ReadExtension() {
  if (reader_.pos >= reader_.size) return false;
  const uint8_t label = reader_.data[reader_.pos++];
  if (label == GRAPHICS_EXT_FUNC_CODE && reader_.pos < reader_.size) {
    const size_t length = reader_.data[reader_.pos];
    GraphicsControlBlock control;
    if (reader_.size - reader_.pos - 1 >= length &&
        DGifExtensionToGCB(length, reader_.data + reader_.pos + 1, &control) == GIF_OK) {
      disposal_ = control.DisposalMode;
      delayCs_ = control.DelayTime;
      transparent_ = control.TransparentColor;
    }
  }
  return SkipSubBlocks();
}

// Steps over data sub-blocks up to their terminator. False when the bytes end first.
bool GifFrameReader::SkipSubBlocks() {
  for (;;) {
    if (reader_.pos >= reader_.size) return false;
    const size_t length = reader_.data[reader_.pos++];
    if (length == 0) return true;
    if (reader_.size - reader_.pos < length) return false;
    reader_.pos += length;
  }
}

bool GifFrameReader::ReadFrame(GifFrame* frame) {
  if (DGifGetImageHeader(gif_.get()) == GIF_ERROR) return false;
  const GifImageDesc& desc = gif_.get()->Image;
  if (firstFrame_ && (screenWidth_ <= 0 || screenHeight_ <= 0)) {
    // No logical screen given: take the first frame's extent.
    screenWidth_ = desc.Left + desc.Width;
    screenHeight_ = desc.Top + desc.Height;
  }
  firstFrame_ = false;
  *frame = VisiblePartOf(desc.Left, desc.Top, desc.Width, desc.Height);
  frame->hasLocalPalette = desc.ColorMap != nullptr;
  frame->localPalette = ToPixels(desc.ColorMap);
  return ReadVisibleLines(desc.Width, desc.Height, desc.Interlace, frame);
}

// The frame's place, cut to the logical screen and the clip, with the control block read
// before it (which holds for this frame only), and room for its indices.
GifFrame GifFrameReader::VisiblePartOf(int left, int top, int width, int height) {
  const int visibleWidth = std::min(screenWidth_, clip_.width);
  const int visibleHeight = std::min(screenHeight_, clip_.height);
  GifFrame frame;
  frame.x = left;
  frame.y = top;
  frame.width = std::max(0, std::min(left + width, visibleWidth) - left);
  frame.height = std::max(0, std::min(top + height, visibleHeight) - top);
  if (frame.width == 0 || frame.height == 0) frame.width = frame.height = 0;
  frame.transparent = transparent_;
  frame.disposal = disposal_;
  frame.delayMs = delayCs_ * 10 < 20 ? 100 : delayCs_ * 10;
  disposal_ = DISPOSAL_UNSPECIFIED;
  delayCs_ = 0;
  transparent_ = NO_TRANSPARENT_COLOR;
  frame.indices.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  return frame;
}

// Decompresses lines only down to the last visible one (for an interlaced frame, until
// every visible line has arrived), keeps their visible columns, and steps over the rest of
// the frame's data undecoded.
bool GifFrameReader::ReadVisibleLines(int width, int height, bool interlaced, GifFrame* frame) {
  const Pass* passes = interlaced ? kInterlacedPasses : kSequentialPass;
  const int passCount = interlaced ? 4 : 1;
  // How many lines, in stream order, until the last visible one.
  int linesNeeded = 0;
  if (frame->height > 0) {
    int index = 0;
    for (int p = 0; p < passCount; ++p) {
      for (int row = passes[p].first; row < height; row += passes[p].step, ++index) {
        if (row < frame->height) linesNeeded = index + 1;
      }
    }
  }
  if (static_cast<uint64_t>(linesNeeded) * static_cast<uint64_t>(width) > kMaxDecodedPixels) return false;
  if (linesNeeded > 0) {
    line_.resize(static_cast<size_t>(width));
    int index = 0;
    for (int p = 0; p < passCount && index < linesNeeded; ++p) {
      for (int row = passes[p].first; row < height && index < linesNeeded; row += passes[p].step, ++index) {
        if (DGifGetLine(gif_.get(), line_.data(), width) == GIF_ERROR) return false;
        if (row < frame->height) {
          std::memcpy(frame->indices.data() + static_cast<size_t>(row) * static_cast<size_t>(frame->width),
                      line_.data(), static_cast<size_t>(frame->width));
        }
      }
    }
  }
  // Decoding the last line of a frame already consumed its terminator.
  const bool decodedAll = linesNeeded > 0 && linesNeeded == height;
  return decodedAll || SkipSubBlocks();
}

}  // namespace tessivar
