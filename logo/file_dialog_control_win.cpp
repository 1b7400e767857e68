#include "logo/file_dialog_control_win.h"

#include <memory>

#include "base/custom_control_win.h"
#include "base/double_byte_win.h"
#include "base/file_dialog_win.h"
#include "shell/main_window_win.h"

namespace tessivar {
namespace {

const char kFileDialogClass[] = "TessivarFileDialog";

// A window that only keeps the settings.
struct FileDialogKind {
  using State = FileDialogSettings;
  static std::unique_ptr<FileDialogSettings> NewState(const CREATESTRUCTA&) {
    return std::make_unique<FileDialogSettings>();
  }
  static LRESULT OnMessage(HWND window, FileDialogSettings&, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
};
using FileDialogControl = CustomControl<FileDialogKind>;

}  // namespace

bool RegisterFileDialogControlClass(HINSTANCE instance) {
  return FileDialogControl::Register(instance, kFileDialogClass, IDC_ARROW);
}

HWND CreateFileDialogControl(HINSTANCE instance, const ChildWindowLayout& layout) {
  return FileDialogControl::Create(instance, kFileDialogClass, layout);
}

FileDialogSettings* DialogSettingsOf(HWND control) { return FileDialogControl::StateOf(control); }

bool ShowFileDialog(HWND control) {
  const FileDialogSettings* settings = DialogSettingsOf(control);
  if (settings == nullptr) return false;
  FileDialogRequest request = BuildFileDialogRequest(*settings, IsSystemLeadByte);

  if (!RunFileDialog(FileDialogMode::Open, MainWindowHandle(), request)) return false;
  // The dialog ran its own message loop; look the control up again.
  FileDialogSettings* kept = DialogSettingsOf(control);
  if (kept == nullptr) return false;
  AcceptFileName(request.fileName, kept);
  return true;
}

}  // namespace tessivar
