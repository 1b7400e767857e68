#include "memory_registry_store.h"

#include <utility>

namespace tessivar {

StoreResult MemoryRegistryStore::WriteTextItem(RegistryRoot root, const std::string& itemPath,
                                               const std::string& text) {
  calls_.push_back({Call::Kind::Write, root, itemPath, text});
  if (const Failure* f = FailureFor(Call::Kind::Write, itemPath)) return {StoreResult::Status::Failed, f->error};
  const ItemPathParts parts = SplitItemPath(itemPath);
  // The stored data is the text and its terminating NUL.
  SetValue(std::string(parts.keyPath), std::string(parts.valueName), Value{kRegSz, text + '\0'});
  return {StoreResult::Status::Done, 0};
}

StoreResult MemoryRegistryStore::DeleteItem(RegistryRoot root, const std::string& itemPath) {
  calls_.push_back({Call::Kind::Delete, root, itemPath, {}});
  if (const Failure* f = FailureFor(Call::Kind::Delete, itemPath)) return {StoreResult::Status::Failed, f->error};
  if (!HasKey(itemPath)) return {StoreResult::Status::Absent, kErrorFileNotFound};
  // As the registry does: a key with subkeys stays.
  if (HasSubkeys(itemPath)) return {StoreResult::Status::Failed, kErrorAccessDenied};
  keys_.erase(itemPath);
  return {StoreResult::Status::Done, 0};
}

std::string MemoryRegistryStore::DescribeError(uint32_t error) const { return "error " + std::to_string(error); }

void MemoryRegistryStore::FailCalls(Call::Kind kind, const std::string& itemPath, uint32_t error) {
  failures_.push_back({kind, itemPath, error});
}

void MemoryRegistryStore::CreateKey(const std::string& keyPath) {
  std::string path = keyPath;
  while (!path.empty() && keys_.emplace(path, Values{}).second) {
    path = std::string(SplitItemPath(path).keyPath);
  }
}

void MemoryRegistryStore::SetValue(const std::string& keyPath, const std::string& name, Value value) {
  CreateKey(keyPath);
  keys_[keyPath][name] = std::move(value);
}

bool MemoryRegistryStore::HasKey(const std::string& keyPath) const { return keys_.count(keyPath) != 0; }

MemoryRegistryStore::Values MemoryRegistryStore::ValuesOf(const std::string& keyPath) const {
  const auto it = keys_.find(keyPath);
  return it == keys_.end() ? Values{} : it->second;
}

const MemoryRegistryStore::Failure* MemoryRegistryStore::FailureFor(Call::Kind kind,
                                                                    const std::string& itemPath) const {
  for (const Failure& f : failures_) {
    if (f.kind == kind && f.itemPath == itemPath) return &f;
  }
  return nullptr;
}

bool MemoryRegistryStore::HasSubkeys(const std::string& keyPath) const {
  for (const auto& key : keys_) {
    if (key.first != keyPath && SplitItemPath(key.first).keyPath == keyPath) return true;
  }
  return false;
}

}  // namespace tessivar
