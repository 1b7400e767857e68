// The copies' names: their time in UTC, the original marked, and which copies go.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "oeminfo/key_copy_names.h"

namespace tessivar {
namespace {

// Milliseconds since 1601-01-01 UTC, worked out apart (Python's datetime).
constexpr CopyTime kMay1st2024 = 13359044707123;   // 2024-05-01 13:45:07.123
constexpr CopyTime kLeapDay2024 = 13353724799999;  // 2024-02-29 23:59:59.999
constexpr CopyTime kLastOf9999 = 265046774399999;  // 9999-12-31 23:59:59.999
constexpr CopyTime kSecond = 1000, kDay = 86400000;

// Each case must also parse back to the same time and original flag. The millisecond after
// kLeapDay2024 rolls over into the next month, and time 0 gives the earliest name.
TEST(CopyFileName, IsTheUtcTimeToTheMillisecondAndReadsBack) {
  struct Case {
    CopyName copy;
    std::string name;
  } cases[] = {
      {{kMay1st2024, false}, "OEMInformation-20240501-134507-123.reg"},
      {{kMay1st2024, true}, "OEMInformation-20240501-134507-123-original.reg"},
      {{kLeapDay2024, false}, "OEMInformation-20240229-235959-999.reg"},
      {{kLeapDay2024 + 1, false}, "OEMInformation-20240301-000000-000.reg"},
      {{0, true}, "OEMInformation-16010101-000000-000-original.reg"},
      {{kLastOf9999, false}, "OEMInformation-99991231-235959-999.reg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyFileName(c.copy), c.name);
    const auto back = ParseCopyFileName(c.name);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(back->time, c.copy.time) << c.name;
    EXPECT_EQ(back->original, c.copy.original) << c.name;
  }
  // Past what four digits of a year can name, the last name that can.
  EXPECT_EQ(CopyFileName({kLastOf9999 + kDay, false}), "OEMInformation-99991231-235959-999.reg");
}

// The prefix and extension match in any letter case. The other names are refused: digits missing
// or extra, a dash moved, a letter O for a zero, a date or time that cannot exist, a year before
// 1601, and text before or after the name, including the empty name.
TEST(ParseCopyFileName, TakesACopysNameInAnyCaseAndNothingElse) {
  EXPECT_TRUE(ParseCopyFileName("oeminformation-20240501-134507-123-ORIGINAL.REG").has_value());
  for (const char* other : {
           "OEMInformation.reg",
           "OEMInformation-20240501-134507-123.reg.1a2b3c4d.tmp",  // a copy being written
           "OEMInformation-20240501-134507-123.txt",
           "OEMInformation-20240501-134507-123-original.reg.bak",
           "OEMInformation-20240501-134507-12.reg",
           "OEMInformation-2024050-1134507-123.reg",
           "OEMInformation-20240501-134507-1234.reg",
           "OEMInformation-2024O501-134507-123.reg",
           "OEMInformation-20240431-134507-123.reg",  // 31 April
           "OEMInformation-20230229-134507-123.reg",  // 29 February of a common year
           "OEMInformation-20241301-134507-123.reg",
           "OEMInformation-20240501-244507-123.reg",
           "OEMInformation-20240501-136007-123.reg",
           "OEMInformation-20240501-134560-123.reg",
           "OEMInformation-15991231-235959-999.reg",  // before 1601
           "xOEMInformation-20240501-134507-123.reg",
           "",
       }) {
    EXPECT_FALSE(ParseCopyFileName(other).has_value()) << other;
  }
}

TEST(NextCopy, IsTheOriginalUntilThereIsOneAndAlwaysNamedAfterTheNewest) {
  const std::string original = "OEMInformation-20240501-134507-123-original.reg";
  const std::string later = "OEMInformation-20240601-000000-000.reg";
  // 30 days and 10:14:52.877 after 13:45:07.123 is the next midnight, the exact time named in
  // later.
  const CopyTime june1st = kMay1st2024 + 30 * kDay + 10 * 3600 * kSecond + 14 * 60 * kSecond + 52 * kSecond + 877;
  struct Case {
    const char* what;
    std::vector<std::string> existing;
    CopyTime now;
    CopyName next;
  } cases[] = {
      {"empty folder", {}, kMay1st2024, {kMay1st2024, true}},
      {"only files of others", {"readme.txt", "OEMInformation.reg"}, kMay1st2024, {kMay1st2024, true}},
      {"a later copy, no original (deleted by hand)", {later}, june1st + kDay, {june1st + kDay, true}},
      {"an original", {original}, kMay1st2024 + kSecond, {kMay1st2024 + kSecond, false}},
      {"the clock went back", {original, later}, kMay1st2024 - kDay, {june1st + 1, false}},
      {"the same millisecond", {original}, kMay1st2024, {kMay1st2024 + 1, false}},
  };
  // The next copy is marked original when no existing name parses as an original. Its time is now,
  // or one millisecond past the newest copy when now is not after it, as the clock-back and
  // same-millisecond cases show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CopyName next = NextCopy(c.existing, c.now);
    EXPECT_EQ(next.time, c.next.time);
    EXPECT_EQ(next.original, c.next.original);
  }
}

// Originals do not count toward the ten. An original with ten later copies deletes nothing; eleven
// later copies delete the oldest, later(1).
TEST(CopiesToDelete, KeepsEveryOriginalAndTheNewestTenLaterCopies) {
  // Later copies come n seconds after kMay1st2024, so a larger n is newer.
  const auto later = [](int n) { return CopyFileName({kMay1st2024 + static_cast<CopyTime>(n) * kSecond, false}); };
  const std::string original = CopyFileName({kMay1st2024 - kDay, true});
  const std::string secondOriginal = CopyFileName({kMay1st2024 + 100 * kSecond, true});  // two programs at once
  std::vector<std::string> eleven;
  for (int n = 1; n <= 11; ++n) eleven.push_back(later(n));
  std::vector<std::string> fifteenShuffled;
  // Sorting by time keeps copies 6 to 15 and deletes 1 to 5, listed newest first, whatever the
  // input order.
  for (int n : {9, 3, 15, 1, 12, 7, 5, 14, 2, 11, 8, 4, 13, 10, 6}) fifteenShuffled.push_back(later(n));
  struct Case {
    const char* what;
    std::vector<std::string> existing;
    std::vector<std::string> deleted;
  } cases[] = {
      {"none yet", {}, {}},
      {"the original and ten",
       {original, later(1), later(2), later(3), later(4), later(5), later(6), later(7), later(8), later(9), later(10)},
       {}},
      {"eleven later", eleven, {later(1)}},
      {"fifteen in any order, two originals", fifteenShuffled, {later(5), later(4), later(3), later(2), later(1)}},
      {"others' files stay", {"OEMInformation-20240501-134507-123.reg.00c0ffee.tmp", "notes.txt", later(1)}, {}},
  };
  // Both originals join the fifteen. secondOriginal is newer than every later copy, yet it is
  // neither counted nor deleted.
  cases[3].existing.push_back(original);
  cases[3].existing.push_back(secondOriginal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Names that do not parse are passed over, so the single later copy among them stays.
    EXPECT_EQ(CopiesToDelete(c.existing), c.deleted);
  }
}

}  // namespace
}  // namespace tessivar
