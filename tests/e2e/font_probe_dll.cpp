// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread to ask
// about the program's fonts: Wine carries no WM_GETFONT to another process, and GDI handles
// are the process's own.
//
// The test hooks the thread with SetWindowsHookExA(WH_GETMESSAGE, FontProbeHookProc(), dll,
// thread) and posts the thread a registered message with wParam = a window of its own; the
// answer is the same message posted to that window.
//   "TessivarWindowFont", lParam = a window of the program: wParam = its WM_GETFONT, lParam =
//     that font's lfHeight when it has the stock GUI font's face, character set, weight and
//     slant, else 0.
//   "TessivarGdiObjectType", lParam = a handle: wParam = GetObjectType(handle), 0 for an object
//     that is gone.
#include <windows.h>

#include <cwchar>

namespace {

// The font's height if it is the stock GUI font in all but its size.
LONG HeightOfStockFace(HGDIOBJ font) {
  // In UTF-16: the face's name is the same whatever the process's code page.
  LOGFONTW stock{}, seen{};
  if (!font || GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock) != sizeof stock ||
      GetObjectW(font, sizeof seen, &seen) != sizeof seen) {
    return 0;
  }
  const bool sameFace = std::wcscmp(stock.lfFaceName, seen.lfFaceName) == 0 && stock.lfCharSet == seen.lfCharSet &&
                        stock.lfWeight == seen.lfWeight && stock.lfItalic == seen.lfItalic &&
                        stock.lfUnderline == seen.lfUnderline;
  return sameFace ? seen.lfHeight : 0;
}

LRESULT CALLBACK FontProbeHook(int code, WPARAM removal, LPARAM message) {
  static const UINT windowFont = RegisterWindowMessageA("TessivarWindowFont");
  static const UINT objectType = RegisterWindowMessageA("TessivarGdiObjectType");
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    const auto reply = reinterpret_cast<HWND>(m.wParam);
    if (m.message == windowFont && m.hwnd == nullptr) {
      const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(reinterpret_cast<HWND>(m.lParam), WM_GETFONT, 0, 0));
      PostMessageA(reply, windowFont, reinterpret_cast<WPARAM>(font), HeightOfStockFace(font));
    } else if (m.message == objectType && m.hwnd == nullptr) {
      PostMessageA(reply, objectType, GetObjectType(reinterpret_cast<HGDIOBJ>(m.lParam)), m.lParam);
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C export, free of the stdcall name decoration of the hook procedure itself.
extern "C" __declspec(dllexport) HOOKPROC FontProbeHookProc() { return FontProbeHook; }
