#include "shell/run_directory.h"

namespace tessivar {

bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::string::size_type LastBackslash(const std::string& path, const LeadBytePredicate& isLeadByte) {
  std::string::size_type last = std::string::npos;
  for (std::string::size_type i = 0; i < path.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(path[i]);
    if (isLeadByte(b)) {
      ++i;  // the trail byte may be 0x5C and is no separator
      continue;
    }
    if (b == '\\') last = i;
  }
  return last;
}

std::string RunDirectoryOf(const std::string& modulePath, const LeadBytePredicate& isLeadByte) {
  const auto cut = LastBackslash(modulePath, isLeadByte);
  return cut == std::string::npos ? modulePath : modulePath.substr(0, cut);
}

}  // namespace tessivar
