// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread to
// learn which cursor handle stands for the system's pointing hand in that process: cursor
// handles are the process's own, so the tests cannot compare with one they load themselves.
//
// The test hooks the thread with SetWindowsHookExA(WH_GETMESSAGE, CursorProbeHookProc(), dll,
// thread) and posts the thread the registered message "TessivarCursorProbe" with wParam = a
// window of its own. The answer is the same message posted to that window: lParam is
// LoadCursorA(IDC_HAND) as the program sees it, wParam the program thread's GetCursor().
#include <windows.h>

namespace {

LRESULT CALLBACK CursorProbeHook(int code, WPARAM removal, LPARAM message) {
  static const UINT probe = RegisterWindowMessageA("TessivarCursorProbe");
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    if (m.message == probe && m.hwnd == nullptr) {
      PostMessageA(reinterpret_cast<HWND>(m.wParam), probe, reinterpret_cast<WPARAM>(GetCursor()),
                   reinterpret_cast<LPARAM>(LoadCursorA(nullptr, IDC_HAND)));
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C export, free of the stdcall name decoration of the hook procedure itself.
extern "C" __declspec(dllexport) HOOKPROC CursorProbeHookProc() { return CursorProbeHook; }
