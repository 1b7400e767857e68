#include "logo/file_dialog_control_win.h"

namespace tessivar {
namespace {
const char kFileDialogClass[] = "TessivarFileDialog";
}

bool RegisterFileDialogControlClass(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = kFileDialogClass;
  return RegisterClassExA(&wc) != 0;
}

HWND CreateFileDialogControl(HINSTANCE instance, const ControlCreation& c) {
  return CreateWindowExA(c.exStyle, kFileDialogClass, c.text, c.style, c.left, c.top, c.width, c.height,
                         c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
}

}  // namespace tessivar
