#include "base/file_dialog_request.h"

#include <algorithm>
#include <cstring>

namespace tessivar {
namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Calls visit(index) for every single-byte "|" of the text; in code page 936 a trail
// byte may be 0x7C.
template <typename Visit>
void ForEachBar(const std::string& text, const LeadBytePredicate& isLeadByte, Visit visit) {
  ForEachSingleByte(text, isLeadByte, [&](size_t i) {
    if (text[i] == '|') visit(i);
  });
}

}  // namespace

std::string BuildFilterList(const std::string& filter, const LeadBytePredicate& isLeadByte) {
  std::string list = filter;
  while (!list.empty() && IsTrailingSpace(list.back())) list.pop_back();
  if (list.empty()) return list;

  // Ends in "||" only when the last two characters are bars, not merely the last two bytes.
  size_t lastBar = std::string::npos, barBefore = std::string::npos;
  ForEachBar(list, isLeadByte, [&](size_t i) {
    barBefore = lastBar;
    lastBar = i;
  });
  const size_t n = list.size();
  if (!(n >= 2 && lastBar == n - 1 && barBefore == n - 2)) list += "||";

  ForEachBar(list, isLeadByte, [&](size_t i) { list[i] = '\0'; });
  return list;
}

void SetRequestFileName(const std::string& text, std::array<char, kFileNameBufferSize>* buffer) {
  const size_t kept = std::min(text.size(), kFileNameBufferSize - 1);
  std::memcpy(buffer->data(), text.data(), kept);
  (*buffer)[kept] = '\0';
}

}  // namespace tessivar
