#pragma once
// Pictures the preview benchmark is fed, made in memory: animated GIFs of large frames, and
// files made to keep a preview busy, each with one kind of work that a decoder cannot skip
// by looking at the clip alone.

#include <cstdint>
#include <string>
#include <vector>

namespace tessivar::bench {

struct HostilePicture {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<HostilePicture> MakeHostilePictures();

// A well-mixed 32-bit hash: the grain of the pictures made here.
uint32_t Grain(uint32_t x);

// A GIF of `frames` frames of 1000 x 1000 pixels, a pattern with grain that moves from frame
// to frame, 256 colours.
std::vector<uint8_t> MakeMovingPatternGif(int frames);
// The same size, but each frame the first frame of that GIF (encoded once, its bytes repeated).
std::vector<uint8_t> MakeRepeatedFrameGif(int frames);

}  // namespace tessivar::bench
