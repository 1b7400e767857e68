#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kept_picture.h"
#include "logo/jpeg_decoder.h"
#include "tests/pictures/jpeg_reference.h"
#include "tests/pictures/jpeg_writer.h"

namespace tessivar {
namespace {

using Kind = test_pictures::JpegKind;
using test_pictures::JpegLayout;

// Noise over gradients: every block differs, so nothing is trivially equal.
uint8_t Sample(int x, int y, int c) {
  const unsigned noise = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u + c * 977u);
  return static_cast<uint8_t>(x * (c + 1) + y * (3 - c) + (noise >> 13) % 48);
}

std::vector<uint8_t> EncodeJpeg(const JpegLayout& s, uint8_t (*sample)(int, int, int) = Sample) {
  return test_pictures::MakeJpeg(s, sample);
}

// libjpeg's own decode of the whole picture with default settings: RGB, or
// CMYK with its four samples per pixel.
struct FullDecode {
  test_pictures::JpegRows rows;
  std::vector<uint8_t> samples;
};

FullDecode DecodeFully(const std::vector<uint8_t>& file) {
  FullDecode d;
  d.rows = test_pictures::DecodeJpegRows(file, [&d](const uint8_t* samples, size_t count) {
    d.samples.insert(d.samples.end(), samples, samples + count);
  });
  return d;
}

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

uint32_t FullPixel(const FullDecode& d, int x, int y) {
  const uint8_t* p = d.samples.data() + (static_cast<size_t>(y) * d.rows.width + x) * d.rows.components;
  if (d.rows.components == 3) return Rgb(p[0], p[1], p[2]);
  // The usual reading of CMYK: Adobe's files store it inverted.
  int c = p[0], m = p[1], ye = p[2], k = p[3];
  if (!d.rows.adobe) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
  return Rgb((c * k + 127) / 255, (m * k + 127) / 255, (ye * k + 127) / 255);
}

bool Decode(const std::vector<uint8_t>& file, Image* out, ClipSize clip = ClipSize{}) {
  return DecodeJpeg(file.data(), file.size(), clip, out);
}

void ExpectTopLeftOfFullDecode(const std::vector<uint8_t>& file, ClipSize clip, const std::string& what) {
  const FullDecode full = DecodeFully(file);
  Image image;
  ASSERT_TRUE(Decode(file, &image, clip)) << what;
  ExpectKeptPicture(
      image, full.rows.width, full.rows.height, [&full](int x, int y) { return FullPixel(full, x, y); }, clip, what);
}

// Stopping after the rows the box shows, and skipping the rest of every scan
// of a progressive file, must not change a single shown pixel.
TEST(DecodeJpeg, PreviewIsExactlyTheTopLeftOfAFullDecode) {
  struct Layout {
    const char* name;
    J_COLOR_SPACE input, stored;
    int h, v;
  } layouts[] = {
      {"4:2:0", JCS_RGB, JCS_YCbCr, 2, 2},      {"4:2:2", JCS_RGB, JCS_YCbCr, 2, 1},
      {"4:4:0", JCS_RGB, JCS_YCbCr, 1, 2},      {"4:4:4", JCS_RGB, JCS_YCbCr, 1, 1},
      {"gray", JCS_GRAYSCALE, JCS_GRAYSCALE, 1, 1}, {"cmyk", JCS_CMYK, JCS_CMYK, 1, 1},
      {"ycck 4:2:0", JCS_CMYK, JCS_YCCK, 2, 2},
  };
  struct Size {
    int w, h;
  } sizes[] = {{333, 257}, {161, 122}, {160, 121}, {175, 130}, {50, 400}, {400, 30}};
  const Kind kinds[] = {Kind::Baseline, Kind::Progressive, Kind::Arithmetic, Kind::SeparateScans};
  for (const Layout& l : layouts)
    for (Kind kind : kinds)
      for (const Size& size : sizes) {
        JpegLayout layout;
        layout.width = size.w;
        layout.height = size.h;
        layout.input = l.input;
        layout.stored = l.stored;
        layout.hSampling = l.h;
        layout.vSampling = l.v;
        layout.kind = kind;
        const std::string what = std::string(l.name) + " kind " + std::to_string(static_cast<int>(kind)) + " " +
                                 std::to_string(size.w) + "x" + std::to_string(size.h);
        ExpectTopLeftOfFullDecode(EncodeJpeg(layout), ClipSize{}, what);
      }
}

TEST(DecodeJpeg, AnyClipGivesTheTopLeftOfAFullDecode) {
  JpegLayout layout;
  layout.width = 97;
  layout.height = 83;
  for (Kind kind : {Kind::Baseline, Kind::Progressive}) {
    layout.kind = kind;
    const std::vector<uint8_t> file = EncodeJpeg(layout);
    for (ClipSize clip : {ClipSize{1, 1}, ClipSize{3, 2}, ClipSize{15, 16}, ClipSize{17, 33}, ClipSize{96, 82}, ClipSize{97, 83}})
      ExpectTopLeftOfFullDecode(file, clip, std::to_string(clip.width) + "x" + std::to_string(clip.height));
  }
}

TEST(DecodeJpeg, RestartMarkersInsideTheSkippedRows) {
  JpegLayout layout;
  layout.width = 210;
  layout.height = 300;
  layout.restartRows = 1;
  for (Kind kind : {Kind::Baseline, Kind::Progressive}) {
    layout.kind = kind;
    ExpectTopLeftOfFullDecode(EncodeJpeg(layout), ClipSize{}, "restart");
  }
}

// Colours as a user expects them, within the loss of compression.
TEST(DecodeJpeg, ColoursOfEveryColourSpace) {
  struct Case {
    const char* name;
    J_COLOR_SPACE input, stored;
    bool adobe;
    uint8_t (*sample)(int, int, int);
    uint32_t expected;
  } cases[] = {
      {"rgb", JCS_RGB, JCS_YCbCr, true, [](int, int, int c) -> uint8_t { return c == 0 ? 200 : c == 1 ? 40 : 120; },
       Rgb(200, 40, 120)},
      {"gray", JCS_GRAYSCALE, JCS_GRAYSCALE, true, [](int, int, int) -> uint8_t { return 77; }, Rgb(77, 77, 77)},
      // Adobe's inverted CMYK: 255 is no ink. No cyan, full magenta, half yellow, no black.
      {"adobe cmyk", JCS_CMYK, JCS_CMYK, true,
       [](int, int, int c) -> uint8_t { return c == 0 ? 255 : c == 1 ? 0 : c == 2 ? 128 : 255; }, Rgb(255, 0, 128)},
      {"adobe ycck", JCS_CMYK, JCS_YCCK, true,
       [](int, int, int c) -> uint8_t { return c == 0 ? 255 : c == 1 ? 0 : c == 2 ? 128 : 255; }, Rgb(255, 0, 128)},
      // Without the Adobe marker the samples are ink: full cyan, some black.
      {"plain cmyk", JCS_CMYK, JCS_CMYK, false,
       [](int, int, int c) -> uint8_t { return c == 0 ? 255 : c == 3 ? 51 : 0; }, Rgb(0, 204, 204)},
  };
  for (const Case& c : cases) {
    JpegLayout layout;
    layout.width = 40;
    layout.height = 24;
    layout.input = c.input;
    layout.stored = c.stored;
    layout.adobeMarker = c.adobe;
    layout.quality = 100;
    Image image;
    ASSERT_TRUE(Decode(EncodeJpeg(layout, c.sample), &image)) << c.name;
    for (int y = 0; y < image.height; y += 7)
      for (int x = 0; x < image.width; x += 5) {
        const uint32_t p = image.at(x, y);
        for (int shift : {16, 8, 0})
          EXPECT_NEAR(static_cast<int>(p >> shift & 0xFF), static_cast<int>(c.expected >> shift & 0xFF), 3)
              << c.name << " at " << x << "," << y;
        EXPECT_EQ(p >> 24, 0u) << c.name;
      }
  }
}

TEST(DecodeJpeg, DamagedFilesGiveNoPicture) {
  JpegLayout layout;
  layout.width = 300;
  layout.height = 400;
  const std::vector<uint8_t> baseline = EncodeJpeg(layout);
  layout.kind = Kind::Progressive;
  const std::vector<uint8_t> progressive = EncodeJpeg(layout);

  auto cut = [](const std::vector<uint8_t>& file, size_t size) { return std::vector<uint8_t>(file.begin(), file.begin() + size); };
  std::vector<uint8_t> noImage = {0xFF, 0xD8, 0xFF, 0xD9};
  std::vector<uint8_t> garbageScan = baseline;
  // The entropy-coded data of the first rows turned into a marker: the decoder meets it early.
  const size_t sos = [&] {
    for (size_t i = 2; i + 1 < garbageScan.size(); ++i)
      if (garbageScan[i] == 0xFF && garbageScan[i + 1] == 0xDA) return i;
    return size_t{0};
  }();
  ASSERT_GT(sos, 0u);
  const size_t data = sos + 2 + (garbageScan[sos + 2] << 8 | garbageScan[sos + 3]);
  garbageScan[data + 40] = 0xFF;
  garbageScan[data + 41] = 0xD9;

  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"start of image only", {0xFF, 0xD8}},
      {"no frame", noImage},
      {"cut in the header", cut(baseline, 100)},
      {"cut in the shown rows", cut(baseline, sos + 300)},
      {"progressive cut near its end", cut(progressive, progressive.size() - 200)},
      {"progressive cut halfway", cut(progressive, progressive.size() / 2)},
      {"marker inside the shown rows", garbageScan},
      {"not a JPEG", {'B', 'M', 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Image image;
    image.width = 5;  // must be cleared
    image.pixels.resize(3);
    EXPECT_FALSE(Decode(c.file, &image)) << c.name;
    EXPECT_TRUE(image.empty()) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
}

// A progressive file may make a decoder take every coefficient of every row in scans of its
// own, each a pass over the rows shown. Past 500 scans, or past the work a preview may spend
// (here: several times that of a progressive file of the greatest width with libjpeg's
// standard scans), a file is hostile: no picture, whatever its scans would show. The same
// scans over a narrower picture, and the standard ones over the same width, are shown.
TEST(DecodeJpeg, HostileScansGiveNoPicture) {
  auto layout = [](int width, Kind kind, std::vector<jpeg_scan_info> scans) {
    JpegLayout l;
    l.width = width;
    l.height = 128;
    l.kind = kind;
    l.scans = std::move(scans);
    return l;
  };
  using test_pictures::SingleCoefficientScans;
  struct Case {
    const char* name;
    JpegLayout layout;
    bool shown;
  } cases[] = {
      {"501 scans", layout(64, Kind::Progressive, SingleCoefficientScans(501)), false},
      {"500 scans", layout(64, Kind::Progressive, SingleCoefficientScans(500)), true},
      {"499 scans 24000 wide", layout(24000, Kind::Progressive, SingleCoefficientScans(499)), false},
      {"standard scans 24000 wide", layout(24000, Kind::Progressive, {}), true},
      {"499 scans 6000 wide", layout(6000, Kind::Progressive, SingleCoefficientScans(499)), true},
      // Arithmetic decoding takes some four times as long per coefficient.
      {"499 arithmetic scans 6000 wide", layout(6000, Kind::Arithmetic, SingleCoefficientScans(499)), false},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = EncodeJpeg(c.layout);
    if (c.shown) {
      ExpectTopLeftOfFullDecode(file, ClipSize{}, c.name);
      continue;
    }
    Image image;
    EXPECT_FALSE(Decode(file, &image)) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
}

// A sequential file is read no further than the shown rows: damage below them
// is never seen (the price of not decoding what the box cannot show).
TEST(DecodeJpeg, BaselineCutBelowTheShownRowsStillShows) {
  JpegLayout layout;
  layout.width = 200;
  layout.height = 2000;
  const std::vector<uint8_t> file = EncodeJpeg(layout);
  const std::vector<uint8_t> cut(file.begin(), file.begin() + file.size() / 2);
  Image whole, half;
  ASSERT_TRUE(Decode(file, &whole));
  ASSERT_TRUE(Decode(cut, &half));
  EXPECT_EQ(half.naturalHeight, 2000);
  EXPECT_EQ(half.pixels, whole.pixels);
}

}  // namespace
}  // namespace tessivar
