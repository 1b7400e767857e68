#pragma once
// GIF files: through giflib's own encoder (MakeGif), or byte by byte (RawGif) for what
// that encoder refuses to write.

#include <gif_lib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessivar {
namespace test_pictures {

struct GifFrameLayout {
  int left = 0, top = 0, width = 0, height = 0;
  std::function<uint8_t(int, int)> index;  // colour index at (x, y) of the frame
  std::vector<uint32_t> localColours;      // 0x00RRGGBB; none: the global table
  bool interlaced = false;
  bool control = true;  // write a graphics control block
  int disposal = DISPOSAL_UNSPECIFIED;
  int delayCs = 10;
  int transparent = NO_TRANSPARENT_COLOR;
};

struct GifLayout {
  int width = 0, height = 0;
  std::vector<uint32_t> globalColours;  // 0x00RRGGBB; none: no global table
  int background = 0;
  bool loop = false;  // the NETSCAPE2.0 block: loop for ever
  std::vector<GifFrameLayout> frames;
};

// A GIF89a file. Colour tables get a power-of-two size, the rest padded with grey.
// Throws std::runtime_error if giflib refuses any part.
std::vector<uint8_t> MakeGif(const GifLayout& s);

// A GIF built byte by byte: the screen descriptor and global table at construction, then
// Image() per frame and End() for the trailer.
struct RawGif {
  std::vector<uint8_t> bytes;

  RawGif(int width, int height, const std::vector<uint32_t>& global, int background);
  // Every pixel as a literal 9-bit code, with a clear code often enough that the code
  // width never grows.
  void Image(int left, int top, int width, int height, const std::vector<uint8_t>& pixels,
             const std::vector<uint32_t>& local = {});
  // `pixels` pixels of one colour, compressed as far as LZW goes: each code stands for one
  // pixel more than the one before, so a few megabytes hold billions of pixels.
  void SolidImage(int left, int top, int width, int height, uint8_t index, bool interlaced = false);
  // A graphics control block for the next image.
  void Control(int disposal, int delayCs, int transparent = NO_TRANSPARENT_COLOR);
  void End() { bytes.push_back(0x3B); }

 private:
  void Word(int v);
  void Descriptor(int left, int top, int width, int height, bool interlaced, const std::vector<uint32_t>& local);
  void SubBlocks(const std::vector<uint8_t>& packed);
  static int TableBits(const std::vector<uint32_t>& table);
  void Table(const std::vector<uint32_t>& table);
};

}  // namespace test_pictures
}  // namespace tessivar
