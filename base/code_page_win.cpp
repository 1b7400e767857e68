#include "base/code_page_win.h"

#include <climits>

#include "base/double_byte.h"

namespace tessivar {
namespace {

UINT Resolved(UINT codePage) { return codePage == CP_ACP ? GetACP() : codePage; }

uint32_t ErrorOfFailedCall() {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

}  // namespace

uint32_t WidenText(std::string_view text, UINT codePage, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return ERROR_SUCCESS;
  if (text.size() > INT_MAX) return ERROR_INVALID_PARAMETER;
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return ErrorOfFailedCall();
  wide->resize(static_cast<std::size_t>(units));
  if (MultiByteToWideChar(codePage, 0, text.data(), length, wide->data(), units) != units) {
    const uint32_t error = ErrorOfFailedCall();
    wide->clear();
    return error;
  }
  return ERROR_SUCCESS;
}

std::string ConvertCodePage(std::string_view text, UINT from, UINT to) {
  from = Resolved(from);
  to = Resolved(to);
  if (from == to || text.empty()) return std::string(text);
  std::wstring wide;
  if (WidenText(text, from, &wide) != ERROR_SUCCESS) return std::string(text);
  const int units = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string(text);
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  if (WideCharToMultiByte(to, 0, wide.data(), units, converted.data(), bytes, nullptr, nullptr) != bytes) {
    return std::string(text);
  }
  return converted;
}

std::string ProgramText(std::string_view text) { return ConvertCodePage(text, kGbkCodePage, CP_ACP); }

}  // namespace tessivar
