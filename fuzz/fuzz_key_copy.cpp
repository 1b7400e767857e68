// The copy of the OEM key from any registry contents: either refused for a name with a line
// break or NUL, a string's data without its NUL, or a link, and then only for that; or a file
// that regedit reads back, key by key and value by value, as exactly what was there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "oeminfo/key_copy_file.h"
#include "tests/unit/reg_file_reader.h"

namespace {

using tessivar::RegistryKey;
using tessivar::RegistryKeyTree;
using tessivar::RegistryValue;

const char kKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Little-endian, the bytes taken in order.
  uint32_t Number(int bytes) {
    uint32_t number = 0;
    for (int i = 0; i < bytes; ++i) number |= static_cast<uint32_t>(Byte()) << (8 * i);
    return number;
  }
  // A length byte, then that many UTF-16 units of two bytes each.
  std::u16string Text() {
    std::u16string text(Byte() % 64, u'\0');
    for (char16_t& unit : text) unit = static_cast<char16_t>(Number(2));
    return text;
  }
  // A length of one byte, or 0xFF and two more (up to 64 KiB), then the bytes.
  std::string Bytes() {
    size_t length = Byte();
    if (length == 0xFF) length = Number(2);
    std::string bytes;
    for (size_t i = 0; i < length && !empty(); ++i) bytes += static_cast<char>(Byte());
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

RegistryKeyTree TreeFrom(const uint8_t* data, size_t size) {
  Input in(data, size);
  RegistryKeyTree tree(1);
  while (!in.empty()) {
    const uint8_t op = in.Byte();
    if (op % 4 == 0) {
      // A key below one already there; the registry's key names are never empty and never
      // hold a backslash.
      RegistryKey key;
      key.path = tree[in.Byte() % tree.size()].path;
      std::u16string name = in.Text();
      for (char16_t& unit : name) {
        if (unit == u'\\') unit = u'/';
      }
      if (name.empty()) name = u"k";
      key.path.push_back(name);
      tree.push_back(key);
    } else {
      RegistryValue value;
      value.name = in.Text();
      // The low bits pick the type, mostly a common one; the high bit, a string's usual data
      // (UTF-16 text and its NUL) rather than any bytes.
      const uint8_t kind = in.Byte();
      value.type = (kind & 0x7F) < 0x70 ? (kind & 0x7F) % 12 : in.Number(4);
      value.data = kind & 0x80 ? tessivar::reg_reader::Utf16Le(in.Text() + u'\0') : in.Bytes();
      tree[in.Byte() % tree.size()].values.push_back(value);
    }
  }
  return tree;
}

bool BreaksALine(const std::u16string& name) { return name.find_first_of(u"\r\n\0", 0, 3) != std::u16string::npos; }

// Data regedit would end with a NUL of its own on import.
bool LacksItsNul(const RegistryValue& value) {
  const bool stringType = value.type == 1 || value.type == 2 || value.type == 7;
  const std::string& d = value.data;
  return stringType && !d.empty() && (d.size() % 2 != 0 || d[d.size() - 1] != '\0' || d[d.size() - 2] != '\0');
}

bool IsLink(const RegistryValue& value) {
  if (value.type != 6 || value.name.size() != 17) return false;
  const std::u16string lower = u"symboliclinkvalue";
  for (size_t i = 0; i < lower.size(); ++i) {
    const char16_t c = value.name[i];
    if ((c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c) != lower[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const RegistryKeyTree tree = TreeFrom(data, size);
  bool lineBreak = false, link = false, unterminated = false;
  for (const RegistryKey& key : tree) {
    for (const auto& name : key.path) lineBreak |= BreaksALine(name);
    for (const auto& value : key.values) {
      lineBreak |= BreaksALine(value.name);
      link |= IsLink(value);
      unterminated |= LacksItsNul(value);
    }
  }
  const tessivar::KeyCopyFile copy = tessivar::BuildKeyCopyFile(kKeyPath, tree);
  using Refusal = tessivar::KeyCopyFile::Refusal;
  if (copy.refusal != Refusal::None) {
    if (!copy.bytes.empty()) std::abort();
    const bool there = copy.refusal == Refusal::Link                 ? link
                       : copy.refusal == Refusal::UnterminatedString ? unterminated
                                                                     : lineBreak;
    if (!there) std::abort();  // refused for what is not there
    return 0;
  }
  if (lineBreak || link || unterminated) std::abort();

  const auto sections = tessivar::reg_reader::ReadKeySections(copy.bytes);
  if (!sections || sections->size() != 1 + tree.size()) std::abort();
  const std::u16string top = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation";
  if (!(*sections)[0].removal || (*sections)[0].name != top) std::abort();
  for (size_t k = 0; k < tree.size(); ++k) {
    const auto& section = (*sections)[1 + k];
    std::u16string name = top;
    for (const auto& part : tree[k].path) name += u"\\" + part;
    if (section.removal || section.name != name || section.values.size() != tree[k].values.size()) std::abort();
    for (size_t v = 0; v < section.values.size(); ++v) {
      const auto& read = section.values[v];
      const auto& value = tree[k].values[v];
      if (read.name != value.name || read.type != value.type || read.data != value.data) std::abort();
    }
  }
  return 0;
}
