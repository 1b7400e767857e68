#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "memory_registry_store.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/oem_record.h"

namespace tessivar {
namespace {

using Kind = MemoryRegistryStore::Call::Kind;
using Value = MemoryRegistryStore::Value;

const char* const kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

class OemOperations : public ::testing::Test {
 protected:
  OemOperations() {
    const char* const texts[] = {"DELL(戴尔)", "  Inspiron 1420  ", "周一至周五 8点30至17点30",
                                 "800-858-2060", "www.dell.com.cn", "C:\\OEMLOGO\\乗.bmp"};
    for (std::size_t i = 0; i < kOemFieldCount; ++i) boxes[kOemRecord[i].editBox] = texts[i];
  }

  void Save() {
    SaveOemRecord(
        [this](Control c) {
          reads.push_back(c);
          return boxes[c];
        },
        store, [this](const Message& m) { shown.push_back(m); });
  }
  void Restore() {
    RestoreOemRecord(store, [this](const Message& m) { shown.push_back(m); });
  }

  // The one message box shown: the program's words, and the system's kept apart (they are not
  // converted on the way to Windows).
  void ExpectShown(const std::string& text, uint32_t flags, const std::string& systemWords = "") {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].systemWords, systemWords);
    EXPECT_EQ(shown[0].flags, flags);
    EXPECT_STREQ(shown[0].title, "提示");
  }

  MemoryRegistryStore::Values SixValues() {
    MemoryRegistryStore::Values v;
    for (const OemField& f : kOemRecord) v[f.valueName] = Value{kRegSz, boxes[f.editBox] + '\0'};
    return v;
  }

  std::map<Control, std::string> boxes;
  std::vector<Control> reads;
  std::vector<Message> shown;
  MemoryRegistryStore store;
};

TEST_F(OemOperations, SaveWritesSixValuesInOrderThenSucceeds) {
  Save();
  ExpectShown("设置成功！", 0x40);
  ASSERT_EQ(store.calls().size(), kOemFieldCount);
  for (std::size_t i = 0; i < kOemFieldCount; ++i) {
    const auto& call = store.calls()[i];
    EXPECT_EQ(call.kind, Kind::Write);
    EXPECT_EQ(call.keyPath, kOemKeyPath);
    EXPECT_EQ(call.valueName, kOemRecord[i].valueName);
    EXPECT_EQ(call.text, boxes[kOemRecord[i].editBox]);
  }
  // Checked once, then read afresh for the writes.
  ASSERT_EQ(reads.size(), 2 * kOemFieldCount);
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i], kOemRecord[i % kOemFieldCount].editBox);
  // The blanks around "Inspiron 1420" and the double-byte texts are stored as typed, with one NUL.
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), SixValues());
  EXPECT_EQ(store.ValuesOf(kOemKeyPath).at("Model").data, std::string("  Inspiron 1420  \0", 18));
}

TEST_F(OemOperations, AnEmptyBoxStopsTheSaveBeforeTheRegistry) {
  for (std::size_t empty : {std::size_t{0}, std::size_t{3}, std::size_t{5}}) {
    store = MemoryRegistryStore{};
    reads.clear();
    shown.clear();
    const std::string kept = boxes[kOemRecord[empty].editBox];
    boxes[kOemRecord[empty].editBox] = "";
    Save();
    SCOPED_TRACE(kOemRecord[empty].valueName);
    ExpectShown("需要填写完整！", 0x10);
    EXPECT_TRUE(store.calls().empty());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(reads.size(), empty + 1);
    boxes[kOemRecord[empty].editBox] = kept;
  }
}

TEST_F(OemOperations, AFailedWriteLetsTheLaterOnesRunAndIsReported) {
  store.FailWrites(kOemKeyPath, "SupportHours", kErrorAccessDenied);
  Save();
  ExpectShown("设置失败！\r\n未写入：SupportHours", 0x10, "error 5");
  ASSERT_EQ(store.calls().size(), kOemFieldCount);
  for (std::size_t i = 0; i < kOemFieldCount; ++i) EXPECT_EQ(store.calls()[i].valueName, kOemRecord[i].valueName);
  auto expected = SixValues();
  expected.erase("SupportHours");
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), expected);
}

TEST_F(OemOperations, SeveralFailedWritesAreNamedWithTheFirstError) {
  store.FailWrites(kOemKeyPath, "Model", 1018);
  store.FailWrites(kOemKeyPath, "Logo", kErrorAccessDenied);
  Save();
  ExpectShown("设置失败！\r\n未写入：Model、Logo", 0x10, "error 1018");
  EXPECT_EQ(store.ValuesOf(kOemKeyPath).size(), 4u);
}

TEST_F(OemOperations, SaveKeepsOtherValuesAndASecondSaveChangesNothing) {
  store.SetValue(kOemKeyPath, "HelpCustomized", Value{4, std::string("\0\0\0\0", 4)});
  store.SetValue(kOemKeyPath, "Model", Value{kRegSz, std::string("old\0", 4)});
  Save();
  auto expected = SixValues();
  expected["HelpCustomized"] = Value{4, std::string("\0\0\0\0", 4)};
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), expected);
  const auto first = store.keys();
  Save();
  EXPECT_EQ(store.keys(), first);
  EXPECT_EQ(shown.back().text, "设置成功！");
}

TEST_F(OemOperations, RestoreOfAnAbsentKeySucceeds) {
  store.CreateKey(kCurrentVersion);
  Restore();
  ExpectShown("恢复成功！", 0x40);
  ASSERT_EQ(store.calls().size(), 1u);
  EXPECT_EQ(store.calls()[0].kind, Kind::Delete);
  EXPECT_EQ(store.calls()[0].keyPath, kOemKeyPath);
  EXPECT_TRUE(store.HasKey(kCurrentVersion));
}

TEST_F(OemOperations, RestoreRemovesTheKeyWithAllItsValuesAndNothingElse) {
  Save();
  store.SetValue(kOemKeyPath, "Extra", Value{kRegSz, std::string("x\0", 2)});
  // A value of the same name one level up is not the key, and stays.
  store.SetValue(kCurrentVersion, "OEMInformation", Value{kRegSz, std::string("keep\0", 5)});
  shown.clear();
  Restore();
  ExpectShown("恢复成功！", 0x40);
  EXPECT_FALSE(store.HasKey(kOemKeyPath));
  EXPECT_EQ(store.ValuesOf(kCurrentVersion).size(), 1u);
  EXPECT_EQ(store.ValuesOf(kCurrentVersion).at("OEMInformation").data, std::string("keep\0", 5));
}

TEST_F(OemOperations, AKeyThatCannotBeRemovedIsReportedAndKept) {
  struct Case {
    const char* what;
    bool subkey;
    uint32_t injected;
    const char* systemWords;
  } cases[] = {
      {"subkey", true, 0, "error 5"},
      {"refused", false, 1021, "error 1021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = MemoryRegistryStore{};
    shown.clear();
    Save();
    if (c.subkey) store.CreateKey(std::string(kOemKeyPath) + "\\Sub");
    if (c.injected) store.FailDeletes(kOemKeyPath, c.injected);
    shown.clear();
    Restore();
    ExpectShown("恢复失败！", 0x10, c.systemWords);
    EXPECT_EQ(store.ValuesOf(kOemKeyPath), SixValues());
  }
}

}  // namespace
}  // namespace tessivar
