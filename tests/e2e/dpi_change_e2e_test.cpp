// A window started at 96 DPI whose monitor's DPI changes (WM_DPICHANGED, which Wine never
// sends: the test sends it, the suggested rectangle in the program's memory) lays itself out as
// a start at that DPI does: every control where that start puts it, every text in a font of the
// stock font's point size at that DPI (which under Wine can be a pixel smaller than a start's,
// and the controls widened for their text narrower by as much: dpi_layout_fixture.h), the
// preview decoded again for its new size. The fonts of the DPIs before are freed,
// and a message with no DPI, an absurd one or no usable rectangle leaves the window on the screen.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/dpi_layout_fixture.h"
#include "tests/e2e/harness.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

constexpr UINT kLabelFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr UINT kLinkFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr COLORREF kLinkHover = RGB(51, 153, 255);

std::string Name(C c) { return Utf8(Definition(c).nameText); }

// The controls that draw a text of their own, and so take the window's font.
bool DrawsText(ControlKind kind) { return kind != ControlKind::PictureBox && kind != ControlKind::FileDialog; }

// The program's fonts, asked from inside it (font_probe.dll): Wine carries no WM_GETFONT to
// another process, and GDI handles are the process's own.
class ProgramFonts {
 public:
  explicit ProgramFonts(DWORD programThread) : hook_("font_probe.dll", "FontProbeHookProc", programThread) {}
  bool Ready() const { return hook_.Ready(); }

  struct WindowFont {
    HFONT font = nullptr;
    int height = 0;  // lfHeight where the font is the stock GUI font's face, else 0
  };
  WindowFont Of(HWND window) {
    const auto answer = hook_.Ask("TessivarWindowFont", reinterpret_cast<LPARAM>(window));
    if (!answer) return {};
    return {reinterpret_cast<HFONT>(answer->wParam), static_cast<int>(answer->lParam)};
  }
  // GetObjectType in the program: OBJ_FONT for a font, 0 for one that is gone.
  DWORD TypeOf(HFONT font) {
    const auto answer = hook_.Ask("TessivarGdiObjectType", reinterpret_cast<LPARAM>(font));
    return answer ? static_cast<DWORD>(answer->wParam) : 0xFFFFFFFF;
  }

 private:
  ProgramThreadHook hook_;
};

// `text` as a self-painted control draws it: on the button face, in `ink`, with DrawText's
// `format`, in a box of `size`, in the stock GUI font's face at `fontHeight`; in UTF-16, so that
// neither the font's face nor the text depends on this process's code page.
Pixels TextAsDrawn(SIZE size, const std::string& text, int fontHeight, UINT format, COLORREF ink) {
  const UniqueFont font = StockFaceAt(fontHeight);
  const std::wstring wide = Wide(text);
  return DrawnOffScreen(size, [&](HDC dc) {
    const SelectionGuard selected(dc, font.get());
    RECT box{0, 0, size.cx, size.cy};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &box, format);
  });
}

// The control shows `text` as drawn here, once it has painted.
testing::AssertionResult ShowsText(HWND control, const std::string& text, int fontHeight, UINT format, COLORREF ink) {
  const Pixels want = TextAsDrawn(ClientSize(control), text, fontHeight, format, ink);
  if (WaitUntil([&] { return CaptureScreen(ScreenRect(control)).data == want.data; })) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << Utf8(text) << " is not drawn in a font " << -fontHeight << " pixels high";
}

// Memory of the program's own, released when the object goes.
class ProgramMemory {
 public:
  ProgramMemory(HANDLE process, const void* data, size_t size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    written_ = address_ && WriteProcessMemory(process, address_, data, size, nullptr);
  }
  ~ProgramMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  ProgramMemory(const ProgramMemory&) = delete;
  ProgramMemory& operator=(const ProgramMemory&) = delete;
  void* address() const { return written_ ? address_ : nullptr; }

 private:
  HANDLE process_;
  void* address_;
  bool written_ = false;
};

class DpiChangeTest : public AppTest {
 protected:
  void SetUp() override { ASSERT_EQ(ScreenDpi(), 96) << "the window must start at 96 DPI"; }

  // WM_DPICHANGED as Windows sends it: the new DPI twice in wParam, and in lParam the address
  // of the suggested rectangle in the program's memory (0 without one). Returns once the
  // program has handled it.
  testing::AssertionResult TellDpiChanged(WPARAM wParam, const std::optional<RECT>& suggested) {
    std::optional<ProgramMemory> rect;
    if (suggested) {
      rect.emplace(app.process().Handle(), &*suggested, sizeof *suggested);
      if (!rect->address()) return testing::AssertionFailure() << "no rectangle in the program's memory";
    }
    DWORD_PTR result = 0;
    const LPARAM lParam = rect ? reinterpret_cast<LPARAM>(rect->address()) : 0;
    if (!SendMessageTimeoutA(app.MainWindow(), WM_DPICHANGED, wParam, lParam, SMTO_ABORTIFHUNG, kDefaultTimeoutMs,
                             &result)) {
      return testing::AssertionFailure() << "the program did not take WM_DPICHANGED";
    }
    return testing::AssertionSuccess();
  }

  // The rectangle Windows suggests for a monitor at `dpi` with the window's corner at `corner`:
  // the size of a start at that DPI, the frame as the window has it now.
  RECT SuggestedRect(int dpi, POINT corner) {
    const RECT outer = ScreenRect(app.MainWindow());
    const int frame = (outer.bottom - outer.top) - ClientSize(app.MainWindow()).cy;
    return {corner.x, corner.y, corner.x + TableLength(kMainWindow.width, dpi),
            corner.y + MainClientSizeAt(dpi).cy + frame};
  }

  testing::AssertionResult MoveToDpi(int dpi, POINT corner) {
    return TellDpiChanged(MAKEWPARAM(dpi, dpi), SuggestedRect(dpi, corner));
  }

  // Every control's rectangle in the main window's client area, in table order.
  std::vector<RECT> ControlRects() {
    std::vector<RECT> rects;
    for (const ControlDefinition& def : kControls) rects.push_back(RectIn(app.Control(def.name), app.MainWindow()));
    return rects;
  }
};

TEST_F(DpiChangeTest, EachNewDpiLaysTheWindowOutAsAStartThereDoes) {
  ASSERT_TRUE(app.StartToMainWindow());
  // Away from wherever the window goes: the link text keeps its normal colour.
  ASSERT_TRUE(app.MovePointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2},
                              PointerTarget::Elsewhere));
  const HWND main = app.MainWindow();
  ProgramFonts fonts(app.ThreadId());
  ASSERT_TRUE(fonts.Ready());
  for (const int dpi : {120, 144, 192, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const POINT corner{16 + dpi / 4, 12};
    ASSERT_TRUE(MoveToDpi(dpi, corner));
    const RECT outer = ScreenRect(main);
    EXPECT_EQ(outer.left, corner.x);
    EXPECT_EQ(outer.top, corner.y);
    EXPECT_EQ(outer.right - outer.left, TableLength(kMainWindow.width, dpi));
    ExpectLaidOutAfterChangeTo(app, dpi);

    // One font for every text, the stock font's face at the size a system at that DPI has; a
    // label and the link text show what is drawn here in it.
    const HWND label = app.Control(C::HoursHint);
    const ProgramFonts::WindowFont labelFont = fonts.Of(label);
    EXPECT_EQ(labelFont.height, FontHeightAfterChangeTo(dpi));
    for (const ControlDefinition& def : kControls) {
      if (DrawsText(def.kind)) {
        EXPECT_EQ(fonts.Of(app.Control(def.name)).font, labelFont.font) << Name(def.name);
      }
    }
    EXPECT_TRUE(
        ShowsText(label, Definition(C::HoursHint).text, FontHeightAfterChangeTo(dpi), kLabelFormat, RGB(0, 0, 0)));
    EXPECT_TRUE(ShowsText(app.Control(C::LinkText), Definition(C::LinkText).text, FontHeightAfterChangeTo(dpi),
                          kLinkFormat, kLinkBlue));
  }
}

// The link text answers the pointer wherever it now lies, also where it lay nowhere at 96 DPI.
TEST_F(DpiChangeTest, TheLinkTextAnswersThePointerAcrossItsNewPlace) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(MoveToDpi(192, {20, 20}));
  const HWND link = app.Control(C::LinkText);
  const RECT place = ScreenRect(link);
  ASSERT_GT(place.right - place.left, TableLength(Definition(C::LinkText).width, 96) * 2);
  ASSERT_TRUE(app.MovePointer({place.right - 2, place.bottom - 2}));
  EXPECT_TRUE(ShowsText(link, Definition(C::LinkText).text, FontHeightAfterChangeTo(192), kLinkFormat, kLinkHover));
  ASSERT_TRUE(app.MovePointer({place.right + 2, place.bottom + 2}));
  EXPECT_TRUE(ShowsText(link, Definition(C::LinkText).text, FontHeightAfterChangeTo(192), kLinkFormat, kLinkBlue));
}

TEST_F(DpiChangeTest, ThePreviewIsDecodedAgainForItsNewSize) {
  const PatternLogo logo;
  ASSERT_TRUE(logo.Written());
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(logo.ChooseIn(app));
  const HWND box = app.Control(C::LogoPreview);
  ASSERT_TRUE(ShowsPatternAcross(box));

  // Larger: more of the picture; smaller again: as much as the box holds, from the same corner.
  for (const int dpi : {192, 120, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ASSERT_TRUE(MoveToDpi(dpi, {40, 20}));
    const SIZE size = ClientSize(box);
    EXPECT_EQ(size.cx, TableLength(160, dpi));
    EXPECT_EQ(size.cy, TableLength(121, dpi));
    EXPECT_TRUE(ShowsPatternAcross(box));
  }
}

TEST_F(DpiChangeTest, TheFontOfTheDpiBeforeIsFreedOnceNothingUsesIt) {
  ASSERT_TRUE(app.StartToMainWindow());
  ProgramFonts fonts(app.ThreadId());
  ASSERT_TRUE(fonts.Ready());
  const auto typeOf = [&](HFONT font) { return fonts.TypeOf(font); };
  const auto fontOf = [&](HWND window) { return fonts.Of(window).font; };

  const HWND label = app.Control(C::BrandCaption);
  const HFONT stock = fontOf(label);  // at the system's own DPI, the stock font itself
  ASSERT_EQ(typeOf(stock), static_cast<DWORD>(OBJ_FONT));
  std::vector<HFONT> earlier;
  HFONT before = stock;
  for (int round = 0; round < 3; ++round) {
    for (const int dpi : {120, 144, 192, 96}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(dpi) + " dpi");
      ASSERT_TRUE(MoveToDpi(dpi, {30, 20}));
      const HFONT now = fontOf(label);
      EXPECT_EQ(typeOf(now), static_cast<DWORD>(OBJ_FONT));
      if (before != stock && before != now) {
        EXPECT_NE(typeOf(before), static_cast<DWORD>(OBJ_FONT)) << "the font of the DPI before is still there";
      }
      earlier.push_back(before);
      before = now;
    }
  }
  // Twelve changes on, back at 96 DPI: the stock font, and none of the program's own is left.
  EXPECT_EQ(before, stock);
  for (const HFONT font : earlier) {
    if (font != stock) {
      EXPECT_NE(typeOf(font), static_cast<DWORD>(OBJ_FONT));
    }
  }
}

// Minimized, the window stays where Windows keeps it; restored, it is the new DPI's window, at
// the corner it had before.
TEST_F(DpiChangeTest, AChangeWhileMinimizedLaysTheWindowOutWhenItIsRestored) {
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND main = app.MainWindow();
  const POINT corner{100, 80};
  ASSERT_TRUE(MoveToDpi(96, corner));
  const RECT restored = ScreenRect(main);
  ShowWindowAsync(main, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] {
    const RECT now = ScreenRect(main);
    return IsIconic(main) && !EqualRect(&now, &restored);
  })) << "the window was not minimized";
  const RECT minimized = ScreenRect(main);

  ASSERT_TRUE(MoveToDpi(144, {300, 200}));
  const RECT after = ScreenRect(main);
  EXPECT_TRUE(IsIconic(main));
  EXPECT_TRUE(EqualRect(&after, &minimized)) << "the minimized window moved to " << Describe(after);

  ShowWindowAsync(main, SW_RESTORE);
  // The link text is laid out last.
  const RECT linkText = ControlRectAfterChangeTo(C::LinkText, 144);
  ASSERT_TRUE(WaitUntil([&] {
    const RECT seen = RectIn(app.Control(C::LinkText), main);
    return !IsIconic(main) && EqualRect(&seen, &linkText);
  })) << "not restored, or not laid out for 144 DPI";
  const RECT outer = ScreenRect(main);
  EXPECT_EQ(outer.left, corner.x);
  EXPECT_EQ(outer.top, corner.y);
  EXPECT_EQ(outer.right - outer.left, TableLength(kMainWindow.width, 144));
  ExpectLaidOutAfterChangeTo(app, 144);
}

// Where the window goes with a message it cannot take whole.
enum class Corner { Unchanged, Suggested, OnTheScreen };

struct BadChange {
  const char* what;
  WPARAM wParam;
  std::optional<RECT> suggested;
  int layoutDpi;  // 0: nothing changes
  Corner corner;
};

TEST_F(DpiChangeTest, ABadMessageLeavesTheWindowWholeAndOnTheScreen) {
  const BadChange cases[] = {
      {"no DPI", MAKEWPARAM(0, 0), RECT{200, 150, 765, 653}, 0, Corner::Unchanged},
      {"DPI 47, taken as 48", MAKEWPARAM(47, 47), RECT{60, 40, 286, 242}, 48, Corner::Suggested},
      {"DPI 961, taken as 480", MAKEWPARAM(961, 961), RECT{20, 10, 2280, 2035}, 480, Corner::Suggested},
      {"DPI 65535, taken as 480", MAKEWPARAM(0xFFFF, 0xFFFF), RECT{30, 15, 60, 45}, 480, Corner::Suggested},
      {"no rectangle", MAKEWPARAM(144, 144), std::nullopt, 144, Corner::Unchanged},
      {"an empty rectangle", MAKEWPARAM(144, 144), RECT{500, 500, 500, 500}, 144, Corner::Unchanged},
      {"an upside-down rectangle", MAKEWPARAM(120, 120), RECT{700, 600, 100, 50}, 120, Corner::Unchanged},
      {"a rectangle far up and left of the screen", MAKEWPARAM(120, 120), RECT{-30000, -30000, -29435, -29497}, 120,
       Corner::OnTheScreen},
      {"a rectangle far down and right of the screen", MAKEWPARAM(120, 120), RECT{30000, 30000, 30565, 30503}, 120,
       Corner::OnTheScreen},
      {"a rectangle at the ends of the coordinates", MAKEWPARAM(120, 120),
       RECT{INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX}, 120, Corner::OnTheScreen},
      {"a rectangle at the starts of the coordinates", MAKEWPARAM(120, 120),
       RECT{INT_MIN, INT_MIN, INT_MIN + 565, INT_MIN + 503}, 120, Corner::OnTheScreen},
  };
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND main = app.MainWindow();
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const POINT start{100, 100};
  for (const BadChange& c : cases) {
    SCOPED_TRACE(c.what);
    // From the window at 96 DPI, which a good message still brings back whole.
    ASSERT_TRUE(MoveToDpi(96, start));
    ExpectLaidOutAfterChangeTo(app, 96);
    const RECT outerBefore = ScreenRect(main);
    const std::vector<RECT> before = ControlRects();

    ASSERT_TRUE(TellDpiChanged(c.wParam, c.suggested));
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &result), 0)
        << "the program no longer answers";
    const RECT outer = ScreenRect(main);
    RECT visible;
    EXPECT_TRUE(IntersectRect(&visible, &outer, &screen)) << "the window went off the screen to " << Describe(outer);

    if (c.layoutDpi == 0) {
      EXPECT_TRUE(EqualRect(&outer, &outerBefore)) << Describe(outer);
      const std::vector<RECT> after = ControlRects();
      for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(EqualRect(&after[i], &before[i])) << Name(kControls[i].name) << " moved to " << Describe(after[i]);
      }
      continue;
    }
    switch (c.corner) {
      case Corner::Unchanged:
        EXPECT_EQ(outer.left, start.x);
        EXPECT_EQ(outer.top, start.y);
        break;
      case Corner::Suggested:
        EXPECT_EQ(outer.left, c.suggested->left);
        EXPECT_EQ(outer.top, c.suggested->top);
        break;
      case Corner::OnTheScreen:
        EXPECT_TRUE(outer.left >= 0 && outer.top >= 0 && outer.right <= screen.right && outer.bottom <= screen.bottom)
            << "not wholly on the screen: " << Describe(outer);
        break;
    }
    // Laid out for the DPI taken: the controls whose text fits the table's place are exactly
    // there; the three that grow for their text stay inside their parent and grow only.
    for (const ControlDefinition& def : kControls) {
      const RECT seen = RectIn(app.Control(def.name), main), want = TableRectAt(def.name, c.layoutDpi);
      if (TextFitsTablePlace(def.name)) {
        EXPECT_TRUE(EqualRect(&seen, &want))
            << Name(def.name) << " at " << Describe(seen) << ", not " << Describe(want);
        continue;
      }
      const HWND parent = GetParent(app.Control(def.name));
      const RECT inParent = RectIn(app.Control(def.name), parent);
      EXPECT_GE(seen.right - seen.left, want.right - want.left) << Name(def.name);
      EXPECT_TRUE(inParent.left >= 0 && inParent.right <= ClientSize(parent).cx) << Name(def.name);
    }
  }
}

}  // namespace
}  // namespace tessivar::e2e
