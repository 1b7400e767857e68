#pragma once
// The system menu's two export commands apart from Windows: the check of the boxes, the
// save-file dialog they ask for, the file they write and the message that says how it went.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"
#include "oeminfo/export_formats.h"
#include "oeminfo/oem_fields.h"
#include "oeminfo/oem_operations.h"

namespace tessivar {

enum class ExportFormat { RegFile, AnswerFile };

extern const char* const kExportSucceededText;  // "导出成功！"
extern const char* const kExportFailedText;     // "导出失败！"

// The save-file dialog of an export: opens in `runDirectory`, offers OEMInformation.reg or
// OEMInformation.xml and asks before replacing a file.
FileDialogRequest ExportDialogRequest(ExportFormat format, const std::string& runDirectory,
                                      const LeadBytePredicate& isLeadByte);

std::string BuildExportFile(ExportFormat format, const WideFieldTexts& texts);

// The system error that a failure of the save-file dialog (CommDlgExtendedError's code) is, for
// the failures that are system errors (a name too long or not valid, no memory); nothing for
// the others: the dialog's codes are not the system's, whose words for the same numbers would
// tell of something else.
std::optional<uint32_t> SystemErrorOfDialogFailure(uint32_t dialogError);

// The words for a dialog failure that is no system error, with its code:
// "无法显示“另存为”对话框（通用对话框错误 0x0002）。"
std::string DialogFailureText(uint32_t dialogError);

// What an export reaches besides the edit boxes and the message box. Error codes are the
// system's, 0 for none.
class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  struct Choice {
    std::string path;          // the accepted full path; empty when none was
    uint32_t error = 0;        // a system error that stopped the dialog
    uint32_t dialogError = 0;  // the dialog's own failure (CommDlgExtendedError)
  };                           // neither: the dialog was cancelled
  virtual Choice ChooseFile(FileDialogRequest request) = 0;
  // A text of the ANSI code page as UTF-16.
  virtual uint32_t Widen(const std::string& text, std::u16string* wide) = 0;
  // Leaves at `path` either all of `bytes` or what was there before.
  virtual uint32_t WriteWholeFile(const std::string& path, const std::string& bytes) = 0;
  virtual std::string DescribeError(uint32_t error) const = 0;
};

// Checks the boxes as a save does, asks for the file, writes it and says how it went.
// Nothing is written or shown when the dialog is cancelled.
void RunExport(ExportFormat format, const FieldReader& read, const std::string& runDirectory,
               const LeadBytePredicate& isLeadByte, ExportTarget& target, const MessageSink& show);

}  // namespace tessivar
