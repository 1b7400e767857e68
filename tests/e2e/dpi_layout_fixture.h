#pragma once
// The main window as a start at each DPI of the suite shows it under Wine: what DpiTest finds
// in the session of that DPI, and what a window started at 96 DPI must show once told that its
// monitor's DPI is now that one: the same, but for a font whose size differs where Wine's stock
// font is no whole point size (see FontHeightAfterChangeTo). Spelled out, measured or computed
// here, never taken from the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/unique_handle_win.h"
#include "shell/window_definition.h"

namespace tessivar::e2e {

// 96 and the DPIs with a session of their own.
constexpr int kLayoutDpis[] = {96, 120, 144, 192};

// A length of the window definition at `dpi`, as the system's MulDiv gives it (halves away
// from zero).
int TableLength(int length, int dpi);

// The main window's client area at one of kLayoutDpis.
SIZE MainClientSizeAt(int dpi);

// The lfHeight of the stock GUI font of a Wine prefix at one of kLayoutDpis.
int GuiFontHeightAt(int dpi);

// The lfHeight of the font a window started at 96 DPI draws in once its DPI is one of
// kLayoutDpis: the stock font's point size at that DPI, as Windows makes its stock font.
int FontHeightAfterChangeTo(int dpi);

// A font of the stock GUI font's face at `height`, made in this process.
UniqueFont StockFaceAt(int height);

// A control's place as the table gives it at any DPI: every number of the table at that DPI
// in its parent, the parent's place in the main window's client area.
RECT TableRectAt(Control c, int dpi);

// A control's outer rectangle in the main window's client area after a start: at one of
// kLayoutDpis, as measured there; at any DPI, for a control whose text needs no more room than
// the table's place gives it (TextFitsTablePlace), its TableRectAt.
RECT ControlRectAt(Control c, int dpi);

// The same after a change to one of kLayoutDpis: a control that a start there widens for its
// text is narrower by what its text takes less in FontHeightAfterChangeTo than in
// GuiFontHeightAt (measured here), never narrower than its table place, its anchored edge kept.
RECT ControlRectAfterChangeTo(Control c, int dpi);

// False for the three controls whose text is wider than their scaled place in Wine's font at
// one DPI of kLayoutDpis or more: the link text, the author line and the logo caption.
bool TextFitsTablePlace(Control c);

class App;

// The program's main window is where a start at one of kLayoutDpis puts it: its client area
// and every control (a failure names each one that is not).
void ExpectLaidOutFor(App& app, int dpi);
// Likewise where a change to one of kLayoutDpis puts it (ControlRectAfterChangeTo).
void ExpectLaidOutAfterChangeTo(App& app, int dpi);

// "(left, top) width x height", for messages.
std::string Describe(const RECT& r);

// A 400 x 300 bitmap, larger than the preview at any DPI of the suite, every pixel its own
// colour (test_pictures::Pattern), written beside the test program for as long as the object
// lives.
class PatternLogo {
 public:
  PatternLogo();
  ~PatternLogo();
  PatternLogo(const PatternLogo&) = delete;
  PatternLogo& operator=(const PatternLogo&) = delete;
  bool Written() const { return written_; }
  // Chooses it as the logo in the program's open-file dialog, as a person does.
  testing::AssertionResult ChooseIn(App& app) const;

 private:
  std::string path_;
  bool written_ = false;
};

// Waits until the preview box shows the pattern's own pixels from its top-left corner across
// its whole client area; says where it does not.
testing::AssertionResult ShowsPatternAcross(HWND box);

}  // namespace tessivar::e2e
