/*
 * Tests that the two export builders turn six field texts into a regedit .reg file and an unattend
 * answer file that read back to exactly those texts. Each text starts as code page 936 bytes, as
 * an edit box holds it. It is widened through iconv the way the Windows ANSI conversion would do
 * it, then passed to BuildRegFile or BuildAnswerFile. The output is either compared byte for byte
 * with a hand-written document or read back and compared with the input. The .reg file is read
 * back by ReadRegFile, and the XML by libxml2 through Parse and CheckComponent into an AnswerFile.
 * HostileTexts supplies the round-trip cases, and the loops rotate them so every case lands in
 * every field.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <string>
#include <vector>

#include "oeminfo/export_formats.h"
#include "oeminfo/oem_fields.h"
#include "oeminfo/oem_record.h"
#include "reg_file_reader.h"

// Narrow literals here are code page 936 bytes (the sources compile with -fexec-charset=GBK),
// as an edit box holds them; u"" and u8"" literals are UTF-16 and UTF-8.

namespace tessivar {
namespace {

using reg_reader::ReadRegFile;
using reg_reader::Utf16Le;

// Converts in a single iconv call. The output buffer of four bytes per input byte plus four leaves
// room for either target here: a code page 936 byte gives at most 2 UTF-16 bytes or 3 UTF-8 bytes.
// If iconv_open fails, the failure is recorded and an empty string is returned.
std::string Convert(const std::string& in, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv_open " << from << " to " << to;
    return {};
  }
  std::string out(in.size() * 4 + 4, '\0');
  // iconv's POSIX signature takes a non-const char** for its input, though it only reads through
  // it.
  char* inPos = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPos = &out[0];
  std::size_t outLeft = out.size();
  // A conversion error is recorded as a test failure, but the prefix converted so far is still
  // returned.
  const std::size_t done = iconv(cd, &inPos, &inLeft, &outPos, &outLeft);
  iconv_close(cd);
  EXPECT_NE(done, static_cast<std::size_t>(-1)) << "iconv " << from << " to " << to << " of " << in.substr(0, 40);
  // outLeft is the room iconv left unused, so this keeps only the bytes it wrote.
  out.resize(out.size() - outLeft);
  return out;
}

std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string units;
  // Each pair of bytes is one unit, low byte first: the bytes 5C 4E give 0x4E5C. An odd final byte
  // is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return units;
}


// What MultiByteToWideChar(CP_ACP) gives on a Chinese Windows; glibc's CP936 agrees on the
// characters these tests use (checked below).
std::u16string Widen(const std::string& ansi) { return FromUtf16Le(Convert(ansi, "CP936", "UTF-16LE")); }
std::string Utf8(const std::string& ansi) { return Convert(ansi, "CP936", "UTF-8"); }

// Widens each field separately, in field order.
WideFieldTexts Widen(const FieldTexts& texts) {
  WideFieldTexts wide;
  for (std::size_t i = 0; i < texts.size(); ++i) wide[i] = Widen(texts[i]);
  return wide;
}

// Texts an edit box can hold, as code page 936 bytes. Each goes into every field in turn.
std::vector<std::string> HostileTexts() {
  // Well past the 32,767 characters of an EDIT control's old limit.
  std::string longest, longestWithBreaks;
  // Appends the same chunk until the text reaches 100,000 bytes, so the count of chunks is decided
  // by the loop.
  for (int n = 0; longest.size() < 100000; ++n) {
    longest += "乗\\\"&<>]]>表刓 ";
    longestWithBreaks += "乗\\\"&<>]]>表刓 ";
    // Every 50th chunk adds a break, and the kind rotates: n = 0 adds CRLF, n = 50 adds LF, n =
    // 100 adds a lone CR, and n = 150 starts over with CRLF.
    if (n % 50 == 0) longestWithBreaks += n % 150 == 0 ? "\r\n" : n % 150 == 50 ? "\n" : "\r";
  }
  return {
      "C:\\OEMLOGO\\乗.bmp",  // 乗 is 81 5C: its trail byte is a backslash
      "刓‐乗",                // 84 5C, A9 5C, 81 5C
      "\\",
      "\"",
      "\\\"",
      "ends in a backslash\\",
      "\"Logo\"=\"C:\\\\evil.bmp\"",
      "x\r\n\"Logo\"=\"C:\\\\evil.bmp\"",
      "x\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Evil]",
      "\r",
      "\n",
      "a\n\nb\r\rc\\\r\n",
      "",
      " \t leading and trailing blanks \t ",
      "A&B <b>bold</b> &amp; &#13;",
      "x]]>y]]]]>z<![CDATA[",
      "<!-- -- -->",
      "say \"hi\" and 'bye'",
      "€　周一至周五 8点30至17点30",
      longest,
      longestWithBreaks,
  };
}

// Pins how the host's CP936 maps each test character, so a differing iconv fails here rather than
// as puzzling mismatches in the round-trip tests.
TEST(ExportConversion, HostCodePage936AgreesWithWindowsOnTheTestCharacters) {
  EXPECT_EQ(Widen("\x81\x5C"), u"乗");
  EXPECT_EQ(Widen("\x84\x5C"), u"刓");
  EXPECT_EQ(Widen("\xA9\x5C"), u"\u2010");
  EXPECT_EQ(Widen("\x80"), u"\u20AC");
  EXPECT_EQ(Widen("\xA1\xA1"), u"\u3000");
  EXPECT_EQ(Widen("\xB1\xED"), u"表");
  // Confirms that the narrow literals really compiled to these code page 936 bytes.
  EXPECT_EQ(std::string("乗刓‐€　表"), "\x81\x5C\x84\x5C\xA9\x5C\x80\xA1\xA1\xB1\xED");
}

TEST(RegFile, IsWhatRegeditWritesByteForByte) {
  const FieldTexts texts = {"DELL(戴尔) \"XPS\"", "Inspiron 1420", "周一至周五 8点30至17点30", "800-858-2060\\", "",
                            "C:\\OEMLOGO\\乗.bmp"};
  // Lines end in CRLF, and quotes and backslashes inside a value are escaped with a backslash. An
  // empty text is still written as "". A blank line ends the file.
  const std::u16string expected =
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation]\r\n"
      u"\"Manufacturer\"=\"DELL(戴尔) \\\"XPS\\\"\"\r\n"
      u"\"Model\"=\"Inspiron 1420\"\r\n"
      u"\"SupportHours\"=\"周一至周五 8点30至17点30\"\r\n"
      u"\"SupportPhone\"=\"800-858-2060\\\\\"\r\n"
      u"\"SupportURL\"=\"\"\r\n"
      u"\"Logo\"=\"C:\\\\OEMLOGO\\\\乗.bmp\"\r\n"
      u"\r\n";
  const std::string file = BuildRegFile(Widen(texts));
  // Checks the FF FE byte order mark and the UTF-16LE header first, so a wrong encoding gives a
  // short message before the full comparison.
  EXPECT_EQ(file.substr(0, 12), std::string("\xFF\xFEW\0i\0n\0d\0o\0", 12));
  EXPECT_EQ(file, "\xFF\xFE" + Utf16Le(expected));
}

TEST(RegFile, TextsWithLineBreaksGoAsHexSzInRegeditsLayout) {
  // A text holding CR or LF cannot be a quoted string, so it goes as hex(1): its UTF-16LE bytes
  // plus a 00,00 terminator. For example, "a\r\nb" gives 61,00,0d,00,0a,00,62,00,00,00. Long data
  // wraps with a trailing backslash and a two-space indent.
  WideFieldTexts texts = {u"x", u"a\r\nb", u"Mon-Fri 8:30-17:30\r\nSat 9:00-12:00", u"\n", u"\r", u"y"};
  const std::u16string expected =
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation]\r\n"
      u"\"Manufacturer\"=\"x\"\r\n"
      u"\"Model\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n"
      u"\"SupportHours\"=hex(1):4d,00,6f,00,6e,00,2d,00,46,00,72,00,69,00,20,00,38,00,3a,\\\r\n"
      u"  00,33,00,30,00,2d,00,31,00,37,00,3a,00,33,00,30,00,0d,00,0a,00,53,00,61,00,\\\r\n"
      u"  74,00,20,00,39,00,3a,00,30,00,30,00,2d,00,31,00,32,00,3a,00,30,00,30,00,00,\\\r\n"
      u"  00\r\n"
      u"\"SupportPhone\"=hex(1):0a,00,00,00\r\n"
      u"\"SupportURL\"=hex(1):0d,00,00,00\r\n"
      u"\"Logo\"=\"y\"\r\n"
      u"\r\n";
  EXPECT_EQ(BuildRegFile(texts), "\xFF\xFE" + Utf16Le(expected));
}

// Read back as regedit reads it, every text comes out as the save would write it, in its own
// value line, with nothing else in the file.
TEST(RegFile, RegeditReadsBackTheSameSixTextsWhateverTheyHold) {
  const std::vector<std::string> cases = HostileTexts();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    FieldTexts texts;
    // Case k goes to field 0, case k+1 to field 1, and so on, wrapping at the end of the list.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = cases[(k + i) % cases.size()];
    const WideFieldTexts wide = Widen(texts);
    SCOPED_TRACE(cases[k].substr(0, 60));
    const auto file = ReadRegFile(BuildRegFile(wide));
    ASSERT_TRUE(file.has_value());
    // Three header lines, one line per value, and the closing blank line: with six fields, that is
    // 10 lines. An injected line break or section would change this count.
    ASSERT_EQ(file->lines.size(), 3 + kOemFieldCount + 1);
    EXPECT_EQ(file->lines[0], u"Windows Registry Editor Version 5.00");
    EXPECT_EQ(file->lines[1], u"");
    EXPECT_EQ(file->lines[2], u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OEMInformation]");
    EXPECT_EQ(file->lines.back(), u"");
    ASSERT_EQ(file->values.size(), kOemFieldCount);
    for (std::size_t i = 0; i < kOemFieldCount; ++i) {
      const std::string name = kOemRecord[i].valueName;
      // The value names are ASCII, so widening them char by char is enough.
      EXPECT_EQ(file->values[i].name, std::u16string(name.begin(), name.end()));
      EXPECT_EQ(file->values[i].text, wide[i]) << name;
      // The hex form is expected exactly when the text holds CR or LF.
      EXPECT_EQ(file->values[i].hex, wide[i].find_first_of(u"\r\n") != std::u16string::npos) << name;
    }
  }
}

TEST(RegFile, ATextEndsAtItsFirstNul) {
  WideFieldTexts texts = {u"a", u"b", u"c", u"d", u"e", u"f"};
  // After the cut, "cut" holds no line break, so the value must come back as a plain string, not
  // hex.
  texts[1] = std::u16string(u"cut\0\"]\r\nrest", 12);
  // A text that is only a NUL reads back as empty.
  texts[4] = std::u16string(u"\0", 1);
  const auto file = ReadRegFile(BuildRegFile(texts));
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->values.size(), kOemFieldCount);
  EXPECT_EQ(file->values[1].text, u"cut");
  EXPECT_FALSE(file->values[1].hex);
  EXPECT_EQ(file->values[4].text, u"");
}

// The answer file as parsed by libxml2: whether it is well-formed and what Setup would read.
struct AnswerFile {
  bool wellFormed = false;
  // Text of the comment node that comes before the root element.
  std::string comment;  // the comment before the root element
  std::vector<std::string> architectures;
  // One array per component element, in the order the components appear in the document.
  std::vector<std::array<std::string, kOemFieldCount>> texts;  // per component, in record order
};

// Keeps only element nodes, skipping the whitespace text and comments between them.
std::vector<xmlNodePtr> ElementChildren(xmlNodePtr node) {
  std::vector<xmlNodePtr> children;
  for (xmlNodePtr c = node->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) children.push_back(c);
  }
  return children;
}

std::string Attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  // A missing attribute reads as "(none)", so it shows as a mismatch instead of a null
  // dereference.
  std::string text = value ? reinterpret_cast<const char*>(value) : "(none)";
  xmlFree(value);
  return text;
}

std::string Name(xmlNodePtr node) { return reinterpret_cast<const char*>(node->name); }

std::string Content(xmlNodePtr node) {
  // xmlNodeGetContent joins the text of all descendants with references already decoded, so &#13;
  // comes back as CR.
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = reinterpret_cast<const char*>(content);
  xmlFree(content);
  return text;
}

// Checks the fixed attributes and the namespace declarations in their order, then records the
// architecture and the six texts. A failed ASSERT returns from this function only.
void CheckComponent(xmlNodePtr component, AnswerFile& parsed) {
  EXPECT_EQ(Name(component), "component");
  EXPECT_EQ(Attribute(component, "name"), "Microsoft-Windows-Shell-Setup");
  EXPECT_EQ(Attribute(component, "publicKeyToken"), "31bf3856ad364e35");
  EXPECT_EQ(Attribute(component, "language"), "neutral");
  EXPECT_EQ(Attribute(component, "versionScope"), "nonSxS");
  std::vector<std::string> prefixes;
  // nsDef lists the namespaces declared on this element itself, in document order.
  for (xmlNsPtr ns = component->nsDef; ns; ns = ns->next) {
    prefixes.push_back(std::string(reinterpret_cast<const char*>(ns->prefix)) + "=" +
                       reinterpret_cast<const char*>(ns->href));
  }
  EXPECT_EQ(prefixes, (std::vector<std::string>{"wcm=http://schemas.microsoft.com/WMIConfig/2002/State",
                                                "xsi=http://www.w3.org/2001/XMLSchema-instance"}));
  parsed.architectures.push_back(Attribute(component, "processorArchitecture"));
  const auto information = ElementChildren(component);
  ASSERT_EQ(information.size(), 1u);
  EXPECT_EQ(Name(information[0]), "OEMInformation");
  const auto fields = ElementChildren(information[0]);
  ASSERT_EQ(fields.size(), kOemFieldCount);
  std::array<std::string, kOemFieldCount> texts;
  for (std::size_t i = 0; i < kOemFieldCount; ++i) {
    EXPECT_EQ(Name(fields[i]), kOemRecord[i].valueName);
    // A field must hold only text: markup in a text would have shown up as a child element.
    EXPECT_TRUE(ElementChildren(fields[i]).empty());
    texts[i] = Content(fields[i]);
  }
  parsed.texts.push_back(texts);
}

AnswerFile Parse(const std::string& xml) {
  AnswerFile parsed;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  // XML_PARSE_NONET keeps the parser off the network, and the other two flags keep libxml2 from
  // printing diagnostics.
  xmlDocPtr doc = xmlCtxtReadMemory(context, xml.data(), static_cast<int>(xml.size()), "unattend.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The result counts as well-formed only if a document came back and the context reports both
  // plain and namespace well-formedness.
  parsed.wellFormed = doc && context->wellFormed && context->nsWellFormed;
  xmlFreeParserCtxt(context);
  if (!doc) return parsed;
  // The lambda lets a failed ASSERT end the checks while still reaching xmlFreeDoc.
  [&] {
    ASSERT_TRUE(doc->children && doc->children->type == XML_COMMENT_NODE);
    parsed.comment = Content(doc->children);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    EXPECT_EQ(Name(root), "unattend");
    ASSERT_TRUE(root->ns);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->ns->href), "urn:schemas-microsoft-com:unattend");
    const auto settings = ElementChildren(root);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(Name(settings[0]), "settings");
    EXPECT_EQ(Attribute(settings[0], "pass"), "specialize");
    // Components are appended in document order, which the architecture check later relies on.
    for (xmlNodePtr component : ElementChildren(settings[0])) CheckComponent(component, parsed);
  }();
  xmlFreeDoc(doc);
  return parsed;
}

TEST(AnswerFile, IsTheUnattendDocumentByteForByte) {
  // These texts cover each escape. & < > become entities, so the > of ]]> is escaped. Quotes stay
  // as they are, since they sit in element content, and a tab is kept as is. CR and LF go as &#13;
  // and &#10;, because a parser would otherwise normalize line ends to LF.
  const FieldTexts texts = {"A&B <Tech>", "x]]>y",        "say \"hi\" 'ok'",
                            "Tel\t800",   "a\r\nb\rc\nd", "C:\\OEMLOGO\\乗.bmp"};
  auto component = [](const char* architecture) {
    return std::string(u8"        <component name=\"Microsoft-Windows-Shell-Setup\" processorArchitecture=\"") +
           architecture +
           u8"\" publicKeyToken=\"31bf3856ad364e35\" language=\"neutral\" versionScope=\"nonSxS\" "
           u8"xmlns:wcm=\"http://schemas.microsoft.com/WMIConfig/2002/State\" "
           u8"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
           u8"            <OEMInformation>\r\n"
           u8"                <Manufacturer>A&amp;B &lt;Tech&gt;</Manufacturer>\r\n"
           u8"                <Model>x]]&gt;y</Model>\r\n"
           u8"                <SupportHours>say \"hi\" 'ok'</SupportHours>\r\n"
           u8"                <SupportPhone>Tel\t800</SupportPhone>\r\n"
           u8"                <SupportURL>a&#13;&#10;b&#13;c&#10;d</SupportURL>\r\n"
           u8"                <Logo>C:\\OEMLOGO\\乗.bmp</Logo>\r\n"
           u8"            </OEMInformation>\r\n"
           u8"        </component>\r\n";
  };
  const std::string expected =
      std::string(
          u8"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
          u8"<!-- OEM information for System Properties, set in the specialize pass. Setup does not copy "
          u8"the logo: the bitmap must already be at the Logo path on the target computer. -->\r\n"
          u8"<unattend xmlns=\"urn:schemas-microsoft-com:unattend\">\r\n"
          u8"    <settings pass=\"specialize\">\r\n") +
      component("amd64") + component("x86") +
      u8"    </settings>\r\n"
      u8"</unattend>\r\n";
  EXPECT_EQ(BuildAnswerFile(Widen(texts)), expected);
}

// libxml2 reads the document as Setup would: well-formed, both components, and the six
// texts exactly, CR and LF included.
TEST(AnswerFile, AParserReadsBackTheSameSixTextsForBothArchitectures) {
  const std::vector<std::string> cases = HostileTexts();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    FieldTexts texts;
    std::array<std::string, kOemFieldCount> expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = cases[(k + i) % cases.size()];
      // libxml2 returns UTF-8, so the expected text is the UTF-8 form of the same code page bytes.
      expected[i] = Utf8(texts[i]);
    }
    SCOPED_TRACE(cases[k].substr(0, 60));
    const AnswerFile parsed = Parse(BuildAnswerFile(Widen(texts)));
    ASSERT_TRUE(parsed.wellFormed);
    EXPECT_NE(parsed.comment.find("Logo path on the target computer"), std::string::npos);
    // amd64 must come first, then x86.
    EXPECT_EQ(parsed.architectures, (std::vector<std::string>{"amd64", "x86"}));
    ASSERT_EQ(parsed.texts.size(), 2u);
    EXPECT_EQ(parsed.texts[0], expected);
    EXPECT_EQ(parsed.texts[1], expected);
  }
}

// UTF-16 that no code page 936 text gives, yet that must not make the document ill-formed:
// characters XML cannot hold are dropped, a lone surrogate becomes U+FFFD, a text ends at NUL.
TEST(AnswerFile, StaysWellFormedForTextsXmlCannotHold) {
  // Control characters barred by XML 1.0 are dropped, and so are U+FFFE and U+FFFF. Unpaired
  // surrogates become U+FFFD. In DBFF D83D DE00, DBFF is followed by another high surrogate, so it
  // becomes U+FFFD, while D83D DE00 still pairs into U+1F600.
  struct Case {
    std::u16string text;
    std::string expected;  // UTF-8
  } cases[] = {
      {u"a\x01\x08\x0B\x0C\x0E\x1Fz", u8"az"},
      {u"\x1B[31mred", u8"[31mred"},
      {u"\x7F\x80\x9F", "\x7F\xC2\x80\xC2\x9F"},  // allowed in XML 1.0
      {u"\xFFFE\xFFFF\xFFFD", u8"\uFFFD"},
      {u"\U0001F600 \U00020000", u8"\U0001F600 \U00020000"},
      {u"\xD800", u8"\uFFFD"},
      {u"x\xDC00y", u8"x\uFFFDy"},
      {u"\xDBFF\xD83D\xDE00", u8"\uFFFD\U0001F600"},
      {u"\xDE00\xD83D", u8"\uFFFD\uFFFD"},
      {std::u16string(u"cut\0</Logo>", 11), u8"cut"},
      {u"\r\n\t", u8"\r\n\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    WideFieldTexts texts;
    // Every field gets the same text, so each of the twelve field elements is checked against it.
    texts.fill(c.text);
    const AnswerFile parsed = Parse(BuildAnswerFile(texts));
    ASSERT_TRUE(parsed.wellFormed);
    ASSERT_EQ(parsed.texts.size(), 2u);
    for (const auto& component : parsed.texts) {
      for (const std::string& text : component) EXPECT_EQ(text, c.expected);
    }
  }
}

}  // namespace
}  // namespace tessivar
