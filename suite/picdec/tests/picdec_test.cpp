/*
 * Tests the picture library only through its exported C calls. It loads the library with dlopen to
 * check the export list, and otherwise calls the file and memory entry points through FromStream
 * and FromFile, which take the returned handles into an owning Result. Pictures come from fixtures
 * or are encoded by Qt. The cases check the result codes (1 decoded, 0 not of this kind, -1 no
 * file, -2 stopped, -3 refused), that failures leave the handles alone, and that refusals happen
 * before the progress callback is first called. Each test resets the shared progressCalls counter
 * before the calls it counts.
 */
#include "suite/picdec/picdec.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/test_support/image_fixtures.h"

namespace {

using fixtures::Bytes;

// Decode first calls the progress callback after every header and size check, so a count of 0
// shows that a picture was refused before any decoding began.
int progressCalls = 0;
int32_t CountingProgress() {
  ++progressCalls;
  return 1;
}
// Answering 0 to the first call makes Decode return Stopped before it reads a frame.
int32_t StoppingProgress() {
  ++progressCalls;
  return 0;
}

struct Result {
  int16_t code = 0;
  win::UniqueBitmap bitmap;
  win::UniquePalette palette;
};

enum class Call { Bmp, Gif, Jpeg, Png };

Result FromStream(Call call, const Bytes& data, int depth = 24, win::HPALETTE palette = nullptr,
                  TDecodeProgress progress = CountingProgress) {
  win::HBITMAP bitmap = nullptr;
  // The caller's palette goes in through the same pointer that a decoded palette comes out
  // through.
  win::HPALETTE pal = palette;
  const void* p = data.data();
  const auto size = static_cast<int32_t>(data.size());
  Result r;
  switch (call) {
    case Call::Bmp: r.code = rbmpstream(p, size, depth, 1, &bitmap, &pal, progress, 0); break;
    case Call::Gif: r.code = rgifstream(p, size, depth, 1, &bitmap, &pal, progress, 0, ""); break;
    case Call::Jpeg: r.code = rjpgstream(p, size, depth, 1, 1, &bitmap, &pal, progress, 0); break;
    case Call::Png: r.code = rpngstream(p, size, depth, 1, &bitmap, &pal, progress, 0); break;
  }
  r.bitmap.reset(bitmap);
  // Only a handle other than the caller's is taken into ownership, so a palette the caller passed
  // in is never freed here.
  if (pal != palette) r.palette.reset(pal);
  return r;
}

Result FromFile(Call call, const std::string& name, int depth = 24) {
  win::HBITMAP bitmap = nullptr;
  win::HPALETTE pal = nullptr;
  const char* n = name.c_str();
  Result r;
  switch (call) {
    case Call::Bmp: r.code = rbmp(n, depth, 1, &bitmap, &pal, CountingProgress, 0); break;
    // "frame=0" names the first frame explicitly, as the memory call's empty text does by default.
    case Call::Gif: r.code = rgif(n, depth, 1, &bitmap, &pal, CountingProgress, 0, "frame=0"); break;
    case Call::Jpeg: r.code = rjpg(n, depth, 1, &bitmap, &pal, CountingProgress, 0); break;
    case Call::Png: r.code = rpng(n, depth, 1, &bitmap, &pal, CountingProgress, 0); break;
  }
  r.bitmap.reset(bitmap);
  r.palette.reset(pal);
  return r;
}

// The mask drops the alpha byte, which qRgb sets to 0xFF, so every expected colour is masked the
// same way.
QRgb Pixel(const Result& r, int x, int y) { return r.bitmap->image.pixel(x, y) & 0xFFFFFFu; }

// A 4 x 4 picture of one colour. A quality below zero leaves the writer's default.
Bytes QtEncoded(const char* format, int quality = -1) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(qRgb(200, 30, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << format;
  return Bytes(bytes.begin(), bytes.end());
}

// Indexes into this table: 0 red, 1 blue, 2 green, 3 white.
const std::vector<fixtures::Rgb> kTable = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};

TEST(Picdec, EveryListedCallIsExported) {
  void* library = dlopen(LIBRARY_PATH, RTLD_NOW);
  ASSERT_NE(library, nullptr);
  std::ifstream list(LIBRARY_EXPORT_LIST);
  std::string line;
  int names = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Each listed line gives the name after a tab. A line without a tab is taken whole, because
    // npos + 1 wraps to 0.
    const std::string name = line.substr(line.find('\t') + 1);
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    ++names;
  }
  // Eight names: the four file calls and the four memory calls.
  EXPECT_EQ(names, 8);
  // The C++ Decode symbol must not be exported, only the C calls.
  EXPECT_EQ(dlsym(library, "_ZN6picdec6DecodeENS_4KindEPKhmRKNS_7RequestERNS_7DecodedE"), nullptr);
  dlclose(library);
}

TEST(Picdec, EachKindDecodesFromMemoryIntoAColourBitmapTheCallerOwns) {
  struct Case {
    Call call;
    Bytes data;
    QRgb topLeft;
  };
  fixtures::GifOptions gif;
  gif.globalTable = kTable;
  // These PLTE bytes make entry 0 (9, 8, 7) and entry 1 (6, 5, 4).
  const Case cases[] = {
      {Call::Bmp, fixtures::Bmp24(2, 1, {{1, 2, 3}, {250, 251, 252}}), qRgb(1, 2, 3)},
      {Call::Gif, fixtures::Gif(gif), qRgb(255, 0, 0)},
      {Call::Png, fixtures::PalettePng(fixtures::PngChunk("PLTE", {9, 8, 7, 6, 5, 4})), qRgb(9, 8, 7)},
      {Call::Png, QtEncoded("PNG"), qRgb(200, 30, 40)},
  };
  for (const auto& c : cases) {
    progressCalls = 0;
    const Result r = FromStream(c.call, c.data);
    ASSERT_EQ(r.code, 1) << int(c.call);
    ASSERT_NE(r.bitmap, nullptr);
    EXPECT_EQ(r.bitmap->image.format(), QImage::Format_RGB32);
    EXPECT_EQ(Pixel(r, 0, 0), c.topLeft & 0xFFFFFFu) << int(c.call);
    EXPECT_EQ(r.palette, nullptr);  // none at 24 bits
    // Decode asks once before reading and once after the single frame, so a 24-bit decode makes at
    // least two calls.
    EXPECT_GE(progressCalls, 2);
  }
  const Result jpeg = FromStream(Call::Jpeg, QtEncoded("JPEG", 100));
  ASSERT_EQ(jpeg.code, 1);
  // JPEG is lossy even at quality 100, so the colour is checked to within 8.
  EXPECT_NEAR(qRed(Pixel(jpeg, 1, 1)), 200, 8);
  EXPECT_NEAR(qGreen(Pixel(jpeg, 1, 1)), 30, 8);
}

TEST(Picdec, GifTransparentPixelsKeepTheirTableColour) {
  fixtures::GifOptions gif;
  gif.globalTable = kTable;
  // A control extension before the image sets the transparent flag with index 1. Qt clears those
  // pixels, and Decode refills them with table entry 1, blue.
  gif.blocksBeforeImage = fixtures::GifControlExtension(true, 1);
  const Result r = FromStream(Call::Gif, fixtures::Gif(gif));
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(Pixel(r, 1, 0), qRgb(0, 0, 255) & 0xFFFFFFu);
  EXPECT_EQ(Pixel(r, 0, 0), qRgb(255, 0, 0) & 0xFFFFFFu);
}

TEST(Picdec, FailuresReturnNothingAndLeaveTheHandlesAlone) {
  struct Case {
    Call call;
    Bytes data;
  };
  const Case cases[] = {
      {Call::Jpeg, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}},
      {Call::Png, {0x89, 'P', 'N', 'G'}},
      {Call::Gif, {'G', 'I', 'F', '8', '9', 'a'}},
      {Call::Bmp, fixtures::BmpRle8Row(2, {10, 20, 30})},  // compressed: refused
      {Call::Bmp, fixtures::Bmp24(1, 1, {{0, 0, 0}})},     // cut below
  };
  // A caller palette of four entries, which each failing call must hand back untouched.
  win::UniquePalette callers(win::CreatePalette(0x300, std::vector<win::PALETTEENTRY>(4)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    Bytes data = cases[i].data;
    // Cut to 20 bytes, the BMP ends inside its info header.
    if (i == 4) data.resize(20);
    win::HBITMAP bitmap = nullptr;
    win::HPALETTE palette = callers.get();
    int16_t code = 0;
    switch (cases[i].call) {
      // A null progress callback means decoding is never stopped early.
      case Call::Bmp: code = rbmpstream(data.data(), int32_t(data.size()), 24, 1, &bitmap, &palette, nullptr, 0); break;
      case Call::Gif: code = rgifstream(data.data(), int32_t(data.size()), 24, 1, &bitmap, &palette, nullptr, 0, ""); break;
      case Call::Jpeg: code = rjpgstream(data.data(), int32_t(data.size()), 24, 1, 1, &bitmap, &palette, nullptr, 0); break;
      case Call::Png: code = rpngstream(data.data(), int32_t(data.size()), 24, 1, &bitmap, &palette, nullptr, 0); break;
    }
    // Any code below 1 is a failure.
    EXPECT_LT(code, 1) << i;
    EXPECT_EQ(bitmap, nullptr) << i;
    EXPECT_EQ(palette, callers.get()) << i;
  }
}

// A copy of data with the bytes written from offset on.
Bytes Patched(Bytes data, size_t offset, std::initializer_list<uint8_t> bytes) {
  for (const uint8_t b : bytes) data.at(offset++) = b;
  return data;
}

TEST(Picdec, HeadersClaimingMoreThanTheDataOrTheBudgetAreRefusedBeforeAnyPixel) {
  using fixtures::Concat;
  using fixtures::PngChunk;
  using fixtures::PngIhdr;
  using fixtures::PngSignature;
  // A text chunk that declares almost 2 GB and holds ten bytes.
  Bytes hugeText = PngChunk("tEXt", Bytes(10, 'a'));
  // The length field, the first four bytes in big-endian order, becomes 0x7FFFFFF0 while only ten
  // data bytes follow.
  hugeText = Patched(hugeText, 0, {0x7F, 0xFF, 0xFF, 0xF0});
  const Bytes idat = PngChunk("IDAT", fixtures::PngIdat({{0, 1}, {1, 0}}));
  fixtures::GifOptions gif;
  gif.globalTable = kTable;
  const Bytes plainGif = fixtures::Gif(gif);
  // 13 bytes of header and logical screen, 12 for four three-byte table entries, and 1 for the
  // image separator: offset 26 is where the image's left position starts.
  const size_t descriptor = 13 + 3 * 4 + 1;  // after the table and the 0x2C
  const Bytes jpegHeader = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0,                       // APP0
                            0xFF, 0xC0, 0, 11, 8, 0xFD, 0xE8, 0xFD, 0xE8, 1, 1, 0x11, 0,  // 65000 x 65000
                            0xFF, 0xD9};
  struct Case {
    const char* what;
    Call call;
    Bytes data;
  };
  // Cutting a chunk to 11 bytes keeps its length, its type and three data bytes, so its declared
  // end passes the end of the file. RGB rows of 20000 x 1000 hold 60,000,000 bytes, more than 1032
  // times the few IDAT bytes plus one. A screen of 0x0FA0 = 4000 square is 16,000,000 pixels, past
  // both the 1,048,576 that may be left bare and four times what the image data can set.
  const Case cases[] = {
      {"chunk longer than the file", Call::Png,
       Concat({PngSignature(), PngChunk("IHDR", PngIhdr(2, 2, 8, 3)), hugeText})},
      {"chunk header cut off after its type", Call::Png,
       Concat({PngSignature(), PngChunk("IHDR", PngIhdr(2, 2, 8, 3)), Bytes(hugeText.begin(), hugeText.begin() + 11)})},
      {"PNG over the budget", Call::Png,
       Concat({PngSignature(), PngChunk("IHDR", PngIhdr(100000, 100000, 8, 2)), idat, PngChunk("IEND", {})})},
      {"PNG rows no deflate stream could come from", Call::Png,
       Concat({PngSignature(), PngChunk("IHDR", PngIhdr(20000, 1000, 8, 2)), idat, PngChunk("IEND", {})})},
      {"BMP over the budget", Call::Bmp, fixtures::Bmp8Claim(131075, 254, 0)},
      {"BMP rows the file does not hold", Call::Bmp, fixtures::Bmp8Claim(4000, 4000, 0)},
      {"BMP top-down rows the file does not hold", Call::Bmp, fixtures::Bmp8Claim(4000, -4000, 64)},
      {"GIF screen over the budget", Call::Gif, Patched(plainGif, 6, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"GIF image placed far outside the screen", Call::Gif,
       Patched(plainGif, descriptor, {0x60, 0xEA, 0x60, 0xEA})},  // left and top 60000
      {"JPEG frame over the budget", Call::Jpeg, jpegHeader},
      // A screen one row high and a 255 x 2 image at row 65535: 16.7 megapixels
      // within the budget, from a few bytes of image data.
      {"GIF of 255 x 65537 pixels from 70 bytes", Call::Gif,
       Patched(Patched(plainGif, 6, {255, 0, 1, 0}), descriptor, {0, 0, 0xFF, 0xFF, 255, 0, 2, 0})},
      {"GIF screen its image data could not fill", Call::Gif, Patched(plainGif, 6, {0xA0, 0x0F, 0xA0, 0x0F})},
  };
  for (const auto& c : cases) {
    progressCalls = 0;
    const Result r = FromStream(c.call, c.data);
    // -3 is Refused, and a progress count of zero shows the refusal came before decoding.
    EXPECT_EQ(r.code, -3) << c.what;
    EXPECT_EQ(r.bitmap, nullptr) << c.what;
    EXPECT_EQ(progressCalls, 0) << c.what;
  }
  // Within the budget and held by the data: decoded as before.
  const Result fits = FromStream(Call::Bmp, fixtures::Bmp8Claim(4, 2, 8));
  EXPECT_EQ(fits.code, 1);
  const Result gifFits = FromStream(Call::Gif, plainGif);
  EXPECT_EQ(gifFits.code, 1);
  // A screen mostly left bare, up to a megapixel, and a large picture its
  // data fills are pictures as any.
  const Result bareScreen = FromStream(Call::Gif, Patched(plainGif, 6, {0xE8, 0x03, 0xE8, 0x03}));
  EXPECT_EQ(bareScreen.code, 1);
  ASSERT_NE(bareScreen.bitmap, nullptr);
  EXPECT_EQ(bareScreen.bitmap->image.size(), QSize(1000, 1000));
  fixtures::GifOptions large = gif;
  // 1100 x 1100 is 1,210,000 pixels, past the bare allowance. It is accepted because its own image
  // data fills it.
  large.width = large.height = 1100;
  large.indexes.assign(1100 * 1100, 2);
  const Result filled = FromStream(Call::Gif, fixtures::Gif(large));
  EXPECT_EQ(filled.code, 1);
  ASSERT_NE(filled.bitmap, nullptr);
  // Index 2 of kTable is green.
  EXPECT_EQ(Pixel(filled, 1099, 1099), 0x00FF00u);
}

// 50 bytes of GIF that claim a 65026 x 513 screen.
Bytes HugeScreenGif() {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x02, 0xFE, 0x01, 0x02, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
               0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 17, 0x4C, 0x01};
  // Zero padding to 48 bytes, then an empty block and the trailer byte 0x3B, makes 50 bytes.
  gif.resize(48, 0);
  gif.push_back(0);
  gif.push_back(0x3B);
  return gif;
}

TEST(Picdec, EachCallReadsItsOwnFormatOnly) {
  fixtures::GifOptions gif;
  gif.globalTable = kTable;
  const Bytes hugeScreen = HugeScreenGif();
  ASSERT_EQ(hugeScreen.size(), 50u);
  struct Picture {
    Call kind;
    Bytes data;
  };
  const Picture pictures[] = {
      {Call::Bmp, fixtures::Bmp24(2, 1, {{1, 2, 3}, {250, 251, 252}})},
      {Call::Gif, fixtures::Gif(gif)},
      {Call::Gif, hugeScreen},
      {Call::Jpeg, QtEncoded("JPEG", 100)},
      {Call::Png, QtEncoded("PNG")},
  };
  for (const Picture& picture : pictures) {
    for (const Call call : {Call::Bmp, Call::Gif, Call::Jpeg, Call::Png}) {
      if (call == picture.kind) continue;
      progressCalls = 0;
      const Result r = FromStream(call, picture.data);
      // With format detection off, a reader of another kind cannot read these bytes, so Decode
      // answers 0 before headers or budget are judged. Even the huge-screen GIF gets 0 here.
      EXPECT_EQ(r.code, 0) << "a picture of kind " << int(picture.kind) << " given to call " << int(call);
      EXPECT_EQ(r.bitmap, nullptr);
      EXPECT_EQ(progressCalls, 0) << "a picture of kind " << int(picture.kind) << " given to call " << int(call);
    }
  }
  // Given to its own call, the same bytes are refused.
  EXPECT_EQ(FromStream(Call::Gif, hugeScreen).code, -3);
}

// Headers a reader takes otherwise than a walk over them: the size the reader
// reports is held to the budget too.
TEST(Picdec, TheSizeTheReaderFindsIsHeldToTheBudget) {
  // The stray byte can keep the header walk from reaching the frame. The reader still reads the
  // frame header, and the size it reports is refused by the budget check on reader.size().
  const Bytes strayByteBeforeFrame = {0xFF, 0xD8, 0x00,                                            // SOI, stray byte
                                      0xFF, 0xC0, 0, 11, 8, 0x13, 0x88, 0x1F, 0x40, 1, 1, 0x11, 0,  // 8000 x 5000
                                      0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0,                         // scan
                                      0, 0, 0, 0, 0xFF, 0xD9};
  progressCalls = 0;
  const Result r = FromStream(Call::Jpeg, strayByteBeforeFrame);
  EXPECT_EQ(r.code, -3);
  EXPECT_EQ(r.bitmap, nullptr);
  EXPECT_EQ(progressCalls, 0);
}

TEST(Picdec, TransparentPixelsComeAsAMaskAtDepthOneAndAreNeverShownBlack) {
  for (const fixtures::TransparentPng& png : fixtures::TransparentPngs()) {
    // Depth 1 asks for a mask alone: a one-bit picture with no palette.
    const Result mask = FromStream(Call::Png, png.file, 1);
    ASSERT_EQ(mask.code, 1) << png.what;
    ASSERT_NE(mask.bitmap, nullptr) << png.what;
    EXPECT_EQ(mask.palette, nullptr) << png.what;
    ASSERT_EQ(mask.bitmap->image.format(), QImage::Format_Mono) << png.what;
    // The first two pixels are transparent and read 1; the last two read 0.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mask.bitmap->image.pixelIndex(x, 0), x < 2 ? 1 : 0) << png.what << " " << x;
    // The colours laid on white where transparent, as they stand elsewhere.
    const Result colours = FromStream(Call::Png, png.file);
    ASSERT_EQ(colours.code, 1) << png.what;
    // A transparent pixel is laid on white.
    EXPECT_EQ(Pixel(colours, 0, 0), 0xFFFFFFu) << png.what;
    EXPECT_EQ(Pixel(colours, 3, 0), qRgb(png.opaque.r, png.opaque.g, png.opaque.b) & 0xFFFFFFu) << png.what;
  }
  // An opaque picture has nothing transparent.
  const Result opaque = FromStream(Call::Png, fixtures::Png(2, 1, 8, 2, {{1, 2, 3, 4, 5, 6}}), 1);
  ASSERT_EQ(opaque.code, 1);
  // With no alpha channel every pixel is opaque and reads 0.
  EXPECT_EQ(opaque.bitmap->image.pixelIndex(0, 0), 0);
  EXPECT_EQ(opaque.bitmap->image.pixelIndex(1, 0), 0);
}

TEST(Picdec, ProgressCallbackThatAnswersZeroStopsTheDecoding) {
  progressCalls = 0;
  // StoppingProgress answers 0 at Decode's first check, after the headers but before any frame is
  // read, so it is called once.
  const Result r = FromStream(Call::Bmp, fixtures::Bmp24(1, 1, {{5, 5, 5}}), 24, nullptr, StoppingProgress);
  EXPECT_EQ(r.code, -2);
  EXPECT_EQ(r.bitmap, nullptr);
  EXPECT_EQ(progressCalls, 1);
}

TEST(Picdec, EightBitDepthMapsToTheCallersPaletteAndReturnsACopy) {
  // Three colours, to which the 24-bit picture is reduced at depth 8.
  const std::vector<win::PALETTEENTRY> entries = {{0, 0, 0, 0}, {250, 250, 250, 0}, {200, 0, 0, 0}};
  win::UniquePalette callers(win::CreatePalette(0x300, entries));
  const Result r = FromStream(Call::Bmp, fixtures::Bmp24(2, 1, {{220, 10, 10}, {240, 240, 255}}), 8, callers.get());
  ASSERT_EQ(r.code, 1);
  ASSERT_NE(r.palette, nullptr);
  // The returned palette is a new handle built from the table, and the caller's palette keeps its
  // three entries.
  EXPECT_NE(r.palette.get(), callers.get());
  EXPECT_EQ(win::PaletteEntryCount(r.palette.get()), 3);
  // (220, 10, 10) lies 600 from (200, 0, 0) by squared distance, far nearer than black or light
  // grey.
  EXPECT_EQ(Pixel(r, 0, 0), qRgb(200, 0, 0) & 0xFFFFFFu);
  // (240, 240, 255) lies 225 from (250, 250, 250) by squared distance.
  EXPECT_EQ(Pixel(r, 1, 0), qRgb(250, 250, 250) & 0xFFFFFFu);
  EXPECT_EQ(win::PaletteEntryCount(callers.get()), 3);
}

TEST(Picdec, FileCallsReadTheNamedFileAndReportAMissingOne) {
  const cl::testing::TempDirectory temp;
  const std::filesystem::path& dir = temp.Path();
  // PLTE gives entry 1 as (4, 5, 6), the colour expected at x = 1.
  temp.Write("Pic.png", fixtures::PalettePng(fixtures::PngChunk("PLTE", {1, 2, 3, 4, 5, 6})));
  win::HBITMAP bitmap = nullptr;
  win::HPALETTE palette = nullptr;
  // Names come in the system's form and resolve case-insensitively.
  const std::string name = (dir / "PIC.PNG").string();
  EXPECT_EQ(rpng(name.c_str(), 24, 1, &bitmap, &palette, CountingProgress, 0), 1);
  win::UniqueBitmap owned(bitmap);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->image.pixel(1, 0) & 0xFFFFFFu, qRgb(4, 5, 6) & 0xFFFFFFu);
  bitmap = nullptr;
  const std::string missing = (dir / "none.png").string();
  // A missing file answers -1 from both calls and leaves bitmap null.
  EXPECT_EQ(rpng(missing.c_str(), 24, 1, &bitmap, &palette, nullptr, 0), -1);
  EXPECT_EQ(rjpg(missing.c_str(), 24, 1, &bitmap, &palette, nullptr, 0), -1);
  EXPECT_EQ(bitmap, nullptr);
}

// Each file call reads the picture's own bytes: the gigabytes of holes after
// a small picture are never read, nor kept, and take no time.
TEST(Picdec, APictureFollowedByGigabytesOfHolesCostsWhatThePictureDoes) {
  const cl::testing::TempDirectory temp;
  const std::pair<Call, const char*> calls[] = {
      {Call::Bmp, "small.bmp"}, {Call::Gif, "small.gif"}, {Call::Jpeg, "small.jpg"}, {Call::Png, "small.png"}};
  const std::vector<fixtures::SmallPicture> pictures = fixtures::SmallPictures();
  for (const auto& [call, name] : calls) {
    const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                      [name = std::string(name)](const auto& p) { return p.name == name; });
    ASSERT_NE(picture, pictures.end()) << name;
    const std::string path = temp.Write(name, std::string(picture->bytes.begin(), picture->bytes.end()));
    // Decoded before the holes are added, as the image to compare against.
    const Result whole = FromFile(call, path);
    fixtures::FollowWithHoles(path);
    const cl::testing::Watchdog watchdog(std::string("decoding ") + name + " and its holes", 60,
                                         cl::testing::ResidentMegabytes() + 200);
    const Result r = FromFile(call, path);
    EXPECT_EQ(r.code, 1) << name;
    ASSERT_NE(r.bitmap, nullptr) << name;
    ASSERT_NE(whole.bitmap, nullptr) << name;
    // Each small picture is 64 x 48.
    EXPECT_EQ(r.bitmap->image.size(), QSize(64, 48)) << name;
    EXPECT_EQ(r.bitmap->image, whole.bitmap->image) << name;
  }
}

// Huffman tables may come before the frame header; they are no frame header.
TEST(Picdec, AJpegWhoseTablesComeBeforeItsFrameDecodes) {
  // With before set, the Huffman tables come ahead of the frame header. A DHT marker (0xFFC4)
  // falls among the SOF marker numbers but starts no frame.
  for (const bool before : {false, true}) {
    const Result r = FromStream(Call::Jpeg, fixtures::GreyJpeg(16, 8, before));
    EXPECT_EQ(r.code, 1) << before;
    ASSERT_NE(r.bitmap, nullptr) << before;
    EXPECT_EQ(r.bitmap->image.size(), QSize(16, 8)) << before;
    // The grey picture reads as mid grey 0x808080 at (3, 3).
    EXPECT_EQ(Pixel(r, 3, 3), 0x808080u) << before;
  }
}

}  // namespace
