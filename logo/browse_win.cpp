#include "logo/browse_win.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/double_byte_win.h"
#include "base/window_text_win.h"
#include "logo/browse.h"
#include "logo/file_dialog_control_win.h"
#include "logo/picture_box_win.h"
#include "logo/read_whole_file_win.h"
#include "shell/main_window_win.h"

namespace tessivar {
namespace {

// The real controls of the main window behind the click's steps.
class WindowBrowseTarget : public BrowseTarget {
 public:
  FileDialogSettings& DialogSettings() override {
    FileDialogSettings* settings = DialogSettingsOf(ControlHandle(Control::通用对话框));
    return settings ? *settings : orphan_;
  }
  bool ShowFileDialog() override { return tessivar::ShowFileDialog(ControlHandle(Control::通用对话框)); }
  std::string LogoPath() override { return WindowText(ControlHandle(Control::编辑框6)); }
  void SetLogoPath(const std::string& text) override { SetWindowTextA(ControlHandle(Control::编辑框6), text.c_str()); }
  ByteBuffer ReadWholeFile(const std::string& path) override { return tessivar::ReadWholeFile(path); }
  void SetPicture(ByteBuffer bytes) override {
    tessivar::SetPicture(ControlHandle(Control::图片框1), std::move(bytes));
  }

 private:
  FileDialogSettings orphan_;  // only if the control is missing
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

void OnBrowseClicked() {
  try {
    WindowBrowseTarget target;
    RunBrowseClick(target, RunDirectory(), LogoPaths());
  } catch (...) {
    // Out of memory for a path or a file: the click ends here, as a failed read would.
  }
}

}  // namespace tessivar
