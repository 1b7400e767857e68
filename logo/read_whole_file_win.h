#pragma once

#include <string>

#include "logo/byte_buffer.h"

namespace tessivar {

// The whole file in memory; empty when the path is empty or the file cannot be opened,
// read, or held (empty files, and files too large for the preview to take, alike).
ByteBuffer ReadWholeFile(const std::string& path);

}  // namespace tessivar
