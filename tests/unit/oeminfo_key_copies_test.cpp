// The copy before a change, through its seams: the registry in memory and a folder in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_copy_folder.h"
#include "memory_registry_store.h"
#include "oeminfo/key_copies.h"
#include "oeminfo/oem_record.h"

namespace tessivar {
namespace {

constexpr CopyTime kMay1st2024 = 13359044707123;  // 2024-05-01 13:45:07.123 UTC
constexpr CopyTime kSecond = 1000;

class KeyCopies : public ::testing::Test {
 protected:
  // The key exists with one type 1 value, a character and its NUL, so each Copy has something to
  // copy; a test that needs no key replaces the store.
  KeyCopies() { store.SetValue(kOemKeyPath, "Model", {1, std::string("M\0", 2)}); }
  KeyCopyResult Copy() { return CopyKeyBeforeChange(store, folder); }
  // Names come from the map in sorted order; the times are zero-padded, so for these copies the
  // order is oldest first.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& file : folder.files) names.push_back(file.first);
    return names;
  }
  MemoryRegistryStore store;
  MemoryCopyFolder folder;
};

TEST_F(KeyCopies, TwelveChangesLeaveTheOriginalAndTheNewestTen) {
  // Twelve copies one second apart: the first, at 13:45:07.123, is the original, and the eleven
  // later copies run from 13:45:08 to 13:45:18. That is one more than the ten kept, so the
  // 13:45:08 copy goes.
  folder.now = kMay1st2024;
  for (int change = 0; change < 12; ++change) {
    ASSERT_TRUE(Copy().ok);
    folder.now += kSecond;
  }
  // std::map sorts the names as Explorer does.
  EXPECT_EQ(Names(), (std::vector<std::string>{
                         "OEMInformation-20240501-134507-123-original.reg",
                         "OEMInformation-20240501-134509-123.reg",
                         "OEMInformation-20240501-134510-123.reg",
                         "OEMInformation-20240501-134511-123.reg",
                         "OEMInformation-20240501-134512-123.reg",
                         "OEMInformation-20240501-134513-123.reg",
                         "OEMInformation-20240501-134514-123.reg",
                         "OEMInformation-20240501-134515-123.reg",
                         "OEMInformation-20240501-134516-123.reg",
                         "OEMInformation-20240501-134517-123.reg",
                         "OEMInformation-20240501-134518-123.reg",
                     }));
  // The one delete is the oldest later copy; the original is not among the deletions.
  EXPECT_EQ(folder.deletes, std::vector<std::string>{"OEMInformation-20240501-134508-123.reg"});
}

TEST_F(KeyCopies, NoKeyNoCopyAndTheFolderIsNotEvenMade) {
  store = MemoryRegistryStore{};
  const KeyCopyResult result = Copy();
  EXPECT_TRUE(result.ok);
  // Zero opens shows that the absent key ends the call before the copy folder is opened.
  EXPECT_EQ(folder.opens, 0);
  EXPECT_TRUE(folder.files.empty());
}

TEST_F(KeyCopies, ANameAnotherProgramTookMeanwhileMovesOnAMillisecond) {
  folder.now = kMay1st2024;
  // Not in the listing, but there when the copy is written.
  struct Racing : MemoryCopyFolder {
    // The listing is taken while the folder is empty, and then another writer takes the name the
    // original would get. NextCopy picks that name, and the write finds it taken.
    uint32_t List(std::vector<std::string>* names) override {
      const uint32_t error = MemoryCopyFolder::List(names);
      files["OEMInformation-20240501-134507-123-original.reg"] = "theirs";
      return error;
    }
  } racing;
  racing.now = kMay1st2024;
  // The other program's file keeps its contents, and the copy moves on from -123 to -124, still
  // marked original.
  ASSERT_TRUE(CopyKeyBeforeChange(store, racing).ok);
  EXPECT_EQ(racing.files.at("OEMInformation-20240501-134507-123-original.reg"), "theirs");
  EXPECT_EQ(racing.files.count("OEMInformation-20240501-134507-124-original.reg"), 1u);
}

TEST_F(KeyCopies, ACopyThatCannotBeDeletedOnlyTakesRoom) {
  folder.now = kMay1st2024;
  folder.deleteRefused = true;
  // After the twelfth change there are the original and eleven later copies, so one delete is
  // tried. After the thirteenth there are twelve later copies, so the two oldest are tried, the
  // refused one among them. That makes three attempts, and all thirteen files stay.
  for (int change = 0; change < 13; ++change, folder.now += kSecond) ASSERT_TRUE(Copy().ok);
  EXPECT_EQ(folder.files.size(), 13u);
  EXPECT_EQ(folder.deletes.size(), 1u + 2u);  // tried again on the next change
}

TEST_F(KeyCopies, FilesThatAreNotCopiesAreNeitherCountedNorDeleted) {
  // The .tmp name starts like a copy's but does not parse as one, so it counts toward nothing and
  // is never deleted.
  folder.files = {{"readme.txt", "x"}, {"OEMInformation-20240501-134507-123.reg.00c0ffee.tmp", "someone's"}};
  folder.now = kMay1st2024;
  for (int change = 0; change < 12; ++change, folder.now += kSecond) ASSERT_TRUE(Copy().ok);
  EXPECT_EQ(folder.files.count("readme.txt"), 1u);
  EXPECT_EQ(folder.files.count("OEMInformation-20240501-134507-123.reg.00c0ffee.tmp"), 1u);
  EXPECT_EQ(folder.files.size(), 2u + 11u);
}

}  // namespace
}  // namespace tessivar
