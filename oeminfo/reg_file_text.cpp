#include "oeminfo/reg_file_text.h"

#include <cstddef>

namespace tessivar {

const char16_t* const kRegFileHeader = u"Windows Registry Editor Version 5.00\r\n\r\n";

namespace {

constexpr uint32_t kRegBinary = 3;
constexpr char16_t kDigits[] = u"0123456789abcdef";

}  // namespace

std::u16string LocalMachineKeyName(std::string_view asciiPath) {
  std::u16string name = u"HKEY_LOCAL_MACHINE\\";
  name.append(asciiPath.begin(), asciiPath.end());
  return name;
}

void AppendQuoted(std::u16string& line, std::u16string_view text) {
  line += u'"';
  for (char16_t unit : text) {
    if (unit == u'\\' || unit == u'"') line += u'\\';
    line += unit;
  }
  line += u'"';
}

void AppendHex(std::u16string& line, uint32_t type, std::string_view bytes) {
  if (type == kRegBinary) {
    line += u"hex:";
  } else {
    std::u16string digits;
    for (uint32_t rest = type; digits.empty() || rest != 0; rest >>= 4)
      digits.insert(digits.begin(), kDigits[rest & 0xF]);
    line += u"hex(" + digits + u"):";
  }
  std::size_t column = line.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
    if (i + 1 == bytes.size()) break;
    line += u',';
    column += 3;
    if (column >= 77) {
      line += u"\\\r\n  ";
      column = 2;
    }
  }
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string RegFileBytes(std::u16string_view text) { return "\xFF\xFE" + Utf16LeBytes(text); }

}  // namespace tessivar
