#pragma once
// ICO and CUR files: a directory of entries, each pointing at an image that follows it.

#include <cstdint>
#include <functional>
#include <vector>

namespace tessivar {
namespace test_pictures {

struct IconEntry {
  uint8_t width = 0;  // and height: the directory's square
  uint8_t colours = 0;
  std::vector<uint8_t> image;  // the entry's bytes, as MakeIconImage or PngStub give them
  uint16_t planes = 0;         // a cursor's hotspot x
  uint16_t bitCount = 0;       // a cursor's hotspot y
};

// type 1: icon, 2: cursor. The images follow the directory in the entries' order.
std::vector<uint8_t> MakeIcon(const std::vector<IconEntry>& entries, uint16_t type = 1);

// An icon's DIB image: a 40-byte header whose height counts colour and mask rows, then
// the colour rows and the AND-mask rows, each bottom-up and padded to 4 bytes.
struct IconImageLayout {
  int width = 0;
  int height = 0;                           // of the picture: the header says twice as much
  int bitCount = 32;                        // 24 or 32
  std::function<uint32_t(int, int)> pixel;  // 0x00RRGGBB (32 bits: alpha on top), y from the top; none: 0
  std::function<bool(int, int)> masked;     // the AND-mask bit, set where the background shows; none: clear
};
std::vector<uint8_t> MakeIconImage(const IconImageLayout& s);

// The PNG signature and an IHDR chunk of that size, as far as an icon entry's size is read;
// no pixels.
std::vector<uint8_t> PngStub(uint32_t width, uint32_t height);

}  // namespace test_pictures
}  // namespace tessivar
