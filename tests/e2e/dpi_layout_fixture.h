#pragma once
// The main window as a start at each DPI of the suite shows it under Wine: what DpiTest finds
// in the session of that DPI, and what a window started at 96 DPI must show once told that its
// monitor's DPI is now that one. Spelled out and computed here, never taken from the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

// A control's outer rectangle in the main window's client area: at one of kLayoutDpis, as
// measured there; at any DPI, for a control whose text needs no more room than the table's
// place gives it (TextFitsTablePlace), every number of the table at that DPI in its parent.
RECT ControlRectAt(Control c, int dpi);

// False for the three controls whose text is wider than their scaled place in Wine's font:
// the link text, the author line and the logo caption.
bool TextFitsTablePlace(Control c);

class App;

// The program's main window is where a start at one of kLayoutDpis puts it: its client area
// and every control (a failure names each one that is not).
void ExpectLaidOutFor(App& app, int dpi);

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
