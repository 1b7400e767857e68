#pragma once
// The desktop's shell (Explorer), asked to open something for an elevated program so that
// it starts at the level the user's shell runs at, as if the user had opened it there.

#include <string>

#include "weblink/desktop_shell.h"

namespace tessivar {

// This process's elevation, and the desktop's shell window and process as far as they can be
// learned. Nothing about the shell is looked at when this process is not elevated.
DesktopShellFacts ExamineDesktopShell();

// Has the desktop's shell run `file` with `arguments` (the process's code page; empty: none), with the
// "open" verb and the show command. Through the shell's own automation objects: the desktop
// window's view, its background object, and the Shell.Application object behind it.
// Made on a thread of its own (a single-threaded COM apartment); the caller waits a few
// seconds at most, handling only messages sent to its windows meanwhile, and past that gets
// TimedOut: the shell may still open the file, nothing more is asked of it.
ShellRequest ShellExecuteThroughDesktop(const std::string& file, const std::string& arguments, int showCommand);

}  // namespace tessivar
