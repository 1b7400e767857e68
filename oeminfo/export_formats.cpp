#include "oeminfo/export_formats.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "oeminfo/reg_file_text.h"

namespace tessivar {
namespace {

constexpr uint32_t kRegSz = 1;

std::u16string_view UpToNul(const std::u16string& text) {
  return std::u16string_view(text).substr(0, text.find(u'\0'));
}

std::u16string WidenAscii(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

// A REG_SZ's data: the text's UTF-16LE bytes and the terminating NUL a save writes too.
std::string StringData(std::u16string_view text) { return Utf16LeBytes(text) + std::string(2, '\0'); }

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Element content in UTF-8. '>' is escaped too, so "]]>" cannot appear. CR and LF go as
// character references: a parser would turn a raw CR into LF, and each element keeps to
// its line. Characters XML 1.0 cannot hold at all (controls other than tab, U+FFFE, U+FFFF)
// are dropped: they show as nothing in an edit box either, and a replacement mark would
// put a visible character into the text that was never there. A surrogate without its
// partner becomes U+FFFD.
void AppendXmlText(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += '\t';
        break;
      default:
        if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF) AppendUtf8(out, c);
    }
  }
}

// For the administrator who deploys the file. XML forbids "--" inside a comment.
constexpr const char* kAnswerFileComment =
    "<!-- OEM information for System Properties, set in the specialize pass. Setup does not copy "
    "the logo: the bitmap must already be at the Logo path on the target computer. -->";

constexpr const char* kArchitectures[] = {"amd64", "x86"};

}  // namespace

// Strings are written as regedit writes them, with only '\' and '"' escaped. regedit reads a
// .reg file line by line and has no escape for a line break inside a string, so a raw CR or
// LF would cut the value and turn the rest into a line of its own. A text holding either is
// written as hex(1): its UTF-16LE bytes and the terminating NUL, which regedit and reg import
// store as that exact REG_SZ.
std::string BuildRegFile(const WideFieldTexts& texts) {
  std::u16string file = kRegFileHeader;
  file += u"[" + LocalMachineKeyName(kOemKeyPath) + u"]\r\n";
  for (std::size_t i = 0; i < kOemRecord.size(); ++i) {
    const std::u16string_view text = UpToNul(texts[i]);
    std::u16string line;
    AppendQuoted(line, WidenAscii(kOemRecord[i].valueName));
    line += u'=';
    if (HasLineBreak(text)) {
      AppendHex(line, kRegSz, StringData(text));
    } else {
      AppendQuoted(line, text);
    }
    file += line;
    file += u"\r\n";
  }
  file += u"\r\n";
  return RegFileBytes(file);
}

std::string BuildAnswerFile(const WideFieldTexts& texts) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
  xml += kAnswerFileComment;
  xml += "\r\n<unattend xmlns=\"urn:schemas-microsoft-com:unattend\">\r\n";
  xml += "    <settings pass=\"specialize\">\r\n";
  for (const char* architecture : kArchitectures) {
    xml += "        <component name=\"Microsoft-Windows-Shell-Setup\" processorArchitecture=\"";
    xml += architecture;
    xml +=
        "\" publicKeyToken=\"31bf3856ad364e35\" language=\"neutral\" versionScope=\"nonSxS\" "
        "xmlns:wcm=\"http://schemas.microsoft.com/WMIConfig/2002/State\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n";
    xml += "            <OEMInformation>\r\n";
    for (std::size_t i = 0; i < kOemRecord.size(); ++i) {
      const std::string name = kOemRecord[i].valueName;
      xml += "                <" + name + ">";
      AppendXmlText(xml, UpToNul(texts[i]));
      xml += "</" + name + ">\r\n";
    }
    xml += "            </OEMInformation>\r\n";
    xml += "        </component>\r\n";
  }
  xml += "    </settings>\r\n";
  xml += "</unattend>\r\n";
  return xml;
}

}  // namespace tessivar
