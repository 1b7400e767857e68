#pragma once
// 通用对话框: the open-file dialog's settings, kept by a hidden window that is never shown.

#include "base/child_window_win.h"
#include "logo/file_dialog_settings.h"

namespace tessivar {

bool RegisterFileDialogControlClass(HINSTANCE instance);
HWND CreateFileDialogControl(HINSTANCE instance, const ChildWindowLayout& layout);

// The settings the control keeps; null for a window that is not one.
FileDialogSettings* DialogSettingsOf(HWND control);

// Shows the modal open-file dialog built from the settings, owned by the main window.
// True when a file was accepted: the file name setting then holds its full path.
bool ShowFileDialog(HWND control);

}  // namespace tessivar
