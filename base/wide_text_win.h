#pragma once
// ANSI text as UTF-16, for what wants it whole (an accessible object's names are BSTRs).

#include <string>
#include <string_view>

namespace tessivar {

// Widened with the process's code page, the one its window texts are in.
std::wstring Widened(std::string_view text);

}  // namespace tessivar
