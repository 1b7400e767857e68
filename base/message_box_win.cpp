#include <windows.h>

#include <string>

#include "base/code_page_win.h"
#include "base/message_box.h"
#include "base/message_box_rules.h"

namespace tessivar {

int32_t ShowMessageBox(const char* text, uint32_t flags, const char* title, std::string_view systemWords) {
  // Only the program's own words are converted: the system's are in the process's code page already.
  std::string shown = ProgramText(text ? text : "");
  if (!systemWords.empty()) {
    shown += "\r\n";
    shown += systemWords;
  }
  // No owner: with MB_TASKMODAL every window of the thread is disabled while the box is up.
  const int result = MessageBoxA(nullptr, shown.c_str(), ProgramText(title ? title : kDefaultMessageBoxTitle).c_str(),
                                 static_cast<UINT>(MessageBoxStyle(flags)));
  return ButtonCodeFromResult(result);
}

}  // namespace tessivar
