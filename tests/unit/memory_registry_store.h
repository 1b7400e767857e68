#pragma once
// A RegistryStore held in memory, for the host tests: it keeps keys and values as the
// registry would, logs every call and fails the calls it is told to fail. It holds them as the
// ANSI calls show them (code page 936 names, a string's data in the code page with its NUL),
// and ReadKeyTree gives them as the UTF-16 calls do, converted as the registry converts.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "oeminfo/registry_store.h"

namespace tessivar {

// The system's codes that this store gives, as Windows numbers them.
constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorAccessDenied = 5;

constexpr uint32_t kRegSz = 1;

class MemoryRegistryStore : public RegistryStore {
 public:
  struct Value {
    uint32_t type;
    std::string data;  // the stored bytes, a string's NUL included
    bool operator==(const Value& o) const { return type == o.type && data == o.data; }
  };
  using Values = std::map<std::string, Value>;

  struct Call {
    enum class Kind { Write, Delete, Read } kind;
    std::string keyPath;
    std::string valueName;  // writes only
    std::string text;       // writes only
  };

  StoreResult WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text) override;
  StoreResult DeleteKey(const std::string& keyPath) override;
  KeyTreeRead ReadKeyTree(const std::string& keyPath) override;
  std::string DescribeError(uint32_t error) const override;

  // Every later write of that value, or delete or read of that key, fails with `error` and
  // changes nothing.
  void FailWrites(const std::string& keyPath, const std::string& valueName, uint32_t error);
  void FailDeletes(const std::string& keyPath, uint32_t error);
  void FailReads(const std::string& keyPath, uint32_t error);

  // Setting up and looking: keys by their whole path, parents created as needed.
  void CreateKey(const std::string& keyPath);
  void SetValue(const std::string& keyPath, const std::string& name, Value value);
  bool HasKey(const std::string& keyPath) const;
  // The key's values; empty when the key is absent.
  Values ValuesOf(const std::string& keyPath) const;
  const std::map<std::string, Values>& keys() const { return keys_; }

  const std::vector<Call>& calls() const { return calls_; }

 private:
  struct Failure {
    Call::Kind kind;
    std::string keyPath;
    std::string valueName;  // "" for a delete
    uint32_t error;
  };
  const Failure* FailureFor(const Call& call) const;
  bool HasSubkeys(const std::string& keyPath) const;

  std::map<std::string, Values> keys_;
  std::vector<Failure> failures_;
  std::vector<Call> calls_;
};

}  // namespace tessivar
