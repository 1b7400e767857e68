#pragma once
// Little-endian reads from a picture file's bytes that fail, rather than read on, at its end.

#include <cstddef>
#include <cstdint>

namespace tessivar {

class ByteView {
 public:
  ByteView(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

  // True when [offset, offset + count) lies inside the bytes (64-bit, so no sum can wrap).
  bool Holds(uint64_t offset, uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }

  bool U8(uint64_t offset, uint8_t* out) const {
    if (!Holds(offset, 1)) return false;
    *out = data_[offset];
    return true;
  }
  bool U16(uint64_t offset, uint16_t* out) const {
    if (!Holds(offset, 2)) return false;
    const uint8_t* p = data_ + offset;
    *out = static_cast<uint16_t>(p[0] | p[1] << 8);
    return true;
  }
  bool U32(uint64_t offset, uint32_t* out) const {
    if (!Holds(offset, 4)) return false;
    const uint8_t* p = data_ + offset;
    *out = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
    return true;
  }
  bool I32(uint64_t offset, int32_t* out) const {
    uint32_t u;
    if (!U32(offset, &u)) return false;
    *out = static_cast<int32_t>(u);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace tessivar
