#include "bench/bench_pictures.h"

#include <gif_lib.h>

#include <cstddef>

#include "tests/pictures/gif_writer.h"
#include "tests/pictures/jpeg_writer.h"

namespace tessivar::bench {
namespace {

// Files up to 64 MB are read for the preview; these stay a little under.
constexpr size_t kLargestRead = (size_t{64} << 20) - 4096;

// The widest JPEG there is, a little taller than the box: every row the preview needs
// spans 65500 columns, and no decoder can skip columns of a scan.
constexpr int kWideJpegWidth = 65500;
constexpr int kWideJpegHeight = 128;

std::vector<uint8_t> WideProgressiveJpeg(const std::vector<jpeg_scan_info>& scans, bool arithmetic = false) {
  test_pictures::JpegLayout layout;
  layout.kind = arithmetic ? test_pictures::JpegKind::Arithmetic : test_pictures::JpegKind::Progressive;
  layout.width = kWideJpegWidth;
  layout.height = kWideJpegHeight;
  layout.quality = 100;
  layout.scans = scans;
  return test_pictures::MakeJpeg(layout, [](int x, int y, int c) {
    return static_cast<uint8_t>(Grain(static_cast<uint32_t>((y * kWideJpegWidth + x) * 3 + c)));
  });
}

// A JPEG of about `size` bytes, nearly all of them empty comment segments before its frame
// header.
std::vector<uint8_t> JpegAfterComments(size_t size) {
  test_pictures::JpegLayout layout;
  layout.width = 40;
  layout.height = 30;
  std::vector<uint8_t> small =
      test_pictures::MakeJpeg(layout, [](int x, int y, int c) { return static_cast<uint8_t>(x * 5 + y * 3 + c * 60); });
  const size_t count = (size - small.size()) / 4;
  std::vector<uint8_t> file{0xFF, 0xD8};
  file.reserve(count * 4 + small.size());
  for (size_t i = 0; i < count; ++i) file.insert(file.end(), {0xFF, 0xFE, 0x00, 0x02});
  file.insert(file.end(), small.begin() + 2, small.end());
  return file;
}

test_pictures::RawGif SolidScreen(int width, int height) {
  return test_pictures::RawGif(width, height, {0xC00000, 0x00C000, 0x0000C0, 0xC0C0C0}, 3);
}

// `count` frames of 1000 x 1000 in turn of three colours, each a few kilobytes.
std::vector<uint8_t> ManyLargeFrames(int count) {
  test_pictures::RawGif gif = SolidScreen(1000, 1000);
  for (int i = 0; i < count; ++i) {
    gif.Control(DISPOSE_DO_NOT, 2);
    gif.SolidImage(0, 0, 1000, 1000, static_cast<uint8_t>(i % 3));
  }
  gif.End();
  return gif.bytes;
}

// One interlaced frame of 65535 x 65535: its visible lines arrive only in its last pass, after
// more than half of its four billion pixels.
std::vector<uint8_t> HugeInterlacedFrame() {
  test_pictures::RawGif gif = SolidScreen(65535, 65535);
  gif.SolidImage(0, 0, 65535, 65535, 1, true);
  gif.SolidImage(0, 0, 65535, 65535, 2, true);
  gif.End();
  return gif.bytes;
}

// Two small frames, each after empty comment extensions: about `size` bytes in all.
std::vector<uint8_t> FramesAfterComments(size_t size) {
  const size_t count = size / 6;
  test_pictures::RawGif gif = SolidScreen(40, 30);
  for (int frame = 0; frame < 2; ++frame) {
    for (size_t i = 0; i < count; ++i) gif.bytes.insert(gif.bytes.end(), {0x21, COMMENT_EXT_FUNC_CODE, 0x00});
    gif.Control(DISPOSE_DO_NOT, 2);
    gif.SolidImage(0, 0, 40, 30, static_cast<uint8_t>(frame));
  }
  gif.End();
  return gif.bytes;
}

constexpr int kPatternSide = 1000;

test_pictures::GifLayout MovingPattern(int frames) {
  test_pictures::GifLayout layout;
  layout.width = layout.height = kPatternSide;
  for (uint32_t i = 0; i < 256; ++i) layout.globalColours.push_back(i << 16 | (255 - i) << 8 | ((i * 7) & 0xFF));
  for (int f = 0; f < frames; ++f) {
    test_pictures::GifFrameLayout frame;
    frame.width = frame.height = kPatternSide;
    frame.disposal = DISPOSE_DO_NOT;
    frame.delayCs = 4;
    frame.index = [f](int x, int y) {
      const uint32_t h = Grain(static_cast<uint32_t>((f * kPatternSide + y) * kPatternSide + x));
      return static_cast<uint8_t>((h & 7) == 0 ? h >> 8 : (x + f * 5) / 10 + y / 10);
    };
    layout.frames.push_back(frame);
  }
  return layout;
}

}  // namespace

uint32_t Grain(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::vector<uint8_t> MakeMovingPatternGif(int frames) {
  test_pictures::GifLayout layout = MovingPattern(frames);
  return test_pictures::MakeGif(layout);
}

std::vector<uint8_t> MakeRepeatedFrameGif(int frames) {
  test_pictures::GifLayout layout = MovingPattern(1);
  const std::vector<uint8_t> one = test_pictures::MakeGif(layout);
  layout.frames.push_back(layout.frames[0]);
  const std::vector<uint8_t> two = test_pictures::MakeGif(layout);
  // The encoder writes frame after frame: the second file is the first but for its trailer,
  // then the frame's bytes again, then the trailer.
  const size_t frameBytes = two.size() - one.size();
  const size_t headerBytes = one.size() - 1 - frameBytes;
  std::vector<uint8_t> file(one.begin(), one.begin() + static_cast<ptrdiff_t>(headerBytes));
  for (int i = 0; i < frames; ++i)
    file.insert(file.end(), one.begin() + static_cast<ptrdiff_t>(headerBytes), one.end() - 1);
  file.push_back(0x3B);
  return file;
}

std::vector<HostilePicture> MakeHostilePictures() {
  std::vector<HostilePicture> pictures;
  using test_pictures::BitByBitScans;
  using test_pictures::SingleCoefficientScans;
  pictures.push_back({"JPEG 65500 wide, 568 scans", WideProgressiveJpeg(SingleCoefficientScans(568))});
  pictures.push_back({"JPEG 65500 wide, 499 scans", WideProgressiveJpeg(SingleCoefficientScans(499))});
  pictures.push_back({"JPEG 65500 wide, 499 scans, arith.", WideProgressiveJpeg(SingleCoefficientScans(499), true)});
  pictures.push_back({"JPEG 65500 wide, 44 dense scans", WideProgressiveJpeg(BitByBitScans())});
  pictures.push_back({"JPEG 65500 wide, 44 dense scans, arith.", WideProgressiveJpeg(BitByBitScans(), true)});
  pictures.push_back({"JPEG after 16 M comments", JpegAfterComments(kLargestRead)});
  pictures.push_back({"GIF 5000 frames of 1000x1000", ManyLargeFrames(5000)});
  pictures.push_back({"GIF interlaced 65535x65535", HugeInterlacedFrame()});
  pictures.push_back({"GIF 2 x 11 M comments", FramesAfterComments(kLargestRead)});
  return pictures;
}

}  // namespace tessivar::bench
