#pragma once
// ICO and CUR files: which of the directory's images is shown, and where its bytes are.

#include <cstddef>
#include <cstdint>

namespace tessivar {

struct IconDirectoryEntry {
  int width;         // in pixels; the byte 0 stands for 256
  int colourCount;   // the entry's own byte; 0 means 256 or more (it does not fit the byte)
};

// The first entry 32 pixels wide with 16 or more colours, or else the last one.
// `count` must be at least 1.
size_t ChooseIconEntry(const IconDirectoryEntry* entries, size_t count);

// The chosen image: its bytes inside the file, and its size as its own header gives it
// (BITMAPINFOHEADER width and half the height, or the PNG IHDR size).
struct IconImage {
  size_t offset = 0;
  size_t size = 0;
  int width = 0;
  int height = 0;
  bool png = false;
};

// False when the directory, the chosen image or its header is not wholly inside the bytes,
// or that header gives no usable size.
bool FindIconImage(const uint8_t* data, size_t size, IconImage* out);

}  // namespace tessivar
