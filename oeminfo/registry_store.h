#pragma once
// The registry as the OEM operations see it: two calls over whole item paths, each telling
// how it went. The Win32 side is registry_store_win.h; the host tests stand in a store
// held in memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivar {

enum class RegistryRoot { LocalMachine };

struct StoreResult {
  enum class Status {
    Done,    // stored, or removed
    Absent,  // DeleteItem: there was nothing to remove
    Failed,  // `error` says why
  };
  Status status = Status::Done;
  uint32_t error = 0;  // the system's error code when Failed, else 0

  bool done() const { return status == Status::Done; }
};

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // Stores `text` as a string value (its bytes and one NUL) at `itemPath`, creating the key
  // and any missing keys above it.
  virtual StoreResult WriteTextItem(RegistryRoot root, const std::string& itemPath, const std::string& text) = 0;

  // Removes the key at `itemPath` with its values. A key with subkeys is not removed.
  virtual StoreResult DeleteItem(RegistryRoot root, const std::string& itemPath) = 0;

  // The system's own words for an error code of this store, without a trailing line break.
  virtual std::string DescribeError(uint32_t error) const = 0;
};

struct ItemPathParts {
  std::string_view keyPath;
  std::string_view valueName;
};

// Divides at the last backslash that is not the trail byte of a code page 936 double-byte
// character. Without such a backslash the key path is empty
// and the whole path is the value name.
ItemPathParts SplitItemPath(std::string_view itemPath);

}  // namespace tessivar
