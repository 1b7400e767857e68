#pragma once
// Which decoder a picture's bytes go to, decided by their first bytes alone.

#include <cstddef>
#include <cstdint>

namespace tessivar {

enum class PictureFormat { None, Bmp, Jpeg, Ico, Cur, Gif, Pcx8, Pcx1 };

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size);

}  // namespace tessivar
