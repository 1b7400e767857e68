#pragma once
// The pieces of a .reg file as regedit writes them (version 5.00: UTF-16LE with a byte-order
// mark, CRLF lines), shared by the export and by the copies of the OEM key.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivar {

// The first line of the file and the empty line after it.
extern const char16_t* const kRegFileHeader;  // u"Windows Registry Editor Version 5.00\r\n\r\n"

// A key line's text for a key under HKEY_LOCAL_MACHINE: "HKEY_LOCAL_MACHINE\<path>" (ASCII path).
std::u16string LocalMachineKeyName(std::string_view asciiPath);

// `text` between double quotes, with only '\' and '"' escaped, as regedit writes a name or a
// string. regedit has no escape for a line break: a text holding one cannot be written so.
void AppendQuoted(std::u16string& line, std::u16string_view text);

// `bytes` as regedit writes a value of `type` in hex: "hex:" for REG_BINARY, "hex(<type in
// hex>):" for every other type, then the bytes as two-digit pairs separated by commas, with a
// backslash continuation once a line reaches 77 columns; continued lines start with two
// spaces. `line` holds the value line up to its '='.
void AppendHex(std::u16string& line, uint32_t type, std::string_view bytes);

// The UTF-16LE bytes of `text` (no terminator).
std::string Utf16LeBytes(std::u16string_view text);

// The file's bytes: the byte-order mark, then `text` as UTF-16LE.
std::string RegFileBytes(std::u16string_view text);

}  // namespace tessivar
