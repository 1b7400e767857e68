/*
 * Gathers the helpers that end-to-end tests use to drive the program under test from outside.
 * These cover text conversion between code page 936, UTF-16 and UTF-8, paths, polling waits that
 * keep the test's own queue pumped, starting and stopping processes, finding windows and boxes,
 * screen capture, registry and file access, and injected input. Input goes through ProgramInput:
 * it writes tagged INPUT records into a named shared block, asks a hook DLL in the program's UI
 * thread to replay them by way of ProgramThreadHook's registered-message round trip, and then
 * polls the block for the sequence numbers the program has taken. App ties these together: it
 * starts the executable, waits for its notice box, finds the main window by class and style, and
 * caches that window and the input channel until the process is restarted or terminated. Before
 * activating or clicking, App may first make X catch up, so that stale focus requests cannot steal
 * the front.
 */
#include "tests/e2e/harness.h"

#include <sddl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "shell/text_fit.h"
#include "tests/e2e/program_input.h"

#ifndef TESSIVAR_E2E_EXE
#error "TESSIVAR_E2E_EXE must name the executable under test"
#endif

namespace tessivar::e2e {

// ---- Text --------------------------------------------------------------------------------

namespace {

// Two passes: the first call only measures the UTF-16 length and the second converts into a buffer
// of that size. Empty input returns early because a zero-length conversion reports failure. A
// failed measurement (n <= 0) gives an empty string rather than a negative size.
std::wstring WidenFrom(UINT codePage, const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// Same two-pass scheme as WidenFrom: measure the byte count, then convert, with an empty result on
// empty input or failed measurement.
std::string NarrowTo(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace

// Test strings are held in code page 936 whatever the process's ANSI page is, so Wide and Gbk name
// that page explicitly instead of using CP_ACP.
std::wstring Wide(const std::string& gbk) { return WidenFrom(936, gbk); }
std::string Gbk(const std::wstring& wide) { return NarrowTo(936, wide); }
// Goes through UTF-16 because Windows converts between two multibyte code pages only by way of
// UTF-16.
std::string Utf8(const std::string& gbk) { return NarrowTo(CP_UTF8, Wide(gbk)); }
std::string Utf8(const Text& text) { return NarrowTo(CP_UTF8, text.wide()); }
// Quotes the text and writes it as UTF-8, so gtest failure messages show it readably and show
// empty text as "".
std::ostream& operator<<(std::ostream& out, const Text& text) { return out << '"' << Utf8(text) << '"'; }

// ---- Paths -------------------------------------------------------------------------------

std::string WindowsPath(const std::string& path) {
  // Only absolute Unix-style paths are rewritten: "/tmp/x" becomes "Z:\tmp\x". Relative, empty or
  // already Windows-style paths come back unchanged.
  if (path.empty() || path[0] != '/') return path;
  std::string out = "Z:" + path;
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

std::string TessivarPath() {
  // The TESSIVAR_EXE environment variable overrides the compiled-in path only when it is set and
  // non-empty.
  const char* chosen = std::getenv("TESSIVAR_EXE");
  return WindowsPath(chosen && *chosen ? chosen : TESSIVAR_E2E_EXE);
}

std::string TestProgramDirectory() {
  wchar_t path[MAX_PATH] = {};
  // n counts the characters copied, so the string holds the path without padding. The directory is
  // everything before the last slash or backslash, or "." when there is none.
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string dir = Gbk(std::wstring(path, n));
  const auto cut = dir.find_last_of("\\/");
  return cut == std::string::npos ? "." : dir.substr(0, cut);
}

// Helper DLLs such as the hook DLLs are looked up next to the test executable.
std::string HelperPath(const std::string& fileName) { return TestProgramDirectory() + "\\" + fileName; }

// ---- Waiting -----------------------------------------------------------------------------

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  // The DWORD subtraction of tick counts stays correct across GetTickCount's wraparound. The
  // condition is tried once more at the deadline, so a state reached during the last sleep still
  // counts. Pumping between polls keeps the test's own windows responsive while it waits.
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return condition();
    PumpMessages();
    Sleep(5);
  }
}

// Fails as soon as one poll sees the condition false, so it must hold at every poll through the
// whole span. With zero milliseconds the loop body runs once and the condition is checked twice.
bool HoldsFor(DWORD milliseconds, const std::function<bool()>& condition) {
  const DWORD start = GetTickCount();
  do {
    if (!condition()) return false;
    PumpMessages();
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
  return condition();
}

// With zero milliseconds the loop runs once without sleeping and only drains what is already
// queued. Otherwise it keeps draining every 5 ms until the span ends.
void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (milliseconds) Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

// ---- Processes ---------------------------------------------------------------------------

bool Process::Start(const std::string& program, const std::string& arguments, const std::string& workingDirectory,
                    bool suspended) {
  // Any child still running from an earlier Start is ended first, and the handles are dropped, so
  // a failed start leaves no stale process or thread handle behind.
  Terminate();
  handle_.reset();
  thread_.reset();
  // The program is quoted so that a path with spaces stays one argument on the command line.
  std::string commandLine = "\"" + program + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  // Standard handles on NUL: otherwise Wine hands the child our own output, ctest's pipe, and
  // a terminated child's Unix process keeps it open for another second.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // One handle on NUL serves as all three standard streams. It is closed when Start returns, after
  // CreateProcessW has used it.
  const UniqueFile nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                   OPEN_EXISTING, 0, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command-line buffer, so it gets a mutable wstring rather
  // than a constant.
  std::wstring wideCommandLine = Wide(commandLine);
  // An empty working directory passes null, so the child starts in the test's own current
  // directory.
  const std::wstring folder = Wide(workingDirectory);
  const BOOL started =
      CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, FALSE, suspended ? CREATE_SUSPENDED : 0,
                     nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &info);
  if (!started) return false;
  // The thread handle is always wrapped so that it gets closed. It is kept only for a suspended
  // start, where Resume needs it.
  UniqueKernelObject thread(info.hThread);
  if (suspended) thread_ = std::move(thread);
  handle_.reset(info.hProcess);
  id_ = info.dwProcessId;
  threadId_ = info.dwThreadId;
  return true;
}

// Works once only: the thread handle is dropped after the first call, so a second call, or a call
// after a non-suspended start, returns false. ResumeThread reports failure as (DWORD)-1.
bool Process::Resume() {
  if (!thread_) return false;
  const bool resumed = ResumeThread(thread_.get()) != static_cast<DWORD>(-1);
  thread_.reset();
  return resumed;
}

// A zero-timeout wait that returns WAIT_TIMEOUT means the process handle is not yet signalled, so
// the process is alive.
bool Process::Running() const { return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT; }

// Returns false both when there is no process and when the wait times out. exitCode is written
// only after a real exit.
bool Process::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  if (!handle_) return false;
  if (WaitForSingleObject(handle_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  GetExitCodeProcess(handle_.get(), &code);
  if (exitCode) *exitCode = code;
  return true;
}

// Waits for the process to be gone, up to kDefaultTimeoutMs, so that a following Start cannot
// overlap with it. A process that has already exited is left alone.
void Process::Terminate() {
  if (Running()) {
    TerminateProcess(handle_.get(), 0xE2E0DEAD);
    WaitForSingleObject(handle_.get(), kDefaultTimeoutMs);
  }
}

// Matches executable names without regard to case and leaves out the test process itself.
std::vector<DWORD> ProcessesNamed(const std::string& fileName) {
  std::vector<DWORD> found;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    if (lstrcmpiA(entry.szExeFile, fileName.c_str()) == 0 && entry.th32ProcessID != GetCurrentProcessId()) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

// Counts only the processes that could be opened and were told to terminate, and waits for each
// one to end before moving on.
int TerminateAllNamed(const std::string& fileName) {
  int ended = 0;
  for (DWORD id : ProcessesNamed(fileName)) {
    const UniqueKernelObject process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (process && TerminateProcess(process.get(), 0xE2E0DEAD)) {
      WaitForSingleObject(process.get(), kDefaultTimeoutMs);
      ++ended;
    }
  }
  return ended;
}

// ---- Windows -----------------------------------------------------------------------------

std::string ClassName(HWND window) {
  // Class names longer than the 255-character buffer are cut short. A failed call gives an empty
  // string.
  char name[256] = {};
  const int n = GetClassNameA(window, name, sizeof name);
  return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

// Both messages use a timeout with SMTO_ABORTIFHUNG, so a hung window gives empty Text instead of
// blocking the test. The buffer is one longer than the reported length to hold the terminating
// null. The result is trimmed to the smaller of the copied and measured counts, because the text
// can change between the two messages.
Text WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           kDefaultTimeoutMs, &copied)) {
    return {};
  }
  text.resize(std::min<size_t>(copied, length));
  return Text(std::move(text));
}

// Returns false when the window did not handle WM_SETTEXT within kDefaultTimeoutMs.
bool SetWindowTextTo(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                             kDefaultTimeoutMs, &result) != 0;
}

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
DWORD ExStyle(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)); }

DWORD WindowProcessId(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

DWORD WindowThreadId(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// Maps both corners of the screen rectangle into reference's client coordinates. The cast to
// POINT* works because a RECT is laid out as two POINTs.
RECT RectIn(HWND window, HWND reference) {
  RECT r = ScreenRect(window);
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

namespace {

// Hidden windows Wine makes for every GUI thread; they are no part of the program.
bool IsSystemHelperWindow(HWND window) {
  // Class names are compared exactly, one by one.
  const std::string name = ClassName(window);
  return name == "IME" || name == "MSCTFIME UI" || name == "OleMainThreadWndClass" || name == "Message";
}

}  // namespace

namespace {

// Carries the filter and the results through EnumWindows' single LPARAM.
struct TopLevelSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto& s = *reinterpret_cast<TopLevelSearch*>(param);
  if (WindowProcessId(window) != s.pid) return TRUE;
  // With visibleOnly, hidden windows are dropped. Otherwise hidden windows are kept, except Wine's
  // helper windows.
  if (s.visibleOnly ? !IsWindowVisible(window) : IsSystemHelperWindow(window)) return TRUE;
  s.found.push_back(window);
  return TRUE;
}

// EnumChildWindows recurses, so this collects every descendant, not only the direct children.
BOOL CALLBACK CollectDescendant(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly) {
  TopLevelSearch search{processId, visibleOnly, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Direct children only, walked with GW_HWNDNEXT from the top of the z-order downward.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, CollectDescendant, reinterpret_cast<LPARAM>(&all));
  return all;
}

// Returns the first window with that id in enumeration order, so a nested child that repeats an id
// can shadow a later one.
HWND DescendantById(HWND parent, int id) {
  for (HWND window : Descendants(parent)) {
    if (GetDlgCtrlID(window) == id) return window;
  }
  return nullptr;
}

namespace {

// "#32770" is the system dialog class. An owner of null matches only unowned dialogs. The first
// match in EnumWindows order wins.
HWND FindDialog(DWORD processId, HWND owner, const std::string& title, bool anyTitle) {
  for (HWND window : TopLevelWindows(processId)) {
    if (ClassName(window) != "#32770" || GetWindow(window, GW_OWNER) != owner) continue;
    if (anyTitle || WindowText(window) == title) return window;
  }
  return nullptr;
}

}  // namespace

// Message boxes are looked for among unowned dialogs with exactly this title. Returns null on
// timeout.
HWND WaitForMessageBox(DWORD processId, const std::string& title, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindDialog(processId, nullptr, title, false)) != nullptr; }, timeoutMs);
  return found;
}

// An empty title matches any dialog of that owner.
HWND WaitForOwnedDialog(DWORD processId, HWND owner, const std::string& title, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindDialog(processId, owner, title, title.empty())) != nullptr; }, timeoutMs);
  return found;
}

// The click is posted, not sent, so the test is not blocked while the program handles the file.
// Success means the dialog was hidden or destroyed within timeoutMs.
bool AcceptFileDialog(HWND dialog, const std::string& fileName, DWORD timeoutMs) {
  const HWND name = GetDlgItem(dialog, kFileDialogNameBox);
  if (!name || !SetWindowTextTo(name, Wide(fileName))) return false;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return WaitUntilGone(dialog, timeoutMs);
}

bool CancelFileDialog(HWND dialog, DWORD timeoutMs) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return WaitUntilGone(dialog, timeoutMs);
}

Text MessageBoxText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

// Clicks the OK button when the box has one, and otherwise posts IDOK to the box itself. Either
// way, success depends only on the box going away.
bool PressOk(HWND box, DWORD timeoutMs) {
  const HWND ok = GetDlgItem(box, IDOK);
  if (ok) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(ok, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &result);
  } else {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return WaitUntilGone(box, timeoutMs);
}

// A hidden window counts as gone, because a closing box can be hidden before it is destroyed.
bool WaitUntilGone(HWND window, DWORD timeoutMs) {
  return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

bool WaitUntilVisible(HWND window, DWORD timeoutMs) {
  return WaitUntil([&] { return IsWindow(window) && IsWindowVisible(window); }, timeoutMs);
}

// Returns at once. SendClick below instead waits up to timeoutMs for the button's handler and
// reports whether it finished.
void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

bool SendClick(HWND button, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

// Integer midpoint of the screen rectangle: left 10 and right 21 give x 15.
POINT CentreOf(HWND window) {
  const RECT r = ScreenRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---- Focus -------------------------------------------------------------------------------

HWND FocusOf(DWORD threadId) {
  // GetGUIThreadInfo reads another thread's focus, which GetFocus cannot do. Returns null when the
  // call fails.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

HWND ActiveOf(DWORD threadId) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(threadId, &info) ? info.hwndActive : nullptr;
}

HWND ForegroundWindow() { return GetForegroundWindow(); }

// The hook DLL is loaded from the test's directory. A message-only window created on the calling
// thread receives the answers that the hook posts back.
ProgramThreadHook::ProgramThreadHook(const std::string& dllName, const char* hookGetter, DWORD threadId)
    : thread_(threadId), dll_(LoadLibraryA(HelperPath(dllName).c_str())) {
  hooks_.push_back(Hook(WH_GETMESSAGE, hookGetter));
  reply_.reset(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
}

ProgramThreadHook::~ProgramThreadHook() = default;

// The hook procedure is taken from the DLL's undecorated getter export. When the DLL did not load,
// the export is missing, or SetWindowsHookExA fails, the returned hook is empty.
UniqueHook ProgramThreadHook::Hook(int hookType, const char* hookGetter) {
  using HookGetter = HOOKPROC (*)();
  const FARPROC exported = dll_ ? GetProcAddress(dll_.get(), hookGetter) : nullptr;
  const auto getter = reinterpret_cast<HookGetter>(reinterpret_cast<void*>(exported));
  return UniqueHook(getter ? SetWindowsHookExA(hookType, getter(), dll_.get(), thread_) : nullptr);
}

// Reports only whether this extra hook was installed. The hooks installed earlier stay in place
// either way.
bool ProgramThreadHook::AlsoHook(int hookType, const char* hookGetter) {
  hooks_.push_back(Hook(hookType, hookGetter));
  return static_cast<bool>(hooks_.back());
}

// Posts the question to the program's thread with the reply window's handle in wParam, then polls
// only that window's queue for the same message id. Other messages stay queued. Because the reply
// window belongs to the thread that built the hook, Ask must be called on that thread. It gives
// nullopt when the hook is not ready, when the post fails, or when no answer arrives before the
// timeout.
std::optional<ProgramThreadHook::Answer> ProgramThreadHook::Ask(const char* messageName, LPARAM argument,
                                                                DWORD timeoutMs) {
  const UINT question = RegisterWindowMessageA(messageName);
  if (!Ready() || !PostThreadMessageA(thread_, question, reinterpret_cast<WPARAM>(reply_.get()), argument)) {
    return std::nullopt;
  }
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    MSG m;
    if (PeekMessageA(&m, reply_.get(), question, question, PM_REMOVE)) return Answer{m.wParam, m.lParam};
    Sleep(5);
  }
  return std::nullopt;
}

// Needs both the system foreground and the window's own thread to agree, because either one can
// lag behind the other.
bool IsActive(HWND window) { return GetForegroundWindow() == window && ActiveOf(WindowThreadId(window)) == window; }

// Waits until the window can actually keep the front before asking for it.
bool BringToFront(HWND window, DWORD timeoutMs) {
  // A disabled window (the main window while one of its boxes is still closing) would be made
  // foreground and then lose it again to the closing box.
  if (!WaitUntil([&] { return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); }, timeoutMs)) {
    return false;
  }
  // SetForegroundWindow is called only when the window is not already active. Success still
  // depends on the later wait.
  if (!IsActive(window)) SetForegroundWindow(window);
  return WaitUntil([&] { return IsActive(window); }, timeoutMs);
}

// A window belonging to the test, which tests can bring to the front to take it away from the
// program.
DriverWindow::DriverWindow() {
  static const char kClass[] = "TessivarE2eDriver";
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&wc);  // fails harmlessly when already registered
  window_.reset(CreateWindowExA(0, kClass, "e2e driver", WS_OVERLAPPEDWINDOW, 20, 20, 240, 120, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
}

// The window is destroyed first, then the queue is pumped so its closing messages are handled
// before the test moves on.
DriverWindow::~DriverWindow() {
  window_.reset();
  PumpMessages();
}

bool DriverWindow::Activate() {
  if (!window_) return false;
  ShowWindow(window_.get(), SW_SHOW);
  return BringToFront(window_.get());
}

// ---- Pixels ------------------------------------------------------------------------------

Pixels DrawnOffScreen(SIZE size, const std::function<void(HDC)>& draw) {
  // A non-positive size gives Pixels with that width and height but no data.
  Pixels out;
  out.width = size.cx;
  out.height = size.cy;
  if (out.width <= 0 || out.height <= 0) return out;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // A 32-bit BI_RGB DIB makes each pixel one uint32 laid out as 0x00RRGGBB, the same layout Rgb
  // produces.
  const WindowDc screen(nullptr);
  const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  void* bits = nullptr;
  const UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap && bits) {
    const SelectionGuard selected(memory.get(), bitmap.get());
    draw(memory.get());
    // Makes sure batched GDI drawing has reached the DIB's memory before the pixels are copied
    // out.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    out.data.assign(p, p + static_cast<size_t>(out.width) * out.height);
    // Only the low three bytes hold the colour, so the top byte is cleared and comparisons see RGB
    // alone.
    for (auto& px : out.data) px &= 0x00FFFFFF;
  }
  return out;
}

// Copies the rectangle from the screen DC: a 6 by 6 spot gives 36 pixels, row by row from the top.
Pixels CaptureScreen(const RECT& r) {
  return DrawnOffScreen({r.right - r.left, r.bottom - r.top}, [&](HDC memory) {
    const WindowDc screen(nullptr);
    BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, screen.get(), r.left, r.top, SRCCOPY);
  });
}

Pixels CaptureWindow(HWND window) { return CaptureScreen(ScreenRect(window)); }

// COLORREF holds 0x00BBGGRR, so RGB(0x12,0x34,0x56) is 0x563412 and comes out as 0x123456,
// matching captured pixels.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// ---- Registry ----------------------------------------------------------------------------

REGSAM ViewFlag(View view) {
  // Default adds no flag, so the registry view follows the bitness of the test process.
  switch (view) {
    case View::Bits64:
      return KEY_WOW64_64KEY;
    case View::Bits32:
      return KEY_WOW64_32KEY;
    case View::Default:
      break;
  }
  return 0;
}

// Reads the bytes as little-endian UTF-16 pairs, dropping an odd trailing byte, and stops at the
// first null. Bytes 41 00 42 00 00 00 give "AB".
e2e::Text RegValue::Text() const {
  std::wstring text(data.size() / 2, L'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<wchar_t>(data[2 * i] | data[2 * i + 1] << 8);
  return e2e::Text(text.substr(0, text.find(L'\0')));
}

// The returned key tests false when opening failed.
UniqueRegKey OpenKey(HKEY root, const std::string& path, REGSAM access, View view) {
  UniqueRegKey key;
  if (RegOpenKeyExW(root, Wide(path).c_str(), 0, access | ViewFlag(view), key.put()) != ERROR_SUCCESS) key.release();
  return key;
}

namespace {

UniqueRegKey CreateOrOpenKey(HKEY root, const std::string& path, REGSAM access, View view) {
  UniqueRegKey key;
  if (RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, 0, access | ViewFlag(view), nullptr, key.put(), nullptr) !=
      ERROR_SUCCESS) {
    key.release();
  }
  return key;
}

using UniqueLocalMemory = UniqueHandle<PSECURITY_DESCRIPTOR, LocalFree>;

}  // namespace

bool KeyExists(HKEY root, const std::string& path, View view) {
  return static_cast<bool>(OpenKey(root, path, KEY_READ, view));
}

// Always reads under HKEY_LOCAL_MACHINE. Enumeration stops at the first error of any kind: at the
// end of the values, but also at a name over 255 characters or data over 4096 bytes.
std::map<std::string, RegValue> KeyValues(const std::string& path, View view) {
  std::map<std::string, RegValue> values;
  const UniqueRegKey key = OpenKey(HKEY_LOCAL_MACHINE, path, KEY_READ, view);
  if (!key) return values;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    BYTE data[4096];
    DWORD dataLength = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(key.get(), i, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS) break;
    RegValue v;
    v.type = type;
    v.data.assign(data, data + dataLength);
    // Value names become code page 936 map keys. Among duplicate keys the later value wins.
    values[Gbk(std::wstring(name, nameLength))] = v;
  }
  return values;
}

// Reads 64 KiB at a time until ReadFile reports zero bytes or fails. Write sharing lets it read a
// file the program still holds open. Returns nullopt only when the file cannot be opened.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  const UniqueFile file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

// CREATE_ALWAYS replaces any existing file. Success requires the handle to open and every byte to
// be written.
bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  const UniqueFile file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

// The first query only learns the size and type. A zero-size value skips the second query and
// succeeds with empty data. out is untouched on any failure.
bool QueryValue(HKEY root, const std::string& path, const std::string& name, View view, RegValue* out) {
  const UniqueRegKey key = OpenKey(root, path, KEY_QUERY_VALUE, view);
  if (!key) return false;
  DWORD type = 0, size = 0;
  const std::wstring valueName = Wide(name);
  LONG status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size);
  if (status == ERROR_SUCCESS && size) {
    status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size);
    data.resize(size);
  }
  if (status != ERROR_SUCCESS) return false;
  out->type = type;
  out->data = std::move(data);
  return true;
}

// Creates the key when it is missing. The data size includes the terminating null, so "ab" is
// stored as 6 bytes.
bool SetStringValue(HKEY root, const std::string& path, const std::string& name, const std::string& text, View view) {
  const UniqueRegKey key = CreateOrOpenKey(root, path, KEY_SET_VALUE, view);
  const std::wstring wide = Wide(text);
  return key && RegSetValueExW(key.get(), Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                               static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool CreateKey(HKEY root, const std::string& path, View view) {
  return static_cast<bool>(CreateOrOpenKey(root, path, KEY_READ, view));
}

// Subkey names are collected first and deleted afterwards, because deleting during index-based
// enumeration would shift the indices. The result reports only whether the key is gone at the end,
// so a key that could not be opened still counts as deleted when it does not exist.
bool DeleteKeyTree(HKEY root, const std::string& path, View view) {
  std::vector<std::string> subkeys;
  if (const UniqueRegKey key = OpenKey(root, path, KEY_READ, view)) {
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = 256;
      if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      subkeys.push_back(Gbk(std::wstring(name, length)));
    }
  } else {
    return !KeyExists(root, path, view);
  }
  for (const auto& sub : subkeys) DeleteKeyTree(root, path + "\\" + sub, view);
  RegDeleteKeyExW(root, Wide(path).c_str(), ViewFlag(view), 0);
  return !KeyExists(root, path, view);
}

// The SDDL text is parsed into a descriptor, which is freed with LocalFree. Only the DACL of the
// key is replaced, and the key is opened with WRITE_DAC for that.
bool SetKeyDacl(HKEY root, const std::string& path, View view, const std::string& sddl) {
  UniqueLocalMemory descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1, descriptor.put(), nullptr)) {
    return false;
  }
  const UniqueRegKey key = OpenKey(root, path, WRITE_DAC, view);
  return key && RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor.get()) == ERROR_SUCCESS;
}

// ---- Fonts -------------------------------------------------------------------------------

int ScreenDpi() {
  const WindowDc screen(nullptr);
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

// Measures the text in the stock GUI font on the screen DC, in UTF-16.
SIZE GuiFontTextExtent(const std::string& text) {
  const WindowDc screen(nullptr);
  const SelectionGuard font(screen.get(), GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  const std::wstring wide = Wide(text);
  GetTextExtentPoint32W(screen.get(), wide.data(), static_cast<int>(wide.size()), &extent);
  return extent;
}

// EM_GETMARGINS packs the left margin into the low word and the right margin into the high word.
// The frame is the window width minus the client width, so a window 100 wide with a client area 96
// wide adds 4.
int NeededWidthFor(HWND control, ControlKind kind, const std::string& text) {
  TextMargins margins;
  margins.buttonEdge = GetSystemMetrics(SM_CXEDGE);
  margins.buttonFocusMargin = GetSystemMetrics(SM_CXFOCUSBORDER);
  if (kind == ControlKind::EditBox) {
    DWORD_PTR both = 0;
    SendMessageTimeoutA(control, EM_GETMARGINS, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &both);
    margins.editLeft = LOWORD(both);
    margins.editRight = HIWORD(both);
  }
  const RECT outer = ScreenRect(control);
  const int frame = (outer.right - outer.left) - ClientSize(control).cx;
  return NeededTextWidth(kind, GuiFontTextExtent(text).cx, margins) + frame;
}

// ---- Input -------------------------------------------------------------------------------

namespace {

// Bounds for the program's thread to take a request and then the input: generous, since they
// cost nothing when things work and a loaded machine is slow.
constexpr DWORD kInputTimeoutMs = 10000;

// The scan code is derived from the virtual key. Navigation keys and right Ctrl and Alt get the
// extended flag so the program sees them as those keys, not their keypad or left-hand twins.
INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_RCONTROL:
    case VK_RMENU:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  return input;
}

// Every event carries its own absolute position: normalised to 0..65535, rounded up so that
// it maps back to the same pixel.
INPUT PointerInput(POINT screen, DWORD buttons) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Ceiling of x*65536/width: on a screen 1366 wide, x 1 gives (65536+1365)/1366 = 48 rather than
  // 47.
  input.mi.dx = (screen.x * 65536 + width - 1) / width;
  input.mi.dy = (screen.y * 65536 + height - 1) / height;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  return input;
}

// The left, right and generic code of each modifier all set the same bit.
LONG ModifierBitsOf(const std::vector<WORD>& modifiers) {
  LONG bits = 0;
  for (WORD m : modifiers) {
    if (m == VK_SHIFT || m == VK_LSHIFT || m == VK_RSHIFT) bits |= kShiftBit;
    if (m == VK_CONTROL || m == VK_LCONTROL || m == VK_RCONTROL) bits |= kControlBit;
    if (m == VK_MENU || m == VK_LMENU || m == VK_RMENU) bits |= kAltBit;
  }
  return bits;
}

// Names are joined with single spaces, for example "Shift Ctrl", and an empty set reads "none".
std::string DescribeModifiers(LONG bits) {
  std::string s;
  if (bits & kShiftBit) s += "Shift ";
  if (bits & kControlBit) s += "Ctrl ";
  if (bits & kAltBit) s += "Alt ";
  return s.empty() ? "none" : s.substr(0, s.size() - 1);
}

// At least two upper-case hex digits: VK_RETURN gives "0x0D".
std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

}  // namespace

// The block is named after the thread id so the hook in that thread can find it. It is zeroed so
// the taken counters and key slots start empty. The mouse hook is added to the same thread after
// the message hook.
ProgramInput::ProgramInput(DWORD threadId, HANDLE process) : thread_(threadId), process_(process) {
  // The block first: the hook looks for it when it is first called.
  const std::string name = ProgramInputBlockName(threadId);
  mapping_.reset(
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ProgramInputBlock), name.c_str()));
  if (mapping_) {
    block_.reset(static_cast<ProgramInputBlock*>(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0)));
  }
  if (block_) std::memset(block_.get(), 0, sizeof(ProgramInputBlock));
  hook_.emplace("program_input.dll", "ProgramInputMessageHookProc", threadId);
  hook_->AlsoHook(WH_MOUSE, "ProgramInputMouseHookProc");
}

ProgramInput::~ProgramInput() = default;

// Increments and masks the counter, then stores the mark together with the sequence in dwExtraInfo
// so the hook can recognise the test's events and report the last one it took.
LONG ProgramInput::Tag(INPUT& input) {
  const LONG sequence = ++sequence_ & static_cast<LONG>(kInputSequenceMask);
  const ULONG_PTR tag = kInputTagMark | static_cast<ULONG_PTR>(sequence);
  if (input.type == INPUT_MOUSE) {
    input.mi.dwExtraInfo = tag;
  } else {
    input.ki.dwExtraInfo = tag;
  }
  return sequence;
}

bool ProgramInput::ProgramRunning() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// Builds the state of the front and the program's focus for failure messages.
std::string ProgramInput::WhatIsInFront() const {
  const HWND front = GetForegroundWindow();
  return "in front: " + (front ? ClassName(front) + " \"" + Utf8(WindowText(front)) + "\"" : std::string("nothing")) +
         ", the program's active window " + (ActiveOf(thread_) ? ClassName(ActiveOf(thread_)) : std::string("none")) +
         ", its focus id " + std::to_string(GetDlgCtrlID(FocusOf(thread_)));
}

// The events are tagged and copied into the block, and the count is set, before the hook is asked
// to replay them. The hook's answer carries in wParam how many events the program's SendInput
// injected. The request succeeds only when that count matches and the program then takes
// everything.
testing::AssertionResult ProgramInput::Inject(std::vector<INPUT> inputs, const std::string& what,
                                              const std::function<bool()>& enough) {
  if (!block_ || !hook_ || !hook_->Ready()) {
    return testing::AssertionFailure() << what << ": the input hook is not in the program's thread";
  }
  if (inputs.empty() || inputs.size() > kMaxInputsPerRequest) {
    return testing::AssertionFailure() << what << ": " << inputs.size() << " events in one unit";
  }
  LONG last = 0;
  for (INPUT& input : inputs) last = Tag(input);
  std::memcpy(block_.get()->inputs, inputs.data(), inputs.size() * sizeof(INPUT));
  block_.get()->inputCount = static_cast<UINT>(inputs.size());
  const auto injected = hook_->Ask(kProgramInputMessage, 0, kInputTimeoutMs);
  if (!injected) {
    return testing::AssertionFailure() << what << ": the program's thread took no request within " << kInputTimeoutMs
                                       << " ms (" << (ProgramRunning() ? "busy" : "ended") << ")";
  }
  if (injected->wParam != inputs.size()) {
    return testing::AssertionFailure() << what << ": the program's SendInput injected " << injected->wParam << " of "
                                       << inputs.size() << " events";
  }
  // enough, when given, replaces the default wait on the last tagged sequence, for events the
  // program may never take.
  const auto done = [&] { return enough ? enough() : block_.get()->lastTaken >= last; };
  if (!WaitUntil(done, kInputTimeoutMs)) {
    return testing::AssertionFailure() << what << ": the program took events up to #" << block_.get()->lastTaken
                                       << " but not up to #" << last << " within " << kInputTimeoutMs << " ms; "
                                       << WhatIsInFront();
  }
  return testing::AssertionSuccess();
}

// A plain move comes first so the pointer is in place before any button goes down. Each press adds
// a down and an up, so presses 2 sends 5 events.
testing::AssertionResult ProgramInput::Click(POINT screen, int presses) {
  std::vector<INPUT> inputs{PointerInput(screen, 0)};
  for (int i = 0; i < presses; ++i) {
    inputs.push_back(PointerInput(screen, MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(PointerInput(screen, MOUSEEVENTF_LEFTUP));
  }
  return Inject(std::move(inputs),
                std::to_string(presses) + " click(s) at " + std::to_string(screen.x) + "," + std::to_string(screen.y));
}

testing::AssertionResult ProgramInput::MovePointer(POINT screen, PointerTarget target) {
  const std::string what = "the pointer to " + std::to_string(screen.x) + "," + std::to_string(screen.y);
  // By way of the next pixel: a move to where the pointer already is makes no message, and
  // two moves queued at once become one.
  const POINT nearby{screen.x > 0 ? screen.x - 1 : screen.x + 1, screen.y};
  std::vector<INPUT> inputs{PointerInput(nearby, 0), PointerInput(screen, 0)};
  // Only events that reach the program advance lastTaken. For any other target the wait is on the
  // cursor actually reaching the point.
  if (target == PointerTarget::Program) return Inject(std::move(inputs), what);
  return Inject(std::move(inputs), what, [screen] {
    POINT p{};
    return GetCursorPos(&p) && p.x == screen.x && p.y == screen.y;
  });
}

// Modifiers go down in order, then the key goes down and up, then the modifiers come up in
// reverse. Since Tag increments before use, with sequence_ 10 and two modifiers the key down is 13
// and the last release 16. The key-down's sequence and its held modifiers are recorded in slot 13
// % kRememberedKeyDowns.
testing::AssertionResult ProgramInput::PressKey(WORD virtualKey, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(virtualKey, false));
  const size_t key = inputs.size() - 1;
  inputs.push_back(KeyInput(virtualKey, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(KeyInput(*m, true));
  const LONG keySequence = sequence_ + static_cast<LONG>(key) + 1;
  const int slot = keySequence % kRememberedKeyDowns;
  const auto keyTaken = [&] { return block_.get()->keyDownSequence[slot] == keySequence; };
  // The key may end the program (Esc, Alt+F4) before its releases are taken.
  const std::string what = "key " + Hex(virtualKey) + " with " + DescribeModifiers(ModifierBitsOf(modifiers));
  const auto result = Inject(std::move(inputs), what, [&] {
    return block_.get()->lastTaken >= keySequence + static_cast<LONG>(modifiers.size()) + 1 ||
           (keyTaken() && !ProgramRunning());
  });
  if (!result) return result;
  // The modifiers the program saw at the key down must match the requested set exactly, so a stuck
  // or missing modifier fails the press.
  const LONG seen = block_.get()->keyDownModifiers[slot];
  if (seen != ModifierBitsOf(modifiers)) {
    return testing::AssertionFailure() << what << ": the program took it with " << DescribeModifiers(seen) << " held";
  }
  return testing::AssertionSuccess();
}

// Each UTF-16 unit goes as a KEYEVENTF_UNICODE down and up pair, so one request holds half of
// kMaxInputsPerRequest units.
testing::AssertionResult ProgramInput::TypeText(const std::string& text) {
  if (text.empty()) return testing::AssertionSuccess();
  const std::wstring wide = Wide(text);
  // Whole characters per unit, as many as a request holds.
  for (size_t at = 0; at < wide.size();) {
    std::vector<INPUT> inputs;
    for (; at < wide.size() && inputs.size() + 2 <= kMaxInputsPerRequest; ++at) {
      for (bool up : {false, true}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = wide[at];
        input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
        inputs.push_back(input);
      }
    }
    // Each unit must be fully taken before the next one overwrites the shared block.
    const auto result = Inject(std::move(inputs), "typing \"" + Utf8(text) + "\"");
    if (!result) return result;
  }
  return testing::AssertionSuccess();
}

// Only the hook's answer is awaited; its contents are not used.
testing::AssertionResult ProgramInput::TakeInXEvents() {
  if (!hook_ || !hook_->Ready()) return testing::AssertionFailure() << "the input hook is not in the program's thread";
  if (!hook_->Ask(kTakeInXEventsMessage, 0, kInputTimeoutMs)) {
    return testing::AssertionFailure() << "the program's thread took no request within " << kInputTimeoutMs << " ms";
  }
  return testing::AssertionSuccess();
}

// ---- The program -------------------------------------------------------------------------

App::App() : program_(TessivarPath()) {}

// Ending the test object ends the program as well.
App::~App() { Terminate(); }

// The input channel is dropped before the process is ended.
void App::Terminate() {
  input_.reset();
  process_.Terminate();
}

// Created on first use, because it needs the main window's thread, which exists only once that
// window does.
ProgramInput& App::Input() {
  // Hooked into the thread of the main window, which every window of the program shares.
  if (!input_) input_ = std::make_unique<ProgramInput>(ThreadId(), process_.Handle());
  return *input_;
}

bool App::StartToNotice(const std::string& workingDirectory) {
  // Ends copies left by earlier runs, matched by file name. With no slash, npos + 1 is 0 and the
  // whole string is used.
  TerminateAllNamed(program_.substr(program_.find_last_of("\\/") + 1));
  // Wine's own trace of the program, e.g. "+event,+msg", onto the test's output.
  if (const char* channels = std::getenv("TESSIVAR_E2E_PROGRAM_WINEDEBUG")) {
    // Set in the test's own environment, so the child started next inherits it.
    SetEnvironmentVariableA("WINEDEBUG", channels);
  }
  // Cached windows and the input channel belong to the previous process.
  input_.reset();
  notice_ = main_ = nullptr;
  if (!process_.Start(program_, "", workingDirectory.empty() ? TestProgramDirectory() : workingDirectory)) {
    return false;
  }
  // The first start of a session loads more of Wine: allow it more time.
  notice_ = WaitForMessageBox(process_.Id(), "提示", 15000);
  return notice_ != nullptr;
}

// Fails without a notice or when the main window never becomes visible and active.
bool App::DismissNotice() {
  // The program shows its window and makes it active itself once the notice is gone.
  return notice_ && PressOk(notice_) && WaitUntil([&] {
           const HWND main = MainWindow();
           return main && IsWindowVisible(main) && IsActive(main);
         });
}

// After the notice, it also waits until the focus has settled inside the main window.
bool App::StartToMainWindow(const std::string& workingDirectory) {
  if (!StartToNotice(workingDirectory) || !DismissNotice()) return false;
  return WaitUntil([&] {
    const HWND focus = Focus();
    return focus && IsChild(MainWindow(), focus);
  });
}

// A cached handle is reused while it is still a window. Otherwise the first unowned, non-dialog
// top-level window with both caption bits set is taken, hidden ones included.
HWND App::MainWindow() {
  if (main_ && IsWindow(main_)) return main_;
  main_ = nullptr;
  for (HWND window : TopLevelWindows(process_.Id(), false)) {
    if (ClassName(window) != "#32770" && !GetWindow(window, GW_OWNER) && (Style(window) & WS_CAPTION) == WS_CAPTION) {
      main_ = window;
      break;
    }
  }
  return main_;
}

// Null when there is no main window or no descendant with the control's id.
HWND App::Control(tessivar::Control c) {
  const HWND main = MainWindow();
  return main ? DescendantById(main, ControlIdentifier(c)) : nullptr;
}

// 0 when there is no main window yet.
DWORD App::ThreadId() {
  const HWND main = MainWindow();
  return main ? WindowThreadId(main) : 0;
}

// The focused window's id must map back to a control whose window in the main window is that same
// window. out is written only on success.
bool App::FocusedControl(tessivar::Control* out) {
  const HWND focus = Focus();
  if (!focus) return false;
  const auto c = tessivar::ControlFromIdentifier(GetDlgCtrlID(focus));
  if (!c || Control(*c) != focus) return false;
  *out = *c;
  return true;
}

// A failed ASSERT returns from this function at once. Typing counts as done when the box's length
// has grown by exactly the UTF-16 length of the text.
void App::TypeInto(tessivar::Control c, const std::string& text) {
  const HWND box = Control(c);
  // A box of the program's that is still closing keeps the window disabled a moment longer.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(MainWindow()) != FALSE; })) << "the main window stays disabled";
  ASSERT_TRUE(ClickOn(c));
  ASSERT_TRUE(WaitUntil([&] { return Focus() == box; })) << Utf8(tessivar::Definition(c).nameText);
  const size_t before = WindowText(box).wide().size();
  ASSERT_TRUE(TypeText(text));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(box).wide().size() == before + Wide(text).size(); }))
      << Utf8(WindowText(box));
}

namespace {

// A small window of the test's own in one colour, shown over another without taking the front.
class Cover {
 public:
  // Topmost and no-activate styles, plus SW_SHOWNOACTIVATE, lay it over the program without taking
  // the front. The class brush is set after creation, and UpdateWindow paints it straight away.
  Cover(const RECT& screen, COLORREF colour) : brush_(CreateSolidBrush(colour)) {
    static const char kClass[] = "TessivarE2eCover";
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);  // fails harmlessly when already registered
    window_.reset(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, kClass, "", WS_POPUP,
                                  screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    if (window_) {
      SetClassLongPtrA(window_.get(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_.get()));
      ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
      UpdateWindow(window_.get());
    }
  }
  // The queue is pumped after destruction so the window's closing is handled before the test goes
  // on.
  ~Cover() {
    window_.reset();
    PumpMessages();
  }
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;
  bool Shown() const { return static_cast<bool>(window_); }

 private:
  UniqueBrush brush_;  // after the window has gone, the brush goes
  UniqueWindow window_;
};

// Every pixel must satisfy wanted. An empty capture counts as not showing.
bool ScreenShows(const RECT& spot, const std::function<bool(uint32_t)>& wanted) {
  const Pixels seen = CaptureScreen(spot);
  if (seen.data.empty()) return false;
  for (uint32_t pixel : seen.data) {
    if (!wanted(pixel)) return false;
  }
  return true;
}

}  // namespace

testing::AssertionResult App::CatchUpWithX() {
  // The program's thread hands X what it has asked for so far.
  if (auto taken = Input().TakeInXEvents(); !taken) return taken;
  // Then a window of the test's own covers a corner of the main window's client area (its
  // background, where nothing else changes) and goes. X reports to the program that the corner
  // needs painting after everything it has reported before (X's events to a program keep
  // their order), and the corner shows the program's pixels again once it has handled them all.
  POINT corner{1, 1};
  // The spot is 6 by 6 pixels, starting one pixel inside the client area.
  ClientToScreen(MainWindow(), &corner);
  const RECT spot{corner.x, corner.y, corner.x + 6, corner.y + 6};
  const Pixels before = CaptureScreen(spot);
  constexpr uint32_t kMagenta = 0xFF00FF;
  // The check is useless when the corner is already magenta, because the cover could not be told
  // apart from it.
  if (before.data.empty() || ScreenShows(spot, [](uint32_t p) { return p == kMagenta; })) {
    return testing::AssertionFailure() << "the main window's corner cannot be told from the cover";
  }
  {
    const Cover cover(spot, RGB(0xFF, 0x00, 0xFF));
    if (!cover.Shown() || !WaitUntil([&] { return ScreenShows(spot, [](uint32_t p) { return p == kMagenta; }); })) {
      return testing::AssertionFailure() << "the test's cover never reached the screen";
    }
  }
  // The corner must show exactly the pixels captured before the cover appeared.
  if (!WaitUntil([&] { return CaptureScreen(spot).data == before.data; })) {
    return testing::AssertionFailure() << "the program never painted its uncovered corner again";
  }
  return testing::AssertionSuccess();
}

namespace {

// A box of the program's own that closed left the main window without the front: Wine then
// asks X for the focus with the time of an older message, which X ignores, while a word of the
// box's own focus request may still be on its way. Arriving once the window has the front
// again, it would take the front away.
bool NeedsToCatchUp(HWND main) { return IsWindowVisible(main) && IsWindowEnabled(main) && !IsActive(main); }

}  // namespace

// Waits for the window to be enabled, catches up with X only when the window could be active but
// is not, then brings it to the front.
testing::AssertionResult App::Activate() {
  const HWND main = MainWindow();
  if (!WaitUntil([&] { return IsWindowEnabled(main) != FALSE; })) {
    return testing::AssertionFailure() << "the main window stays disabled";
  }
  if (NeedsToCatchUp(main)) {
    if (auto caughtUp = CatchUpWithX(); !caughtUp) return caughtUp;
  }
  if (!BringToFront(main)) {
    const HWND front = GetForegroundWindow();
    return testing::AssertionFailure() << "the main window did not come to the front; in front: "
                                       << (front ? ClassName(front) + " \"" + Utf8(WindowText(front)) + "\""
                                                 : std::string("nothing"))
                                       << ", the program's active window "
                                       << (ActiveOf(ThreadId()) ? ClassName(ActiveOf(ThreadId()))
                                                                : std::string("none"));
  }
  return testing::AssertionSuccess();
}

// Catches up only when the point lies over the main window or one of its children, measured by
// root ancestor.
testing::AssertionResult App::Click(POINT screen, int presses) {
  // X hears of another window's focus request before it hears of the cover of CatchUpWithX:
  // the test asked for its own windows' focus on the same connection, another program long
  // before.
  const HWND main = MainWindow();
  if (main && NeedsToCatchUp(main) && WindowFromPoint(screen) &&
      GetAncestor(WindowFromPoint(screen), GA_ROOT) == main) {
    if (auto caughtUp = CatchUpWithX(); !caughtUp) return caughtUp;
  }
  return Input().Click(screen, presses);
}

// Both conditions are needed: the other window is active, and the program's own thread no longer
// treats the main window as active.
testing::AssertionResult App::LostTheFrontTo(HWND other) {
  if (!WaitUntil([&] { return IsActive(other) && ActiveOf(ThreadId()) != MainWindow(); })) {
    return testing::AssertionFailure() << "the main window stayed active";
  }
  return testing::AssertionSuccess();
}

// Gives kNoExit when the process has not exited within timeoutMs.
DWORD App::WaitForExit(DWORD timeoutMs) {
  DWORD code = kNoExit;
  return process_.WaitForExit(timeoutMs, &code) ? code : kNoExit;
}

}  // namespace tessivar::e2e
