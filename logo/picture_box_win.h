#pragma once
// 图片框1: a self-painted box that previews a picture at its natural size.

#include "shell/control_creation_win.h"

namespace tessivar {

bool RegisterPictureBoxClass(HINSTANCE instance);
HWND CreatePictureBox(HINSTANCE instance, const ControlCreation& c);

}  // namespace tessivar
