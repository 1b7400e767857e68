#include "base/double_byte.h"

namespace tessivar {

bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

bool IsLeadByteIn(uint32_t codePage, unsigned char b) {
  switch (codePage) {
    case 932:  // Shift-JIS
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case kGbkCodePage:
    case 949:  // Korean (Unified Hangul Code)
    case 950:  // Traditional Chinese (Big5)
      return b >= 0x81 && b <= 0xFE;
    case 1361:  // Korean (Johab)
      return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default:
      return false;
  }
}

std::size_t LastSingleByte(std::string_view text, char c, const LeadBytePredicate& isLeadByte) {
  std::size_t last = std::string_view::npos;
  ForEachSingleByte(text, isLeadByte, [&](std::size_t i) {
    if (text[i] == c) last = i;
  });
  return last;
}

}  // namespace tessivar
