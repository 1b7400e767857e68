#pragma once
// Walking ANSI text without splitting a character: a lead byte and the byte after it are one
// character, whatever that second byte is. Which bytes lead depends on the code page: in code
// page 936 (the program's own texts, and the process's on a Chinese Windows 7) the trail byte
// may be 0x5C ('\') or 0x7C ('|'); in UTF-8 (the process's where the manifest's activeCodePage
// is honoured) no byte of a character of several bytes is below 0x80, so every ASCII byte is a
// character by itself, and the scan may take every byte alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tessivar {

using LeadBytePredicate = std::function<bool(unsigned char)>;

// The code pages the program's texts meet.
inline constexpr uint32_t kGbkCodePage = 936;     // the program's own texts
inline constexpr uint32_t kUtf8CodePage = 65001;  // the process's, where Windows honours the manifest's

// Lead bytes of code page 936 (GBK): 0x81 to 0xFE. 0x80 and 0xFF stand alone.
bool IsGbkLeadByte(unsigned char b);

// Whether `b` leads a two-byte character in the ANSI code page `codePage`: the lead-byte ranges
// Windows gives its double-byte code pages (932, 936, 949, 950 and 1361); none in UTF-8 and in
// the single-byte code pages, whose scans may take every byte alone.
bool IsLeadByteIn(uint32_t codePage, unsigned char b);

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
