// DecodeJpeg over any bytes, at the preview's clip and at a tiny one.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_image_check.h"
#include "logo/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (tessivar::ClipSize clip : {tessivar::ClipSize{}, tessivar::ClipSize{3, 2}}) {
    tessivar::Image image;
    const bool ok = tessivar::DecodeJpeg(data, size, clip, &image);
    tessivar::CheckDecoded(ok, image, clip);
  }
  return 0;
}
