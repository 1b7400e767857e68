// The window's busy times of the preview benchmark, on their own: window_busy_bench CORPUS,
// where CORPUS is the folder fuzz/corpus.
#include <cstdio>

#include "bench/window_busy.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_busy_bench CORPUS\n");
    return 2;
  }
  tessivar::bench::PrintWindowBusy(argv[1]);
  return 0;
}
