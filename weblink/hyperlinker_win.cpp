#include "weblink/hyperlinker_win.h"

#include "shell/unique_handle_win.h"

namespace tessivar {
namespace {

const char kHyperLinkerClass[] = "HyperLinker";

void Paint(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  char text[256];
  GetWindowTextA(window, text, sizeof text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  SelectionGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(dc, text, -1, &client, 0x925);
}

LRESULT CALLBACK HyperLinkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(window);
      Paint(window, paint.dc());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterHyperLinkerClass(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = HyperLinkerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_HAND);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kHyperLinkerClass;
  return RegisterClassExA(&wc) != 0;
}

HWND CreateHyperLinker(HINSTANCE instance, const ControlCreation& c) {
  return CreateWindowExA(c.exStyle, kHyperLinkerClass, c.text, c.style | WS_CLIPSIBLINGS, c.left, c.top, c.width,
                         c.height, c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
}

}  // namespace tessivar
