#include "logo/browse.h"

namespace tessivar {

const char kLogoDialogTitle[] = "选择图标文件：";
const char kLogoFilter[] = "OEM图标|*.Bmp";
const char kLogoFolder[] = "\\OEMLOGO";

void RunBrowseClick(BrowseTarget& target, const std::string& runDirectory) {
  FileDialogSettings& settings = target.DialogSettings();
  settings.filter = kLogoFilter;
  settings.initialDirectory = runDirectory + kLogoFolder;  // whether it exists is the dialog's business
  settings.title = kLogoDialogTitle;
  target.ShowFileDialog();

  // Accepted or not, the field shows the file name kept by the dialog control, and the
  // preview is rebuilt from that file as it is now.
  target.SetLogoPath(target.DialogSettings().fileName);
  if (target.LogoPath().empty()) return;
  target.SetPicture(target.ReadWholeFile(target.LogoPath()));
}

}  // namespace tessivar
