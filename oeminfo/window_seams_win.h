#pragma once
// The main window's side of the OEM operations' seams: the edit boxes and the message box.

#include <string>

#include "oeminfo/oem_operations.h"
#include "shell/window_definition.h"

namespace tessivar {

// A FieldReader over the main window's edit boxes.
std::string ReadEditBox(Control editBox);

// A MessageSink that shows the message through ShowMessageBox.
void ShowOemMessage(const Message& message);

}  // namespace tessivar
