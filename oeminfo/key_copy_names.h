#pragma once
// The names of the copies of the OEM key in their folder, and which of them go.
//
// A copy is "OEMInformation-YYYYMMDD-HHMMSS-mmm.reg", the time it was taken in UTC (so that
// the names sort by time whatever the time zone and summer time do), and the first copy ever
// taken on the computer, which holds its original values and is never deleted,
// "OEMInformation-YYYYMMDD-HHMMSS-mmm-original.reg". Of the later copies the newest ten stay.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

// Milliseconds since 1601-01-01 00:00 UTC: a FILETIME divided by 10,000.
using CopyTime = uint64_t;

constexpr std::size_t kLaterCopiesKept = 10;

struct CopyName {
  CopyTime time = 0;
  bool original = false;
};

std::string CopyFileName(const CopyName& copy);
// Nothing for a name that is not a copy's (letters in any case), or a time that is no date.
std::optional<CopyName> ParseCopyFileName(std::string_view name);

// The next copy among the files `existing` of the folder: the original when there is none yet;
// its time `now`, or one millisecond after the newest copy where that is later, so that the
// names keep the order the copies were taken in after the clock has gone back.
CopyName NextCopy(const std::vector<std::string>& existing, CopyTime now);

// The copies to delete once a new one is among `existing`: every later copy but the newest
// kLaterCopiesKept. Never an original, never a file that is not named as a copy.
std::vector<std::string> CopiesToDelete(const std::vector<std::string>& existing);

}  // namespace tessivar
