#pragma once
// A copy of a key as a .reg file: imported (a double-click, or reg import), it gives the key back
// as it was when the copy was taken, every value of every type and every key below it.

#include <string>
#include <string_view>

#include "oeminfo/registry_store.h"

namespace tessivar {

struct KeyCopyFile {
  enum class Refusal {
    None,
    LineBreakInName,     // a key or value name holds CR, LF or NUL: regedit reads a name to its line's end
    UnterminatedString,  // REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ data not ending in a NUL: regedit adds one
    Link,                // a registry link: a .reg file makes an ordinary key of it
  };
  Refusal refusal = Refusal::None;
  std::string bytes;  // the file, when nothing is refused
};

// The file for `tree` as read from HKEY_LOCAL_MACHINE\<keyPath> (ASCII), 64-bit view: first the
// key's removal ("[-...]"), so that an import also takes away what was added later, then each
// key with its values. Strings that read back exactly as quoted text are written so, a DWORD as
// dword:, everything else as hex(type): of its bytes. Refused rather than written with anything
// lost or changed.
KeyCopyFile BuildKeyCopyFile(std::string_view keyPath, const RegistryKeyTree& tree);

}  // namespace tessivar
