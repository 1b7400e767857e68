#pragma once
// What the common file dialogs (open and save) are built from, without Windows: the option
// flags, the filter list and the record's texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/double_byte.h"

namespace tessivar {

// Option flags of the file dialogs (the values of commdlg.h's OFN_ constants).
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

// The filter text as the dialog takes it: every "|" a NUL, ending in two NULs. Trailing
// white space is dropped first; an empty filter gives an empty result (no list).
std::string BuildFilterList(const std::string& filter, const LeadBytePredicate& isLeadByte);

// What goes into the dialog's record; empty texts stand for NULL. The filter list and the title
// are the program's own texts (code page 936), made the process's by RunFileDialog; the file
// name, the folder and the extension are in the process's code page, as the system gives them.
struct FileDialogRequest {
  uint32_t flags = 0;
  std::string filterList;
  uint32_t filterIndex = 0;  // from 1; 0 without a list
  std::array<char, kFileNameBufferSize> fileName{};
  std::string title;
  std::string initialDirectory;
  std::string defaultExtension;
};

// Puts `text` into the file-name buffer, cut to what it holds with its NUL.
void SetRequestFileName(const std::string& text, std::array<char, kFileNameBufferSize>* buffer);

}  // namespace tessivar
