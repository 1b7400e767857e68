// The copy of the OEM key as a .reg file: what regedit imports from it is the key as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "oeminfo/key_copy_file.h"
#include "reg_file_reader.h"

namespace tessivar {
namespace {

using reg_reader::KeySection;
using reg_reader::ReadKeySections;
using reg_reader::TypedValue;
using reg_reader::Utf16Le;

// winnt.h's value types, spelled out.
constexpr uint32_t kNone = 0, kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kLink = 6, kMultiSz = 7, kQword = 11;

// The key's path below HKEY_LOCAL_MACHINE, as BuildKeyCopyFile takes it; kKeyName is the same key
// as the file spells it, with the root written in full.
const char kKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
const std::u16string kKeyName = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";

// A string value's data as the registry holds it: UTF-16LE and a NUL.
std::string Sz(const std::u16string& text) { return Utf16Le(text + u'\0'); }

// The bytes of a whole file: the UTF-16LE byte order mark FF FE, then the text, with no NUL added.
std::string File(const std::u16string& text) { return "\xFF\xFE" + Utf16Le(text); }

TEST(KeyCopyFile, IsTheKeysRemovalThenEachKeyWithItsValuesInRegeditsWords) {
  // Entry 0 is the key itself, with an empty path. Each later entry's path runs down from the key,
  // so entry 2 names both 子项 and its child.
  RegistryKeyTree tree(3);
  // In names and quoted text, quotes and backslashes are escaped, and the empty name becomes @. A
  // DWORD's four bytes 01 02 00 80, read little-endian, give dword:80000201; two bytes stay
  // hex(4). A REG_SZ with an inner NUL, no data, a CR LF, a tab or a lone surrogate is written as
  // hex(1). REG_EXPAND_SZ and REG_MULTI_SZ are written as hex even when they hold plain text.
  tree[0].values = {
      {u"Manufacturer", kSz, Sz(u"DELL \"戴尔\" 乗\\")},
      {u"", kSz, Sz(u"默认")},
      {u"q\"\\", kSz, Sz(u"x")},
      {u"HelpCustomized", kDword, std::string("\x01\x02\x00\x80", 4)},
      {u"ShortDword", kDword, std::string("\x01\x02", 2)},
      {u"Bin", kBinary, "\xDE\xAD"},
      {u"Expand", kExpandSz, Sz(u"%a%")},
      {u"Multi", kMultiSz, Utf16Le(std::u16string(u"a\0b\0\0", 5))},
      {u"Q", kQword, std::string("\x01\0\0\0\0\0\0\x02", 8)},
      {u"Empty", kNone, ""},
      {u"Own type", 0x12345678, "\x7F"},
      {u"InnerNul", kSz, Utf16Le(std::u16string(u"a\0b\0", 4))},
      {u"EmptySz", kSz, ""},
      {u"Break", kSz, Sz(u"a\r\nb")},
      {u"Tab", kSz, Sz(u"a\tb")},
      {u"Pair", kSz, Sz(u"\U0001F600")},
      {u"Lone", kSz, Sz(std::u16string(1, u'\xD800'))},
      {u"NotALink", kLink, Sz(u"x")},
  };
  // The subkey's path is the single part below the key; its one value is plain enough to be
  // quoted.
  tree[1].path = {u"子项"};
  tree[1].values = {{u"v", kSz, Sz(u"w")}};
  // The grandchild's name holds " ]" and goes between the brackets unchanged. It has no values, so
  // its section is only the header and a blank line.
  tree[2].path = {u"子项", u"孙 ]项"};
  // The file first removes the key with [-...], so that an import leaves only what the copy holds.
  // It then gives each key in tree order. Every line ends in CR LF, and each section ends in a
  // blank line.
  const std::u16string expected =
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[-" +
      kKeyName +
      u"]\r\n"
      u"\r\n"
      u"[" +
      kKeyName +
      u"]\r\n"
      u"\"Manufacturer\"=\"DELL \\\"戴尔\\\" 乗\\\\\"\r\n"
      u"@=\"默认\"\r\n"
      u"\"q\\\"\\\\\"=\"x\"\r\n"
      u"\"HelpCustomized\"=dword:80000201\r\n"
      u"\"ShortDword\"=hex(4):01,02\r\n"
      u"\"Bin\"=hex:de,ad\r\n"
      u"\"Expand\"=hex(2):25,00,61,00,25,00,00,00\r\n"
      u"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
      u"\"Q\"=hex(b):01,00,00,00,00,00,00,02\r\n"
      u"\"Empty\"=hex(0):\r\n"
      u"\"Own type\"=hex(12345678):7f\r\n"
      u"\"InnerNul\"=hex(1):61,00,00,00,62,00,00,00\r\n"
      u"\"EmptySz\"=hex(1):\r\n"
      u"\"Break\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n"
      u"\"Tab\"=hex(1):61,00,09,00,62,00,00,00\r\n"
      u"\"Pair\"=\"\U0001F600\"\r\n"
      u"\"Lone\"=hex(1):00,d8,00,00\r\n"
      u"\"NotALink\"=hex(6):78,00,00,00\r\n"
      u"\r\n"
      u"[" +
      kKeyName +
      u"\\子项]\r\n"
      u"\"v\"=\"w\"\r\n"
      u"\r\n"
      u"[" +
      kKeyName +
      u"\\子项\\孙 ]项]\r\n"
      u"\r\n";
  // A tree the file can hold exactly gets no refusal and exactly the bytes above.
  const KeyCopyFile copy = BuildKeyCopyFile(kKeyPath, tree);
  EXPECT_EQ(copy.refusal, KeyCopyFile::Refusal::None);
  EXPECT_EQ(copy.bytes, File(expected));
}

// What an import would store, key by key.
std::vector<KeySection> Imported(const RegistryKeyTree& tree) {
  const KeyCopyFile copy = BuildKeyCopyFile(kKeyPath, tree);
  EXPECT_EQ(copy.refusal, KeyCopyFile::Refusal::None);
  // The sections are read back as regedit would read them; if parsing fails the result is empty,
  // and the caller's size check reports it.
  const auto sections = ReadKeySections(copy.bytes);
  EXPECT_TRUE(sections.has_value());
  return sections.value_or(std::vector<KeySection>{});
}

// Checks a round trip. Section 0 removes the key. Section 1 + k is tree entry k, named by the key
// name and its path parts joined with backslashes, and its values match in order by name, type and
// bytes.
void ExpectGivesBack(const RegistryKeyTree& tree) {
  const std::vector<KeySection> sections = Imported(tree);
  ASSERT_EQ(sections.size(), 1 + tree.size());
  EXPECT_TRUE(sections[0].removal);
  EXPECT_EQ(sections[0].name, kKeyName);
  for (std::size_t k = 0; k < tree.size(); ++k) {
    std::u16string name = kKeyName;
    for (const auto& part : tree[k].path) name += u"\\" + part;
    const KeySection& s = sections[1 + k];
    EXPECT_FALSE(s.removal);
    EXPECT_EQ(s.name, name);
    ASSERT_EQ(s.values.size(), tree[k].values.size());
    for (std::size_t v = 0; v < s.values.size(); ++v) {
      EXPECT_EQ(s.values[v].name, tree[k].values[v].name);
      EXPECT_EQ(s.values[v].type, tree[k].values[v].type);
      EXPECT_EQ(s.values[v].data, tree[k].values[v].data) << "value " << v << " of key " << k;
    }
  }
}

TEST(KeyCopyFile, LongDataAndLongNamesComeBackWhole) {
  std::string megabyte;
  // The byte i*7 cycles through all 256 byte values, because 7 and 256 share no factor.
  for (int i = 0; megabyte.size() < (1 << 20); ++i) megabyte += static_cast<char>(i * 7);
  std::u16string longText;
  while (longText.size() < 40000) longText += u"周一至周五 \"8:30\" \\ ";
  const std::u16string longName(16383, u'名');  // the registry's longest value name
  RegistryKeyTree tree(2);
  tree[0].values = {{u"Binary", kBinary, megabyte},
                    {u"Text", kSz, Sz(longText)},
                    {longName, kExpandSz, Sz(longText)},
                    {u"Multi", kMultiSz, Utf16Le(longText + u'\0' + longText + u'\0' + u'\0')}};
  tree[1].path = {std::u16string(255, u'键')};  // the longest key name
  tree[1].values = {{u"", kBinary, megabyte.substr(0, 1000)}};
  ExpectGivesBack(tree);

  // Hex lines keep regedit's width, however long the name before them.
  const KeyCopyFile copy = BuildKeyCopyFile(kKeyPath, tree);
  // The file must also read back as lines.
  const auto lines = reg_reader::ReadLines(copy.bytes);
  ASSERT_TRUE(lines.has_value());
  std::u16string units;
  // The bytes after the byte order mark become UTF-16 units, low byte first; an odd trailing byte
  // is skipped.
  for (std::size_t i = 2; i + 1 < copy.bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(copy.bytes[i]) |
                                   static_cast<unsigned char>(copy.bytes[i + 1]) << 8);
  }
  std::size_t start = 0, continued = 0;
  // Walks the lines ended by CR LF; hex data goes on in lines that begin with two spaces.
  for (std::size_t end; (end = units.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    const std::u16string line = units.substr(start, end - start);
    if (line.compare(0, 2, u"  ") == 0) {
      ++continued;
      EXPECT_LE(line.size(), 80u);
    }
  }
  // After its two spaces, a line of at most 80 units holds at most 26 bytes written as "xx,". The
  // megabyte alone therefore needs more than 1,048,576 / 26 ≈ 40,330 continuation lines.
  EXPECT_GT(continued, 40000u);
}

TEST(KeyCopyFile, AnEmptyKeyAndOneWithOnlyADefaultValueComeBack) {
  // A key with no values and no subkeys must still come back as its removal plus one empty
  // section.
  RegistryKeyTree empty(1);
  ExpectGivesBack(empty);
  RegistryKeyTree defaultOnly(1);
  // The default value holds only a NUL unit.
  defaultOnly[0].values = {{u"", kSz, Sz(u"")}};
  ExpectGivesBack(defaultOnly);
}

// regedit reads a name to the end of its line and has no escape for a line break; it ends a
// string's hex data with a NUL where there is none; a link key would come back as an ordinary
// key. Such a key is refused whole, never written with anything left out or changed.
TEST(KeyCopyFile, WhatRegeditCannotGiveBackAsItWasIsRefused) {
  // A valid value comes first, so only the second value can cause the refusal.
  const auto withValueNamed = [](const std::u16string& name, uint32_t type) {
    RegistryKeyTree tree(1);
    tree[0].values = {{u"Model", kSz, Sz(u"x")}, {name, type, Sz(u"x")}};
    return tree;
  };
  // One nested key per path part: entry k's path is the first k parts, so the bad part shows up
  // only in the deepest key.
  const auto withKeysBelow = [](const std::vector<std::u16string>& path) {
    RegistryKeyTree tree(1 + path.size());
    for (std::size_t k = 1; k < tree.size(); ++k) tree[k].path.assign(path.begin(), path.begin() + k);
    return tree;
  };
  // A NUL in a name counts as a line break. A string value counts as unterminated when its bytes
  // do not end in a whole NUL unit. A link is a kLink value named SymbolicLinkValue in any letter
  // case; NotALink above is written out instead.
  struct Case {
    const char* what;
    RegistryKeyTree tree;
    KeyCopyFile::Refusal refusal;
  } cases[] = {
      {"CR in a value name", withValueNamed(u"a\rb", kSz), KeyCopyFile::Refusal::LineBreakInName},
      {"LF in a value name", withValueNamed(u"a\nb", kSz), KeyCopyFile::Refusal::LineBreakInName},
      {"NUL in a value name", withValueNamed(std::u16string(u"a\0b", 3), kSz), KeyCopyFile::Refusal::LineBreakInName},
      {"LF in a key name", withKeysBelow({u"a\nb"}), KeyCopyFile::Refusal::LineBreakInName},
      {"CR in a key further down", withKeysBelow({u"ok", u"x\r"}), KeyCopyFile::Refusal::LineBreakInName},
      {"the key a link", withValueNamed(u"SymbolicLinkValue", kLink), KeyCopyFile::Refusal::Link},
      {"REG_SZ without its NUL",
       [] {
         RegistryKeyTree tree(1);
         tree[0].values = {{u"NoNul", kSz, Utf16Le(u"ab")}};
         return tree;
       }(),
       KeyCopyFile::Refusal::UnterminatedString},
      {"REG_EXPAND_SZ of an odd length",
       [] {
         RegistryKeyTree tree(1);
         // Three bytes leave no whole two-byte NUL at the end.
         tree[0].values = {{u"Odd", kExpandSz, std::string("a\0\0", 3)}};
         return tree;
       }(),
       KeyCopyFile::Refusal::UnterminatedString},
      {"REG_MULTI_SZ ending in a character",
       [] {
         RegistryKeyTree tree(2);
         tree[1].path = {u"sub"};
         // The strings end in b with no NUL after it, and the fault sits in a subkey, not in the
         // key itself.
         tree[1].values = {{u"Multi", kMultiSz, Utf16Le(std::u16string(u"a\0b", 3))}};
         return tree;
       }(),
       KeyCopyFile::Refusal::UnterminatedString},
      {"a link below, name in any case",
       [] {
         RegistryKeyTree tree(2);
         tree[1].path = {u"sub"};
         tree[1].values = {{u"symbolicLINKvalue", kLink, Utf16Le(u"\\Registry\\Machine\\Software")}};
         return tree;
       }(),
       KeyCopyFile::Refusal::Link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeyCopyFile copy = BuildKeyCopyFile(kKeyPath, c.tree);
    EXPECT_EQ(copy.refusal, c.refusal);
    // Every refusal comes with no bytes at all.
    EXPECT_TRUE(copy.bytes.empty());
  }
}

}  // namespace
}  // namespace tessivar
