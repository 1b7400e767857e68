#include "oeminfo/key_copy_file.h"

#include <cstddef>
#include <cstdint>

#include "oeminfo/reg_file_text.h"

namespace tessivar {
namespace {

constexpr uint32_t kRegSz = 1, kRegExpandSz = 2, kRegDword = 4, kRegLink = 6, kRegMultiSz = 7;

bool HasLineBreakOrNul(std::u16string_view name) { return name.find_first_of(u"\r\n\0", 0, 3) != name.npos; }

bool SameAsciiIgnoringCase(std::u16string_view text, std::u16string_view lowerAscii) {
  if (text.size() != lowerAscii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] - u'A' + u'a') : text[i];
    if (c != lowerAscii[i]) return false;
  }
  return true;
}

// What marks a link key, which the registry follows unless it is opened as a link.
bool IsLink(const RegistryValue& value) {
  return value.type == kRegLink && SameAsciiIgnoringCase(value.name, u"symboliclinkvalue");
}

// regedit (Windows's and Wine's alike) ends the hex data of a string type with a NUL where it
// has none, so such data cannot come back as it was. Empty data stays empty.
bool IsUnterminatedString(const RegistryValue& value) {
  if (value.type != kRegSz && value.type != kRegExpandSz && value.type != kRegMultiSz) return false;
  const std::string& data = value.data;
  return !data.empty() && (data.size() % 2 != 0 || data[data.size() - 2] != '\0' || data.back() != '\0');
}

std::u16string Units(std::string_view bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return units;
}

// A REG_SZ that a quoted string gives back byte for byte: whole UTF-16 units ending in one NUL,
// none before it, and nothing a text line could carry otherwise (controls, a lone surrogate).
bool IsPlainString(const RegistryValue& value) {
  if (value.type != kRegSz || value.data.size() < 2 || value.data.size() % 2 != 0) return false;
  const std::u16string units = Units(value.data);
  if (units.back() != u'\0') return false;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const char16_t c = units[i];
    if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 2 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

std::u16string DwordText(std::string_view bytes) {
  static const char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text = u"dword:";
  for (int i = 3; i >= 0; --i) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

void AppendValue(std::u16string& file, const RegistryValue& value) {
  std::u16string line;
  if (value.name.empty()) {
    line += u'@';
  } else {
    AppendQuoted(line, value.name);
  }
  line += u'=';
  if (IsPlainString(value)) {
    AppendQuoted(line, Units(value.data.substr(0, value.data.size() - 2)));
  } else if (value.type == kRegDword && value.data.size() == 4) {
    line += DwordText(value.data);
  } else {
    AppendHex(line, value.type, value.data);
  }
  file += line;
  file += u"\r\n";
}

}  // namespace

KeyCopyFile BuildKeyCopyFile(std::string_view keyPath, const RegistryKeyTree& tree) {
  for (const RegistryKey& key : tree) {
    for (const std::u16string& name : key.path) {
      if (HasLineBreakOrNul(name)) return {KeyCopyFile::Refusal::LineBreakInName, {}};
    }
    for (const RegistryValue& value : key.values) {
      if (IsLink(value)) return {KeyCopyFile::Refusal::Link, {}};
      if (HasLineBreakOrNul(value.name)) return {KeyCopyFile::Refusal::LineBreakInName, {}};
      if (IsUnterminatedString(value)) return {KeyCopyFile::Refusal::UnterminatedString, {}};
    }
  }

  const std::u16string top = LocalMachineKeyName(keyPath);
  std::u16string file = kRegFileHeader;
  file += u"[-" + top + u"]\r\n\r\n";
  for (const RegistryKey& key : tree) {
    std::u16string name = top;
    for (const std::u16string& part : key.path) name += u"\\" + part;
    file += u"[" + name + u"]\r\n";
    for (const RegistryValue& value : key.values) AppendValue(file, value);
    file += u"\r\n";
  }
  return {KeyCopyFile::Refusal::None, RegFileBytes(file)};
}

}  // namespace tessivar
