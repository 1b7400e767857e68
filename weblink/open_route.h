#pragma once
// How the link's target reaches a program. The program runs elevated; a browser started from
// it would run elevated too, and so would whatever a registration of the user's own names: any
// program of the same user can write those (HKEY_CURRENT_USER\Software\Classes) without
// elevation. So while elevated, the desktop's shell is asked to open the address (and, when
// it cannot, the command of the program registered for web pages) as if the user had, when it
// runs at the user's own level; whatever this process opens itself comes from the machine's
// registrations only. Not elevated, both are opened from this process, as always. Either way
// each step happens once, in one place.

#include <functional>
#include <optional>
#include <string>

#include "base/double_byte.h"
#include "weblink/desktop_shell.h"
#include "weblink/link_command.h"

namespace tessivar {

// Where a class registration is looked up.
enum class ClassesRoot {
  Merged,       // HKEY_CLASSES_ROOT: the user's own registrations over the machine's
  MachineWide,  // HKEY_LOCAL_MACHINE\SOFTWARE\Classes: the machine's only
};

enum class OpenRoute {
  FromThisProcess,             // not elevated: ShellExecute, then the web-page command through WinExec
  ThroughUserShell,            // elevated: both asked of the desktop's shell
  MachineWideFromThisProcess,  // elevated, no shell to ask: both from this process, machine-wide
};

// Not elevated: from this process. Elevated, or not known to be otherwise: through the shell
// when the desktop has one that runs at the normal level of the same user and answers, else
// machine-wide from this process.
OpenRoute ChooseOpenRoute(const DesktopShellFacts& facts);

// The ways to open, given by the caller (Windows calls in the program, fakes in tests). Every
// class look-up goes through readClassText or shellExecute, and each names the root it reads.
struct LinkOpeners {
  // The desktop's shell opens a file with arguments (empty: none).
  std::function<ShellRequest(const std::string& file, const std::string& arguments)> throughUserShell;
  // The default value of a key under the root, as text; nothing when the key or the value
  // cannot be read.
  std::function<std::optional<std::string>(ClassesRoot root, const std::string& key)> readClassText;
  // ShellExecute "open" of the target from this process; true when it took it. Merged: the
  // shell finds the target's class itself (className is empty). MachineWide: the shell is
  // handed the class key `className` under that root and takes the command from it.
  std::function<bool(const std::string& target, ClassesRoot root, const std::string& className)> shellExecute;
  // WinExec of a command line from this process; true when it started.
  std::function<bool(const std::string& commandLine)> runCommandLine;
  // For the shell's program: where an unquoted path with blanks ends (SplitCommandLine).
  FileExists isExistingFile;
  LeadBytePredicate isLeadByte;
};

// The command line of the program registered for web pages (".htm"), with the target;
// nothing when none is registered under the root.
std::optional<std::string> WebPageCommandLine(const std::string& target, ClassesRoot root,
                                              const LinkOpeners& openers);

// Opens the target the way the route says; true when a program took it.
//  - FromThisProcess: ShellExecute of the address; when that did not take it, the web-page
//    command (HKEY_CLASSES_ROOT) as one line through WinExec.
//  - MachineWideFromThisProcess: the same two from the machine's registrations only: the
//    address with its scheme's class key, the web-page command; a target without a scheme
//    gets no ShellExecute.
//  - ThroughUserShell: the address to the shell; when it refused, the machine's web-page
//    command to the shell, as its program (SplitCommandLine) with the rest as arguments. Once
//    the shell was asked (accepted, refused, timed out or cut off) nothing is started from
//    this process; a shell that could not be reached for the address leaves it all to the
//    machine-wide road. A request that timed out counts as opened: the shell may still do it.
bool OpenTarget(const std::string& target, OpenRoute route, const LinkOpeners& openers);

}  // namespace tessivar
