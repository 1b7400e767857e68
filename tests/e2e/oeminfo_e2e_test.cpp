// Saving and restoring the OEM information, from outside: typed fields, a logo chosen in the
// real open-file dialog, the two buttons, and the registry as 64-bit Windows would show it.
#include <vector>

#include "tests/e2e/oem_form_fixture.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char kAllNames[] = "Manufacturer、Model、SupportHours、SupportPhone、SupportURL、Logo";

// Double-byte texts, blanks at both ends and a character whose trail byte is 0x5C (乗).
const std::vector<FormField> kTyped = {
    {C::BrandBox, "Manufacturer", "DELL(戴尔)"},
    {C::ModelBox, "Model", "  Inspiron 1420 乗 "},
    {C::HoursBox, "SupportHours", "周一至周五 8点30至17点30"},
    {C::PhoneBox, "SupportPhone", "800-858-2060"},
    {C::WebSiteBox, "SupportURL", "www.dell.com.cn"},
};

class OemInfoTest : public OemFormTest {
 protected:
  OemInfoTest() : OemFormTest(kTyped) {}
  void SetUp() override {
    OemFormTest::SetUp();
    CreateDirectoryW(Wide(logoDir_).c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(logoPath_, SmallLogo()));
  }
  void TearDown() override {
    OemFormTest::TearDown();
    if (const UniqueRegKey key = OpenKey(HKEY_LOCAL_MACHINE, kCurrentVersion, KEY_SET_VALUE, View::Bits64)) {
      RegDeleteValueA(key.get(), "OEMInformation");
    }
    DeleteFileW(Wide(logoPath_).c_str());
    RemoveDirectoryW(Wide(logoDir_).c_str());
  }
  void FillAll() { OemFormTest::FillAll(logoPath_); }
  void ChooseLogo() { OemFormTest::ChooseLogo(logoPath_); }
  Values Expected() const { return OemFormTest::Expected(logoPath_); }

  const std::string logoDir_ = TestProgramDirectory() + "\\oem标志";
  const std::string logoPath_ = logoDir_ + "\\厂商标志.bmp";
};

TEST_F(OemInfoTest, SaveWritesTheSixTextsInThe64BitViewAndASecondSaveChangesNothing) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());

  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  const Values stored = Saved();
  EXPECT_TRUE(SameValues(stored, Expected())) << Describe(stored);
  // Nothing went to the 32-bit program's own view (Wow6432Node).
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE,
                         "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\OEMInformation", View::Bits64));

  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  EXPECT_TRUE(SameValues(Saved(), stored)) << Describe(Saved());
}

TEST_F(OemInfoTest, OtherValuesSurviveASaveAndGoWithTheRestore) {
  ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kOemKey, "HelpCustomized", "其他", View::Bits64));
  ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kOemKey, "Model", "旧型号", View::Bits64));
  // A value named like the key, one level up, is not the key.
  ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "OEMInformation", "留下", View::Bits64));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());

  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  Values expected = Expected();
  expected["HelpCustomized"] = StringValue("其他");
  EXPECT_TRUE(SameValues(Saved(), expected)) << Describe(Saved());

  EXPECT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8("恢复成功！"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64));
  RegValue kept;
  ASSERT_TRUE(QueryValue(HKEY_LOCAL_MACHINE, kCurrentVersion, "OEMInformation", View::Bits64, &kept));
  EXPECT_EQ(kept.Text(), "留下");
  // The boxes keep their texts, and a save after the restore makes the key anew.
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  EXPECT_TRUE(SameValues(Saved(), Expected())) << Describe(Saved());
}

TEST_F(OemInfoTest, LongTextsAreStoredWhole) {
  ASSERT_TRUE(app.StartToMainWindow());
  // Far past any fixed buffer: 30,000 bytes of double-byte text with 0x5C trail bytes.
  std::string text;
  while (text.size() < 30000) text += "长文本乗 ";
  for (const FormField& f : kTyped) {
    ASSERT_TRUE(SetWindowTextTo(app.Control(f.box), Wide(text + f.valueName)));
    ASSERT_TRUE(WindowText(app.Control(f.box)) == text + f.valueName) << f.valueName;
  }
  ASSERT_NO_FATAL_FAILURE(ChooseLogo());
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  for (const FormField& f : kTyped) {
    RegValue v;
    ASSERT_TRUE(QueryValue(HKEY_LOCAL_MACHINE, kOemKey, f.valueName, View::Bits64, &v)) << f.valueName;
    EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(v.data == StringValue(text + f.valueName).data) << f.valueName << ": " << v.data.size() << " bytes";
  }
}

TEST_F(OemInfoTest, AnEmptyFieldStopsTheSaveAndWritesNothing) {
  ASSERT_TRUE(app.StartToMainWindow());
  // Five fields typed, no logo chosen.
  ASSERT_NO_FATAL_FAILURE(TypeFiveFields());
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("需要填写完整！"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32));
  for (const FormField& f : kTyped) EXPECT_EQ(WindowText(app.Control(f.box)), f.text);
}

TEST_F(OemInfoTest, RestoreWithTheKeyAbsentSucceeds) {
  ASSERT_TRUE(app.StartToMainWindow());
  EXPECT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8("恢复成功！"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kCurrentVersion, View::Bits64));
}

TEST_F(OemInfoTest, AKeyThatRefusesWritesFailsTheSaveAndKeepsItsValues) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  const Values before = Saved();

  ASSERT_TRUE(SetKeyDacl(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64, "D:P(A;;KR;;;WD)"));
  ASSERT_NO_FATAL_FAILURE(app.TypeInto(C::BrandBox, "新"));
  const std::string expected = std::string("设置失败！\r\n未写入：") + kAllNames + "\r\n";
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8(Text(expected) + SystemMessage(ERROR_ACCESS_DENIED)));
  EXPECT_TRUE(SameValues(Saved(), before)) << Describe(Saved());
}

TEST_F(OemInfoTest, AKeyWithASubkeyFailsTheRestoreAndStays) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, std::string(kOemKey) + "\\子项", View::Bits64));

  EXPECT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8(Text("恢复失败！\r\n") + SystemMessage(ERROR_ACCESS_DENIED)));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kOemKey) + "\\子项", View::Bits64));
  EXPECT_TRUE(SameValues(Saved(), Expected())) << Describe(Saved());
}

}  // namespace
}  // namespace tessivar::e2e
