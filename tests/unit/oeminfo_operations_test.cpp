/*
 * Runs SaveOemRecord and RestoreOemRecord against a MemoryRegistryStore, which logs every call and
 * can be made to fail, and a MemoryCopyFolder, which receives the .reg copies. The fixture fills
 * one edit box per kOemRecord field, passes a reader that logs each box it returns, and collects
 * the messages shown. A save checks the boxes, reads the key to copy it, then writes each field in
 * record order; a restore copies the key, then deletes it. A failed copy stops either one before
 * the registry changes. System error words are kept apart from the program's text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "memory_copy_folder.h"
#include "memory_registry_store.h"
#include "oeminfo/oem_operations.h"
#include "oeminfo/oem_record.h"
#include "reg_file_reader.h"

namespace tessivar {
namespace {

using Kind = MemoryRegistryStore::Call::Kind;
using Value = MemoryRegistryStore::Value;

// The parent of kOemKeyPath; the restore tests check that it survives.
const char* const kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

class OemOperations : public ::testing::Test {
 protected:
  OemOperations() {
    const char* const texts[] = {"DELL(戴尔)", "  Inspiron 1420  ", "周一至周五 8点30至17点30",
                                 "800-858-2060", "www.dell.com.cn", "C:\\OEMLOGO\\乗.bmp"};
    // Texts in kOemRecord order. Double-byte characters, blanks around the model and a backslash
    // path make any change to a stored text visible.
    for (std::size_t i = 0; i < kOemFieldCount; ++i) boxes[kOemRecord[i].editBox] = texts[i];
  }

  void Save() {
    // The reader logs each control it is asked for; map's operator[] returns empty text for a box
    // that was never set.
    SaveOemRecord(
        [this](Control c) {
          reads.push_back(c);
          return boxes[c];
        },
        store, copies, [this](const Message& m) { shown.push_back(m); });
  }
  void Restore() {
    RestoreOemRecord(store, copies, [this](const Message& m) { shown.push_back(m); });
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

  // The values a successful save leaves: type kRegSz, data the box's text plus one NUL byte, keyed
  // by value name.
  MemoryRegistryStore::Values SixValues() {
    MemoryRegistryStore::Values v;
    for (const OemField& f : kOemRecord) v[f.valueName] = Value{kRegSz, boxes[f.editBox] + '\0'};
    return v;
  }

  std::map<Control, std::string> boxes;
  std::vector<Control> reads;
  std::vector<Message> shown;
  MemoryRegistryStore store;
  MemoryCopyFolder copies;
};

TEST_F(OemOperations, SaveWritesSixValuesInOrderThenSucceeds) {
  Save();
  ExpectShown("设置成功！", 0x40);
  // The key is looked at for its copy first; there is none, so no copy is taken.
  ASSERT_EQ(store.calls().size(), 1 + kOemFieldCount);
  EXPECT_EQ(store.calls()[0].kind, Kind::Read);
  EXPECT_EQ(store.calls()[0].keyPath, kOemKeyPath);
  EXPECT_TRUE(copies.files.empty());
  EXPECT_EQ(copies.opens, 0);
  for (std::size_t i = 0; i < kOemFieldCount; ++i) {
    const auto& call = store.calls()[1 + i];
    EXPECT_EQ(call.kind, Kind::Write);
    EXPECT_EQ(call.keyPath, kOemKeyPath);
    EXPECT_EQ(call.valueName, kOemRecord[i].valueName);
    EXPECT_EQ(call.text, boxes[kOemRecord[i].editBox]);
  }
  // Checked once, then read afresh for the writes.
  ASSERT_EQ(reads.size(), 2 * kOemFieldCount);
  // Two passes over the boxes, so read i is field i modulo the field count.
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i], kOemRecord[i % kOemFieldCount].editBox);
  // The blanks around "Inspiron 1420" and the double-byte texts are stored as typed, with one NUL.
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), SixValues());
  // Seventeen characters and the single NUL make the 18 bytes.
  EXPECT_EQ(store.ValuesOf(kOemKeyPath).at("Model").data, std::string("  Inspiron 1420  \0", 18));
}

TEST_F(OemOperations, AnEmptyBoxStopsTheSaveBeforeTheRegistry) {
  // Tries the first field, a middle one and the last. All state is rebuilt each round, and the box
  // is restored at the end.
  for (std::size_t empty : {std::size_t{0}, std::size_t{3}, std::size_t{5}}) {
    store = MemoryRegistryStore{};
    copies = MemoryCopyFolder{};
    reads.clear();
    shown.clear();
    const std::string kept = boxes[kOemRecord[empty].editBox];
    boxes[kOemRecord[empty].editBox] = "";
    Save();
    SCOPED_TRACE(kOemRecord[empty].valueName);
    ExpectShown("需要填写完整！", 0x10);
    EXPECT_TRUE(store.calls().empty());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(copies.opens, 0);
    // The check stops at the first empty box, so an empty field k means k + 1 reads.
    EXPECT_EQ(reads.size(), empty + 1);
    boxes[kOemRecord[empty].editBox] = kept;
  }
}

TEST_F(OemOperations, AFailedWriteLetsTheLaterOnesRunAndIsReported) {
  store.FailWrites(kOemKeyPath, "SupportHours", kErrorAccessDenied);
  Save();
  // The unwritten value is named after the failure text, and its code comes back as the system
  // words.
  ExpectShown("设置失败！\r\n未写入：SupportHours", 0x10, "error 5");
  // The writes after the failed one still run, all in record order.
  ASSERT_EQ(store.calls().size(), 1 + kOemFieldCount);
  for (std::size_t i = 0; i < kOemFieldCount; ++i) EXPECT_EQ(store.calls()[1 + i].valueName, kOemRecord[i].valueName);
  auto expected = SixValues();
  expected.erase("SupportHours");
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), expected);
}

TEST_F(OemOperations, SeveralFailedWritesAreNamedWithTheFirstError) {
  // Model precedes Logo in the record, so its code is the one reported, and the names are listed
  // in that order.
  store.FailWrites(kOemKeyPath, "Model", 1018);
  store.FailWrites(kOemKeyPath, "Logo", kErrorAccessDenied);
  Save();
  ExpectShown("设置失败！\r\n未写入：Model、Logo", 0x10, "error 1018");
  EXPECT_EQ(store.ValuesOf(kOemKeyPath).size(), 4u);
}

TEST_F(OemOperations, SaveKeepsOtherValuesAndASecondSaveChangesNothing) {
  // A value outside the record must survive a save; the old Model is overwritten.
  store.SetValue(kOemKeyPath, "HelpCustomized", Value{4, std::string("\0\0\0\0", 4)});
  store.SetValue(kOemKeyPath, "Model", Value{kRegSz, std::string("old\0", 4)});
  Save();
  auto expected = SixValues();
  expected["HelpCustomized"] = Value{4, std::string("\0\0\0\0", 4)};
  EXPECT_EQ(store.ValuesOf(kOemKeyPath), expected);
  const auto first = store.keys();
  // Saving the same boxes again leaves every key and value as the first save left them.
  Save();
  EXPECT_EQ(store.keys(), first);
  EXPECT_EQ(shown.back().text, "设置成功！");
}

TEST_F(OemOperations, RestoreOfAnAbsentKeySucceeds) {
  // Only the parent exists. The restore reads and deletes, but with no key there is nothing to
  // copy.
  store.CreateKey(kCurrentVersion);
  Restore();
  ExpectShown("恢复成功！", 0x40);
  ASSERT_EQ(store.calls().size(), 2u);
  EXPECT_EQ(store.calls()[0].kind, Kind::Read);
  EXPECT_EQ(store.calls()[1].kind, Kind::Delete);
  EXPECT_EQ(store.calls()[1].keyPath, kOemKeyPath);
  EXPECT_TRUE(store.HasKey(kCurrentVersion));
  EXPECT_TRUE(copies.files.empty());
}

TEST_F(OemOperations, RestoreRemovesTheKeyWithAllItsValuesAndNothingElse) {
  Save();
  // A value that Save did not write must also go with the key.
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

// A subkey makes the store's delete fail with access denied; the other case injects a code.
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
    copies = MemoryCopyFolder{};
    shown.clear();
    Save();
    if (c.subkey) store.CreateKey(std::string(kOemKeyPath) + "\\Sub");
    if (c.injected) store.FailDeletes(kOemKeyPath, c.injected);
    // Save's own message is cleared, so only the restore's message is checked.
    shown.clear();
    Restore();
    ExpectShown("恢复失败！", 0x10, c.systemWords);
    // A failed delete leaves all six values in place.
    EXPECT_EQ(store.ValuesOf(kOemKeyPath), SixValues());
  }
}

// 2024-05-01 13:45:07.123 UTC in milliseconds since 1601 (a FILETIME / 10,000).
constexpr CopyTime kMay1st2024 = 13359044707123;

// A REG_SZ's data as the copy file holds it: UTF-16LE and a NUL unit.
std::string Utf16Sz(const std::u16string& text) { return reg_reader::Utf16Le(text + u'\0'); }

// The key's values as a copy file holds them, by name.
std::map<std::u16string, reg_reader::TypedValue> CopiedValues(const std::string& file) {
  // A copy of a key without subkeys is two sections, its removal and then the key; anything else
  // gives an empty map and a failed expectation.
  const auto sections = reg_reader::ReadKeySections(file);
  std::map<std::u16string, reg_reader::TypedValue> values;
  EXPECT_TRUE(sections && sections->size() == 2 && (*sections)[0].removal && !(*sections)[1].removal);
  if (sections && sections->size() == 2) {
    for (const auto& v : (*sections)[1].values) values[v.name] = v;
  }
  return values;
}

TEST_F(OemOperations, SaveAndRestoreEachCopyTheKeyAsItWasBeforeChangingIt) {
  // As the ANSI calls show them; the copy holds them as they are, in UTF-16.
  store.SetValue(kOemKeyPath, "Model", Value{kRegSz, std::string("旧型号") + '\0'});
  store.SetValue(kOemKeyPath, "HelpCustomized", Value{4, std::string("\1\0\0\0", 4)});
  // The key exists and no copy does yet, so the save's copy is the original, named for now.
  copies.now = kMay1st2024;
  Save();
  ExpectShown("设置成功！", 0x40);
  ASSERT_EQ(copies.files.size(), 1u);
  EXPECT_EQ(copies.files.begin()->first, "OEMInformation-20240501-134507-123-original.reg");
  auto copied = CopiedValues(copies.files.begin()->second);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[u"Model"].type, kRegSz);
  // The store's narrow text comes back from the copy as UTF-16LE with its NUL; the DWORD's bytes
  // come back unchanged.
  EXPECT_EQ(copied[u"Model"].data, Utf16Sz(u"旧型号"));
  EXPECT_EQ(copied[u"HelpCustomized"].type, 4u);
  EXPECT_EQ(copied[u"HelpCustomized"].data, std::string("\1\0\0\0", 4));

  // The restore copies what the save left.
  copies.now += 1000;
  shown.clear();
  Restore();
  ExpectShown("恢复成功！", 0x40);
  EXPECT_FALSE(store.HasKey(kOemKeyPath));
  // The restore's copy, one second later, is a later copy, not a second original. It holds the six
  // saved values and HelpCustomized.
  ASSERT_EQ(copies.files.size(), 2u);
  const auto second = copies.files.find("OEMInformation-20240501-134508-123.reg");
  ASSERT_NE(second, copies.files.end());
  copied = CopiedValues(second->second);
  ASSERT_EQ(copied.size(), 1 + kOemFieldCount);
  EXPECT_EQ(copied[u"Manufacturer"].data, Utf16Sz(u"DELL(戴尔)"));
  EXPECT_EQ(copied[u"Model"].data, Utf16Sz(u"  Inspiron 1420  "));
  EXPECT_EQ(copied[u"Logo"].data, Utf16Sz(u"C:\\OEMLOGO\\乗.bmp"));
  EXPECT_EQ(copied[u"HelpCustomized"].data, std::string("\1\0\0\0", 4));
}

TEST_F(OemOperations, ACopyThatCannotBeTakenStopsTheChangeAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(MemoryRegistryStore&, MemoryCopyFolder&)> spoil;
    std::string reason;       // the program's, below the copy's failure
    std::string systemWords;  // the system's, kept apart
  } cases[] = {
      {"key unreadable",
       [](MemoryRegistryStore& s, MemoryCopyFolder&) { s.FailReads(kOemKeyPath, kErrorAccessDenied); }, "", "error 5"},
      {"no folder", [](MemoryRegistryStore&, MemoryCopyFolder& f) { f.openError = 3; }, "", "file error 3"},
      {"folder unlistable", [](MemoryRegistryStore&, MemoryCopyFolder& f) { f.listError = 5; }, "", "file error 5"},
      {"disk full", [](MemoryRegistryStore&, MemoryCopyFolder& f) { f.writeError = 112; }, "", "file error 112"},
      {"line break in a name",
       [](MemoryRegistryStore& s, MemoryCopyFolder&) {
         s.SetValue(kOemKeyPath, "a\nb", Value{kRegSz, std::string("x\0", 2)});
       },
       "\r\n项中有名称含换行符或空字符，.reg 文件无法原样保存它。", ""},
      {"a string without its NUL",
       [](MemoryRegistryStore& s, MemoryCopyFolder&) {
         s.SetValue(kOemKeyPath, "Old", Value{kRegSz, "abc"});
       },
       "\r\n项中有不以空字符结尾的字符串值，.reg 文件无法原样保存它。", ""},
      {"link",
       [](MemoryRegistryStore& s, MemoryCopyFolder&) {
         s.SetValue(kOemKeyPath, "SymbolicLinkValue", Value{6, Utf16Sz(u"\\Registry\\Machine\\Software")});
       },
       "\r\n项中有注册表链接，.reg 文件无法原样保存它。", ""},
  };
  // Each fault is tried on a fresh store that holds Model, so there is a key to copy. It runs once
  // for a save and once for a restore.
  for (const Case& c : cases) {
    for (const bool save : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (save ? ", save" : ", restore"));
      store = MemoryRegistryStore{};
      copies = MemoryCopyFolder{};
      shown.clear();
      store.SetValue(kOemKeyPath, "Model", Value{kRegSz, std::string("旧型号") + '\0'});
      c.spoil(store, copies);
      const auto before = store.keys();
      save ? Save() : Restore();
      // The text is the operation's failure line, then the shared copy line, then the case's
      // reason. Folder faults report "file error", registry faults report "error", and refusals
      // have a reason but no system words.
      ExpectShown(std::string(save ? "设置失败！" : "恢复失败！") +
                      "\r\n未能先备份 OEMInformation 项原有的内容，注册表没有改动。" + c.reason,
                  0x10, c.systemWords);
      // The registry is unchanged whichever step failed, and the one call made was the read for
      // the copy.
      EXPECT_EQ(store.keys(), before);
      ASSERT_EQ(store.calls().size(), 1u);  // the reading, nothing after it
      EXPECT_EQ(store.calls()[0].kind, Kind::Read);
      EXPECT_TRUE(copies.files.empty());
    }
  }
}

}  // namespace
}  // namespace tessivar
