#include "memory_registry_store.h"

#include <iconv.h>

#include <algorithm>
#include <utility>

#include "base/double_byte.h"

namespace tessivar {
namespace {

// The key above; "" for a key at the top. Key names are the program's code page 936 texts.
std::string ParentKey(const std::string& keyPath) {
  const auto separator = LastSingleByte(keyPath, '\\', IsGbkLeadByte);
  return separator == std::string::npos ? std::string() : keyPath.substr(0, separator);
}

// Code page 936 bytes as UTF-16LE bytes, as the registry turns what the ANSI calls store into
// what the UTF-16 calls read. A NUL stays a NUL; bytes that are no character stop it.
std::string Utf16LeOf936(const std::string& bytes) {
  const iconv_t cd = iconv_open("UTF-16LE", "CP936");
  std::string out(bytes.size() * 2 + 2, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* at = &out[0];
  std::size_t outLeft = out.size();
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
  }
  out.resize(out.size() - outLeft);
  return out;
}

std::u16string Widen936(const std::string& text) {
  const std::string bytes = Utf16LeOf936(text);
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return units;
}

bool IsStringType(uint32_t type) { return type == 1 || type == 2 || type == 7; }

}  // namespace

StoreResult MemoryRegistryStore::WriteText(const std::string& keyPath, const std::string& valueName,
                                           const std::string& text) {
  calls_.push_back({Call::Kind::Write, keyPath, valueName, text});
  if (const Failure* f = FailureFor(calls_.back())) return {StoreResult::Status::Failed, f->error};
  // The stored data is the text and its terminating NUL.
  SetValue(keyPath, valueName, Value{kRegSz, text + '\0'});
  return {StoreResult::Status::Done, 0};
}

StoreResult MemoryRegistryStore::DeleteKey(const std::string& keyPath) {
  calls_.push_back({Call::Kind::Delete, keyPath, {}, {}});
  if (const Failure* f = FailureFor(calls_.back())) return {StoreResult::Status::Failed, f->error};
  if (!HasKey(keyPath)) return {StoreResult::Status::Absent, kErrorFileNotFound};
  // As the registry does: a key with subkeys stays.
  if (HasSubkeys(keyPath)) return {StoreResult::Status::Failed, kErrorAccessDenied};
  keys_.erase(keyPath);
  return {StoreResult::Status::Done, 0};
}

KeyTreeRead MemoryRegistryStore::ReadKeyTree(const std::string& keyPath) {
  calls_.push_back({Call::Kind::Read, keyPath, {}, {}});
  KeyTreeRead read;
  if (const Failure* f = FailureFor(calls_.back())) {
    read.result = {StoreResult::Status::Failed, f->error};
    return read;
  }
  if (!HasKey(keyPath)) {
    read.result = {StoreResult::Status::Absent, kErrorFileNotFound};
    return read;
  }
  // The map's order puts a key before the keys below it.
  for (const auto& [path, values] : keys_) {
    if (path != keyPath && path.compare(0, keyPath.size() + 1, keyPath + "\\") != 0) continue;
    RegistryKey key;
    for (std::size_t from = keyPath.size() + 1; from <= path.size();) {
      const std::size_t to = std::min(path.find('\\', from), path.size());
      key.path.push_back(Widen936(path.substr(from, to - from)));
      from = to + 1;
    }
    for (const auto& [name, value] : values) {
      key.values.push_back(
          {Widen936(name), value.type, IsStringType(value.type) ? Utf16LeOf936(value.data) : value.data});
    }
    read.tree.push_back(std::move(key));
  }
  return read;
}

std::string MemoryRegistryStore::DescribeError(uint32_t error) const { return "error " + std::to_string(error); }

void MemoryRegistryStore::FailWrites(const std::string& keyPath, const std::string& valueName, uint32_t error) {
  failures_.push_back({Call::Kind::Write, keyPath, valueName, error});
}

void MemoryRegistryStore::FailDeletes(const std::string& keyPath, uint32_t error) {
  failures_.push_back({Call::Kind::Delete, keyPath, {}, error});
}

void MemoryRegistryStore::FailReads(const std::string& keyPath, uint32_t error) {
  failures_.push_back({Call::Kind::Read, keyPath, {}, error});
}

void MemoryRegistryStore::CreateKey(const std::string& keyPath) {
  std::string path = keyPath;
  while (!path.empty() && keys_.emplace(path, Values{}).second) {
    path = ParentKey(path);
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

const MemoryRegistryStore::Failure* MemoryRegistryStore::FailureFor(const Call& call) const {
  for (const Failure& f : failures_) {
    if (f.kind == call.kind && f.keyPath == call.keyPath && f.valueName == call.valueName) return &f;
  }
  return nullptr;
}

bool MemoryRegistryStore::HasSubkeys(const std::string& keyPath) const {
  for (const auto& key : keys_) {
    if (key.first != keyPath && ParentKey(key.first) == keyPath) return true;
  }
  return false;
}

}  // namespace tessivar
