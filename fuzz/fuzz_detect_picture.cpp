// DetectPictureFormat over any bytes.
#include <cstddef>
#include <cstdint>

#include "logo/picture_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessivar::DetectPictureFormat(data, size);
  return 0;
}
