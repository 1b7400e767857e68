#pragma once
// A GIF's frames read one at a time through giflib, each only as far as the preview shows it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "logo/image.h"

struct GifFileType;

namespace tessivar {

void CloseGifDecoder(GifFileType* gif);

// One frame as the preview needs it: its part inside the visible canvas, as colour indices.
struct GifFrame {
  int x = 0;  // where that part sits on the canvas
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width * height
  bool hasLocalPalette = false;
  std::vector<uint32_t> localPalette;
  int transparent = -1;  // the index that leaves the canvas as it is; -1: none
  int disposal = 0;      // giflib's DISPOSAL_UNSPECIFIED, DISPOSE_DO_NOT, ...
  int delayMs = 100;
};

// Reads the bytes in place: they must stay unchanged, and alive, as long as the reader.
class GifFrameReader {
 public:
  // Null when the bytes do not begin a GIF.
  static std::unique_ptr<GifFrameReader> Open(const uint8_t* data, size_t size, ClipSize clip);

  // The logical screen; a file that gives none has its first frame's extent, once that is read.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // 0x00RRGGBB entries; empty when the file has no global colour table.
  const std::vector<uint32_t>& globalPalette() const { return globalPalette_; }
  int backgroundIndex() const { return backgroundIndex_; }

  // Steps over the records before the next frame. False at the end of the frames: the
  // trailer, the end of the bytes, or a record that is cut off or no GIF record.
  bool FindFrame();
  // Reads the frame that FindFrame found: its lines down to the last visible one, and steps
  // over the rest of its data. False when its descriptor or data is damaged or cut off, or
  // when reaching its last visible line means decoding more than kMaxDecodedPixels.
  bool ReadFrame(GifFrame* frame);
  // Back to the first frame, for the next loop.
  bool Rewind();

  // An interlaced frame's visible lines arrive only after the lines of three passes over
  // the whole frame; 65535 x 65535 pixels of LZW data fit in a few megabytes. This many
  // pixels, about 0.2 s of giflib's slowest decoding on a desktop computer, are the most
  // one frame may take.
  static constexpr uint64_t kMaxDecodedPixels = uint64_t{16} << 20;

 private:
  struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
  };
  static int ReadFromMemory(GifFileType* gif, uint8_t* buffer, int length);

  GifFrameReader(const uint8_t* data, size_t size, ClipSize clip);
  bool SkipSubBlocks();
  bool ReadExtension();
  GifFrame VisiblePartOf(int left, int top, int width, int height);
  bool ReadVisibleLines(int width, int height, bool interlaced, GifFrame* frame);

  MemoryReader reader_;
  ClipSize clip_;
  UniqueHandle<GifFileType*, CloseGifDecoder> gif_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool firstFrame_ = true;
  std::vector<uint32_t> globalPalette_;
  int backgroundIndex_ = 0;
  // The graphic control block for the next frame.
  int disposal_ = 0;
  int delayCs_ = 0;
  int transparent_ = -1;
  std::vector<uint8_t> line_;
};

}  // namespace tessivar
