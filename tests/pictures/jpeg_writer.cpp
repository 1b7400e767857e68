#include "tests/pictures/jpeg_writer.h"

#include <algorithm>
#include <cstdlib>

namespace tessivar {
namespace test_pictures {

// libjpeg's default error handler prints and ends the process: a layout it refuses is a
// mistake in the test, not something to recover from.
std::vector<uint8_t> MakeJpeg(const JpegLayout& s, const JpegSample& sample) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(s.width);
  cinfo.image_height = static_cast<JDIMENSION>(s.height);
  cinfo.input_components = s.input == JCS_GRAYSCALE ? 1 : s.input == JCS_CMYK ? 4 : 3;
  cinfo.in_color_space = s.input;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, s.stored);
  if (s.stored == JCS_CMYK || s.stored == JCS_YCCK) cinfo.write_Adobe_marker = s.adobeMarker ? TRUE : FALSE;
  jpeg_set_quality(&cinfo, s.quality, TRUE);
  cinfo.comp_info[0].h_samp_factor = s.hSampling;
  cinfo.comp_info[0].v_samp_factor = s.vSampling;
  for (int c = 1; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  cinfo.restart_in_rows = s.restartRows;
  jpeg_scan_info scans[4];
  switch (s.kind) {
    case JpegKind::Baseline:
      break;
    case JpegKind::Progressive:
      jpeg_simple_progression(&cinfo);
      break;
    case JpegKind::Arithmetic:
      cinfo.arith_code = TRUE;
      break;
    case JpegKind::SeparateScans:  // sequential, one component per scan
      for (int c = 0; c < cinfo.num_components; ++c) scans[c] = jpeg_scan_info{1, {c, 0, 0, 0}, 0, 63, 0, 0};
      cinfo.scan_info = scans;
      cinfo.num_scans = cinfo.num_components;
      break;
  }
  if (!s.scans.empty()) {
    cinfo.scan_info = s.scans.data();
    cinfo.num_scans = static_cast<int>(s.scans.size());
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(s.width) * cinfo.input_components);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < s.width; ++x)
      for (int c = 0; c < cinfo.input_components; ++c)
        row[static_cast<size_t>(x) * cinfo.input_components + c] = sample(x, y, c);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

std::vector<jpeg_scan_info> SingleCoefficientScans(size_t count) {
  std::vector<jpeg_scan_info> scans{jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
  // Every coefficient's first scan comes in the first round, before its refinements.
  for (int round = 0; round < 3; ++round)
    for (int k = 1; k <= 63; ++k)
      for (int c = 0; c < 3; ++c) {
        const int ah = round == 0 ? 0 : 3 - round, al = 2 - round;
        scans.push_back(jpeg_scan_info{1, {c, 0, 0, 0}, k, k, ah, al});
      }
  scans.resize(std::min(count, scans.size()));
  return scans;
}

std::vector<jpeg_scan_info> BitByBitScans() {
  constexpr int kTopBit = 10;
  std::vector<jpeg_scan_info> scans{jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, kTopBit}};
  for (int c = 0; c < 3; ++c) scans.push_back(jpeg_scan_info{1, {c, 0, 0, 0}, 1, 63, 0, kTopBit});
  for (int al = kTopBit - 1; al >= 0; --al) {
    scans.push_back(jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, al + 1, al});
    for (int c = 0; c < 3; ++c) scans.push_back(jpeg_scan_info{1, {c, 0, 0, 0}, 1, 63, al + 1, al});
  }
  return scans;
}

}  // namespace test_pictures
}  // namespace tessivar
