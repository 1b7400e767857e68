#include "shell/run_directory.h"

namespace tessivar {

std::string RunDirectoryOf(const std::string& modulePath, const LeadBytePredicate& isLeadByte) {
  const auto cut = LastSingleByte(modulePath, '\\', isLeadByte);
  return cut == std::string::npos ? modulePath : modulePath.substr(0, cut);
}

}  // namespace tessivar
