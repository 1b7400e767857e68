#pragma once

#include <windows.h>

#include <string>

namespace tessivar {

// A window's whole text, however long: the buffer is sized from the window itself.
std::string WindowText(HWND window);

}  // namespace tessivar
