// Any system language, any character. The program's texts are code page 936 in the executable
// and reach Windows in the process's code page (UTF-8 where the manifest is honoured, as under
// Wine); what it draws itself it draws in UTF-16. The CodePageTest suite runs in the Chinese
// session and again in an English one (e2e.en.*), with the suites of texts, message boxes, save
// and restore, the logo path, the exports and what screen readers learn.
//
// The conversion itself is Windows's (MultiByteToWideChar, WideCharToMultiByte), so its tables
// run here, under Wine, with the program's own functions and the expected bytes spelled out.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/code_page_win.h"
#include "base/double_byte.h"
#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/oem_form_fixture.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

// ---- The conversion -------------------------------------------------------------------------

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

TEST(CodePageConversion, TheProgramsTextsInAnotherCodePage) {
  struct Case {
    const char* what;
    std::string text;
    UINT from, to;
    std::string expected;
  } cases[] = {
      {"936 to UTF-8", "提示", 936, CP_UTF8, Bytes({0xE6, 0x8F, 0x90, 0xE7, 0xA4, 0xBA})},
      {"a trail byte 0x5C (淺)", "淺\\", 936, CP_UTF8, Bytes({0xE6, 0xB7, 0xBA, 0x5C})},
      {"NULs are characters too", std::string("a\0吴", 4), 936, CP_UTF8, Bytes({'a', 0, 0xE5, 0x90, 0xB4})},
      {"936 to 936: the same bytes, whatever they are", Bytes({0x81, 0x5C, 0xFF, 0x80, 0x81}), 936, 936,
       Bytes({0x81, 0x5C, 0xFF, 0x80, 0x81})},
      {"what 1252 lacks becomes its default character", "DELL(戴尔)", 936, 1252, "DELL(??)"},
      {"what 936 lacks too", Bytes({0xC2, 0xAE, 0xED, 0x95, 0x9C, 'x'}), CP_UTF8, 936, "??x"},  // ® 한 x
      {"UTF-8 back to 936", Bytes({0xE6, 0xB7, 0xBA}), CP_UTF8, 936, Bytes({0x9C, 0x5C})},
      {"empty", "", 936, CP_UTF8, ""},
      {"a code page Windows lacks leaves the bytes as they are", "提示", 936, 59999, "提示"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertCodePage(c.text, c.from, c.to), c.expected) << c.what;
  }
  // This process has the program's code page, UTF-8.
  ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(ProgramText("提示"), Bytes({0xE6, 0x8F, 0x90, 0xE7, 0xA4, 0xBA}));
  EXPECT_EQ(ConvertCodePage("提示", 936, CP_ACP), ProgramText("提示"));
}

TEST(CodePageConversion, TextsOfACodePageInUtf16) {
  struct Case {
    const char* what;
    std::string text;
    UINT codePage;
    std::wstring expected;
  } cases[] = {
      {"936", "淺乗", 936, L"\u6DFA\u4E57"},
      {"UTF-8 with a character beyond 16 bits", Bytes({0xC2, 0xAE, 0xF0, 0x9F, 0x92, 0xBB}), CP_UTF8,
       L"\u00AE\U0001F4BB"},
      {"UTF-8 cut inside a character", Bytes({'a', 0xE6, 0xB7}), CP_UTF8, L"a\uFFFD"},
      {"UTF-8 bytes that begin no character", Bytes({0x80, 'b', 0xFF}), CP_UTF8, L"\uFFFDb\uFFFD"},
      {"NULs are characters too", std::string("a\0b", 3), CP_UTF8, std::wstring(L"a\0b", 3)},
      {"empty", "", CP_UTF8, L""},
  };
  for (const Case& c : cases) {
    std::wstring wide = L"left over";
    EXPECT_EQ(WidenText(c.text, c.codePage, &wide), static_cast<uint32_t>(ERROR_SUCCESS)) << c.what;
    EXPECT_EQ(wide, c.expected) << c.what;
  }
  std::wstring wide = L"left over";
  EXPECT_EQ(WidenText("x", 59999, &wide), static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(wide, L"");
}

// The program's lead-byte rule of each code page is the system's (IsDBCSLeadByteEx).
TEST(CodePageConversion, TheLeadBytesOfEachCodePageAreTheSystems) {
  for (UINT codePage : {932u, 936u, 949u, 950u, 1361u, 1252u, static_cast<UINT>(CP_UTF8)}) {
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(IsLeadByteIn(codePage, static_cast<unsigned char>(b)),
                IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)) != FALSE)
          << "code page " << codePage << ", byte " << b;
    }
  }
}

// ---- The program ----------------------------------------------------------------------------

const std::vector<FormField> kTyped = {
    {C::BrandBox, "Manufacturer", "联想(Lenovo)"},
    {C::ModelBox, "Model", "ThinkPad X1 淺"},
    {C::HoursBox, "SupportHours", "周一至周日 9:00-21:00"},
    {C::PhoneBox, "SupportPhone", "400-990-8888"},
    {C::WebSiteBox, "SupportURL", "https://www.lenovo.com.cn/"},
};

class CodePageTest : public OemFormTest {
 protected:
  CodePageTest() : OemFormTest(kTyped) {}
  void SetUp() override {
    OemFormTest::SetUp();
    logoPath_ = PlaceLogo("代码页标志", "厂商标志.bmp");
  }

  // The control's pixels on the screen against the text drawn here, in UTF-16, as the window
  // definition says the control draws it: the stock GUI font, transparent on the button face.
  // Empty when they are the same, else how many differ.
  std::string DrawnAsItsText(HWND control, const std::string& text, COLORREF colour, UINT format) {
    const RECT screen = ScreenRect(control);
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const WindowDc screenDc(nullptr);
    const UniqueMemoryDc dc(CreateCompatibleDC(screenDc.get()));
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(screenDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return "no bitmap";
    {
      const SelectionGuard selected(dc.get(), bitmap.get());
      RECT box{0, 0, width, height};
      FillRect(dc.get(), &box, GetSysColorBrush(COLOR_BTNFACE));
      const SelectionGuard font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc.get(), TRANSPARENT);
      SetTextColor(dc.get(), colour);
      const std::wstring wide = Wide(text);
      DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &box, format);
      GdiFlush();
    }
    const Pixels seen = CaptureScreen(screen);
    const auto* drawn = static_cast<const uint32_t*>(bits);
    const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
    int differ = 0, strokes = 0;
    for (size_t i = 0; i < seen.data.size(); ++i) {
      differ += seen.data[i] != (drawn[i] & 0x00FFFFFF);
      strokes += (drawn[i] & 0x00FFFFFF) != face;
    }
    if (strokes == 0) return "the test drew nothing";
    return differ == 0 ? "" : std::to_string(differ) + " of " + std::to_string(seen.data.size()) + " pixels differ";
  }

  std::string logoPath_;
};

// The session is the system it stands for: an English one has code page 1252 (the program's
// own texts would be "?" there without the manifest's UTF-8), the Chinese one 936.
TEST_F(CodePageTest, TheSystemsCodePageIsTheSessions) {
  const char* wanted = std::getenv("TESSIVAR_E2E_SYSTEM_CODE_PAGE");
  wchar_t codePage[8] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, codePage, 8), 0);
  EXPECT_EQ(Text(codePage), wanted ? wanted : "936");
}

// Set in UTF-16 from here, as text pasted from anywhere: a brand with characters that code page
// 936 lacks (®, Korean, é, and one beyond 16 bits) is shown and saved whole.
TEST_F(CodePageTest, ABrandBeyondCodePage936IsSavedWhole) {
  const std::wstring brand = L"DELL\u00AE \uD55C\uAD6D\uC5B4 caf\u00E9 \u6234\u5C14 \U0001F4BB";
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll(logoPath_));
  ASSERT_TRUE(SetWindowTextTo(app.Control(C::BrandBox), brand));
  ASSERT_EQ(WindowText(app.Control(C::BrandBox)), Text(brand));

  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  Values expected = Expected(logoPath_);
  expected["Manufacturer"] = StringValue(brand);
  EXPECT_TRUE(SameValues(Saved(), expected)) << Describe(Saved());
}

// A label and the link text show their own texts, drawn as the test draws them in UTF-16 in the
// same font: the same pixels under any system language. (Each session has its system's stock
// font; the Chinese glyphs come from the machine's Chinese font in both.)
TEST_F(CodePageTest, ALabelAndTheLinkTextAreTheirTextsDrawnInUtf16) {
  ASSERT_TRUE(app.StartToMainWindow());
  const RECT main = ScreenRect(app.MainWindow());
  ASSERT_TRUE(app.MovePointer({main.right + 20, main.bottom + 20}, PointerTarget::Elsewhere));

  constexpr UINT kLabelFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  constexpr UINT kLinkFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  const HWND hours = app.Control(C::HoursHint);
  std::string why;
  EXPECT_TRUE(WaitUntil([&] {
    return (why = DrawnAsItsText(hours, "例：周一至周五 8点30至17点30", RGB(0, 0, 0), kLabelFormat)).empty();
  })) << "the hours' hint: "
      << why;
  const HWND link = app.Control(C::LinkText);
  EXPECT_TRUE(WaitUntil([&] {
    return (why = DrawnAsItsText(link, "Pumbrick博客", RGB(0, 0, 255), kLinkFormat)).empty();
  })) << "the link text: "
      << why;
}

// A screen reader hears the name of the file the preview shows, cut from its path by the rule of
// the path's code page: "代码页标志" in UTF-8 is 15 bytes, and read as 936 its last byte would
// take the backslash after it for its trail byte.
TEST_F(CodePageTest, ThePreviewIsNamedByItsFileInAFolderOfAChineseName) {
  const AccessibleClient screenReader;
  ASSERT_TRUE(screenReader.Ready());
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(ChooseLogo(logoPath_));
  Text name;
  EXPECT_TRUE(WaitUntil([&] {
    return (name = AccessibleClient::AskWindow(app.Control(C::LogoPreview)).name) == "厂商标志.bmp";
  })) << Utf8(name);
}

// Windows before 10 1903 ignores the manifest's activeCodePage: the program runs in the system's
// code page, 936 on a Chinese Windows 7. A copy whose manifest has that element blanked out (the
// same length, so nothing else moves) is the program as such a Windows runs it, here in the
// Chinese session: its texts are right, and a character 936 lacks is saved as the system's own
// conversion makes it, as it always was, the rest of the text whole.
class SystemCodePageTest : public CodePageTest {
 protected:
  void SetUp() override {
    CodePageTest::SetUp();
    const std::optional<std::string> exe = ReadFileBytes(TessivarPath());
    ASSERT_TRUE(exe.has_value());
    std::string bytes = *exe;
    const std::string element =
        "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>";
    const size_t at = bytes.find(element);
    ASSERT_NE(at, std::string::npos) << "no activeCodePage in the manifest";
    bytes.replace(at, element.size(), std::string(element.size(), ' '));
    folder_ = TestProgramDirectory() + "\\系统代码页";
    CreateDirectoryW(Wide(folder_).c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(folder_ + "\\tessivar.exe", bytes));
    app.SetProgram(folder_ + "\\tessivar.exe");
  }
  void TearDown() override {
    CodePageTest::TearDown();
    DeleteFileW(Wide(folder_ + "\\tessivar.exe").c_str());
    RemoveDirectoryW(Wide(folder_).c_str());
  }
  std::string folder_;
};

TEST_F(SystemCodePageTest, ACharacterTheSystemsCodePageLacksIsSavedAsTheSystemConvertsIt) {
  const std::wstring brand = L"DELL\u00AE \uD55C\uAD6D caf\u00E9 \u6234\u5C14";
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll(logoPath_));
  ASSERT_TRUE(SetWindowTextTo(app.Control(C::BrandBox), brand));

  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  // What code page 936 makes of the text and back: the system's conversion, not the program's.
  char gbk[64] = {};
  const int n = WideCharToMultiByte(936, 0, brand.c_str(), -1, gbk, sizeof gbk, nullptr, nullptr);
  ASSERT_GT(n, 0);
  ASSERT_EQ(Wide(gbk), L"DELL? ?? caf\u00E9 \u6234\u5C14");
  Values expected = Expected(logoPath_);
  expected["Manufacturer"] = StringValue(std::string(gbk));
  EXPECT_TRUE(SameValues(Saved(), expected)) << Describe(Saved());
}

}  // namespace
}  // namespace tessivar::e2e
