#include "tests/pictures/gif_writer.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tessivar {
namespace test_pictures {
namespace {

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

Map MakeMap(const std::vector<uint32_t>& colours) {
  if (colours.empty()) return nullptr;
  int size = 2;
  while (size < static_cast<int>(colours.size())) size *= 2;
  std::vector<GifColorType> entries(static_cast<size_t>(size), GifColorType{0x80, 0x80, 0x80});
  for (size_t i = 0; i < colours.size(); ++i)
    entries[i] = GifColorType{static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                              static_cast<GifByteType>(colours[i])};
  return Map(GifMakeMapObject(size, entries.data()));
}

// giflib's output callback: no exception may leave it.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  try {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
  } catch (...) {
    return 0;
  }
}

// Closes the encoder if the file is given up half written.
struct EncoderCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

void Check(int result, const GifFileType* gif, const char* what) {
  if (result != GIF_OK) {
    const char* reason = GifErrorString(gif->Error);
    throw std::runtime_error(std::string("giflib refused ") + what + ": " + (reason ? reason : "?"));
  }
}

}  // namespace

std::vector<uint8_t> MakeGif(const GifLayout& s) {
  std::vector<uint8_t> out;
  int error = 0;
  std::unique_ptr<GifFileType, EncoderCloser> gif(EGifOpen(&out, Append, &error));
  if (!gif) throw std::runtime_error("giflib could not start a file");
  EGifSetGifVersion(gif.get(), true);
  Check(EGifPutScreenDesc(gif.get(), s.width, s.height, 8, s.background, MakeMap(s.globalColours).get()), gif.get(),
        "the screen descriptor");
  if (s.loop) {
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kForEver[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE), gif.get(), "the loop block");
    Check(EGifPutExtensionBlock(gif.get(), sizeof kApplication, kApplication), gif.get(), "the loop block");
    Check(EGifPutExtensionBlock(gif.get(), sizeof kForEver, kForEver), gif.get(), "the loop block");
    Check(EGifPutExtensionTrailer(gif.get()), gif.get(), "the loop block");
  }
  for (const GifFrameLayout& f : s.frames) {
    if (f.control) {
      GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
      GifByteType bytes[4];
      EGifGCBToExtension(&gcb, bytes);
      Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, bytes), gif.get(), "a graphics control block");
    }
    Check(EGifPutImageDesc(gif.get(), f.left, f.top, f.width, f.height, f.interlaced, MakeMap(f.localColours).get()),
          gif.get(), "an image descriptor");
    // Interlaced lines go in the order they are stored: every 8th from 0, every 8th
    // from 4, every 4th from 2, every 2nd from 1.
    std::vector<int> rows;
    if (f.interlaced) {
      for (auto [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = first; y < f.height; y += step) rows.push_back(y);
    } else {
      for (int y = 0; y < f.height; ++y) rows.push_back(y);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(f.width));
    for (int y : rows) {
      for (int x = 0; x < f.width; ++x) line[static_cast<size_t>(x)] = f.index(x, y);
      Check(EGifPutLine(gif.get(), line.data(), f.width), gif.get(), "a line");
    }
    // giflib 5.2's encoder forgets a frame's own colour table, without freeing it, when the next
    // frame has none.
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  const int closed = EGifCloseFile(gif.release(), &error);
  if (closed != GIF_OK) {
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("giflib could not finish the file: ") + (reason ? reason : "?"));
  }
  return out;
}

RawGif::RawGif(int width, int height, const std::vector<uint32_t>& global, int background) {
  for (char c : std::string("GIF89a")) bytes.push_back(static_cast<uint8_t>(c));
  Word(width);
  Word(height);
  bytes.push_back(global.empty() ? 0 : static_cast<uint8_t>(0x80 | TableBits(global)));
  bytes.push_back(static_cast<uint8_t>(background));
  bytes.push_back(0);
  Table(global);
}

void RawGif::Word(int v) {
  bytes.push_back(static_cast<uint8_t>(v));
  bytes.push_back(static_cast<uint8_t>(v >> 8));
}

int RawGif::TableBits(const std::vector<uint32_t>& table) {
  int bits = 0;
  while ((2u << bits) < table.size()) ++bits;
  return bits;
}

void RawGif::Table(const std::vector<uint32_t>& table) {
  if (table.empty()) return;
  const size_t size = size_t{2} << TableBits(table);
  for (size_t i = 0; i < size; ++i) {
    const uint32_t c = i < table.size() ? table[i] : 0;
    bytes.insert(bytes.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
}

void RawGif::Descriptor(int left, int top, int width, int height, bool interlaced,
                        const std::vector<uint32_t>& local) {
  bytes.push_back(0x2C);
  Word(left);
  Word(top);
  Word(width);
  Word(height);
  bytes.push_back(static_cast<uint8_t>((local.empty() ? 0 : 0x80 | TableBits(local)) | (interlaced ? 0x40 : 0)));
  Table(local);
  bytes.push_back(8);  // LZW minimum code size
}

void RawGif::SubBlocks(const std::vector<uint8_t>& packed) {
  for (size_t i = 0; i < packed.size(); i += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - i);
    bytes.push_back(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), packed.begin() + static_cast<long>(i), packed.begin() + static_cast<long>(i + n));
  }
  bytes.push_back(0);
}

namespace {

// LZW codes packed least significant bit first, each in the width of its moment.
class CodePacker {
 public:
  void Put(int code, int width) {
    acc_ |= static_cast<uint64_t>(code) << bits_;
    for (bits_ += width; bits_ >= 8; bits_ -= 8, acc_ >>= 8) packed_.push_back(static_cast<uint8_t>(acc_));
  }
  std::vector<uint8_t> Finish() {
    if (bits_ > 0) packed_.push_back(static_cast<uint8_t>(acc_));
    bits_ = 0;
    return std::move(packed_);
  }

 private:
  std::vector<uint8_t> packed_;
  uint64_t acc_ = 0;
  int bits_ = 0;
};

constexpr int kClearCode = 256, kEndCode = 257, kFirstFreeCode = 258, kTableEnd = 4096, kMaxCodeWidth = 12;

}  // namespace

void RawGif::Image(int left, int top, int width, int height, const std::vector<uint8_t>& pixels,
                   const std::vector<uint32_t>& local) {
  Descriptor(left, top, width, height, false, local);
  CodePacker codes;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % 100 == 0) codes.Put(kClearCode, 9);
    codes.Put(pixels[i], 9);
  }
  codes.Put(kEndCode, 9);
  SubBlocks(codes.Finish());
}

// After a clear code: one literal pixel, then code 258 (the last string and its first pixel
// again: two pixels), 259 (three), ... up to the full table; then a clear code again. The
// last code takes a string of the table as long as the pixels left.
void RawGif::SolidImage(int left, int top, int width, int height, uint8_t index, bool interlaced) {
  Descriptor(left, top, width, height, interlaced, {});
  CodePacker codes;
  uint64_t remaining = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  int codeWidth = 9;
  while (remaining > 0) {
    codes.Put(kClearCode, codeWidth);
    codeWidth = 9;
    codes.Put(index, codeWidth);  // the first code after a clear defines nothing
    --remaining;
    for (int next = kFirstFreeCode; remaining > 0 && next < kTableEnd;) {
      uint64_t length = static_cast<uint64_t>(next - kClearCode);
      int code = next;
      if (length > remaining) {
        length = remaining;
        code = remaining == 1 ? index : kClearCode + static_cast<int>(remaining);
      }
      codes.Put(code, codeWidth);
      remaining -= length;
      ++next;  // every code after the first defines the next entry
      if (next == 1 << codeWidth && codeWidth < kMaxCodeWidth) ++codeWidth;
    }
  }
  codes.Put(kEndCode, codeWidth);
  SubBlocks(codes.Finish());
}

void RawGif::Control(int disposal, int delayCs, int transparent) {
  GraphicsControlBlock gcb{disposal, false, delayCs, transparent};
  GifByteType block[4];
  EGifGCBToExtension(&gcb, block);
  bytes.insert(bytes.end(), {0x21, GRAPHICS_EXT_FUNC_CODE, 4});
  bytes.insert(bytes.end(), block, block + 4);
  bytes.push_back(0);
}

}  // namespace test_pictures
}  // namespace tessivar
