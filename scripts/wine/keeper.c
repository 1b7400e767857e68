/* Keeps the Wine desktop of a session in use (scripts/wine-session compiles and starts it);
   touches the file named on its command line once its window (and so the desktop) exists. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
  MSG msg;
  /* A message-only window: it ties the thread to the desktop and is seen by nobody. */
  if (!CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance, NULL)) return 1;
  CloseHandle(CreateFileA(command, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  while (GetMessageA(&msg, NULL, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
