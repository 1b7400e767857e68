// The preview of a large picture against a decode of the whole of it, the preview's peak
// memory, and how long hostile files keep the window's thread busy. Pictures are made in
// memory at start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/heap_meter.h"
#include "bench/window_busy.h"
#include "logo/bmp_decoder.h"
#include "logo/gif_animation.h"
#include "logo/jpeg_decoder.h"
#include "tests/pictures/bmp_writer.h"
#include "tests/pictures/bytes.h"
#include "tests/pictures/gif_reference.h"
#include "tests/pictures/jpeg_reference.h"
#include "tests/pictures/jpeg_writer.h"

namespace tessivar::bench {
namespace {

// 6000 x 4000 is 24 million pixels per picture.
constexpr int kBigWidth = 6000;
constexpr int kBigHeight = 4000;
constexpr int kGifFrames = 50;

// Smooth colour with grain, as in a photograph: large, but not hopeless, once compressed.
uint8_t PhotoSample(int x, int y, int c) {
  // Gradients of blocks 23 by 17 pixels plus a slow product term. For example, x=230, y=170, c=0
  // gives (10+10)*3 + 4*2 = 68, before up to 39 of grain is added. The cast to uint8_t wraps
  // larger sums.
  const int base = (x / 23 + y / 17) * (c + 3) + (x * y / 9000) * (2 - c);
  return static_cast<uint8_t>(base + static_cast<int>(Grain(static_cast<uint32_t>(y * kBigWidth + x) * 3u + c) % 40));
}

std::vector<uint8_t> MakeJpeg(bool progressive) {
  test_pictures::JpegLayout layout;
  layout.width = kBigWidth;
  layout.height = kBigHeight;
  layout.kind = progressive ? test_pictures::JpegKind::Progressive : test_pictures::JpegKind::Baseline;
  return test_pictures::MakeJpeg(layout, PhotoSample);
}

// libjpeg's own decode of every row, as a viewer without a clip would do it.
size_t DecodeJpegFully(const std::vector<uint8_t>& file) {
  size_t sum = 0;
  test_pictures::DecodeJpegRows(file, [&sum](const uint8_t* samples, size_t) { sum += samples[0]; });
  return sum;
}

// Headers and colour table as written, then every pixel byte noise.
std::vector<uint8_t> MakeBmp(int bitCount) {
  test_pictures::BmpLayout layout;
  layout.width = kBigWidth;
  layout.height = kBigHeight;
  layout.bitCount = bitCount;
  if (bitCount == 8)
    for (uint32_t i = 0; i < 256; ++i) layout.palette.push_back((i * 0x010203) & 0xFFFFFF);
  layout.paletteReserved = 0;
  std::vector<uint8_t> b = test_pictures::MakeBmp(layout);
  for (size_t i = test_pictures::Get32(b, 10); i < b.size(); ++i)
    b[i] = static_cast<uint8_t>(Grain(static_cast<uint32_t>(i)));
  return b;
}

// giflib's whole-file decode, and every frame composited onto a full-size canvas.
size_t SlurpAndComposite(const std::vector<uint8_t>& file) {
  size_t sum = 0, frame = 0;
  test_pictures::CompositeGif(file, 0, [&](const std::vector<uint32_t>& screen, int) {
    sum += screen[frame++ % screen.size()];
  });
  return sum;
}

struct Fixtures {
  std::vector<uint8_t> jpegBaseline, jpegProgressive, bmp24, bmp8, gif, gifTwoFrames, gifManyFrames;
};

constexpr int kManyFrames = 500;

// The fixtures are built once, on the first call, and never deleted, so the references handed out
// stay valid until the process exits.
const Fixtures& Pictures() {
  static const Fixtures* fixtures = [] {
    auto* f = new Fixtures;
    std::fprintf(stderr, "making the pictures...\n");
    f->jpegBaseline = MakeJpeg(false);
    f->jpegProgressive = MakeJpeg(true);
    f->bmp24 = MakeBmp(24);
    f->bmp8 = MakeBmp(8);
    f->gif = MakeMovingPatternGif(kGifFrames);
    f->gifTwoFrames = MakeRepeatedFrameGif(2);
    f->gifManyFrames = MakeRepeatedFrameGif(kManyFrames);
    return f;
  }();
  return *fixtures;
}

const std::vector<uint8_t>& JpegFile(int64_t progressive) {
  return progressive ? Pictures().jpegProgressive : Pictures().jpegBaseline;
}
// Any value other than 24 selects the 8-bit picture.
const std::vector<uint8_t>& BmpFile(int64_t bits) { return bits == 24 ? Pictures().bmp24 : Pictures().bmp8; }

void JpegPreview(benchmark::State& state) {
  const std::vector<uint8_t>& file = JpegFile(state.range(0));
  for (auto _ : state) {
    // A fresh Image each iteration keeps its allocation inside the timed work.
    Image image;
    if (!DecodeJpeg(file.data(), file.size(), ClipSize{}, &image)) state.SkipWithError("preview failed");
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
void JpegFull(benchmark::State& state) {
  const std::vector<uint8_t>& file = JpegFile(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeJpegFully(file));
}
void BmpPreview(benchmark::State& state) {
  const std::vector<uint8_t>& file = BmpFile(state.range(0));
  for (auto _ : state) {
    Image image;
    if (!DecodeBmp(file.data(), file.size(), ClipSize{}, &image)) state.SkipWithError("preview failed");
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
void BmpFull(benchmark::State& state) {
  const std::vector<uint8_t>& file = BmpFile(state.range(0));
  for (auto _ : state) {
    Image image;
    // A clip the size of the whole picture makes this the whole-picture counterpart of BmpPreview.
    if (!DecodeBmp(file.data(), file.size(), ClipSize{kBigWidth, kBigHeight}, &image)) state.SkipWithError("full failed");
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
void GifAdvance(benchmark::State& state) {
  const std::vector<uint8_t>& file = Pictures().gif;
  // Opened once, outside the loop, so only Advance is timed.
  auto gif = GifAnimation::Open(file.data(), file.size(), ClipSize{});
  if (!gif) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    gif->Advance();
    benchmark::DoNotOptimize(gif->Frame().pixels.data());
  }
}
void GifOpen(benchmark::State& state) {
  const std::vector<uint8_t>& file = Pictures().gif;
  for (auto _ : state) {
    auto gif = GifAnimation::Open(file.data(), file.size(), ClipSize{});
    benchmark::DoNotOptimize(gif.get());
  }
}
// What comes before the first paint of a GIF: its opening, up to its first frame.
void GifFirstPaint(benchmark::State& state) {
  // Both files repeat one identical frame, 2 or kManyFrames times, so their ratio shows how the
  // time to the first frame grows with the frame count.
  const std::vector<uint8_t>& file = state.range(0) == 2 ? Pictures().gifTwoFrames : Pictures().gifManyFrames;
  for (auto _ : state) {
    auto gif = GifAnimation::Open(file.data(), file.size(), ClipSize{});
    if (!gif) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(gif->Frame().pixels.data());
  }
}
void GifSlurp(benchmark::State& state) {
  const std::vector<uint8_t>& file = Pictures().gif;
  for (auto _ : state) benchmark::DoNotOptimize(SlurpAndComposite(file));
}

// The registered names, such as "JpegPreview/progressive:0", are the keys PrintSummary looks up.
// Changing an argument or an ArgName leaves its summary cells at "-".
BENCHMARK(JpegPreview)->Arg(0)->Arg(1)->ArgName("progressive")->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegFull)->Arg(0)->Arg(1)->ArgName("progressive")->Unit(benchmark::kMicrosecond);
BENCHMARK(BmpPreview)->Arg(24)->Arg(8)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(BmpFull)->Arg(24)->Arg(8)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(GifAdvance)->Unit(benchmark::kMicrosecond);
BENCHMARK(GifOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(GifSlurp)->Unit(benchmark::kMicrosecond);
BENCHMARK(GifFirstPaint)->Arg(2)->Arg(kManyFrames)->ArgName("frames")->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's CPU time per iteration (microseconds) for the summary:
// on a shared machine it varies less than the wall-clock time.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // RT_Iteration leaves out aggregate rows, and errored runs are skipped, so their cells show
    // "-". The value is in the unit set on each benchmark, which here is microseconds.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) micros[run.benchmark_name()] = run.GetAdjustedCPUTime();
  }
  double Get(const std::string& name) const {
    auto it = micros.find(name);
    // -1 marks a benchmark that did not run. Ratio and Time print it as "-".
    return it == micros.end() ? -1 : it->second;
  }
  std::map<std::string, double> micros;
};

std::string Ratio(double part, double whole) {
  // For example, part 120 and whole 2400 give "0.0500x".
  if (part < 0 || whole <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.4fx", part / whole);
  return text;
}

std::string Time(double micros) {
  if (micros < 0) return "-";
  char text[32];
  // For example, 1500 gives "1.5 ms" and 850 gives "850.0 us".
  if (micros >= 1000)
    std::snprintf(text, sizeof text, "%.1f ms", micros / 1000);
  else
    std::snprintf(text, sizeof text, "%.1f us", micros);
  return text;
}

std::string Megabytes(size_t bytes) {
  char text[32];
  // Uses binary megabytes: 2097152 bytes print as "2.00 MB".
  std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

void PrintSummary(const RecordingReporter& r) {
  const double gifFrames = kGifFrames;
  std::printf("\nPreview (160 x 121) against a decode of the whole picture, CPU time per picture\n");
  std::printf("%-34s %12s %12s %10s  %s\n", "picture", "preview", "whole", "ratio", "target");
  auto line = [](const char* name, double p, double w, const std::string& target) {
    std::printf("%-34s %12s %12s %10s  %s\n", name, Time(p).c_str(), Time(w).c_str(), Ratio(p, w).c_str(), target.c_str());
  };
  const double jb = r.Get("JpegPreview/progressive:0"), jbf = r.Get("JpegFull/progressive:0");
  const double jp = r.Get("JpegPreview/progressive:1"), jpf = r.Get("JpegFull/progressive:1");
  // The baseline JPEG target is met when the preview takes at most a tenth of the full decode's
  // time.
  line("JPEG 6000x4000 baseline", jb, jbf, jb >= 0 && jbf > 0 && jb / jbf <= 0.1 ? "<= 0.1x: met" : "<= 0.1x: MISSED");
  line("JPEG 6000x4000 progressive", jp, jpf, "");
  const double b24 = r.Get("BmpPreview/bits:24"), b24f = r.Get("BmpFull/bits:24");
  const double b8 = r.Get("BmpPreview/bits:8"), b8f = r.Get("BmpFull/bits:8");
  line("BMP 6000x4000 24-bit", b24, b24f, b24 >= 0 && b24 <= 1000 ? "<= 1 ms: met" : "<= 1 ms: MISSED");
  line("BMP 6000x4000 8-bit", b8, b8f, b8 >= 0 && b8 <= 1000 ? "<= 1 ms: met" : "<= 1 ms: MISSED");
  const double advance = r.Get("GifAdvance"), open = r.Get("GifOpen"), slurp = r.Get("GifSlurp");
  // The whole-file decode of all kGifFrames frames, shared out per frame, so that one advance is
  // compared with one frame of it.
  const double slurpPerFrame = slurp < 0 ? -1 : slurp / gifFrames;
  line("GIF 1000x1000x50, per advance", advance, slurpPerFrame, "vs DGifSlurp + full compositing, per frame");
  line("GIF 1000x1000x50, open", open, slurpPerFrame, "the first frame alone");
  const double firstTwo = r.Get("GifFirstPaint/frames:2");
  const double firstMany = r.Get("GifFirstPaint/frames:" + std::to_string(kManyFrames));
  std::printf("\nFirst paint of a GIF of 1000 x 1000 frames: 2 frames %s, %d frames %s, ratio %s\n",
              Time(firstTwo).c_str(), kManyFrames, Time(firstMany).c_str(), Ratio(firstMany, firstTwo).c_str());

  std::printf("\nPeak heap of each preview beyond the file's bytes (limit: file + 2 MB)\n");
  if (!HeapMeterAvailable()) {
    std::printf("not measured: this build has a sanitizer's allocator\n");
    return;
  }
  std::printf("%-34s %12s %12s  %s\n", "picture", "file", "peak extra", "within file + 2 MB");
  auto memory = [](const char* name, const std::vector<uint8_t>& file, size_t peak) {
    std::printf("%-34s %12s %12s  %s\n", name, Megabytes(file.size()).c_str(), Megabytes(peak).c_str(),
                peak <= (size_t{2} << 20) ? "yes" : "NO");
  };
  const Fixtures& f = Pictures();
  for (int progressive = 0; progressive < 2; ++progressive) {
    const std::vector<uint8_t>& file = JpegFile(progressive);
    // Heap is measured here, outside the timed benchmarks, in a single run of each decode.
    HeapPeak peak;
    {
      Image image;
      DecodeJpeg(file.data(), file.size(), ClipSize{}, &image);
    }
    memory(progressive ? "JPEG progressive" : "JPEG baseline", file, peak.Bytes());
  }
  for (int bits : {24, 8}) {
    HeapPeak peak;
    {
      Image image;
      DecodeBmp(BmpFile(bits).data(), BmpFile(bits).size(), ClipSize{}, &image);
    }
    memory(bits == 24 ? "BMP 24-bit" : "BMP 8-bit", BmpFile(bits), peak.Bytes());
  }
  {
    HeapPeak peak;
    size_t kept = 0;
    {
      auto gif = GifAnimation::Open(f.gif.data(), f.gif.size(), ClipSize{});
      // Read right after Open, so it is what the open animation keeps while a frame is shown.
      kept = peak.Live();
      // Two passes over the 50 frames, which is 100 advances.
      for (int i = 0; i < 2 * kGifFrames; ++i) gif->Advance();
    }
    memory("GIF 1000x1000x50 (open, 2 loops)", f.gif, peak.Bytes());
    std::printf("%-34s %12s %12s\n", "  of which kept while shown", "", Megabytes(kept).c_str());
  }
}

}  // namespace
}  // namespace tessivar::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Returns true when arguments that benchmark does not recognise are left over.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Builds the pictures before any benchmark, so that no timed run includes their making.
  tessivar::bench::Pictures();
  tessivar::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The reporter's map is filled during RunSpecifiedBenchmarks and is still readable after
  // Shutdown.
  tessivar::bench::PrintSummary(reporter);
  tessivar::bench::PrintWindowBusy(TESSIVAR_SOURCE_DIR "/fuzz/corpus");
  return 0;
}
