#pragma once
// The one table that binds the control kinds of the features, the buttons' clicks and the
// system menu's commands.

#include "shell/control_bindings_win.h"

namespace tessivar {

extern const MainWindowBindings kMainWindowBindings;

}  // namespace tessivar
