#include "logo/picture_box_win.h"

#include <memory>
#include <new>
#include <utility>

#include "logo/bmp_decoder.h"
#include "logo/gif_animation.h"
#include "logo/icon_directory.h"
#include "logo/image.h"
#include "logo/jpeg_decoder.h"
#include "logo/pcx_decoder.h"
#include "logo/picture_format.h"
#include "shell/unique_handle_win.h"
#include "shell/window_class_win.h"

namespace tessivar {
namespace {

const char kPictureBoxClass[] = "TessivarPictureBox";
constexpr UINT_PTR kFrameTimer = 1;
constexpr DWORD kIconResourceVersion = 0x00030000;

// Lives from WM_NCCREATE to WM_NCDESTROY, in the window's extra bytes.
struct PictureBox {
  ByteBuffer bytes;
  Image still;                               // BMP, JPEG, PCX
  UniqueIcon icon;                           // ICO, CUR
  int iconWidth = 0, iconHeight = 0;
  std::unique_ptr<GifAnimation> animation;   // GIF
};

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// COLORREF (0x00BBGGRR) as a pixel of Image (0x00RRGGBB).
uint32_t ColourOf(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

PictureBox* StateOf(HWND window) { return reinterpret_cast<PictureBox*>(GetWindowLongPtrA(window, 0)); }

PictureBox* BoxOf(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) != PictureBoxProc) return nullptr;
  return StateOf(window);
}

void ClearPicture(HWND window, PictureBox& box) {
  KillTimer(window, kFrameTimer);
  box.bytes = ByteBuffer{};
  box.still = Image{};
  box.icon.reset();
  box.iconWidth = box.iconHeight = 0;
  box.animation.reset();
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
  const ClipSize clip{};
  bool ok = false;
  switch (DetectPictureFormat(data, size)) {
    case PictureFormat::Bmp:
      ok = DecodeBmp(data, size, clip, &box.still);
      break;
    case PictureFormat::Jpeg:
      ok = DecodeJpeg(data, size, clip, &box.still);
      break;
    case PictureFormat::Pcx8:
    case PictureFormat::Pcx1:
      ok = DecodePcx(data, size, clip, &box.still);
      break;
    case PictureFormat::Ico:
    case PictureFormat::Cur:
      DecodeIcon(box);
      break;
    case PictureFormat::Gif:
      box.animation = GifAnimation::Open(data, size, clip, ColourOf(GetSysColor(COLOR_BTNFACE)));
      if (box.animation && box.animation->FrameCount() == 0) box.animation.reset();
      if (box.animation && box.animation->FrameCount() > 1)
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

void DrawPicture(HDC dc, const RECT& client, const PictureBox& box) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (box.animation) {
    DrawImage(dc, box.animation->Frame());
  } else if (box.icon) {
    DrawIconEx(dc, 0, 0, box.icon.get(), box.iconWidth, box.iconHeight, 0, nullptr, DI_NORMAL);
  } else {
    DrawImage(dc, box.still);
  }
}

// Drawn off screen first, so that the frames of an animation do not flicker.
void Paint(HWND window, const PictureBox& box, HDC dc) {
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

void OnFrameTimer(HWND window, PictureBox& box) {
  if (!box.animation) {
    KillTimer(window, kFrameTimer);
    return;
  }
  box.animation->Advance();
  SetTimer(window, kFrameTimer, static_cast<UINT>(box.animation->DelayMs()), nullptr);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* box = new (std::nothrow) PictureBox;
    if (box == nullptr) return FALSE;
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(box));
    return DefWindowProcA(window, message, wParam, lParam);
  }
  PictureBox* box = StateOf(window);
  if (box == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(window);
      Paint(window, *box, paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(window, *box, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_TIMER:
      if (wParam == kFrameTimer) {
        OnFrameTimer(window, *box);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      KillTimer(window, kFrameTimer);
      SetWindowLongPtrA(window, 0, 0);
      delete box;
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    return 0;  // out of memory while decoding or drawing: the message is dropped
  }
}

}  // namespace

bool RegisterPictureBoxClass(HINSTANCE instance) {
  return RegisterSelfPaintedClass(instance, kPictureBoxClass, PictureBoxProc, IDC_ARROW, sizeof(PictureBox*));
}

HWND CreatePictureBox(HINSTANCE instance, const ControlCreation& c) {
  return CreateWindowExA(c.exStyle, kPictureBoxClass, c.text, c.style, c.left, c.top, c.width, c.height,
                         c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
}

void SetPicture(HWND window, ByteBuffer bytes) {
  PictureBox* box = BoxOf(window);
  if (box == nullptr) return;
  ClearPicture(window, *box);
  try {
    box->bytes = std::move(bytes);
    if (!box->bytes.empty()) Decode(window, *box);
  } catch (...) {
    ClearPicture(window, *box);  // too large to decode: no picture
  }
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace tessivar
