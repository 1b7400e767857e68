#pragma once
// A CopyFolder held in memory, for the host tests: its files by name, a clock the test sets,
// and the calls it is told to fail.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "oeminfo/key_copies.h"

namespace tessivar {

class MemoryCopyFolder : public CopyFolder {
 public:
  uint32_t Open() override {
    ++opens;
    return openError;
  }
  uint32_t List(std::vector<std::string>* names) override {
    names->clear();
    for (const auto& file : files) names->push_back(file.first);
    return listError;
  }
  uint32_t WriteNew(const std::string& name, const std::string& bytes) override {
    writes.push_back(name);
    if (files.count(name)) return 183;  // ERROR_ALREADY_EXISTS
    if (writeError) return writeError;
    files[name] = bytes;
    return 0;
  }
  void Delete(const std::string& name) override {
    deletes.push_back(name);
    if (!deleteRefused) files.erase(name);
  }
  CopyTime Now() const override { return now; }
  std::string DescribeError(uint32_t error) const override { return "file error " + std::to_string(error); }

  std::map<std::string, std::string> files;
  CopyTime now = 0;
  uint32_t openError = 0, listError = 0, writeError = 0;
  bool deleteRefused = false;
  int opens = 0;
  std::vector<std::string> writes, deletes;
};

}  // namespace tessivar
