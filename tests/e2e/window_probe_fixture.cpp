#include "tests/e2e/window_probe_fixture.h"

namespace tessivar::e2e {

WindowProbe::WindowProbe(DWORD threadId) : hook_("window_probe.dll", "WindowProbeGetMessageProc", threadId) {
  ready_ = hook_.Ready() && hook_.AlsoHook(WH_CALLWNDPROC, "WindowProbeCallProc") &&
           hook_.AlsoHook(WH_CALLWNDPROCRET, "WindowProbeReturnProc");
}

long WindowProbe::Count(const char* question, HWND window) {
  const auto answer = hook_.Ask(question, reinterpret_cast<LPARAM>(window));
  return answer ? static_cast<long>(answer->lParam) : -1;
}

long WindowProbe::GdiObjects() { return Count("TessivarGdiObjects", nullptr); }
long WindowProbe::Paints(HWND window) { return Count("TessivarPaintCount", window); }
long WindowProbe::ColourChanges(HWND window) { return Count("TessivarColourChangeCount", window); }

bool WindowProbe::Destroy(HWND window, LRESULT* answerWhileClosing) {
  const auto answer = hook_.Ask("TessivarDestroy", reinterpret_cast<LPARAM>(window));
  if (!answer) return false;
  *answerWhileClosing = answer->lParam;
  return answer->wParam == 1;
}

}  // namespace tessivar::e2e
