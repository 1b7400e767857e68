#include "oeminfo/oem_operations_win.h"

#include <windows.h>

#include "base/message_box.h"
#include "base/window_text_win.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/registry_store_win.h"
#include "shell/main_window_win.h"

namespace tessivar {
namespace {

std::string ReadEditBox(Control c) { return WindowText(ControlHandle(c)); }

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
