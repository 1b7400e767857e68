#pragma once
// The export's write (oeminfo/export_file_write.h) with Windows's file calls.

#include <cstdint>
#include <string>

#include "oeminfo/held_folder_win.h"

namespace tessivar {

// Leaves at `path` (ANSI code page, widened with `widen`) either all of `bytes` or what was
// there before (WriteFileInPlaceOf), in the target's folder held open throughout. Error codes
// are the system's, 0 for none.
uint32_t WriteWholeFileOnDisk(const std::string& path, const std::string& bytes, const Widening& widen);

}  // namespace tessivar
