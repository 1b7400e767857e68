#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "weblink/open_route.h"

namespace tessivar {
namespace {

TEST(ChooseOpenRoute, TheUsersShellOnlyWhenElevatedAndItRunsAtTheUsersLevelAndAnswers) {
  // Every combination of the five facts: exactly one sends the target through the shell.
  for (int bits = 0; bits < 32; ++bits) {
    DesktopShellFacts facts;
    facts.elevated = bits & 1;
    facts.shellPresent = bits & 2;
    facts.shellElevated = bits & 4;
    facts.sameUser = bits & 8;
    facts.shellAnswers = bits & 16;
    const bool throughShell =
        facts.elevated && facts.shellPresent && !facts.shellElevated && facts.sameUser && facts.shellAnswers;
    EXPECT_EQ(ChooseOpenRoute(facts), throughShell ? OpenRoute::ThroughUserShell : OpenRoute::FromThisProcess)
        << "elevated " << facts.elevated << ", shell present " << facts.shellPresent << ", shell elevated "
        << facts.shellElevated << ", same user " << facts.sameUser << ", answers " << facts.shellAnswers;
  }
}

TEST(ChooseOpenRoute, WhatCannotBeLearnedKeepsTheTargetInThisProcess) {
  DesktopShellFacts facts;  // nothing learned about the shell
  facts.elevated = true;
  facts.shellPresent = true;
  facts.sameUser = true;
  facts.shellAnswers = true;
  EXPECT_EQ(ChooseOpenRoute(facts), OpenRoute::FromThisProcess);
}

// Records every call, in order, and answers as the case says.
struct Recorder {
  std::vector<ShellRequest> shellAnswers;  // one per call through the user's shell
  bool shellExecuteTakes = false;
  std::optional<std::string> webPageCommand;  // the registered command, before the target
  bool commandStarts = false;

  std::vector<std::string> calls;

  LinkOpeners Openers() {
    LinkOpeners o;
    o.throughUserShell = [this](const std::string& file, const std::string& arguments) {
      calls.push_back("user shell: [" + file + "] [" + arguments + "]");
      if (shellAnswers.empty()) return ShellRequest::NotMade;
      const ShellRequest answer = shellAnswers.front();
      shellAnswers.erase(shellAnswers.begin());
      return answer;
    };
    o.shellExecute = [this](const std::string& target) {
      calls.push_back("shell execute: " + target);
      return shellExecuteTakes;
    };
    o.webPageCommandLine = [this](const std::string& target) -> std::optional<std::string> {
      if (!webPageCommand) return std::nullopt;
      return *webPageCommand + " " + target;
    };
    o.runCommandLine = [this](const std::string& line) {
      calls.push_back("run: " + line);
      return commandStarts;
    };
    return o;
  }
};

const char kTarget[] = "https://pumbrick.blog/";
const char kCommand[] = R"("C:\Program Files\Browser\b.exe" -page )";

TEST(OpenTarget, FromThisProcessIsTheShellThenTheWebPageCommand) {
  struct Case {
    bool shellExecuteTakes;
    bool commandRegistered;
    bool commandStarts;
    bool opened;
    std::vector<std::string> calls;
  } cases[] = {
      {true, true, true, true, {"shell execute: https://pumbrick.blog/"}},
      {false,
       true,
       true,
       true,
       {"shell execute: https://pumbrick.blog/",
        R"(run: "C:\Program Files\Browser\b.exe" -page  https://pumbrick.blog/)"}},
      {false,
       true,
       false,
       false,
       {"shell execute: https://pumbrick.blog/",
        R"(run: "C:\Program Files\Browser\b.exe" -page  https://pumbrick.blog/)"}},
      {false, false, true, false, {"shell execute: https://pumbrick.blog/"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.shellAnswers = {ShellRequest::Accepted, ShellRequest::Accepted};  // never to be asked
    r.shellExecuteTakes = c.shellExecuteTakes;
    if (c.commandRegistered) r.webPageCommand = kCommand;
    r.commandStarts = c.commandStarts;
    EXPECT_EQ(OpenTarget(kTarget, OpenRoute::FromThisProcess, r.Openers()), c.opened);
    EXPECT_EQ(r.calls, c.calls);
  }
}

TEST(OpenTarget, ThroughTheUsersShellEachStepGoesToOnePlaceOnly) {
  const std::string address = "user shell: [https://pumbrick.blog/] []";
  const std::string page = R"(user shell: [C:\Program Files\Browser\b.exe] [-page  https://pumbrick.blog/])";
  const std::string execute = "shell execute: https://pumbrick.blog/";
  const std::string run = R"(run: "C:\Program Files\Browser\b.exe" -page  https://pumbrick.blog/)";
  using R = ShellRequest;
  struct Case {
    const char* what;
    std::vector<ShellRequest> shellAnswers;
    bool shellExecuteTakes;
    bool opened;
    std::vector<std::string> calls;
  } cases[] = {
      {"the shell opens the address", {R::Accepted}, true, true, {address}},
      {"it refuses the address, opens the page command", {R::Refused, R::Accepted}, true, true, {address, page}},
      {"it refuses both: nothing from this process", {R::Refused, R::Refused}, true, false, {address, page}},
      {"it refuses the address and cannot be reached for the page command",
       {R::Refused, R::NotMade},
       true,
       true,
       {address, page, run}},
      // Not reached for the address: this process does it all, as before.
      {"not reached, the shell here takes it", {R::NotMade}, true, true, {address, execute}},
      {"not reached, neither the shell here", {R::NotMade, R::Accepted}, false, true, {address, execute, run}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.shellAnswers = c.shellAnswers;
    r.shellExecuteTakes = c.shellExecuteTakes;
    r.webPageCommand = kCommand;
    r.commandStarts = true;
    EXPECT_EQ(OpenTarget(kTarget, OpenRoute::ThroughUserShell, r.Openers()), c.opened) << c.what;
    EXPECT_EQ(r.calls, c.calls) << c.what;
  }
}

TEST(OpenTarget, ACommandWithoutAProgramRunsFromThisProcessAsBefore) {
  Recorder r;
  r.shellAnswers = {ShellRequest::Refused, ShellRequest::Accepted};
  r.webPageCommand = "";  // a registered command that was only "%1"
  r.commandStarts = true;
  EXPECT_TRUE(OpenTarget(kTarget, OpenRoute::ThroughUserShell, r.Openers()));
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"user shell: [https://pumbrick.blog/] []", "run:  https://pumbrick.blog/"}));
}

}  // namespace
}  // namespace tessivar
