#pragma once
// The click on 按钮1, apart from Windows: the controls it reaches come in through BrowseTarget.

#include <functional>
#include <string>

#include "base/double_byte.h"
#include "logo/byte_buffer.h"
#include "logo/file_dialog_settings.h"

namespace tessivar {

extern const char kLogoDialogTitle[];
extern const char kLogoFilter[];
extern const char kLogoFolder[];

class BrowseTarget {
 public:
  virtual ~BrowseTarget() = default;
  virtual FileDialogSettings& DialogSettings() = 0;        // of 通用对话框
  virtual bool ShowFileDialog() = 0;
  virtual std::string LogoPath() = 0;                      // the text of 编辑框6
  virtual void SetLogoPath(const std::string& text) = 0;
  virtual ByteBuffer ReadWholeFile(const std::string& path) = 0;
  // Of 图片框1, which keeps the bytes: handing them over spares a copy of the whole file.
  virtual void SetPicture(ByteBuffer bytes) = 0;
};

// How a path the dialog gives becomes the text of 编辑框6 (and so what is saved), and how
// that text becomes the file read for the preview. An empty function leaves paths as they are.
struct LogoPathMapping {
  std::function<std::string(const std::string&)> stored;
  std::function<std::string(const std::string&)> preview;
};

// The mapping for a 32-bit program under WOW64, with the system's Windows folder.
LogoPathMapping Wow64LogoPaths(const std::string& windowsDirectory, const LeadBytePredicate& isLeadByte);

void RunBrowseClick(BrowseTarget& target, const std::string& runDirectory, const LogoPathMapping& paths = {});

}  // namespace tessivar
