// The export commands apart from Windows: the check of the boxes, the save-file dialog they
// ask for, and what reaches the file and the message box.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"
#include "oeminfo/export_command.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/oem_record.h"

namespace tessivar {

void PrintTo(ExportFormat format, std::ostream* out) { *out << (format == ExportFormat::RegFile ? ".reg" : ".xml"); }

namespace {

// The commdlg.h values, spelled out so that a wrong constant in the program shows.
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8, OFN_ENABLEHOOK = 0x20,
                   OFN_PATHMUSTEXIST = 0x800, OFN_EXPLORER = 0x80000, OFN_ENABLESIZING = 0x800000;

constexpr uint32_t kAccessDenied = 5, kNoUnicodeTranslation = 1113, kFilenameTooLong = 206;

// A stand-in for the dialog, the code page and the file system that records what it is asked.
class FakeTarget : public ExportTarget {
 public:
  Choice ChooseFile(FileDialogRequest request) override {
    requests.push_back(request);
    if (duringDialog) duringDialog();
    return choice;
  }
  // Every byte one UTF-16 unit: enough to see which text went where.
  uint32_t Widen(const std::string& text, std::u16string* wide) override {
    ++widened;
    if (widenError) return widenError;
    wide->assign(text.begin(), text.end());
    return 0;
  }
  uint32_t WriteWholeFile(const std::string& path, const std::string& bytes) override {
    writes.push_back({path, bytes});
    return writeError;
  }
  std::string DescribeError(uint32_t error) const override { return "error " + std::to_string(error); }

  Choice choice;
  uint32_t widenError = 0, writeError = 0;
  std::function<void()> duringDialog;
  std::vector<FileDialogRequest> requests;
  int widened = 0;
  std::vector<std::pair<std::string, std::string>> writes;
};

class ExportCommand : public ::testing::TestWithParam<ExportFormat> {
 protected:
  ExportCommand() {
    const char* const texts[] = {"DELL(戴尔)",   "  Inspiron 1420  ", "周一至周五 8点30至17点30",
                                 "800-858-2060", "www.dell.com.cn",   "C:\\OEMLOGO\\乗.bmp"};
    for (std::size_t i = 0; i < kOemFieldCount; ++i) boxes[kOemRecord[i].editBox] = texts[i];
    target.choice.path = "C:\\导出\\OEMInformation.x";
  }

  void Run() {
    RunExport(
        GetParam(), [this](Control c) { return boxes[c]; }, "C:\\程序", IsGbkLeadByte, target,
        [this](const Message& m) { shown.push_back(m); });
  }

  // The file's bytes for the boxes' texts, widened as the fake does.
  std::string FileOf(const std::map<Control, std::string>& texts) {
    WideFieldTexts wide;
    for (std::size_t i = 0; i < kOemFieldCount; ++i) {
      const std::string& t = texts.at(kOemRecord[i].editBox);
      wide[i].assign(t.begin(), t.end());
    }
    return BuildExportFile(GetParam(), wide);
  }

  // The program's words, and the system's kept apart (they are not converted on the way).
  void ExpectShown(const std::string& text, uint32_t flags, const std::string& systemWords = "") {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].systemWords, systemWords);
    EXPECT_EQ(shown[0].flags, flags);
    EXPECT_STREQ(shown[0].title, "提示");
  }

  std::map<Control, std::string> boxes;
  FakeTarget target;
  std::vector<Message> shown;
};

TEST_P(ExportCommand, WritesTheBoxesTextsToTheChosenFileAndSaysSo) {
  Run();
  ASSERT_EQ(target.requests.size(), 1u);
  ASSERT_EQ(target.writes.size(), 1u);
  EXPECT_EQ(target.writes[0].first, "C:\\导出\\OEMInformation.x");
  EXPECT_EQ(target.writes[0].second, FileOf(boxes));
  ExpectShown("导出成功！", 0x40);
}

TEST_P(ExportCommand, AnEmptyBoxStopsBeforeTheDialogWithTheSavesMessage) {
  for (const OemField& empty : kOemRecord) {
    SCOPED_TRACE(empty.valueName);
    const std::string kept = boxes[empty.editBox];
    boxes[empty.editBox] = "";
    shown.clear();
    Run();
    EXPECT_TRUE(target.requests.empty());
    EXPECT_TRUE(target.writes.empty());
    ExpectShown("需要填写完整！", 0x10);
    boxes[empty.editBox] = kept;
  }
}

TEST_P(ExportCommand, ACancelledDialogWritesAndShowsNothing) {
  target.choice = {};
  Run();
  EXPECT_EQ(target.requests.size(), 1u);
  EXPECT_EQ(target.widened, 0);
  EXPECT_TRUE(target.writes.empty());
  EXPECT_TRUE(shown.empty());
}

// Whatever fails, the box names the export and gives the system's words for the first error.
TEST_P(ExportCommand, AFailureIsReportedWithTheSystemsWords) {
  struct Case {
    const char* what;
    ExportTarget::Choice choice;
    uint32_t widenError, writeError;
    bool written;
    uint32_t reported;
  } cases[] = {
      {"dialog", {"", kFilenameTooLong}, 0, 0, false, kFilenameTooLong},
      {"conversion", {"C:\\a.x", 0}, kNoUnicodeTranslation, 0, false, kNoUnicodeTranslation},
      {"write", {"C:\\a.x", 0}, 0, kAccessDenied, true, kAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target = FakeTarget();
    target.choice = c.choice;
    target.widenError = c.widenError;
    target.writeError = c.writeError;
    shown.clear();
    Run();
    EXPECT_EQ(target.writes.size(), c.written ? 1u : 0u);
    ExpectShown("导出失败！", 0x10, "error " + std::to_string(c.reported));
  }
}

// The dialog's own failures are no system errors: the system's words for the same number
// would tell of something else ("找不到文件" for 2, an initialisation failure).
TEST_P(ExportCommand, ADialogFailureIsReportedWithWordsThatFitIt) {
  struct Case {
    uint32_t dialogError;
    std::string text, systemWords;
  } cases[] = {
      {0x0002, "导出失败！\r\n无法显示“另存为”对话框（通用对话框错误 0x0002）。", ""},  // CDERR_INITIALIZATION
      {0xFFFF, "导出失败！\r\n无法显示“另存为”对话框（通用对话框错误 0xFFFF）。", ""},  // CDERR_DIALOGFAILURE
      {0x3001, "导出失败！\r\n无法显示“另存为”对话框（通用对话框错误 0x3001）。", ""},  // FNERR_SUBCLASSFAILURE
      {0x0009, "导出失败！", "error 8"},    // CDERR_MEMALLOCFAILURE: no memory
      {0x3002, "导出失败！", "error 123"},  // FNERR_INVALIDFILENAME
      {0x3003, "导出失败！", "error 206"},  // FNERR_BUFFERTOOSMALL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialogError);
    target = FakeTarget();
    target.choice = {"", 0, c.dialogError};
    shown.clear();
    Run();
    EXPECT_EQ(target.widened, 0);
    EXPECT_TRUE(target.writes.empty());
    ExpectShown(c.text, 0x10, c.systemWords);
  }
}

// The dialog is modal but the boxes are not out of reach (a WM_SETTEXT from outside): what
// was checked is what is written, never an empty box that appeared meanwhile.
TEST_P(ExportCommand, TheTextsAreThoseCheckedBeforeTheDialog) {
  const auto checked = boxes;
  target.duringDialog = [this] {
    boxes[Control::BrandBox] = "";
    boxes[Control::LogoPathBox] = "D:\\另一个.bmp";
  };
  Run();
  ASSERT_EQ(target.writes.size(), 1u);
  EXPECT_EQ(target.writes[0].second, FileOf(checked));
  ExpectShown("导出成功！", 0x40);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ExportCommand, ::testing::Values(ExportFormat::RegFile, ExportFormat::AnswerFile),
                         [](const auto& info) { return info.param == ExportFormat::RegFile ? "Reg" : "Answer"; });

TEST(ExportDialogRequest, OffersTheFormatsFileInTheRunDirectoryAndAsksBeforeReplacing) {
  struct Case {
    ExportFormat format;
    std::string filterList, fileName, extension;
  } cases[] = {
      {ExportFormat::RegFile, std::string("注册表文件 (*.reg)\0*.reg\0\0", 26), "OEMInformation.reg", "reg"},
      {ExportFormat::AnswerFile, std::string("应答文件 (*.xml)\0*.xml\0\0", 24), "OEMInformation.xml", "xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    const FileDialogRequest r = ExportDialogRequest(c.format, "C:\\工具\\乗", IsGbkLeadByte);
    // A save: no "file must exist", and the current directory stays where it was.
    EXPECT_EQ(r.flags, OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST |
                           OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
    EXPECT_EQ(r.filterList, c.filterList);
    EXPECT_EQ(r.filterIndex, 1u);
    EXPECT_EQ(std::string(r.fileName.data()), c.fileName);
    EXPECT_EQ(r.initialDirectory, "C:\\工具\\乗");
    EXPECT_EQ(r.defaultExtension, c.extension);
    EXPECT_EQ(r.title, "");  // the system's own "另存为"
  }
}

TEST(ExportDialogRequest, ADriveRootOpensAtTheRootNotTheDrivesCurrentFolder) {
  EXPECT_EQ(ExportDialogRequest(ExportFormat::RegFile, "E:", IsGbkLeadByte).initialDirectory, "E:\\");
  EXPECT_EQ(ExportDialogRequest(ExportFormat::RegFile, "", IsGbkLeadByte).initialDirectory, "");
}

}  // namespace
}  // namespace tessivar
