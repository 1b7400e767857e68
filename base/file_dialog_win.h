#pragma once
// The common open and save dialogs of the older Explorer style, run from a request.

#include <windows.h>

#include <cstdint>

#include "base/file_dialog_request.h"

namespace tessivar {

enum class FileDialogMode { Open, Save };

// Runs the modal dialog owned by `owner` and gives the focus back to the window that had it.
// True when a file was accepted: the request's file-name buffer then holds its full path.
// False when it was cancelled (`*dialogError` 0) or failed (CommDlgExtendedError's code).
bool RunFileDialog(FileDialogMode mode, HWND owner, FileDialogRequest& request, uint32_t* dialogError = nullptr);

}  // namespace tessivar
