#include "logo/browse_win.h"

#include <windows.h>

#include <string>
#include <utility>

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

}  // namespace

void OnBrowseClicked() {
  try {
    WindowBrowseTarget target;
    RunBrowseClick(target, RunDirectory());
  } catch (...) {
    // Out of memory for a path or a file: the click ends here, as a failed read would.
  }
}

}  // namespace tessivar
