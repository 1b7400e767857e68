#pragma once
// Where texts meet Windows. The program's own texts are code page 936 bytes in the executable
// and reach the ANSI calls in the process's code page; texts of the process's code page become
// UTF-16 where the program draws them itself or hands them to an interface that takes UTF-16.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivar {

// `text` of code page `from` in code page `to` (CP_ACP: the process's), every byte taken, NULs
// too. The same bytes when the two are the same code page; otherwise a character that `to` lacks
// becomes its default character ("?"), as the ANSI calls make it. Unchanged when the conversion
// fails.
std::string ConvertCodePage(std::string_view text, UINT from, UINT to);

// The program's own text (code page 936) in the process's code page: the one way the program's
// texts reach an ANSI call. The same bytes where the process's code page is 936.
std::string ProgramText(std::string_view text);

// A text of code page `codePage` (CP_ACP: the process's) as UTF-16, every byte taken, NULs too.
// ERROR_SUCCESS, else the system's error code, with `wide` empty.
uint32_t WidenText(std::string_view text, UINT codePage, std::wstring* wide);

}  // namespace tessivar
