#include "oeminfo/export_command.h"

#include <cstdio>

#include "base/message_box_rules.h"

namespace tessivar {

const char* const kExportSucceededText = "导出成功！";
const char* const kExportFailedText = "导出失败！";

namespace {

struct ExportKind {
  const char* filter;
  const char* defaultName;
  const char* defaultExtension;
  std::string (*build)(const WideFieldTexts&);
};

const ExportKind& KindOf(ExportFormat format) {
  static const ExportKind kRegFile{"注册表文件 (*.reg)|*.reg", "OEMInformation.reg", "reg", BuildRegFile};
  static const ExportKind kAnswerFile{"应答文件 (*.xml)|*.xml", "OEMInformation.xml", "xml", BuildAnswerFile};
  return format == ExportFormat::RegFile ? kRegFile : kAnswerFile;
}

}  // namespace

FileDialogRequest ExportDialogRequest(ExportFormat format, const std::string& runDirectory,
                                      const LeadBytePredicate& isLeadByte) {
  const ExportKind& kind = KindOf(format);
  FileDialogRequest r;
  // The logo picker's dialog family, sizable like it. Where a file was exported to does not
  // become the process's current directory.
  r.flags = kOfnExplorer | kOfnEnableHook | kOfnEnableSizing | kOfnOverwritePrompt | kOfnPathMustExist |
            kOfnHideReadOnly | kOfnNoChangeDir;
  r.filterList = BuildFilterList(kind.filter, isLeadByte);
  r.filterIndex = 1;
  SetRequestFileName(kind.defaultName, &r.fileName);
  // A drive's root is "X:" without its backslash, which would mean that drive's current folder.
  r.initialDirectory = runDirectory;
  if (!runDirectory.empty() && runDirectory.back() == ':') r.initialDirectory += '\\';
  r.defaultExtension = kind.defaultExtension;
  return r;
}

std::string BuildExportFile(ExportFormat format, const WideFieldTexts& texts) { return KindOf(format).build(texts); }

std::optional<uint32_t> SystemErrorOfDialogFailure(uint32_t dialogError) {
  // commdlg.h's codes, and the system errors they are.
  struct SystemError {
    uint32_t dialogError, systemError;
  };
  static constexpr SystemError kSystemErrors[] = {
      {0x0009, 8},    // CDERR_MEMALLOCFAILURE: ERROR_NOT_ENOUGH_MEMORY
      {0x000A, 8},    // CDERR_MEMLOCKFAILURE
      {0x3002, 123},  // FNERR_INVALIDFILENAME: ERROR_INVALID_NAME
      {0x3003, 206},  // FNERR_BUFFERTOOSMALL: ERROR_FILENAME_EXCED_RANGE
  };
  for (const SystemError& e : kSystemErrors) {
    if (e.dialogError == dialogError) return e.systemError;
  }
  return std::nullopt;
}

std::string DialogFailureText(uint32_t dialogError) {
  char code[9];
  std::snprintf(code, sizeof code, dialogError > 0xFFFF ? "%08X" : "%04X", static_cast<unsigned>(dialogError));
  return std::string("无法显示“另存为”对话框（通用对话框错误 0x") + code + "）。";
}

void RunExport(ExportFormat format, const FieldReader& read, const std::string& runDirectory,
               const LeadBytePredicate& isLeadByte, ExportTarget& target, const MessageSink& show) {
  if (FirstEmptyField(read)) {
    show({kFieldsIncompleteText, kMbIconError, kMessageBoxTitle});
    return;
  }
  // What was checked is what goes out, whatever the boxes hold once the dialog is closed.
  const FieldTexts texts = ReadFields(read);

  const ExportTarget::Choice choice = target.ChooseFile(ExportDialogRequest(format, runDirectory, isLeadByte));
  const auto describe = [&target](uint32_t error) { return target.DescribeError(error); };
  if (choice.dialogError != 0) {
    if (const auto systemError = SystemErrorOfDialogFailure(choice.dialogError)) {
      show({kExportFailedText, kMbIconError, kMessageBoxTitle, describe(*systemError)});
    } else {
      show({std::string(kExportFailedText) + kLineBreak + DialogFailureText(choice.dialogError), kMbIconError,
            kMessageBoxTitle});
    }
    return;
  }
  uint32_t error = choice.error;
  if (choice.path.empty() && error == 0) return;
  WideFieldTexts wide;
  for (std::size_t i = 0; i < texts.size() && error == 0; ++i) error = target.Widen(texts[i], &wide[i]);
  if (error == 0) error = target.WriteWholeFile(choice.path, BuildExportFile(format, wide));

  if (error == 0) {
    show({kExportSucceededText, kMbIconInformation, kMessageBoxTitle});
  } else {
    show({kExportFailedText, kMbIconError, kMessageBoxTitle, describe(error)});
  }
}

}  // namespace tessivar
