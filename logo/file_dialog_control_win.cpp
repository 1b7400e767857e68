#include "logo/file_dialog_control_win.h"

#include <commdlg.h>

#include <cstddef>
#include <memory>

#include "base/custom_control_win.h"
#include "base/double_byte_win.h"
#include "base/system_library_win.h"
#include "shell/main_window_win.h"

namespace tessivar {
namespace {

const char kFileDialogClass[] = "TessivarFileDialog";

// The record without the Windows 2000 fields: with the hook below this gives the
// Explorer-style dialog of the older common dialog library.
constexpr DWORD kRecordSize = 76;
static_assert(sizeof(void*) != 4 || offsetof(OPENFILENAMEA, pvReserved) == kRecordSize, "the 76-byte record");
static_assert(kOfnOverwritePrompt == OFN_OVERWRITEPROMPT && kOfnHideReadOnly == OFN_HIDEREADONLY &&
                  kOfnNoChangeDir == OFN_NOCHANGEDIR && kOfnEnableHook == OFN_ENABLEHOOK &&
                  kOfnPathMustExist == OFN_PATHMUSTEXIST && kOfnFileMustExist == OFN_FILEMUSTEXIST &&
                  kOfnCreatePrompt == OFN_CREATEPROMPT && kOfnExplorer == OFN_EXPLORER &&
                  kOfnEnableSizing == OFN_ENABLESIZING,
              "flag values as commdlg.h has them");
static_assert(kFileNameBufferSize == MAX_PATH, "a MAX_PATH file-name buffer");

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

UINT_PTR CALLBACK DoNothingHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool RegisterFileDialogControlClass(HINSTANCE instance) {
  return FileDialogControl::Register(instance, kFileDialogClass, IDC_ARROW);
}

HWND CreateFileDialogControl(HINSTANCE instance, const ChildWindowSpec& spec) {
  return FileDialogControl::Create(instance, kFileDialogClass, spec);
}

FileDialogSettings* DialogSettingsOf(HWND control) { return FileDialogControl::StateOf(control); }

bool ShowFileDialog(HWND control) {
  const FileDialogSettings* settings = DialogSettingsOf(control);
  if (settings == nullptr) return false;
  FileDialogRequest request = BuildFileDialogRequest(*settings, IsSystemLeadByte);

  OPENFILENAMEA record{};
  record.lStructSize = kRecordSize;
  record.hwndOwner = MainWindowHandle();
  record.lpstrFilter = TextOrNull(request.filterList);
  record.nFilterIndex = request.filterIndex;
  record.lpstrFile = request.fileName.data();
  record.nMaxFile = static_cast<DWORD>(request.fileName.size());
  record.lpstrInitialDir = TextOrNull(request.initialDirectory);
  record.lpstrTitle = TextOrNull(request.title);
  record.Flags = request.flags;
  record.lpstrDefExt = TextOrNull(request.defaultExtension);
  record.lpfnHook = DoNothingHook;

  const HWND focus = GetFocus();
  auto* open = system_dll::GetOpenFileNameA();
  const BOOL accepted = open ? open(&record) : FALSE;
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  if (!accepted) return false;
  // The dialog ran its own message loop; look the control up again.
  FileDialogSettings* kept = DialogSettingsOf(control);
  if (kept == nullptr) return false;
  AcceptFileName(request.fileName, kept);
  return true;
}

}  // namespace tessivar
