// Times the start of window programs under Wine, as a person sees it:
//   start  = CreateProcess -> the notice ("提示" message box) visible,
//   show   = OK pressed -> the main window visible.
// Usage: startup_bench_driver RUNS PROGRAM...   The programs take turns, one warm-up run each
// is not counted. Prints one line per run, and per program "median" and "fastest" lines
// "<start> <show> ms" (on a busy machine the fastest runs show the program's own cost best).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds from the performance counter. The counter's frequency is queried once, on the first
// call.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Found {
  DWORD pid;
  bool wantNotice;
  HWND window;
};

// EnumWindows callback. It returns FALSE to stop at the first match. Windows of other processes,
// hidden windows and owned windows are skipped. "#32770" is the standard dialog box class, and it
// identifies the notice. Any other candidate must carry the full WS_CAPTION style to count as the
// main window.
BOOL CALLBACK Match(HWND window, LPARAM param) {
  auto& f = *reinterpret_cast<Found*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != f.pid || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  const bool dialog = lstrcmpA(name, "#32770") == 0;
  if (dialog != f.wantNotice) return TRUE;
  if (!dialog && (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
  f.window = window;
  return FALSE;
}

// Scans the top-level windows about every millisecond until the deadline passes, then gives
// nullptr.
HWND Poll(DWORD pid, bool notice, double deadline) {
  while (Now() < deadline) {
    Found f{pid, notice, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&f));
    if (f.window) return f.window;
    Sleep(1);
  }
  return nullptr;
}

struct Run {
  double start, show;
};

bool TimeOnce(const std::string& program, Run* out) {
  // The program path is quoted so that it may contain spaces. CreateProcessA needs a writable
  // command line, hence data().
  std::string commandLine = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const double t0 = Now();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    return false;
  }
  bool ok = false;
  const HWND notice = Poll(info.dwProcessId, true, t0 + 20000);
  const double t1 = Now();
  if (notice) {
    // The show time is counted from just before the click on the notice's OK button.
    const double t2 = Now();
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    const HWND main = Poll(info.dwProcessId, false, t2 + 20000);
    const double t3 = Now();
    if (main) {
      *out = {t1 - t0, t3 - t2};
      ok = true;
      PostMessageA(main, WM_CLOSE, 0, 0);
    }
  }
  // Gives the program 5 seconds to exit after WM_CLOSE, then terminates it.
  if (WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return ok;
}

// Takes v by value and sorts the copy. An even count averages the two middle values: {3, 5, 8, 10}
// gives 6.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench_driver RUNS PROGRAM...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<std::string> programs(argv + 2, argv + argc);
  std::vector<std::vector<double>> starts(programs.size()), shows(programs.size());
  // r = -1 is the uncounted warm-up round, with one run of each program.
  for (int r = -1; r < runs; ++r) {
    for (size_t p = 0; p < programs.size(); ++p) {
      Run run{};
      // A single failed run ends the whole benchmark with exit code 1.
      if (!TimeOnce(programs[p], &run)) return 1;
      if (r < 0) continue;
      starts[p].push_back(run.start);
      shows[p].push_back(run.show);
      std::printf("run %d %s start %.1f show %.1f ms\n", r + 1, programs[p].c_str(), run.start, run.show);
    }
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf("median %s %.1f %.1f ms\n", programs[p].c_str(), Median(starts[p]), Median(shows[p]));
    std::printf("fastest %s %.1f %.1f ms\n", programs[p].c_str(),
                *std::min_element(starts[p].begin(), starts[p].end()),
                *std::min_element(shows[p].begin(), shows[p].end()));
  }
  std::fflush(stdout);
  return 0;
}
