#pragma once
// The six OEM texts as files that set them on other computers: a .reg file for regedit or
// reg import, and an answer file (unattend.xml) for Windows Setup. No Windows here: the texts
// arrive already widened from the process's code page (WidenText with CP_ACP on Windows,
// the same conversion RegSetValueExA makes when a save writes them).

#include <array>
#include <string>

#include "oeminfo/oem_record.h"

namespace tessivar {

// The six texts in record order (kOemRecord), as UTF-16. A text ends at its first NUL, as
// the C string it came from does.
using WideFieldTexts = std::array<std::u16string, kOemFieldCount>;

// The bytes of a .reg file that, imported, leaves under the OEM key the six REG_SZ values a
// save writes.
std::string BuildRegFile(const WideFieldTexts& texts);

// The bytes of a UTF-8 unattend.xml whose specialize pass sets the six texts for both
// 32-bit and 64-bit Windows.
std::string BuildAnswerFile(const WideFieldTexts& texts);

}  // namespace tessivar
