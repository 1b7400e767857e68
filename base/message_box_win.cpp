#include <windows.h>

#include "base/message_box.h"
#include "base/message_box_rules.h"

namespace tessivar {

int32_t ShowMessageBox(const char* text, uint32_t flags, const char* title) {
  // No owner: with MB_TASKMODAL every window of the thread is disabled while the box is up.
  const int result = MessageBoxA(nullptr, text ? text : "", title ? title : kDefaultMessageBoxTitle,
                                 static_cast<UINT>(MessageBoxStyle(flags)));
  return ButtonCodeFromResult(result);
}

}  // namespace tessivar
