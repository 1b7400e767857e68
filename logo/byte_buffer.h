#pragma once

#include <cstdint>
#include <vector>

namespace tessivar {

// A file's bytes; empty stands for nothing (no file content, no picture).
using ByteBuffer = std::vector<uint8_t>;

}  // namespace tessivar
