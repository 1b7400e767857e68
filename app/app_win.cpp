// Process entry: run directory, hidden main window, start-up notice, show, message loop.
#include <windows.h>

#include <string>

#include "app/control_bindings_win.h"
#include "base/double_byte_win.h"
#include "base/message_box.h"
#include "base/message_box_rules.h"
#include "base/system_library_win.h"
#include "shell/main_window_win.h"
#include "shell/run_directory.h"

namespace tessivar {
namespace {

// The executable's full path. MAX_PATH bytes hold a path of MAX_PATH characters only in a
// single-byte code page (in UTF-8 a Chinese character takes three): the buffer grows until the
// path fits with room to spare, so that it is never cut. A path cut before a character that did
// not fit whole can end up to three bytes short of the buffer's end.
std::string ModulePath() {
  constexpr DWORD kSpare = 4;              // the most bytes a character takes
  constexpr DWORD kMostBytes = 32768 * 3;  // the longest path Windows has, each unit in three bytes
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length + kSpare <= path.size() || path.size() >= kMostBytes) {
      path.resize(length < path.size() ? length : path.size());
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The executable's folder becomes the current directory; gives that folder.
std::string EnterRunDirectory() {
  const std::string directory = RunDirectoryOf(ModulePath(), IsSystemLeadByte);
  // "C:" alone would name the drive's current directory; its root is meant.
  const std::string target = (directory.size() == 2 && directory[1] == ':') ? directory + "\\" : directory;
  SetCurrentDirectoryA(target.c_str());
  return directory;
}

int Run(HINSTANCE instance) {
  MainWindow window(kMainWindowBindings, EnterRunDirectory());

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  if (auto* init = system_dll::InitCommonControlsEx()) init(&icc);

  if (!window.Create(instance)) {
    ShowMessageBox("启动窗口加载失败，程序无法运行！", kMbIconError, kMessageBoxTitle);
    return -1;
  }
  window.OnCreated();
  if (IsWindow(window.handle())) ShowWindow(window.handle(), SW_SHOW);

  window.SetLoopRunning();
  if (!IsWindow(window.handle())) return 0;
  // Messages are taken in UTF-16: a character typed reaches the edit boxes whole, whatever the
  // process's code page holds (an ANSI loop passes it through that code page first, and where
  // that is UTF-8 a character of three bytes does not pass). The windows stay ANSI windows.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.PreTranslateKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace
}  // namespace tessivar

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // No message: a window could already load a redirected DLL (the common controls).
  if (!tessivar::LoadDllsFromSystemFolderOnly()) return -1;
  return tessivar::Run(instance);
}
