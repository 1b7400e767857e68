#pragma once
// The click on 按钮3.

namespace tessivar {

void OnBlogClicked();

}  // namespace tessivar
