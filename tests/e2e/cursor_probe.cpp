// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread
// (SetWindowsHookExA(WH_GETMESSAGE, CursorProbeHook, dll, thread)) to learn which cursor
// handle stands for the system's pointing hand in that process: cursor handles are the
// process's own, so the tests cannot compare with one they load themselves.
//
// Post the thread the registered message kCursorProbeMessage with wParam = a window of the
// test; the answer is the same message posted to that window, lParam = LoadCursorA(IDC_HAND)
// as the program sees it, wParam = GetCursor() of the program's thread.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK CursorProbeHook(int code, WPARAM removal, LPARAM message) {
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
