/*
 * ChooseOpenRoute turns facts about this process and the desktop shell into a route, and
 * OpenTarget walks it using only the caller's LinkOpeners. Both in-process routes share
 * OpenFromThisProcess and differ only in the classes root; the shell route reuses the machine-wide
 * form of it when the shell was never reached.
 */
#include "weblink/open_route.h"

namespace tessivar {
namespace {

// Only Accepted and TimedOut count as taken; every other answer reports failure.
bool Taken(ShellRequest answer) { return answer == ShellRequest::Accepted || answer == ShellRequest::TimedOut; }

bool OpenFromThisProcess(const std::string& target, ClassesRoot root, const LinkOpeners& openers) {
  if (root == ClassesRoot::Merged) {
    if (openers.shellExecute(target, root, std::string())) return true;
  } else {
    // Machine-wide, ShellExecute needs a class key, and the scheme names it, so a target with no
    // scheme goes straight to the web-page command.
    const std::string scheme = UrlSchemeOf(target);
    if (!scheme.empty() && openers.shellExecute(target, root, scheme)) return true;
  }
  const std::optional<std::string> line = WebPageCommandLine(target, root, openers);
  return line && openers.runCommandLine(*line);
}

}  // namespace

OpenRoute ChooseOpenRoute(const DesktopShellFacts& facts) {
  // An elevation that could not be read may well be an administrator's: the user's own
  // registrations must not start as one.
  if (facts.elevation == Elevation::Limited) return OpenRoute::FromThisProcess;
  const bool userLevelShell = facts.shellPresent && !facts.shellElevated && facts.sameUser && facts.shellAnswers;
  return userLevelShell ? OpenRoute::ThroughUserShell : OpenRoute::MachineWideFromThisProcess;
}

std::optional<std::string> WebPageCommandLine(const std::string& target, ClassesRoot root,
                                              const LinkOpeners& openers) {
  const std::optional<std::string> pageClass = openers.readClassText(root, kWebPageExtensionKey);
  // An empty class name would leave the bare suffix as the command key, so it counts as nothing
  // registered.
  if (!pageClass || pageClass->empty()) return std::nullopt;
  const std::optional<std::string> command = openers.readClassText(root, *pageClass + kOpenCommandSuffix);
  if (!command) return std::nullopt;
  return FallbackCommandLine(*command, target);
}

bool OpenTarget(const std::string& target, OpenRoute route, const LinkOpeners& openers) {
  switch (route) {
    case OpenRoute::FromThisProcess:
      return OpenFromThisProcess(target, ClassesRoot::Merged, openers);
    case OpenRoute::MachineWideFromThisProcess:
      return OpenFromThisProcess(target, ClassesRoot::MachineWide, openers);
    case OpenRoute::ThroughUserShell:
      break;
  }
  const ShellRequest address = openers.throughUserShell(target, std::string());
  // When the shell could not be reached, nothing was asked, so this process may still open the
  // target machine-wide; once the shell was asked, only a refusal moves on to the web-page
  // command.
  if (address == ShellRequest::NotMade) return OpenFromThisProcess(target, ClassesRoot::MachineWide, openers);
  if (address != ShellRequest::Refused) return Taken(address);

  const std::optional<std::string> line = WebPageCommandLine(target, ClassesRoot::MachineWide, openers);
  if (!line) return false;
  const CommandLineParts parts = SplitCommandLine(*line, openers.isExistingFile, openers.isLeadByte);
  return !parts.program.empty() && Taken(openers.throughUserShell(parts.program, parts.arguments));
}

}  // namespace tessivar
