#pragma once
// The counters of the hook DLLs that count messages per window of tessivar.exe's thread: a
// fixed table, as a hook that runs on that one thread needs no more.
#include <windows.h>

#include <cstddef>

namespace tessivar::e2e {

// The entry of the window (a struct with a `window` member), or a free one taken for it when
// `add` is set; nullptr when there is none, or the table is full.
template <typename Entry, std::size_t N>
Entry* EntryOf(Entry (&entries)[N], HWND window, bool add) {
  for (Entry& e : entries) {
    if (e.window == window) return &e;
  }
  if (!add) return nullptr;
  for (Entry& e : entries) {
    if (e.window == nullptr) {
      e.window = window;
      return &e;
    }
  }
  return nullptr;
}

}  // namespace tessivar::e2e
