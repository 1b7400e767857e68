#pragma once
// Walking ANSI text of a double-byte code page (936 for this program) without splitting a
// character: a lead byte and the byte after it are one character, whatever that second
// byte is. In code page 936 the trail byte may be 0x5C ('\') or 0x7C ('|').

#include <cstddef>
#include <functional>
#include <string_view>

namespace tessivar {

using LeadBytePredicate = std::function<bool(unsigned char)>;

// Lead bytes of code page 936 (GBK): 0x81 to 0xFE. 0x80 and 0xFF stand alone.
bool IsGbkLeadByte(unsigned char b);

// Calls visit(index) for every byte of `text` that is a character by itself, in order.
// A lead byte at the very end has no trail byte and is visited as itself.
template <typename Visit>
void ForEachSingleByte(std::string_view text, const LeadBytePredicate& isLeadByte, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (isLeadByte(b) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    visit(i);
  }
}

// Index of the last single-byte character `c` in `text`, or npos.
std::size_t LastSingleByte(std::string_view text, char c, const LeadBytePredicate& isLeadByte);

}  // namespace tessivar
