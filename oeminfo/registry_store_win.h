#pragma once
// The registry store over the Win32 registry, always in its 64-bit view: a 32-bit process
// on 64-bit Windows would otherwise write under Wow6432Node, where System Properties never
// looks. 32-bit Windows ignores the view flag.

#include "oeminfo/registry_store.h"

namespace tessivar {

class Win32RegistryStore : public RegistryStore {
 public:
  StoreResult WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text) override;
  StoreResult DeleteKey(const std::string& keyPath) override;
  KeyTreeRead ReadKeyTree(const std::string& keyPath) override;
  std::string DescribeError(uint32_t error) const override;
};

}  // namespace tessivar
