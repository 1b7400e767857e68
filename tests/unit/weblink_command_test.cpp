#include <gtest/gtest.h>

#include <string>

#include "weblink/link_command.h"

namespace tessivar {
namespace {

TEST(FallbackCommandLine, PutsTheTargetWhereThePlaceholderStood) {
  const std::string target = "https://pumbrick.blog/";
  struct Case {
    const char* registered;
    const char* expected;
  } cases[] = {
      // quoted placeholder: cut at its opening quote
      {R"("C:\Program Files\Browser\browser.exe" -- "%1")", R"("C:\Program Files\Browser\browser.exe" -- )"},
      // the first quoted one wins, even after a bare one is seen later
      {R"(b.exe "%1" "%1")", R"(b.exe )"},
      // a bare %1 before a quoted one: the quoted one is still the cut
      {R"(b.exe %1 "%1")", R"(b.exe %1 )"},
      // bare placeholder only
      {R"(C:\b.exe -url %1)", R"(C:\b.exe -url )"},
      {R"(b.exe -nohome"%1)", R"(b.exe -nohome")"},
      // a lone quote around %1 on one side only is not the quoted form
      {R"(b.exe "%1 x")", R"(b.exe ")"},
      // no placeholder: the whole command, then the target
      {R"("C:\b.exe")", R"("C:\b.exe")"},
      {R"(b.exe %2 %)", R"(b.exe %2 %)"},
      {"", ""},
      // placeholder at the very start
      {R"("%1")", ""},
      {"%1", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FallbackCommandLine(c.registered, target), std::string(c.expected) + " " + target)
        << "registered: " << c.registered;
  }
}

TEST(FallbackCommandLine, KeepsAnEmptyTargetAfterTheSpace) {
  EXPECT_EQ(FallbackCommandLine(R"(b.exe "%1")", ""), "b.exe  ");
}

TEST(FallbackCommandLine, HoldsLongCommandsAndTargetsWhole) {
  const std::string registered = std::string(259, 'c');  // the most a read can give
  const std::string target = "https://pumbrick.blog/" + std::string(5000, 'p');
  EXPECT_EQ(FallbackCommandLine(registered, target), registered + " " + target);
  const std::string quoted = std::string(255, 'c') + "\"%1\"";
  EXPECT_EQ(FallbackCommandLine(quoted, target), std::string(255, 'c') + " " + target);
}

TEST(TextFromRegistryValue, StopsAtTheFirstNul) {
  const char data[] = "htmlfile\0junk";
  EXPECT_EQ(TextFromRegistryValue(data, sizeof data), "htmlfile");
  EXPECT_EQ(TextFromRegistryValue("\0abc", 4), "");
  EXPECT_EQ(TextFromRegistryValue(nullptr, 10), "");
  EXPECT_EQ(TextFromRegistryValue(data, 0), "");
}

TEST(TextFromRegistryValue, NeverReadsPastTheLimitOrTheReportedSize) {
  // A full 260-byte buffer with no terminator: exactly 260 bytes come out.
  const std::string full(kRegistryValueLimit, 'x');
  const std::string atLimit = TextFromRegistryValue(full.data(), full.size());
  EXPECT_EQ(atLimit, full);
  // A size larger than the limit (a lying read) is held to the limit.
  const std::string longer(kRegistryValueLimit + 40, 'y');
  EXPECT_EQ(TextFromRegistryValue(longer.data(), longer.size()).size(), kRegistryValueLimit);
  // The reported size counts: bytes after it are not taken even without a NUL.
  EXPECT_EQ(TextFromRegistryValue("abcdef", 3), "abc");
  // 259 characters and the terminator, the longest value that reads as a text.
  std::string terminated(kRegistryValueLimit - 1, 'z');
  terminated.push_back('\0');
  EXPECT_EQ(TextFromRegistryValue(terminated.data(), terminated.size()), std::string(kRegistryValueLimit - 1, 'z'));
}

TEST(FallbackCommandLine, BuildsFromValuesAtTheReadLimit) {
  // A class name and command that both fill the read buffer.
  std::string command(kRegistryValueLimit, 'a');
  command.replace(kRegistryValueLimit - 4, 4, "\"%1\"");
  const std::string registered = TextFromRegistryValue(command.data(), command.size());
  EXPECT_EQ(FallbackCommandLine(registered, "https://x/"),
            std::string(kRegistryValueLimit - 4, 'a') + " https://x/");
  // The placeholder cut off by the limit: its first half stays part of the command.
  std::string split(kRegistryValueLimit - 2, 'b');
  split += "\"%1\"";
  const std::string cutByLimit = TextFromRegistryValue(split.data(), split.size());
  EXPECT_EQ(FallbackCommandLine(cutByLimit, "t"), std::string(kRegistryValueLimit - 2, 'b') + "\"% t");
}

TEST(SplitCommandLine, FindsTheProgramAsCreateProcessDoes) {
  struct Case {
    const char* line;
    const char* program;
    const char* arguments;
  } cases[] = {
      // a quoted program, spaces inside; the blanks after it are not part of the arguments
      {R"("C:\Program Files\Browser\b.exe" -page  https://x/)", R"(C:\Program Files\Browser\b.exe)",
       "-page  https://x/"},
      // unquoted: up to the first blank, whatever follows
      {R"(C:\Program Files\b.exe https://x/)", R"(C:\Program)", R"(Files\b.exe https://x/)"},
      {"b.exe\t-x  https://x/", "b.exe", "-x  https://x/"},
      // arguments right after the closing quote
      {R"("b.exe"-x https://x/)", "b.exe", "-x https://x/"},
      // quotes later in the line stay in the arguments
      {R"(b.exe "a b" c)", "b.exe", R"("a b" c)"},
      {R"(b.exe "%1" x)", "b.exe", R"("%1" x)"},
      // an unclosed quote takes the rest of the line
      {R"("C:\b c.exe -x)", R"(C:\b c.exe -x)", ""},
      // no program at all: a leading blank (a registered command of "%1" alone), empty quotes
      {" https://x/", "", "https://x/"},
      {R"(  "b.exe" x)", "", R"("b.exe" x)"},
      {R"("" https://x/)", "", "https://x/"},
      {"", "", ""},
      {"   ", "", ""},
      // code page 936 bytes pass as they are (乗 ends in 0x5C)
      {"\"C:\\\x81\x5C\\b.exe\" \xC6\xE4", "C:\\\x81\x5C\\b.exe", "\xC6\xE4"},
  };
  for (const auto& c : cases) {
    const CommandLineParts parts = SplitCommandLine(c.line);
    EXPECT_EQ(parts.program, c.program) << "line: " << c.line;
    EXPECT_EQ(parts.arguments, c.arguments) << "line: " << c.line;
  }
}

TEST(SplitCommandLine, SplitsTheFallbackLineIntoTheRegisteredProgramAndTheRestWithTheTarget) {
  const std::string target = "https://pumbrick.blog/";
  const std::string line = FallbackCommandLine(R"("C:\Browser\b.exe" -page "%1" -rest)", target);
  const CommandLineParts parts = SplitCommandLine(line);
  EXPECT_EQ(parts.program, R"(C:\Browser\b.exe)");
  EXPECT_EQ(parts.arguments, "-page  " + target);
}

}  // namespace
}  // namespace tessivar
