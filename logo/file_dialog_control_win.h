#pragma once
// 通用对话框: the open-file dialog's settings, kept by a hidden window that is never shown.

#include "shell/control_creation_win.h"

namespace tessivar {

bool RegisterFileDialogControlClass(HINSTANCE instance);
HWND CreateFileDialogControl(HINSTANCE instance, const ControlCreation& c);

}  // namespace tessivar
