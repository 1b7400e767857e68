// The least a program can do to come up as tessivar.exe does: a hidden main window, the
// start-up notice, then the window shown. The benchmark's yardstick.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProcedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "StartupBenchMinimal";
  if (!RegisterClassA(&wc)) return -1;
  const int width = 452, height = 405;
  const HWND window = CreateWindowExA(0, wc.lpszClassName, "Minimal", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                      (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                      (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                                      nullptr, instance, nullptr);
  if (!window) return -1;
  MessageBoxA(nullptr, "本软件只支持在Windows 7下使用非Windows 7操作系统请勿使用！", "提示",
              MB_ICONINFORMATION | MB_TASKMODAL);
  ShowWindow(window, SW_SHOW);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
