#include "oeminfo/held_folder_win.h"

#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/code_page_win.h"
#include "oeminfo/system_error_text_win.h"

namespace tessivar {
namespace {

// ERROR_STOPPED_ON_SYMLINK: what the refusal of a link says.
constexpr DWORD kErrorStoppedOnLink = 681;

// NtCreateFile and NtSetInformationFile open and rename a file relative to a folder's handle
// (RootDirectory). CreateFile cannot, and SetFileInformationByHandle turns every name of a
// FileRenameInfo into a full path before it renames. ntdll is mapped into every process: the
// calls are looked up there once, nothing is loaded.
struct NativeCalls {
  NTSTATUS(NTAPI* createFile)
  (PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID,
   ULONG);
  NTSTATUS(NTAPI* setInformationFile)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
  ULONG(NTAPI* statusToError)(NTSTATUS);
};

template <typename Function>
void Find(HMODULE module, const char* name, Function** out) {
  *out = module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

const NativeCalls& Native() {
  static const NativeCalls calls = [] {
    NativeCalls found{};
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    Find(ntdll, "NtCreateFile", &found.createFile);
    Find(ntdll, "NtSetInformationFile", &found.setInformationFile);
    Find(ntdll, "RtlNtStatusToDosError", &found.statusToError);
    return found;
  }();
  return calls;
}

uint32_t ErrorOf(NTSTATUS status) {
  const ULONG error = Native().statusToError ? Native().statusToError(status) : ERROR_GEN_FAILURE;
  return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

// NtCreateFile of `name` in `folder`. A link found under the name is opened as the link.
uint32_t OpenIn(HANDLE folder, const std::u16string& name, ACCESS_MASK access, ULONG share, ULONG disposition,
                ULONG options, PSECURITY_DESCRIPTOR security, UniqueFile* file) {
  if (!Native().createFile || !Native().statusToError) return ERROR_PROC_NOT_FOUND;
  const std::size_t bytes = name.size() * sizeof(char16_t);
  if (name.empty() || bytes > 0xFFFE) return ERROR_INVALID_NAME;
  UNICODE_STRING text{static_cast<USHORT>(bytes), static_cast<USHORT>(bytes),
                      reinterpret_cast<PWSTR>(const_cast<char16_t*>(name.data()))};
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, security);
  IO_STATUS_BLOCK io{};
  HANDLE handle = nullptr;
  const NTSTATUS status =
      Native().createFile(&handle, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                          disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
  if (!NT_SUCCESS(status)) return ErrorOf(status);
  file->reset(handle);
  return ERROR_SUCCESS;
}

// A folder, not a link to one.
uint32_t CheckIsPlainFolder(HANDLE folder) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(folder, &info)) return LastErrorOfFailedCall();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return kErrorStoppedOnLink;
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
  return ERROR_SUCCESS;
}

// Enough to look into the folder and to hand it to the calls above; deleting it is shared with
// nobody.
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;
constexpr DWORD kFolderSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

DWORD WriteAll(HANDLE file, const std::string& bytes) {
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < bytes.size();) {
    const DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - at));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + at, want, &written, nullptr)) return LastErrorOfFailedCall();
    if (written == 0) return ERROR_WRITE_FAULT;
    at += written;
  }
  return ERROR_SUCCESS;
}

uint32_t DeleteThrough(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition)) {
    return LastErrorOfFailedCall();
  }
  return ERROR_SUCCESS;
}

// Attributes a replaced file hands on, as ReplaceFile keeps them. Not read-only: renaming over
// a read-only file fails, as replacing it did.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

uint32_t WidenProcessText(const std::string& text, std::u16string* wide) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");
  std::wstring widened;
  const uint32_t error = WidenText(text, CP_ACP, &widened);
  wide->assign(widened.begin(), widened.end());
  return error;
}

uint32_t HeldFolder::Open(const std::u16string& path, AtLink atLink) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (atLink == AtLink::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  handle_.reset(CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), kFolderAccess, kFolderSharing, nullptr,
                            OPEN_EXISTING, flags, nullptr));
  if (!handle_) return LastErrorOfFailedCall();
  const uint32_t error = CheckIsPlainFolder(handle_.get());
  if (error != ERROR_SUCCESS) handle_.reset();
  return error;
}

uint32_t HeldFolder::OpenOrCreateIn(const HeldFolder& parent, const std::u16string& name,
                                    PSECURITY_DESCRIPTOR security) {
  uint32_t error =
      OpenIn(parent.get(), name, kFolderAccess, kFolderSharing, FILE_OPEN_IF, FILE_DIRECTORY_FILE, security, &handle_);
  if (error == ERROR_SUCCESS) error = CheckIsPlainFolder(handle_.get());
  if (error != ERROR_SUCCESS) handle_.reset();
  return error;
}

uint32_t HeldFolder::List(std::vector<std::u16string>* names) const {
  names->clear();
  std::vector<LONGLONG> buffer(64 * 1024 / sizeof(LONGLONG));  // aligned for the entries
  const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(LONGLONG));
  for (auto kind = FileIdBothDirectoryRestartInfo;; kind = FileIdBothDirectoryInfo) {
    if (!GetFileInformationByHandleEx(handle_.get(), kind, buffer.data(), size)) {
      const DWORD error = GetLastError();
      return error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : LastErrorOfFailedCall();
    }
    const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
      std::u16string name(reinterpret_cast<const char16_t*>(entry->FileName), entry->FileNameLength / sizeof(WCHAR));
      if (name != u"." && name != u"..") names->push_back(std::move(name));
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
}

uint32_t HeldFolder::DeleteFileIn(const std::u16string& name) const {
  UniqueFile file;
  const uint32_t error =
      OpenIn(handle_.get(), name, DELETE, kAnySharing, FILE_OPEN, FILE_NON_DIRECTORY_FILE, nullptr, &file);
  return error == ERROR_SUCCESS ? DeleteThrough(file.get()) : error;
}

HeldFolderSteps::~HeldFolderSteps() {
  if (temporary_) DeleteTemporary();
}

uint32_t HeldFolderSteps::CreateTemporary(const std::string& name, const std::string& bytes) {
  std::u16string wide;
  uint32_t error = widen_(name, &wide);
  if (error != ERROR_SUCCESS) return error;
  // Shared for reading only: nobody writes to it, renames or deletes it while it is ours.
  error = OpenIn(folder_.get(), wide, GENERIC_WRITE | DELETE, FILE_SHARE_READ, FILE_CREATE, FILE_NON_DIRECTORY_FILE,
                 nullptr, &temporary_);
  if (error != ERROR_SUCCESS) return error;
  error = WriteAll(temporary_.get(), bytes);
  // On the disk before it takes the target's name, so that a crash cannot leave a short file.
  if (error == ERROR_SUCCESS && !FlushFileBuffers(temporary_.get())) error = LastErrorOfFailedCall();
  if (error != ERROR_SUCCESS) DeleteTemporary();
  return error;
}

uint32_t HeldFolderSteps::RenameTemporary(const std::string& name, bool replace) {
  std::u16string wide;
  uint32_t error = widen_(name, &wide);
  if (error != ERROR_SUCCESS) return error;
  if (!Native().setInformationFile) return ERROR_PROC_NOT_FOUND;

  UniqueFile target;
  const bool targetThere = replace && OpenIn(folder_.get(), wide, FILE_READ_ATTRIBUTES, kAnySharing, FILE_OPEN,
                                             FILE_NON_DIRECTORY_FILE, nullptr, &target) == ERROR_SUCCESS;
  if (targetThere) {
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(target.get(), FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & kKeptAttributes) != 0) {
      FILE_BASIC_INFO kept{};  // times of 0 stay as they are
      kept.FileAttributes = basic.FileAttributes & kKeptAttributes;
      SetFileInformationByHandle(temporary_.get(), FileBasicInfo, &kept, sizeof kept);
    }
    target.reset();
  }

  const std::size_t nameBytes = wide.size() * sizeof(char16_t);
  std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFORMATION, FileName) + nameBytes + sizeof(WCHAR));
  auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
  rename->ReplaceIfExists = replace;
  rename->RootDirectory = folder_.get();
  rename->FileNameLength = static_cast<ULONG>(nameBytes);
  std::copy(wide.begin(), wide.end(), reinterpret_cast<char16_t*>(rename->FileName));
  IO_STATUS_BLOCK io{};
  const NTSTATUS status = Native().setInformationFile(temporary_.get(), &io, rename, static_cast<ULONG>(buffer.size()),
                                                      FileRenameInformation);
  if (NT_SUCCESS(status)) {
    temporary_.reset();
    return ERROR_SUCCESS;
  }
  error = ErrorOf(status);
  // Windows refuses to rename over a file that is open, whoever opened it, with "access
  // denied". A target this process may delete, and which is no read-only file, is held by
  // another program: said so, and tried again.
  if (error == ERROR_ACCESS_DENIED && targetThere) {
    const uint32_t probe = OpenIn(folder_.get(), wide, DELETE | FILE_READ_ATTRIBUTES, kAnySharing, FILE_OPEN,
                                  FILE_NON_DIRECTORY_FILE, nullptr, &target);
    FILE_BASIC_INFO basic{};
    if (probe == ERROR_SHARING_VIOLATION ||
        (probe == ERROR_SUCCESS && GetFileInformationByHandleEx(target.get(), FileBasicInfo, &basic, sizeof basic) &&
         !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))) {
      error = ERROR_SHARING_VIOLATION;
    }
  }
  return error;
}

void HeldFolderSteps::DeleteTemporary() {
  if (!temporary_) return;
  DeleteThrough(temporary_.get());
  temporary_.reset();
}

void HeldFolderSteps::Pause() { Sleep(100); }

uint32_t TemporaryNameStart() { return (GetCurrentProcessId() << 16) ^ GetTickCount(); }

}  // namespace tessivar
