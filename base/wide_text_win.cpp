/*
 * Converts text in the process's ANSI code page to UTF-16 with two calls to MultiByteToWideChar:
 * the first sizes the buffer and the second fills it.
 */
#include "base/wide_text_win.h"

#include <windows.h>

#include <climits>

namespace tessivar {

std::wstring Widened(std::string_view text) {
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return std::wstring();
  const int length = static_cast<int>(text.size());
  // With a null buffer, the call only returns how many UTF-16 units are needed. The length is
  // passed explicitly, so no terminating NUL is counted.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  const int written = MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), needed);
  wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return wide;
}

}  // namespace tessivar
