#include "oeminfo/registry_store.h"

#include "base/double_byte.h"

namespace tessivar {

ItemPathParts SplitItemPath(std::string_view itemPath) {
  // The item paths are the program's own code page 936 texts, whatever the system's code page.
  const auto separator = LastSingleByte(itemPath, '\\', IsGbkLeadByte);
  if (separator == std::string_view::npos) return {std::string_view(), itemPath};
  return {itemPath.substr(0, separator), itemPath.substr(separator + 1)};
}

}  // namespace tessivar
