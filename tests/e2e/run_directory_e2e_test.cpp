// The program started from awkward folders: double-byte names with a 0x5C trail byte, and a
// path of the longest length Windows gives a program (259 characters).
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace tessivar::e2e {
namespace {

class RunDirectoryTest : public AppTest {
 protected:
  void TearDown() override {
    AppTest::TearDown();
    if (!exe_.empty()) DeleteFileW(Wide(exe_).c_str());
    for (auto dir = folders_.rbegin(); dir != folders_.rend(); ++dir) RemoveDirectoryW(Wide(*dir).c_str());
  }

  // Copies the program so that its full path is exactly `length` bytes, in folders whose
  // names are made of "乗" (81 5C) and ASCII; the program under test becomes that copy.
  void PlaceProgramAt(size_t length) {
    const std::string fileName = "\\tessivar.exe";
    std::string dir = TestProgramDirectory() + "\\rd" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(Wide(dir).c_str(), nullptr));
    folders_.push_back(dir);
    while (dir.size() + fileName.size() < length) {
      const size_t room = length - dir.size() - fileName.size() - 1;  // minus the backslash
      std::string name;
      while (name.size() + 2 <= room && name.size() < 40) name += "乗";
      while (name.size() < room && name.size() < 42) name += 'x';
      dir += "\\" + name;
      ASSERT_TRUE(CreateDirectoryW(Wide(dir).c_str(), nullptr)) << GetLastError() << " at length " << dir.size();
      folders_.push_back(dir);
    }
    exe_ = dir + fileName;
    ASSERT_EQ(exe_.size(), length);
    ASSERT_TRUE(CopyFileW(Wide(TessivarPath()).c_str(), Wide(exe_).c_str(), FALSE)) << GetLastError();
    app.SetProgram(exe_);
  }

  std::string exe_;
  std::vector<std::string> folders_;
};

TEST_F(RunDirectoryTest, AProgramPathOf259BytesWithTrailBytesStartsAndEndsCleanly) {
  ASSERT_NO_FATAL_FAILURE(PlaceProgramAt(259));
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  EXPECT_EQ(WindowText(app.MainWindow()), "Tessivar v1.01");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_EQ(app.WaitForExit(), 0u);
}

}  // namespace
}  // namespace tessivar::e2e
