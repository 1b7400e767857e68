#pragma once
// The logo preview: a self-painted box that previews a picture at its natural size.

#include <string>

#include "base/child_window_win.h"
#include "logo/byte_buffer.h"

namespace tessivar {

bool RegisterPictureBoxClass(HINSTANCE instance);
HWND CreatePictureBox(HINSTANCE instance, const ChildWindowLayout& layout);

// Keeps the bytes as the box's picture, decodes them and repaints. Empty bytes, or bytes
// of no known or no decodable picture, leave the box blank. A picture shown is named by
// `fileName` to screen readers; a blank box says it shows none.
void SetPicture(HWND box, ByteBuffer bytes, const std::string& fileName);

}  // namespace tessivar
