#include "base/message_box_rules.h"

namespace tessivar {

const char* const kDefaultMessageBoxTitle = "信息：";
const char* const kMessageBoxTitle = "提示";

uint32_t MessageBoxStyle(uint32_t flags) { return (flags & kMbSystemModal) ? flags : (flags | kMbTaskModal); }

int32_t ButtonCodeFromResult(int result) {
  // IDOK 1 .. IDNO 7 map to 0 .. 6; a failure (0) or anything unknown reads as OK.
  return (result >= 1 && result <= 7) ? result - 1 : 0;
}

}  // namespace tessivar
