#pragma once
// The system-control kinds of the window definition (labels, edit boxes, buttons, the
// group box) and the one place that creates any control from its table row; the kinds of
// the features come through the bindings.

#include <windows.h>

#include <cstdint>

#include "shell/control_bindings_win.h"
#include "shell/window_definition.h"

namespace tessivar {

bool RegisterControlClasses(HINSTANCE instance, const MainWindowBindings& bindings);

// Creates the control hidden, as a child of `parent`, with identifier `id`, in `font`, laid out
// for `dpi` (EffectiveDpi's) and as wide as its text needs; NULL on failure.
HWND CreateControl(HINSTANCE instance, const ControlDefinition& def, HWND parent, int id,
                   const MainWindowBindings& bindings, int32_t dpi, HFONT font);

// Puts a control where creation at `dpi` puts it, for the font it has now: its scaled place, the
// edit-box height rule and the text fit. Its parent must have been laid out for `dpi` first.
void LayOutControl(HWND control, const ControlDefinition& def, HWND parent, int32_t dpi);

}  // namespace tessivar
