#include "shell/monitor_dpi_win.h"

#include "base/system_library_win.h"

namespace tessivar {

int32_t WindowDpi(HWND window) {
  auto* dpiOf = system_dll::GetDpiForWindow();
  return dpiOf ? static_cast<int32_t>(dpiOf(window)) : 0;
}

int SystemMetricForDpi(int index, int32_t dpi) {
  if (auto* metric = system_dll::GetSystemMetricsForDpi()) return metric(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);
}

std::optional<int32_t> FrameHeightForDpi(DWORD style, DWORD exStyle, int32_t dpi) {
  auto* adjust = system_dll::AdjustWindowRectExForDpi();
  RECT frame{0, 0, 0, 0};
  if (!adjust || !adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) return std::nullopt;
  return frame.bottom - frame.top;
}

}  // namespace tessivar
