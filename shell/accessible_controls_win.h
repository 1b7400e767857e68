#pragma once
// What screen readers learn of the labels and edit boxes of the window (base/accessible_win.h).

#include <windows.h>

namespace tessivar {

// Static text named by its own text.
void MakeLabelAccessible(HWND label);
// Editable text named by its caption label, or by its own text where it has none (the author
// line); read-only where it is.
void MakeEditBoxAccessible(HWND box);

}  // namespace tessivar
