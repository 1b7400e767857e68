#include "base/double_byte.h"

namespace tessivar {

bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::size_t LastSingleByte(std::string_view text, char c, const LeadBytePredicate& isLeadByte) {
  std::size_t last = std::string_view::npos;
  ForEachSingleByte(text, isLeadByte, [&](std::size_t i) {
    if (text[i] == c) last = i;
  });
  return last;
}

}  // namespace tessivar
