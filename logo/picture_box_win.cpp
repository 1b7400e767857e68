#include "logo/picture_box_win.h"

#include <oleacc.h>

#include <memory>
#include <string>
#include <utility>

#include "base/accessible_win.h"
#include "base/code_page_win.h"
#include "base/colour_scheme_win.h"
#include "base/custom_control_win.h"
#include "base/unique_handle_win.h"
#include "logo/bmp_decoder.h"
#include "logo/gif_animation.h"
#include "logo/icon_directory.h"
#include "logo/image.h"
#include "logo/jpeg_decoder.h"
#include "logo/pcx_decoder.h"
#include "logo/picture_format.h"

namespace tessivar {
namespace {

const char kPictureBoxClass[] = "TessivarPictureBox";
constexpr UINT_PTR kFrameTimer = 1;
constexpr DWORD kIconResourceVersion = 0x00030000;

// The box's state: the file's bytes and what was decoded from them.
struct PictureBox {
  ByteBuffer bytes;
  Image still;      // BMP, JPEG, PCX
  UniqueIcon icon;  // ICO, CUR
  int iconWidth = 0, iconHeight = 0;
  std::unique_ptr<GifAnimation> animation;  // GIF; reads `bytes` as its frames come due
  // Of the file the bytes came from, in the process's code page: the name screen readers are told.
  std::string fileName;
};

bool ShowsPicture(const PictureBox& box) { return box.animation || box.icon || !box.still.empty(); }

// COLORREF (0x00BBGGRR) as a pixel of Image (0x00RRGGBB).
uint32_t ColourOf(COLORREF c) { return Rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// What was decoded goes; the file's bytes stay.
void ForgetDecoded(HWND window, PictureBox& box) {
  KillTimer(window, kFrameTimer);
  box.animation.reset();
  box.still = Image{};
  box.icon.reset();
  box.iconWidth = box.iconHeight = 0;
}

void ClearPicture(HWND window, PictureBox& box) {
  ForgetDecoded(window, box);  // the animation, which reads the bytes, goes first
  box.bytes = ByteBuffer{};
  box.fileName.clear();
}

// An icon of the size the chosen image's own header gives, drawn later with its masks.
// Cursors are made as icons too: only their picture is wanted, not their hot spot.
void DecodeIcon(PictureBox& box) {
  IconImage image;
  if (!FindIconImage(box.bytes.data(), box.bytes.size(), &image)) return;
  box.icon.reset(CreateIconFromResourceEx(box.bytes.data() + image.offset, static_cast<DWORD>(image.size), TRUE,
                                          kIconResourceVersion, image.width, image.height, LR_DEFAULTCOLOR));
  if (box.icon) {
    box.iconWidth = image.width;
    box.iconHeight = image.height;
  }
}

void Decode(HWND window, PictureBox& box) {
  const uint8_t* data = box.bytes.data();
  const size_t size = box.bytes.size();
  // The picture keeps its own pixels; a box laid out larger for the DPI shows more of it.
  RECT client;
  GetClientRect(window, &client);
  ClipSize clip;
  if (client.right > 0 && client.bottom > 0) clip = {client.right, client.bottom};
  bool ok = false;
  switch (DetectPictureFormat(data, size)) {
    case PictureFormat::Bmp:
      ok = DecodeBmp(data, size, clip, &box.still);
      break;
    case PictureFormat::Jpeg:
      ok = DecodeJpeg(data, size, clip, &box.still);
      break;
    case PictureFormat::Pcx:
      ok = DecodePcx(data, size, clip, &box.still);
      break;
    case PictureFormat::Icon:
      DecodeIcon(box);
      break;
    case PictureFormat::Gif:
      // Open gives a picture with its first frame decoded, or none.
      box.animation = GifAnimation::Open(data, size, clip, ColourOf(CurrentColoursOf(Surface::Face).background));
      if (box.animation && box.animation->Animates())
        SetTimer(window, kFrameTimer, static_cast<UINT>(box.animation->DelayMs()), nullptr);
      break;
    case PictureFormat::None:
      break;
  }
  if (!ok) box.still = Image{};
}

void DrawImage(HDC dc, const Image& image) {
  if (image.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, 0, 0, image.width, image.height, 0, 0, image.width, image.height, image.pixels.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

void DrawPicture(HDC dc, const RECT& client, PictureBox& box) {
  // The button face of the moment: the system's colours may have changed since the decode.
  const uint32_t face = CurrentColoursOf(Surface::Face).background;
  FillSolid(dc, client, face);
  if (box.animation) {
    box.animation->SetBackdrop(ColourOf(face));
    DrawImage(dc, box.animation->Frame());
  } else if (box.icon) {
    DrawIconEx(dc, 0, 0, box.icon.get(), box.iconWidth, box.iconHeight, 0, nullptr, DI_NORMAL);
  } else {
    DrawImage(dc, box.still);
  }
}

// Drawn off screen first, so that the frames of an animation do not flicker.
void Paint(HWND window, PictureBox& box, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  UniqueMemoryDc memory(CreateCompatibleDC(dc));
  UniqueBitmap bitmap(memory ? CreateCompatibleBitmap(dc, width, height) : nullptr);
  if (!bitmap) {
    DrawPicture(dc, client, box);
    return;
  }
  SelectionGuard selection(memory.get(), bitmap.get());
  DrawPicture(memory.get(), client, box);
  BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}

// Each tick decodes one frame. A tick of a replaced animation can still come (KillTimer leaves
// one already due): only an animation that goes on takes it. One that stops, at a frame that
// does not decode, keeps the frame shown and takes no more ticks.
void OnFrameTimer(HWND window, PictureBox& box) {
  if (!box.animation || !box.animation->Animates()) {
    KillTimer(window, kFrameTimer);
    return;
  }
  try {
    box.animation->Advance();
  } catch (...) {
    box.animation.reset();  // no memory for the next frame: no picture
  }
  if (box.animation && box.animation->Animates())
    SetTimer(window, kFrameTimer, static_cast<UINT>(box.animation->DelayMs()), nullptr);
  else
    KillTimer(window, kFrameTimer);
  InvalidateRect(window, nullptr, FALSE);
}

struct PictureBoxKind {
  using State = PictureBox;

  static std::unique_ptr<PictureBox> NewState(const CREATESTRUCTA&) { return std::make_unique<PictureBox>(); }

  static LRESULT OnMessage(HWND window, PictureBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT: {
        PaintScope paint(window);
        Paint(window, box, paint.dc());
        return 0;
      }
      case WM_PRINTCLIENT:
        Paint(window, box, reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_TIMER:
        if (wParam == kFrameTimer) {
          OnFrameTimer(window, box);
          return 0;
        }
        break;
      case WM_SIZE:
        // Laid out anew for another DPI: the picture is decoded again for the box's new size,
        // so that a larger box shows more of it.
        if (!box.bytes.empty()) {
          ForgetDecoded(window, box);
          try {
            Decode(window, box);
          } catch (...) {
            ClearPicture(window, box);
          }
          InvalidateRect(window, nullptr, FALSE);
        }
        break;
      case WM_NCDESTROY:
        KillTimer(window, kFrameTimer);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};
using PictureBoxControl = CustomControl<PictureBoxKind>;

// What screen readers learn of the preview: a graphic named by the file it shows, or saying
// that it shows none, and then unavailable.
bool DescribePreview(HWND window, AccessibleFacts* facts) {
  const PictureBox* box = PictureBoxControl::StateOf(window);
  if (box == nullptr) return false;
  const bool shown = ShowsPicture(*box);
  facts->role = ROLE_SYSTEM_GRAPHIC;
  facts->addedStates = STATE_SYSTEM_READONLY | (shown ? 0 : STATE_SYSTEM_UNAVAILABLE);
  facts->removedStates = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;  // it takes no focus
  if (!shown) {
    facts->name = L"无图片";
    return true;
  }
  return WidenText(box->fileName, CP_ACP, &facts->name) == ERROR_SUCCESS;
}

constexpr AccessibleKind kPreviewKind{DescribePreview, nullptr};

}  // namespace

bool RegisterPictureBoxClass(HINSTANCE instance) {
  return PictureBoxControl::Register(instance, kPictureBoxClass, IDC_ARROW);
}

HWND CreatePictureBox(HINSTANCE instance, const ChildWindowLayout& layout) {
  const HWND box = PictureBoxControl::Create(instance, kPictureBoxClass, layout);
  MakeAccessible(box, kPreviewKind);
  return box;
}

void SetPicture(HWND window, ByteBuffer bytes, const std::string& fileName) {
  PictureBox* box = PictureBoxControl::StateOf(window);
  if (box == nullptr) return;
  ClearPicture(window, *box);
  try {
    box->bytes = std::move(bytes);
    box->fileName = fileName;
    if (!box->bytes.empty()) Decode(window, *box);
  } catch (...) {
    ClearPicture(window, *box);  // too large to decode: no picture
  }
  InvalidateRect(window, nullptr, FALSE);
  NotifyAccessibleChange(window, EVENT_OBJECT_NAMECHANGE);
  NotifyAccessibleChange(window, EVENT_OBJECT_STATECHANGE);
}

}  // namespace tessivar
