#include "logo/browse.h"

#include <algorithm>

#include "logo/wow64_path.h"

namespace tessivar {
namespace {

std::string Mapped(const std::function<std::string(const std::string&)>& map, const std::string& path) {
  return map ? map(path) : path;
}

}  // namespace

const char kLogoDialogTitle[] = "选择图标文件：";
const char kLogoFilter[] = "OEM图标|*.Bmp";
const char kLogoFolder[] = "\\OEMLOGO";

FileDialogRequest LogoDialogRequest(const std::string& runDirectory, const std::string& keptFileName,
                                    const LeadBytePredicate& isLeadByte) {
  FileDialogRequest r;
  r.flags = kOfnHideReadOnly | kOfnFileMustExist | kOfnOverwritePrompt | kOfnPathMustExist | kOfnEnableHook |
            kOfnEnableSizing | kOfnExplorer;
  r.filterList = BuildFilterList(kLogoFilter, isLeadByte);
  r.filterIndex = 1;
  SetRequestFileName(keptFileName, &r.fileName);
  r.title = kLogoDialogTitle;
  r.initialDirectory = runDirectory + kLogoFolder;  // whether it exists is the dialog's business
  return r;
}

std::string FileNameOf(const std::string& path, const LeadBytePredicate& isLeadByte) {
  std::size_t cut = std::string::npos;
  for (const char separator : {'\\', '/'}) {
    const std::size_t at = LastSingleByte(path, separator, isLeadByte);
    if (at != std::string::npos && (cut == std::string::npos || at > cut)) cut = at;
  }
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string AcceptedFileName(const std::array<char, kFileNameBufferSize>& buffer) {
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

// System Properties is a 64-bit program: the logo it finds under System32 is the 64-bit one,
// which this program reaches only through Sysnative, a name that 64-bit programs lack.
LogoPathMapping Wow64LogoPaths(const std::string& windowsDirectory, const LeadBytePredicate& isLeadByte) {
  LogoPathMapping paths;
  paths.stored = [windowsDirectory, isLeadByte](const std::string& path) {
    return SysnativeToSystem32(path, windowsDirectory, isLeadByte);
  };
  paths.preview = [windowsDirectory, isLeadByte](const std::string& path) {
    return System32ToSysnative(path, windowsDirectory, isLeadByte);
  };
  return paths;
}

void RunBrowseClick(BrowseTarget& target, const std::string& runDirectory, const LeadBytePredicate& isFilterLeadByte,
                    const LeadBytePredicate& isPathLeadByte, const LogoPathMapping& paths) {
  FileDialogRequest request = LogoDialogRequest(runDirectory, target.KeptFileName(), isFilterLeadByte);
  if (target.ShowFileDialog(request)) target.KeepFileName(AcceptedFileName(request.fileName));

  // Accepted or not, the field shows the file name kept by the dialog control, and the
  // preview is rebuilt from that file as it is now. The dialog keeps the name as it was
  // chosen: it is a 32-bit dialog too, and offers the same file again only by that name.
  target.SetLogoPath(Mapped(paths.stored, target.KeptFileName()));
  const std::string shown = target.LogoPath();
  if (shown.empty()) return;
  target.SetPicture(target.ReadWholeFile(Mapped(paths.preview, shown)), FileNameOf(shown, isPathLeadByte));
}

}  // namespace tessivar
