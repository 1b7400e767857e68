#pragma once
// How long the preview keeps the window's thread busy with hostile files: the decode that
// comes before the first paint, and the longest frame tick of an animation.

#include <string>

namespace tessivar::bench {

// Times every picture of the fuzz corpus (the folder fuzz/corpus) and the crafted hostile
// files, and prints a table.
void PrintWindowBusy(const std::string& corpusFolder);

}  // namespace tessivar::bench
