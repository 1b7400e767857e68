#include "oeminfo/registry_store.h"

namespace tessivar {

ItemPathParts SplitItemPath(std::string_view itemPath) {
  std::string_view::size_type separator = std::string_view::npos;
  for (std::string_view::size_type i = 0; i < itemPath.size(); ++i) {
    const auto byte = static_cast<unsigned char>(itemPath[i]);
    if (byte >= 0x80) {
      ++i;  // the trail byte, which may be 0x5C, is never a separator
    } else if (byte == '\\') {
      separator = i;
    }
  }
  if (separator == std::string_view::npos) return {std::string_view(), itemPath};
  return {itemPath.substr(0, separator), itemPath.substr(separator + 1)};
}

}  // namespace tessivar
