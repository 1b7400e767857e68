#include "oeminfo/export_command_win.h"

#include <windows.h>

#include <algorithm>

#include "base/double_byte.h"
#include "base/file_dialog_win.h"
#include "oeminfo/export_command.h"
#include "oeminfo/export_file_write_win.h"
#include "oeminfo/held_folder_win.h"
#include "oeminfo/system_error_text_win.h"
#include "oeminfo/window_seams_win.h"

namespace tessivar {
namespace {

class Win32ExportTarget : public ExportTarget {
 public:
  explicit Win32ExportTarget(HWND owner) : owner_(owner) {}
  Choice ChooseFile(FileDialogRequest request) override {
    uint32_t dialogError = 0;
    if (RunFileDialog(FileDialogMode::Save, owner_, request, &dialogError)) {
      // Wine's dialog fills the whole buffer with a name too long for it, with no NUL, where
      // Windows fails with FNERR_BUFFERTOOSMALL: the name is cut, and is not the one chosen.
      const auto& buffer = request.fileName;
      const auto end = std::find(buffer.begin(), buffer.end(), '\0');
      if (end == buffer.end()) return {{}, ERROR_FILENAME_EXCED_RANGE, 0};
      return {std::string(buffer.begin(), end), 0, 0};
    }
    return {{}, 0, dialogError};  // 0: cancelled
  }

  // The boxes' texts are in the process's code page, as a save hands them to RegSetValueExA.
  uint32_t Widen(const std::string& text, std::u16string* wide) override { return WidenProcessText(text, wide); }

  uint32_t WriteWholeFile(const std::string& path, const std::string& bytes) override {
    return WriteWholeFileOnDisk(path, bytes, WidenProcessText);
  }

  std::string DescribeError(uint32_t error) const override { return SystemErrorText(error); }

 private:
  HWND owner_;
};

void Export(ExportFormat format, const MainWindowView& window) {
  Win32ExportTarget target(window.window());
  // The lead bytes divide the dialog's filter, a text of the program's own (code page 936).
  RunExport(format, EditBoxReader(window), window.runDirectory(), IsGbkLeadByte, target, ShowOemMessage);
}

}  // namespace

void ExportRegFile(const MainWindowView& window) { Export(ExportFormat::RegFile, window); }
void ExportAnswerFile(const MainWindowView& window) { Export(ExportFormat::AnswerFile, window); }

}  // namespace tessivar
