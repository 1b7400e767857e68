// The scans of paths in every code page the process can have: any bytes, a truncated or invalid
// sequence included, are walked without reading past their end; the scan visits each byte at
// most once, in order, takes a lead byte and the one after it for one character, and in UTF-8
// and the single-byte code pages every byte alone; what the path rules make of the text comes
// from the text itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/double_byte.h"
#include "logo/wow64_path.h"
#include "oeminfo/export_file_write.h"
#include "shell/run_directory.h"

namespace {

constexpr uint32_t kCodePages[] = {936, 65001, 1252, 932, 949, 950, 1361};

void Check(bool fact) {
  if (!fact) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  ++data;
  --size;
  // Exactly the input's size on the heap, so any read past it is caught.
  const auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size) std::memcpy(bytes.get(), data, size);
  const std::string_view text(bytes.get(), size);
  const tessivar::LeadBytePredicate rule = [codePage](unsigned char b) { return tessivar::IsLeadByteIn(codePage, b); };

  std::vector<size_t> visited;
  tessivar::ForEachSingleByte(text, rule, [&](size_t i) { visited.push_back(i); });
  // The bytes between two characters by themselves are pairs: a lead byte and its trail byte.
  size_t next = 0;  // the first byte not yet accounted for
  const auto pairsUpTo = [&](size_t end) {
    while (next < end) {
      Check(rule(static_cast<unsigned char>(text[next])) && next + 1 < end);
      next += 2;
    }
    Check(next == end);
  };
  size_t lastBackslash = std::string_view::npos;
  for (size_t i : visited) {
    Check(i < text.size());
    pairsUpTo(i);
    // A lead byte stands alone only at the very end, where it has no trail byte.
    Check(!rule(static_cast<unsigned char>(text[i])) || i + 1 == text.size());
    if (text[i] == '\\') lastBackslash = i;
    next = i + 1;
  }
  pairsUpTo(text.size());
  if (codePage == 65001 || codePage == 1252) Check(visited.size() == text.size());
  Check(tessivar::LastSingleByte(text, '\\', rule) == lastBackslash);

  const std::string path(text);
  const std::string directory = tessivar::RunDirectoryOf(path, rule);
  Check(directory == (lastBackslash == std::string::npos ? path : path.substr(0, lastBackslash)));

  if (const auto temporary = tessivar::TemporaryPathBeside(path, rule, 0x1234ABCDu)) {
    Check(temporary->size() <= tessivar::kMaxPathLength && *temporary != path);
    const size_t folder = lastBackslash == std::string::npos ? 0 : lastBackslash + 1;
    Check(temporary->compare(0, path.size(), path) == 0 || temporary->compare(0, folder, path, 0, folder) == 0);
  }

  // The Windows folder is the text's first part up to a byte the input chose.
  const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  const std::string windows = path.substr(0, cut);
  for (const std::string& mapped :
       {tessivar::System32ToSysnative(path, windows, rule), tessivar::SysnativeToSystem32(path, windows, rule)}) {
    if (mapped == path) continue;
    Check(mapped.size() <= 259 && mapped.size() + 1 >= path.size() && mapped.size() <= path.size() + 1);
    Check(mapped.compare(0, cut, path, 0, cut) == 0);
  }
  return 0;
}
