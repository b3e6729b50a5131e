/*
 * Checks the raster operations of cl::TCanvas's BitBlt and StretchBlt on bitmaps. The first tests
 * use tiny pictures with known results: truth tables, per-bit colour arithmetic, monochrome
 * conversion in both directions, stretch modes, huge stretches and clipping. The second namespace
 * builds random pictures as plain 32-bit values, turns them into bitmaps through QImage, copies
 * one onto another, and compares every pixel with Expected, a reference model of an unstretched
 * copy. That model covers window origins, clip rectangles, copies hanging off the device or
 * reading off the source, and sources with alpha, on both a bitmap canvas and a painter canvas of
 * a window.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <random>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gdi_constants.h"
#include "platform/gui/qt_bridge.h"

namespace {

using cl::TBitmap;
using cl::TColor;

// A 2x2 colour bitmap: pixels row by row.
std::unique_ptr<TBitmap> Make2x2(TColor a, TColor b, TColor c, TColor d) {
  // The size is set before the canvas is used, and the four pixels are given row by row: a and b
  // on top, c and d below.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(2, 2);
  auto& canvas = bitmap->Canvas();
  canvas.SetPixel(0, 0, a);
  canvas.SetPixel(1, 0, b);
  canvas.SetPixel(0, 1, c);
  canvas.SetPixel(1, 1, d);
  return bitmap;
}

TEST(RasterOps, TruthTableOnTwoByTwoImages) {
  // With black as 0 and white as 1, each expected row below is the operation's truth table read
  // across the four pixel pairs.
  constexpr TColor K = 0x000000, W = 0xFFFFFF;
  // Destination pixels D = 0 0 1 1, source S = 0 1 0 1 (0 black, 1 white).
  struct Case {
    uint32_t rop;
    TColor expected[4];
  };
  // DSna is D AND NOT S: pixel 2 has D white and S black, so it alone is white, giving {K, K, W,
  // K}.
  const Case cases[] = {
      {win::SRCCOPY, {K, W, K, W}},    {win::SRCAND, {K, K, K, W}},      {win::SRCPAINT, {K, W, W, W}},
      {win::SRCINVERT, {K, W, W, K}},  {win::SRCERASE, {K, W, K, K}},    {win::NOTSRCCOPY, {W, K, W, K}},
      {win::NOTSRCERASE, {W, K, K, K}}, {win::MERGEPAINT, {W, K, W, W}}, {win::DSna, {K, K, W, K}},
      {win::DSTINVERT, {W, W, K, K}},  {win::BLACKNESS, {K, K, K, K}},   {win::WHITENESS, {W, W, W, W}},
  };
  for (const auto& c : cases) {
    auto dest = Make2x2(K, K, W, W);
    auto src = Make2x2(K, W, K, W);
    EXPECT_TRUE(dest->Canvas().BitBlt(0, 0, 2, 2, src->Canvas(), 0, 0, c.rop)) << std::hex << c.rop;
    const TColor got[4] = {dest->Canvas().GetPixel(0, 0), dest->Canvas().GetPixel(1, 0),
                           dest->Canvas().GetPixel(0, 1), dest->Canvas().GetPixel(1, 1)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expected[i]) << std::hex << "rop " << c.rop << " pixel " << i;
  }
}

TEST(RasterOps, OperationsWorkPerBitOnColours) {
  // Only the top row is copied (height 1), so the bottom pixels play no part.
  auto dest = Make2x2(0x123456, 0x0F0F0F, 0, 0);
  auto src = Make2x2(0x00FF00, 0xF0F0F0, 0, 0);
  dest->Canvas().BitBlt(0, 0, 2, 1, src->Canvas(), 0, 0, win::SRCINVERT);
  // SRCINVERT is XOR on each bit: 0x123456 ^ 0x00FF00 is 0x12CB56, since 0x34 ^ 0xFF is 0xCB.
  EXPECT_EQ(dest->Canvas().GetPixel(0, 0), 0x12CB56);
  // 0x0F0F0F ^ 0xF0F0F0 sets every bit, giving white.
  EXPECT_EQ(dest->Canvas().GetPixel(1, 0), 0xFFFFFF);
}

TEST(RasterOps, MonochromeSourceTakesTheDestinationTextAndBackgroundColours) {
  TBitmap mono;
  mono.SetSize(2, 1);
  mono.SetMonochrome(true);
  mono.Canvas().SetPixel(0, 0, cl::clBlack);
  mono.Canvas().SetPixel(1, 0, cl::clWhite);
  auto dest = Make2x2(0, 0, 0, 0);
  dest->Canvas().SetTextColor(cl::clRed);
  dest->Canvas().SetBkColor(cl::clBlue);
  // From a monochrome source, black bits take the destination's text colour and white bits its
  // background colour.
  dest->Canvas().BitBlt(0, 0, 2, 1, mono.Canvas(), 0, 0, win::SRCCOPY);
  EXPECT_EQ(dest->Canvas().GetPixel(0, 0), cl::clRed);
  EXPECT_EQ(dest->Canvas().GetPixel(1, 0), cl::clBlue);
}

TEST(RasterOps, ColourToMonochromeSetsOneWhereTheSourceBackgroundColourIs) {
  auto src = Make2x2(0x336699, 0x000000, 0xFFFFFF, 0x336699);
  // The background colour carries the palette-relative flag, and the test expects pixels of
  // 0x336699 to match it all the same.
  src->Canvas().SetBkColor(0x336699 | cl::PaletteRelative);
  TBitmap mask;
  mask.SetSize(2, 2);
  mask.SetMonochrome(true);
  // Copying colour into monochrome makes white where a pixel equals the source's background colour
  // and black everywhere else.
  mask.Canvas().BitBlt(0, 0, 2, 2, src->Canvas(), 0, 0, win::SRCCOPY);
  EXPECT_EQ(mask.Canvas().GetPixel(0, 0), cl::clWhite);
  EXPECT_EQ(mask.Canvas().GetPixel(1, 0), cl::clBlack);
  EXPECT_EQ(mask.Canvas().GetPixel(0, 1), cl::clBlack);
  EXPECT_EQ(mask.Canvas().GetPixel(1, 1), cl::clWhite);
}

TEST(RasterOps, StretchModesDecideWhichShrunkPixelsSurvive) {
  // A 2x2 source with one black pixel, shrunk to 1x1.
  struct Case {
    int mode;
    TColor expected;
  };
  // Shrinking 2x2 to 1x1: BLACKONWHITE keeps the black pixel, WHITEONBLACK keeps white, and
  // COLORONCOLOR keeps one source pixel whole instead of combining them, here a white one.
  const Case cases[] = {{win::BLACKONWHITE, cl::clBlack}, {win::WHITEONBLACK, cl::clWhite},
                        {win::COLORONCOLOR, cl::clWhite}};
  for (const auto& c : cases) {
    auto src = Make2x2(cl::clWhite, cl::clWhite, cl::clWhite, cl::clBlack);
    TBitmap dest;
    dest.SetSize(1, 1);
    dest.Canvas().SetStretchBltMode(c.mode);
    dest.Canvas().StretchBlt(0, 0, 1, 1, src->Canvas(), 0, 0, 2, 2, win::SRCCOPY);
    EXPECT_EQ(dest.Canvas().GetPixel(0, 0), c.expected) << c.mode;
  }
}

TEST(RasterOps, StretchingUpRepeatsEachPixel) {
  auto src = Make2x2(cl::clRed, cl::clLime, cl::clBlue, cl::clWhite);
  TBitmap dest;
  dest.SetSize(4, 4);
  dest.Canvas().SetStretchBltMode(win::COLORONCOLOR);
  // Doubling turns each source pixel into a 2x2 block, so (1,1) comes from source (0,0) and (3,3)
  // from source (1,1).
  dest.Canvas().StretchBlt(0, 0, 4, 4, src->Canvas(), 0, 0, 2, 2, win::SRCCOPY);
  EXPECT_EQ(dest.Canvas().GetPixel(1, 1), cl::clRed);
  EXPECT_EQ(dest.Canvas().GetPixel(2, 1), cl::clLime);
  EXPECT_EQ(dest.Canvas().GetPixel(1, 2), cl::clBlue);
  EXPECT_EQ(dest.Canvas().GetPixel(3, 3), cl::clWhite);
}

TEST(RasterOps, AStretchFarLargerThanTheDeviceMakesOnlyThePixelsThatShow) {
  // 100,000 x 100,000 would be 40 GB made whole; the 10 x 10 device shows
  // the middle, where the four source pixels meet.
  for (const int mode : {win::COLORONCOLOR, win::BLACKONWHITE}) {
    auto src = Make2x2(cl::clRed, cl::clLime, cl::clBlue, cl::clWhite);
    TBitmap dest;
    dest.SetSize(10, 10);
    dest.Canvas().SetStretchBltMode(mode);
    // Each source pixel spans 50,000 device pixels; the boundary sits at -49995 + 50000 = 5, so
    // device columns and rows 4 and 5 fall on different source pixels.
    EXPECT_TRUE(dest.Canvas().StretchBlt(-49995, -49995, 100000, 100000, src->Canvas(), 0, 0, 2, 2, win::SRCCOPY));
    EXPECT_EQ(dest.Canvas().GetPixel(4, 4), cl::clRed) << mode;
    EXPECT_EQ(dest.Canvas().GetPixel(5, 4), cl::clLime) << mode;
    EXPECT_EQ(dest.Canvas().GetPixel(4, 5), cl::clBlue) << mode;
    EXPECT_EQ(dest.Canvas().GetPixel(9, 9), cl::clWhite) << mode;
  }
}

TEST(RasterOps, BlitsStayInsideTheClipRegion) {
  auto dest = Make2x2(0, 0, 0, 0);
  auto src = Make2x2(cl::clWhite, cl::clWhite, cl::clWhite, cl::clWhite);
  // The clip keeps only column 1 of the 2x2 destination, so column 0 stays black.
  dest->Canvas().IntersectClipRect(1, 0, 2, 2);
  dest->Canvas().BitBlt(0, 0, 2, 2, src->Canvas(), 0, 0, win::SRCCOPY);
  EXPECT_EQ(dest->Canvas().GetPixel(0, 0), cl::clBlack);
  EXPECT_EQ(dest->Canvas().GetPixel(1, 0), cl::clWhite);
  EXPECT_EQ(dest->Canvas().GetPixel(0, 1), cl::clBlack);
}

}  // namespace

namespace {

// A picture as plain colours with their alpha in the top byte, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // The vector is row-major; callers check bounds with Holds first.
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The alpha byte; opaque pixels have it fully set.
constexpr uint32_t kOpaque = 0xFF000000;

// Opaque, or with an alpha of its own at every pixel (a picture with
// transparency kept in 32 bits).
Picture RandomPicture(int width, int height, std::mt19937& random, bool withAlpha = false) {
  Picture picture{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    picture.pixels.push_back(withAlpha ? static_cast<uint32_t>(random()) : kOpaque | (random() & 0xFFFFFF));
  return picture;
}

bool Opaque(const Picture& picture) {
  for (const uint32_t pixel : picture.pixels)
    if ((pixel & kOpaque) != kOpaque) return false;
  return true;
}

// Colours as they are, alpha unmultiplied: an opaque picture in the format of
// every bitmap, one with alpha in the format that keeps it.
QImage ImageOf(const Picture& picture) {
  // Opaque pictures use RGB32, the format of every bitmap; any pixel with alpha switches the whole
  // image to ARGB32.
  QImage image(picture.width, picture.height, Opaque(picture) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.At(x, y);
      // ToQRgb converts only the colour; its alpha is dropped and replaced by the picture's own.
      image.setPixel(x, y, (cl::ToQRgb(static_cast<TColor>(pixel & 0xFFFFFF)) & 0xFFFFFF) | (pixel & kOpaque));
    }
  return image;
}

// The pixels as stored: the alpha of a format that has none is read too,
// since any but opaque there is a fault.
Picture PictureOf(const QImage& image) {
  Picture picture{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Reads the stored words through the scan line, so the alpha byte of an RGB32 image is read
      // too and any non-opaque value shows up as a mismatch.
      const QRgb stored = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
      // FromQRgb is given an opaque value so only the colour comes back; the stored alpha is then
      // put back in the top byte.
      picture.pixels.push_back((static_cast<uint32_t>(cl::FromQRgb(stored | kOpaque)) & 0xFFFFFF) | (stored & kOpaque));
    }
  return picture;
}

std::unique_ptr<TBitmap> BitmapOf(const Picture& picture) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetHandle(win::CreateBitmapFromImage(ImageOf(picture)));
  // A bitmap made from an image is opaque: a picture with alpha is kept as it is.
  if (!Opaque(picture)) bitmap->Handle()->image = ImageOf(picture);
  return bitmap;
}

// The reference formulas on 24-bit colours; each ~ is masked with all so the top byte stays clear.
TColor Combine(uint32_t rop, TColor source, TColor dest) {
  const TColor s = source, d = dest, all = 0xFFFFFF;
  switch (rop) {
    case win::SRCCOPY: return s;
    case win::SRCAND: return s & d;
    case win::SRCPAINT: return s | d;
    case win::SRCINVERT: return s ^ d;
    case win::SRCERASE: return s & ~d & all;
    case win::NOTSRCCOPY: return ~s & all;
    case win::NOTSRCERASE: return ~(s | d) & all;
    case win::MERGEPAINT: return (~s | d) & all;
    // Any operation not listed here falls into the DSna formula, so kRops must hold only these
    // nine.
    default: return d & ~s & all;  // DSna
  }
}

// Where an unstretched copy lands, in logical coordinates of both canvases.
struct Geometry {
  const char* what;
  // The source picture's size, so a source may be larger than the destination.
  int srcWidth, srcHeight;
  // The destination rectangle in logical coordinates, and the source position it reads from.
  int x, y, width, height, sx, sy;
  bool clipped;
  cl::TRect clip;
  // Window origins of the destination and source canvases; logical = device + origin.
  cl::TPoint destOrigin, srcOrigin;
};

// The rule every unstretched colour copy keeps: a device pixel inside the
// rectangle, the device and the clip becomes the raster operation of itself
// and the source pixel's colour at the same offset, black where that lies off
// the source, and stays opaque whatever the source's alpha; every other pixel
// stays.
Picture Expected(const Picture& dest, const Picture& src, const Geometry& g, uint32_t rop) {
  Picture out = dest;
  for (int py = 0; py < dest.height; ++py)
    for (int px = 0; px < dest.width; ++px) {
      // Device pixel to logical: in the last geometry, origin (10,5) puts device (2,2) at logical
      // (12,7), the rectangle's corner.
      const int lx = px + g.destOrigin.X, ly = py + g.destOrigin.Y;
      if (lx < g.x || ly < g.y || lx >= g.x + g.width || ly >= g.y + g.height) continue;
      // The clip is in the same logical coordinates as the rectangle.
      if (g.clipped && (lx < g.clip.Left || ly < g.clip.Top || lx >= g.clip.Right || ly >= g.clip.Bottom)) continue;
      // Back to a source device pixel: for the same corner, 12 - 12 + 0 gives source (0,0).
      const int sx = g.sx - g.srcOrigin.X + lx - g.x, sy = g.sy - g.srcOrigin.Y + ly - g.y;
      // Source pixels off the picture count as black, so reading wholly off the source gives
      // SRCCOPY an all-black result.
      const TColor s = src.Holds(sx, sy) ? static_cast<TColor>(src.At(sx, sy) & 0xFFFFFF) : TColor{0};
      const TColor d = static_cast<TColor>(dest.At(px, py) & 0xFFFFFF);
      // The result is always opaque, whatever alpha the source pixel had.
      out.pixels[static_cast<std::size_t>(py * dest.width + px)] = kOpaque | static_cast<uint32_t>(Combine(rop, s, d));
    }
  return out;
}

// The destination size of every case; geometries with a different source size show copies from
// larger sources.
constexpr int kDestWidth = 37, kDestHeight = 23;

const Geometry kGeometries[] = {
    {"the whole picture", 37, 23, 0, 0, 37, 23, 0, 0, false, {}, {0, 0}, {0, 0}},
    {"an inner part from elsewhere", 37, 23, 5, 3, 20, 11, 9, 6, false, {}, {0, 0}, {0, 0}},
    {"hanging off the left and top", 37, 23, -7, -4, 25, 15, 2, 1, false, {}, {0, 0}, {0, 0}},
    {"hanging off the right and bottom", 37, 23, 20, 15, 30, 20, 0, 0, false, {}, {0, 0}, {0, 0}},
    {"larger than the device on all sides", 60, 40, -9, -8, 60, 40, 0, 0, false, {}, {0, 0}, {0, 0}},
    {"reading off the source's left and bottom", 37, 23, 2, 2, 30, 18, -5, 10, false, {}, {0, 0}, {0, 0}},
    {"reading wholly off the source", 37, 23, 3, 4, 10, 6, 100, 0, false, {}, {0, 0}, {0, 0}},
    {"from a larger source", 90, 70, 0, 0, 37, 23, 41, 33, false, {}, {0, 0}, {0, 0}},
    {"inside a clip", 37, 23, -3, 0, 40, 23, 0, 0, true, {4, 2, 30, 19}, {0, 0}, {0, 0}},
    {"under window origins, as a paint copies its buffer", 37, 23, 12, 7, 20, 12, 12, 7, true, {12, 7, 32, 19},
     {10, 5}, {12, 7}},
};

constexpr uint32_t kRops[] = {win::SRCCOPY,     win::SRCAND,      win::SRCPAINT,   win::SRCINVERT, win::SRCERASE,
                              win::NOTSRCCOPY, win::NOTSRCERASE, win::MERGEPAINT, win::DSna};

// Counts every mismatch but reports only the first three, so one broken case does not flood the
// output.
void ExpectSame(const Picture& got, const Picture& want, const Geometry& g, uint32_t rop, const char* target) {
  int wrong = 0;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      if (got.At(x, y) != want.At(x, y) && ++wrong <= 3)
        ADD_FAILURE() << target << ", " << g.what << ", rop " << std::hex << rop << ": pixel " << std::dec << x << ","
                      << y << " is " << std::hex << got.At(x, y) << " not " << want.At(x, y);
}

// What the copy leaves on a bitmap's canvas, or on a window's painter in a
// paint event.
enum class Onto { Bitmap, Window };

Picture CopyOnto(Onto onto, const Picture& dest, const Picture& src, const Geometry& g, uint32_t rop) {
  auto srcBitmap = BitmapOf(src);
  // The source origin is set before any copy so that g.sx and g.sy are read as logical
  // coordinates.
  srcBitmap->Canvas().SetWindowOrg(g.srcOrigin.X, g.srcOrigin.Y);
  auto blit = [&](cl::TCanvas& canvas) {
    // The origin must be set before the clip, since IntersectClipRect takes logical coordinates,
    // as Expected does.
    canvas.SetWindowOrg(g.destOrigin.X, g.destOrigin.Y);
    if (g.clipped) canvas.IntersectClipRect(g.clip.Left, g.clip.Top, g.clip.Right, g.clip.Bottom);
    EXPECT_TRUE(canvas.BitBlt(g.x, g.y, g.width, g.height, srcBitmap->Canvas(), g.sx, g.sy, rop)) << g.what;
  };
  if (onto == Onto::Bitmap) {
    auto destBitmap = BitmapOf(dest);
    blit(destBitmap->Canvas());
    // Reads the bitmap's image after the copy; the destination bitmap lives only within this
    // branch.
    return PictureOf(destBitmap->Handle()->image);
  }
  QImage window = ImageOf(dest);
  {
    QPainter painter(&window);
    // The painter's scope closes before the image is read, so the painting has ended by then.
    blit(*cl::CreatePainterCanvas(painter, window.size(), cl::DeviceKind::Screen));
  }
  return PictureOf(window);
}

TEST(RasterOps, UnstretchedColourCopiesKeepThePixelRuleOnRandomPictures) {
  // A fixed seed makes every run draw the same pictures; each case takes the next draws in loop
  // order.
  std::mt19937 random(1234);
  // 2 alpha settings, 2 targets, 10 geometries and 9 operations: 360 cases, each with fresh random
  // pictures.
  for (const bool alpha : {false, true})
    for (const Onto onto : {Onto::Bitmap, Onto::Window})
      for (const Geometry& g : kGeometries)
        for (const uint32_t rop : kRops) {
          SCOPED_TRACE(alpha ? "a source with alpha" : "an opaque source");
          const Picture dest = RandomPicture(kDestWidth, kDestHeight, random);
          const Picture src = RandomPicture(g.srcWidth, g.srcHeight, random, alpha);
          ExpectSame(CopyOnto(onto, dest, src, g, rop), Expected(dest, src, g, rop), g, rop,
                     onto == Onto::Bitmap ? "bitmap" : "window");
        }
}

}  // namespace
