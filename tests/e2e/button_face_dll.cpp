// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread to change
// the system's button-face colour as the program sees it. Windows keeps the system colours for
// the whole session; Wine keeps a copy in each process, which a change made elsewhere never
// reaches, so the change is made from inside the program.
//
// The test hooks the thread with SetWindowsHookExA(WH_GETMESSAGE, ButtonFaceHookProc(), dll,
// thread) and posts the thread the registered message "TessivarButtonFace" with wParam = a
// window of its own and lParam = the new colour (a COLORREF). The answer is the same message
// posted to the test's window, lParam = GetSysColor(COLOR_BTNFACE) after the change.
#include <windows.h>

namespace {

LRESULT CALLBACK ButtonFaceHook(int code, WPARAM removal, LPARAM message) {
  static const UINT request = RegisterWindowMessageA("TessivarButtonFace");
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    if (m.message == request && m.hwnd == nullptr) {
      const INT element = COLOR_BTNFACE;
      const COLORREF colour = static_cast<COLORREF>(m.lParam);
      SetSysColors(1, &element, &colour);
      PostMessageA(reinterpret_cast<HWND>(m.wParam), request, 0, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C export, free of the stdcall name decoration of the hook procedure itself.
extern "C" __declspec(dllexport) HOOKPROC ButtonFaceHookProc() { return ButtonFaceHook; }
