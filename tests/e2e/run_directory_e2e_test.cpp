// The program started from awkward folders: double-byte names with a 0x5C trail byte, and a
// path of the longest length Windows gives a program (259 characters), which in the program's
// code page, UTF-8, is far longer than MAX_PATH bytes.
#include <windows.h>
#include <winternl.h>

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

// The current directory of another process, as Windows keeps it in the process's parameters
// (a 32-bit process read by a 32-bit one): the folder a start-up made current. Empty when it
// cannot be read.
std::wstring CurrentDirectoryOf(HANDLE process) {
  using QueryProcess = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<QueryProcess>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  struct BasicInformation {
    LONG exitStatus;
    void* peb;
    ULONG_PTR affinity, priority, processId, parentId;
  } basic{};
  if (!query || query(process, 0 /* ProcessBasicInformation */, &basic, sizeof basic, nullptr) != 0) return {};
  void* parameters = nullptr;  // PEB: 16 bytes of flags and handles, then the parameters
  UNICODE_STRING directory{};  // RTL_USER_PROCESS_PARAMETERS: CurrentDirectory.DosPath at 0x24
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + 0x10, &parameters, sizeof parameters, &read) ||
      !ReadProcessMemory(process, static_cast<char*>(parameters) + 0x24, &directory, sizeof directory, &read)) {
    return {};
  }
  std::wstring text(directory.Length / sizeof(wchar_t), L'\0');
  if (!ReadProcessMemory(process, directory.Buffer, text.data(), directory.Length, &read)) return {};
  return text;
}

// A path of 259 characters in Chinese folders is far longer than MAX_PATH bytes in UTF-8. The
// program's folder is taken from the whole of it, not from a path cut at MAX_PATH bytes (a
// folder above it), and becomes the current directory.
TEST_F(RunDirectoryTest, AProgramPathLongerThanMaxPathBytesGivesItsWholeFolder) {
  ASSERT_NO_FATAL_FAILURE(PlaceProgramAt(259));
  ASSERT_GT(Utf8(exe_).size(), static_cast<size_t>(MAX_PATH));
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  const std::string folder = exe_.substr(0, exe_.find_last_of('\\'));
  EXPECT_EQ(Text(CurrentDirectoryOf(app.process().Handle())), folder + "\\");
}

}  // namespace
}  // namespace tessivar::e2e
