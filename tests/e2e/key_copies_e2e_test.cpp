// The copy of the OEM key that every save and restore takes first, from outside: the key set
// beforehand with the UTF-16 registry calls (names and texts the code page lacks, values of
// every type), the copies in %ProgramData%\Tessivar, and each imported with the 64-bit regedit
// as a double-click on it would.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/oem_form_fixture.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

const std::vector<FormField> kTyped = {
    {C::BrandBox, "Manufacturer", "联想"},
    {C::ModelBox, "Model", "ThinkPad X1"},
    {C::HoursBox, "SupportHours", "周一至周日 9点至18点"},
    {C::PhoneBox, "SupportPhone", "400-990-8888"},
    {C::WebSiteBox, "SupportURL", "www.lenovo.com.cn"},
};

const wchar_t kWideOemKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
const char kCopyFailed[] = "未能先备份 OEMInformation 项原有的内容，注册表没有改动。";

// ---- The key through the UTF-16 calls --------------------------------------------------------

struct WideValue {
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const WideValue& o) const { return type == o.type && data == o.data; }
};

struct WideKey {
  std::map<std::wstring, WideValue> values;
  std::map<std::wstring, WideKey> subkeys;
  bool operator==(const WideKey& o) const { return values == o.values && subkeys == o.subkeys; }
};

std::optional<WideKey> ReadWideKey(HKEY parent, const std::wstring& path) {
  UniqueRegKey key;
  if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  WideKey contents;
  for (DWORD i = 0;; ++i) {
    std::vector<wchar_t> name(16384);
    std::vector<BYTE> data(1 << 20);
    DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()), type = 0;
    if (RegEnumValueW(key.get(), i, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
      break;
    }
    data.resize(size);
    contents.values[std::wstring(name.data(), nameLength)] = {type, data};
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::wstring subkey(name, length);
    contents.subkeys[subkey] = ReadWideKey(key.get(), subkey).value_or(WideKey{});
  }
  return contents;
}

std::optional<WideKey> OemKey() { return ReadWideKey(HKEY_LOCAL_MACHINE, kWideOemKey); }

std::string Describe(const WideKey& key, const std::string& indent = "") {
  std::string text;
  for (const auto& [name, value] : key.values) {
    text += indent + Utf8(Text(name)) + " (type " + std::to_string(value.type) + ", " +
            std::to_string(value.data.size()) + " bytes)\n";
  }
  for (const auto& [name, subkey] : key.subkeys)
    text += indent + "[" + Utf8(Text(name)) + "]\n" + Describe(subkey, indent + "  ");
  return text;
}
std::string Describe(const std::optional<WideKey>& key) { return key ? Describe(*key) : "<no key>\n"; }

bool SetWideValue(const std::wstring& path, const std::wstring& name, DWORD type, const std::vector<BYTE>& data) {
  UniqueRegKey key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueExW(key.get(), name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())) ==
         ERROR_SUCCESS;
}

std::vector<BYTE> Bytes(const std::wstring& units) {
  const auto* begin = reinterpret_cast<const BYTE*>(units.data());
  return std::vector<BYTE>(begin, begin + units.size() * sizeof(wchar_t));
}
// A REG_SZ's data: the text and its NUL.
std::vector<BYTE> Sz(const std::wstring& text) { return Bytes(text + L'\0'); }

// ---- The fixture ---------------------------------------------------------------------------

class KeyCopiesTest : public OemFormTest {
 protected:
  KeyCopiesTest() : OemFormTest(kTyped) {}
  void SetUp() override {
    OemFormTest::SetUp();
    ASSERT_TRUE(WriteFileBytes(logoPath_, SmallLogo()));
  }
  void TearDown() override {
    OemFormTest::TearDown();
    DeleteFileW(Wide(logoPath_).c_str());
  }
  void FillAll() { OemFormTest::FillAll(logoPath_); }

  // The copies in the folder, oldest first (their names sort by time).
  std::vector<std::string> Copies() const {
    const std::set<std::string> names = FilesIn(CopiesFolder());
    return std::vector<std::string>(names.begin(), names.end());
  }
  // Imports a copy as a double-click would, into a key cleared first.
  void ImportCopy(const std::string& name) {
    ClearKey();
    ASSERT_EQ(ImportWith64BitRegedit(CopiesFolder() + "\\" + name), 0u) << name;
  }

  const std::string logoPath_ = TestProgramDirectory() + "\\联想标志.bmp";
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ---- Tests ---------------------------------------------------------------------------------

// The six values of a maker, one with characters code page 936 lacks in its name and text,
// and a seventh that is no string.
TEST_F(KeyCopiesTest, TheFirstCopyHoldsTheKeyAsItWasAndImportingItGivesItBackByteForByte) {
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Manufacturer", REG_SZ, Sz(L"Dell Inc.")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Model", REG_SZ, Sz(L"XPS 13 na\u00efve \u2713 \U0001F600")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"SupportHours", REG_SZ, Sz(L"24 h")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"SupportPhone", REG_SZ, Sz(L"800-858-2060")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"SupportURL", REG_SZ, Sz(L"https://www.dell.com/support")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Logo", REG_SZ, Sz(L"C:\\Windows\\System32\\oobe\\info\\logo.bmp")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"HelpCustomized", REG_DWORD, {0, 0, 0, 0}));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"\u2713 Notiz", REG_MULTI_SZ, Bytes(std::wstring(L"eins\0zwei\0\0", 11))));
  const std::optional<WideKey> original = OemKey();
  ASSERT_TRUE(original.has_value());
  ASSERT_EQ(original->values.size(), 8u);

  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  const std::string first = copies[0];
  EXPECT_TRUE(EndsWith(first, "-original.reg")) << first;
  const std::optional<WideKey> saved = OemKey();

  EXPECT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8("恢复成功！"));
  EXPECT_FALSE(OemKey().has_value());
  copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0], first);
  EXPECT_FALSE(EndsWith(copies[1], "-original.reg")) << copies[1];

  ASSERT_NO_FATAL_FAILURE(ImportCopy(first));
  EXPECT_TRUE(OemKey() == original) << "imported:\n"
                                    << Describe(OemKey()) << "before the save:\n"
                                    << Describe(original);
  ASSERT_NO_FATAL_FAILURE(ImportCopy(copies[1]));
  EXPECT_TRUE(OemKey() == saved) << "imported:\n" << Describe(OemKey()) << "after the save:\n" << Describe(saved);
  // Over a key that changed since, an import gives the key as it was, not a mix of both.
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Added later", REG_SZ, Sz(L"x")));
  ASSERT_EQ(ImportWith64BitRegedit(CopiesFolder() + "\\" + first), 0u);
  EXPECT_TRUE(OemKey() == original) << Describe(OemKey());
}

// Empty names, very long data, keys below: all in the copy, and all back from it.
TEST_F(KeyCopiesTest, ACopyHoldsEmptyNamesLongDataAndKeysBelow) {
  std::vector<BYTE> longData(300000);
  for (std::size_t i = 0; i < longData.size(); ++i) longData[i] = static_cast<BYTE>(i * 31 + i / 256);
  std::wstring longText;
  while (longText.size() < 60000) longText += L"周一至周五 \"8:30\" \\ ";
  const std::wstring below = std::wstring(kWideOemKey) + L"\\子项";
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"", REG_SZ, Sz(L"默认值")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Model", REG_SZ, Sz(longText)));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Blob", REG_BINARY, longData));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Path", REG_EXPAND_SZ, Sz(L"%SystemRoot%\\oem.bmp")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Nothing", REG_NONE, {}));
  ASSERT_TRUE(SetWideValue(below, L"", REG_DWORD, {1, 0, 0, 0}));
  ASSERT_TRUE(SetWideValue(below + L"\\孙项", L"x", REG_SZ, Sz(L"y")));
  const std::optional<WideKey> original = OemKey();
  ASSERT_TRUE(original.has_value());

  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(ImportCopy(copies[0]));
  EXPECT_TRUE(OemKey() == original) << "imported:\n" << Describe(OemKey()) << "before:\n" << Describe(original);
}

TEST_F(KeyCopiesTest, ElevenMoreChangesKeepTheFirstCopyAndTheNewestTen) {
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Manufacturer", REG_SZ, Sz(L"Dell Inc.")));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  std::vector<std::string> made;  // every copy's name, in the order they were taken
  for (int change = 0; change < 12; ++change) {
    const std::set<std::string> before = FilesIn(CopiesFolder());
    ASSERT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！")) << "change " << change;
    const std::set<std::string> after = FilesIn(CopiesFolder());
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u) << "change " << change;
    made.push_back(added[0]);
  }
  // Names that sort by time sort in the order they were made.
  EXPECT_TRUE(std::is_sorted(made.begin(), made.end()));
  EXPECT_TRUE(EndsWith(made[0], "-original.reg")) << made[0];
  std::vector<std::string> expected = {made[0]};
  expected.insert(expected.end(), made.end() - 10, made.end());
  EXPECT_EQ(Copies(), expected);
}

TEST_F(KeyCopiesTest, ASaveWithNoKeyTakesNoCopy) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  EXPECT_TRUE(SameValues(Saved(), Expected(logoPath_))) << Describe(Saved());
  EXPECT_EQ(GetFileAttributesW(Wide(CopiesFolder()).c_str()), INVALID_FILE_ATTRIBUTES) << "a folder for no copy";
}

// Under Wine neither Unix permissions nor a DACL stop the program, which runs as root: a
// file where the folder should be does.
TEST_F(KeyCopiesTest, ACopyFolderThatCannotBeWrittenLeavesTheKeyAndSaysWhy) {
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"Manufacturer", REG_SZ, Sz(L"Dell Inc.")));
  ASSERT_TRUE(SetWideValue(kWideOemKey, L"HelpCustomized", REG_DWORD, {1, 0, 0, 0}));
  const std::optional<WideKey> original = OemKey();
  const std::string inTheWay = "not a folder";
  ASSERT_TRUE(WriteFileBytes(CopiesFolder(), inTheWay));

  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  const Text why = Text(std::string("\r\n") + kCopyFailed + "\r\n") + SystemMessage(ERROR_DIRECTORY);
  EXPECT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8(Text("设置失败！") + why));
  EXPECT_TRUE(OemKey() == original) << Describe(OemKey());
  EXPECT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8(Text("恢复失败！") + why));
  EXPECT_TRUE(OemKey() == original) << Describe(OemKey());
  EXPECT_EQ(ReadFileBytes(CopiesFolder()), inTheWay);
}

// regedit reads a name to the end of its line, and ends a string's data with a NUL where it has
// none: a copy could not give back either as it is.
TEST_F(KeyCopiesTest, WhatACopyCannotHoldStopsTheChangeRatherThanGoMissingFromIt) {
  struct Case {
    const wchar_t* name;
    std::vector<BYTE> data;
    const char* why;
  } cases[] = {
      {L"Two\r\nLines", Sz(L"x"), "项中有名称含换行符或空字符，.reg 文件无法原样保存它。"},
      {L"NoNul", Bytes(L"abc"), "项中有不以空字符结尾的字符串值，.reg 文件无法原样保存它。"},
  };
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_NO_FATAL_FAILURE(FillAll());
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(Text(c.name)));
    ClearKey();
    ASSERT_TRUE(SetWideValue(kWideOemKey, L"Manufacturer", REG_SZ, Sz(L"Dell Inc.")));
    ASSERT_TRUE(SetWideValue(kWideOemKey, c.name, REG_SZ, c.data));
    const std::optional<WideKey> original = OemKey();
    for (const bool save : {true, false}) {
      EXPECT_EQ(Utf8(ClickForMessage(save ? C::SaveButton : C::RestoreButton)),
                Utf8(std::string(save ? "设置失败！" : "恢复失败！") + "\r\n" + kCopyFailed + "\r\n" + c.why));
      EXPECT_TRUE(OemKey() == original) << Describe(OemKey());
    }
  }
  EXPECT_TRUE(Copies().empty());
}

}  // namespace
}  // namespace tessivar::e2e
