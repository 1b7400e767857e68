#pragma once
// The settings of 通用对话框 and what the open-file dialog is built from them.

#include <array>
#include <cstdint>
#include <string>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"

namespace tessivar {

struct FileDialogSettings {
  std::string title;
  std::string fileName;  // the last accepted full path
  std::string filter;    // "description|pattern|..."
  int filterIndex = 0;   // from 0; negative counts as 0
  std::string initialDirectory;
  std::string defaultExtension;
  bool createPrompt = false;
  bool fileMustExist = true;
  bool overwritePrompt = true;
  bool pathMustExist = true;
  bool keepCurrentDirectory = false;
};

uint32_t DialogOptionFlags(const FileDialogSettings& settings);

FileDialogRequest BuildFileDialogRequest(const FileDialogSettings& settings, const LeadBytePredicate& isLeadByte);

// An accepted dialog: the file name setting becomes the buffer's text.
void AcceptFileName(const std::array<char, kFileNameBufferSize>& buffer, FileDialogSettings* settings);

}  // namespace tessivar
