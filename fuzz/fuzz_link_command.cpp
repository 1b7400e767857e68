// The fallback command line from any registry value and any target: nothing read past
// the value's buffer, the command kept up to its placeholder, the target at the end; and
// that line cut into its program and arguments (with the lead bytes of code page 936 or, as in
// UTF-8, none), both taken from the line as they are (the program maybe with ".exe" added), an
// unquoted program with blanks only where it is a file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/double_byte.h"
#include "weblink/link_command.h"

using tessivar::CommandLineParts;
using tessivar::FallbackCommandLine;
using tessivar::kRegistryValueLimit;
using tessivar::SplitCommandLine;
using tessivar::TextFromRegistryValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // What a read reports (it may claim more than the buffer holds) and how much it filled.
  const size_t reported = data[0] | static_cast<size_t>(data[1]) << 8;
  const size_t filled = (data[2] | static_cast<size_t>(data[3]) << 8) % (kRegistryValueLimit + 1);
  data += 4;
  size -= 4;
  const size_t taken = std::min(filled, size);
  // Exactly the read buffer's size on the heap, so any read past it is caught.
  auto buffer = std::make_unique<char[]>(kRegistryValueLimit);
  std::memset(buffer.get(), 'x', kRegistryValueLimit);  // no terminator unless the input has one
  std::memcpy(buffer.get(), data, taken);
  const std::string_view target(reinterpret_cast<const char*>(data + taken), size - taken);

  const std::string registered = TextFromRegistryValue(buffer.get(), reported);
  if (registered.size() > kRegistryValueLimit || registered.size() > reported) std::abort();
  if (registered.find('\0') != std::string::npos) std::abort();
  if (std::memcmp(registered.data(), buffer.get(), registered.size()) != 0) std::abort();

  const std::string line = FallbackCommandLine(registered, target);
  if (line.size() < target.size() + 1) std::abort();
  const size_t kept = line.size() - target.size() - 1;
  if (line.compare(kept, std::string::npos, " " + std::string(target)) != 0) std::abort();
  if (kept > registered.size() || registered.compare(0, kept, line, 0, kept) != 0) std::abort();
  const std::string_view rest = std::string_view(registered).substr(kept);
  const std::string_view head = std::string_view(registered).substr(0, kept);
  // Cut only at the first quoted placeholder, else the first bare one, else not at all.
  if (head.find("\"%1\"") != std::string_view::npos) std::abort();
  if (rest.empty()) {
    if (registered.find("%1") != std::string::npos) std::abort();
  } else if (rest.substr(0, 4) != "\"%1\"") {
    if (rest.substr(0, 2) != "%1" || registered.find("\"%1\"") != std::string::npos ||
        head.find("%1") != std::string_view::npos)
      std::abort();
  }

  // Files exist by the length of their name, one length chosen by the input.
  const size_t existingLength = reported % 64;
  const auto isExistingFile = [existingLength](const std::string& path) { return path.size() == existingLength; };
  // The process's code page: 936 (a Chinese Windows 7) or UTF-8, as the read chose.
  const uint32_t codePage = reported & 0x8000 ? tessivar::kUtf8CodePage : tessivar::kGbkCodePage;
  const auto isLeadByte = [codePage](unsigned char b) { return tessivar::IsLeadByteIn(codePage, b); };
  const CommandLineParts parts = SplitCommandLine(line, isExistingFile, isLeadByte);
  const size_t start = !line.empty() && line[0] == '"' ? 1 : 0;
  const bool added = start == 0 && line.compare(0, parts.program.size(), parts.program) != 0;
  const std::string program = added ? parts.program.substr(0, parts.program.size() - 4) : parts.program;
  if (added && (parts.program.size() < 4 || parts.program.compare(program.size(), 4, ".exe") != 0)) std::abort();
  if (line.compare(start, program.size(), program) != 0) std::abort();
  if (start == 1 && parts.program.find('"') != std::string::npos) std::abort();
  if ((start == 0 && parts.program.find_first_of(" \t") != std::string::npos) || added) {
    if (!isExistingFile(parts.program)) std::abort();
  }
  if (parts.arguments.size() > line.size() ||
      line.compare(line.size() - parts.arguments.size(), std::string::npos, parts.arguments) != 0)
    std::abort();
  if (!parts.arguments.empty() && (parts.arguments[0] == ' ' || parts.arguments[0] == '\t')) std::abort();
  return 0;
}
