#pragma once
// The lead-byte rule of the code page the system runs the program in.

namespace tessivar {

bool IsSystemLeadByte(unsigned char b);

}  // namespace tessivar
