#pragma once
// How the link's target reaches a program. The program runs elevated; a browser started from
// it would run elevated too. So when the desktop's shell runs at the user's own level, the
// shell is asked to open the address (and, when it cannot, the command of the program
// registered for web pages) as if the user had; otherwise both are opened from this process,
// as before. Either way each step happens once, in one place.

#include <functional>
#include <optional>
#include <string>

#include "base/unelevated_shell.h"

namespace tessivar {

enum class OpenRoute {
  FromThisProcess,   // ShellExecute, then the web-page command through WinExec
  ThroughUserShell,  // the same two, asked of the desktop's shell
};

// Through the shell only when this process is elevated and the desktop has a shell that runs
// at the normal level of the same user and answers.
OpenRoute ChooseOpenRoute(const DesktopShellFacts& facts);

// The ways to open, given by the caller (Windows calls in the program, fakes in tests).
struct LinkOpeners {
  // The desktop's shell opens a file with arguments (empty: none).
  std::function<ShellRequest(const std::string& file, const std::string& arguments)> throughUserShell;
  // ShellExecute "open" of the target from this process; true when it took it.
  std::function<bool(const std::string& target)> shellExecute;
  // The command line of the program registered for web pages, with the target; nothing when
  // none is registered.
  std::function<std::optional<std::string>(const std::string& target)> webPageCommandLine;
  // WinExec of a command line from this process; true when it started.
  std::function<bool(const std::string& commandLine)> runCommandLine;
};

// Opens the target the way the route says; true when a program took it.
//  - the address first: through the user's shell, or from this process;
//  - when that did not take it, the web-page command: through the user's shell as its program
//    (SplitCommandLine) with the rest as arguments, or from this process as the whole line.
// A shell that cannot be reached (or a command line without a program) leaves that step and
// every later one to this process. A shell that was asked and refused is never followed by
// the same step from this process, so that nothing opens twice.
bool OpenTarget(const std::string& target, OpenRoute route, const LinkOpeners& openers);

}  // namespace tessivar
