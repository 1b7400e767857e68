#include "base/double_byte_win.h"

#include <windows.h>

namespace tessivar {

bool IsSystemLeadByte(unsigned char b) { return IsDBCSLeadByte(b) != FALSE; }

}  // namespace tessivar
