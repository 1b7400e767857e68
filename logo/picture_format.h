#pragma once
// Which decoder a picture's bytes go to, decided by their first bytes alone.

#include <cstddef>
#include <cstdint>

namespace tessivar {

// Icons and cursors go to one decoder, as do both kinds of PCX file.
enum class PictureFormat { None, Bmp, Jpeg, Icon, Gif, Pcx };

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size);

}  // namespace tessivar
