#pragma once
// What Windows says about a DPI other than the system's, where it can (Windows 10 1607 and
// later, looked up at run time); elsewhere its answers for the system's DPI, the only one a
// window has there.

#include <windows.h>

#include <cstdint>
#include <optional>

namespace tessivar {

// The DPI of the monitor the window is on (GetDpiForWindow), or 0 where Windows cannot tell.
int32_t WindowDpi(HWND window);

// GetSystemMetrics(index) as a system set to `dpi` answers it.
int SystemMetricForDpi(int index, int32_t dpi);

// The height of the title bar and borders of a top-level window of `style` and `exStyle`
// (no menu) at `dpi`; nothing where Windows cannot tell.
std::optional<int32_t> FrameHeightForDpi(DWORD style, DWORD exStyle, int32_t dpi);

}  // namespace tessivar
