// A hook DLL that the end-to-end tests load into tessivar.exe's user-interface thread to see
// from inside what cannot be seen from outside: how many GDI objects the process holds, how
// many paints and WM_SYSCOLORCHANGE messages each window has taken, and what a window answers
// to WM_GETOBJECT while it is being destroyed.
//
// The test hooks the thread with WH_GETMESSAGE (WindowProbeGetMessageProc), WH_CALLWNDPROC
// (WindowProbeCallProc) and WH_CALLWNDPROCRET (WindowProbeReturnProc), and posts the thread a
// registered message with wParam = a window of its own; the answer is the same message posted
// to that window:
//   "TessivarGdiObjects"         lParam 0; answer lParam = the GDI objects the process holds.
//   "TessivarPaintCount"         lParam = a window; answer lParam = WM_PAINT it has taken.
//   "TessivarColourChangeCount"  lParam = a window; answer lParam = WM_SYSCOLORCHANGE it got.
//   "TessivarDestroy"            lParam = a window, which is destroyed; answer wParam = 1 when it
//                                is gone, lParam = its answer to WM_GETOBJECT(OBJID_CLIENT) right
//                                after its own WM_DESTROY.
// Counts start when the hook comes.
#include <windows.h>

#include "tests/e2e/window_counts.h"

#include <cstdint>

namespace {

struct Count {
  HWND window;
  LPARAM paints;
  LPARAM colourChanges;
};
Count counts[128];  // the thread's windows; the hooks run on that thread only

Count* CountOf(HWND window, bool add) { return tessivar::e2e::EntryOf(counts, window, add); }

HWND destroying = nullptr;        // the window "TessivarDestroy" is destroying
LRESULT answerWhileClosing = -1;  // its answer to WM_GETOBJECT after WM_DESTROY

// Wine 8 has no GetGuiResources (it answers 0): there the process's GDI handle table is read, as
// the 64-bit PEB of a 32-bit process points to it, and each entry in use is confirmed by
// GetObjectType on the handle it stands for (the index and the entry's generation), so that a
// table of another shape counts nothing rather than something wrong.
struct WineGdiEntry {
  uint64_t object;
  ULONG owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  uint64_t user;
};
constexpr int kWineGdiHandles = 0x10000;

LPARAM GdiObjects() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted != 0) return counted;
  const auto* teb = reinterpret_cast<const char*>(NtCurrentTeb());
  const ULONG teb64 = *reinterpret_cast<const ULONG*>(teb + 0xF70);  // GdiBatchCount: Wine's 64-bit TEB
  if (teb64 == 0) return -1;
  const uint64_t peb64 = *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(teb64) + 0x60);
  if (peb64 == 0 || peb64 > UINT32_MAX) return -1;
  const uint64_t table = *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(peb64) + 0xF8);
  if (table == 0 || table > UINT32_MAX) return -1;
  const auto* entries = reinterpret_cast<const WineGdiEntry*>(static_cast<uintptr_t>(table));
  LPARAM objects = 0;
  for (int i = 0; i < kWineGdiHandles; ++i) {
    if (entries[i].type == 0) continue;
    const auto handle = reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(i | entries[i].unique << 16));
    if (GetObjectType(handle) != 0) ++objects;
  }
  return objects;
}

UINT Message(const char* name) { return RegisterWindowMessageA(name); }

LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM message) {
  static const UINT gdi = Message("TessivarGdiObjects"), paints = Message("TessivarPaintCount"),
                    colours = Message("TessivarColourChangeCount"), destroy = Message("TessivarDestroy");
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const MSG& m = *reinterpret_cast<const MSG*>(message);
    const auto reply = reinterpret_cast<HWND>(m.wParam);
    const auto asked = reinterpret_cast<HWND>(m.lParam);
    if (m.hwnd != nullptr) {
      if (m.message == WM_PAINT) {
        if (Count* c = CountOf(m.hwnd, true)) ++c->paints;
      }
    } else if (m.message == gdi) {
      PostMessageA(reply, gdi, 0, GdiObjects());
    } else if (m.message == paints || m.message == colours) {
      const Count* c = CountOf(asked, false);
      PostMessageA(reply, m.message, 0, c == nullptr ? 0 : m.message == paints ? c->paints : c->colourChanges);
    } else if (m.message == destroy) {
      destroying = asked;
      answerWhileClosing = -1;
      DestroyWindow(asked);
      destroying = nullptr;
      PostMessageA(reply, destroy, !IsWindow(asked), answerWhileClosing);
    }
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

LRESULT CALLBACK CallHook(int code, WPARAM sentByThisThread, LPARAM message) {
  const CWPSTRUCT& m = *reinterpret_cast<const CWPSTRUCT*>(message);
  if (code == HC_ACTION && m.message == WM_SYSCOLORCHANGE) {
    if (Count* c = CountOf(m.hwnd, true)) ++c->colourChanges;
  }
  return CallNextHookEx(nullptr, code, sentByThisThread, message);
}

LRESULT CALLBACK ReturnHook(int code, WPARAM sentByThisThread, LPARAM message) {
  const CWPRETSTRUCT& m = *reinterpret_cast<const CWPRETSTRUCT*>(message);
  if (code == HC_ACTION && m.message == WM_DESTROY && m.hwnd == destroying && destroying != nullptr) {
    answerWhileClosing = SendMessageA(m.hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  }
  return CallNextHookEx(nullptr, code, sentByThisThread, message);
}

}  // namespace

// Plain C exports, free of the stdcall name decoration of the hook procedures themselves.
extern "C" __declspec(dllexport) HOOKPROC WindowProbeGetMessageProc() { return GetMessageHook; }
extern "C" __declspec(dllexport) HOOKPROC WindowProbeCallProc() { return CallHook; }
extern "C" __declspec(dllexport) HOOKPROC WindowProbeReturnProc() { return ReturnHook; }
