#pragma once
// What is known of the desktop's shell when the elevated program would have it open something
// at the user's own level, and how such a request ended (weblink/desktop_shell_win.h makes
// both). The rules over them (weblink/open_route.h) build and are tested without Windows.

namespace tessivar {

// This process's elevation as its token tells it; Unknown when the token could not be read.
enum class Elevation { Limited, Elevated, Unknown };

struct DesktopShellFacts {
  Elevation elevation = Elevation::Unknown;  // this process's
  bool shellPresent = false;                 // the desktop has a shell window
  bool shellElevated = true;                 // the shell's process runs elevated, or that could not be learned
  bool sameUser = false;                     // the shell's process runs as this process's user
  bool shellAnswers = false;                 // the shell handled a message within a short time
};

enum class ShellRequest {
  NotMade,   // the shell could not be reached: nothing was asked of it
  Accepted,  // the shell took it and started the program
  Refused,   // the shell was asked and reported a failure, or the request was cut off
  TimedOut,  // the shell did not finish within the bound; it may still open the file
};

}  // namespace tessivar
