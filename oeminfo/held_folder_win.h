#pragma once
// A folder held open by its handle while files are written in it: not shared for deleting, so
// that neither it nor a folder above it can be moved, removed or replaced by a link meanwhile,
// and every step in it goes relative to that handle, never again by its path. The export writes
// its file so (oeminfo/export_file_write.h), and the copies of the OEM key theirs.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/unique_handle_win.h"
#include "oeminfo/export_file_write.h"

namespace tessivar {

class HeldFolder {
 public:
  enum class AtLink {
    Refuse,  // a folder that is a link of any kind (a reparse point) is refused
    Follow,  // for a folder whose links only administrators make, %ProgramData%
  };
  // The folder at `path`; refused when it is no folder, or a link that is not to be followed.
  // Error codes are the system's, 0 for none.
  uint32_t Open(const std::u16string& path, AtLink atLink = AtLink::Refuse);
  // The folder `name` in `parent`, made with `security` where it is missing; refused when it is
  // no folder, or a link.
  uint32_t OpenOrCreateIn(const HeldFolder& parent, const std::u16string& name, PSECURITY_DESCRIPTOR security);

  HANDLE get() const { return handle_.get(); }

  // The names of everything in it but "." and "..".
  uint32_t List(std::vector<std::u16string>* names) const;
  // Removes the file `name` in it; a link, not what it leads to; never a folder.
  uint32_t DeleteFileIn(const std::u16string& name) const;

 private:
  UniqueFile handle_;
};

// A text of the ANSI code page as UTF-16, or the system's error code.
using Widening = std::function<uint32_t(const std::string& text, std::u16string* wide)>;

// The Widening of the process's code page (WidenText's), for names and paths as the system
// gives them and the copies' names.
uint32_t WidenProcessText(const std::string& text, std::u16string* wide);

// The steps of a write in a held folder, with Windows's calls. Names come in the ANSI code page
// and are widened with `widen`.
class HeldFolderSteps : public FolderSteps {
 public:
  HeldFolderSteps(const HeldFolder& folder, Widening widen) : folder_(folder), widen_(std::move(widen)) {}
  ~HeldFolderSteps() override;

  uint32_t CreateTemporary(const std::string& name, const std::string& bytes) override;
  uint32_t RenameTemporary(const std::string& name, bool replace) override;
  void DeleteTemporary() override;
  void Pause() override;

 private:
  const HeldFolder& folder_;
  Widening widen_;
  UniqueFile temporary_;
};

// A number that differs between processes and between two writes of one: where temporary
// names start, so that two programs writing in one folder start from different names.
uint32_t TemporaryNameStart();

}  // namespace tessivar
