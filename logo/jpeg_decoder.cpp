#include "logo/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

// clang-format off
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

namespace tessivar {
namespace {

// A file with more scans than this is hostile: each scan costs a pass over
// the decoded rows. Real progressive files have about ten.
constexpr int kMaxScans = 500;

// The work of the scans read before the first row is shown: for each block of a scan, its
// band of coefficients and a fixed cost of kBlockCost coefficients more (a block's visit,
// its coefficients fetched from memory, which is most of the time a scan of few nonzero
// coefficients takes); arithmetic decoding costs kArithmeticCost times as much. A
// progressive file of the greatest width, 65500 pixels, with libjpeg's ten standard scans
// needs about 54 million for the rows the box shows at 96 DPI. A file past this budget is
// hostile and not shown: with the costliest valid scans, 80 million take about 0.1 s of a
// desktop computer's time, and 0.25 s on the clock under Wine on a busy one.
constexpr uint64_t kMaxScanWork = 80'000'000;
constexpr uint64_t kBlockCost = 20;
constexpr uint64_t kArithmeticCost = 4;

// Where the frame header (SOFn) stores the picture's height, and the sizes it gives.
struct FrameHeader {
  size_t heightOffset = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// Walks the markers before the first SOFn the way libjpeg does, so that the
// segment found here is the one libjpeg will read. False when there is none.
bool FindFrameHeader(const uint8_t* data, size_t size, FrameHeader* header) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t pos = 2;
  for (;;) {
    while (pos < size && data[pos] != 0xFF) ++pos;
    while (pos < size && data[pos] == 0xFF) ++pos;
    if (pos >= size) return false;
    const uint8_t marker = data[pos++];
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no parameters
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
    if (size - pos < 2) return false;
    const size_t length = (static_cast<size_t>(data[pos]) << 8) | data[pos + 1];
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      // length(2) precision(1) height(2) width(2)
      if (length < 8 || size - pos < 7) return false;
      header->heightOffset = pos + 3;
      header->height = (static_cast<unsigned>(data[pos + 3]) << 8) | data[pos + 4];
      header->width = (static_cast<unsigned>(data[pos + 5]) << 8) | data[pos + 6];
      return true;
    }
    if (length < 2 || size - pos < length) return false;
    pos += length;
  }
}

// Everything the setjmp function needs, as plain data: no destructors may
// live in its frame.
struct JpegJob {
  // The file, in up to three pieces: the bytes before the frame height, the
  // height as the decoder should see it, the rest.
  const uint8_t* pieces[3] = {};
  size_t pieceSizes[3] = {};
  int pieceCount = 0;

  unsigned naturalWidth = 0;
  unsigned decodeHeight = 0;  // the height written into the frame header
  int width = 0;              // rows and columns kept
  int height = 0;
  uint32_t* pixels = nullptr;  // width * height
};

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

struct PieceSource {
  jpeg_source_mgr pub;
  const JpegJob* job;
  int next;
};

struct ScanLimit {
  jpeg_progress_mgr pub;
  bool readingScans;  // only while jpeg_start_decompress reads a multi-scan file
  uint64_t work;
};

[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

void OnOutputMessage(j_common_ptr) {}  // never to the console

// Warnings that only concern metadata, and the extraneous bytes that the
// decoder skips after the last row we asked for, are harmless. Any other
// warning means damaged picture data (truncation, bad codes): give up.
void OnEmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  cinfo->err->num_warnings++;
  switch (cinfo->err->msg_code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
      return;
    default:
      OnError(cinfo);
  }
}

// The work of the next iMCU row of the scan being read.
uint64_t WorkOfNextRow(const jpeg_decompress_struct& d) {
  const uint64_t rowsOfMcus = d.comps_in_scan == 1 ? static_cast<uint64_t>(d.cur_comp_info[0]->v_samp_factor) : 1;
  const uint64_t blocks = static_cast<uint64_t>(d.MCUs_per_row) * static_cast<uint64_t>(d.blocks_in_MCU) * rowsOfMcus;
  const uint64_t band = static_cast<uint64_t>(std::clamp(d.Se - d.Ss + 1, 1, 64));
  return blocks * (band + kBlockCost) * (d.arith_code ? kArithmeticCost : 1);
}

// Called before each iMCU row of each scan while a multi-scan file is read, and before each
// row handed out.
void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  const jpeg_decompress_struct& d = *reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d.input_scan_number > kMaxScans) OnError(cinfo);
  ScanLimit* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
  // Once all rows of a scan are read, the next call comes before markers only.
  if (!limit->readingScans || d.input_iMCU_row >= d.total_iMCU_rows) return;
  limit->work += WorkOfNextRow(d);
  if (limit->work > kMaxScanWork) OnError(cinfo);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  PieceSource* src = reinterpret_cast<PieceSource*>(cinfo->src);
  while (src->next < src->job->pieceCount) {
    const int i = src->next++;
    if (src->job->pieceSizes[i] > 0) {
      src->pub.next_input_byte = src->job->pieces[i];
      src->pub.bytes_in_buffer = src->job->pieceSizes[i];
      return TRUE;
    }
  }
  // Past the end: libjpeg's own memory source inserts an EOI after the warning.
  static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
  WARNMS(cinfo, JWRN_JPEG_EOF);
  src->pub.next_input_byte = kEndOfImage;
  src->pub.bytes_in_buffer = 2;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  size_t remaining = static_cast<size_t>(count);
  while (remaining > src->bytes_in_buffer) {
    remaining -= src->bytes_in_buffer;
    src->bytes_in_buffer = 0;
    (*src->fill_input_buffer)(cinfo);
  }
  src->next_input_byte += remaining;
  src->bytes_in_buffer -= remaining;
}

// Adobe applications write CMYK inverted (255 = no ink); others write ink.
uint32_t CmykToRgb(const JSAMPLE* p, bool inverted) {
  unsigned c = p[0], m = p[1], y = p[2], k = p[3];
  if (!inverted) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  const unsigned r = (c * k + 127) / 255;
  const unsigned g = (m * k + 127) / 255;
  const unsigned b = (y * k + 127) / 255;
  return Rgb(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// The only function that calls setjmp: nothing with a destructor lives here.
bool RunDecoder(JpegJob* job) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  PieceSource source;
  ScanLimit limit;

  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.output_message = OnOutputMessage;
  err.pub.emit_message = OnEmitMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);

  source.pub.init_source = InitSource;
  source.pub.fill_input_buffer = FillInputBuffer;
  source.pub.skip_input_data = SkipInputData;
  source.pub.resync_to_restart = jpeg_resync_to_restart;
  source.pub.term_source = TermSource;
  source.pub.next_input_byte = nullptr;
  source.pub.bytes_in_buffer = 0;
  source.job = job;
  source.next = 0;
  cinfo.src = &source.pub;

  limit.pub.progress_monitor = OnProgress;
  limit.readingScans = false;
  limit.work = 0;
  cinfo.progress = &limit.pub;

  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width != job->naturalWidth || cinfo.image_height != job->decodeHeight) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  bool cmyk = false;
  switch (cinfo.jpeg_color_space) {
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      cinfo.out_color_space = JCS_RGB;  // grayscale too
      break;
  }
  const bool inverted = cinfo.saw_Adobe_marker;

  limit.readingScans = true;
  jpeg_start_decompress(&cinfo);
  limit.readingScans = false;
  // One column more than shown, so that the last shown column is upsampled
  // from its true right neighbour, exactly as in a decode of the full width.
  JDIMENSION xoffset = 0;
  JDIMENSION cropWidth = std::min<JDIMENSION>(cinfo.output_width, static_cast<JDIMENSION>(job->width) + 1);
  if (cropWidth < cinfo.output_width) jpeg_crop_scanline(&cinfo, &xoffset, &cropWidth);
  if (cinfo.output_width < static_cast<JDIMENSION>(job->width) ||
      cinfo.output_height < static_cast<JDIMENSION>(job->height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }

  const JDIMENSION stride = cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components);
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, stride, 1);
  for (int y = 0; y < job->height; ++y) {
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
      jpeg_destroy_decompress(&cinfo);
      return false;
    }
    uint32_t* out = job->pixels + static_cast<size_t>(y) * static_cast<size_t>(job->width);
    const JSAMPLE* in = row[0];
    if (cmyk) {
      for (int x = 0; x < job->width; ++x, in += 4) out[x] = CmykToRgb(in, inverted);
    } else {
      for (int x = 0; x < job->width; ++x, in += 3) {
        out[x] = Rgb(in[0], in[1], in[2]);
      }
    }
  }
  // The rows below are never needed: no jpeg_finish_decompress, which would read them.
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

// The preview needs only the top rows, so the decoder is shown the file with
// a smaller height in its frame header. A sequential file is then decoded
// just that far; a progressive or multi-scan file keeps coefficients for those
// rows only and skips the rest of every scan, instead of buffering the whole
// picture. One row more than shown is kept so that chroma upsampling of the
// last shown row sees its true neighbour: the result equals the top-left of
// a full decode.
bool DecodeJpeg(const uint8_t* data, size_t size, ClipSize clip, Image* out) {
  *out = Image();
  if (data == nullptr || clip.width <= 0 || clip.height <= 0) return false;
  FrameHeader header;
  if (!FindFrameHeader(data, size, &header)) return false;
  if (header.width == 0 || header.height == 0) return false;

  Image image = ClippedImage(static_cast<int>(header.width), static_cast<int>(header.height), clip);
  JpegJob job;
  job.naturalWidth = header.width;
  job.width = image.width;
  job.height = image.height;
  job.decodeHeight = std::min<unsigned>(header.height, static_cast<unsigned>(job.height) + 1);

  const uint8_t patchedHeight[2] = {static_cast<uint8_t>(job.decodeHeight >> 8),
                                    static_cast<uint8_t>(job.decodeHeight & 0xFF)};
  if (job.decodeHeight == header.height) {
    job.pieces[0] = data;
    job.pieceSizes[0] = size;
    job.pieceCount = 1;
  } else {
    job.pieces[0] = data;
    job.pieceSizes[0] = header.heightOffset;
    job.pieces[1] = patchedHeight;
    job.pieceSizes[1] = 2;
    job.pieces[2] = data + header.heightOffset + 2;
    job.pieceSizes[2] = size - header.heightOffset - 2;
    job.pieceCount = 3;
  }

  job.pixels = image.pixels.data();
  if (!RunDecoder(&job)) return false;
  *out = std::move(image);
  return true;
}

}  // namespace tessivar
