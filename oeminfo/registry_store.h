#pragma once
// The registry as the OEM operations see it: HKEY_LOCAL_MACHINE, through three calls that each
// tell how they went. The Win32 side is registry_store_win.h; the host tests stand in a store
// held in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace tessivar {

struct StoreResult {
  enum class Status {
    Done,    // stored, or removed
    Absent,  // DeleteKey, ReadKeyTree: there is no such key
    Failed,  // `error` says why
  };
  Status status = Status::Done;
  uint32_t error = 0;  // the system's error code when Failed, else 0

  bool done() const { return status == Status::Done; }
};

// One value as the registry holds it: name and data as stored, not as the code page shows them.
struct RegistryValue {
  std::u16string name;  // "" for the key's default value
  uint32_t type = 0;    // REG_SZ, REG_DWORD, ... or any other number
  std::string data;     // the stored bytes, a string's terminating NUL included
};

// A key and every key below it: the key itself first (its path empty), each subkey after its
// parent, its path the names of the keys from the first one down.
struct RegistryKey {
  std::vector<std::u16string> path;
  std::vector<RegistryValue> values;
};
using RegistryKeyTree = std::vector<RegistryKey>;

struct KeyTreeRead {
  StoreResult result;  // Absent when there is no such key
  RegistryKeyTree tree;
};

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // Stores `text` as the string value `valueName` (its bytes and one NUL) of the key at
  // `keyPath`, creating the key and any missing keys above it.
  virtual StoreResult WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text) = 0;

  // Removes the key at `keyPath` with its values. A key with subkeys is not removed.
  virtual StoreResult DeleteKey(const std::string& keyPath) = 0;

  // Reads the key at `keyPath` with every value of every type and every key below it. A link
  // key is read as the link it is, not followed.
  virtual KeyTreeRead ReadKeyTree(const std::string& keyPath) = 0;

  // The system's own words for an error code of this store, without a trailing line break.
  virtual std::string DescribeError(uint32_t error) const = 0;
};

}  // namespace tessivar
