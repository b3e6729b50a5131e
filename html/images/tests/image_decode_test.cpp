/*
 * Checks the image decode entry points: the plain file and stream decoders for BMP, GIF and PNG,
 * and the masked variants that also build a transparency mask and report which kind of
 * transparency they found. It also covers the fallbacks and refusals for broken input or input
 * whose header claims more than it holds. Further tests cover side effects the decoder must keep
 * in check: the decoder palette is restored after a mask pass, messages are pumped while decoding,
 * long file names work, and huge sparse files are not read past the picture. On palette screens,
 * pictures get their own copy of the palette. In the masks, black marks pixels that are shown and
 * white marks those that are transparent.
 */
#include "html/images/image_decode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "html/images/gif/gif_image.h"
#include "html/images/image_cache.h"
#include "html/images/image_probes.h"
#include "html/images/image_size_probe.h"
#include "html/images/image_unit.h"
#include "html/images/picdec_bind.h"
#include "html/images/tests/image_unit_on_screen.h"
#include "platform/core/message_hooks.h"
#include "platform/gui/application.h"
#include "html/testing/image_test_support.h"
#include "platform/gui/canvas.h"
#include "platform/gui/screen.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/test_support/gif_encoder.h"

namespace html {

namespace {

using fixtures::Bytes;
using fixtures::Rgb;

// Four-entry colour table shared by the GIF builders; in the 2x2 picture, red is entry 0 and blue
// is entry 1.
const std::vector<Rgb> kTable = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};

// Places a control extension naming index as the transparent colour before the image; with index
// 1, the two blue pixels become transparent.
Bytes TransparentGif(uint8_t index) {
  fixtures::GifOptions o;
  o.globalTable = kTable;
  o.blocksBeforeImage = fixtures::GifControlExtension(true, index);
  return fixtures::Gif(o);  // pixels: red blue / blue red
}

// The same picture without a control extension, so it carries no transparency of its own.
Bytes PlainGif() {
  fixtures::GifOptions o;
  o.globalTable = kTable;
  return fixtures::Gif(o);
}

// Palette PNG with two entries; under the PNG rules its tRNS chunk gives entry 0 alpha 0 and entry
// 1 alpha 255, so only index 0 is transparent.
Bytes TransparentPng() {
  return fixtures::PalettePng(fixtures::Concat(
      {fixtures::PngChunk("PLTE", {0, 255, 0, 255, 0, 255}), fixtures::PngChunk("tRNS", {0, 255})}));
}

// Gives each test a fresh image unit scope and a temporary directory, both torn down with the
// fixture.
class ImageDecode : public ::testing::Test {
 protected:
  TImageUnitScope unit;
  const cl::testing::TempDirectory dir;
};

TEST_F(ImageDecode, EachKindDecodesFromAFileAndFromAStream) {
  struct Case {
    const char* name;
    Bytes bytes;
    cl::TColor topLeft;
  };
  // Each case names the colour its top-left pixel must decode to, checked the same way from a file
  // and from a stream.
  const Case cases[] = {
      {"a.bmp", fixtures::Bmp24(2, 1, {{1, 2, 3}, {4, 5, 6}}), cl::RGB(1, 2, 3)},
      {"a.gif", PlainGif(), cl::clRed},
      {"a.png", fixtures::PalettePng(fixtures::PngChunk("PLTE", {9, 8, 7, 6, 5, 4})), cl::RGB(9, 8, 7)},
  };
  for (const auto& c : cases) {
    auto fromFile = DecodeImageFile(dir.Write(c.name, c.bytes), true);
    ASSERT_NE(fromFile, nullptr) << c.name;
    EXPECT_EQ(fromFile->Canvas().GetPixel(0, 0), c.topLeft) << c.name;
    auto stream = StreamOf(c.bytes);
    auto fromStream = DecodeImageStream(stream.get(), true);
    ASSERT_NE(fromStream, nullptr) << c.name;
    EXPECT_EQ(fromStream->Canvas().GetPixel(0, 0), c.topLeft) << c.name;
  }
  EXPECT_NE(DecodeImageFileForDisplay(dir / "a.gif"), nullptr);
}

TEST_F(ImageDecode, ABmpTheDecoderRefusesIsReadByTheClassLibrary) {
  // A run-length 8-bit BMP, three pixels wide; the decoder refuses this encoding, so success here
  // means the class library's reader took over.
  const Bytes rle = fixtures::BmpRle8Row(3, {10, 20, 30});
  auto fromFile = DecodeImageFile(dir.Write("rle.bmp", rle), false);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->Width(), 3);
  EXPECT_EQ(fromFile->Canvas().GetPixel(2, 0), cl::RGB(10, 20, 30));
  auto stream = StreamOf(rle);
  auto fromStream = DecodeImageStream(stream.get(), false);
  ASSERT_NE(fromStream, nullptr);
  EXPECT_EQ(fromStream->Canvas().GetPixel(0, 0), cl::RGB(10, 20, 30));
}

TEST_F(ImageDecode, WhatTheDecoderRefusesOtherwiseGivesNothing) {
  // Each entry starts like a known format, or like HTML, but stops after a few bytes, and the last
  // one is empty; every one must give null, never a partial picture.
  const Bytes cases[] = {
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0},  // a JPEG that is not one
      {0x89, 'P', 'N', 'G', 0, 0, 0, 0},
      {'G', 'I', 'F', '8', '9', 'a', 0},
      {'B', 'M', 0, 0},
      {'<', 'h', 't', 'm', 'l', '>'},
      {},
  };
  int n = 0;
  for (const auto& bytes : cases) {
    EXPECT_EQ(DecodeImageFile(dir.Write("x" + std::to_string(n), bytes), true), nullptr) << n;
    auto stream = StreamOf(bytes);
    EXPECT_EQ(DecodeImageStream(stream.get(), true), nullptr) << n;
    ++n;
  }
  // A missing file and a null stream are refused the same way as bad bytes.
  EXPECT_EQ(DecodeImageFile(dir / "missing.gif", true), nullptr);
  EXPECT_EQ(DecodeImageStream(nullptr, true), nullptr);
}

TEST_F(ImageDecode, AHeaderClaimingMoreThanTheFileHoldsGivesNothingFromEitherReader) {
  // A few dozen bytes each: the decoder refuses them, and so does the class library's
  // reader that a refused BMP falls back to.
  Bytes text = fixtures::Concat({fixtures::PngSignature(), fixtures::PngChunk("IHDR", fixtures::PngIhdr(2, 2, 8, 3)),
                                 fixtures::PngChunk("tEXt", Bytes(9, 'a'))});
  // The PNG signature is 8 bytes and the IHDR chunk 25 (length, type, 13 data bytes, CRC), so
  // bytes 33 to 36 hold the tEXt chunk's big-endian length, set to 0x7FFFFFF0 against 9 real
  // bytes.
  text[33] = 0x7F, text[34] = 0xFF, text[35] = 0xFF, text[36] = 0xF0;  // the chunk's length
  const Bytes cases[] = {fixtures::Bmp8Claim(131075, 254, 0), fixtures::Bmp8Claim(4000, 4000, 0), text};
  int n = 0;
  for (const auto& bytes : cases) {
    // The first two cases are written as .bmp files and the PNG case as .png.
    EXPECT_EQ(DecodeImageFile(dir.Write("claim" + std::to_string(n) + (n < 2 ? ".bmp" : ".png"), bytes), true),
              nullptr)
        << n;
    auto stream = StreamOf(bytes);
    EXPECT_EQ(DecodeImageStream(stream.get(), true), nullptr) << n;
    ++n;
  }
}

TEST_F(ImageDecode, MaskedGifFileFindsItsTransparentColourAndMasksIt) {
  TTransparency kind = trOpaque;
  std::unique_ptr<cl::TBitmap> mask;
  // The kind comes back as GIF colour transparency, found from the file's own control extension.
  auto image = DecodeImageFileMasked(dir.Write("t.gif", TransparentGif(1)), kind, mask);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(kind, trGifColor);
  EXPECT_EQ(mask->Canvas().GetPixel(0, 0), cl::clBlack);  // red: shown
  EXPECT_EQ(mask->Canvas().GetPixel(1, 0), cl::clWhite);  // blue: transparent
  EXPECT_EQ(mask->Canvas().GetPixel(0, 1), cl::clWhite);
}

TEST_F(ImageDecode, MaskedPngStreamFindsItsTransparentColourByContent) {
  TTransparency kind = trOpaque;
  std::unique_ptr<cl::TBitmap> mask;
  auto stream = StreamOf(TransparentPng());
  // Decoding must still work with the stream left at position 7, partway into the 8-byte PNG
  // signature.
  stream->SetPosition(7);
  auto image = DecodeImageStreamMasked(stream.get(), kind, mask);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(kind, trPngColor);
  EXPECT_EQ(mask->Canvas().GetPixel(0, 0), cl::clWhite);  // index 0, alpha 0
  EXPECT_EQ(mask->Canvas().GetPixel(1, 0), cl::clBlack);
}

TEST_F(ImageDecode, LowerLeftTransparencyWorksForAnyKindAndOpaqueGivesNoMask) {
  TTransparency kind = trLowerLeft;
  std::unique_ptr<cl::TBitmap> mask;
  // The kind is kept as given, and the colour found at the lower-left pixel becomes transparent
  // wherever it appears.
  auto image = DecodeImageFileMasked(dir.Write("ll.gif", PlainGif()), kind, mask);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(kind, trLowerLeft);
  // The lower-left pixel is blue: blue is transparent, red is shown.
  EXPECT_EQ(mask->Canvas().GetPixel(0, 1), cl::clWhite);
  EXPECT_EQ(mask->Canvas().GetPixel(1, 0), cl::clWhite);
  EXPECT_EQ(mask->Canvas().GetPixel(0, 0), cl::clBlack);
  EXPECT_EQ(mask->Canvas().GetPixel(1, 1), cl::clBlack);

  kind = trOpaque;
  // The mask is set beforehand, so the check below proves that an opaque decode resets it to null
  // rather than leaving it alone.
  mask = std::make_unique<cl::TBitmap>();
  auto opaque = DecodeImageFileMasked(dir.Write("plain.bmp", fixtures::Bmp24(1, 1, {{1, 1, 1}})), kind, mask);
  EXPECT_NE(opaque, nullptr);
  EXPECT_EQ(mask, nullptr);
  EXPECT_EQ(kind, trOpaque);
}

TEST_F(ImageDecode, MaskedLoadersGiveNothingForAMissingFileOrA19ByteStream) {
  TTransparency kind = trLowerLeft;
  // A mask that exists before the call shows that a failed open or a too-short stream leaves the
  // caller's mask untouched.
  auto kept = std::make_unique<cl::TBitmap>();
  cl::TBitmap* before = kept.get();
  std::unique_ptr<cl::TBitmap> mask = std::move(kept);
  EXPECT_EQ(DecodeImageFileMasked(dir / "none.gif", kind, mask), nullptr);
  EXPECT_EQ(mask.get(), before);

  const Bytes gif = TransparentGif(1);
  auto nineteen = StreamOf(Bytes(gif.begin(), gif.begin() + 19));
  EXPECT_EQ(DecodeImageStreamMasked(nineteen.get(), kind, mask), nullptr);
  EXPECT_EQ(mask.get(), before);
  // A null or an empty stream is refused without touching the mask either.
  EXPECT_EQ(DecodeImageStreamMasked(nullptr, kind, mask), nullptr);
  auto empty = StreamOf({});
  EXPECT_EQ(DecodeImageStreamMasked(empty.get(), kind, mask), nullptr);
}

TEST_F(ImageDecode, AnUndecodableMaskedImageGivesNeitherImageNorMask) {
  TTransparency kind = trLowerLeft;
  std::unique_ptr<cl::TBitmap> mask;
  Bytes broken = TransparentGif(1);
  // A GIF cut to 40 bytes gives no image, and no mask is made for it.
  broken.resize(40);
  auto stream = StreamOf(broken);
  EXPECT_EQ(DecodeImageStreamMasked(stream.get(), kind, mask), nullptr);
  EXPECT_EQ(mask, nullptr);
}

TEST_F(ImageDecode, TheDecoderPaletteComesBackAfterAMaskPass) {
  // A recognisable palette handle lets the test check that the unit's decoder palette is the same
  // handle after the masked decode.
  const win::HPALETTE marker = win::CreatePalette(0x300, std::vector<win::PALETTEENTRY>(2));
  ImageUnit().DecoderPalette = marker;
  TTransparency kind = trOpaque;
  std::unique_ptr<cl::TBitmap> mask;
  auto image = DecodeImageFileMasked(dir.Write("p.gif", TransparentGif(0)), kind, mask);
  EXPECT_NE(image, nullptr);
  EXPECT_EQ(ImageUnit().DecoderPalette, marker);
  // The unit's reference is cleared before the handle is deleted, so the unit never holds a
  // deleted palette.
  ImageUnit().DecoderPalette = nullptr;
  EXPECT_TRUE(win::DeleteObject(marker));
}

TEST_F(ImageDecode, MessagesArePumpedWhileTheDecoderWorks) {
  int pumped = 0;
  // The hook counts each pump instead of processing messages; the ProcessMessages hook is put back
  // before any check, so a failing check cannot leave the hook bound to this test's local counter.
  win::SetMessagePumpHook([&] { ++pumped; });
  auto image = DecodeImageFile(dir.Write("m.gif", PlainGif()), true);
  win::SetMessagePumpHook([] { cl::Application().ProcessMessages(); });
  EXPECT_NE(image, nullptr);
  EXPECT_GE(pumped, 2);
  // After a finished decode, the progress reads 1.
  EXPECT_EQ(DecodeProgress(), 1);
}

TEST_F(ImageDecode, NamesLongerThan255CharactersStillDecode) {
  std::string sub;
  // Three directory names of 100 characters plus a slash each add 303 characters, so the full name
  // is longer than 300.
  for (int i = 0; i < 3; ++i) sub += std::string(100, static_cast<char>('a' + i)) + "/";
  std::filesystem::create_directories(dir / sub);
  const std::string name = dir.Write(sub + "picture.gif", PlainGif());
  ASSERT_GT(name.size(), 300u);
  EXPECT_NE(DecodeImageFile(name, true), nullptr);
  TTransparency kind = trLowerLeft;
  std::unique_ptr<cl::TBitmap> mask;
  EXPECT_NE(DecodeImageFileMasked(name, kind, mask), nullptr);
  EXPECT_NE(mask, nullptr);
}

// Every reader of a picture file takes the picture's own bytes: the
// gigabytes of holes after a small picture are never read, nor kept.
TEST_F(ImageDecode, APictureFollowedByGigabytesOfHolesCostsWhatThePictureDoes) {
  for (const fixtures::SmallPicture& picture : fixtures::SmallPictures()) {
    const std::string name = dir.Write(picture.name, picture.bytes);
    fixtures::FollowWithHoles(name);
    // The watchdog bounds the time to 60 and the memory to 200 megabytes above what is resident
    // now, so reading or keeping the holes trips it.
    const cl::testing::Watchdog watchdog(std::string("reading ") + picture.name + " and its holes", 60,
                                         cl::testing::ResidentMegabytes() + 200);
    // A GIF may be animated, and a PNG that does not end with its IEND may be
    // cut: both are decoded at once.
    const std::string extension = std::filesystem::path(picture.name).extension().string();
    // Only BMP and JPEG get a size from the probe; every picture in the set is 64x48.
    const std::optional<TPictureSize> size = ProbePictureFileSize(name);
    EXPECT_EQ(size.has_value(), extension == ".bmp" || extension == ".jpg") << picture.name;
    if (size) {
      EXPECT_EQ(std::pair(size->Width, size->Height), std::pair(64, 48)) << picture.name;
    }
    TTransparency kind = trLowerLeft;
    std::unique_ptr<cl::TBitmap> mask;
    // Lower-left transparency always builds a mask, so each format must yield one.
    const auto image = DecodeImageFileMasked(name, kind, mask);
    ASSERT_NE(image, nullptr) << picture.name;
    EXPECT_EQ(std::pair(image->Width(), image->Height()), std::pair(64, 48)) << picture.name;
    EXPECT_NE(mask, nullptr) << picture.name;
    cl::TColor colour = 0;
    // None of these pictures has a transparent colour or alpha, so every transparency probe must
    // report false without reading into the holes.
    EXPECT_FALSE(PngFileHasTransparentColor(name, colour)) << picture.name;
    EXPECT_FALSE(PngFileHasAlpha(name)) << picture.name;
    EXPECT_FALSE(GifFileTransparentColor(name, colour)) << picture.name;
    EXPECT_FALSE(AnimatedGifFileTransparentColor(name, colour)) << picture.name;
  }
  // A run-length bitmap, which the decoder refuses: the class library's
  // reader takes it.
  const std::string rle = dir.Write("rle.bmp", fixtures::BmpRle8Row(64, {0, 255, 0}));
  fixtures::FollowWithHoles(rle);
  {
    const cl::testing::Watchdog watchdog("reading a run-length bitmap and its holes", 60,
                                         cl::testing::ResidentMegabytes() + 200);
    // The run-length bitmap goes to the class library's reader, which must also stop at the
    // picture's own bytes.
    const auto image = DecodeImageFile(rle, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Canvas().GetPixel(3, 0), cl::RGB(0, 255, 0));
  }
  // An animation: the GIF decoder of the component takes it, and its probe.
  fixtures::TestGif animation;
  animation.width = 64;
  animation.height = 48;
  animation.globalColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  animation.frames = {fixtures::Solid(0, 0, 64, 48, 1), fixtures::Solid(0, 0, 64, 48, 2)};
  // The first frame's transparent index 3 is the fourth table entry, whose colour the animated
  // probe must report.
  animation.frames[0].transparent = 3;
  const std::string name = dir.Write("moving.gif", fixtures::EncodeGif(animation));
  fixtures::FollowWithHoles(name);
  const cl::testing::Watchdog watchdog("reading an animation and its holes", 60, cl::testing::ResidentMegabytes() + 200);
  bool useOtherDecoder = true;
  // useOtherDecoder comes back false when the component's own GIF decoder accepted the file.
  const std::unique_ptr<TGIFImage> gif = CreateAnimatedGifFromFile(name, useOtherDecoder);
  ASSERT_NE(gif, nullptr);
  EXPECT_FALSE(useOtherDecoder);
  EXPECT_EQ(std::pair(gif->Width(), gif->Height()), std::pair(64, 48));
  cl::TColor colour = 0;
  EXPECT_TRUE(AnimatedGifFileTransparentColor(name, colour));
  EXPECT_EQ(colour, cl::RGB(0, 0, 255));
}

TEST(ImageDecodeOnPaletteScreens, PicturesComeThroughTheEnginePaletteWithTheirOwnCopyOfIt) {
  const ImageUnitOnScreen eight(8);
  // On a palette screen the unit must have a decoder palette before anything is decoded.
  ASSERT_NE(ImageUnit().DecoderPalette, nullptr);
  auto stream = StreamOf(fixtures::Bmp24(2, 1, {{250, 10, 10}, {60, 110, 170}}));
  auto image = DecodeImageStream(stream.get(), true);
  ASSERT_NE(image, nullptr);
  // The picture carries a palette of its own rather than the engine palette object itself.
  EXPECT_NE(image->Palette(), nullptr);
  EXPECT_NE(image->Palette(), ImageUnit().EnginePalette.get());
  // The second pixel comes back as 55,115,165 rather than the 60,110,170 that was written, so its
  // colour passed through the palette.
  EXPECT_EQ(image->Canvas().GetPixel(1, 0), cl::RGB(55, 115, 165));
  // After decoding, the decoder palette points at the engine palette again.
  EXPECT_EQ(ImageUnit().DecoderPalette, ImageUnit().EnginePalette.get());
}

}  // namespace

}  // namespace html
