#include "logo/read_whole_file_win.h"

#include <windows.h>

#include <exception>

#include "base/unique_handle_win.h"

namespace tessivar {

ByteBuffer ReadWholeFile(const std::string& path) {
  if (path.empty()) return {};
  UniqueFile file(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0) return {};
  if (static_cast<ULONGLONG>(size.QuadPart) > kMaxPictureFileBytes) return {};

  ByteBuffer bytes;
  try {
    bytes.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::exception&) {  // bad_alloc, or longer than a vector may be
    return {};
  }
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return {};
  bytes.resize(read);
  return bytes;
}

}  // namespace tessivar
