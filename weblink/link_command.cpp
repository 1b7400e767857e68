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

}  // namespace tessivar
