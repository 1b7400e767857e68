#pragma once
// The folder of the OEM key's copies on Windows: %ProgramData%\Tessivar.

#include <cstdint>
#include <string>
#include <vector>

#include "oeminfo/held_folder_win.h"
#include "oeminfo/key_copies.h"

namespace tessivar {

class Win32CopyFolder : public CopyFolder {
 public:
  uint32_t Open() override;
  uint32_t List(std::vector<std::string>* names) override;
  uint32_t WriteNew(const std::string& name, const std::string& bytes) override;
  void Delete(const std::string& name) override;
  CopyTime Now() const override;
  std::string DescribeError(uint32_t error) const override;

 private:
  HeldFolder folder_;
};

}  // namespace tessivar
