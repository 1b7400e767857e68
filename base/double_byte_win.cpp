#include "base/double_byte_win.h"

#include <windows.h>

#include "base/double_byte.h"

namespace tessivar {

bool IsSystemLeadByte(unsigned char b) { return IsLeadByteIn(GetACP(), b); }

}  // namespace tessivar
