#pragma once
// Text of the process's code page that the program draws or measures itself. GDI's ANSI calls
// read their text in the system's code page even where the manifest has made the process's
// UTF-8, so the text is widened with the process's code page and drawn or measured in UTF-16.
// On a Chinese Windows 7 (both code pages 936) the pixels and numbers are those of DrawTextA
// and GetTextExtentPoint32A.

#include <windows.h>

namespace tessivar {

// DrawTextW of the text; `length` -1 for a NUL-terminated text. Draws nothing (0) when the
// text cannot be widened.
int DrawProcessText(HDC dc, const char* text, int length, RECT* rect, UINT format);

// GetTextExtentPoint32W of the text; false when it cannot be measured.
bool MeasureProcessText(HDC dc, const char* text, int length, SIZE* extent);

}  // namespace tessivar
