#include "oeminfo/export_file_write.h"

#include <algorithm>
#include <functional>

namespace tessivar {
namespace {

// System error codes the write looks at (winerror.h).
constexpr uint32_t kErrorSharingViolation = 32, kErrorLockViolation = 33, kErrorFileExists = 80,
                   kErrorAlreadyExists = 183, kErrorFilenameTooLong = 206;

std::string Hex(uint32_t value, int digits) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

bool NameTaken(uint32_t error) { return error == kErrorFileExists || error == kErrorAlreadyExists; }

// Another program has the target open.
bool HeldUp(uint32_t error) { return error == kErrorSharingViolation || error == kErrorLockViolation; }

// Windows file names ignore case; `lower` holds no upper-case letter.
bool SameFileName(const std::string& lower, const std::string& name) {
  if (lower.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// The temporary file under the first free name `temporaryName` gives, then renamed to `name`;
// deleted through its handle when that fails.
uint32_t WriteThroughTemporary(const std::string& name, const std::string& bytes, bool replace, uint32_t unique,
                               const std::function<std::optional<std::string>(uint32_t)>& temporaryName,
                               FolderSteps& folder) {
  uint32_t error = kErrorFileExists;
  for (uint32_t i = 0; i < kTemporaryNameTries && NameTaken(error); ++i) {
    // A name that is taken is somebody's file, left as it is.
    const std::optional<std::string> temporary = temporaryName(unique + i);
    if (!temporary) return kErrorFilenameTooLong;
    error = folder.CreateTemporary(*temporary, bytes);
  }
  if (error != 0) return error;

  for (int tries = 1;; ++tries) {
    error = folder.RenameTemporary(name, replace);
    if (error == 0 || !HeldUp(error) || tries == kHeldTargetTries) break;
    folder.Pause();
  }
  if (error != 0) folder.DeleteTemporary();
  return error;
}

}  // namespace

// Appending keeps every double-byte character whole. Only when that is too long does the
// folder matter, and it is cut at a backslash that is no trail byte.
std::optional<std::string> TemporaryPathBeside(const std::string& target, const LeadBytePredicate& isLeadByte,
                                               uint32_t unique) {
  std::string beside = target + "." + Hex(unique, 8) + ".tmp";
  if (beside.size() <= kMaxPathLength) return beside;
  const std::string folder = FolderOf(target, isLeadByte);
  const std::string targetName = target.substr(folder.size());
  const std::size_t room = kMaxPathLength - std::min(folder.size(), kMaxPathLength);
  if (room < 6) return std::nullopt;  // "~", a digit, ".tmp"
  const int digits = static_cast<int>(std::min<std::size_t>(8, room - 5));
  std::string name = "~" + Hex(unique, digits) + ".tmp";
  if (SameFileName(name, targetName)) name = "~" + Hex(unique + 1, digits) + ".tmp";  // not the target itself
  return folder + name;
}

std::string FolderOf(const std::string& target, const LeadBytePredicate& isLeadByte) {
  const auto cut = LastSingleByte(target, '\\', isLeadByte);
  return cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
}

uint32_t WriteFileInPlaceOf(const std::string& target, const std::string& bytes, uint32_t unique,
                            const LeadBytePredicate& isLeadByte, FolderSteps& folder) {
  const std::size_t folderLength = FolderOf(target, isLeadByte).size();
  // Any file of that name is replaced: the dialog asked before, and one that appeared since is
  // replaced as well.
  return WriteThroughTemporary(
      target.substr(folderLength), bytes, true, unique,
      [&](uint32_t number) -> std::optional<std::string> {
        const auto path = TemporaryPathBeside(target, isLeadByte, number);
        if (!path) return std::nullopt;
        return path->substr(folderLength);
      },
      folder);
}

uint32_t WriteNewFile(const std::string& name, const std::string& bytes, uint32_t unique, FolderSteps& folder) {
  const auto noLeadBytes = [](unsigned char) { return false; };  // an ASCII name
  return WriteThroughTemporary(
      name, bytes, false, unique, [&](uint32_t number) { return TemporaryPathBeside(name, noLeadBytes, number); },
      folder);
}

}  // namespace tessivar
