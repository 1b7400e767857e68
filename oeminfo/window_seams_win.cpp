#include "oeminfo/window_seams_win.h"

#include "base/message_box.h"
#include "base/window_text_win.h"

namespace tessivar {

FieldReader EditBoxReader(const MainWindowView& window) {
  return [window](Control editBox) { return WindowText(window.control(editBox)); };
}

void ShowOemMessage(const Message& message) {
  ShowMessageBox(message.text.c_str(), message.flags, message.title, message.systemWords);
}

}  // namespace tessivar
