#include "oeminfo/window_seams_win.h"

#include "base/message_box.h"
#include "base/window_text_win.h"
#include "shell/main_window_win.h"

namespace tessivar {

std::string ReadEditBox(Control editBox) { return WindowText(ControlHandle(editBox)); }

void ShowOemMessage(const Message& message) { ShowMessageBox(message.text.c_str(), message.flags, message.title); }

}  // namespace tessivar
