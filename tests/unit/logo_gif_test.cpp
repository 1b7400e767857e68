#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gif_lib.h>

#include "kept_picture.h"
#include "logo/gif_animation.h"
#include "tests/pictures/gif_reference.h"
#include "tests/pictures/gif_writer.h"

namespace tessivar {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0x808080,
                   kYellow = 0xFFFF00;

using FrameLayout = test_pictures::GifFrameLayout;
using test_pictures::GifLayout;
using test_pictures::MakeGif;
using test_pictures::RawGif;

// An animation with the bytes it reads as its frames come due, kept beside it.
struct OpenGif {
  std::vector<uint8_t> bytes;
  std::unique_ptr<GifAnimation> animation;

  explicit operator bool() const { return animation != nullptr; }
  GifAnimation* operator->() const { return animation.get(); }
  GifAnimation& operator*() const { return *animation; }
};

OpenGif Open(std::vector<uint8_t> file, ClipSize clip = ClipSize{}) {
  OpenGif gif{std::move(file), nullptr};
  gif.animation = GifAnimation::Open(gif.bytes.data(), gif.bytes.size(), clip);
  return gif;
}

std::function<uint8_t(int, int)> Solid(uint8_t index) {
  return [index](int, int) { return index; };
}

// Global table used by most cases: 0 red, 1 green, 2 blue, 3 white, 4 yellow.
GifLayout Screen(int width, int height, int background = 3) {
  GifLayout s;
  s.width = width;
  s.height = height;
  s.globalColours = {kRed, kGreen, kBlue, kWhite, kYellow};
  s.background = background;
  return s;
}

FrameLayout Rect(int left, int top, int width, int height, std::function<uint8_t(int, int)> index) {
  FrameLayout f;
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  f.index = std::move(index);
  return f;
}

TEST(GifAnimation, StillPictureHasItsColoursAndSize) {
  GifLayout s = Screen(7, 5);
  s.frames.push_back(Rect(0, 0, 7, 5, [](int x, int y) { return static_cast<uint8_t>((x + y) % 3); }));
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  EXPECT_FALSE(gif->Animates());
  const Image& image = gif->Frame();
  const uint32_t colours[] = {kRed, kGreen, kBlue};
  ExpectKeptPicture(image, 7, 5, [&](int x, int y) { return colours[(x + y) % 3]; });
  const std::vector<uint32_t> before = image.pixels;
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, before);
}

// Frame 0 paints the canvas red, frame 1 a green square at (1,1)-(2,2) with the
// disposal under test, frame 2 a blue pixel at (0,0). What frame 1 leaves
// behind shows at (1,1) while frame 2 is up.
TEST(GifAnimation, DisposalDecidesWhatTheNextFrameDrawsOver) {
  struct Case {
    int disposal;
    uint32_t expected;
  } cases[] = {{DISPOSAL_UNSPECIFIED, kGreen}, {DISPOSE_DO_NOT, kGreen}, {DISPOSE_BACKGROUND, kWhite},
               {DISPOSE_PREVIOUS, kRed},       {5, kGreen}};
  for (const Case& c : cases) {
    GifLayout s = Screen(4, 4);
    s.frames.push_back(Rect(0, 0, 4, 4, Solid(0)));
    s.frames.push_back(Rect(1, 1, 2, 2, Solid(1)));
    s.frames.back().disposal = c.disposal;
    s.frames.push_back(Rect(0, 0, 1, 1, Solid(2)));
    auto gif = Open(MakeGif(s));
    ASSERT_TRUE(gif);
    ASSERT_TRUE(gif->Animates());
    gif->Advance();
    EXPECT_EQ(gif->Frame().at(1, 1), kGreen) << c.disposal;
    EXPECT_EQ(gif->Frame().at(0, 0), kRed) << c.disposal;
    gif->Advance();
    EXPECT_EQ(gif->Frame().at(1, 1), c.expected) << c.disposal;
    EXPECT_EQ(gif->Frame().at(2, 2), c.expected) << c.disposal;
    EXPECT_EQ(gif->Frame().at(0, 0), kBlue) << c.disposal;
    EXPECT_EQ(gif->Frame().at(3, 3), kRed) << c.disposal;
  }
}

// "Restore previous" brings back the canvas as it was before that frame, even
// over several frames, and a frame disposed to the background clears only its own rectangle.
TEST(GifAnimation, RestorePreviousAfterBackgroundDisposal) {
  GifLayout s = Screen(3, 1);
  s.frames.push_back(Rect(0, 0, 3, 1, Solid(0)));
  s.frames.back().disposal = DISPOSE_BACKGROUND;
  s.frames.push_back(Rect(1, 0, 1, 1, Solid(1)));
  s.frames.back().disposal = DISPOSE_PREVIOUS;
  s.frames.push_back(Rect(2, 0, 1, 1, Solid(2)));
  s.frames.push_back(Rect(0, 0, 1, 1, Solid(4)));
  s.frames.back().disposal = DISPOSE_PREVIOUS;
  s.frames.push_back(Rect(1, 0, 1, 1, Solid(1)));
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  auto row = [&] { return std::vector<uint32_t>{gif->Frame().at(0, 0), gif->Frame().at(1, 0), gif->Frame().at(2, 0)}; };
  const std::vector<uint32_t> expected[] = {{kRed, kRed, kRed},    {kWhite, kGreen, kWhite}, {kWhite, kWhite, kBlue},
                                            {kYellow, kWhite, kBlue}, {kWhite, kGreen, kBlue}};
  for (int loop = 0; loop < 2; ++loop)
    for (const auto& shown : expected) {
      EXPECT_EQ(row(), shown) << loop;
      gif->Advance();
    }
}

TEST(GifAnimation, TransparentPixelsLeaveTheCanvas) {
  GifLayout s = Screen(4, 2);
  s.frames.push_back(Rect(0, 0, 4, 2, [](int x, int) { return static_cast<uint8_t>(x < 2 ? 0 : 2); }));
  s.frames.push_back(Rect(0, 0, 4, 2, [](int x, int y) { return static_cast<uint8_t>(x == 1 && y == 1 ? 1 : 4); }));
  s.frames.back().transparent = 4;
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  gif->Advance();
  const Image& image = gif->Frame();
  EXPECT_EQ(image.at(0, 0), kRed);
  EXPECT_EQ(image.at(1, 1), kGreen);
  EXPECT_EQ(image.at(3, 1), kBlue);
  // The first frame itself, transparent everywhere, shows the background colour.
  s.frames.erase(s.frames.begin());
  auto alone = Open(MakeGif(s));
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->Frame().at(0, 0), kWhite);
  EXPECT_EQ(alone->Frame().at(1, 1), kGreen);
}

TEST(GifAnimation, DelaysFromTheControlBlock) {
  struct Case {
    bool control;
    int centiseconds;
    int ms;
  } cases[] = {{true, 0, 100}, {true, 1, 100}, {true, 2, 20}, {true, 7, 70}, {true, 250, 2500}, {false, 0, 100}};
  GifLayout s = Screen(2, 2);
  for (const Case& c : cases) {
    s.frames.push_back(Rect(0, 0, 2, 2, Solid(0)));
    s.frames.back().control = c.control;
    s.frames.back().delayCs = c.centiseconds;
  }
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  for (const Case& c : cases) {
    EXPECT_EQ(gif->DelayMs(), c.ms) << c.centiseconds;
    gif->Advance();
  }
  EXPECT_EQ(gif->DelayMs(), cases[0].ms);  // looped
}

// After the last frame the animation starts again from an empty canvas.
TEST(GifAnimation, LoopsFromAClearedCanvas) {
  GifLayout s = Screen(2, 1, 2);
  s.frames.push_back(Rect(0, 0, 1, 1, Solid(0)));
  s.frames.push_back(Rect(1, 0, 1, 1, Solid(1)));
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  const std::vector<uint32_t> first = gif->Frame().pixels;
  EXPECT_EQ(first, (std::vector<uint32_t>{kRed, kBlue}));
  for (int loop = 0; loop < 3; ++loop) {
    gif->Advance();
    EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kGreen}));
    gif->Advance();
    EXPECT_EQ(gif->Frame().pixels, first);
  }
}

// Only what the box shows is kept: the canvas is cut to the clip, frames to the
// logical screen and to the clip, and a frame wholly outside still takes its turn.
TEST(GifAnimation, FramesAreCutToTheScreenAndTheBox) {
  GifLayout s = Screen(300, 200);
  auto pattern = [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) % 5); };
  s.frames.push_back(Rect(0, 0, 300, 200, pattern));
  s.frames.push_back(Rect(150, 100, 150, 100, Solid(2)));  // crosses the box's corner
  s.frames.push_back(Rect(200, 150, 100, 50, Solid(1)));   // outside the box
  s.frames.push_back(Rect(290, 190, 40, 40, Solid(1)));    // leaves the screen
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  ASSERT_TRUE(gif->Animates());
  const uint32_t colours[] = {kRed, kGreen, kBlue, kWhite, kYellow};
  ASSERT_NO_FATAL_FAILURE(
      ExpectKeptPicture(gif->Frame(), 300, 200, [&](int x, int y) { return colours[pattern(x, y)]; }));
  gif->Advance();
  EXPECT_EQ(gif->Frame().at(150, 100), kBlue);
  EXPECT_EQ(gif->Frame().at(159, 120), kBlue);
  EXPECT_EQ(gif->Frame().at(149, 120), colours[pattern(149, 120)]);
  const std::vector<uint32_t> shown = gif->Frame().pixels;
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, shown);
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, shown);

  // A screen smaller than the box: the frame is cut at the screen's edge.
  GifLayout small = Screen(10, 8);
  small.frames.push_back(Rect(0, 0, 10, 8, Solid(0)));
  small.frames.push_back(Rect(8, 6, 5, 5, Solid(1)));
  auto cut = Open(MakeGif(small));
  ASSERT_TRUE(cut);
  cut->Advance();
  ASSERT_EQ(cut->Frame().width, 10);
  ASSERT_EQ(cut->Frame().height, 8);
  EXPECT_EQ(cut->Frame().at(9, 7), kGreen);
  EXPECT_EQ(cut->Frame().at(7, 7), kRed);
}

// Interlaced lines arrive out of order; decoding stops once the visible ones are in.
TEST(GifAnimation, InterlacedFramesAtAnyClip) {
  GifLayout s = Screen(3, 37);
  s.globalColours.clear();
  for (uint32_t i = 0; i < 64; ++i) s.globalColours.push_back(i * 0x030201);
  s.frames.push_back(Rect(0, 0, 3, 37, [](int x, int y) { return static_cast<uint8_t>(y + x * 13) % 64; }));
  s.frames.back().interlaced = true;
  s.frames.push_back(Rect(0, 0, 3, 37, Solid(5)));  // a second frame must still be found after the skip
  const std::vector<uint8_t> file = MakeGif(s);
  for (int clipHeight : {1, 2, 3, 5, 8, 9, 20, 36, 37, 121}) {
    auto gif = Open(file, ClipSize{160, clipHeight});
    ASSERT_TRUE(gif) << clipHeight;
    const Image& image = gif->Frame();
    ASSERT_EQ(image.height, std::min(37, clipHeight));
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < 3; ++x) ASSERT_EQ(image.at(x, y), s.globalColours[(y + x * 13) % 64]) << clipHeight << " " << y;
    ASSERT_TRUE(gif->Animates()) << clipHeight;
    gif->Advance();
    EXPECT_EQ(gif->Frame().at(2, image.height - 1), s.globalColours[5]) << clipHeight;
  }
}

TEST(GifAnimation, LocalTableAndBackgroundColour) {
  GifLayout s = Screen(4, 1, 4);
  s.frames.push_back(Rect(0, 0, 2, 1, Solid(1)));
  s.frames.back().localColours = {kGrey, kBlue};
  auto gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kBlue, kBlue, kYellow, kYellow}));

  // A background index past the global table, or no global table at all: black.
  s.background = 200;
  gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().at(3, 0), 0u);
  s.globalColours.clear();
  s.background = 0;
  gif = Open(MakeGif(s));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kBlue, kBlue, 0, 0}));
}

TEST(GifAnimation, AGivenBackdropShowsThroughInsteadOfTheBackgroundColour) {
  constexpr uint32_t kFace = 0x00F0F0F0;
  GifLayout s = Screen(4, 1, 4);
  s.frames.push_back(Rect(0, 0, 3, 1, [](int x, int) { return static_cast<uint8_t>(x == 1 ? 4 : 2); }));
  s.frames.back().transparent = 4;
  s.frames.push_back(Rect(0, 0, 1, 1, Solid(1)));
  s.frames.front().disposal = DISPOSE_BACKGROUND;
  const auto file = MakeGif(s);
  auto gif = GifAnimation::Open(file.data(), file.size(), ClipSize{}, kFace);
  ASSERT_TRUE(gif);
  // Transparent and never-painted pixels show the backdrop, not the GIF's yellow.
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kBlue, kFace, kBlue, kFace}));
  gif->Advance();  // the first frame was disposed to the backdrop
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kGreen, kFace, kFace, kFace}));
}

TEST(GifAnimation, OddFramesAreHandled) {
  // No colour table anywhere, and indices past a short table: black.
  RawGif noTable(3, 1, {}, 0);
  noTable.Image(0, 0, 3, 1, {0, 1, 200});
  noTable.Image(0, 0, 3, 1, {0, 1, 200}, {kRed, kGreen});
  noTable.End();
  auto gif = Open(noTable.bytes);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{0, 0, 0}));
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kGreen, 0}));

  // A frame of zero width and one of zero height take their turn and draw nothing.
  RawGif empty(2, 1, {kRed, kGreen}, 0);
  empty.Image(0, 0, 2, 1, {1, 1});
  empty.Image(0, 0, 0, 1, {});
  empty.Image(1, 0, 1, 0, {});
  empty.Image(0, 0, 1, 1, {0});
  empty.End();
  gif = Open(empty.bytes);
  ASSERT_TRUE(gif);
  ASSERT_TRUE(gif->Animates());
  gif->Advance();
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kGreen, kGreen}));
  gif->Advance();
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kGreen}));

  // No logical screen size: the first frame's extent stands in for it.
  RawGif noScreen(0, 0, {kRed, kGreen}, 0);
  noScreen.Image(1, 0, 2, 2, {1, 1, 1, 1});
  noScreen.End();
  gif = Open(noScreen.bytes);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().width, 3);
  EXPECT_EQ(gif->Frame().height, 2);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kGreen, kGreen, kRed, kGreen, kGreen}));
}

// The frames a user sees: the first, then each that a tick brings, for up to `ticks` ticks or
// until the animation stops, which leaves the frame shown as it was.
struct Played {
  std::vector<std::vector<uint32_t>> frames;
  bool stopped = false;  // a tick found no frame to go to
};

Played Play(GifAnimation& gif, int ticks) {
  Played played;
  played.frames.push_back(gif.Frame().pixels);
  for (int i = 0; i < ticks && gif.Animates(); ++i) {
    gif.Advance();
    if (!gif.Animates()) {
      played.stopped = true;
      EXPECT_EQ(gif.Frame().pixels, played.frames.back()) << "a stop changed the frame shown";
      gif.Advance();
      EXPECT_EQ(gif.Frame().pixels, played.frames.back()) << "a stopped animation moved on";
      break;
    }
    played.frames.push_back(gif.Frame().pixels);
  }
  return played;
}

// The composited frames of a sound file, giflib's whole decode, cut to what the box keeps.
std::vector<std::vector<uint32_t>> ReferenceFrames(const std::vector<uint8_t>& file, uint32_t backdrop,
                                                   ClipSize clip, std::vector<int>* delays = nullptr) {
  std::vector<std::vector<uint32_t>> frames;
  std::vector<std::vector<uint32_t>> screens;
  const test_pictures::GifScreen screen =
      test_pictures::CompositeGif(file, backdrop, [&](const std::vector<uint32_t>& pixels, int delayMs) {
        screens.push_back(pixels);
        if (delays) delays->push_back(delayMs);
      });
  const int width = std::min(screen.width, clip.width), height = std::min(screen.height, clip.height);
  for (const std::vector<uint32_t>& pixels : screens) {
    std::vector<uint32_t> kept;
    for (int y = 0; y < height; ++y)
      kept.insert(kept.end(), pixels.begin() + static_cast<long>(y) * screen.width,
                  pixels.begin() + static_cast<long>(y) * screen.width + width);
    frames.push_back(kept);
  }
  return frames;
}

// A cut file shows the frames that arrived whole, then stops at the last of them where the
// cut falls inside a frame; without a whole first frame there is no picture. A file that
// ends between two frames (here: without its trailer) plays on, as today.
TEST(GifAnimation, TruncatedFilesShowTheWholeFramesThenStop) {
  GifLayout s = Screen(40, 30);
  for (int i = 0; i < 3; ++i) s.frames.push_back(Rect(0, 0, 40, 30, [i](int x, int y) { return static_cast<uint8_t>((x + y + i) % 5); }));
  const std::vector<uint8_t> file = MakeGif(s);
  const auto reference = ReferenceFrames(file, kWhite, ClipSize{});
  // Where each frame's data ends: the encoder writes frame by frame, so a file
  // of the first k frames is this one's beginning plus a trailer byte.
  std::vector<size_t> ends;
  for (size_t k = 1; k <= 3; ++k) {
    GifLayout first = s;
    first.frames.resize(k);
    ends.push_back(MakeGif(first).size() - 1);
  }
  ASSERT_EQ(ends[2], file.size() - 1);
  struct Case {
    size_t size;
    size_t frames;
    bool loops;
  } cases[] = {
      {0, 0, false},
      {6, 0, false},
      {13, 0, false},
      {13 + 24 + 12, 0, false},  // inside the first image descriptor
      {ends[0] - 1, 0, false},   // the first frame's terminator missing
      {ends[0], 1, false},       // a still picture
      {ends[0] + 4, 1, false},   // inside the second frame's control block: the end, as today
      {ends[0] + 30, 1, false},  // inside the second frame's data
      {ends[1] + 40, 2, false},
      {ends[2] - 1, 2, false},   // the last frame's terminator missing
      {ends[2], 3, true},        // only the trailer missing
      {file.size(), 3, true},
  };
  for (const Case& c : cases) {
    auto gif = GifAnimation::Open(file.data(), c.size, ClipSize{}, kWhite);
    if (c.frames == 0) {
      EXPECT_FALSE(gif) << c.size;
      continue;
    }
    ASSERT_TRUE(gif) << c.size;
    const Played played = Play(*gif, 2 * static_cast<int>(reference.size()));
    const size_t shown = c.loops ? 2 * reference.size() + 1 : c.frames;
    ASSERT_EQ(played.frames.size(), shown) << c.size;
    for (size_t i = 0; i < shown; ++i)
      EXPECT_EQ(played.frames[i], reference[i % reference.size()]) << c.size << " " << i;
    EXPECT_EQ(gif->Animates(), c.loops) << c.size;
  }
  EXPECT_FALSE(Open(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_FALSE(Open(std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Each frame is decoded as it comes due, over the canvas kept from the frames before: frame by
// frame, over two loops, the pixels are those of giflib's decode of the whole file composited
// by the rules of a browser, at every clip, with the backdrop given or the GIF's own.
TEST(GifAnimation, EveryFrameIsTheWholeDecodesFrameAtEveryClip) {
  auto pattern = [](int seed) {
    return [seed](int x, int y) { return static_cast<uint8_t>((x / 7 + y / 5 + seed) % 6); };
  };
  auto checker = [](uint8_t ink, uint8_t hole) {
    return [ink, hole](int x, int y) { return static_cast<uint8_t>((x / 4 + y / 3) % 2 ? ink : hole); };
  };
  auto frame = [](FrameLayout f, int disposal, int transparent = NO_TRANSPARENT_COLOR) {
    f.disposal = disposal;
    f.transparent = transparent;
    f.delayCs = 3 + disposal;
    return f;
  };
  struct Case {
    const char* name;
    GifLayout layout;
  };
  std::vector<Case> cases;
  {
    // Every disposal, transparency, frames across the box's edge, beyond the screen and
    // wholly outside it, an interlaced one and one with its own colour table.
    GifLayout s = Screen(200, 150, 3);
    s.globalColours = {kRed, kGreen, kBlue, kWhite, kYellow, kGrey, 0x123456, 0x654321};
    s.frames = {
        frame(Rect(0, 0, 200, 150, pattern(0)), DISPOSE_DO_NOT),
        frame(Rect(20, 10, 150, 120, checker(1, 7)), DISPOSE_BACKGROUND, 7),
        frame(Rect(100, 80, 100, 70, pattern(2)), DISPOSE_PREVIOUS),
        frame(Rect(150, 100, 80, 80, checker(4, 6)), DISPOSE_BACKGROUND, 6),
        frame(Rect(170, 130, 30, 20, pattern(3)), DISPOSE_PREVIOUS),
        frame(Rect(0, 0, 10, 10, checker(1, 0)), DISPOSE_DO_NOT, 0),
        frame(Rect(250, 10, 20, 20, pattern(4)), DISPOSE_BACKGROUND),
        frame(Rect(0, 0, 200, 150, [](int x, int y) { return static_cast<uint8_t>(x == y ? 2 : 5); }), 0, 5),
    };
    s.frames[2].interlaced = true;
    s.frames[5].localColours = {kYellow, 0xABCDEF};
    cases.push_back({"every disposal", s});
  }
  {
    // The first frame taken back, frames disposed to the backdrop over it, restores in a row.
    GifLayout s = Screen(60, 40, 4);
    s.frames = {
        frame(Rect(5, 5, 50, 30, pattern(1)), DISPOSE_PREVIOUS),
        frame(Rect(0, 0, 60, 40, checker(2, 3)), DISPOSE_BACKGROUND, 3),
        frame(Rect(10, 0, 20, 40, pattern(2)), DISPOSE_PREVIOUS),
        frame(Rect(30, 20, 30, 20, pattern(3)), DISPOSE_PREVIOUS, 0),
        frame(Rect(0, 0, 1, 1, pattern(0)), DISPOSE_DO_NOT),
    };
    cases.push_back({"restores", s});
  }
  const ClipSize clips[] = {ClipSize{}, ClipSize{3, 2}, ClipSize{57, 33}, ClipSize{1000, 1000}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = MakeGif(c.layout);
    for (std::optional<uint32_t> backdrop : {std::optional<uint32_t>(0xF0F0F0), std::optional<uint32_t>()}) {
      // Without a backdrop of the box's, the GIF's background colour shows.
      const uint32_t shows = backdrop ? *backdrop : c.layout.globalColours[static_cast<size_t>(c.layout.background)];
      for (ClipSize clip : clips) {
        const std::string what = std::string(c.name) + " clip " + std::to_string(clip.width) + "x" +
                                 std::to_string(clip.height) + (backdrop ? " box backdrop" : " own background");
        std::vector<int> delays;
        const auto reference = ReferenceFrames(file, shows, clip, &delays);
        auto gif = GifAnimation::Open(file.data(), file.size(), clip, backdrop);
        ASSERT_TRUE(gif) << what;
        for (size_t i = 0; i < 2 * reference.size(); ++i) {
          ASSERT_EQ(gif->Frame().pixels, reference[i % reference.size()]) << what << " frame " << i;
          EXPECT_EQ(gif->DelayMs(), delays[i % delays.size()]) << what << " frame " << i;
          ASSERT_TRUE(gif->Animates()) << what;
          gif->Advance();
        }
      }
    }
  }
}

// A frame whose data is damaged, after some that are sound: the frames before it are shown,
// then the animation stops at the last of them, never to go on.
TEST(GifAnimation, ABrokenLaterFrameStopsTheAnimationWhereItIs) {
  const std::vector<uint32_t> colours = {kRed, kGreen, kBlue, kWhite};
  auto frames = [](RawGif& gif, size_t* damagedAt) {
    for (uint8_t i = 0; i < 4; ++i) {
      gif.Control(DISPOSE_DO_NOT, 2);
      if (i == 2) *damagedAt = gif.bytes.size();
      gif.Image(0, 0, 4, 3, std::vector<uint8_t>(12, i));
    }
    gif.End();
  };
  RawGif sound(4, 3, colours, 0);
  size_t third = 0;
  frames(sound, &third);
  // The third frame's first code after its clear code made 511, a code no table holds yet.
  std::vector<uint8_t> damaged = sound.bytes;
  const size_t data = third + 10 + 1 + 1;  // after the descriptor, the code size and the block length
  damaged[data + 1] |= 0xFE;
  damaged[data + 2] |= 0x03;
  const auto reference = ReferenceFrames(sound.bytes, kGrey, ClipSize{});
  auto gif = GifAnimation::Open(damaged.data(), damaged.size(), ClipSize{}, kGrey);
  ASSERT_TRUE(gif);
  const Played played = Play(*gif, 10);
  EXPECT_TRUE(played.stopped);
  ASSERT_EQ(played.frames.size(), 2u);
  EXPECT_EQ(played.frames[0], reference[0]);
  EXPECT_EQ(played.frames[1], reference[1]);
  EXPECT_FALSE(gif->Animates());
}

// An interlaced frame's visible lines come only after its first three passes: for a frame of
// 65535 x 65535, two billion pixels of LZW data packed into a few megabytes. Such a frame is
// not decoded: first, there is no picture; later, the animation stops at the frame before.
// The widest frame decoded line by line, and a large interlaced one, are shown.
TEST(GifAnimation, AFrameThatWouldDecodeBillionsOfPixelsIsNotShown) {
  RawGif huge(65535, 65535, {kRed, kGreen, kBlue}, 0);
  huge.SolidImage(0, 0, 65535, 65535, 1, true);
  huge.End();
  EXPECT_FALSE(Open(huge.bytes));

  RawGif later(65535, 65535, {kRed, kGreen, kBlue}, 0);
  later.SolidImage(0, 0, 200, 200, 2);
  later.SolidImage(0, 0, 65535, 65535, 1, true);
  later.End();
  auto gif = Open(later.bytes);
  ASSERT_TRUE(gif);
  ASSERT_TRUE(gif->Animates());
  gif->Advance();
  EXPECT_FALSE(gif->Animates());
  EXPECT_EQ(gif->Frame().at(0, 0), kBlue);
  EXPECT_EQ(gif->Frame().at(159, 120), kBlue);

  for (auto [width, height, interlaced] : {std::tuple{65535, 300, false}, std::tuple{4096, 4096, true}}) {
    RawGif shown(width, height, {kRed, kGreen, kBlue}, 0);
    shown.SolidImage(0, 0, width, height, 1, interlaced);
    shown.End();
    auto picture = Open(shown.bytes);
    ASSERT_TRUE(picture) << width;
    ExpectKeptPicture(picture->Frame(), width, height, [](int, int) { return kGreen; });
  }
}

// The system's colours can change after the decode: every pixel that shows the backdrop takes
// a new one at once, also in later frames, after a disposal to background and after a restore;
// the frames' own pixels stay.
TEST(GifAnimation, ANewBackdropShowsUnderTransparentAndUncoveredPixels) {
  GifLayout s = Screen(4, 1);
  s.frames.push_back(Rect(0, 0, 2, 1, [](int x, int) { return static_cast<uint8_t>(x == 0 ? 0 : 4); }));
  s.frames.back().transparent = 4;
  s.frames.back().disposal = DISPOSE_BACKGROUND;
  s.frames.push_back(Rect(2, 0, 1, 1, Solid(1)));
  s.frames.back().disposal = DISPOSE_PREVIOUS;
  s.frames.push_back(Rect(3, 0, 1, 1, Solid(2)));
  const std::vector<uint8_t> file = MakeGif(s);
  auto gif = GifAnimation::Open(file.data(), file.size(), ClipSize{}, kGrey);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kGrey, kGrey, kGrey}));
  gif->SetBackdrop(kYellow);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kRed, kYellow, kYellow, kYellow}));
  gif->Advance();  // the first frame goes to the backdrop
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kYellow, kYellow, kGreen, kYellow}));
  gif->SetBackdrop(kWhite);
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kWhite, kWhite, kGreen, kWhite}));
  gif->Advance();  // the second frame is taken back
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{kWhite, kWhite, kWhite, kBlue}));
  gif->SetBackdrop(0xFF123456);  // a top byte means nothing
  EXPECT_EQ(gif->Frame().pixels, (std::vector<uint32_t>{0x123456, 0x123456, 0x123456, kBlue}));
}

}  // namespace
}  // namespace tessivar
