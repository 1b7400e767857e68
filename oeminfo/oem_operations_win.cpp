#include "oeminfo/oem_operations_win.h"

#include <windows.h>

#include "oeminfo/key_copies_win.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/registry_store_win.h"
#include "oeminfo/window_seams_win.h"

namespace tessivar {

void SaveOemInformation(const MainWindowView& window) {
  Win32RegistryStore store;
  Win32CopyFolder copies;
  SaveOemRecord(EditBoxReader(window), store, copies, ShowOemMessage);
}

void RestoreOemInformation(const MainWindowView&) {
  Win32RegistryStore store;
  Win32CopyFolder copies;
  RestoreOemRecord(store, copies, ShowOemMessage);
}

}  // namespace tessivar
