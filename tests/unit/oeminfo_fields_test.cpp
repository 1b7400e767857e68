#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "oeminfo/oem_fields.h"
#include "oeminfo/oem_record.h"
#include "oeminfo/registry_store.h"

namespace tessivar {
namespace {

// Edit boxes as a map, logging every read.
struct FakeBoxes {
  std::map<Control, std::string> texts;
  std::vector<Control> reads;
  FieldReader reader() {
    return [this](Control c) {
      reads.push_back(c);
      return texts[c];
    };
  }
};

FakeBoxes AllFilled() {
  FakeBoxes b;
  for (const OemField& f : kOemRecord) b.texts[f.editBox] = std::string("x") + f.valueName;
  return b;
}

std::vector<Control> EditBoxes(std::size_t count) {
  std::vector<Control> boxes;
  for (std::size_t i = 0; i < count; ++i) boxes.push_back(kOemRecord[i].editBox);
  return boxes;
}

TEST(OemRecord, MatchesTheWindowDefinition) {
  const Control boxes[] = {Control::编辑框1, Control::编辑框2, Control::编辑框3,
                           Control::编辑框4, Control::编辑框5, Control::编辑框6};
  for (std::size_t i = 0; i < kOemRecord.size(); ++i) {
    const OemField& f = kOemRecord[i];
    SCOPED_TRACE(f.valueName);
    EXPECT_EQ(f.editBox, boxes[i]);
    EXPECT_EQ(Definition(f.editBox).kind, ControlKind::EditBox);
    EXPECT_STREQ(Definition(f.captionLabel).text, f.captionText);
    if (f.hintLabel) {
      EXPECT_STREQ(Definition(*f.hintLabel).text, f.hintText);
    }
    // Item paths are held whole, yet must be the key path, a backslash and the name.
    EXPECT_EQ(std::string(f.itemPath), std::string(kOemKeyPath) + "\\" + f.valueName);
  }
  EXPECT_FALSE(kOemRecord[5].hintLabel.has_value());
  EXPECT_TRUE(Definition(Control::编辑框6).readOnly);
  EXPECT_STREQ(kOemKeyPath, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation");
}

TEST(FirstEmptyField, StopsReadingAtTheFirstEmptyBox) {
  for (std::size_t empty = 0; empty < kOemFieldCount; ++empty) {
    FakeBoxes b = AllFilled();
    b.texts[kOemRecord[empty].editBox] = "";
    if (empty + 1 < kOemFieldCount) b.texts[kOemRecord[kOemFieldCount - 1].editBox] = "";  // a later one too
    SCOPED_TRACE(empty);
    EXPECT_EQ(FirstEmptyField(b.reader()), empty);
    EXPECT_EQ(b.reads, EditBoxes(empty + 1));
  }
}

TEST(FirstEmptyField, BlanksAndAllFilledBoxesPass) {
  for (const char* text : {" ", "\t", "　", "x"}) {  // "　" is the double-byte blank A1 A1
    FakeBoxes b;
    for (const OemField& f : kOemRecord) b.texts[f.editBox] = text;
    EXPECT_FALSE(FirstEmptyField(b.reader()).has_value()) << text;
    EXPECT_EQ(b.reads, EditBoxes(kOemFieldCount));
  }
}

TEST(WriteList, OneWritePerFieldInRecordOrderWithTheTextUnchanged) {
  const FieldTexts texts = {"戴尔", "  Inspiron 1420  ", "周一至周五", "800-858-2060", "www.dell.com.cn",
                            "C:\\OEMLOGO\\乗.bmp"};
  const auto writes = WriteList(texts);
  const char* const expected[] = {kManufacturerItemPath, kModelItemPath,      kSupportHoursItemPath,
                                  kSupportPhoneItemPath, kSupportUrlItemPath, kLogoItemPath};
  const char* const names[] = {"Manufacturer", "Model", "SupportHours", "SupportPhone", "SupportURL", "Logo"};
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_STREQ(writes[i].itemPath, expected[i]);
    EXPECT_EQ(SplitItemPath(writes[i].itemPath).valueName, names[i]);
    EXPECT_EQ(SplitItemPath(writes[i].itemPath).keyPath, kOemKeyPath);
    EXPECT_EQ(writes[i].text, texts[i]);
  }
}

TEST(SplitItemPath, LastBackslashOutsideDoubleByteCharacters) {
  // "乗" is 81 5C in code page 936: its trail byte is a backslash that must not divide.
  struct Case {
    const char* path;
    const char* key;
    const char* name;
  } cases[] = {
      {"SOFTWARE\\OEM\\Logo", "SOFTWARE\\OEM", "Logo"},
      {"SOFTWARE\\乗", "SOFTWARE", "乗"},
      {"SOFTWARE\\乗\\值", "SOFTWARE\\乗", "值"},
      {"Key\\A乗B", "Key", "A乗B"},
      {"乗", "", "乗"},
      {"Logo", "", "Logo"},
      {"", "", ""},
      {"Key\\", "Key", ""},
      {"\\Name", "", "Name"},
      {"Key\\\x81", "Key", "\x81"},  // a lead byte with no trail byte
      {"\x81\\", "", "\x81\\"},      // the last byte is that lead's trail
  };
  for (const Case& c : cases) {
    const ItemPathParts parts = SplitItemPath(c.path);
    EXPECT_EQ(parts.keyPath, c.key) << c.path;
    EXPECT_EQ(parts.valueName, c.name) << c.path;
  }
}

}  // namespace
}  // namespace tessivar
