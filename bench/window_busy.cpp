#include "bench/window_busy.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "logo/bmp_decoder.h"
#include "logo/gif_animation.h"
#include "logo/icon_directory.h"
#include "logo/image.h"
#include "logo/jpeg_decoder.h"
#include "logo/pcx_decoder.h"
#include "logo/picture_format.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace tessivar::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time this thread has run: on a machine that others share it varies much less than the
// time on the clock. Windows (and Wine) count it in steps of 10 to 16 ms.
double ThreadMilliseconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) { return static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 10000.0;
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

// What the preview box does with a file's bytes before its first paint, as far as the host
// can run it: an icon's image is found here, Windows makes the icon.
struct Preview {
  Image still;
  std::unique_ptr<GifAnimation> animation;
};

Preview DecodeAsTheBox(const std::vector<uint8_t>& file) {
  Preview preview;
  const uint8_t* data = file.data();
  const size_t size = file.size();
  switch (DetectPictureFormat(data, size)) {
    case PictureFormat::Bmp:
      DecodeBmp(data, size, ClipSize{}, &preview.still);
      break;
    case PictureFormat::Jpeg:
      DecodeJpeg(data, size, ClipSize{}, &preview.still);
      break;
    case PictureFormat::Pcx:
      DecodePcx(data, size, ClipSize{}, &preview.still);
      break;
    case PictureFormat::Icon: {
      IconImage image;
      FindIconImage(data, size, &image);
      break;
    }
    case PictureFormat::Gif:
      preview.animation = GifAnimation::Open(data, size, ClipSize{}, 0xF0F0F0);
      break;
    case PictureFormat::None:
      break;
  }
  return preview;
}

struct Busy {
  std::string name;
  size_t bytes = 0;
  double firstPaintMs = 0;     // on the clock
  double firstPaintCpuMs = 0;  // the thread's own time
  double longestTickMs = 0;
  int ticks = 0;
  double Worst() const { return std::max(firstPaintMs, longestTickMs); }
};

// The decode before the first paint (the fastest of three: the machine is shared), then the
// ticks of an animation while it goes on: up to `maxTicks`, and no more than five seconds.
Busy Measure(const std::string& name, const std::vector<uint8_t>& file, int maxTicks) {
  Busy busy;
  busy.name = name;
  busy.bytes = file.size();
  Preview preview;
  for (int run = 0; run < 3; ++run) {
    const double cpuStart = ThreadMilliseconds();
    const Clock::time_point start = Clock::now();
    preview = DecodeAsTheBox(file);
    const double ms = MillisecondsSince(start), cpuMs = ThreadMilliseconds() - cpuStart;
    busy.firstPaintMs = run == 0 ? ms : std::min(busy.firstPaintMs, ms);
    busy.firstPaintCpuMs = run == 0 ? cpuMs : std::min(busy.firstPaintCpuMs, cpuMs);
  }
  if (!preview.animation) return busy;
  const Clock::time_point ticking = Clock::now();
  while (busy.ticks < maxTicks && preview.animation->Animates() && MillisecondsSince(ticking) < 5000) {
    const Clock::time_point tick = Clock::now();
    preview.animation->Advance();
    busy.longestTickMs = std::max(busy.longestTickMs, MillisecondsSince(tick));
    ++busy.ticks;
  }
  return busy;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrintRow(const Busy& b) {
  std::printf("%-40s %9.2f MB %12.2f %12.2f %12.2f %7d\n", b.name.c_str(), static_cast<double>(b.bytes) / (1 << 20),
              b.firstPaintMs, b.firstPaintCpuMs, b.longestTickMs, b.ticks);
}

void PrintHeader(const char* title) {
  std::printf("\n%s\n%-40s %12s %12s %12s %12s %7s\n", title, "picture", "size", "first paint", "(its CPU)",
              "longest tick", "ticks");
  std::printf("%-40s %12s %12s %12s %12s %7s\n", "", "", "ms", "ms", "ms", "");
}

}  // namespace

void PrintWindowBusy(const std::string& corpusFolder) {
  // The picture decoders' corpora: every file through the path the box takes.
  const char* const kCorpora[] = {"fuzz_bmp_decoder",    "fuzz_detect_picture", "fuzz_gif",
                                  "fuzz_icon_directory", "fuzz_jpeg",           "fuzz_pcx_decoder"};
  std::vector<Busy> corpus;
  for (const char* target : kCorpora) {
    const std::filesystem::path folder = std::filesystem::path(corpusFolder) / target;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      corpus.push_back(Measure(std::string(target) + "/" + entry.path().filename().string().substr(0, 12),
                               ReadFile(entry.path()), 1000));
  }
  std::sort(corpus.begin(), corpus.end(), [](const Busy& a, const Busy& b) { return a.Worst() > b.Worst(); });
  double total = 0;
  for (const Busy& b : corpus) total += b.firstPaintMs;
  PrintHeader("The window's thread busy: the fuzz corpus, the five slowest files");
  for (size_t i = 0; i < std::min<size_t>(5, corpus.size()); ++i) PrintRow(corpus[i]);
  std::printf("%zu files, first paints %.1f ms in all\n", corpus.size(), total);

  std::fprintf(stderr, "making the hostile pictures...\n");
  PrintHeader("The window's thread busy: crafted files (limit: 1000 ms)");
  for (const HostilePicture& picture : MakeHostilePictures()) PrintRow(Measure(picture.name, picture.bytes, 10000));
}

}  // namespace tessivar::bench
