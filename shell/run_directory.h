#pragma once
// The folder of the executable, cut from its full path without Windows.

#include <string>

#include "base/double_byte.h"

namespace tessivar {

// The part of `modulePath` before its last backslash that is not the trail byte of a
// double-byte character; the whole path when there is none.
std::string RunDirectoryOf(const std::string& modulePath, const LeadBytePredicate& isLeadByte);

}  // namespace tessivar
