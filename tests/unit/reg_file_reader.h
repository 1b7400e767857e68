#pragma once
// Reads a .reg file the way regedit does, strictly enough to catch a text that broke out of
// its string or line. Shared by the export unit tests and the export fuzz target.

#include <cstddef>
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

inline int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;  // regedit writes lower case only
}

// `"name"="escaped"` or `"name"=hex(1):xx,xx,...` ending in the UTF-16 NUL.
inline std::optional<RegValue> ReadValueLine(const std::u16string& line) {
  RegValue value;
  const auto nameEnd = line.find(u'"', 1);
  if (line.empty() || line[0] != u'"' || nameEnd == std::u16string::npos) return std::nullopt;
  value.name = line.substr(1, nameEnd - 1);
  std::size_t i = nameEnd + 1;
  if (i >= line.size() || line[i] != u'=') return std::nullopt;
  ++i;
  if (line.compare(i, 1, u"\"") == 0) {
    for (++i; i < line.size(); ++i) {
      if (line[i] == u'"') {
        if (i + 1 != line.size()) return std::nullopt;  // text after the closing quote
        return value;
      }
      if (line[i] == u'\\') {
        if (++i == line.size() || (line[i] != u'\\' && line[i] != u'"')) return std::nullopt;
      }
      value.text += line[i];
    }
    return std::nullopt;  // never closed
  }
  const std::u16string prefix = u"hex(1):";
  if (line.compare(i, prefix.size(), prefix) != 0) return std::nullopt;
  value.hex = true;
  std::vector<unsigned> bytes;
  for (i += prefix.size(); i < line.size(); i += 3) {
    if (i + 2 > line.size() || HexDigit(line[i]) < 0 || HexDigit(line[i + 1]) < 0) return std::nullopt;
    if (i + 2 < line.size() && line[i + 2] != u',') return std::nullopt;
    bytes.push_back(static_cast<unsigned>(HexDigit(line[i]) << 4 | HexDigit(line[i + 1])));
  }
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  for (std::size_t b = 0; b < bytes.size(); b += 2) value.text += static_cast<char16_t>(bytes[b] | bytes[b + 1] << 8);
  if (value.text.back() != u'\0') return std::nullopt;
  value.text.pop_back();
  if (value.text.find(u'\0') != std::u16string::npos) return std::nullopt;
  return value;
}

// Nothing when the bytes are not UTF-16LE with a byte-order mark, hold a CR or LF that is not
// part of a CRLF, do not end in CRLF, or hold a value line regedit would read otherwise.
inline std::optional<RegFileContents> ReadRegFile(const std::string& bytes) {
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

  RegFileContents file;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    std::u16string line = physical[i];
    // regedit joins a hex line ending in a backslash with the next, less its leading spaces.
    while (line.find(u"=hex(") != std::u16string::npos && !line.empty() && line.back() == u'\\') {
      if (++i == physical.size()) return std::nullopt;
      line.pop_back();
      const auto from = physical[i].find_first_not_of(u' ');
      if (from != std::u16string::npos) line += physical[i].substr(from);
    }
    if (!line.empty() && line[0] == u'"') {
      auto value = ReadValueLine(line);
      if (!value) return std::nullopt;
      file.values.push_back(*value);
    }
    file.lines.push_back(line);
  }
  return file;
}

}  // namespace reg_reader
}  // namespace tessivar
