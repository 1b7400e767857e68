#include "oeminfo/registry_store_win.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "base/unique_handle_win.h"
#include "oeminfo/system_error_text_win.h"

namespace tessivar {
namespace {

StoreResult Failed(LONG status) { return {StoreResult::Status::Failed, static_cast<uint32_t>(status)}; }

constexpr REGSAM kWriteAccess = KEY_WRITE | KEY_WOW64_64KEY;
constexpr REGSAM kReadAccess = KEY_READ | KEY_WOW64_64KEY;

// Keys, values and data are read with the UTF-16 calls. The ANSI ones give names and string
// data in the code page, where a character it lacks becomes '?': a copy read so would write,
// once imported, other names and texts than the key held.
LONG ReadValues(HKEY key, std::vector<RegistryValue>* values) {
  DWORD longestName = 0, largestData = 0;
  LONG status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                                 &largestData, nullptr, nullptr);
  if (status != ERROR_SUCCESS) return status;
  std::vector<wchar_t> name;
  std::string data;
  for (DWORD index = 0, resized = 0;;) {
    name.resize(longestName + 1);
    data.resize(largestData);
    DWORD nameLength = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
    status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                           &dataSize);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status == ERROR_MORE_DATA && ++resized < 8) {
      // A value grew since the key was measured: measured again, and the same value read again.
      status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                                &largestData, nullptr, nullptr);
      if (status != ERROR_SUCCESS) return status;
      longestName = std::max<DWORD>(longestName, static_cast<DWORD>(name.size()) * 2);
      largestData = std::max<DWORD>(largestData, std::max<DWORD>(dataSize, static_cast<DWORD>(data.size()) * 2));
      continue;
    }
    if (status != ERROR_SUCCESS) return status;
    values->push_back(
        {std::u16string(reinterpret_cast<const char16_t*>(name.data()), nameLength), type, data.substr(0, dataSize)});
    ++index;
    resized = 0;
  }
}

LONG ReadSubkeyNames(HKEY key, std::vector<std::u16string>* names) {
  // A key's name has at most 255 characters.
  std::vector<wchar_t> name(256);
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG status = RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    names->emplace_back(reinterpret_cast<const char16_t*>(name.data()), length);
  }
}

// The key, then each key below it after its parent. A subkey is opened as the link it may be,
// never followed to where it leads.
LONG ReadKeyInto(HKEY key, const std::vector<std::u16string>& path, RegistryKeyTree* tree) {
  RegistryKey entry;
  entry.path = path;
  LONG status = ReadValues(key, &entry.values);
  if (status != ERROR_SUCCESS) return status;
  tree->push_back(std::move(entry));
  std::vector<std::u16string> subkeys;
  status = ReadSubkeyNames(key, &subkeys);
  if (status != ERROR_SUCCESS) return status;
  for (const std::u16string& name : subkeys) {
    UniqueRegKey subkey;
    status = RegOpenKeyExW(key, reinterpret_cast<const wchar_t*>(name.c_str()), REG_OPTION_OPEN_LINK, kReadAccess,
                           subkey.put());
    if (status != ERROR_SUCCESS) return status;
    std::vector<std::u16string> below = path;
    below.push_back(name);
    status = ReadKeyInto(subkey.get(), below, tree);
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

bool IsAbsent(LONG status) { return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND; }

}  // namespace

StoreResult Win32RegistryStore::WriteText(const std::string& keyPath, const std::string& valueName,
                                          const std::string& text) {
  // Open the key, or create it with any missing keys above it; it is closed again below.
  UniqueRegKey key;
  LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, kWriteAccess, key.put());
  if (status != ERROR_SUCCESS) {
    status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess,
                             nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS) return Failed(status);
  }

  // The data is the text with its terminating NUL.
  if (text.size() >= std::numeric_limits<DWORD>::max()) return Failed(ERROR_INVALID_PARAMETER);
  status = RegSetValueExA(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  if (status != ERROR_SUCCESS) return Failed(status);
  return {StoreResult::Status::Done, 0};
}

StoreResult Win32RegistryStore::DeleteKey(const std::string& keyPath) {
  // One call removes the key with its values; a key with subkeys stays and fails.
  const LONG status = RegDeleteKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), KEY_WOW64_64KEY, 0);
  if (status == ERROR_SUCCESS) return {StoreResult::Status::Done, 0};
  if (IsAbsent(status)) return {StoreResult::Status::Absent, static_cast<uint32_t>(status)};
  return Failed(status);
}

KeyTreeRead Win32RegistryStore::ReadKeyTree(const std::string& keyPath) {
  KeyTreeRead read;
  UniqueRegKey key;
  LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), REG_OPTION_OPEN_LINK, kReadAccess, key.put());
  if (IsAbsent(status)) {
    read.result = {StoreResult::Status::Absent, static_cast<uint32_t>(status)};
    return read;
  }
  // Past here a key that goes missing (a subkey deleted while it is read) is a failure: the
  // copy would lack it.
  if (status == ERROR_SUCCESS) status = ReadKeyInto(key.get(), {}, &read.tree);
  if (status != ERROR_SUCCESS) {
    read.tree.clear();
    read.result = Failed(status);
  }
  return read;
}

std::string Win32RegistryStore::DescribeError(uint32_t error) const { return SystemErrorText(error); }

}  // namespace tessivar
