#include <windows.h>

#include <string>
#include <vector>

#include "oeminfo/oem_operations.h"
#include "oeminfo/registry_store_win.h"
#include "shell/click_handlers.h"
#include "shell/main_window_win.h"
#include "shell/message_box.h"

namespace tessivar {
namespace {

// The box's whole text, however long: the buffer is sized from the control itself.
std::string ReadEditBox(Control c) {
  const HWND box = ControlHandle(c);
  const int length = GetWindowTextLengthA(box);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextA(box, buffer.data(), length + 1);
  return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void Show(const Message& m) { ShowMessageBox(m.text.c_str(), m.flags, m.title); }

}  // namespace

void SaveOemInformation() {
  Win32RegistryStore store;
  SaveOemRecord(ReadEditBox, store, Show);
}

void RestoreOemInformation() {
  Win32RegistryStore store;
  RestoreOemRecord(store, Show);
}

}  // namespace tessivar
