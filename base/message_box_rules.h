#pragma once
// What ShowMessageBox hands to Windows and gives back, without Windows.

#include <cstdint>

namespace tessivar {

constexpr uint32_t kMbIconError = 0x10;
constexpr uint32_t kMbIconInformation = 0x40;
constexpr uint32_t kMbSystemModal = 0x1000;
constexpr uint32_t kMbTaskModal = 0x2000;

// The title when none is given.
extern const char* const kDefaultMessageBoxTitle;  // "信息："
// The title of every box the program shows.
extern const char* const kMessageBoxTitle;  // "提示"

// Every box is task-modal unless the caller asked for system-modal.
uint32_t MessageBoxStyle(uint32_t flags);

// MessageBoxA's result (IDOK ... IDNO) to the program's button code; anything else is 0.
int32_t ButtonCodeFromResult(int result);

}  // namespace tessivar
