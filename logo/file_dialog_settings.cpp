#include "logo/file_dialog_settings.h"

#include <algorithm>

namespace tessivar {

uint32_t DialogOptionFlags(const FileDialogSettings& s) {
  uint32_t flags = kOfnHideReadOnly;
  if (s.createPrompt) flags = kOfnHideReadOnly | kOfnCreatePrompt;
  if (s.fileMustExist) flags |= kOfnFileMustExist;
  if (s.overwritePrompt) flags |= kOfnOverwritePrompt;
  if (s.pathMustExist) flags |= kOfnPathMustExist;
  if (s.keepCurrentDirectory) flags |= kOfnNoChangeDir;
  return flags | kOfnEnableHook | kOfnEnableSizing | kOfnExplorer;
}

FileDialogRequest BuildFileDialogRequest(const FileDialogSettings& s, const LeadBytePredicate& isLeadByte) {
  FileDialogRequest r;
  r.flags = DialogOptionFlags(s);
  r.filterList = BuildFilterList(s.filter, isLeadByte);
  r.filterIndex = r.filterList.empty() ? 0 : static_cast<uint32_t>(std::max(s.filterIndex, 0)) + 1;
  SetRequestFileName(s.fileName, &r.fileName);
  r.title = s.title;
  r.initialDirectory = s.initialDirectory;
  r.defaultExtension = s.defaultExtension;
  return r;
}

void AcceptFileName(const std::array<char, kFileNameBufferSize>& buffer, FileDialogSettings* settings) {
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  settings->fileName.assign(buffer.begin(), end);
}

}  // namespace tessivar
