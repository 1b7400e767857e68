// The blog button and the link text: what reaches the browser, the link's colours and its
// pointer. The browser is capture_url.exe, registered for https addresses (and for web pages
// in the fallback test); it writes the command line it was started with to capture_url.log.
#include <exdisp.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <optional>

#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/harness.h"
#include "weblink/desktop_shell_win.h"

namespace tessivar::e2e {
namespace {

const char kAddress[] = "https://pumbrick.blog/";
const char kHttpsCommandKey[] = "https\\shell\\open\\command";
const char kPageClass[] = "TessivarTestPage";
const char kPageClassCommandKey[] = "TessivarTestPage\\shell\\open\\command";

constexpr uint32_t kIdleBlue = 0x0000FF;     // as 0xRRGGBB
constexpr uint32_t kHoverBlue = 0x3399FF;    // red 0x33, green 0x99, blue 0xFF
constexpr uint32_t kVisitedBlue = 0x0000FF;  // the same pure blue as before the visit
static_assert(kVisitedBlue == kIdleBlue, "LinkLooksIdle tells the visited colour too");

std::string CaptureLogPath() { return TestProgramDirectory() + "\\capture_url.log"; }

// The command lines the stand-in browser was started with, oldest first.
std::vector<std::string> CapturedCommandLines() {
  std::vector<std::string> lines;
  const std::string text = ReadFileBytes(CaptureLogPath()).value_or("");
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool CaptureProgramsRunning() { return !ProcessesNamed("capture_url.exe").empty(); }

// Waits for `count` captured lines and for every stand-in browser to have ended, so that no
// late one can still add a line.
std::vector<std::string> WaitForCapturedLines(size_t count) {
  WaitUntil([&] { return CapturedCommandLines().size() >= count; });
  WaitUntil([] { return !CaptureProgramsRunning(); });
  return CapturedCommandLines();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

struct ColourCount {
  int idle = 0, hover = 0, other = 0;
};

ColourCount CountTextColours(const Pixels& p, uint32_t background) {
  ColourCount c;
  for (uint32_t px : p.data) {
    if (px == kIdleBlue) {
      ++c.idle;
    } else if (px == kHoverBlue) {
      ++c.hover;
    } else if (px != background) {
      ++c.other;
    }
  }
  return c;
}

// The registry values the tests change, saved and put back.
class SavedClassesRootValue {
 public:
  explicit SavedClassesRootValue(std::string key) : key_(std::move(key)) {
    RegValue value;
    existed_ = KeyExists(HKEY_CLASSES_ROOT, key_, View::Default);
    if (QueryValue(HKEY_CLASSES_ROOT, key_, "", View::Default, &value)) text_ = Gbk(value.Text().wide());
  }
  ~SavedClassesRootValue() {
    if (!existed_) {
      DeleteKeyTree(HKEY_CLASSES_ROOT, key_, View::Default);
    } else if (text_) {
      SetStringValue(HKEY_CLASSES_ROOT, key_, "", *text_, View::Default);
    }
  }

 private:
  std::string key_;
  bool existed_ = false;
  std::optional<std::string> text_;
};

class WebLinkTest : public AppTest {
 protected:
  void SetUp() override {
    // A stand-in browser left over from an earlier test would hold up every wait for its end.
    TerminateAllNamed("capture_url.exe");
    DeleteFileA(CaptureLogPath().c_str());
    ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "",
                               Quoted(HelperPath("capture_url.exe")) + " \"%1\"", View::Default));
  }
  void TearDown() override {
    AppTest::TearDown();
    WaitUntil([] { return !CaptureProgramsRunning(); });
    DeleteFileA(CaptureLogPath().c_str());
  }

  HWND Link() { return app.Control(Control::LinkText); }

  // Somewhere on the screen away from the program's window.
  POINT AwayFromTheWindow() {
    const RECT r = ScreenRect(app.MainWindow());
    return {r.right + 20, r.bottom + 20};
  }

  // The link text drawn in the idle colour alone.
  bool LinkLooksIdle(ColourCount* seen = nullptr) {
    const ColourCount c = CountTextColours(CaptureWindow(Link()), Rgb(GetSysColor(COLOR_BTNFACE)));
    if (seen) *seen = c;
    return c.idle > 0 && c.hover == 0;
  }
  bool LinkLooksHovered(ColourCount* seen = nullptr) {
    const ColourCount c = CountTextColours(CaptureWindow(Link()), Rgb(GetSysColor(COLOR_BTNFACE)));
    if (seen) *seen = c;
    return c.hover > 0 && c.idle == 0;
  }

  // Clicks the link text `clicks` times in quick succession (two make a double-click) and
  // returns once the program has handled them all and every browser it started has ended.
  // Marker: the pointer goes over the text before the clicks and off it after them; the
  // program handles its input in order, so the idle colour comes back only after the clicks.
  testing::AssertionResult ClickLinkTextAndSettle(int clicks) {
    if (auto moved = app.MovePointer(CentreOf(Link())); !moved) return moved;
    ColourCount seen;
    if (!WaitUntil([&] { return LinkLooksHovered(&seen); })) {
      return testing::AssertionFailure() << "no hover before the click: idle " << seen.idle << " hover " << seen.hover;
    }
    if (auto clicked = app.Click(CentreOf(Link()), clicks); !clicked) return clicked;
    if (auto moved = app.MovePointer(AwayFromTheWindow(), PointerTarget::Elsewhere); !moved) return moved;
    if (!WaitUntil([&] { return LinkLooksIdle(&seen); })) {
      return testing::AssertionFailure() << "still hovered after the click: idle " << seen.idle << " hover "
                                         << seen.hover;
    }
    if (!WaitUntil([] { return !CaptureProgramsRunning(); })) {
      return testing::AssertionFailure() << "a stand-in browser never ended";
    }
    return testing::AssertionSuccess();
  }

  SavedClassesRootValue httpsCommand_{kHttpsCommandKey};
  SavedClassesRootValue pageExtension_{".htm"};
  SavedClassesRootValue pageClass_{kPageClass};
};

// The link as a screen reader follows it: a suite of its own, which also runs under an English
// system.
class WebLinkAccessibilityTest : public WebLinkTest {};

TEST_F(WebLinkTest, BlogButtonHandsTheAuthorsAddressToTheBrowser) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(SendClick(app.Control(Control::BlogButton)));
  const auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " " + Quoted(kAddress));
}

TEST_F(WebLinkTest, ClickOnTheLinkTextHandsTheAuthorsAddressToTheBrowser) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(ClickLinkTextAndSettle(1));
  const auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " " + Quoted(kAddress));
}

TEST_F(WebLinkTest, DoubleClickOnTheLinkTextOpensOnce) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(ClickLinkTextAndSettle(2));  // the second press is WM_LBUTTONDBLCLK
  EXPECT_EQ(CapturedCommandLines().size(), 1u);
}

TEST_F(WebLinkTest, WhenTheShellFailsTheWebPageCommandGetsTheAddressForItsPlaceholder) {
  // The shell cannot start the https program; the web-page class's command is used instead.
  ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "",
                             "\"" + TestProgramDirectory() + "\\no_such_browser.exe\" \"%1\"", View::Default));
  ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, ".htm", "", kPageClass, View::Default));
  ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kPageClassCommandKey, "",
                             Quoted(HelperPath("capture_url.exe")) + " -page \"%1\" -rest", View::Default));
  ASSERT_TRUE(app.StartToMainWindow());

  ASSERT_TRUE(SendClick(app.Control(Control::BlogButton)));
  auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  // Cut at the quote before "%1", then one space and the address.
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " -page  " + kAddress);

  ASSERT_TRUE(ClickLinkTextAndSettle(1));
  lines = CapturedCommandLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(WebLinkTest, WithNoWayToOpenThePageNothingStarts) {
  ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "",
                             "\"" + TestProgramDirectory() + "\\no_such_browser.exe\" \"%1\"", View::Default));
  DeleteKeyTree(HKEY_CLASSES_ROOT, ".htm", View::Default);
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(ClickLinkTextAndSettle(1));
  ASSERT_TRUE(SendClick(app.Control(Control::BlogButton)));
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(CapturedCommandLines().empty());
  EXPECT_FALSE(CaptureProgramsRunning());
}

TEST_F(WebLinkTest, LinkTextIsBlueAndLighterBlueUnderThePointer) {
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND link = Link();
  EXPECT_EQ(ClassName(link), "HyperLinker");
  EXPECT_EQ(Style(link) & (WS_BORDER | WS_TABSTOP | WS_CLIPSIBLINGS), static_cast<DWORD>(WS_CLIPSIBLINGS));
  EXPECT_EQ(ExStyle(link) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME), 0u);
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));

  ASSERT_TRUE(app.MovePointer(AwayFromTheWindow(), PointerTarget::Elsewhere));
  ColourCount idle;
  EXPECT_TRUE(WaitUntil([&] { return LinkLooksIdle(&idle); })) << "idle " << idle.idle << " hover " << idle.hover;
  const Pixels idlePixels = CaptureWindow(link);
  // Filled with the button face; the text drawn in pure blue (the strokes that are whole pixels
  // of it: a dozen or more, whichever stock font the system gives).
  EXPECT_EQ(idlePixels.At(0, 0), face);
  EXPECT_EQ(idlePixels.At(idlePixels.width - 1, idlePixels.height - 1), face);
  EXPECT_GE(idle.idle, 12);

  ASSERT_TRUE(app.MovePointer(CentreOf(link)));
  ColourCount hover;
  EXPECT_TRUE(WaitUntil([&] { return LinkLooksHovered(&hover); })) << "idle " << hover.idle << " hover " << hover.hover;
  // The same glyphs, only in the other colour.
  EXPECT_EQ(hover.hover, idle.idle);
  EXPECT_EQ(hover.other, idle.other);

  // The link holds the capture while the pointer is over it, so it takes the move away.
  ASSERT_TRUE(app.MovePointer(AwayFromTheWindow()));
  ColourCount left;
  EXPECT_TRUE(WaitUntil([&] { return LinkLooksIdle(&left); })) << "idle " << left.idle << " hover " << left.hover;
  EXPECT_EQ(left.idle, idle.idle);
}

// With another window in front, the program's capture takes no pointer events from outside
// its window, as on Windows: the link has to learn that the pointer left by tracking it.
TEST_F(WebLinkTest, TheLinkTextGoesBackToBlueWhenThePointerLeavesItInTheBackground) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(app.MovePointer(AwayFromTheWindow(), PointerTarget::Elsewhere));
  ASSERT_TRUE(WaitUntil([&] { return LinkLooksIdle(); }));
  DriverWindow other;
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(app.LostTheFrontTo(other.Handle()));

  ASSERT_TRUE(app.MovePointer(CentreOf(Link())));
  ASSERT_TRUE(WaitUntil([&] { return LinkLooksHovered(); }));
  ASSERT_TRUE(app.MovePointer(AwayFromTheWindow(), PointerTarget::Elsewhere));
  ColourCount left;
  EXPECT_TRUE(WaitUntil([&] { return LinkLooksIdle(&left); })) << "idle " << left.idle << " hover " << left.hover;
}

// Everything the mouse does can be done from the keyboard: the blog button, reached with Tab
// and pressed with Space, opens the page the link text opens.
TEST_F(WebLinkTest, TheBlogButtonOpensTheLinksPageFromTheKeyboard) {
  ASSERT_TRUE(app.StartToMainWindow());
  // From the brand box: five boxes, the browse button, save and restore, then the blog button.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(app.PressKey(VK_TAB));
  ASSERT_TRUE(WaitUntil([&] { return app.Focus() == app.Control(Control::BlogButton); }));
  ASSERT_TRUE(app.PressKey(VK_SPACE));
  const auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " " + Quoted(kAddress));
}

// What a screen reader does to follow the link: its default action does what a click does.
// It opens the page once, and the link is followed: a traversed link in the visited colour.
TEST_F(WebLinkAccessibilityTest, TheLinksDefaultActionOpensThePageOnceAndMarksItFollowed) {
  AccessibleClient client;
  ASSERT_TRUE(client.Ready());
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(app.MovePointer(AwayFromTheWindow(), PointerTarget::Elsewhere));
  const UniqueAccessible link = AccessibleClient::ObjectOf(Link());
  ASSERT_TRUE(link);
  const AccessibleAnswer before = AccessibleClient::Ask(link.get());
  ASSERT_EQ(before.result, S_OK);
  EXPECT_EQ(before.state & (STATE_SYSTEM_LINKED | STATE_SYSTEM_TRAVERSED), STATE_SYSTEM_LINKED);
  EXPECT_EQ(before.defaultAction, std::optional<Text>(Text("跳转")));

  EXPECT_EQ(DoDefaultAction(link.get()), S_OK);
  EXPECT_TRUE(WaitUntil([&] { return AccessibleClient::Ask(link.get()).state & STATE_SYSTEM_TRAVERSED; }));
  const auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " " + Quoted(kAddress));
  ColourCount seen;
  EXPECT_TRUE(WaitUntil([&] { return LinkLooksIdle(&seen); })) << "visited " << seen.idle << " hover " << seen.hover;

  // A page that cannot be opened clears the followed state again, as a click's failure does.
  ASSERT_TRUE(SetStringValue(HKEY_CLASSES_ROOT, kHttpsCommandKey, "",
                             "\"" + TestProgramDirectory() + "\\no_such_browser.exe\" \"%1\"", View::Default));
  DeleteKeyTree(HKEY_CLASSES_ROOT, ".htm", View::Default);
  EXPECT_EQ(DoDefaultAction(link.get()), S_OK);
  EXPECT_TRUE(WaitUntil([&] { return !(AccessibleClient::Ask(link.get()).state & STATE_SYSTEM_TRAVERSED); }));
  EXPECT_EQ(CapturedCommandLines().size(), 1u);
}

// Wine's desktop process registers its ShellWindows object, through which the desktop's shell
// is reached, a while after the desktop window is up (seconds on a new prefix): the fact the
// requests below need.
bool DesktopShellRegistered() {
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool found = false;
  IShellWindows* windows = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                 reinterpret_cast<void**>(&windows)))) {
    VARIANT desktop, noRoot;
    VariantInit(&desktop);
    VariantInit(&noRoot);
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    LONG window = 0;
    IDispatch* dispatch = nullptr;
    found = windows->FindWindowSW(&desktop, &noRoot, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &dispatch) == S_OK &&
            dispatch != nullptr;
    if (dispatch) dispatch->Release();
    windows->Release();
  }
  if (SUCCEEDED(apartment)) CoUninitialize();
  return found;
}

constexpr DWORD kDesktopShellTimeoutMs = 60000;

// The request to the desktop's shell that the program makes when it runs elevated and the
// shell does not (Wine runs every process elevated, so the program never makes it there):
// made here directly, against Wine's own desktop shell.
TEST_F(WebLinkTest, TheDesktopsShellOpensTheAddressAndTheWebPageCommandItIsGiven) {
  ASSERT_TRUE(WaitUntil(DesktopShellRegistered, kDesktopShellTimeoutMs))
      << "Wine's desktop never registered its ShellWindows object";
  EXPECT_EQ(ShellExecuteThroughDesktop(kAddress, "", SW_SHOW), ShellRequest::Accepted);
  auto lines = WaitForCapturedLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Quoted(HelperPath("capture_url.exe")) + " " + Quoted(kAddress));

  // The web-page command's program, with the rest of its line as the arguments.
  EXPECT_EQ(ShellExecuteThroughDesktop(HelperPath("capture_url.exe"), std::string("-page  ") + kAddress, SW_SHOW),
            ShellRequest::Accepted);
  lines = WaitForCapturedLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], Quoted(HelperPath("capture_url.exe")) + " -page  " + kAddress);
}

TEST_F(WebLinkTest, TheDesktopsShellRefusesAProgramThatIsNotThere) {
  ASSERT_TRUE(WaitUntil(DesktopShellRegistered, kDesktopShellTimeoutMs))
      << "Wine's desktop never registered its ShellWindows object";
  EXPECT_EQ(ShellExecuteThroughDesktop(TestProgramDirectory() + "\\no_such_browser.exe", kAddress, SW_SHOW),
            ShellRequest::Refused);
  EXPECT_TRUE(CapturedCommandLines().empty());
}

// Every thread of a process held still, as a shell that stops answering would be; let go
// again when the object goes.
class HeldProcess {
 public:
  explicit HeldProcess(DWORD processId) {
    const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
      if (entry.th32OwnerProcessID != processId) continue;
      UniqueKernelObject thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID));
      if (thread && SuspendThread(thread.get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
    }
  }
  ~HeldProcess() {
    for (const UniqueKernelObject& thread : threads_) ResumeThread(thread.get());
  }
  HeldProcess(const HeldProcess&) = delete;
  HeldProcess& operator=(const HeldProcess&) = delete;
  bool Held() const { return !threads_.empty(); }

 private:
  std::vector<UniqueKernelObject> threads_;
};

// A shell that stops answering in the middle of a request holds up the caller for the bound
// only; the request is then given up on, and answering again, the shell takes the next one.
// (Wine's desktop shell is its explorer.exe; it has no shell window.)
TEST_F(WebLinkTest, AShellThatStopsAnsweringHoldsTheRequestUpForItsBoundOnly) {
  ASSERT_TRUE(WaitUntil(DesktopShellRegistered, kDesktopShellTimeoutMs))
      << "Wine's desktop never registered its ShellWindows object";
  const std::vector<DWORD> shellProcesses = ProcessesNamed("explorer.exe");
  ASSERT_EQ(shellProcesses.size(), 1u);
  const DWORD shellProcess = shellProcesses.front();
  {
    const HeldProcess shell(shellProcess);
    ASSERT_TRUE(shell.Held());
    EXPECT_EQ(ShellExecuteThroughDesktop(kAddress, "", SW_SHOW), ShellRequest::TimedOut);
  }
  EXPECT_EQ(ShellExecuteThroughDesktop(kAddress, "", SW_SHOW), ShellRequest::Accepted);
  const auto lines = WaitForCapturedLines(1);
  EXPECT_EQ(lines.size(), 1u) << "the request given up on was made after all";
}

// The hand cursor as tessivar.exe's own process knows it: cursor handles belong to their
// process, so the answer comes from cursor_probe.dll hooked into the program's thread.
class CursorProbe {
 public:
  explicit CursorProbe(DWORD threadId) : hook_("cursor_probe.dll", "CursorProbeHookProc", threadId) {}
  bool Ready() const { return hook_.Ready(); }

  // The program's IDC_HAND handle; nullptr when no answer came.
  HCURSOR HandCursor() {
    const auto answer = hook_.Ask("TessivarCursorProbe", 0);
    return answer ? reinterpret_cast<HCURSOR>(answer->lParam) : nullptr;
  }

 private:
  ProgramThreadHook hook_;
};

HCURSOR CursorOnScreen() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

TEST_F(WebLinkTest, PointerOverTheLinkTextIsTheHand) {
  ASSERT_TRUE(app.StartToMainWindow());
  CursorProbe probe(app.ThreadId());
  ASSERT_TRUE(probe.Ready());
  const HCURSOR hand = probe.HandCursor();
  ASSERT_NE(hand, nullptr);

  ASSERT_TRUE(app.MovePointer(CentreOf(Link())));
  EXPECT_TRUE(WaitUntil([&] { return CursorOnScreen() == hand; })) << "cursor " << CursorOnScreen() << " hand " << hand;
  // Over the title bar it is not the hand: the comparison tells cursors apart.
  const RECT main = ScreenRect(app.MainWindow());
  ASSERT_TRUE(app.MovePointer({(main.left + main.right) / 2, main.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2}));
  EXPECT_TRUE(WaitUntil([&] { return CursorOnScreen() != hand; }));
}

}  // namespace
}  // namespace tessivar::e2e
