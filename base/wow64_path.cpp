#include "base/wow64_path.h"

namespace tessivar {
namespace {

constexpr std::string::size_type kNoMatch = std::string::npos;
constexpr std::string::size_type kMaxPathBytes = 259;  // MAX_PATH less the terminating NUL

// 2 for a lead byte with a byte after it, else 1. The trail byte may be 0x5C or a letter.
std::string::size_type CharLength(const std::string& s, std::string::size_type i, const LeadBytePredicate& isLeadByte) {
  return isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Matches `prefix` in `path` from `at`, character by character: a double-byte character only
// by its exact bytes, a single-byte one with ASCII letters in either case. Both strings are
// read in characters, so a match ends on a character boundary of each. Gives the end of the
// match in `path`, or kNoMatch.
std::string::size_type MatchAt(const std::string& path, std::string::size_type at, const std::string& prefix,
                               const LeadBytePredicate& isLeadByte) {
  std::string::size_type i = at;
  std::string::size_type j = 0;
  while (j < prefix.size()) {
    if (i >= path.size()) return kNoMatch;
    const auto n = CharLength(path, i, isLeadByte);
    if (n != CharLength(prefix, j, isLeadByte)) return kNoMatch;
    if (n == 2 ? path.compare(i, 2, prefix, j, 2) != 0 : FoldAscii(path[i]) != FoldAscii(prefix[j])) return kNoMatch;
    i += n;
    j += n;
  }
  return i;
}

// The Windows folder without a trailing backslash ("C:\" at a drive's root gives "C:"); a
// 0x5C that ends a double-byte character is part of the name and stays.
std::string WithoutTrailingBackslash(const std::string& dir, const LeadBytePredicate& isLeadByte) {
  std::string::size_type last = kNoMatch;
  for (std::string::size_type i = 0; i < dir.size(); i += CharLength(dir, i, isLeadByte)) last = i;
  if (last != kNoMatch && last == dir.size() - 1 && dir[last] == '\\') return dir.substr(0, last);
  return dir;
}

// `path` with the folder `from` right below the Windows folder written as `to`, when the path
// is that folder or lies below it.
std::string ReplaceWindowsSubfolder(const std::string& path, const std::string& windowsDir, const std::string& from,
                                    const std::string& to, const LeadBytePredicate& isLeadByte) {
  const std::string dir = WithoutTrailingBackslash(windowsDir, isLeadByte);
  if (dir.empty()) return path;
  const auto dirEnd = MatchAt(path, 0, dir, isLeadByte);
  // 0x5C is never a lead byte, so a backslash at a character boundary is a separator.
  if (dirEnd == kNoMatch || dirEnd >= path.size() || path[dirEnd] != '\\') return path;
  const auto folderStart = dirEnd + 1;
  const auto folderEnd = MatchAt(path, folderStart, from, isLeadByte);
  if (folderEnd == kNoMatch || (folderEnd < path.size() && path[folderEnd] != '\\')) return path;
  std::string result = path.substr(0, folderStart) + to + path.substr(folderEnd);
  if (result.size() > kMaxPathBytes) return path;
  return result;
}

}  // namespace

std::string PreviewPath(const std::string& path, const std::string& windowsDir, const LeadBytePredicate& isLeadByte) {
  return ReplaceWindowsSubfolder(path, windowsDir, "System32", "Sysnative", isLeadByte);
}

std::string StoredPath(const std::string& path, const std::string& windowsDir, const LeadBytePredicate& isLeadByte) {
  return ReplaceWindowsSubfolder(path, windowsDir, "Sysnative", "System32", isLeadByte);
}

}  // namespace tessivar
