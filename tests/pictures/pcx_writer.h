#pragma once
// Run-length encoded PCX files: 1 bit, 8 bits with the 256 colours at the end, or planes.

#include <cstdint>
#include <functional>
#include <vector>

namespace tessivar {
namespace test_pictures {

struct PcxLayout {
  int version = 5;
  int bitsPerPixel = 8;
  int planes = 1;
  int xMin = 0, yMin = 0;
  int width = 0, height = 0;
  int bytesPerLine = 0;           // 0: the least that holds a row, rounded to even
  std::vector<uint32_t> palette;  // 0x00RRGGBB; 8 bits, one plane: written after 0x0C at the end, padded to 256
  // Raw bytes of scan line y, all planes one after another.
  std::function<std::vector<uint8_t>(int y, int bytesPerLine)> line;
};

std::vector<uint8_t> MakePcx(const PcxLayout& s);

// The bytes per line (per plane) the header gives.
int PcxBytesPerLine(const PcxLayout& s);

// One scan line's run-length code, appended to `out`. Runs never cross a scan line;
// bytes of 0xC0 and above always go as a run.
void EncodePcxLine(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out);

}  // namespace test_pictures
}  // namespace tessivar
