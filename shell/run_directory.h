#pragma once
// The folder of the executable, cut from its full path without Windows.

#include <functional>
#include <string>

namespace tessivar {

using LeadBytePredicate = std::function<bool(unsigned char)>;

// Lead bytes of code page 936 (GBK): 0x81 to 0xFE.
bool IsGbkLeadByte(unsigned char b);

// Index of the last backslash that is not the second byte of a double-byte character,
// or npos. The scan steps over each lead byte and the byte after it.
std::string::size_type LastBackslash(const std::string& path, const LeadBytePredicate& isLeadByte);

// The part of `modulePath` before its last backslash; the whole path when there is none.
std::string RunDirectoryOf(const std::string& modulePath, const LeadBytePredicate& isLeadByte);

}  // namespace tessivar
