#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/double_byte.h"
#include "logo/bmp_decoder.h"
#include "logo/browse.h"
#include "logo/picture_format.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar {
namespace {

// The controls of a click, with a scripted dialog, a file system in memory and a picture
// box that shows what the bitmap decoder makes of its bytes.
class FakeControls : public BrowseTarget {
 public:
  std::map<std::string, ByteBuffer> files;
  std::vector<std::optional<std::string>> answers;  // per dialog: the accepted path, or cancel
  std::vector<FileDialogRequest> seenRequests;      // as each dialog was shown
  std::string keptFileName;
  std::string editText;
  std::vector<std::string> reads;  // paths of ReadWholeFile, in order
  int setPictureCalls = 0;
  std::optional<Image> shown;
  std::string shownName;  // the file name the preview was last given

  std::string KeptFileName() override { return keptFileName; }
  void KeepFileName(const std::string& path) override { keptFileName = path; }
  bool ShowFileDialog(FileDialogRequest& request) override {
    seenRequests.push_back(request);
    const std::optional<std::string> answer = answers.at(seenRequests.size() - 1);
    if (!answer) return false;
    request.fileName.fill('\0');
    std::copy(answer->begin(), answer->end(), request.fileName.begin());
    return true;
  }
  std::string LogoPath() override { return editText; }
  void SetLogoPath(const std::string& text) override { editText = text; }
  ByteBuffer ReadWholeFile(const std::string& path) override {
    reads.push_back(path);
    const auto f = files.find(path);
    return f == files.end() ? ByteBuffer{} : f->second;
  }
  void SetPicture(ByteBuffer bytes, const std::string& fileName) override {
    ++setPictureCalls;
    shownName = fileName;
    shown.reset();
    Image image;
    if (DetectPictureFormat(bytes.data(), bytes.size()) == PictureFormat::Bmp &&
        DecodeBmp(bytes.data(), bytes.size(), ClipSize{}, &image))
      shown = image;
  }
  std::string Prefill(std::size_t dialog) const { return seenRequests.at(dialog).fileName.data(); }
};

void Click(FakeControls& c, const std::string& runDirectory, const LogoPathMapping& paths = {}) {
  RunBrowseClick(c, runDirectory, IsGbkLeadByte, IsGbkLeadByte, paths);
}

bool IsUtf8LeadByte(unsigned char b) { return IsLeadByteIn(kUtf8CodePage, b); }

ByteBuffer Bitmap(uint32_t colour) {
  test_pictures::BmpLayout layout;
  layout.width = 2;
  layout.height = 2;
  layout.pixel = [colour](int, int) { return colour; };
  return test_pictures::MakeBmp(layout);
}

const std::string kPicture = "C:\\Tools\\OEMLOGO\\logo.bmp";
const std::string kText = "C:\\Tools\\OEMLOGO\\readme.txt";

TEST(RunBrowseClick, SetsUpTheDialogAtEveryClick) {
  FakeControls c;
  c.answers = {std::nullopt, kPicture};
  c.files[kPicture] = Bitmap(0x112233);
  Click(c, "C:");
  Click(c, "C:");
  ASSERT_EQ(c.seenRequests.size(), 2u);
  for (const FileDialogRequest& r : c.seenRequests) {
    EXPECT_EQ(r.filterList, std::string("OEM\xCD\xBC\xB1\xEA\0*.Bmp\0\0", 15));
    EXPECT_EQ(r.filterIndex, 1u);
    EXPECT_EQ(r.title, "\xD1\xA1\xD4\xF1\xCD\xBC\xB1\xEA\xCE\xC4\xBC\xFE\xA3\xBA");  // 选择图标文件：
    EXPECT_EQ(r.initialDirectory, "C:\\OEMLOGO");
    EXPECT_EQ(r.flags, 0x00881826u);
    EXPECT_EQ(r.defaultExtension, "");
  }
}

TEST(RunBrowseClick, FirstCancelLeavesEverythingEmpty) {
  FakeControls c;
  c.answers = {std::nullopt};
  Click(c, "D:\\Tools");
  EXPECT_EQ(c.editText, "");
  EXPECT_EQ(c.setPictureCalls, 0);
  EXPECT_EQ(c.Prefill(0), "");
}

TEST(RunBrowseClick, AcceptedPictureIsShownAndItsPathPrefillsTheNextDialog) {
  FakeControls c;
  c.files[kPicture] = Bitmap(0x112233);
  c.answers = {kPicture, std::nullopt};
  Click(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shown->at(0, 0), 0x112233u);
  EXPECT_EQ(c.shownName, "logo.bmp");

  Click(c, "C:\\Tools");
  EXPECT_EQ(c.Prefill(1), kPicture);
}

TEST(RunBrowseClick, AcceptedFileThatIsNoPictureClearsTheEarlierOne) {
  for (const ByteBuffer& content :
       {ByteBuffer{'h', 'e', 'l', 'l', 'o', '\n', 'x'}, ByteBuffer{}, ByteBuffer{0x42, 0x4D, 0, 0, 0}}) {
    FakeControls c;
    c.files[kPicture] = Bitmap(0x112233);
    c.files[kText] = content;
    c.answers = {kPicture, kText};
    Click(c, "C:\\Tools");
    ASSERT_TRUE(c.shown);
    Click(c, "C:\\Tools");
    EXPECT_EQ(c.editText, kText);
    EXPECT_EQ(c.setPictureCalls, 2);
    EXPECT_FALSE(c.shown);
  }
}

// After a cancel the earlier file is read anew: as it is now, or gone.
TEST(RunBrowseClick, CancelAfterAnAcceptanceRereadsTheEarlierFile) {
  FakeControls c;
  c.files[kPicture] = Bitmap(0x112233);
  c.answers = {kPicture, std::nullopt, std::nullopt, std::nullopt};
  Click(c, "C:\\Tools");
  c.editText = "something else";

  c.files[kPicture] = Bitmap(0x445566);
  Click(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shown->at(1, 1), 0x445566u);

  c.files.erase(kPicture);
  Click(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  EXPECT_EQ(c.setPictureCalls, 3);
  EXPECT_FALSE(c.shown);
  EXPECT_EQ(c.keptFileName, kPicture);
}

// What the preview tells screen readers it shows.
TEST(FileNameOf, IsWhatFollowsTheLastSeparatorThatIsACharacterOfItsOwn) {
  const struct {
    std::string path, name;
  } cases[] = {
      {kPicture, "logo.bmp"},
      {"C:\\Tools/OEMLOGO/logo.bmp", "logo.bmp"},
      {"C:/Tools\\OEMLOGO\\logo.bmp", "logo.bmp"},
      {"logo.bmp", "logo.bmp"},
      {"C:\\Tools\\", ""},
      // 乗 is 0x81 0x5C in code page 936: its trail byte is no backslash.
      {"C:\\标志\\乗.bmp", "乗.bmp"},
      {"C:\\乗\\标志乗", "标志乗"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameOf(c.path, IsGbkLeadByte), c.name) << c.path;
  EXPECT_EQ(FileNameOf("C:\\x\x81\\a", [](unsigned char) { return false; }), "a");
  EXPECT_EQ(FileNameOf("C:\\x\x81\\a", IsGbkLeadByte), "x\x81\\a");
}

// In a UTF-8 process the filter stays the program's 936 text while the paths are UTF-8: the
// name is cut by the paths' rule. Read as 936, 中's last byte (0xAD) would swallow the backslash.
TEST(RunBrowseClick, NamesThePictureByThePathsCodePageNotTheFilters) {
  const std::string utf8Picture = "C:\\\xE4\xB8\xAD\\logo.bmp";  // C:\中\logo.bmp in UTF-8
  FakeControls c;
  c.files[utf8Picture] = Bitmap(0x112233);
  c.answers = {utf8Picture};
  RunBrowseClick(c, "C:\\Tools", IsGbkLeadByte, IsUtf8LeadByte);
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shownName, "logo.bmp");
}

// ---- Under WOW64 ---------------------------------------------------------------------------

// What a 32-bit program reads: System32 shows it the SysWOW64 file, Sysnative the 64-bit one.
const std::string kWindows = "C:\\Windows";
const std::string kSystem32Logo = "C:\\Windows\\System32\\oobe\\info\\logo.bmp";
const std::string kSysnativeLogo = "C:\\Windows\\Sysnative\\oobe\\info\\logo.bmp";
constexpr uint32_t k32BitColour = 0x323232, k64BitColour = 0x646464;

TEST(RunBrowseClickUnderWow64, ASystem32LogoIsPreviewedFromThe64BitFile) {
  FakeControls c;
  c.files[kSystem32Logo] = Bitmap(k32BitColour);
  c.files[kSysnativeLogo] = Bitmap(k64BitColour);
  c.answers = {kSystem32Logo};
  Click(c, "C:\\Tools", Wow64LogoPaths(kWindows, IsGbkLeadByte));
  EXPECT_EQ(c.editText, kSystem32Logo);
  EXPECT_EQ(c.reads, std::vector<std::string>{kSysnativeLogo});
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shown->at(0, 0), k64BitColour);
}

struct PathCase {
  const char* what;
  std::string chosen, field, read;  // read under WOW64; without it field and read are `chosen`
};

std::vector<PathCase> PathCases() {
  const std::string system32 = "C:\\Windows\\System32\\", sysnative = "C:\\Windows\\Sysnative\\";
  const std::string nameTo259 = std::string(259 - system32.size() - 4, 'x') + ".bmp";  // after system32
  const std::string nameTo258 = nameTo259.substr(1);
  return {
      {"System32", kSystem32Logo, kSystem32Logo, kSysnativeLogo},
      {"Sysnative", kSysnativeLogo, kSystem32Logo, kSysnativeLogo},
      {"any case, double-byte name with a 0x5C trail byte", "c:\\windows\\SYSNATIVE\\oobe\\标志乗.bmp",
       "c:\\windows\\System32\\oobe\\标志乗.bmp", "c:\\windows\\Sysnative\\oobe\\标志乗.bmp"},
      {"SysWOW64", "C:\\Windows\\SysWOW64\\logo.bmp", "C:\\Windows\\SysWOW64\\logo.bmp",
       "C:\\Windows\\SysWOW64\\logo.bmp"},
      {"outside the Windows folder", kPicture, kPicture, kPicture},
      // Through Sysnative it would not fit in MAX_PATH: left, and read, as it is.
      {"259 bytes below System32", system32 + nameTo259, system32 + nameTo259, system32 + nameTo259},
      {"258 bytes below System32", system32 + nameTo258, system32 + nameTo258, sysnative + nameTo258},
      {"259 bytes below Sysnative", sysnative + nameTo258, system32 + nameTo258, sysnative + nameTo258},
  };
}

// Sysnative means nothing to the 64-bit programs that read the saved path. The dialog keeps
// the name as chosen, and a cancelled second click shows the kept file the same way again.
TEST(RunBrowseClickUnderWow64, TheFieldKeepsTheSystem32FormAndThePreviewReadsThroughSysnative) {
  for (const PathCase& p : PathCases()) {
    FakeControls c;
    c.answers = {p.chosen, std::nullopt};
    const LogoPathMapping paths = Wow64LogoPaths(kWindows, IsGbkLeadByte);
    Click(c, "C:\\Tools", paths);
    Click(c, "C:\\Tools", paths);
    EXPECT_EQ(c.editText, p.field) << p.what;
    EXPECT_EQ(c.reads, (std::vector<std::string>{p.read, p.read})) << p.what;
    EXPECT_EQ(c.Prefill(1), p.chosen) << p.what;
  }
}

TEST(RunBrowseClickWithoutWow64, EveryPathStaysAsChosen) {
  for (const PathCase& p : PathCases()) {
    FakeControls c;
    c.answers = {p.chosen};
    Click(c, "C:\\Tools");
    EXPECT_EQ(c.editText, p.chosen) << p.what;
    EXPECT_EQ(c.reads, std::vector<std::string>{p.chosen}) << p.what;
  }
}

// The system's lead-byte rule decides where characters end: "D:\<81>" is a one-byte name in a
// single-byte code page, but in code page 936 0x81 and the backslash after it are one character.
TEST(Wow64LogoPaths, UsesTheGivenLeadByteRule) {
  const std::string windows = "D:\\\x81";
  const std::string chosen = windows + "\\Sysnative\\a.bmp";
  const auto singleByte = [](unsigned char) { return false; };
  EXPECT_EQ(Wow64LogoPaths(windows, singleByte).stored(chosen), windows + "\\System32\\a.bmp");
  EXPECT_EQ(Wow64LogoPaths(windows, IsGbkLeadByte).stored(chosen), chosen);
}

}  // namespace
}  // namespace tessivar
