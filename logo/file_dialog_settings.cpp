#include "logo/file_dialog_settings.h"

#include <algorithm>
#include <cstring>

namespace tessivar {
namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Calls visit(index) for every single-byte "|" of the text; in code page 936 a trail
// byte may be 0x7C.
template <typename Visit>
void ForEachBar(const std::string& text, const LeadBytePredicate& isLeadByte, Visit visit) {
  ForEachSingleByte(text, isLeadByte, [&](size_t i) {
    if (text[i] == '|') visit(i);
  });
}

}  // namespace

std::string BuildFilterList(const std::string& filter, const LeadBytePredicate& isLeadByte) {
  std::string list = filter;
  while (!list.empty() && IsTrailingSpace(list.back())) list.pop_back();
  if (list.empty()) return list;

  // Ends in "||" only when the last two characters are bars, not merely the last two bytes.
  size_t lastBar = std::string::npos, barBefore = std::string::npos;
  ForEachBar(list, isLeadByte, [&](size_t i) {
    barBefore = lastBar;
    lastBar = i;
  });
  const size_t n = list.size();
  if (!(n >= 2 && lastBar == n - 1 && barBefore == n - 2)) list += "||";

  ForEachBar(list, isLeadByte, [&](size_t i) { list[i] = '\0'; });
  return list;
}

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
  const size_t kept = std::min(s.fileName.size(), kFileNameBufferSize - 1);
  std::memcpy(r.fileName.data(), s.fileName.data(), kept);
  r.fileName[kept] = '\0';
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
