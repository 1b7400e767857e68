#include "logo/browse_win.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/double_byte.h"
#include "base/double_byte_win.h"
#include "base/file_dialog_win.h"
#include "base/window_text_win.h"
#include "logo/browse.h"
#include "logo/file_dialog_control_win.h"
#include "logo/picture_box_win.h"
#include "logo/read_whole_file_win.h"

namespace tessivar {
namespace {

// The real controls of the main window behind the click's steps. Each step finds its control
// again: the dialog runs a message loop of its own, in which the window may go.
class WindowBrowseTarget : public BrowseTarget {
 public:
  explicit WindowBrowseTarget(const MainWindowView& window) : window_(window) {}

  std::string KeptFileName() override {
    const std::string* kept = KeptFileNameOf(window_.control(Control::LogoFileDialog));
    return kept ? *kept : std::string();
  }
  void KeepFileName(const std::string& path) override {
    if (std::string* kept = KeptFileNameOf(window_.control(Control::LogoFileDialog))) *kept = path;
  }
  bool ShowFileDialog(FileDialogRequest& request) override {
    return RunFileDialog(FileDialogMode::Open, window_.window(), request);
  }
  std::string LogoPath() override { return WindowText(window_.control(Control::LogoPathBox)); }
  void SetLogoPath(const std::string& text) override {
    SetWindowTextA(window_.control(Control::LogoPathBox), text.c_str());
  }
  ByteBuffer ReadWholeFile(const std::string& path) override { return tessivar::ReadWholeFile(path); }
  void SetPicture(ByteBuffer bytes, const std::string& fileName) override {
    tessivar::SetPicture(window_.control(Control::LogoPreview), std::move(bytes), fileName);
  }

 private:
  MainWindowView window_;
};

// Decided at the first click: whether the process runs under WOW64 does not change. The
// system's Windows folder, not a per-user one that Terminal Services may give this program
// (it is not marked as aware of them): that is the one whose System32 WOW64 redirects.
const LogoPathMapping& LogoPaths() {
  static const LogoPathMapping paths = [] {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return LogoPathMapping{};
    char folder[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return LogoPathMapping{};
    return Wow64LogoPaths(std::string(folder, length), IsSystemLeadByte);
  }();
  return paths;
}

}  // namespace

void OnBrowseClicked(const MainWindowView& window) {
  try {
    WindowBrowseTarget target(window);
    // The dialog's filter is a text of the program's own (code page 936); the paths are the
    // process's.
    RunBrowseClick(target, window.runDirectory(), IsGbkLeadByte, IsSystemLeadByte, LogoPaths());
  } catch (...) {
    // Out of memory for a path or a file: the click ends here, as a failed read would.
  }
}

}  // namespace tessivar
