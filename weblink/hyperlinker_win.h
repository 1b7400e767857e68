#pragma once
// The HyperLinker control kind: a self-painted link text that opens its target.

#include "shell/control_creation_win.h"

namespace tessivar {

bool RegisterHyperLinkerClass(HINSTANCE instance);
// Creates 超级链接框 with its stored settings.
HWND CreateHyperLinker(HINSTANCE instance, const ControlCreation& c);

}  // namespace tessivar
