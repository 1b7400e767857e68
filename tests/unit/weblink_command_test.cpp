#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/double_byte.h"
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

// The file system of a case: the paths that exist, and every path asked about.
struct Files {
  std::set<std::string> existing;
  std::vector<std::string> asked;
  FileExists Predicate() {
    return [this](const std::string& path) {
      asked.push_back(path);
      return existing.count(path) > 0;
    };
  }
};

CommandLineParts Split(std::string_view line, Files& files) { return SplitCommandLine(line, files.Predicate(), IsGbkLeadByte); }

TEST(SplitCommandLine, FindsTheProgramAsCreateProcessDoesWhereNoPrefixIsAFile) {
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
    Files none;
    const CommandLineParts parts = Split(c.line, none);
    EXPECT_EQ(parts.program, c.program) << "line: " << c.line;
    EXPECT_EQ(parts.arguments, c.arguments) << "line: " << c.line;
  }
}

TEST(SplitCommandLine, AnUnquotedPathWithBlanksRunsToTheFirstPrefixThatIsAFile) {
  const char kLine[] = R"(C:\Program Files\My Browser\b.exe -page https://x/)";
  struct Case {
    const char* what;
    std::set<std::string> existing;
    const char* program;
    const char* arguments;
  } cases[] = {
      {"the whole path", {R"(C:\Program Files\My Browser\b.exe)"}, R"(C:\Program Files\My Browser\b.exe)",
       "-page https://x/"},
      // CreateProcess's own example: C:\Program.exe is tried first, and wins
      {"a planted C:\\Program.exe", {R"(C:\Program.exe)", R"(C:\Program Files\My Browser\b.exe)"}, R"(C:\Program.exe)",
       R"(Files\My Browser\b.exe -page https://x/)"},
      {"a folder's prefix", {R"(C:\Program Files\My.exe)"}, R"(C:\Program Files\My.exe)", R"(Browser\b.exe -page https://x/)"},
      // a name with a dot has an extension: nothing is added
      {"the line up to an argument", {R"(C:\Program Files\My Browser\b.exe -page)"},
       R"(C:\Program Files\My Browser\b.exe -page)", "https://x/"},
      {"none: the first blank", {}, R"(C:\Program)", R"(Files\My Browser\b.exe -page https://x/)"},
  };
  for (const Case& c : cases) {
    Files files{c.existing, {}};
    const CommandLineParts parts = Split(kLine, files);
    EXPECT_EQ(parts.program, c.program) << c.what;
    EXPECT_EQ(parts.arguments, c.arguments) << c.what;
  }
  // In CreateProcess's order, ".exe" added where the name has no extension, the whole line last.
  Files none;
  Split(kLine, none);
  EXPECT_EQ(none.asked, (std::vector<std::string>{R"(C:\Program.exe)", R"(C:\Program Files\My.exe)",
                                                  R"(C:\Program Files\My Browser\b.exe)",
                                                  R"(C:\Program Files\My Browser\b.exe -page)",
                                                  R"(C:\Program Files\My Browser\b.exe -page https://x/)"}));
}

TEST(SplitCommandLine, TellsAnExtensionByTheLastPartOfThePathOnly) {
  Files files;
  // A dot in a folder's name is no extension of the file; 乗 (81 5C) hides no backslash.
  Split(R"(C:\v1.2\b x)", files);
  Split("C:\\a.b\x81\x5C c x", files);
  Split("  b.exe x", files);  // a line that starts with a blank has no program to look for
  Split("\"C:\\b\" x", files);  // a quoted program is taken as it is
  EXPECT_EQ(files.asked, (std::vector<std::string>{R"(C:\v1.2\b.exe)", R"(C:\v1.2\b x.exe)", "C:\\a.b\x81\x5C",
                                                   "C:\\a.b\x81\x5C c", "C:\\a.b\x81\x5C c x"}));
}

// Where the process's code page is UTF-8 the registered command is UTF-8 too: its bytes read by
// code page 936's rule would take BA 5C (the end of 淺 and a backslash) for one character and
// find the name's start, and so its extension, in the wrong place.
TEST(SplitCommandLine, TellsTheNamesExtensionByTheProcesssCodePage) {
  const std::string line = u8"C:\\a.b淺\\c x";
  const auto asked = [&line](uint32_t codePage) {
    Files files;
    SplitCommandLine(line, files.Predicate(), [codePage](unsigned char b) { return IsLeadByteIn(codePage, b); });
    return files.asked;
  };
  EXPECT_EQ(asked(65001), (std::vector<std::string>{u8"C:\\a.b淺\\c.exe", u8"C:\\a.b淺\\c x.exe"}));
  EXPECT_EQ(asked(936), (std::vector<std::string>{u8"C:\\a.b淺\\c", u8"C:\\a.b淺\\c x"}));
}

TEST(SplitCommandLine, SplitsTheFallbackLineIntoTheRegisteredProgramAndTheRestWithTheTarget) {
  const std::string target = "https://pumbrick.blog/";
  const std::string line = FallbackCommandLine(R"("C:\Browser\b.exe" -page "%1" -rest)", target);
  Files files{{R"(C:\Browser\b.exe)"}, {}};
  const CommandLineParts parts = Split(line, files);
  EXPECT_EQ(parts.program, R"(C:\Browser\b.exe)");
  EXPECT_EQ(parts.arguments, "-page  " + target);
}

TEST(UrlSchemeOf, IsTheClassKeyOfAnAddress) {
  struct Case {
    const char* target;
    const char* scheme;
  } cases[] = {
      {"https://pumbrick.blog/", "https"},
      {"mailto:a@b.c", "mailto"},
      {"HTTP://X/", "HTTP"},
      {"ms-settings:display", "ms-settings"},
      {"a+b.c-d:x", "a+b.c-d"},
      // a drive letter is a path to the shell
      {"C:\\pages\\x.htm", ""},
      {"x.htm", ""},
      {"", ""},
      {"://x", ""},
      {"1http://x", ""},
      {"ht tp://x", ""},
      {"http\\x:y", ""},
      {"\"https\"://x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlSchemeOf(c.target), c.scheme) << c.target;
}

}  // namespace
}  // namespace tessivar
