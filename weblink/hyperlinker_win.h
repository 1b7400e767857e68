#pragma once
// The HyperLinker control kind: a self-painted link text that opens its target.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "shell/control_creation_win.h"
#include "weblink/link_settings.h"

namespace tessivar {

bool RegisterHyperLinkerClass(HINSTANCE instance);
// Creates 超级链接框 with its stored settings.
HWND CreateHyperLinker(HINSTANCE instance, const ControlCreation& c);

// Operations on a HyperLinker window; each does nothing on any other window.
// The new web address; repainted only when the caption is empty (the address is shown then).
void SetWebAddress(HWND link, std::string_view address);
void SetEmailAddress(HWND link, std::string_view address);
void SetLinkKind(HWND link, int32_t kind);         // held to 0..1
void SetBorderStyle(HWND link, int32_t style);     // held to 0..5
void SetLinkColours(HWND link, uint32_t normal, uint32_t visited, uint32_t hover, uint32_t background);
void SetLinkFont(HWND link, const std::optional<LOGFONTA>& font);  // none: DEFAULT_GUI_FONT

// Hands the target to the program that opens it; true when one took it. Neither sets the
// visited flag nor repaints: the click on the control does that.
bool OpenLink(HWND link, int showCommand);

}  // namespace tessivar
