#pragma once
// What screen readers and other assistive tools learn of a control the program draws itself,
// or of a system control the system cannot name. They ask a window with WM_GETOBJECT; a window
// of a class Windows does not know answers "client" with its text as name, and an edit box is
// named only by a label that is a standard static control. A window made accessible here
// answers WM_GETOBJECT for its client area (OBJID_CLIENT) with a small object of the program's
// own: the system's standard object for the window, with role, name, state and default action
// as the window's kind says. Any other request, and any request once the window is being
// destroyed, gets the window's default answer; an object handed out before lets go of the
// window when it is destroyed, and every later call on it fails with RPC_E_DISCONNECTED.

#include <windows.h>

#include <string>

namespace tessivar {

// What a window is, as the object tells it.
struct AccessibleFacts {
  long role = 0;  // ROLE_SYSTEM_...
  std::wstring name;
  long addedStates = 0;                    // STATE_SYSTEM_... added to what the system says of the window
  long removedStates = 0;                  // (focus, visibility, enabled) and taken from it
  const wchar_t* defaultAction = nullptr;  // none when null
};

struct AccessibleKind {
  // The window's facts now; false when it cannot tell them (the call then fails).
  bool (*describe)(HWND window, AccessibleFacts* facts);
  // Starts the default action and returns at once (a post); null when the kind has none.
  bool (*doDefaultAction)(HWND window);
};

// From now on the window answers for itself as `kind` says; `kind` must outlive the window
// (a constant). Where that cannot be done, the window keeps the system's answer.
void MakeAccessible(HWND window, const AccessibleKind& kind);

// Tells the tools that listen that what the window's object says has changed
// (EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_STATECHANGE).
void NotifyAccessibleChange(HWND window, DWORD event);

}  // namespace tessivar
