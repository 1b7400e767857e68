#pragma once

#include <cstdint>
#include <string>

#include "logo/byte_buffer.h"

namespace tessivar {

// The largest file the preview reads: far beyond any logo, and read from a disk in well
// under the second the window may stay busy.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{64} << 20;

// The whole file in memory; empty when the path is empty or the file cannot be opened,
// read, or held (empty files, and files larger than kMaxPictureFileBytes, alike).
ByteBuffer ReadWholeFile(const std::string& path);

}  // namespace tessivar
