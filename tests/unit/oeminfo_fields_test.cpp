/*
 * Tests that kOemRecord matches the window's control definitions and that FirstEmptyField reads
 * the edit boxes in record order. It must stop at the first empty box. FakeBoxes stands in for the
 * boxes: it answers reads from a map and logs each control read. This lets the tests check both
 * the result and how far the reading went.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "oeminfo/oem_fields.h"
#include "oeminfo/oem_record.h"

namespace tessivar {
namespace {

// Edit boxes as a map, logging every read.
struct FakeBoxes {
  std::map<Control, std::string> texts;
  std::vector<Control> reads;
  // The reader captures this, so the FakeBoxes must outlive it. texts[c] inserts an empty string
  // for a control never set, so an unset box reads as empty.
  FieldReader reader() {
    return [this](Control c) {
      reads.push_back(c);
      return texts[c];
    };
  }
};

FakeBoxes AllFilled() {
  FakeBoxes b;
  // Each box gets "x" plus its value name, a text that is never empty and differs per box.
  for (const OemField& f : kOemRecord) b.texts[f.editBox] = std::string("x") + f.valueName;
  return b;
}

std::vector<Control> EditBoxes(std::size_t count) {
  std::vector<Control> boxes;
  // The first count edit boxes in record order: the read log expected when reading stops at box
  // count-1.
  for (std::size_t i = 0; i < count; ++i) boxes.push_back(kOemRecord[i].editBox);
  return boxes;
}

TEST(OemRecord, MatchesTheWindowDefinition) {
  const Control boxes[] = {Control::BrandBox, Control::ModelBox,   Control::HoursBox,
                           Control::PhoneBox, Control::WebSiteBox, Control::LogoPathBox};
  const char* const names[] = {"Manufacturer", "Model", "SupportHours", "SupportPhone", "SupportURL", "Logo"};
  for (std::size_t i = 0; i < kOemRecord.size(); ++i) {
    const OemField& f = kOemRecord[i];
    SCOPED_TRACE(f.valueName);
    EXPECT_EQ(f.editBox, boxes[i]);
    EXPECT_EQ(Definition(f.editBox).kind, ControlKind::EditBox);
    EXPECT_STREQ(Definition(f.captionLabel).text, f.captionText);
    // Caption labels must map back to their box, and a control with no caption, such as
    // AuthorLine, gives nullopt.
    EXPECT_EQ(CaptionLabelOf(f.editBox), f.captionLabel);  // what names the box to screen readers
    if (f.hintLabel) {
      EXPECT_STREQ(Definition(*f.hintLabel).text, f.hintText);
    }
    EXPECT_STREQ(f.valueName, names[i]);
  }
  // The sixth field, Logo, has no hint label.
  EXPECT_FALSE(kOemRecord[5].hintLabel.has_value());
  EXPECT_EQ(CaptionLabelOf(Control::AuthorLine), std::nullopt);
  EXPECT_TRUE(Definition(Control::LogoPathBox).readOnly);
  EXPECT_STREQ(kOemKeyPath, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation");
}

TEST(FirstEmptyField, StopsReadingAtTheFirstEmptyBox) {
  for (std::size_t empty = 0; empty < kOemFieldCount; ++empty) {
    FakeBoxes b = AllFilled();
    b.texts[kOemRecord[empty].editBox] = "";
    // A later box is emptied too, so a reader that kept going would be caught reporting or reading
    // past the first empty box. This is skipped when the empty box is already the last.
    if (empty + 1 < kOemFieldCount) b.texts[kOemRecord[kOemFieldCount - 1].editBox] = "";  // a later one too
    SCOPED_TRACE(empty);
    EXPECT_EQ(FirstEmptyField(b.reader()), empty);
    // With empty = 2, exactly boxes 0, 1 and 2 are read.
    EXPECT_EQ(b.reads, EditBoxes(empty + 1));
  }
}

TEST(FirstEmptyField, BlanksAndAllFilledBoxesPass) {
  // Only an empty string counts as empty: blank and whitespace texts pass, and all six boxes are
  // read.
  for (const char* text : {" ", "\t", "　", "x"}) {  // "　" is the double-byte blank A1 A1
    FakeBoxes b;
    for (const OemField& f : kOemRecord) b.texts[f.editBox] = text;
    EXPECT_FALSE(FirstEmptyField(b.reader()).has_value()) << text;
    EXPECT_EQ(b.reads, EditBoxes(kOemFieldCount));
  }
}

}  // namespace
}  // namespace tessivar
