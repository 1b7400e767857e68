#pragma once
// How an export writes its file, and a copy of the OEM key its own: in a folder held open from
// the first step to the last, under a temporary name first, then renamed into place through
// the temporary file's handle. No Windows here: the folder is reached through FolderSteps
// (oeminfo/held_folder_win.h holds one with Windows's).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/double_byte.h"

namespace tessivar {

// Longest path the ANSI file functions take, in bytes, without the terminating NUL.
constexpr std::size_t kMaxPathLength = 259;

// Where to write a file before it takes the place of `target` (a full path), so that the target
// is either the old file or the whole new one: in the same folder, hence on the same volume.
// The name carries `unique` in hex: "<target>.<8 hex digits>.tmp", or where that is too long
// "~<hex>.tmp" in the target's folder with as many digits as fit, never the target's own name.
// So a "<target>.tmp" of anybody's is never the name. Nothing when no such name fits
// kMaxPathLength; the export then refuses the target rather than write it in place.
std::optional<std::string> TemporaryPathBeside(const std::string& target, const LeadBytePredicate& isLeadByte,
                                               uint32_t unique);

// The folder part of `target`, its last backslash included ("" when it has none).
std::string FolderOf(const std::string& target, const LeadBytePredicate& isLeadByte);

// One folder as a write reaches it (Windows in the program, a fake in tests): held open by the
// caller from before the first step to after the last, so that it can be neither moved nor
// replaced meanwhile. Names are of files in it; error codes are the system's, 0 for none.
class FolderSteps {
 public:
  virtual ~FolderSteps() = default;
  // A new file `name` holding `bytes`, on the disk: the temporary file, kept open and shared
  // with nobody for writing until it is renamed or deleted. ERROR_FILE_EXISTS when something
  // has that name. A failure leaves nothing of its own.
  virtual uint32_t CreateTemporary(const std::string& name, const std::string& bytes) = 0;
  // The temporary file takes the name `name`, through its handle, and is closed. With
  // `replace`, in the place of a file of that name, whose attributes it keeps; without,
  // ERROR_ALREADY_EXISTS when the name is taken. ERROR_SHARING_VIOLATION while another program
  // holds the file it would replace.
  virtual uint32_t RenameTemporary(const std::string& name, bool replace) = 0;
  // The temporary file deleted through its handle, and closed.
  virtual void DeleteTemporary() = 0;
  // A short wait before the next try of a step that another program held up.
  virtual void Pause() = 0;
};

// Names tried for the temporary file, from `unique` on, while each is taken.
constexpr uint32_t kTemporaryNameTries = 100;
// Tries of the renaming while another program holds the target (a virus scanner, a sync
// client), a Pause between two.
constexpr int kHeldTargetTries = 10;

// Writes `bytes` to a new file beside `target` (TemporaryPathBeside, the next number while a
// name is taken) in `folder`, the target's folder, and renames it to the target's name, in the
// place of any file there. Leaves at `target` either all of `bytes` or what was there before,
// and no file of its own.
uint32_t WriteFileInPlaceOf(const std::string& target, const std::string& bytes, uint32_t unique,
                            const LeadBytePredicate& isLeadByte, FolderSteps& folder);

// Writes a new file `name` (ASCII) in `folder` holding all of `bytes`, or nothing: through a
// temporary file as above, never in the place of another. ERROR_ALREADY_EXISTS when the name
// is taken.
uint32_t WriteNewFile(const std::string& name, const std::string& bytes, uint32_t unique, FolderSteps& folder);

}  // namespace tessivar
