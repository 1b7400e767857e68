#pragma once
// The click handlers that the buttons of the main window are bound to. Each subsystem
// defines its own in its Win32 side.

namespace tessivar {

void SaveOemInformation();     // 按钮, oeminfo/
void RestoreOemInformation();  // 按钮2, oeminfo/
void OnBrowseClicked();        // 按钮1, logo/
void OnBlogClicked();          // 按钮3, weblink/
// 按钮4: OnExitClicked, shell/main_window_win.h

}  // namespace tessivar
