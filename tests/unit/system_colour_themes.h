#pragma once
// System colours of the themes the colour tests run under, as COLORREF words (0x00BBGGRR).

#include <cstdint>

#include "base/colour_scheme.h"

namespace tessivar::themes {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Windows 7's default colours, and two of its high-contrast themes as they set them
// (button face, button text, window, window text, hot light).
inline SystemColours Standard() { return {0xF0F0F0, 0x000000, 0xFFFFFF, 0x000000, 0xCC6600}; }
inline SystemColours HighContrastBlack() { return {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x00FFFF}; }
inline SystemColours HighContrastWhite() { return {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0x9F0000}; }

}  // namespace tessivar::themes
