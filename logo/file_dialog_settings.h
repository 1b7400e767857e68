#pragma once
// The settings of 通用对话框 and what the open-file dialog is built from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/double_byte.h"

namespace tessivar {

// Option flags of the open-file dialog (the values of commdlg.h's OFN_ constants).
constexpr uint32_t kOfnOverwritePrompt = 0x00000002;
constexpr uint32_t kOfnHideReadOnly = 0x00000004;
constexpr uint32_t kOfnNoChangeDir = 0x00000008;
constexpr uint32_t kOfnEnableHook = 0x00000020;
constexpr uint32_t kOfnPathMustExist = 0x00000800;
constexpr uint32_t kOfnFileMustExist = 0x00001000;
constexpr uint32_t kOfnCreatePrompt = 0x00002000;
constexpr uint32_t kOfnExplorer = 0x00080000;
constexpr uint32_t kOfnEnableSizing = 0x00800000;

// The dialog's file-name buffer: MAX_PATH bytes with the terminating NUL.
constexpr size_t kFileNameBufferSize = 260;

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

// The filter text as the dialog takes it: every "|" a NUL, ending in two NULs. Trailing
// white space is dropped first; an empty filter gives an empty result (no list).
std::string BuildFilterList(const std::string& filter, const LeadBytePredicate& isLeadByte);

uint32_t DialogOptionFlags(const FileDialogSettings& settings);

// What goes into the dialog's record; empty texts stand for NULL.
struct FileDialogRequest {
  uint32_t flags = 0;
  std::string filterList;
  uint32_t filterIndex = 0;  // from 1; 0 without a list
  std::array<char, kFileNameBufferSize> fileName{};
  std::string title;
  std::string initialDirectory;
  std::string defaultExtension;
};

FileDialogRequest BuildFileDialogRequest(const FileDialogSettings& settings, const LeadBytePredicate& isLeadByte);

// An accepted dialog: the file name setting becomes the buffer's text.
void AcceptFileName(const std::array<char, kFileNameBufferSize>& buffer, FileDialogSettings* settings);

}  // namespace tessivar
