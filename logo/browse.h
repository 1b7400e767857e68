#pragma once
// The click on the browse button, apart from Windows: the controls it reaches come in through BrowseTarget.

#include <array>
#include <functional>
#include <string>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"
#include "logo/byte_buffer.h"

namespace tessivar {

extern const char kLogoDialogTitle[];
extern const char kLogoFilter[];
extern const char kLogoFolder[];

class BrowseTarget {
 public:
  virtual ~BrowseTarget() = default;
  // The file name the logo's file-dialog control keeps between clicks: the last one accepted, "" before any.
  virtual std::string KeptFileName() = 0;
  virtual void KeepFileName(const std::string& path) = 0;
  // The modal open-file dialog; true when a file was accepted, whose path then fills the
  // request's file-name buffer.
  virtual bool ShowFileDialog(FileDialogRequest& request) = 0;
  virtual std::string LogoPath() = 0;  // the text of the logo path box
  virtual void SetLogoPath(const std::string& text) = 0;
  virtual ByteBuffer ReadWholeFile(const std::string& path) = 0;
  // Of the logo preview, which keeps the bytes: handing them over spares a copy of the whole file.
  // `fileName` is what the preview tells screen readers it shows.
  virtual void SetPicture(ByteBuffer bytes, const std::string& fileName) = 0;
};

// The open-file dialog of the click: the logo filter, opening in the run directory's OEMLOGO
// folder and offering `keptFileName`. `isLeadByte` divides the filter.
FileDialogRequest LogoDialogRequest(const std::string& runDirectory, const std::string& keptFileName,
                                    const LeadBytePredicate& isLeadByte);

// The last part of a path: what follows its last backslash or slash that is not the trail byte
// of a double-byte character; the whole path when there is none.
std::string FileNameOf(const std::string& path, const LeadBytePredicate& isLeadByte);

// The path an accepted dialog left in the buffer: its text up to the NUL.
std::string AcceptedFileName(const std::array<char, kFileNameBufferSize>& buffer);

// How a path the dialog gives becomes the text of the logo path box (and so what is saved), and how
// that text becomes the file read for the preview. An empty function leaves paths as they are.
struct LogoPathMapping {
  std::function<std::string(const std::string&)> stored;
  std::function<std::string(const std::string&)> preview;
};

// The mapping for a 32-bit program under WOW64, with the system's Windows folder.
LogoPathMapping Wow64LogoPaths(const std::string& windowsDirectory, const LeadBytePredicate& isLeadByte);

// `isFilterLeadByte` divides the dialog's filter, a text of the program's own (code page 936);
// `isPathLeadByte` divides the paths, which are in the process's code page.
void RunBrowseClick(BrowseTarget& target, const std::string& runDirectory, const LeadBytePredicate& isFilterLeadByte,
                    const LeadBytePredicate& isPathLeadByte, const LogoPathMapping& paths = {});

}  // namespace tessivar
