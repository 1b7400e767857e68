#pragma once
// Opening a web page in the user's browser, for the link text and the blog button alike: the
// road of weblink/open_route.h, chosen by how this process and the desktop's shell run, walked
// with the Windows calls.

#include <string_view>

namespace tessivar {

// Hands the address (the program's own text, code page 936) to the program that opens it; true
// when one took it. An empty address opens nothing.
bool OpenWebPage(std::string_view address, int showCommand);

}  // namespace tessivar
