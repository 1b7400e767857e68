#include "weblink/link_command.h"

#include <algorithm>

namespace tessivar {

std::string TextFromRegistryValue(const char* data, std::size_t size, std::size_t limit) {
  if (data == nullptr) return {};
  const std::size_t n = std::min(size, limit);
  const char* end = std::find(data, data + n, '\0');
  return std::string(data, end);
}

std::string FallbackCommandLine(std::string_view registeredCommand, std::string_view target) {
  std::size_t cut = registeredCommand.find("\"%1\"");
  if (cut == std::string_view::npos) cut = registeredCommand.find("%1");
  std::string command(registeredCommand.substr(0, cut));  // npos keeps it whole
  command.reserve(command.size() + 1 + target.size());
  command += ' ';
  command += target;
  return command;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

}  // namespace

CommandLineParts SplitCommandLine(std::string_view line) {
  std::string_view program, rest;
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    program = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    rest = close == std::string_view::npos ? std::string_view() : line.substr(close + 1);
  } else {
    const auto blank = std::find_if(line.begin(), line.end(), IsBlank);
    const std::size_t end = static_cast<std::size_t>(blank - line.begin());
    program = line.substr(0, end);
    rest = line.substr(end);
  }
  return CommandLineParts{std::string(program), std::string(WithoutLeadingBlanks(rest))};
}

}  // namespace tessivar
