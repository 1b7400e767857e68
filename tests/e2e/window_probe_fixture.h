#pragma once
// tessivar.exe's user-interface thread seen from inside, through window_probe.dll hooked into
// it: what cannot be seen from outside (GDI objects, paints, colour-change messages), and a
// control destroyed on request.
#include <windows.h>

#include "tests/e2e/harness.h"

namespace tessivar::e2e {

class WindowProbe {
 public:
  explicit WindowProbe(DWORD threadId);
  bool Ready() const { return ready_; }

  // The GDI objects the process holds; -1 when it cannot be told (no answer, or neither
  // GetGuiResources nor Wine's handle table).
  long GdiObjects();
  // WM_PAINT the window has taken, and WM_SYSCOLORCHANGE it has been sent, since the probe
  // came; -1 when no answer came.
  long Paints(HWND window);
  long ColourChanges(HWND window);
  // Destroys the window; true when it is gone. `answerWhileClosing` gets what it answered to
  // WM_GETOBJECT(OBJID_CLIENT) right after its WM_DESTROY.
  bool Destroy(HWND window, LRESULT* answerWhileClosing);

 private:
  long Count(const char* question, HWND window);

  ProgramThreadHook hook_;
  bool ready_ = false;
};

}  // namespace tessivar::e2e
