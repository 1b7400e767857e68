// The export's write apart from Windows: the new file beside the target under a name of its
// own, then renamed into the target's place, in a folder that other programs use too.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/double_byte.h"
#include "oeminfo/export_file_write.h"

namespace tessivar {
namespace {

// winerror.h, spelled out so that a wrong constant in the program shows.
constexpr uint32_t kAccessDenied = 5, kSharingViolation = 32, kFileExists = 80, kDiskFull = 112, kAlreadyExists = 183;

const std::string kTarget = "C:\\部署\\OEMInformation.reg";
constexpr uint32_t kUnique = 0x00C0FFEE;

TEST(TemporaryPathBeside, AppendsTheNumberWhileThePathFitsElseUsesAShortNameInTheSameFolder) {
  const std::string folder233 = "C:\\" + std::string(229, 'd') + "\\";  // 233 bytes with its backslash
  // 乗 is 81 5C: a cut at its trail byte would make a name that is not in the target's folder.
  const std::string folder233Dbcs = "C:\\" + std::string(227, 'd') + "\x81\x5C\\";
  const std::string folder253 = "C:\\" + std::string(249, 'd') + "\\";
  const std::string folder254 = "C:\\" + std::string(250, 'd') + "\\";
  constexpr uint32_t kNumber = 0x1234ABCD;
  struct Case {
    std::string target;
    uint32_t unique;
    std::optional<std::string> expected;
  } cases[] = {
      {"C:\\Users\\admin\\oem.reg", kNumber, std::string("C:\\Users\\admin\\oem.reg.1234abcd.tmp")},
      {"D:\\部署\\乗.xml", 7, std::string("D:\\部署\\乗.xml.00000007.tmp")},
      {folder233 + "1234567890123", kNumber, folder233 + "1234567890123.1234abcd.tmp"},  // 259 bytes
      {folder233 + "12345678901234", kNumber, folder233 + "~1234abcd.tmp"},             // 260: too long
      {folder233Dbcs + "a\x81\x5C\x81\x5Cz" + std::string(10, 'x') + ".reg", kNumber, folder233Dbcs + "~1234abcd.tmp"},
      // as many digits as fit, the last ones
      {folder253 + "x.reg", kNumber, folder253 + "~d.tmp"},
      {"C:\\" + std::string(247, 'd') + "\\x.reg", kNumber, "C:\\" + std::string(247, 'd') + "\\~bcd.tmp"},
      // never the target's own name, whatever its case
      {folder253 + "~d.tmp", kNumber, folder253 + "~e.tmp"},
      {folder253 + "~D.TMP", kNumber, folder253 + "~e.tmp"},
      {folder254 + "x", kNumber, std::nullopt},  // 259 bytes: no short name fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(TemporaryPathBeside(c.target, IsGbkLeadByte, c.unique), c.expected);
    if (c.expected) {
      EXPECT_LE(c.expected->size(), kMaxPathLength);
    }
  }
}

TEST(FolderOf, IsThePathUpToItsLastBackslashThatIsNoTrailByte) {
  struct Case {
    std::string path, folder;
  } cases[] = {
      {"C:\\部署\\OEMInformation.reg", "C:\\部署\\"},
      {"C:\\oem.reg", "C:\\"},
      {"D:\\乗\\乗.reg", "D:\\乗\\"},  // 乗's trail byte 0x5C is no separator
      {"D:\\a\\乗", "D:\\a\\"},
      {"\\\\server\\share\\oem.reg", "\\\\server\\share\\"},
      {"oem.reg", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path, IsGbkLeadByte), c.folder) << c.path;
}

// One folder's files, held open by the write, and what other programs do to them meanwhile.
class FakeFolder : public FolderSteps {
 public:
  uint32_t CreateTemporary(const std::string& name, const std::string& bytes) override {
    steps.push_back("create " + name);
    if (files.count(name)) return kFileExists;
    if (createError) return createError;
    files[name] = bytes;
    temporary = name;
    return 0;
  }
  uint32_t RenameTemporary(const std::string& name, bool replace) override {
    steps.push_back((replace ? "replace " : "rename to ") + name);
    if (heldRenames > 0) {
      --heldRenames;
      return kSharingViolation;
    }
    if (renameError) return renameError;
    if (!replace && files.count(name)) return kAlreadyExists;
    files[name] = files[temporary];
    files.erase(temporary);
    temporary.clear();
    return 0;
  }
  void DeleteTemporary() override {
    steps.push_back("delete " + temporary);
    files.erase(temporary);
    temporary.clear();
  }
  void Pause() override { ++pauses; }

  std::map<std::string, std::string> files;
  std::string temporary;
  uint32_t createError = 0, renameError = 0;
  int heldRenames = 0;
  std::vector<std::string> steps;
  int pauses = 0;
};

const std::string kTargetName = "OEMInformation.reg";  // kTarget's name in its folder

// The temporary file's name in the target's folder.
std::string Temporary(uint32_t unique) {
  return TemporaryPathBeside(kTarget, IsGbkLeadByte, unique)->substr(kTarget.size() - kTargetName.size());
}

uint32_t Write(FakeFolder& folder, const std::string& bytes = "new") {
  return WriteFileInPlaceOf(kTarget, bytes, kUnique, IsGbkLeadByte, folder);
}

TEST(WriteFileInPlaceOf, LeavesOtherFilesBesideTheTargetAlone) {
  // A leftover of a crash under the fixed name of old, and names this write would pick first.
  FakeFolder folder;
  folder.files = {{kTargetName, "old"},
                  {kTargetName + ".tmp", "leftover"},
                  {Temporary(kUnique), "somebody's"},
                  {Temporary(kUnique + 1), "another's"}};
  EXPECT_EQ(Write(folder), 0u);
  EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kTargetName, "new"},
                                                              {kTargetName + ".tmp", "leftover"},
                                                              {Temporary(kUnique), "somebody's"},
                                                              {Temporary(kUnique + 1), "another's"}}));
  EXPECT_EQ(folder.steps, (std::vector<std::string>{"create " + Temporary(kUnique), "create " + Temporary(kUnique + 1),
                                                    "create " + Temporary(kUnique + 2), "replace " + kTargetName}));
}

TEST(WriteFileInPlaceOf, GivesUpWhenEveryNameIsTaken) {
  FakeFolder folder;
  folder.files[kTargetName] = "old";
  for (uint32_t i = 0; i < kTemporaryNameTries; ++i) folder.files[Temporary(kUnique + i)] = "taken";
  const auto before = folder.files;
  EXPECT_EQ(Write(folder), kFileExists);
  EXPECT_EQ(folder.files, before);
  EXPECT_EQ(folder.steps.size(), kTemporaryNameTries);
}

TEST(WriteFileInPlaceOf, RenamesTheNewFileOverATargetOrIntoAnEmptyPlace) {
  // One rename that replaces whatever has the name by then: a file the dialog asked about, or
  // one that another program made since.
  for (const bool targetThere : {true, false}) {
    SCOPED_TRACE(targetThere);
    FakeFolder folder;
    if (targetThere) folder.files[kTargetName] = "old";
    EXPECT_EQ(Write(folder), 0u);
    EXPECT_EQ(folder.steps, (std::vector<std::string>{"create " + Temporary(kUnique), "replace " + kTargetName}));
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kTargetName, "new"}}));
  }
}

TEST(WriteFileInPlaceOf, WaitsBrieflyForATargetThatAnotherProgramHolds) {
  struct Case {
    int heldRenames;
    uint32_t error;
    int pauses;
    std::string target;
  } cases[] = {
      {3, 0, 3, "new"},  // let go after a moment
      {kHeldTargetTries, kSharingViolation, kHeldTargetTries - 1, "old"},
      {1000, kSharingViolation, kHeldTargetTries - 1, "old"},  // held for good
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldRenames);
    FakeFolder folder;
    folder.files[kTargetName] = "old";
    folder.heldRenames = c.heldRenames;
    EXPECT_EQ(Write(folder), c.error);
    EXPECT_EQ(folder.pauses, c.pauses);
    // Only the target is left: the new file goes when it could not take its place.
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kTargetName, c.target}}));
  }
}

TEST(WriteFileInPlaceOf, AFailureLeavesTheTargetAsItWasAndDeletesTheNewFileThroughItsHandle) {
  struct Case {
    const char* what;
    uint32_t createError, renameError;
    uint32_t error;
    std::vector<std::string> lastSteps;
  } cases[] = {
      // CreateTemporary leaves nothing of its own when writing fails.
      {"disk full", kDiskFull, 0, kDiskFull, {"create " + Temporary(kUnique)}},
      {"renaming refused", 0, kAccessDenied, kAccessDenied, {"replace " + kTargetName, "delete " + Temporary(kUnique)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFolder folder;
    folder.files[kTargetName] = "old";
    folder.createError = c.createError;
    folder.renameError = c.renameError;
    EXPECT_EQ(Write(folder), c.error);
    EXPECT_EQ(folder.pauses, 0);  // not a held target: no second try
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{{kTargetName, "old"}}));
    ASSERT_GE(folder.steps.size(), c.lastSteps.size());
    EXPECT_EQ(std::vector<std::string>(folder.steps.end() - static_cast<std::ptrdiff_t>(c.lastSteps.size()),
                                       folder.steps.end()),
              c.lastSteps);
  }
}

TEST(WriteNewFile, WritesThroughATemporaryFileAndNeverInThePlaceOfAnother) {
  const std::string name = "OEMInformation-20240501-134507-123.reg";
  const std::string temporary = name + ".00c0ffee.tmp";
  FakeFolder fresh;
  EXPECT_EQ(WriteNewFile(name, "copy", kUnique, fresh), 0u);
  EXPECT_EQ(fresh.steps, (std::vector<std::string>{"create " + temporary, "rename to " + name}));
  EXPECT_EQ(fresh.files, (std::map<std::string, std::string>{{name, "copy"}}));

  FakeFolder taken;
  taken.files[name] = "another copy";
  EXPECT_EQ(WriteNewFile(name, "copy", kUnique, taken), kAlreadyExists);
  EXPECT_EQ(taken.steps, (std::vector<std::string>{"create " + temporary, "rename to " + name, "delete " + temporary}));
  EXPECT_EQ(taken.files, (std::map<std::string, std::string>{{name, "another copy"}}));
}

TEST(WriteFileInPlaceOf, RefusesAFolderTooDeepForAnyName) {
  FakeFolder folder;
  const std::string deep = "C:\\" + std::string(250, 'd') + "\\x";
  EXPECT_EQ(WriteFileInPlaceOf(deep, "new", kUnique, IsGbkLeadByte, folder), 206u);
  EXPECT_TRUE(folder.steps.empty());
}

}  // namespace
}  // namespace tessivar
