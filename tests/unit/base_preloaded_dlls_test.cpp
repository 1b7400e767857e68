#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "base/preloaded_dlls.h"
#include "tests/e2e/planted_dll_names.h"

namespace tessivar {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Windows 7 has every DLL the planting test plants in its system folder; without
// KB2533623 each must be loaded from there before anything loads it by name.
TEST(PreloadedDlls, CoverEveryNameThePlantingTestPutsBesideTheProgram) {
  std::set<std::string> preloaded;
  for (const char* dll : kDllsPreloadedFromSystemFolder) preloaded.insert(Lower(dll));
  for (const char* planted : e2e::kPlantedDllNames) {
    EXPECT_EQ(preloaded.count(Lower(planted) + ".dll"), 1u) << planted << ".dll is not preloaded";
  }
}

// Each is joined to the system folder as it stands: a bare file name, once.
TEST(PreloadedDlls, AreBareFileNamesOfDllsEachOnce) {
  std::set<std::string> seen;
  for (const std::string dll : kDllsPreloadedFromSystemFolder) {
    EXPECT_EQ(dll.find_first_of("\\/:"), std::string::npos) << dll;
    EXPECT_TRUE(dll.size() > 4 && Lower(dll.substr(dll.size() - 4)) == ".dll") << dll;
    EXPECT_TRUE(seen.insert(Lower(dll)).second) << dll << " twice";
  }
}

}  // namespace
}  // namespace tessivar
