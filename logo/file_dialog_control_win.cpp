#include "logo/file_dialog_control_win.h"

#include <commdlg.h>

#include <cstddef>
#include <new>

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

LRESULT CALLBACK FileDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

FileDialogSettings* StateOf(HWND window) {
  return reinterpret_cast<FileDialogSettings*>(GetWindowLongPtrA(window, 0));
}

UINT_PTR CALLBACK DoNothingHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

bool IsSystemLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

LRESULT CALLBACK FileDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* settings = new (std::nothrow) FileDialogSettings;
      if (settings == nullptr) return FALSE;
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(settings));
      break;
    }
    case WM_NCDESTROY:
      delete StateOf(window);
      SetWindowLongPtrA(window, 0, 0);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterFileDialogControlClass(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FileDialogProc;
  wc.cbWndExtra = sizeof(FileDialogSettings*);
  wc.hInstance = instance;
  wc.lpszClassName = kFileDialogClass;
  return RegisterClassExA(&wc) != 0;
}

HWND CreateFileDialogControl(HINSTANCE instance, const ControlCreation& c) {
  return CreateWindowExA(c.exStyle, kFileDialogClass, c.text, c.style, c.left, c.top, c.width, c.height,
                         c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
}

FileDialogSettings* DialogSettingsOf(HWND control) {
  if (control == nullptr || !IsWindow(control)) return nullptr;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)) != FileDialogProc) return nullptr;
  return StateOf(control);
}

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
  const BOOL accepted = GetOpenFileNameA(&record);
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  if (!accepted) return false;
  // The dialog ran its own message loop; look the control up again.
  FileDialogSettings* kept = DialogSettingsOf(control);
  if (kept == nullptr) return false;
  AcceptFileName(request.fileName, kept);
  return true;
}

}  // namespace tessivar
