#pragma once
// The six OEM texts as files that set them on other computers: a .reg file for regedit or
// reg import, and an answer file (unattend.xml) for Windows Setup. No Windows here: the texts
// arrive already widened from the ANSI code page (MultiByteToWideChar(CP_ACP, ...) on Windows,
// the same conversion RegSetValueExA makes when a save writes them).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"
#include "oeminfo/oem_fields.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/oem_record.h"

namespace tessivar {

// The six texts in record order (kOemRecord), as UTF-16. A text ends at its first NUL, as
// the C string it came from does.
using WideFieldTexts = std::array<std::u16string, kOemFieldCount>;

// The bytes of a .reg file that, imported, leaves under the OEM key the six REG_SZ values a
// save writes.
std::string BuildRegFile(const WideFieldTexts& texts);

// The bytes of a UTF-8 unattend.xml whose specialize pass sets the six texts for both
// 32-bit and 64-bit Windows.
std::string BuildAnswerFile(const WideFieldTexts& texts);

// Longest path the ANSI file functions take, in bytes, without the terminating NUL.
constexpr std::size_t kMaxPathLength = 259;

// Where to write a file before moving it over `target` (a full path), so that the target is
// either the old file or the whole new one: in the same folder, hence on the same volume.
// Nothing when no such name fits kMaxPathLength; the export then refuses the target rather
// than write it in place.
std::optional<std::string> TemporaryPathBeside(const std::string& target, const LeadBytePredicate& isLeadByte);

// ---- The two commands of the system menu ----

enum class ExportFormat { RegFile, AnswerFile };

extern const char* const kExportSucceededText;  // "导出成功！"
extern const char* const kExportFailedText;     // "导出失败！"

// The save-file dialog of an export: opens in `runDirectory`, offers OEMInformation.reg or
// OEMInformation.xml and asks before replacing a file.
FileDialogRequest ExportDialogRequest(ExportFormat format, const std::string& runDirectory,
                                      const LeadBytePredicate& isLeadByte);

std::string BuildExportFile(ExportFormat format, const WideFieldTexts& texts);

// What an export reaches besides the edit boxes and the message box. Error codes are the
// system's, 0 for none.
class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  struct Choice {
    std::string path;    // the accepted full path; empty when none was
    uint32_t error = 0;  // why none was: 0 when the dialog was cancelled
  };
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
