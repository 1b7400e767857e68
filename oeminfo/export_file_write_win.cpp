#include "oeminfo/export_file_write_win.h"

#include <windows.h>

#include "base/double_byte_win.h"
#include "oeminfo/export_file_write.h"

namespace tessivar {

uint32_t WriteWholeFileOnDisk(const std::string& path, const std::string& bytes, const Widening& widen) {
  std::string folderPath = FolderOf(path, IsSystemLeadByte);
  // "C:\部署\" opens as "C:\部署"; a drive's root keeps its backslash ("C:" alone would be that
  // drive's current folder).
  if (folderPath.size() > 1 && folderPath[folderPath.size() - 2] != ':') folderPath.pop_back();
  std::u16string wideFolder;
  uint32_t error = widen(folderPath, &wideFolder);
  if (error != ERROR_SUCCESS) return error;
  HeldFolder folder;
  error = folder.Open(wideFolder);
  if (error != ERROR_SUCCESS) return error;
  HeldFolderSteps steps(folder, widen);
  return WriteFileInPlaceOf(path, bytes, TemporaryNameStart(), IsSystemLeadByte, steps);
}

}  // namespace tessivar
