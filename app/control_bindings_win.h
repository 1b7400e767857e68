#pragma once
// The one table that binds the control kinds of the features and the buttons' clicks.

#include "shell/control_bindings_win.h"

namespace tessivar {

extern const MainWindowBindings kMainWindowBindings;

}  // namespace tessivar
