#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logo/bmp_decoder.h"
#include "logo/browse.h"
#include "logo/picture_format.h"
#include "base/double_byte.h"
#include "tests/pictures/bmp_writer.h"

namespace tessivar {
namespace {

// The controls of a click, with a scripted dialog, a file system in memory and a picture
// box that shows what the bitmap decoder makes of its bytes.
class FakeControls : public BrowseTarget {
 public:
  std::map<std::string, ByteBuffer> files;
  std::vector<std::optional<std::string>> answers;  // per dialog: the accepted path, or cancel
  std::vector<FileDialogSettings> seenSettings;      // as each dialog was shown
  std::vector<std::string> seenPrefill;
  std::string editText;
  int setPictureCalls = 0;
  std::optional<Image> shown;

  FileDialogSettings& DialogSettings() override { return settings_; }
  bool ShowFileDialog() override {
    seenSettings.push_back(settings_);
    FileDialogRequest request = BuildFileDialogRequest(settings_, IsGbkLeadByte);
    seenPrefill.emplace_back(request.fileName.data());
    const std::optional<std::string> answer = answers.at(seenSettings.size() - 1);
    if (!answer) return false;
    request.fileName.fill('\0');
    std::copy(answer->begin(), answer->end(), request.fileName.begin());
    AcceptFileName(request.fileName, &settings_);
    return true;
  }
  std::string LogoPath() override { return editText; }
  void SetLogoPath(const std::string& text) override { editText = text; }
  ByteBuffer ReadWholeFile(const std::string& path) override {
    const auto f = files.find(path);
    return f == files.end() ? ByteBuffer{} : f->second;
  }
  void SetPicture(ByteBuffer bytes) override {
    ++setPictureCalls;
    shown.reset();
    Image image;
    if (DetectPictureFormat(bytes.data(), bytes.size()) == PictureFormat::Bmp &&
        DecodeBmp(bytes.data(), bytes.size(), ClipSize{}, &image))
      shown = image;
  }

 private:
  FileDialogSettings settings_;
};

ByteBuffer Bitmap(uint32_t colour) {
  test_pictures::BmpSpec layout;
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
  c.DialogSettings().filter = "x|y";
  RunBrowseClick(c, "C:");
  RunBrowseClick(c, "C:");
  ASSERT_EQ(c.seenSettings.size(), 2u);
  for (const FileDialogSettings& s : c.seenSettings) {
    EXPECT_EQ(s.filter, "OEM\xCD\xBC\xB1\xEA|*.Bmp");
    EXPECT_EQ(s.title, "\xD1\xA1\xD4\xF1\xCD\xBC\xB1\xEA\xCE\xC4\xBC\xFE\xA3\xBA");  // 选择图标文件：
    EXPECT_EQ(s.initialDirectory, "C:\\OEMLOGO");
  }
}

TEST(RunBrowseClick, FirstCancelLeavesEverythingEmpty) {
  FakeControls c;
  c.answers = {std::nullopt};
  RunBrowseClick(c, "D:\\Tools");
  EXPECT_EQ(c.editText, "");
  EXPECT_EQ(c.setPictureCalls, 0);
  EXPECT_EQ(c.seenPrefill[0], "");
}

TEST(RunBrowseClick, AcceptedPictureIsShownAndItsPathPrefillsTheNextDialog) {
  FakeControls c;
  c.files[kPicture] = Bitmap(0x112233);
  c.answers = {kPicture, std::nullopt};
  RunBrowseClick(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shown->at(0, 0), 0x112233u);

  RunBrowseClick(c, "C:\\Tools");
  EXPECT_EQ(c.seenPrefill[1], kPicture);
}

TEST(RunBrowseClick, AcceptedFileThatIsNoPictureClearsTheEarlierOne) {
  for (const ByteBuffer& content : {ByteBuffer{'h', 'e', 'l', 'l', 'o', '\n', 'x'}, ByteBuffer{},
                                    ByteBuffer{0x42, 0x4D, 0, 0, 0}}) {
    FakeControls c;
    c.files[kPicture] = Bitmap(0x112233);
    c.files[kText] = content;
    c.answers = {kPicture, kText};
    RunBrowseClick(c, "C:\\Tools");
    ASSERT_TRUE(c.shown);
    RunBrowseClick(c, "C:\\Tools");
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
  RunBrowseClick(c, "C:\\Tools");
  c.editText = "something else";

  c.files[kPicture] = Bitmap(0x445566);
  RunBrowseClick(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  ASSERT_TRUE(c.shown);
  EXPECT_EQ(c.shown->at(1, 1), 0x445566u);

  c.files.erase(kPicture);
  RunBrowseClick(c, "C:\\Tools");
  EXPECT_EQ(c.editText, kPicture);
  EXPECT_EQ(c.setPictureCalls, 3);
  EXPECT_FALSE(c.shown);
  EXPECT_EQ(c.DialogSettings().fileName, kPicture);
}

}  // namespace
}  // namespace tessivar
