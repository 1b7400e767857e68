#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/double_byte.h"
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

// The ranges Windows gives its double-byte code pages (GetCPInfo's LeadByte), at their edges;
// UTF-8 and the single-byte code pages have none.
TEST(DoubleByte, LeadBytesByCodePage) {
  struct Case {
    uint32_t codePage;
    unsigned char byte;
    bool lead;
  } cases[] = {
      {936, 0x80, false},   {936, 0x81, true},    {936, 0xFE, true},   {936, 0xFF, false},   {936, 0x5C, false},
      {949, 0x81, true},    {949, 0xFE, true},    {950, 0x80, false},  {950, 0x81, true},    {950, 0xFF, false},
      {932, 0x80, false},   {932, 0x81, true},    {932, 0x9F, true},   {932, 0xA0, false},   {932, 0xDF, false},
      {932, 0xE0, true},    {932, 0xFC, true},    {932, 0xFD, false},  {1361, 0x83, false},  {1361, 0x84, true},
      {1361, 0xD3, true},   {1361, 0xD4, false},  {1361, 0xD8, true},  {1361, 0xDE, true},   {1361, 0xDF, false},
      {1361, 0xE0, true},   {1361, 0xF9, true},   {1361, 0xFA, false}, {65001, 0x81, false}, {65001, 0xC2, false},
      {65001, 0xE6, false}, {65001, 0xF4, false}, {1252, 0x81, false}, {1252, 0xE6, false},  {0, 0x81, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLeadByteIn(c.codePage, c.byte), c.lead) << c.codePage << " " << int{c.byte};
  for (int b = 0; b < 256; ++b) EXPECT_EQ(IsLeadByteIn(936, static_cast<unsigned char>(b)), IsGbkLeadByte(b)) << b;
}

// A path or command scanned by the rule of the code page it is in. In 936 a trail byte can be a
// backslash (淺 is 9C 5C); in UTF-8 no byte of a character of several bytes is below 0x80, so
// neither a cut nor an invalid sequence hides one, and nothing is read past the end.
TEST(DoubleByte, TheBackslashesOfAPathAreThoseOfItsCodePage) {
  struct Case {
    const char* what;
    uint32_t codePage;
    std::string text;
    size_t lastBackslash;
  } cases[] = {
      {"淺 in 936", 936, "C:\\淺", 2},        // 43 3A 5C 9C 5C
      {"淺 in UTF-8", 65001, u8"C:\\淺", 2},  // 43 3A 5C E6 B7 BA
      {"UTF-8 淺 then a backslash", 65001, u8"C:\\淺\\b", 6},
      {"the same bytes read as 936", 936, u8"C:\\淺\\b", 2},  // BA 5C taken for one character
      {"936 淺 read as UTF-8", 65001, "C:\\淺", 4},           // its trail byte is a backslash there
      {"UTF-8 cut after its lead byte", 65001, "C:\\\xE6", 2},
      {"UTF-8 cut inside", 65001, "C:\\\xE6\xB7", 2},
      {"a lead byte before a backslash", 65001, "a\xE6\\b", 2},
      {"a continuation byte alone", 65001, "\x80\\\xBF", 1},
      {"overlong and never-valid bytes", 65001, "\xC0\xAF\\\xFE\xFF", 2},
      {"a 936 lead byte at the end", 936, "a\\\x9C", 1},
      {"empty", 65001, "", std::string::npos},
  };
  for (const Case& c : cases) {
    const LeadBytePredicate rule = [&c](unsigned char b) { return IsLeadByteIn(c.codePage, b); };
    EXPECT_EQ(LastSingleByte(c.text, '\\', rule), c.lastBackslash) << c.what;
    // Every index visited once, in order, inside the text; in UTF-8 every byte.
    std::vector<size_t> visited;
    ForEachSingleByte(c.text, rule, [&](size_t i) { visited.push_back(i); });
    for (size_t k = 0; k < visited.size(); ++k) {
      EXPECT_LT(visited[k], c.text.size()) << c.what;
      if (k > 0) {
        EXPECT_GT(visited[k], visited[k - 1]) << c.what;
      }
    }
    if (c.codePage == 65001) EXPECT_EQ(visited.size(), c.text.size()) << c.what;
  }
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

// The run directory is cut at the last backslash that is a character by itself.
TEST(DoubleByte, TheRunDirectoryIsCutOutsideDoubleByteCharactersAtTheBoundaryBytes) {
  struct Case {
    const char* tail;
    const char* directory;
  } cases[] = {
      {"\x80", "Key\\A\x80"},          // 0x80 leads no pair in code page 936: the backslash after it divides
      {"\xFF", "Key\\A\xFF"},          // nor does 0xFF
      {"\x81", "Key"},                 // 0x81 does: the backslash after it is its trail byte
      {"\xFE", "Key"},                 // so does 0xFE
      {"\x81\x5C", "Key\\A\x81\x5C"},  // a whole pair ending in 0x5C, then a real backslash
  };
  for (const Case& c : cases) {
    const std::string path = std::string("Key\\A") + c.tail + "\\Name";
    EXPECT_EQ(RunDirectoryOf(path, IsGbkLeadByte), c.directory) << testing::PrintToString(path);
  }
}

}  // namespace
}  // namespace tessivar
