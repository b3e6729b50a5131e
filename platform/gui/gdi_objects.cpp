/*
 * Emulates bitmap and palette objects as heap structures handed out as raw handles. Bitmaps wrap a
 * QImage held as 1-bit mono or 32-bit RGB, and palettes hold 1 to 256 entries. Each creator
 * returns null on bad input, and a handle lives until its DeleteObject overload frees it. Mono
 * images made here keep index 0 as black and 1 as white, which SetBitmapPixels relies on.
 */
#include "platform/gui/gdi_objects.h"

#include <algorithm>
#include <limits>

#include "platform/gui/qt_bridge.h"

namespace win {

namespace {

// Bitmaps beyond this many pixels are refused, as a display driver would.
constexpr int64_t MaxPixels = int64_t{1} << 28;

bool SizeIsValid(int32_t width, int32_t height) {
  // The product is taken in 64 bits, so that 65536 by 65536 (2^32 pixels) is refused instead of
  // overflowing int.
  return width > 0 && height > 0 && int64_t{width} * height <= MaxPixels;
}

// Handles leave as raw pointers, as Windows' do; DeleteObject takes them back.
HBITMAP Release(QImage image) {
  // A null image, such as Qt gives when allocation fails, becomes a null handle.
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<GdiBitmap>();
  bitmap->image = std::move(image);
  return bitmap.release();
}

}  // namespace

HBITMAP CreateUnclearedBitmap(int32_t width, int32_t height, int bitsPerPixel) {
  if (!SizeIsValid(width, height)) return nullptr;
  QImage image(width, height, bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  // Index 0 is black and index 1 is white, so a set bit reads as white.
  if (bitsPerPixel == 1) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  return Release(std::move(image));
}

HBITMAP CreateBitmap(int32_t width, int32_t height, int bitsPerPixel) {
  const HBITMAP bitmap = CreateUnclearedBitmap(width, height, bitsPerPixel);
  if (bitmap == nullptr) return nullptr;
  if (bitsPerPixel == 1)
    bitmap->image.fill(0);
  else
    bitmap->image.fill(qRgb(0, 0, 0));
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(int32_t width, int32_t height) { return CreateUnclearedBitmap(width, height, 32); }

HBITMAP CreateBitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
    // Keep black as 0 and white as 1 whatever the source's table says.
    QImage mono = image.convertToFormat(QImage::Format_RGB32)
                      .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QImage out(mono.size(), QImage::Format_Mono);
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < mono.height(); ++y)
      for (int x = 0; x < mono.width(); ++x) out.setPixel(x, y, qGray(mono.pixel(x, y)) >= 128 ? 1 : 0);
    return Release(std::move(out));
  }
  return Release(image.convertToFormat(QImage::Format_RGB32));
}

bool GetObject(HBITMAP bitmap, BITMAP& description) {
  if (bitmap == nullptr) return false;
  const QImage& image = bitmap->image;
  description.bmType = 0;
  description.bmWidth = image.width();
  description.bmHeight = image.height();
  description.bmPlanes = 1;
  description.bmBitsPixel = image.format() == QImage::Format_Mono ? 1 : 32;
  const int bits = description.bmBitsPixel * image.width();
  // Rows are rounded up to whole 16-bit words: a 10-pixel mono row is 10 bits, giving 2 bytes, and
  // 3 pixels at 32 bits are 96 bits, giving 12 bytes.
  description.bmWidthBytes = ((bits + 15) / 16) * 2;
  return true;
}

bool SetBitmapPixels(HBITMAP bitmap, int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                     int32_t stride) {
  // The rectangle must be non-empty, start at or after the origin and lie inside the image; stride
  // counts pixels, not bytes, from one source row to the next.
  if (bitmap == nullptr || pixels == nullptr || width <= 0 || height <= 0 || stride < width || x < 0 || y < 0)
    return false;
  QImage& image = bitmap->image;
  if (int64_t{x} + width > image.width() || int64_t{y} + height > image.height()) return false;
  if (image.format() == QImage::Format_Mono) {
    for (int32_t row = 0; row < height; ++row) {
      const uint32_t* in = pixels + static_cast<size_t>(row) * stride;
      uchar* out = image.scanLine(y + row);
      for (int32_t column = 0; column < width; ++column) {
        const int32_t at = x + column;
        // Format_Mono keeps the leftmost pixel in the top bit: x = 10 falls in byte 1, with mask
        // 0x80 >> 2 = 0x20.
        const uchar bit = static_cast<uchar>(0x80 >> (at & 7));
        // Only pure white in the low 24 bits sets the bit, and any other colour clears it.
        if ((in[column] & 0xFFFFFF) == 0xFFFFFF)
          out[at >> 3] |= bit;
        else
          out[at >> 3] &= static_cast<uchar>(~bit);
      }
    }
    return true;
  }
  for (int32_t row = 0; row < height; ++row) {
    const uint32_t* in = pixels + static_cast<size_t>(row) * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y + row)) + x;
    // The top byte is forced to 0xFF, so every stored pixel is opaque, as Format_RGB32 expects.
    for (int32_t column = 0; column < width; ++column) out[column] = in[column] | 0xFF000000u;
  }
  return true;
}

HBITMAP CopyBitmap(HBITMAP bitmap) {
  if (bitmap == nullptr) return nullptr;
  QImage copy = bitmap->image.copy();
  return Release(std::move(copy));
}

bool DeleteObject(HBITMAP bitmap) {
  if (bitmap == nullptr) return false;
  std::unique_ptr<GdiBitmap> owned(bitmap);
  return true;
}

HPALETTE CreatePalette(uint16_t version, const std::vector<PALETTEENTRY>& entries) {
  // Only version 0x300 with 1 to 256 entries is accepted.
  if (version != 0x300 || entries.empty() || entries.size() > 256) return nullptr;
  auto palette = std::make_unique<GdiPalette>();
  palette->entries = entries;
  return palette.release();
}

int GetPaletteEntries(HPALETTE palette, int start, int count, PALETTEENTRY* out) {
  if (palette == nullptr || start < 0 || count <= 0) return 0;
  const int size = static_cast<int>(palette->entries.size());
  // The count is cut down to the entries left: 16 entries with start 10 and count 20 gives 6, and
  // a start past the end gives 0.
  const int n = std::clamp(size - start, 0, count);
  for (int i = 0; i < n; ++i) out[i] = palette->entries[start + i];
  return n;
}

int PaletteEntryCount(HPALETTE palette) {
  return palette == nullptr ? 0 : static_cast<int>(palette->entries.size());
}

int GetNearestPaletteIndex(HPALETTE palette, int32_t rgbColor) {
  if (palette == nullptr || palette->entries.empty()) return -1;
  // The colour's low byte is red, then green, then blue.
  const int r = rgbColor & 0xFF, g = (rgbColor >> 8) & 0xFF, b = (rgbColor >> 16) & 0xFF;
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette->entries.size(); ++i) {
    const auto& e = palette->entries[i];
    const int dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
    // This is the squared RGB distance; among equally near entries the first is kept, since only a
    // strictly smaller distance replaces it.
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int GetSystemPaletteEntries(int start, int count, PALETTEENTRY* out) {
  static constexpr PALETTEENTRY low[10] = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
      {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0}};
  static constexpr PALETTEENTRY high[10] = {
      {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
      {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
  if (start < 0 || count <= 0) return 0;
  // The system palette has 256 slots: the first ten and the last ten come from the tables, and
  // every slot between them is all zero.
  const int n = std::clamp(256 - start, 0, count);
  for (int i = 0; i < n; ++i) {
    const int index = start + i;
    out[i] = index < 10 ? low[index] : index >= 246 ? high[index - 246] : PALETTEENTRY{};
  }
  return n;
}

bool DeleteObject(HPALETTE palette) {
  if (palette == nullptr) return false;
  std::unique_ptr<GdiPalette> owned(palette);
  return true;
}

}  // namespace win
