// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread to count
// the timer messages each of the program's windows takes from the queue: the ticks of a timer
// are not seen from outside otherwise.
//
// The test hooks the thread with SetWindowsHookExA(WH_GETMESSAGE, TimerCountHookProc(), dll,
// thread) and posts the thread the registered message "TessivarTimerCount" with wParam = a
// window of its own and lParam = the window asked about. The answer is the same message posted
// to the test's window: lParam = how many WM_TIMER that window has taken since the hook came,
// wParam = the timer identifier of the last one.
#include <windows.h>

#include "tests/e2e/window_counts.h"

namespace {

struct Count {
  HWND window;
  LPARAM ticks;
  WPARAM lastTimer;
};
Count counts[64];  // the thread's windows that took a tick; the hook runs on that thread only

Count* CountOf(HWND window, bool add) { return tessivar::e2e::EntryOf(counts, window, add); }

LRESULT CALLBACK TimerCountHook(int code, WPARAM removal, LPARAM message) {
  static const UINT query = RegisterWindowMessageA("TessivarTimerCount");
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    if (m.message == WM_TIMER && m.hwnd != nullptr) {
      if (Count* c = CountOf(m.hwnd, true)) {
        ++c->ticks;
        c->lastTimer = m.wParam;
      }
    } else if (m.message == query && m.hwnd == nullptr) {
      const Count* c = CountOf(reinterpret_cast<HWND>(m.lParam), false);
      PostMessageA(reinterpret_cast<HWND>(m.wParam), query, c ? c->lastTimer : 0, c ? c->ticks : 0);
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C export, free of the stdcall name decoration of the hook procedure itself.
extern "C" __declspec(dllexport) HOOKPROC TimerCountHookProc() { return TimerCountHook; }
