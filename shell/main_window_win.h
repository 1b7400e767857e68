#pragma once
// The one main window: building it, and reaching its controls.

#include <windows.h>

#include <string>

#include "shell/control_bindings_win.h"
#include "shell/window_definition.h"

namespace tessivar {

// Builds the main window hidden with all its controls shown inside it; NULL on failure.
// The bindings must outlive the window.
HWND CreateMainWindow(HINSTANCE instance, const MainWindowBindings& bindings);

HWND MainWindowHandle();
HWND ControlHandle(Control c);

// The folder of the executable, without a trailing backslash (set at start-up).
const std::string& RunDirectory();
void SetRunDirectory(const std::string& directory);

// Start-up and exit.
void OnMainWindowCreated();
void OnExitClicked();
void RequestDestroy(HWND window);
void SetLoopRunning();

// Looks at a key message before the focused control does; true when it was the main
// window's own (Tab, Shift+Tab, Esc) and must go no further.
bool PreTranslateMainWindowKey(const MSG& msg);

}  // namespace tessivar
