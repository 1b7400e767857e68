#include "base/drawn_text_win.h"

#include <cstring>
#include <string>
#include <string_view>

#include "base/code_page_win.h"

namespace tessivar {
namespace {

// Called from window procedures: no exception may leave (no memory for the copy: nothing drawn).
bool Widened(const char* text, int length, std::wstring* wide) noexcept {
  if (text == nullptr) return false;
  try {
    const std::string_view view(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    return WidenText(view, CP_ACP, wide) == ERROR_SUCCESS;
  } catch (...) {
    return false;
  }
}

}  // namespace

int DrawProcessText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  std::wstring wide;
  if (!Widened(text, length, &wide)) return 0;
  return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

bool MeasureProcessText(HDC dc, const char* text, int length, SIZE* extent) {
  std::wstring wide;
  if (!Widened(text, length, &wide)) return false;
  return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), extent) != FALSE;
}

}  // namespace tessivar
