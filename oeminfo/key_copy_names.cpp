#include "oeminfo/key_copy_names.h"

#include <algorithm>
#include <utility>

namespace tessivar {
namespace {

constexpr std::string_view kPrefix = "oeminformation-";
constexpr std::string_view kOriginalSuffix = "-original.reg";
constexpr std::string_view kSuffix = ".reg";

constexpr CopyTime kMsPerDay = 86400000;
// 1601-01-01, the start of CopyTime, counted from 1970-01-01.
constexpr int64_t kDaysBefore1970 = -134774;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (the algorithms
// of Howard Hinnant's "chrono-Compatible Low-Level Date Algorithms").
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The last moment a four-digit year can name: 9999-12-31 23:59:59.999.
constexpr CopyTime kLastNamedTime =
    static_cast<CopyTime>(DaysFromCivil(9999, 12, 31) - kDaysBefore1970 + 1) * kMsPerDay - 1;

struct Date {
  int64_t year;
  unsigned month, day;
};

Date CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

void AppendDigits(std::string& out, uint64_t value, int width) {
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i, value /= 10)
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  out += digits;
}

// The number of `width` digits at `at`, or nothing.
std::optional<unsigned> Digits(std::string_view text, std::size_t at, std::size_t width) {
  unsigned value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::vector<std::pair<CopyName, std::string>> Copies(const std::vector<std::string>& names) {
  std::vector<std::pair<CopyName, std::string>> copies;
  for (const std::string& name : names) {
    if (const auto copy = ParseCopyFileName(name)) copies.emplace_back(*copy, name);
  }
  return copies;
}

}  // namespace

std::string CopyFileName(const CopyName& copy) {
  const CopyTime time = std::min(copy.time, kLastNamedTime);
  const Date date = CivilFromDays(static_cast<int64_t>(time / kMsPerDay) + kDaysBefore1970);
  const CopyTime ms = time % kMsPerDay;
  std::string name = "OEMInformation-";
  AppendDigits(name, static_cast<uint64_t>(date.year), 4);
  AppendDigits(name, date.month, 2);
  AppendDigits(name, date.day, 2);
  name += '-';
  AppendDigits(name, ms / 3600000, 2);
  AppendDigits(name, ms / 60000 % 60, 2);
  AppendDigits(name, ms / 1000 % 60, 2);
  name += '-';
  AppendDigits(name, ms % 1000, 3);
  name += copy.original ? "-original.reg" : ".reg";
  return name;
}

std::optional<CopyName> ParseCopyFileName(std::string_view name) {
  const std::string lower = Lower(name);
  const std::string_view text = lower;
  // "oeminformation-" YYYYMMDD "-" HHMMSS "-" mmm, then the ending.
  constexpr std::size_t kTimeEnd = kPrefix.size() + 8 + 1 + 6 + 1 + 3;
  if (text.size() < kTimeEnd || text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  if (text[kPrefix.size() + 8] != '-' || text[kPrefix.size() + 15] != '-') return std::nullopt;
  const std::string_view ending = text.substr(kTimeEnd);
  CopyName copy;
  if (ending == kOriginalSuffix) {
    copy.original = true;
  } else if (ending != kSuffix) {
    return std::nullopt;
  }
  const auto year = Digits(text, kPrefix.size(), 4), month = Digits(text, kPrefix.size() + 4, 2),
             day = Digits(text, kPrefix.size() + 6, 2), hour = Digits(text, kPrefix.size() + 9, 2),
             minute = Digits(text, kPrefix.size() + 11, 2), second = Digits(text, kPrefix.size() + 13, 2),
             ms = Digits(text, kPrefix.size() + 16, 3);
  if (!year || !month || !day || !hour || !minute || !second || !ms) return std::nullopt;
  if (*year < 1601 || *month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  const int64_t days = DaysFromCivil(*year, *month, *day);
  const Date back = CivilFromDays(days);
  if (back.month != *month || back.day != *day) return std::nullopt;  // 31 April, 29 February of 2023
  copy.time = static_cast<CopyTime>(days - kDaysBefore1970) * kMsPerDay + *hour * 3600000ull + *minute * 60000ull +
              *second * 1000ull + *ms;
  return copy;
}

CopyName NextCopy(const std::vector<std::string>& existing, CopyTime now) {
  CopyName next{now, true};
  for (const auto& [copy, name] : Copies(existing)) {
    if (copy.original) next.original = false;
    next.time = std::max(next.time, copy.time + 1);
  }
  return next;
}

std::vector<std::string> CopiesToDelete(const std::vector<std::string>& existing) {
  std::vector<std::pair<CopyName, std::string>> later;
  for (auto& copy : Copies(existing)) {
    if (!copy.first.original) later.push_back(std::move(copy));
  }
  // Newest first; two names of one time (letters in another case) in a fixed order.
  std::sort(later.begin(), later.end(), [](const auto& a, const auto& b) {
    return a.first.time != b.first.time ? a.first.time > b.first.time : a.second > b.second;
  });
  std::vector<std::string> doomed;
  for (std::size_t i = kLaterCopiesKept; i < later.size(); ++i) doomed.push_back(later[i].second);
  return doomed;
}

}  // namespace tessivar
