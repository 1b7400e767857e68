#include "weblink/page_opener_win.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

#include "base/code_page_win.h"
#include "base/double_byte_win.h"
#include "base/system_library_win.h"
#include "base/unique_handle_win.h"
#include "weblink/desktop_shell_win.h"
#include "weblink/link_command.h"
#include "weblink/open_route.h"

namespace tessivar {
namespace {

// Every class key the opening road reads is opened here, under the root it names.
UniqueRegKey OpenClassKey(ClassesRoot root, const std::string& subkey) {
  UniqueRegKey key;
  const LSTATUS opened =
      root == ClassesRoot::Merged
          ? RegOpenKeyExA(HKEY_CLASSES_ROOT, subkey.c_str(), 0, KEY_QUERY_VALUE, key.put())
          : RegOpenKeyExA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\Classes\\" + subkey).c_str(), 0, KEY_READ, key.put());
  if (opened != ERROR_SUCCESS) key.release();  // nothing was opened
  return key;
}

// The default value of a class key, as text; nothing when the key cannot be opened or the
// value not read (also when it is longer than a read takes).
std::optional<std::string> ReadClassText(ClassesRoot root, const std::string& subkey) {
  const UniqueRegKey key = OpenClassKey(root, subkey);
  if (!key) return std::nullopt;
  char value[kRegistryValueLimit];
  LONG size = sizeof value;
  if (RegQueryValueA(key.get(), nullptr, value, &size) != ERROR_SUCCESS) return std::nullopt;
  return TextFromRegistryValue(value, size > 0 ? static_cast<size_t>(size) : 0);
}

bool ShellExecuteTarget(const std::string& target, ClassesRoot root, const std::string& className, int showCommand) {
  if (root == ClassesRoot::Merged) {
    auto* execute = system_dll::ShellExecuteA();
    if (execute == nullptr) return false;
    const HINSTANCE result = execute(nullptr, "open", target.c_str(), nullptr, nullptr, showCommand);
    return reinterpret_cast<INT_PTR>(result) > 32;
  }
  // The shell takes the command from this key alone, never from a class of the user's.
  auto* execute = system_dll::ShellExecuteExA();
  const UniqueRegKey classKey = OpenClassKey(root, className);
  if (execute == nullptr || !classKey) return false;
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_CLASSKEY | SEE_MASK_FLAG_NO_UI;
  info.hkeyClass = classKey.get();
  info.lpVerb = "open";
  info.lpFile = target.c_str();
  info.nShow = showCommand;
  return execute(&info) != FALSE;
}

bool IsExistingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

LinkOpeners WindowsOpeners(int showCommand) {
  LinkOpeners openers;
  openers.throughUserShell = [showCommand](const std::string& file, const std::string& arguments) {
    return ShellExecuteThroughDesktop(file, arguments, showCommand);
  };
  openers.readClassText = ReadClassText;
  openers.shellExecute = [showCommand](const std::string& target, ClassesRoot root, const std::string& className) {
    return ShellExecuteTarget(target, root, className, showCommand);
  };
  openers.runCommandLine = [showCommand](const std::string& line) {
    return WinExec(line.c_str(), static_cast<UINT>(showCommand)) > 32;
  };
  openers.isExistingFile = IsExistingFile;
  openers.isLeadByte = IsSystemLeadByte;
  return openers;
}

}  // namespace

bool OpenWebPage(std::string_view address, int showCommand) {
  try {
    // The program's address made the process's, as every text the road reads from the registry
    // is; a copy too: the shell may run messages that change the caller's text meanwhile.
    const std::string target = ProgramText(address);
    if (target.empty()) return false;
    return OpenTarget(target, ChooseOpenRoute(ExamineDesktopShell()), WindowsOpeners(showCommand));
  } catch (...) {
    return false;
  }
}

}  // namespace tessivar
