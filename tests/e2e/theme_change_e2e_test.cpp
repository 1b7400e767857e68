// A theme switched while the program runs: every control painted afresh in the new colours,
// also when the switches come quickly while a GIF plays and the link is hot, with no paint
// that goes on by itself and no GDI object left behind.
//
// Wine 8 cannot turn high contrast on (SPI_SETHIGHCONTRAST fails): the messages Windows sends
// when it does (WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, WM_SYSCOLORCHANGE) are sent here by
// the test, and the system colours change inside the program (button_face.dll), as Wine keeps
// them per process. Which colours a high-contrast theme gives is the unit tests' table.
#include <oleacc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/window_probe_fixture.h"
#include "tests/pictures/gif_writer.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

constexpr COLORREF kGreenFace = RGB(0x3C, 0x8A, 0xB4), kSandFace = RGB(0xD8, 0xC8, 0x9A);
// The animation's frame delay, and the time in which a settled window proves it stays still:
// five of its delays.
constexpr int kFrameDelayCs = 10;
constexpr DWORD kFiveFrameDelaysMs = 5 * kFrameDelayCs * 10;

// The system's button face as the program sees it, changed from inside the program by
// button_face.dll (Windows would change it for everyone), and put back when the object goes.
class ProgramButtonFace {
 public:
  explicit ProgramButtonFace(DWORD programThread)
      : hook_("button_face.dll", "ButtonFaceHookProc", programThread), saved_(GetSysColor(COLOR_BTNFACE)) {}
  ~ProgramButtonFace() { Set(saved_); }
  ProgramButtonFace(const ProgramButtonFace&) = delete;
  ProgramButtonFace& operator=(const ProgramButtonFace&) = delete;
  bool Ready() const { return hook_.Ready(); }
  // True once the program's colour is the new one.
  bool Set(COLORREF colour) {
    const auto answer = hook_.Ask("TessivarButtonFace", static_cast<LPARAM>(colour));
    return answer && static_cast<COLORREF>(answer->lParam) == colour;
  }

 private:
  ProgramThreadHook hook_;
  COLORREF saved_;
};

bool Send(HWND window, UINT message, WPARAM wParam) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result) != 0;
}

// The pixel colour that most of the pixels have.
uint32_t MostCommonColour(const Pixels& pixels) {
  std::map<uint32_t, int> counts;
  for (uint32_t p : pixels.data) ++counts[p];
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == counts.end() ? 0xFFFFFFFF : most->first;
}

class ThemeChangeTest : public AppTest {
 protected:
  void TearDown() override {
    AppTest::TearDown();
    if (!gif_.empty()) DeleteFileW(Wide(gif_).c_str());
  }

  // Every shown control, and the main window.
  std::vector<HWND> ShownWindows() {
    std::vector<HWND> windows{app.MainWindow()};
    for (const ControlDefinition& def : kControls) {
      if (def.visible) windows.push_back(app.Control(def.name));
    }
    return windows;
  }

  std::map<HWND, long> PaintsOf(WindowProbe& probe, const std::vector<HWND>& windows) {
    std::map<HWND, long> paints;
    for (HWND w : windows) paints[w] = probe.Paints(w);
    return paints;
  }

  // No window waits to be painted: what was invalidated has been painted.
  static bool NothingToPaint(const std::vector<HWND>& windows) {
    return std::none_of(windows.begin(), windows.end(), [](HWND w) { return GetUpdateRect(w, nullptr, FALSE); });
  }

  // A two-frame animation chosen in the open-file dialog.
  void ChooseAnimation() {
    test_pictures::GifLayout gif;
    gif.width = 40;
    gif.height = 30;
    gif.globalColours = {0xDC141E, 0x1428D2};
    gif.loop = true;
    for (uint8_t f = 0; f < 2; ++f) {
      test_pictures::GifFrameLayout frame;
      frame.width = gif.width;
      frame.height = gif.height;
      frame.index = [f](int, int) { return f; };
      frame.disposal = DISPOSE_DO_NOT;
      frame.delayCs = kFrameDelayCs;
      gif.frames.push_back(frame);
    }
    gif_ = TestProgramDirectory() + "\\主题动画.gif";
    ASSERT_TRUE(WriteFileBytes(gif_, test_pictures::MakeGif(gif)));
    PostClick(app.Control(C::BrowseButton));
    const HWND dialog = WaitForOwnedDialog(app.ProcessId(), app.MainWindow());
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    ASSERT_TRUE(AcceptFileDialog(dialog, gif_));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(app.Control(C::LogoPathBox)) == gif_; }));
  }

  std::string gif_;
};

// What Windows sends when high contrast goes on or off, or the colours change, reaches every
// control: each is painted afresh, and each system control is told of new colours, as Windows
// expects a top-level window to tell its children.
TEST_F(ThemeChangeTest, EveryControlIsPaintedAfreshWhenTheThemeChanges) {
  ASSERT_TRUE(app.StartToMainWindow());
  WindowProbe probe(app.ThreadId());
  ASSERT_TRUE(probe.Ready());
  const std::vector<HWND> windows = ShownWindows();
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
  } changes[] = {{"high contrast", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST}, {"colours", WM_SYSCOLORCHANGE, 0}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_TRUE(WaitUntil([&] { return NothingToPaint(windows); }));
    const std::map<HWND, long> before = PaintsOf(probe, windows);
    std::map<HWND, long> toldBefore;
    for (HWND w : windows) toldBefore[w] = probe.ColourChanges(w);

    ASSERT_TRUE(Send(app.MainWindow(), change.message, change.wParam));
    for (HWND w : windows) {
      EXPECT_TRUE(WaitUntil([&] { return probe.Paints(w) > before.at(w); }))
          << ClassName(w) << " " << Utf8(WindowText(w)) << " was not painted";
      const long told = change.message == WM_SYSCOLORCHANGE ? 1 : 0;
      EXPECT_EQ(probe.ColourChanges(w), toldBefore.at(w) + told) << ClassName(w) << " " << Utf8(WindowText(w));
    }
  }
}

// Nothing keeps a colour of its own: what stands on the button face takes the new one, and the
// entry fields stay white (there is no high contrast here).
TEST_F(ThemeChangeTest, EveryControlOnTheButtonFaceTakesTheNewOne) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(app.MovePointer({0, 0}, PointerTarget::Elsewhere));  // the link idle
  ProgramButtonFace face(app.ThreadId());
  ASSERT_TRUE(face.Ready());
  ASSERT_TRUE(face.Set(kGreenFace));
  const uint32_t green = Rgb(kGreenFace);

  const HWND main = app.MainWindow();
  const RECT group = ScreenRect(app.Control(C::OemGroup));
  const RECT caption = ScreenRect(app.Control(C::LogoCaption));
  POINT topLeft{0, 0};
  ClientToScreen(main, &topLeft);
  const struct {
    const char* what;
    RECT screen;
    uint32_t colour;
  } areas[] = {
      {"the window above the group box", {topLeft.x, topLeft.y, topLeft.x + 100, group.top}, green},
      {"the group box left of the captions", {group.left + 4, caption.top, caption.left, caption.bottom}, green},
      {"a caption", ScreenRect(app.Control(C::BrandCaption)), green},
      {"a hint", ScreenRect(app.Control(C::HoursHint)), green},
      {"the author line", ScreenRect(app.Control(C::AuthorLine)), green},
      {"the link text", ScreenRect(app.Control(C::LinkText)), green},
      {"the preview", ScreenRect(app.Control(C::LogoPreview)), green},
      {"an entry field", ScreenRect(app.Control(C::BrandBox)), 0xFFFFFF},
      {"the logo path box", ScreenRect(app.Control(C::LogoPathBox)), 0xFFFFFF},
  };
  for (const auto& area : areas) {
    uint32_t seen = 0;
    EXPECT_TRUE(WaitUntil([&] { return (seen = MostCommonColour(CaptureScreen(area.screen))) == area.colour; }))
        << area.what << ": " << std::hex << seen;
  }
}

// Theme switches in quick succession while a GIF plays and the pointer holds the link hot:
// afterwards no control goes on being painted, the GIF plays at its own pace, the link is still
// hot, and the program holds as many GDI objects as before.
TEST_F(ThemeChangeTest, QuickSwitchesLeaveNoPaintLoopAndNoGdiObject) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(ChooseAnimation());
  AccessibleClient client;
  ASSERT_TRUE(client.Ready());
  WindowProbe probe(app.ThreadId());
  ASSERT_TRUE(probe.Ready());
  ProgramButtonFace face(app.ThreadId());
  ASSERT_TRUE(face.Ready());
  const HWND main = app.MainWindow(), preview = app.Control(C::LogoPreview), link = app.Control(C::LinkText);
  ASSERT_TRUE(WaitUntil([&] { return probe.Paints(preview) >= 3; })) << "the animation does not play";
  const UniqueAccessible linkObject = AccessibleClient::ObjectOf(link);
  ASSERT_TRUE(linkObject);
  ASSERT_TRUE(app.MovePointer(CentreOf(link)));
  const auto hot = [&] { return (AccessibleClient::Ask(linkObject.get()).state & STATE_SYSTEM_HOTTRACKED) != 0; };
  ASSERT_TRUE(WaitUntil(hot));

  std::vector<HWND> still = ShownWindows();  // all but the preview, which the animation repaints
  still.erase(std::remove(still.begin(), still.end(), preview), still.end());
  const auto switchOnce = [&](int i) {
    return face.Set(i % 2 ? kGreenFace : kSandFace) && Send(main, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST) &&
           Send(main, WM_SYSCOLORCHANGE, 0);
  };
  // The first switch may make what the system keeps for a colour; the count starts after it.
  ASSERT_TRUE(switchOnce(0));
  ASSERT_TRUE(WaitUntil([&] { return NothingToPaint(still); }));
  const long gdiBefore = probe.GdiObjects();
  ASSERT_GT(gdiBefore, 0) << "the GDI objects cannot be counted";

  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(switchOnce(i)) << "switch " << i;
  ASSERT_TRUE(WaitUntil([&] { return NothingToPaint(still); })) << "still painting";
  const std::map<HWND, long> settled = PaintsOf(probe, still);
  const long previewSettled = probe.Paints(preview);
  const DWORD start = GetTickCount();
  EXPECT_TRUE(HoldsFor(kFiveFrameDelaysMs, [&] { return PaintsOf(probe, still) == settled; }))
      << "a control is painted again and again";
  // One paint per frame, give or take a paint still due from the switches and the frame in
  // flight at the end.
  const long previewPaints = probe.Paints(preview) - previewSettled;
  const long frames = static_cast<long>((GetTickCount() - start) / (kFrameDelayCs * 10));
  EXPECT_LE(previewPaints, frames + 2) << "in " << GetTickCount() - start << " ms";
  EXPECT_TRUE(hot());
  EXPECT_EQ(probe.GdiObjects(), gdiBefore);
  EXPECT_TRUE(app.Running());
}

}  // namespace
}  // namespace tessivar::e2e
