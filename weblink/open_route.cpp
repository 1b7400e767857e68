#include "weblink/open_route.h"

#include "weblink/link_command.h"

namespace tessivar {

OpenRoute ChooseOpenRoute(const DesktopShellFacts& facts) {
  const bool userLevelShell = facts.shellPresent && !facts.shellElevated && facts.sameUser && facts.shellAnswers;
  return facts.elevated && userLevelShell ? OpenRoute::ThroughUserShell : OpenRoute::FromThisProcess;
}

bool OpenTarget(const std::string& target, OpenRoute route, const LinkOpeners& openers) {
  bool throughShell = route == OpenRoute::ThroughUserShell;

  bool addressRefused = false;
  if (throughShell) {
    switch (openers.throughUserShell(target, std::string())) {
      case ShellRequest::Accepted:
        return true;
      case ShellRequest::Refused:
        addressRefused = true;
        break;
      case ShellRequest::NotMade:
        throughShell = false;
        break;
    }
  }
  if (!addressRefused && openers.shellExecute(target)) return true;

  const std::optional<std::string> line = openers.webPageCommandLine(target);
  if (!line) return false;
  if (throughShell) {
    const CommandLineParts parts = SplitCommandLine(*line);
    if (!parts.program.empty()) {
      switch (openers.throughUserShell(parts.program, parts.arguments)) {
        case ShellRequest::Accepted:
          return true;
        case ShellRequest::Refused:
          return false;
        case ShellRequest::NotMade:
          break;
      }
    }
  }
  return openers.runCommandLine(*line);
}

}  // namespace tessivar
