#pragma once
// The click on 按钮1.

namespace tessivar {

void OnBrowseClicked();

}  // namespace tessivar
