#pragma once
// The click on 按钮1, apart from Windows: the controls it reaches come in through BrowseTarget.

#include <cstdint>
#include <string>
#include <vector>

#include "logo/file_dialog_settings.h"

namespace tessivar {

// A file's bytes; empty stands for nothing (no file content, no picture).
using ByteBuffer = std::vector<uint8_t>;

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
  virtual void SetPicture(const ByteBuffer& bytes) = 0;    // of 图片框1
};

void RunBrowseClick(BrowseTarget& target, const std::string& runDirectory);

}  // namespace tessivar
