#pragma once
// JPEG files written with libjpeg's own compressor, in any of the layouts a decoder meets.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

// Only after <cstdio> and <cstddef>: it uses FILE and size_t without including them.
#include <jpeglib.h>

namespace tessivar {
namespace test_pictures {

enum class JpegKind { Baseline, Progressive, Arithmetic, SeparateScans };

struct JpegLayout {
  int width = 0;
  int height = 0;
  J_COLOR_SPACE input = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
  J_COLOR_SPACE stored = JCS_YCbCr;
  int hSampling = 2;  // of the first component; the others are 1 x 1
  int vSampling = 2;
  JpegKind kind = JpegKind::Baseline;
  int restartRows = 0;
  bool adobeMarker = true;  // only looked at for CMYK and YCCK
  int quality = 90;
  std::vector<jpeg_scan_info> scans;  // a scan script of its own; empty: the kind's
};

// Sample of component c (in the input colour space) at (x, y), y from the top.
using JpegSample = std::function<uint8_t(int x, int y, int c)>;

std::vector<uint8_t> MakeJpeg(const JpegLayout& s, const JpegSample& sample);

// Valid progressive scripts for three components that make a decoder work hard.
// One DC scan of all components, then each AC coefficient of each component alone, in
// three scans of successive approximation: 1 + 63 * 3 * 3 = 568 scans, or the first `count`.
std::vector<jpeg_scan_info> SingleCoefficientScans(size_t count);
// Every coefficient bit by bit: DC and AC first at the lowest precision libjpeg allows
// (point transform 10), then ten refinements of each: 44 scans of full bands.
std::vector<jpeg_scan_info> BitByBitScans();

}  // namespace test_pictures
}  // namespace tessivar
