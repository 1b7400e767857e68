#pragma once
// Every message of the program goes through here: a task-modal, ownerless Windows
// message box. Gives the button code of base/message_box_rules.h.

#include <cstdint>

namespace tessivar {

// `title` null gives the default title "信息：".
int32_t ShowMessageBox(const char* text, uint32_t flags, const char* title = nullptr);

}  // namespace tessivar
