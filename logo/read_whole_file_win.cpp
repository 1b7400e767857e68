#include "logo/read_whole_file_win.h"

#include <windows.h>

#include <new>

#include "shell/unique_handle_win.h"

namespace tessivar {
namespace {

// A 32-bit process has 2 GB at most, and the preview holds the file whole.
constexpr LONGLONG kMaxFileBytes = 256LL * 1024 * 1024;

}  // namespace

ByteBuffer ReadWholeFile(const std::string& path) {
  if (path.empty()) return {};
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxFileBytes) return {};

  ByteBuffer bytes;
  try {
    bytes.resize(static_cast<size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return {};
  }
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return {};
  bytes.resize(read);
  return bytes;
}

}  // namespace tessivar
