#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/double_byte.h"
#include "oeminfo/registry_store.h"
#include "shell/run_directory.h"

namespace tessivar {
namespace {

TEST(DoubleByte, LeadBytesOfCodePage936) {
  struct Case {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false},
               {0x81, true},  {0xA1, true},  {0xFE, true},  {0xFF, false}};
  for (const auto& c : cases) EXPECT_EQ(IsGbkLeadByte(c.byte), c.lead) << int{c.byte};
}

// Which bytes the scan visits as characters by themselves; a '\' right after a lead byte
// is the second half of a character and never a separator.
TEST(DoubleByte, TheScanStepsOverEveryTrailByte) {
  struct Case {
    std::string text;
    std::vector<size_t> visited;
    size_t lastBackslash;
  } cases[] = {
      {"a\\b", {0, 1, 2}, 1},
      {"\x81\\", {}, std::string::npos},          // 乗-like pair: 81 5C
      {"\x80\\", {0, 1}, 1},                      // 0x80 stands alone
      {"\xFF\\", {0, 1}, 1},                      // so does 0xFF
      {"\xFE\\\\", {2}, 2},                       // FE 5C is a pair, then a real '\'
      {"\\\x81", {0, 1}, 0},                      // a lead byte at the end stands alone
      {"\x81\x81\x81\\", {}, std::string::npos},  // 81 81 | 81 5C
      {"", {}, std::string::npos},
  };
  for (const auto& c : cases) {
    std::vector<size_t> visited;
    ForEachSingleByte(c.text, IsGbkLeadByte, [&](size_t i) { visited.push_back(i); });
    EXPECT_EQ(visited, c.visited) << testing::PrintToString(c.text);
    EXPECT_EQ(LastSingleByte(c.text, '\\', IsGbkLeadByte), c.lastBackslash) << testing::PrintToString(c.text);
  }
}

// The registry's item paths and the run directory cut by the same rule.
TEST(DoubleByte, ItemPathsAndTheRunDirectoryAgreeAtTheBoundaryBytes) {
  for (const char* tail : {"\x80", "\x81", "\xFE", "\xFF", "\x81\x5C"}) {
    const std::string path = std::string("Key\\A") + tail + "\\Name";
    const ItemPathParts parts = SplitItemPath(path);
    const std::string directory = RunDirectoryOf(path, IsGbkLeadByte);
    EXPECT_EQ(std::string(parts.keyPath), directory) << testing::PrintToString(path);
  }
  // 0x80 leads no pair in code page 936: the backslash after it divides.
  EXPECT_EQ(SplitItemPath("Key\x80\\Name").valueName, "Name");
  // 0x81 does: the backslash after it is its trail byte.
  EXPECT_EQ(SplitItemPath("Key\x81\\Name").valueName, "Key\x81\\Name");
}

}  // namespace
}  // namespace tessivar
