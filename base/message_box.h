#pragma once
// Every message of the program goes through here: a task-modal, ownerless Windows
// message box. Gives the button code of base/message_box_rules.h.

#include <cstdint>
#include <string_view>

namespace tessivar {

// `text` and `title` are the program's own texts (code page 936); `title` null gives the
// default title "信息：". `systemWords`, a text the system gave in the process's code page (its
// words for an error), follows `text` on a line of its own, as it is.
int32_t ShowMessageBox(const char* text, uint32_t flags, const char* title = nullptr,
                       std::string_view systemWords = {});

}  // namespace tessivar
