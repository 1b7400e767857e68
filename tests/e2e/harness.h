#pragma once
// Driving tessivar.exe from outside, as a person would, under Wine.
//
// HOW TO WRITE AN END-TO-END TEST
//
//   Put a file tests/e2e/<topic>_e2e_test.cpp next to this one; the build picks it up by
//   itself (no CMake edit) and ctest gets one test per TEST / TEST_F / TEST_P, named
//   e2e.<Suite>.<Name>. They run one at a time in one Wine session (its own prefix and Xvfb
//   screen, 1280 x 1024), which ctest starts before the first and stops after the last, also
//   when tests fail. Every test starts its own tessivar.exe; the fixture ends it.
//
//     #include "tests/e2e/harness.h"
//     namespace tessivar::e2e {
//     namespace {
//     TEST_F(AppTest, SomethingVisible) {
//       ASSERT_TRUE(app.StartToMainWindow());            // notice up, OK pressed, window shown
//       HWND box = app.Control(Control::BrandBox);          // by identifier, the table decides
//       ASSERT_TRUE(app.TypeText("戴尔"));                  // keys go to the focused control
//       EXPECT_TRUE(WaitUntil([&] { return WindowText(box) == "戴尔"; }));
//       app.Control(Control::ExitButton);  ...
//       EXPECT_EQ(app.WaitForExit(), 0u);                 // full 32-bit exit code
//     }
//     }  // namespace
//     }  // namespace tessivar::e2e
//
//   Sources are compiled with -fexec-charset=GBK, so "提示" in a test is the program's own
//   bytes, whatever the code page of the test process (or the program's). The harness hands
//   the tests' texts to Windows widened with code page 936 (Wide(), the system's own
//   conversion, never the program's) through the UTF-16 calls, and reads texts back as UTF-16
//   (Text, from WindowText, MessageBoxText, RegValue::Text), which compare with the tests' code
//   page 936 texts. Call the W functions with Wide(path) for paths and names of the tests' own.
//   Utf8() makes either readable in a failure message.
//
//   Rules that keep the suite fast and sound:
//   - Never sleep for a fixed time to let something happen: wait for the fact you need with
//     WaitUntil(condition). A fixed time only shows that something does NOT happen, and then
//     its length comes from what is watched (a GIF's delay, a timer's period) and is named.
//     Often a marker does better: input is handled in order, so once a later key has had its
//     effect, an earlier one has had all of its own.
//   - Never repeat an action that may already have taken effect. If it did not arrive, find out
//     why: every input call says what did not arrive and what was in front.
//   - Input goes through the App: app.Click, app.MovePointer, app.PressKey, app.TypeText. The
//     program's own thread injects it (program_input.h says why) and each call returns once
//     that thread has taken the whole unit: a click at an absolute position, a key with its
//     modifiers pressed and released around it (and seen held when the key arrived). Keys go
//     to the foreground window: the main window is in front after StartToMainWindow(). After a
//     box or dialog of the program's own, Activate() brings the main window back; from another
//     program's window, a click on the main window does, as it would for a person.
//   - Modal things (the open-file dialog, a message box raised by a click) must be started
//     with a posted click (PostClick) or real input, never a sent click, or the test blocks.
//   - Everything you change outside the program (registry keys, files) you undo yourself,
//     best in the fixture's TearDown: the Wine prefix is shared by every test of the run.
//
// SHARED FIXTURES
//   <name>_fixture.h / <name>_fixture.cpp are part of the test program: oem_form_fixture.h is
//   the OEM form (typing its boxes, choosing the logo, the program's messages, the OEM key) for
//   the save, restore and export tests.
//
// HELPER PROGRAMS
//   Any other tests/e2e/*.cpp (not *_e2e_test.cpp, *_fixture.cpp or harness*) is built beside
//   the test program; its name says what it becomes:
//     <name>_dll.cpp -> <name>.dll  (e.g. a hook loaded into tessivar.exe)
//     <name>_gui.cpp -> <name>.exe  a Windows-subsystem program (WinMain)
//     <name>.cpp     -> <name>.exe  a console program (main)
//   HelperPath("<name>.exe") gives its Windows path.
//
// RUNNING BY HAND
//   ctest --test-dir build/<tree> -L e2e            (the session comes and goes by itself)
//   ctest --test-dir build/<tree> -R 'e2e.ShellStart' --output-on-failure
//   Or: TESSIVAR_WINE_SESSION=mine scripts/wine-session start --xvfb, then
//       TESSIVAR_WINE_SESSION=mine scripts/wine-session run build/<tree>/tests/e2e/tessivar_e2e_tests.exe
//   TESSIVAR_EXE (a Unix or Windows path) makes the tests drive another executable.
//   TESSIVAR_E2E_PROGRAM_WINEDEBUG=+event,+msg puts Wine's trace of the program into the output.
//   scripts/soak-e2e N [--load K] runs the whole suite N times and says which tests failed when.
//
// DPI
//   The test program is DPI-aware, so rectangles, pixels and text extents are physical.
//   The DpiTest suite runs in the session above (96 DPI) and, as e2e.dpi<N>.DpiTest.<Name>,
//   in sessions of their own started with `scripts/wine-session start --xvfb --dpi N`
//   (N in TESSIVAR_E2E_DPIS: 120, 144, 192); TESSIVAR_E2E_DPI names the DPI it must find.
//   Wine never sends WM_DPICHANGED: DpiChangeTest (96 DPI session only) sends it to a window
//   started at 96 and compares with the window DpiTest measures at each DPI
//   (dpi_layout_fixture.h).
//
// SYSTEM LANGUAGE
//   The suites in TESSIVAR_E2E_LOCALE_SUITES (texts, message boxes, save and restore, the key's
//   copies, the logo path, the exports, CodePageTest, what screen readers learn of the controls)
//   run again, as e2e.en.<Suite>.<Name>, in a session of an English system
//   (`scripts/wine-session start --xvfb --locale C.UTF-8`: code page 1252), with the same
//   assertions; TESSIVAR_E2E_SYSTEM_CODE_PAGE names the system's code page (936 in the
//   first session). A test that holds there holds whatever the system's language.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "base/unique_handle_win.h"
#include "shell/window_definition.h"

namespace tessivar::e2e {

// ---- Text --------------------------------------------------------------------------------

// A text of the tests' own (code page 936) as UTF-16 (MultiByteToWideChar with 936).
std::wstring Wide(const std::string& gbk);
// Back to code page 936, for names the tests keep as their own texts.
std::string Gbk(const std::wstring& wide);

// A text read from Windows, in UTF-16. It equals a test's text (code page 936) when that text,
// widened, is the same, and prints as UTF-8.
class Text {
 public:
  Text() = default;
  explicit Text(std::wstring wide) : wide_(std::move(wide)) {}
  explicit Text(const std::string& gbk) : wide_(Wide(gbk)) {}
  explicit Text(const char* gbk) : wide_(Wide(gbk)) {}
  const std::wstring& wide() const { return wide_; }
  bool empty() const { return wide_.empty(); }
  Text operator+(const Text& more) const { return Text(wide_ + more.wide_); }

  friend bool operator==(const Text& a, const Text& b) { return a.wide_ == b.wide_; }
  friend bool operator==(const Text& a, const std::string& gbk) { return a.wide_ == Wide(gbk); }
  friend bool operator==(const Text& a, const char* gbk) { return a.wide_ == Wide(gbk); }
  friend bool operator==(const std::string& gbk, const Text& b) { return b == gbk; }
  friend bool operator==(const char* gbk, const Text& b) { return b == gbk; }
  template <typename Other>
  friend bool operator!=(const Text& a, const Other& b) {
    return !(a == b);
  }
  friend std::ostream& operator<<(std::ostream& out, const Text& text);

 private:
  std::wstring wide_;
};

// Code page 936 -> UTF-8, and UTF-16 -> UTF-8, for messages.
std::string Utf8(const std::string& gbk);
std::string Utf8(const Text& text);

// Owners of the test's own handles, of the program's one template.
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
using UniqueHook = UniqueHandle<HHOOK, UnhookWindowsHookEx>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueSnapshot = UniqueHandle<HANDLE, CloseHandle, kInvalidHandleValue>;

// ---- Paths -------------------------------------------------------------------------------

// "/a/b" -> "Z:\a\b"; a Windows path is returned unchanged.
std::string WindowsPath(const std::string& path);
// The executable under test (TESSIVAR_EXE, else the one this tree built).
std::string TessivarPath();
// A file built beside the test program, e.g. HelperPath("capture_url.exe").
std::string HelperPath(const std::string& fileName);
// The folder of the test program, without a trailing backslash.
std::string TestProgramDirectory();

// ---- Waiting -----------------------------------------------------------------------------

constexpr DWORD kDefaultTimeoutMs = 10000;

// Polls the condition every few milliseconds until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultTimeoutMs);
// Watches that the condition holds all through `milliseconds`, false at the first look where
// it does not. The one fixed time a test may spend: to show that something does NOT happen,
// with the length taken from what is watched (a GIF's delay, a timer's period).
bool HoldsFor(DWORD milliseconds, const std::function<bool()>& condition);

// ---- Processes ---------------------------------------------------------------------------

// A started program. Ended (TerminateProcess) when the object goes, if it still runs.
class Process {
 public:
  Process() = default;
  ~Process() { Terminate(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // CreateProcessA with the quoted program path plus arguments; working directory as given
  // (empty: the test program's). No handles are inherited. A suspended start leaves the first
  // thread waiting for Resume, so that hooks can be set on it before the program runs.
  bool Start(const std::string& program, const std::string& arguments = "", const std::string& workingDirectory = "",
             bool suspended = false);
  bool Resume();
  DWORD FirstThreadId() const { return threadId_; }
  bool Running() const;
  // Waits for the end; false on time-out. The code is GetExitCodeProcess's, all 32 bits.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode);
  void Terminate();

  DWORD Id() const { return id_; }
  HANDLE Handle() const { return handle_.get(); }

 private:
  UniqueKernelObject handle_;
  UniqueKernelObject thread_;  // kept only while a suspended start waits for Resume
  DWORD id_ = 0;
  DWORD threadId_ = 0;
};

// The running processes (but the test's own) whose file name is `fileName`, e.g. "tessivar.exe".
std::vector<DWORD> ProcessesNamed(const std::string& fileName);
// Ends every running process whose file name is `fileName` (e.g. "tessivar.exe"): a test that
// timed out may have left one behind.
int TerminateAllNamed(const std::string& fileName);

// ---- Windows -----------------------------------------------------------------------------

std::string ClassName(HWND window);
// The window text through WM_GETTEXT, which crosses processes (GetWindowTextW does not for
// another process's EDIT), in UTF-16 from end to end.
Text WindowText(HWND window);
// Sets it (WM_SETTEXT in UTF-16) and waits until the window has handled it.
bool SetWindowTextTo(HWND window, const std::wstring& text);
DWORD Style(HWND window);
DWORD ExStyle(HWND window);
DWORD WindowProcessId(HWND window);
DWORD WindowThreadId(HWND window);
// Outer rectangle on the screen.
RECT ScreenRect(HWND window);
// A child's outer rectangle in the client area of `reference` (e.g. the main window).
RECT RectIn(HWND window, HWND reference);
SIZE ClientSize(HWND window);

// Top-level windows of a process (EnumWindows), in z-order, visible ones only unless asked.
// Wine's hidden helper windows (class "IME" and the like) are left out.
std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly = true);
// Direct children of a window from top to bottom of the z-order (GW_CHILD, GW_HWNDNEXT).
std::vector<HWND> ChildrenInZOrder(HWND parent);
// Every descendant (EnumChildWindows), and the first one with a child-window identifier.
std::vector<HWND> Descendants(HWND parent);
HWND DescendantById(HWND parent, int id);

// An ownerless dialog-class (#32770) top-level window of the process with that title that is
// visible; waits for it. nullptr on time-out.
HWND WaitForMessageBox(DWORD processId, const std::string& title, DWORD timeoutMs = kDefaultTimeoutMs);
// Like it, owned by `owner` (the open-file dialog, an error box over it). Any title when empty.
HWND WaitForOwnedDialog(DWORD processId, HWND owner, const std::string& title = "",
                        DWORD timeoutMs = kDefaultTimeoutMs);
// The open-file dialog, once open (opened with a posted or real click on the browse button): its file-name
// box (identifier 1152) gets the text, then Open; or Cancel. True when the dialog has gone
// (a name of no file keeps it up, with an owned error box "路径不存在" over it).
constexpr int kFileDialogNameBox = 1152;
bool AcceptFileDialog(HWND dialog, const std::string& fileName, DWORD timeoutMs = kDefaultTimeoutMs);
bool CancelFileDialog(HWND dialog, DWORD timeoutMs = kDefaultTimeoutMs);
// The text of a system message box (its static with identifier 0xFFFF).
Text MessageBoxText(HWND box);
// Presses the box's OK button (BM_CLICK, not waiting on the modal loop) and waits until the
// box is gone.
bool PressOk(HWND box, DWORD timeoutMs = kDefaultTimeoutMs);
bool WaitUntilGone(HWND window, DWORD timeoutMs = kDefaultTimeoutMs);
bool WaitUntilVisible(HWND window, DWORD timeoutMs = kDefaultTimeoutMs);

// A click that returns at once (PostMessage BM_CLICK): for buttons that open something modal.
void PostClick(HWND button);
// A click that waits until the button's handler has run (SendMessageTimeout BM_CLICK).
bool SendClick(HWND button, DWORD timeoutMs = kDefaultTimeoutMs);
// The middle of a window on the screen.
POINT CentreOf(HWND window);

// ---- Focus -------------------------------------------------------------------------------

// The focused window of a GUI thread (GetGUIThreadInfo), and its active window.
HWND FocusOf(DWORD threadId);
HWND ActiveOf(DWORD threadId);
HWND ForegroundWindow();
// The window is the foreground window, and its own thread has made it its active window.
bool IsActive(HWND window);
// Brings a top-level window to the front: waits until it can take it (visible and enabled),
// asks once (SetForegroundWindow) and waits until IsActive. Race-free when the window in
// front before was the same program's (a box or dialog it closed) or the test's own: Wine
// then has no older X focus event of another program still to act on.
bool BringToFront(HWND window, DWORD timeoutMs = kDefaultTimeoutMs);

// A file's whole bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Creates or replaces a file with exactly these bytes.
bool WriteFileBytes(const std::string& path, const void* data, size_t size);
template <typename Bytes>
bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

// A helper DLL's WH_GETMESSAGE hook in the program's UI thread, asked by registered thread
// messages: a question carries a reply window in wParam and an argument in lParam, and the
// hook answers with the same message to that window.
class ProgramThreadHook {
 public:
  ProgramThreadHook(const std::string& dllName, const char* hookGetter, DWORD threadId);
  ~ProgramThreadHook();
  ProgramThreadHook(const ProgramThreadHook&) = delete;
  ProgramThreadHook& operator=(const ProgramThreadHook&) = delete;
  bool Ready() const { return !hooks_.empty() && hooks_.front() && reply_; }
  // A further hook of the same DLL in the same thread, e.g. WH_MOUSE.
  bool AlsoHook(int hookType, const char* hookGetter);

  struct Answer {
    WPARAM wParam;
    LPARAM lParam;
  };
  // Nothing when the question could not be posted or no answer came in time.
  std::optional<Answer> Ask(const char* messageName, LPARAM argument, DWORD timeoutMs = kDefaultTimeoutMs);

 private:
  UniqueHook Hook(int hookType, const char* hookGetter);

  DWORD thread_;
  UniqueModule dll_;
  std::vector<UniqueHook> hooks_;  // before dll_ goes, the hooks go
  UniqueWindow reply_;
};

// A plain top-level window of the test program itself, to switch to and away from.
class DriverWindow {
 public:
  DriverWindow();
  ~DriverWindow();
  DriverWindow(const DriverWindow&) = delete;
  DriverWindow& operator=(const DriverWindow&) = delete;
  HWND Handle() const { return window_.get(); }
  // Shows it and brings it to the front.
  bool Activate();

 private:
  UniqueWindow window_;
};

// ---- Input -------------------------------------------------------------------------------

struct ProgramInputBlock;

// Where a pointer move lands: on a window of the program (or one holding the capture), whose
// thread then takes it, or elsewhere, where only the system's pointer position shows it.
enum class PointerTarget { Program, Elsewhere };

// Real input that the program's user-interface thread injects itself, each unit confirmed as
// taken by that thread (program_input.h says why and how). Reached through the App.
class ProgramInput {
 public:
  ProgramInput(DWORD threadId, HANDLE process);
  ~ProgramInput();
  ProgramInput(const ProgramInput&) = delete;
  ProgramInput& operator=(const ProgramInput&) = delete;

  testing::AssertionResult Click(POINT screen, int presses);
  testing::AssertionResult MovePointer(POINT screen, PointerTarget target);
  testing::AssertionResult PressKey(WORD virtualKey, const std::vector<WORD>& modifiers);
  testing::AssertionResult TypeText(const std::string& text);
  // The thread has handled every event X has sent it so far.
  testing::AssertionResult TakeInXEvents();

 private:
  // Injects the events in one SendInput from the program's thread and waits until the thread
  // has taken the last one (or, with `enough`, until that holds).
  testing::AssertionResult Inject(std::vector<INPUT> inputs, const std::string& what,
                                  const std::function<bool()>& enough = nullptr);
  LONG Tag(INPUT& input);
  std::string WhatIsInFront() const;
  bool ProgramRunning() const;

  DWORD thread_;
  HANDLE process_;
  UniqueKernelObject mapping_;
  UniqueHandle<ProgramInputBlock*, UnmapViewOfFile> block_;
  std::optional<ProgramThreadHook> hook_;
  LONG sequence_ = 0;
};

// Handles the messages of the test program's own windows for a while.
void PumpMessages(DWORD milliseconds = 0);

// ---- Pixels ------------------------------------------------------------------------------

// Screen pixels (BitBlt from the screen DC), 0x00RRGGBB, rows top to bottom.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;
  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};
Pixels CaptureScreen(const RECT& screenRect);
// What `draw` draws into a memory DC of a 32-bit bitmap of `size`, e.g. a text as the program
// draws it, to compare with the screen.
Pixels DrawnOffScreen(SIZE size, const std::function<void(HDC)>& draw);
// The window's outer rectangle as it is on the screen.
Pixels CaptureWindow(HWND window);
uint32_t Rgb(COLORREF c);  // COLORREF (0x00BBGGRR) -> 0x00RRGGBB

// ---- Registry ----------------------------------------------------------------------------

// Which registry view a 32-bit program sees: its own (redirected to Wow6432Node under
// HKLM\SOFTWARE), the real 64-bit one, or the 32-bit one named explicitly.
enum class View { Default, Bits64, Bits32 };
REGSAM ViewFlag(View view);

// Read and written through the UTF-16 calls: a string's data is UTF-16LE, as the registry
// keeps it.
struct RegValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  // A REG_SZ's text up to its terminating NUL.
  e2e::Text Text() const;
};
// The key, or none when it cannot be opened with that access.
UniqueRegKey OpenKey(HKEY root, const std::string& path, REGSAM access, View view);
bool KeyExists(HKEY root, const std::string& path, View view);
// Every value of a key under HKLM, by name; empty when the key cannot be opened.
std::map<std::string, RegValue> KeyValues(const std::string& path, View view);
// false when the key or the value is missing.
bool QueryValue(HKEY root, const std::string& path, const std::string& name, View view, RegValue* out);
bool SetStringValue(HKEY root, const std::string& path, const std::string& name, const std::string& text, View view);
bool CreateKey(HKEY root, const std::string& path, View view);
// Removes a key with everything below it; true when it is gone afterwards.
bool DeleteKeyTree(HKEY root, const std::string& path, View view);
// Replaces the key's DACL, from SDDL: "D:P(A;;KR;;;WD)" read-only, "D:(A;;KA;;;WD)" full.
bool SetKeyDacl(HKEY root, const std::string& path, View view, const std::string& sddl);

// ---- Fonts -------------------------------------------------------------------------------

// The DPI of this session's screen (LOGPIXELSY), as the program reads it too.
int ScreenDpi();
// The extent of a text (code page 936, measured in UTF-16) in the stock DEFAULT_GUI_FONT,
// measured in this process: the font every text of the main window is drawn in, at the
// session's DPI. (Wine makes the stock fonts by the process's code page, Windows by the
// system's: this program carries the program's activeCodePage for that.)
SIZE GuiFontTextExtent(const std::string& text);
// The width a control of the program needs to show `text` whole in that font: the text, its
// kind's margins (system metrics; an edit box's own EM_GETMARGINS) and any border outside its
// client area.
int NeededWidthFor(HWND control, ControlKind kind, const std::string& text);

// ---- The program -------------------------------------------------------------------------

// One run of tessivar.exe. Its destructor ends it if it still runs.
class App {
 public:
  // The executable this tree built (or TESSIVAR_EXE); SetProgram names another copy.
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  void SetProgram(const std::string& windowsPath) { program_ = windowsPath; }
  const std::string& Program() const { return program_; }

  // Ends stray copies, starts the program (working directory: the test program's unless
  // given) and waits for the start-up notice. False if it does not come.
  bool StartToNotice(const std::string& workingDirectory = "");
  // Presses OK on the notice and waits until the main window is visible and active.
  bool DismissNotice();
  // Both, and waits for the focus to be in a control of the main window.
  bool StartToMainWindow(const std::string& workingDirectory = "");

  HWND Notice() const { return notice_; }
  // The program's main window (found once visible, or while still hidden).
  HWND MainWindow();
  HWND Control(tessivar::Control c);
  DWORD ProcessId() const { return process_.Id(); }
  DWORD ThreadId();  // the user-interface thread (of the main window)
  HWND Focus() { return FocusOf(ThreadId()); }
  // The control that has the focus, or false (no focus, or not a control of the table).
  bool FocusedControl(tessivar::Control* out);
  // Brings the main window to the front, e.g. after one of the program's boxes has closed:
  // once it is enabled again, and the program has caught up with X (CatchUpWithX).
  testing::AssertionResult Activate();

  // Real input, confirmed as taken by the program (ProgramInput): a left click (two presses
  // make a double-click), a pointer move, a key with modifiers held around it, a text typed
  // as Unicode key events. A click that makes the main window active again waits for the
  // program to catch up with X first, as Activate does.
  testing::AssertionResult Click(POINT screen, int presses = 1);
  testing::AssertionResult ClickOn(tessivar::Control c) { return Click(CentreOf(Control(c))); }
  testing::AssertionResult MovePointer(POINT screen, PointerTarget target = PointerTarget::Program) {
    return Input().MovePointer(screen, target);
  }
  testing::AssertionResult PressKey(WORD virtualKey, const std::vector<WORD>& modifiers = {}) {
    return Input().PressKey(virtualKey, modifiers);
  }
  testing::AssertionResult TypeText(const std::string& text) { return Input().TypeText(text); }
  // A real click into an edit box, then the text typed; fails the test when the box does not
  // take the focus or the whole text. Call it inside ASSERT_NO_FATAL_FAILURE.
  void TypeInto(tessivar::Control box, const std::string& text);
  // Waits until the program has handled every event X has for it so far. Wine hears of focus
  // changes from X a moment after they happen and acts on that word whenever it arrives: late,
  // it closes a menu that has just opened, or takes the front from a window that has just got
  // it back. Needed before a menu is opened after the program's own dialog, and before the
  // main window is made active again after another program's window was in front.
  testing::AssertionResult CatchUpWithX();
  // Once another program's window `other` has taken the front: the main window has let go of
  // it. A click that brings the main window back then catches up with X first (Click).
  testing::AssertionResult LostTheFrontTo(HWND other);

  bool Running() const { return process_.Running(); }
  // The exit code once the process has ended; 0xDEADBEEF if it did not end in time.
  DWORD WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs);
  void Terminate();
  Process& process() { return process_; }

 private:
  ProgramInput& Input();

  std::string program_;
  Process process_;
  HWND notice_ = nullptr;
  HWND main_ = nullptr;
  std::unique_ptr<ProgramInput> input_;
};

constexpr DWORD kNoExit = 0xDEADBEEF;

// The fixture: one App per test, ended at the end even when an assertion fails.
class AppTest : public ::testing::Test {
 protected:
  void TearDown() override { app.Terminate(); }
  App app;
};

}  // namespace tessivar::e2e
