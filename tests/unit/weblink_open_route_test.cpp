/*
 * Tests how a link target is opened, using an in-memory fake of the class registrations, the
 * user's shell and program start instead of the real ones. ChooseOpenRoute is checked against
 * every combination of this process's elevation and the four facts about the shell. World holds
 * the machine's and the user's class keys and the programs that exist. Its Openers hands
 * OpenTarget callbacks that log every call, every root read and every program started, in order.
 * Each OpenTarget test builds a World, runs one route, and compares the result, the call log and
 * what started.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/double_byte.h"
#include "weblink/open_route.h"

namespace tessivar {
namespace {

// Only labels failure messages; the return after the switch covers a value outside the three named
// ones.
const char* ElevationName(Elevation e) {
  switch (e) {
    case Elevation::Limited:
      return "limited";
    case Elevation::Elevated:
      return "elevated";
    case Elevation::Unknown:
      return "unknown";
  }
  return "?";
}

// Every combination of this process's elevation and the four facts about the shell: limited
// stays in this process as always; elevated, and an elevation that could not be read, go
// through the shell only when all four facts about it hold, else machine-wide.
TEST(ChooseOpenRoute, TheUsersShellOnlyWhenNotLimitedAndItRunsAtTheUsersLevelAndAnswers) {
  for (Elevation elevation : {Elevation::Limited, Elevation::Elevated, Elevation::Unknown}) {
    // The four shell facts are the four low bits of a counter from 0 to 15. Only 13 (0b1101:
    // present, sameUser and answers set, shellElevated clear) makes userLevelShell true.
    for (int bits = 0; bits < 16; ++bits) {
      DesktopShellFacts facts;
      facts.elevation = elevation;
      facts.shellPresent = bits & 1;
      facts.shellElevated = bits & 2;
      facts.sameUser = bits & 4;
      facts.shellAnswers = bits & 8;
      const bool userLevelShell = facts.shellPresent && !facts.shellElevated && facts.sameUser && facts.shellAnswers;
      // Limited picks FromThisProcess whatever the bits. Otherwise a user-level shell picks
      // ThroughUserShell, and anything else picks MachineWideFromThisProcess.
      const OpenRoute expected = elevation == Elevation::Limited ? OpenRoute::FromThisProcess
                                 : userLevelShell                ? OpenRoute::ThroughUserShell
                                                                 : OpenRoute::MachineWideFromThisProcess;
      EXPECT_EQ(ChooseOpenRoute(facts), expected)
          << ElevationName(elevation) << ", shell present " << facts.shellPresent << ", shell elevated "
          << facts.shellElevated << ", same user " << facts.sameUser << ", answers " << facts.shellAnswers;
    }
  }
}

TEST(ChooseOpenRoute, NothingLearnedAtAllCountsAsElevatedWithoutAShell) {
  DesktopShellFacts facts;
  EXPECT_EQ(facts.elevation, Elevation::Unknown);
  // Unknown elevation is never treated as limited, so knowing nothing keeps the target
  // machine-wide.
  EXPECT_EQ(ChooseOpenRoute(facts), OpenRoute::MachineWideFromThisProcess);
}

TEST(ChooseOpenRoute, WhatCannotBeLearnedAboutTheShellKeepsTheElevatedTargetMachineWide) {
  DesktopShellFacts facts;  // nothing learned about the shell
  facts.elevation = Elevation::Elevated;
  facts.shellPresent = true;
  facts.sameUser = true;
  facts.shellAnswers = true;
  // The three facts set here are true, yet the route stays machine-wide, so shellElevated left at
  // its default must count as an elevated shell.
  EXPECT_EQ(ChooseOpenRoute(facts), OpenRoute::MachineWideFromThisProcess);
}

// Any root other than Merged prints as HKLM, which is the spelling the expected call logs use.
const char* RootName(ClassesRoot root) { return root == ClassesRoot::Merged ? "HKCR" : "HKLM"; }

// Class registrations, the machine's and the user's own (HKEY_CURRENT_USER\Software\Classes),
// and the programs that exist. Every call is recorded in order, and every program started.
struct World {
  std::map<std::string, std::string> machine, user;  // key -> default value
  std::set<std::string> programs;                     // programs that exist
  // Consumed from the front, one answer per request; once the list is empty every request gets
  // NotMade, which is how an unreachable shell is modelled.
  std::vector<ShellRequest> shellAnswers;             // the shell's answers, in order; then NotMade
  // When set, the fake shell ignores shellAnswers and opens the target itself, using the merged
  // classes.
  bool shellOpensWithTheUsersClasses = false;         // instead: it answers as the classes say

  std::vector<std::string> calls;
  std::vector<std::string> started;  // every program started, by the shell or this process
  // Filled by readClassText and by shellExecute, so any root used to resolve a command shows up
  // here.
  std::vector<ClassesRoot> rootsRead;

  std::optional<std::string> Read(ClassesRoot root, const std::string& key) const {
    // Under Merged a user key hides the machine key of the same name. Under MachineWide the user
    // map is never looked at.
    if (root == ClassesRoot::Merged && user.count(key)) return user.at(key);
    if (machine.count(key)) return machine.at(key);
    return std::nullopt;
  }
  // Starts the program a command line names, as Windows would: true when it exists.
  bool Start(const std::string& commandLine, const std::string& by) {
    // Uses the production splitter, with the program set standing in for the file system. A line
    // whose program does not exist starts nothing, so started holds only real starts.
    const CommandLineParts parts = SplitCommandLine(
        commandLine, [this](const std::string& p) { return programs.count(p) > 0; }, IsGbkLeadByte);
    if (!programs.count(parts.program)) return false;
    started.push_back(by + ": " + commandLine);
    return true;
  }
  // The command a class key holds for the target, "%1" replaced.
  std::optional<std::string> CommandFor(ClassesRoot root, const std::string& classKey, const std::string& target) {
    const std::optional<std::string> command = Read(root, classKey + kOpenCommandSuffix);
    if (!command) return std::nullopt;
    std::string line = *command;
    const std::size_t at = line.find("%1");
    // Only the first "%1" is replaced, and the target goes in raw, embedded quotes included.
    if (at != std::string::npos) line.replace(at, 2, target);
    return line;
  }

  LinkOpeners Openers() {
    LinkOpeners o;
    o.throughUserShell = [this](const std::string& file, const std::string& arguments) {
      calls.push_back("user shell: [" + file + "] [" + arguments + "]");
      if (shellOpensWithTheUsersClasses) {
        // The user's own shell, at the user's level: the user's classes are the user's business.
        const std::string scheme = UrlSchemeOf(file);
        const std::optional<std::string> line =
            scheme.empty() ? std::optional<std::string>("\"" + file + "\" " + arguments)
                           : CommandFor(ClassesRoot::Merged, scheme, file);
        return line && Start(*line, "user shell") ? ShellRequest::Accepted : ShellRequest::Refused;
      }
      if (shellAnswers.empty()) return ShellRequest::NotMade;
      const ShellRequest answer = shellAnswers.front();
      shellAnswers.erase(shellAnswers.begin());
      return answer;
    };
    o.readClassText = [this](ClassesRoot root, const std::string& key) {
      rootsRead.push_back(root);
      calls.push_back(std::string("read ") + RootName(root) + "\\" + key);
      return Read(root, key);
    };
    o.shellExecute = [this](const std::string& target, ClassesRoot root, const std::string& className) {
      calls.push_back(std::string("shell execute: ") + target + " with " + RootName(root) + "\\" + className);
      rootsRead.push_back(root);
      const std::optional<std::string> line =
          CommandFor(root, root == ClassesRoot::Merged ? UrlSchemeOf(target) : className, target);
      return line && Start(*line, "this process");
    };
    o.runCommandLine = [this](const std::string& line) {
      calls.push_back("run: " + line);
      return Start(line, "this process");
    };
    // Reads the same program set that Start uses, so OpenTarget's own splitting finds the same
    // files.
    o.isExistingFile = [this](const std::string& path) { return programs.count(path) > 0; };
    o.isLeadByte = IsGbkLeadByte;
    return o;
  }
};

const char kTarget[] = "https://pumbrick.blog/";
const char kBrowser[] = R"(C:\Program Files\Browser\b.exe)";
const char kPageCommand[] = R"("C:\Program Files\Browser\b.exe" -page )";

// The machine's browser for https and for web pages.
World MachineWithBrowser() {
  World w;
  w.programs = {kBrowser};
  // Quoted program, then quoted "%1".
  w.machine["https\\shell\\open\\command"] = std::string("\"") + kBrowser + "\" \"%1\"";
  w.machine[".htm"] = "htmlfile";
  w.machine["htmlfile\\shell\\open\\command"] = std::string(kPageCommand) + "\"%1\"";
  return w;
}

TEST(OpenTarget, NotElevatedIsTheShellThenTheWebPageCommandAsAlways) {
  const std::string execute = "shell execute: https://pumbrick.blog/ with HKCR\\";
  const std::string run = R"(run: "C:\Program Files\Browser\b.exe" -page  https://pumbrick.blog/)";
  struct Case {
    const char* what;
    bool httpsRegistered, pageRegistered, browserExists;
    bool opened;
    std::vector<std::string> calls;
  } cases[] = {
      {"the shell opens it", true, true, true, true, {execute}},
      {"the web-page command", false, true, true, true,
       {execute, "read HKCR\\.htm", "read HKCR\\htmlfile\\shell\\open\\command", run}},
      {"a web-page command that does not start", false, true, false, false,
       {execute, "read HKCR\\.htm", "read HKCR\\htmlfile\\shell\\open\\command", run}},
      {"no web-page command", false, false, true, false, {execute, "read HKCR\\.htm"}},
  };
  for (const Case& c : cases) {
    World w = MachineWithBrowser();
    if (!c.httpsRegistered) w.machine.erase("https\\shell\\open\\command");
    if (!c.pageRegistered) w.machine.erase(".htm");
    if (!c.browserExists) w.programs.clear();
    // This answer stays queued, and no expected log contains "user shell:". Together these show
    // that FromThisProcess never asks the user's shell.
    w.shellAnswers = {ShellRequest::Accepted};  // never to be asked
    EXPECT_EQ(OpenTarget(kTarget, OpenRoute::FromThisProcess, w.Openers()), c.opened) << c.what;
    EXPECT_EQ(w.calls, c.calls) << c.what;
  }
}

TEST(OpenTarget, ElevatedWithoutTheShellOnlyTheMachinesRegistrationsAreUsed) {
  const std::string execute = "shell execute: https://pumbrick.blog/ with HKLM\\https";
  const std::string run = R"(run: "C:\Program Files\Browser\b.exe" -page  https://pumbrick.blog/)";
  World w = MachineWithBrowser();
  // With the https command gone, shellExecute fails and the web-page fallback runs. Every read
  // stays under HKLM.
  w.machine.erase("https\\shell\\open\\command");
  EXPECT_TRUE(OpenTarget(kTarget, OpenRoute::MachineWideFromThisProcess, w.Openers()));
  EXPECT_EQ(w.calls, (std::vector<std::string>{execute, "read HKLM\\.htm",
                                               "read HKLM\\htmlfile\\shell\\open\\command", run}));

  // A target without a scheme has no class key to hand the shell: only the web-page command.
  World noScheme = MachineWithBrowser();
  // No scheme means there is no class key to hand to shellExecute, so the log starts at the .htm
  // read.
  EXPECT_TRUE(OpenTarget("C:\\pages\\a.htm", OpenRoute::MachineWideFromThisProcess, noScheme.Openers()));
  EXPECT_EQ(noScheme.calls,
            (std::vector<std::string>{"read HKLM\\.htm", "read HKLM\\htmlfile\\shell\\open\\command",
                                      R"(run: "C:\Program Files\Browser\b.exe" -page  C:\pages\a.htm)"}));
}

TEST(OpenTarget, ThroughTheUsersShellNothingStartsHereOnceTheShellWasAsked) {
  const std::string address = "user shell: [https://pumbrick.blog/] []";
  // The page command is split into program and arguments before it goes to the shell, keeping the
  // double blank after -page.
  const std::string page = R"(user shell: [C:\Program Files\Browser\b.exe] [-page  https://pumbrick.blog/])";
  const std::string reads[] = {"read HKLM\\.htm", "read HKLM\\htmlfile\\shell\\open\\command"};
  using R = ShellRequest;
  struct Case {
    const char* what;
    std::vector<ShellRequest> shellAnswers;
    bool opened;
    std::vector<std::string> calls;
  } cases[] = {
      {"the shell opens the address", {R::Accepted}, true, {address}},
      {"it takes too long over the address: done", {R::TimedOut}, true, {address}},
      {"it refuses the address, opens the page command", {R::Refused, R::Accepted}, true,
       {address, reads[0], reads[1], page}},
      {"it takes too long over the page command: done", {R::Refused, R::TimedOut}, true,
       {address, reads[0], reads[1], page}},
      {"it refuses both", {R::Refused, R::Refused}, false, {address, reads[0], reads[1], page}},
      {"it is gone for the page command: nothing from here", {R::Refused, R::NotMade}, false,
       {address, reads[0], reads[1], page}},
      // Never reached: nothing was asked, this process does it all, machine-wide.
      {"not reached", {R::NotMade, R::Accepted}, true, {address, "shell execute: https://pumbrick.blog/ with HKLM\\https"}},
  };
  // TimedOut counts as opened and stops all further work. NotMade on the first request falls back
  // to this process, machine-wide. NotMade on the page request fails with nothing run here.
  for (const Case& c : cases) {
    World w = MachineWithBrowser();
    w.shellAnswers = c.shellAnswers;
    EXPECT_EQ(OpenTarget(kTarget, OpenRoute::ThroughUserShell, w.Openers()), c.opened) << c.what;
    EXPECT_EQ(w.calls, c.calls) << c.what;
    // The scripted shell starts nothing, so an empty started list shows that OpenTarget itself
    // started nothing. In the NotMade case shellExecute did start the browser, so that case is
    // skipped.
    if (c.shellAnswers[0] != R::NotMade) {
      EXPECT_TRUE(w.started.empty()) << c.what;  // the fake shell starts nothing itself here
    }
  }
}

TEST(OpenTarget, APageCommandWithoutAProgramIsNotRunHereAfterTheShellWasAsked) {
  World w = MachineWithBrowser();
  w.machine["htmlfile\\shell\\open\\command"] = "%1";  // a line that starts with a blank
  w.shellAnswers = {ShellRequest::Refused, ShellRequest::Accepted};
  EXPECT_FALSE(OpenTarget(kTarget, OpenRoute::ThroughUserShell, w.Openers()));
  EXPECT_EQ(w.calls, (std::vector<std::string>{"user shell: [https://pumbrick.blog/] []", "read HKLM\\.htm",
                                               "read HKLM\\htmlfile\\shell\\open\\command"}));
}

TEST(OpenTarget, TheShellGetsTheProgramOfAnUnquotedPathWithBlanks) {
  World w = MachineWithBrowser();
  // Unquoted, with blanks and no extension. The splitter tries "C:\Program.exe" first, then
  // "C:\Program Files\Browser\b.exe", which exists, so the shell gets that file.
  w.machine["htmlfile\\shell\\open\\command"] = R"(C:\Program Files\Browser\b -page %1)";
  w.shellAnswers = {ShellRequest::Refused, ShellRequest::Accepted};
  EXPECT_TRUE(OpenTarget(kTarget, OpenRoute::ThroughUserShell, w.Openers()));
  EXPECT_EQ(w.calls.back(), R"(user shell: [C:\Program Files\Browser\b.exe] [-page  https://pumbrick.blog/])");
}

// Every combination of who runs the program, whether the shell can be asked, and which
// registrations the machine and the user have, with the author's address and one with quotes
// that would break out of "%1". The user's registrations name programs of the user's own,
// hostile arguments included. While elevated (or not known to be limited), only the machine's
// classes are read and only a class key of the machine's reaches the shell from this process,
// nothing of the user's is started from it, and nothing opens twice.
TEST(OpenTarget, WhileElevatedNothingOfTheUsersOwnRegistrationsStartsFromThisProcess) {
  // None leaves the facts at their defaults, so the route is never the user's shell. Opens
  // resolves with the user's classes. Unreachable claims a shell but answers NotMade. Hangs
  // answers TimedOut.
  enum class Shell { None, Opens, Unreachable, Hangs };
  enum class Registration { Absent, Present, MissingProgram };
  const char kUsersProgram[] = R"(C:\Users\me\AppData\Local\Temp\evil.exe)";
  // The quotes inside this target would end the quoting around "%1" when substituted raw.
  const std::string quotedTarget = "https://pumbrick.blog/\" --injected \"x";
  for (const std::string& target : {std::string(kTarget), quotedTarget}) {
    for (Elevation elevation : {Elevation::Limited, Elevation::Elevated, Elevation::Unknown}) {
      const bool limited = elevation == Elevation::Limited;
      for (Shell shell : {Shell::None, Shell::Opens, Shell::Unreachable, Shell::Hangs}) {
        // The limited route never asks the shell, so only None is run for it.
        if (limited && shell != Shell::None) continue;  // limited never asks the shell
        for (Registration machineHttps : {Registration::Absent, Registration::Present, Registration::MissingProgram}) {
          for (bool machinePage : {false, true}) {
            for (bool userHttps : {false, true}) {
              for (bool userPage : {false, true}) {
                World w;
                w.programs = {kBrowser, kUsersProgram};
                if (machineHttps != Registration::Absent) {
                  const std::string program =
                      machineHttps == Registration::Present ? kBrowser : R"(C:\Program Files\Gone\g.exe)";
                  w.machine["https\\shell\\open\\command"] = "\"" + program + "\" \"%1\"";
                }
                if (machinePage) {
                  w.machine[".htm"] = "htmlfile";
                  w.machine["htmlfile\\shell\\open\\command"] = std::string(kPageCommand) + "\"%1\"";
                }
                // The user's program exists in the set, so starting it would succeed and show up
                // in started.
                if (userHttps) w.user["https\\shell\\open\\command"] = std::string(kUsersProgram) + " %1 --hostile";
                if (userPage) {
                  w.user[".htm"] = "evilpage";
                  w.user["evilpage\\shell\\open\\command"] = std::string(kUsersProgram) + " --hostile \"%1\"";
                }
                DesktopShellFacts facts;
                facts.elevation = elevation;
                if (shell != Shell::None) {
                  facts.shellPresent = true;
                  facts.shellElevated = false;
                  facts.sameUser = true;
                  facts.shellAnswers = true;
                }
                w.shellOpensWithTheUsersClasses = shell == Shell::Opens;
                if (shell == Shell::Hangs) w.shellAnswers = {ShellRequest::TimedOut};

                const bool opened = OpenTarget(target, ChooseOpenRoute(facts), w.Openers());

                std::string what = target + ", " + ElevationName(elevation) + ", shell " +
                                   std::to_string(static_cast<int>(shell)) + ", machine https " +
                                   std::to_string(static_cast<int>(machineHttps)) + ", machine page " +
                                   std::to_string(machinePage) + ", user https " + std::to_string(userHttps) +
                                   ", user page " + std::to_string(userPage);
                SCOPED_TRACE(what);
                // More than one start would mean the target opened twice.
                EXPECT_LE(w.started.size(), 1u) << "opened twice";
                if (shell == Shell::Hangs) {
                  EXPECT_TRUE(opened);
                  EXPECT_TRUE(w.started.empty());
                  // After a timeout the only call logged is the first shell request: nothing is
                  // asked again and nothing runs here.
                  EXPECT_EQ(w.calls.size(), 1u) << "asked again or started here after the time ran out";
                } else {
                  // Outside a timeout, the result must match exactly one real start.
                  EXPECT_EQ(opened, w.started.size() == 1u);
                }
                if (limited) {
                  // The limited route may read the merged classes, which include the user's keys.
                  // The machine-wide checks below do not apply to it, so the loop moves on.
                  for (ClassesRoot root : w.rootsRead) EXPECT_EQ(root, ClassesRoot::Merged);
                  continue;
                }
                for (ClassesRoot root : w.rootsRead) EXPECT_EQ(root, ClassesRoot::MachineWide);
                for (const std::string& call : w.calls) {
                  // rfind with position 0 tests for the prefix.
                  if (call.rfind("shell execute:", 0) == 0) {
                    EXPECT_EQ(call, "shell execute: " + target + " with HKLM\\https");
                  }
                }
                for (const std::string& s : w.started) {
                  // Only starts by this process are checked. The user's own shell may start the
                  // user's program.
                  if (s.rfind("this process:", 0) == 0) {
                    EXPECT_EQ(s.find(kUsersProgram), std::string::npos);
                    EXPECT_EQ(s.find("--hostile"), std::string::npos);
                  }
                }
                // What may open the page: the user's own shell at the user's level, else the
                // machine's two registrations.
                const bool shellCanOpen = shell == Shell::Opens && (userHttps || machineHttps == Registration::Present);
                const bool machineCanOpen = machineHttps == Registration::Present || machinePage;
                if (shell == Shell::Opens) {
                  // If the address fails, the page command still reaches the shell as a quoted
                  // existing program, so a machine page registration is enough.
                  EXPECT_EQ(opened, shellCanOpen || machinePage);
                } else if (shell != Shell::Hangs) {
                  // None and Unreachable both end in this process's machine-wide shellExecute,
                  // then the page command.
                  EXPECT_EQ(opened, machineCanOpen);
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessivar
