/*
 * Counts the process's live and peak heap bytes by replacing malloc, calloc, realloc, free and the
 * aligned allocators with wrappers. Each wrapper calls glibc's __libc_ entry point and then adds
 * or subtracts the block's malloc_usable_size. Both counters are process-wide atomics. HeapPeak
 * records the live count when it is constructed and resets the peak to that value, so Bytes and
 * Live report growth since then. In AddressSanitizer builds no wrappers are compiled, the counters
 * stay at zero, and HeapMeterAvailable reports false.
 */
#include "bench/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

#if defined(__SANITIZE_ADDRESS__)
#define TESSIVAR_NO_HEAP_METER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSIVAR_NO_HEAP_METER 1
#endif
#endif

namespace tessivar::bench {
namespace {
// The allocator is process-wide, so its count is too.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

[[maybe_unused]] void Add(void* p) {
  if (p == nullptr) return;
  // fetch_add returns the value from before the add, so the block's size is added once more to get
  // the count after this allocation.
  const long long now = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = peakBytes.load();
  // Raises the peak to now unless another thread has already set it higher. On failure,
  // compare_exchange_weak reloads peak, so the loop ends once peak >= now.
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}
[[maybe_unused]] void Remove(void* p) {
  if (p != nullptr) liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}
}  // namespace

#ifdef TESSIVAR_NO_HEAP_METER
bool HeapMeterAvailable() { return false; }
#else
bool HeapMeterAvailable() { return true; }
#endif

// Resetting the shared peak here restarts the measurement of any HeapPeak that is still in use.
HeapPeak::HeapPeak() : start_(liveBytes.load()) { peakBytes.store(start_); }

size_t HeapPeak::Bytes() const {
  const long long extra = peakBytes.load() - start_;
  return extra > 0 ? static_cast<size_t>(extra) : 0;
}

size_t HeapPeak::Live() const {
  const long long extra = liveBytes.load() - start_;
  return extra > 0 ? static_cast<size_t>(extra) : 0;
}

}  // namespace tessivar::bench

#ifndef TESSIVAR_NO_HEAP_METER
// glibc's own entry points, wrapped.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
  void* p = __libc_malloc(size);
  tessivar::bench::Add(p);
  return p;
}
void* calloc(size_t count, size_t size) {
  void* p = __libc_calloc(count, size);
  tessivar::bench::Add(p);
  return p;
}
void* realloc(void* old, size_t size) {
  // The old block's size is read before the call, because realloc may free that block.
  const size_t before = old ? malloc_usable_size(old) : 0;
  void* p = __libc_realloc(old, size);
  // A null result with a nonzero size means the old block is still held, so the counts stay as
  // they were.
  if (p != nullptr || size == 0) {
    tessivar::bench::liveBytes.fetch_sub(static_cast<long long>(before));
    tessivar::bench::Add(p);
  }
  return p;
}
void free(void* p) {
  tessivar::bench::Remove(p);
  __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
  void* p = __libc_memalign(alignment, size);
  tessivar::bench::Add(p);
  return p;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  // Failure is reported as ENOMEM, and *out is left untouched.
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
}
#endif
