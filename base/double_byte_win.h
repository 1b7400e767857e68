#pragma once
// The lead-byte rule of the code page the system runs the program in: the process's (GetACP),
// which is UTF-8 where Windows honours the manifest's activeCodePage (Windows 10 1903 and
// later) and the system's ANSI code page elsewhere (936 on a Chinese Windows 7).

namespace tessivar {

bool IsSystemLeadByte(unsigned char b);

}  // namespace tessivar
