// The logo picker and its preview from outside: the browse button clicked with the mouse, the real open-file
// dialog, the path that lands in the logo path box and the pixels of the preview as they reach the screen.
// Every picture is written by the test itself, beside a copy of the program in a folder of its
// own, so that the folder the dialog starts in is known.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/pictures/bmp_writer.h"
#include "tests/pictures/gif_writer.h"
#include "tests/pictures/icon_writer.h"
#include "tests/pictures/jpeg_writer.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

const char kDialogTitle[] = "选择图标文件：";
constexpr int kBoxWidth = 160, kBoxHeight = 121;
// The Explorer-style dialog's file-type combo (cmb1) and look-in combo (cmb2).
constexpr int kFileTypeCombo = 1136;
constexpr int kLookInCombo = 1137;

// ---- Pictures the test means, and the files that carry them -------------------------------

// Where the box's background has to show through (an icon's transparent part).
constexpr uint32_t kClear = 0xFF000000;

// 0x00RRGGBB per pixel, rows top to bottom.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture MakePicture(int width, int height, const std::function<uint32_t(int, int)>& colour) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.pixels.push_back(colour(x, y));
  }
  return p;
}

uint32_t RgbOf(int r, int g, int b) { return static_cast<uint32_t>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF)); }
int Red(uint32_t c) { return c >> 16 & 0xFF; }
int Green(uint32_t c) { return c >> 8 & 0xFF; }
int Blue(uint32_t c) { return c & 0xFF; }

// Every pixel its own colour, so that a shifted, flipped or mirrored picture shows.
Picture Gradient(int width, int height, int seed) {
  return MakePicture(width, height, [seed](int x, int y) {
    return RgbOf(x * 2 + seed, y * 2 + 1, (x * 7 + y * 13 + seed * 3) ^ 0x55);
  });
}

using Bytes = std::vector<uint8_t>;

// An uncompressed 24-bit bitmap as paint programs write it: bottom-up, rows padded to 4 bytes.
Bytes Bitmap24(const Picture& p) {
  test_pictures::BmpLayout layout;
  layout.width = p.width;
  layout.height = p.height;
  layout.imageSizeField = true;
  layout.pixelsPerMetre = 2835;
  layout.pixel = [&p](int x, int y) { return p.At(x, y); };
  return test_pictures::MakeBmp(layout);
}

// Quality 100 without chroma subsampling: flat 8 x 8 blocks come back within a unit or two.
Bytes Jpeg(const Picture& p) {
  test_pictures::JpegLayout layout;
  layout.width = p.width;
  layout.height = p.height;
  layout.hSampling = layout.vSampling = 1;
  layout.quality = 100;
  return test_pictures::MakeJpeg(layout, [&p](int x, int y, int c) {
    const uint32_t colour = p.At(x, y);
    return static_cast<uint8_t>(c == 0 ? Red(colour) : c == 1 ? Green(colour) : Blue(colour));
  });
}

// A 32 x 32 icon of one 24-bit image; kClear pixels get the AND-mask bit and black colour.
Bytes Icon32(const Picture& p) {
  test_pictures::IconImageLayout image;
  image.width = image.height = 32;
  image.bitCount = 24;
  image.pixel = [&p](int x, int y) { return p.At(x, y) == kClear ? 0 : p.At(x, y); };
  image.masked = [&p](int x, int y) { return p.At(x, y) == kClear; };
  test_pictures::IconEntry entry;
  entry.width = 32;
  entry.planes = 1;
  entry.bitCount = 24;
  entry.image = test_pictures::MakeIconImage(image);
  return test_pictures::MakeIcon({entry});
}

// The animations' frame delay, in hundredths of a second as a GIF stores it, and the time in
// which a stopped animation proves it stays stopped: five of its delays.
constexpr int kFrameDelayCs = 10;
constexpr DWORD kFiveFrameDelaysMs = 5 * kFrameDelayCs * 10;

// A looping GIF of flat frames, one colour each, shown `delayCs` hundredths of a second.
Bytes AnimatedGif(int width, int height, const std::vector<uint32_t>& frameColours, int delayCs) {
  test_pictures::GifLayout animation;
  animation.width = width;
  animation.height = height;
  animation.globalColours = frameColours;
  animation.loop = true;
  for (size_t f = 0; f < frameColours.size(); ++f) {
    test_pictures::GifFrameLayout frame;
    frame.width = width;
    frame.height = height;
    frame.index = [f](int, int) { return static_cast<uint8_t>(f); };
    frame.disposal = DISPOSE_DO_NOT;  // keep the frame, no transparency
    frame.delayCs = delayCs;
    animation.frames.push_back(frame);
  }
  return test_pictures::MakeGif(animation);
}

// ---- What the box shows -------------------------------------------------------------------

std::string Hex(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "%06X", static_cast<unsigned>(c));
  return s;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
         std::abs(Blue(a) - Blue(b)) <= tolerance;
}

// Empty when the box shows `picture` at its natural size from its top-left corner, cut at the
// box's edges, with the button face everywhere else; otherwise what differs.
std::string Mismatch(const Pixels& seen, const Picture& picture, int tolerance) {
  if (seen.width != kBoxWidth || seen.height != kBoxHeight) {
    return "the box is " + std::to_string(seen.width) + " x " + std::to_string(seen.height);
  }
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  int wrong = 0;
  std::string first;
  for (int y = 0; y < kBoxHeight; ++y) {
    for (int x = 0; x < kBoxWidth; ++x) {
      uint32_t wanted = x < picture.width && y < picture.height ? picture.At(x, y) : kClear;
      if (wanted == kClear) wanted = face;
      if (!Near(seen.At(x, y), wanted, tolerance) && wrong++ == 0) {
        first =
            "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(seen.At(x, y)) + ", not " + Hex(wanted);
      }
    }
  }
  if (wrong == 0) return "";
  return std::to_string(wrong) + " of " + std::to_string(kBoxWidth * kBoxHeight) + " pixels differ, first " + first +
         " (button face " + Hex(face) + ")";
}

const Picture kBlank;

// ---- The fixture --------------------------------------------------------------------------

class LogoTest : public AppTest {
 protected:
  void SetUp() override {
    TerminateAllNamed("tessivar.exe");
    // A double-byte folder name with a space and a 0x5C trail byte (乗). A new one every time:
    // the dialog remembers the last folder used by a program of this name, and falls back on it
    // when the folder it is given does not exist.
    runDir_ = TestProgramDirectory() + "\\标志 乗试" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount());
    logoDir_ = runDir_ + "\\OEMLOGO";
    exe_ = runDir_ + "\\tessivar.exe";
    CreateDirectoryW(Wide(runDir_).c_str(), nullptr);
    CreateDirectoryW(Wide(logoDir_).c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Wide(TessivarPath()).c_str(), Wide(exe_).c_str(), FALSE)) << GetLastError();
    app.SetProgram(exe_);
  }
  void TearDown() override {
    AppTest::TearDown();
    for (const std::string& file : files_) DeleteFileW(Wide(file).c_str());
    for (auto dir = folders_.rbegin(); dir != folders_.rend(); ++dir) RemoveDirectoryW(Wide(*dir).c_str());
    DeleteFileW(Wide(exe_).c_str());
    RemoveDirectoryW(Wide(logoDir_).c_str());
    RemoveDirectoryW(Wide(runDir_).c_str());
  }

  // Writes a file (again) and gives its path.
  std::string Put(const std::string& folder, const std::string& name, const Bytes& bytes) {
    const std::string path = folder + "\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes)) << Utf8(path);
    files_.push_back(path);
    return path;
  }
  std::string PutLogo(const std::string& name, const Bytes& bytes) { return Put(logoDir_, name, bytes); }
  std::string Folder(const std::string& name) {
    const std::string path = runDir_ + "\\" + name;
    CreateDirectoryW(Wide(path).c_str(), nullptr);
    folders_.push_back(path);
    return path;
  }

  Text LogoField() { return WindowText(app.Control(C::LogoPathBox)); }
  Pixels BoxPixels() { return CaptureScreen(ScreenRect(app.Control(C::LogoPreview))); }

  // Waits for the box to show the picture; false with the last difference in `why`.
  bool BoxShows(const Picture& picture, int tolerance, std::string* why) {
    return WaitUntil([&] { return (*why = Mismatch(BoxPixels(), picture, tolerance)).empty(); });
  }

  // The browse button clicked with the mouse; the dialog it brings, or nullptr.
  HWND OpenDialog() {
    const testing::AssertionResult clicked = app.ClickOn(C::BrowseButton);
    EXPECT_TRUE(clicked);
    return clicked ? WaitForOwnedDialog(app.ProcessId(), app.MainWindow(), kDialogTitle) : nullptr;
  }
  // A whole click: the dialog, the full path, Open, and the path in the logo path box.
  void Choose(const std::string& path) {
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    ASSERT_TRUE(AcceptFileDialog(dialog, path)) << "the dialog stayed open for " << Utf8(path);
    ASSERT_TRUE(WaitUntil([&] { return LogoField() == path; })) << Utf8(LogoField());
  }
  // The first file chosen shows its picture; the second, which the box cannot show, blanks it
  // and keeps its path in the logo path box.
  void ExpectShownThenBlank(const std::string& shown, const Picture& picture, const std::string& notShown) {
    ASSERT_NO_FATAL_FAILURE(Choose(shown));
    std::string why;
    ASSERT_TRUE(BoxShows(picture, 0, &why)) << why;
    ASSERT_NO_FATAL_FAILURE(Choose(notShown));
    EXPECT_TRUE(BoxShows(kBlank, 0, &why)) << why;
    EXPECT_EQ(LogoField(), notShown) << Utf8(LogoField());
  }
  void ClickAndCancel() {
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    ASSERT_TRUE(CancelFileDialog(dialog));
  }

  std::string runDir_, logoDir_, exe_;
  std::vector<std::string> files_, folders_;
};

// ---- Tests --------------------------------------------------------------------------------

TEST_F(LogoTest, DialogStartsInOemLogoBesideTheProgram) {
  const Picture picture = Gradient(37, 23, 9);  // rows of 111 bytes: one byte of padding
  const std::string path = PutLogo("只在这里.bmp", Bitmap24(picture));
  // Started from another folder: the program's own folder counts, not the one it was started in.
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "no open-file dialog titled " << Utf8(kDialogTitle);
  EXPECT_FALSE(IsWindowEnabled(app.MainWindow())) << "the main window takes clicks under the dialog";
  EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kLookInCombo))), "OEMLOGO");
  EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kFileTypeCombo))), Utf8("OEM图标"));

  // The bare name, typed as a person would, names the file in OEMLOGO.
  const HWND name = GetDlgItem(dialog, kFileDialogNameBox);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(WindowThreadId(dialog)) == name; })) << "focus not in the name box";
  ASSERT_TRUE(app.TypeText("只在这里.bmp"));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(name) == "只在这里.bmp"; })) << Utf8(WindowText(name));
  ASSERT_TRUE(app.PressKey(VK_RETURN));
  ASSERT_TRUE(WaitUntilGone(dialog)) << "the typed name was not taken";
  EXPECT_TRUE(WaitUntil([&] { return LogoField() == path; })) << Utf8(LogoField());
  std::string why;
  EXPECT_TRUE(BoxShows(picture, 0, &why)) << why;
  // The main window is back in use, with the focus on the button that was clicked.
  EXPECT_TRUE(IsWindowEnabled(app.MainWindow()));
  EXPECT_TRUE(WaitUntil([&] { return app.Focus() == app.Control(C::BrowseButton); }))
      << "focus on id " << GetDlgCtrlID(app.Focus());
}

TEST_F(LogoTest, AMissingOemLogoFolderRaisesNoMessage) {
  ASSERT_TRUE(RemoveDirectoryW(Wide(logoDir_).c_str()));
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "no open-file dialog";
  ASSERT_TRUE(CancelFileDialog(dialog));
  // The next dialog comes only once this click's handler has ended; nothing else came up.
  const HWND next = OpenDialog();
  ASSERT_NE(next, nullptr) << "no second dialog";
  EXPECT_EQ(TopLevelWindows(app.ProcessId()).size(), 2u) << "windows besides the main window and the dialog";
  EXPECT_EQ(LogoField(), "");
  ASSERT_TRUE(CancelFileDialog(next));
}

TEST_F(LogoTest, ANameOfNoFileIsRefusedByTheDialog) {
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "no open-file dialog";
  const HWND name = GetDlgItem(dialog, kFileDialogNameBox);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(WindowThreadId(dialog)) == name; })) << "focus not in the name box";
  ASSERT_TRUE(app.TypeText("没有这个.bmp"));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(name) == "没有这个.bmp"; })) << Utf8(WindowText(name));
  ASSERT_TRUE(app.PressKey(VK_RETURN));
  // The system's own message over the dialog, which stays.
  const HWND refusal = WaitForOwnedDialog(app.ProcessId(), dialog);
  ASSERT_NE(refusal, nullptr) << "the name was not refused";
  EXPECT_TRUE(IsWindowVisible(dialog));
  ASSERT_TRUE(PressOk(refusal));
  ASSERT_TRUE(CancelFileDialog(dialog));
  // The next dialog comes only once this click's handler has ended.
  const HWND next = OpenDialog();
  ASSERT_NE(next, nullptr) << "no second dialog";
  EXPECT_EQ(LogoField(), "");
  ASSERT_TRUE(CancelFileDialog(next));
}

TEST_F(LogoTest, A120Square24BitBitmapFillsTheTopLeftAndTheStripsShowButtonFace) {
  const Picture picture = Gradient(120, 120, 0);
  const std::string path = PutLogo("标志.bmp", Bitmap24(picture));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));
  std::string why;
  EXPECT_TRUE(BoxShows(picture, 0, &why)) << why;
}

TEST_F(LogoTest, AJpegLargerThanTheBoxShowsItsTopLeftPart) {
  // Flat 8 x 8 blocks, each its own colour; the picture runs past both edges of the box.
  const Picture picture = MakePicture(200, 160, [](int x, int y) {
    const int bx = x / 8, by = y / 8;
    return RgbOf(bx * 10 + 5, by * 12 + 3, (bx * 37 + by * 91) % 200 + 30);
  });
  // Any name: the content decides.
  const std::string path = PutLogo("照片.jpg", Jpeg(picture));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));
  std::string why;
  EXPECT_TRUE(BoxShows(picture, 3, &why)) << why;
}

TEST_F(LogoTest, ATextFileClearsThePictureButKeepsItsPath) {
  const Picture picture = Gradient(64, 48, 3);
  const std::string bitmap = PutLogo("先.bmp", Bitmap24(picture));
  const std::string text = "这不是图片。\r\nBM is not at the start.\r\n";
  const std::string notes = PutLogo("说明.txt", Bytes(text.begin(), text.end()));
  ASSERT_TRUE(app.StartToMainWindow());
  ExpectShownThenBlank(bitmap, picture, notes);
}

// The preview reads files of up to 64 MB; a larger one is not read at all, as a file that
// cannot be read: a blank box, the path kept. Bytes past a bitmap's rows change nothing else.
TEST_F(LogoTest, AFileLargerThan64MBShowsNoPicture) {
  const Picture picture = Gradient(90, 60, 5);
  constexpr size_t kLargestRead = size_t{64} << 20;
  Bytes largest = Bitmap24(picture);
  largest.resize(kLargestRead);
  const std::string shown = PutLogo("最大.bmp", largest);
  largest.push_back(0);
  const std::string tooLarge = PutLogo("过大.bmp", largest);
  largest = Bytes();
  ASSERT_TRUE(app.StartToMainWindow());
  ExpectShownThenBlank(shown, picture, tooLarge);
}

TEST_F(LogoTest, AFirstClickCancelledLeavesTheFieldEmptyAndTheBoxBlank) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(ClickAndCancel());
  // The next dialog can only come once the first click's handler has ended.
  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "no second dialog";
  EXPECT_EQ(LogoField(), "");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, kFileDialogNameBox)), "") << "a name was offered before any was accepted";
  ASSERT_TRUE(CancelFileDialog(dialog));
  std::string why;
  EXPECT_TRUE(BoxShows(kBlank, 0, &why)) << why;
  EXPECT_EQ(LogoField(), "");
}

TEST_F(LogoTest, ACancelReadsTheKeptFileAgainAsItIsNow) {
  const Picture before = Gradient(50, 40, 1), after = Gradient(90, 70, 77);
  const std::string path = PutLogo("会变.bmp", Bitmap24(before));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));
  std::string why;
  ASSERT_TRUE(BoxShows(before, 0, &why)) << why;

  PutLogo("会变.bmp", Bitmap24(after));
  ASSERT_NO_FATAL_FAILURE(ClickAndCancel());
  EXPECT_TRUE(BoxShows(after, 0, &why)) << why;
  EXPECT_EQ(LogoField(), path) << Utf8(LogoField());
}

TEST_F(LogoTest, ACancelAfterTheFileIsGoneBlanksTheBoxAndKeepsThePath) {
  const Picture picture = Gradient(50, 40, 2);
  const std::string path = PutLogo("会删.bmp", Bitmap24(picture));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));
  std::string why;
  ASSERT_TRUE(BoxShows(picture, 0, &why)) << why;

  ASSERT_TRUE(DeleteFileW(Wide(path).c_str()));
  ASSERT_NO_FATAL_FAILURE(ClickAndCancel());
  EXPECT_TRUE(BoxShows(kBlank, 0, &why)) << why;
  EXPECT_EQ(LogoField(), path) << Utf8(LogoField());
}

TEST_F(LogoTest, TheSecondClickOffersTheAcceptedFileAgain) {
  // A file outside OEMLOGO, so the offered name has to bring its own folder along.
  const Picture picture = Gradient(40, 30, 5);
  const std::string path = Put(Folder("别处"), "旧标志.bmp", Bitmap24(picture));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));

  const HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "no second dialog";
  // The full path went in. Wine's dialog shows it split, as the name in the file's own folder;
  // either way a person sees that file offered.
  const Text offered = WindowText(GetDlgItem(dialog, kFileDialogNameBox));
  const Text lookIn = WindowText(GetDlgItem(dialog, kLookInCombo));
  EXPECT_TRUE(offered == path || (offered == "旧标志.bmp" && lookIn == "别处"))
      << "offered \"" << Utf8(offered) << "\" in \"" << Utf8(lookIn) << "\"";
  // Open at once: the same file again.
  PostClick(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(WaitUntilGone(dialog));
  std::string why;
  EXPECT_TRUE(BoxShows(picture, 0, &why)) << why;
  EXPECT_EQ(LogoField(), path) << Utf8(LogoField());
}

TEST_F(LogoTest, AnAnimatedGifChangesFramesByItself) {
  const uint32_t red = RgbOf(220, 20, 30), blue = RgbOf(20, 40, 210);
  const std::string path = PutLogo("动画.gif", AnimatedGif(40, 30, {red, blue}, kFrameDelayCs));
  const Picture redFrame = MakePicture(40, 30, [&](int, int) { return red; });
  const Picture blueFrame = MakePicture(40, 30, [&](int, int) { return blue; });
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));

  // Once a frame is up, every look shows one whole frame, and the frames take turns.
  std::string why;
  ASSERT_TRUE(WaitUntil([&] {
    const Pixels seen = BoxPixels();
    return Mismatch(seen, redFrame, 0).empty() || (why = Mismatch(seen, blueFrame, 0)).empty();
  })) << why;
  std::string sequence;
  std::string odd;
  WaitUntil([&] {
    const Pixels seen = BoxPixels();
    char frame = '?';
    if (Mismatch(seen, redFrame, 0).empty())
      frame = 'R';
    else if (Mismatch(seen, blueFrame, 0).empty())
      frame = 'B';
    else if (odd.empty())
      odd = Mismatch(seen, redFrame, 0);
    if (frame != '?' && (sequence.empty() || sequence.back() != frame)) sequence += frame;
    return sequence.size() >= 4;
  });
  EXPECT_GE(sequence.size(), 4u) << "frames seen in turn: " << sequence;
  EXPECT_EQ(odd, "") << "a look that was neither frame";

  // Replaced by a still picture, the animation stops: no frame comes back over several delays.
  const Picture still = Gradient(70, 50, 4);
  ASSERT_NO_FATAL_FAILURE(Choose(PutLogo("静止.bmp", Bitmap24(still))));
  ASSERT_TRUE(BoxShows(still, 0, &why)) << why;
  EXPECT_TRUE(HoldsFor(kFiveFrameDelaysMs, [&] { return (why = Mismatch(BoxPixels(), still, 0)).empty(); })) << why;
}

TEST_F(LogoTest, AnIconsTransparentPartShowsTheBackground) {
  // Left half transparent; the right half red above, green below.
  const Picture icon = MakePicture(32, 32, [](int x, int y) {
    if (x < 16) return kClear;
    return y < 16 ? RgbOf(200, 30, 60) : RgbOf(20, 160, 90);
  });
  const std::string path = PutLogo("图标.ico", Icon32(icon));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(path));
  std::string why;
  EXPECT_TRUE(BoxShows(icon, 0, &why)) << why;
}

// ---- Timer ticks and system colours ---------------------------------------------------------

// The timer messages of the program's windows, counted inside the program by timer_count.dll.
class TimerCounter {
 public:
  explicit TimerCounter(DWORD threadId) : hook_("timer_count.dll", "TimerCountHookProc", threadId) {}
  bool Ready() const { return hook_.Ready(); }

  // How many WM_TIMER the window has taken since the hook came; -1 when no answer came.
  // `timer` gets the identifier the last one carried.
  long Ticks(HWND window, UINT_PTR* timer = nullptr) {
    const auto answer = hook_.Ask("TessivarTimerCount", reinterpret_cast<LPARAM>(window));
    if (!answer) return -1;
    if (timer) *timer = answer->wParam;
    return static_cast<long>(answer->lParam);
  }

 private:
  ProgramThreadHook hook_;
};

// The system's button-face colour changed while the object lives, as the program and the test
// see it: the program's own process makes the change (button_face.dll), since Wine keeps the
// system colours per process.
class ButtonFaceChange {
 public:
  ButtonFaceChange(DWORD programThread, COLORREF colour)
      : hook_("button_face.dll", "ButtonFaceHookProc", programThread), saved_(GetSysColor(COLOR_BTNFACE)) {
    changed_ = Set(colour) == colour;
  }
  ~ButtonFaceChange() { Set(saved_); }
  ButtonFaceChange(const ButtonFaceChange&) = delete;
  ButtonFaceChange& operator=(const ButtonFaceChange&) = delete;
  // Both the program and the test see the new colour.
  bool Changed() const { return changed_; }

 private:
  // The program's colour after the change (CLR_INVALID when it did not answer).
  COLORREF Set(COLORREF colour) {
    const INT element = COLOR_BTNFACE;
    SetSysColors(1, &element, &colour);
    const auto answer = hook_.Ask("TessivarButtonFace", static_cast<LPARAM>(colour));
    return answer ? static_cast<COLORREF>(answer->lParam) : CLR_INVALID;
  }

  ProgramThreadHook hook_;
  COLORREF saved_;
  bool changed_ = false;
};

// One frame: `ink` on the left half, the transparent index on the right.
Bytes HalfTransparentGif(int width, int height, uint32_t ink) {
  test_pictures::GifLayout gif;
  gif.width = width;
  gif.height = height;
  gif.globalColours = {ink, 0};
  test_pictures::GifFrameLayout frame;
  frame.width = width;
  frame.height = height;
  frame.index = [width](int x, int) { return static_cast<uint8_t>(x < width / 2 ? 0 : 1); };
  frame.transparent = 1;
  gif.frames.push_back(frame);
  return test_pictures::MakeGif(gif);
}

TEST_F(LogoTest, AStillGifAfterAnAnimationTakesNoMoreFrameTicks) {
  const uint32_t red = RgbOf(220, 20, 30), blue = RgbOf(20, 40, 210), green = RgbOf(30, 170, 60);
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND box = app.Control(C::LogoPreview);
  TimerCounter counter(app.ThreadId());
  ASSERT_TRUE(counter.Ready());
  ASSERT_NO_FATAL_FAILURE(Choose(PutLogo("动画.gif", AnimatedGif(40, 30, {red, blue}, kFrameDelayCs))));
  ASSERT_TRUE(WaitUntil([&] { return counter.Ticks(box) >= 2; })) << "the animation's timer never ticked";

  const Picture still = MakePicture(40, 30, [&](int, int) { return green; });
  ASSERT_NO_FATAL_FAILURE(Choose(PutLogo("静止.gif", AnimatedGif(40, 30, {green}, kFrameDelayCs))));
  std::string why;
  ASSERT_TRUE(BoxShows(still, 0, &why)) << why;
  UINT_PTR frameTimer = 0;
  const long before = counter.Ticks(box, &frameTimer);
  ASSERT_GE(before, 2);
  // A tick of the animation's timer that was already due when the still picture came (killing a
  // timer does not take back a tick already posted), with the identifier its ticks carried.
  ASSERT_TRUE(PostMessageA(box, WM_TIMER, frameTimer, 0));
  ASSERT_TRUE(WaitUntil([&] { return counter.Ticks(box) == before + 1; })) << counter.Ticks(box);
  // For five of the animation's delays, nothing follows it.
  EXPECT_TRUE(HoldsFor(kFiveFrameDelaysMs, [&] { return counter.Ticks(box) == before + 1; })) << counter.Ticks(box);
  EXPECT_EQ(Mismatch(BoxPixels(), still, 0), "");
}

// A GIF cut off inside its third frame: the two frames before it are shown, then the
// animation stops on the second, which stays, and its timer takes no more ticks.
TEST_F(LogoTest, AGifCutOffInALaterFrameStopsOnTheFrameBefore) {
  const uint32_t red = RgbOf(220, 20, 30), blue = RgbOf(20, 40, 210), green = RgbOf(30, 170, 60);
  const Bytes whole = AnimatedGif(40, 30, {red, blue, green}, kFrameDelayCs);
  // The encoder writes frame after frame: the first two frames end where a file of them
  // alone has its trailer. 30 bytes further lies the third frame's image data.
  const size_t twoFramesEnd = AnimatedGif(40, 30, {red, blue}, kFrameDelayCs).size() - 1;
  const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(twoFramesEnd + 30));
  const Picture blueFrame = MakePicture(40, 30, [&](int, int) { return blue; });
  ASSERT_TRUE(app.StartToMainWindow());
  const HWND box = app.Control(C::LogoPreview);
  TimerCounter counter(app.ThreadId());
  ASSERT_TRUE(counter.Ready());
  ASSERT_NO_FATAL_FAILURE(Choose(PutLogo("截断.gif", cut)));
  std::string why;
  ASSERT_TRUE(BoxShows(blueFrame, 0, &why)) << why;
  // The tick that brought the second frame, and the one that found the third cut off.
  ASSERT_TRUE(WaitUntil([&] { return counter.Ticks(box) >= 2; })) << counter.Ticks(box);
  const long ticks = counter.Ticks(box);
  EXPECT_TRUE(HoldsFor(kFiveFrameDelaysMs, [&] {
    return counter.Ticks(box) == ticks && (why = Mismatch(BoxPixels(), blueFrame, 0)).empty();
  })) << why << " ticks " << counter.Ticks(box) << " after " << ticks;
}

TEST_F(LogoTest, TransparentGifPixelsTakeTheNewButtonFaceWhenTheSystemColoursChange) {
  const uint32_t ink = RgbOf(200, 30, 60);
  const Picture picture = MakePicture(40, 30, [&](int x, int) { return x < 20 ? ink : kClear; });
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(Choose(PutLogo("透明.gif", HalfTransparentGif(40, 30, ink))));
  std::string why;
  ASSERT_TRUE(BoxShows(picture, 0, &why)) << why;

  const ButtonFaceChange change(app.ThreadId(), RGB(0x3C, 0x8A, 0xB4));
  ASSERT_TRUE(change.Changed());
  ASSERT_EQ(Rgb(GetSysColor(COLOR_BTNFACE)), 0x3C8AB4u);
  // The system repaints the windows; the rest of the box, and the transparent half, in the new
  // colour (Mismatch reads it now).
  EXPECT_TRUE(BoxShows(picture, 0, &why)) << why;
}

// ---- What a screen reader learns of the preview --------------------------------------------

// A graphic named by the file it shows, or saying that it shows none, and then unavailable: after
// a pick, a cancel and a file that cannot be shown.
TEST_F(LogoTest, ThePreviewTellsAScreenReaderWhichFileItShows) {
  AccessibleClient client;
  ASSERT_TRUE(client.Ready());
  const std::string picture = PutLogo("标志乗.bmp", Bitmap24(Gradient(40, 30, 2)));
  const std::string notAPicture = PutLogo("说明.bmp", Bytes{'h', 'e', 'l', 'l', 'o', '!', '\n'});
  ASSERT_TRUE(app.StartToMainWindow());
  const UniqueAccessible preview = AccessibleClient::ObjectOf(app.Control(C::LogoPreview));
  ASSERT_TRUE(preview);
  AccessibleAnswer seen;
  const auto says = [&](const std::string& name, long state) {
    return WaitUntil([&] {
      seen = AccessibleClient::Ask(preview.get());
      return seen.result == S_OK && seen.name == name && seen.state == state;
    });
  };
  const std::string kNone = "无图片";
  constexpr long kShown = STATE_SYSTEM_READONLY, kBlankBox = STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE;
  EXPECT_EQ(AccessibleClient::Ask(preview.get()).role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_TRUE(says(kNone, kBlankBox)) << Utf8(seen.name) << " " << std::hex << seen.state;

  // A first click cancelled leaves the box blank: once the program has caught up, it says so.
  ASSERT_NO_FATAL_FAILURE(ClickAndCancel());
  DWORD_PTR caughtUp = 0;
  ASSERT_TRUE(SendMessageTimeoutA(app.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &caughtUp));
  EXPECT_TRUE(says(kNone, kBlankBox)) << Utf8(seen.name) << " " << std::hex << seen.state;

  ASSERT_NO_FATAL_FAILURE(Choose(picture));
  EXPECT_TRUE(says("标志乗.bmp", kShown)) << Utf8(seen.name) << " " << std::hex << seen.state;
  ASSERT_NO_FATAL_FAILURE(Choose(notAPicture));
  EXPECT_TRUE(says(kNone, kBlankBox)) << Utf8(seen.name) << " " << std::hex << seen.state;
  ASSERT_NO_FATAL_FAILURE(Choose(picture));
  EXPECT_TRUE(says("标志乗.bmp", kShown)) << Utf8(seen.name) << " " << std::hex << seen.state;

  // A cancel reads the kept file anew: now no picture.
  PutLogo("标志乗.bmp", Bytes{'B', 'M', 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(ClickAndCancel());
  EXPECT_TRUE(says(kNone, kBlankBox)) << Utf8(seen.name) << " " << std::hex << seen.state;
  EXPECT_EQ(LogoField(), picture);
}

}  // namespace
}  // namespace tessivar::e2e
