#include "tests/pictures/gif_reference.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tessivar {
namespace test_pictures {
namespace {

struct Input {
  const std::vector<uint8_t>* file;
  size_t pos;
};

int Read(GifFileType* gif, GifByteType* buffer, int length) {
  Input* in = static_cast<Input*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(length), in->file->size() - in->pos);
  std::memcpy(buffer, in->file->data() + in->pos, count);
  in->pos += count;
  return static_cast<int>(count);
}

[[noreturn]] void Refused(int error) {
  std::fprintf(stderr, "giflib refused a test picture: %s\n", GifErrorString(error));
  std::abort();
}

}  // namespace

GifScreen CompositeGif(const std::vector<uint8_t>& file, uint32_t backdrop,
                       const std::function<void(const std::vector<uint32_t>& screen, int delayMs)>& frame) {
  Input in{&file, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&in, Read, &error);
  if (gif == nullptr) Refused(error);
  if (DGifSlurp(gif) != GIF_OK) Refused(gif->Error);
  GifScreen screen{gif->SWidth, gif->SHeight};
  if ((screen.width <= 0 || screen.height <= 0) && gif->ImageCount > 0) {
    const GifImageDesc& first = gif->SavedImages[0].ImageDesc;
    screen = {first.Left + first.Width, first.Top + first.Height};
  }
  const size_t width = static_cast<size_t>(screen.width);
  std::vector<uint32_t> pixels(width * static_cast<size_t>(screen.height), backdrop), saved;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    // The frame's rectangle on the screen.
    const int right = std::min(d.Left + d.Width, screen.width), bottom = std::min(d.Top + d.Height, screen.height);
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = pixels;
    for (int y = d.Top; y < bottom; ++y)
      for (int x = d.Left; x < right; ++x) {
        const int index = image.RasterBits[static_cast<size_t>(y - d.Top) * static_cast<size_t>(d.Width) +
                                           static_cast<size_t>(x - d.Left)];
        if (index == gcb.TransparentColor) continue;
        uint32_t colour = 0;
        if (map != nullptr && index < map->ColorCount) {
          const GifColorType& c = map->Colors[index];
          colour = static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue;
        }
        pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = colour;
      }
    frame(pixels, gcb.DelayTime * 10 < 20 ? 100 : gcb.DelayTime * 10);
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = d.Top; y < bottom; ++y)
        for (int x = d.Left; x < right; ++x) pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = backdrop;
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      pixels = saved;
    }
  }
  DGifCloseFile(gif, &error);
  return screen;
}

}  // namespace test_pictures
}  // namespace tessivar
