#pragma once
// Reads a .reg file the way regedit does, strictly enough to catch a text that broke out of
// its string or line. Shared by the export and key-copy unit tests and the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessivar {
namespace reg_reader {

struct RegValue {
  std::u16string name;
  bool hex = false;  // written as hex(1): rather than as a quoted string
  std::u16string text;
};

struct RegFileContents {
  std::vector<std::u16string> lines;  // logical lines: hex continuations joined, values as written
  std::vector<RegValue> values;       // one per line that starts with '"', in file order
};

// The UTF-16LE bytes of `units`, as a file or the registry holds them.
inline std::string Utf16Le(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

inline int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;  // regedit writes lower case only
}

// A quoted text from `line[*at]` on, its '\' and '"' escaped; *at is moved past the closing quote.
inline std::optional<std::u16string> ReadQuoted(const std::u16string& line, std::size_t* at) {
  std::size_t i = *at;
  if (i >= line.size() || line[i] != u'"') return std::nullopt;
  std::u16string text;
  for (++i; i < line.size(); ++i) {
    if (line[i] == u'"') {
      *at = i + 1;
      return text;
    }
    if (line[i] == u'\\') {
      if (++i == line.size() || (line[i] != u'\\' && line[i] != u'"')) return std::nullopt;
    }
    text += line[i];
  }
  return std::nullopt;  // never closed
}

// "xx,xx,...,xx" to its end, or nothing; "" is no bytes.
inline std::optional<std::string> ReadHexBytes(const std::u16string& line, std::size_t from) {
  std::string bytes;
  for (std::size_t i = from; i < line.size(); i += 3) {
    if (i + 2 > line.size() || HexDigit(line[i]) < 0 || HexDigit(line[i + 1]) < 0) return std::nullopt;
    if (i + 2 < line.size() && (line[i + 2] != u',' || i + 3 == line.size())) return std::nullopt;
    bytes += static_cast<char>(HexDigit(line[i]) << 4 | HexDigit(line[i + 1]));
  }
  return bytes;
}

// `"name"="escaped"` or `"name"=hex(1):xx,xx,...` ending in the UTF-16 NUL.
inline std::optional<RegValue> ReadValueLine(const std::u16string& line) {
  RegValue value;
  std::size_t i = 0;
  const auto name = ReadQuoted(line, &i);
  if (!name || i >= line.size() || line[i] != u'=') return std::nullopt;
  value.name = *name;
  ++i;
  if (line.compare(i, 1, u"\"") == 0) {
    const auto text = ReadQuoted(line, &i);
    if (!text || i != line.size()) return std::nullopt;  // never closed, or text after the closing quote
    value.text = *text;
    return value;
  }
  const std::u16string prefix = u"hex(1):";
  if (line.compare(i, prefix.size(), prefix) != 0) return std::nullopt;
  value.hex = true;
  const auto bytes = ReadHexBytes(line, i + prefix.size());
  if (!bytes || bytes->size() < 2 || bytes->size() % 2 != 0) return std::nullopt;
  for (std::size_t b = 0; b < bytes->size(); b += 2) {
    value.text += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[b]) |
                                        static_cast<unsigned char>((*bytes)[b + 1]) << 8);
  }
  if (value.text.back() != u'\0') return std::nullopt;
  value.text.pop_back();
  if (value.text.find(u'\0') != std::u16string::npos) return std::nullopt;
  return value;
}

// The logical lines of the file: nothing when the bytes are not UTF-16LE with a byte-order
// mark, hold a CR or LF that is not part of a CRLF, or do not end in CRLF. regedit joins a hex
// line ending in a backslash with the next, less its leading spaces.
inline std::optional<std::vector<std::u16string>> ReadLines(const std::string& bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0) return std::nullopt;
  std::u16string units;
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  std::vector<std::u16string> physical(1);
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
      physical.emplace_back();
      ++i;
    } else if (units[i] == u'\r' || units[i] == u'\n') {
      return std::nullopt;
    } else {
      physical.back() += units[i];
    }
  }
  if (!physical.back().empty()) return std::nullopt;  // the last line has no CRLF
  physical.pop_back();

  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    std::u16string line = physical[i];
    const bool hexValue = line.find(u"=hex(") != std::u16string::npos || line.find(u"=hex:") != std::u16string::npos;
    while (hexValue && !line.empty() && line.back() == u'\\') {
      if (++i == physical.size()) return std::nullopt;
      line.pop_back();
      const auto from = physical[i].find_first_not_of(u' ');
      if (from != std::u16string::npos) line += physical[i].substr(from);
    }
    lines.push_back(line);
  }
  return lines;
}

// Nothing when ReadLines finds none, or a value line regedit would read otherwise.
inline std::optional<RegFileContents> ReadRegFile(const std::string& bytes) {
  const auto lines = ReadLines(bytes);
  if (!lines) return std::nullopt;
  RegFileContents file;
  for (const std::u16string& line : *lines) {
    if (!line.empty() && line[0] == u'"') {
      auto value = ReadValueLine(line);
      if (!value) return std::nullopt;
      file.values.push_back(*value);
    }
    file.lines.push_back(line);
  }
  return file;
}

// ---- Any value of any key ------------------------------------------------------------------

struct TypedValue {
  std::u16string name;  // "" for @
  uint32_t type = 0;
  std::string data;
  bool operator==(const TypedValue& o) const { return name == o.name && type == o.type && data == o.data; }
};

struct KeySection {
  std::u16string name;   // as written between the brackets
  bool removal = false;  // "[-...]"
  std::vector<TypedValue> values;
};

// `@=` or `"name"=`, then "text" (REG_SZ: its UTF-16LE bytes and a NUL), dword:xxxxxxxx,
// hex: (REG_BINARY) or hex(type):.
inline std::optional<TypedValue> ReadTypedValueLine(const std::u16string& line) {
  TypedValue value;
  std::size_t i = 0;
  if (line.compare(0, 2, u"@=") == 0) {
    i = 1;
  } else {
    const auto name = ReadQuoted(line, &i);
    if (!name || name->empty()) return std::nullopt;  // regedit writes the default value as @
    value.name = *name;
  }
  if (i >= line.size() || line[i] != u'=') return std::nullopt;
  ++i;
  if (line.compare(i, 1, u"\"") == 0) {
    const auto text = ReadQuoted(line, &i);
    if (!text || i != line.size()) return std::nullopt;
    value.type = 1;
    value.data = Utf16Le(*text + u'\0');
    return value;
  }
  if (line.compare(i, 6, u"dword:") == 0) {
    if (line.size() != i + 14) return std::nullopt;
    uint32_t number = 0;
    for (std::size_t k = i + 6; k < line.size(); ++k) {
      if (HexDigit(line[k]) < 0) return std::nullopt;
      number = number << 4 | static_cast<uint32_t>(HexDigit(line[k]));
    }
    value.type = 4;
    for (int b = 0; b < 4; ++b) value.data += static_cast<char>(number >> (8 * b) & 0xFF);
    return value;
  }
  std::size_t bytesFrom;
  if (line.compare(i, 4, u"hex:") == 0) {
    value.type = 3;
    bytesFrom = i + 4;
  } else if (line.compare(i, 4, u"hex(") == 0) {
    std::size_t k = i + 4;
    uint64_t type = 0;
    for (; k < line.size() && HexDigit(line[k]) >= 0; ++k) type = type << 4 | static_cast<uint64_t>(HexDigit(line[k]));
    if (k == i + 4 || k > i + 12 || line.compare(k, 2, u"):") != 0) return std::nullopt;
    value.type = static_cast<uint32_t>(type);
    bytesFrom = k + 2;
  } else {
    return std::nullopt;
  }
  const auto bytes = ReadHexBytes(line, bytesFrom);
  if (!bytes) return std::nullopt;
  value.data = *bytes;
  return value;
}

// The header, then sections of a key line and its value lines, an empty line after each.
// Nothing for a line of any other shape.
inline std::optional<std::vector<KeySection>> ReadKeySections(const std::string& bytes) {
  const auto lines = ReadLines(bytes);
  if (!lines || lines->size() < 2 || (*lines)[0] != u"Windows Registry Editor Version 5.00" || !(*lines)[1].empty()) {
    return std::nullopt;
  }
  std::vector<KeySection> sections;
  bool open = false;  // a section whose empty line has not come yet
  for (std::size_t i = 2; i < lines->size(); ++i) {
    const std::u16string& line = (*lines)[i];
    if (line.empty()) {
      if (!open) return std::nullopt;
      open = false;
    } else if (line[0] == u'[') {
      if (open || line.back() != u']') return std::nullopt;
      KeySection section;
      section.removal = line.size() > 1 && line[1] == u'-';
      section.name = line.substr(section.removal ? 2 : 1, line.size() - (section.removal ? 3 : 2));
      sections.push_back(section);
      open = true;
    } else {
      auto value = ReadTypedValueLine(line);
      if (!open || !value || sections.back().removal) return std::nullopt;
      sections.back().values.push_back(*value);
    }
  }
  if (open) return std::nullopt;
  return sections;
}

}  // namespace reg_reader
}  // namespace tessivar
