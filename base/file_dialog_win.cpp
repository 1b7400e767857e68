#include "base/file_dialog_win.h"

#include <commdlg.h>

#include <cstddef>
#include <string>

#include "base/code_page_win.h"
#include "base/system_library_win.h"

namespace tessivar {
namespace {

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

UINT_PTR CALLBACK DoNothingHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool RunFileDialog(FileDialogMode mode, HWND owner, FileDialogRequest& request, uint32_t* dialogError) {
  // The title and the filter are the program's own texts; the names and folders the system's.
  const std::string filterList = ProgramText(request.filterList);
  const std::string title = ProgramText(request.title);
  OPENFILENAMEA record{};
  record.lStructSize = kRecordSize;
  record.hwndOwner = owner;
  record.lpstrFilter = TextOrNull(filterList);
  record.nFilterIndex = request.filterIndex;
  record.lpstrFile = request.fileName.data();
  record.nMaxFile = static_cast<DWORD>(request.fileName.size());
  record.lpstrInitialDir = TextOrNull(request.initialDirectory);
  record.lpstrTitle = TextOrNull(title);
  record.Flags = request.flags;
  record.lpstrDefExt = TextOrNull(request.defaultExtension);
  record.lpfnHook = DoNothingHook;

  const HWND focus = GetFocus();
  // A dialog missing from the system counts as cancelled.
  auto* const show = mode == FileDialogMode::Save ? system_dll::GetSaveFileNameA() : system_dll::GetOpenFileNameA();
  const BOOL accepted = show != nullptr ? show(&record) : FALSE;
  auto* const extendedError = system_dll::CommDlgExtendedError();
  const DWORD error = accepted || extendedError == nullptr ? 0 : extendedError();
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
  if (dialogError != nullptr) *dialogError = error;
  return accepted != FALSE;
}

}  // namespace tessivar
