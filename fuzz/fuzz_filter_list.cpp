// BuildFilterList over any text, with GBK and with a single-byte code page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/double_byte.h"
#include "base/file_dialog_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string filter(reinterpret_cast<const char*>(data), size);
  for (bool gbk : {true, false}) {
    const std::string list =
        tessivar::BuildFilterList(filter, [gbk](unsigned char c) { return gbk && tessivar::IsGbkLeadByte(c); });
    if (!list.empty() && list.back() != '\0') __builtin_trap();
    if (list.size() > filter.size() + 2) __builtin_trap();
  }
  return 0;
}
