#pragma once
// Peak heap use of one piece of work, counted by wrapping the C allocator (so
// libjpeg's and giflib's allocations count as well as our own).

#include <cstddef>

namespace tessivar::bench {

// False in sanitizer builds, whose allocator cannot be wrapped.
bool HeapMeterAvailable();

// Peak bytes allocated on top of what was live when the scope began.
class HeapPeak {
 public:
  HeapPeak();
  size_t Bytes() const;
  // Bytes allocated now on top of what was live when the scope began.
  size_t Live() const;

 private:
  long long start_;
};

}  // namespace tessivar::bench
