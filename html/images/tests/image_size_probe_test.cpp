/*
 * Tests ProbePictureSize, which reads a picture's width and height from its header bytes, and
 * ProbePictureFileSize, which does the same for a file. Both give nothing when the header is cut
 * or invalid, is over the size budget, or cannot promise the decoded size, as with Exif, GIF and
 * the old BMP core header. The file probe also gives nothing for a missing file, a folder, or a
 * file whose end shows it was cut short.
 */
#include <gtest/gtest.h>

#include <optional>

#include "html/images/image_size_probe.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/gui/test_support/image_fixtures.h"

namespace html {

namespace {

using fixtures::Bytes;

// A JPEG's markers up to its frame header: optional Exif, then SOF0 of
// width x height (no scan data: only the header is read).
Bytes JpegHead(int width, int height, bool exif) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  if (exif) fixtures::PutBytes(b, {0xFF, 0xE1, 0, 8, 'E', 'x', 'i', 'f', 0, 0});
  // Height and then width, each as two bytes with the high byte first, as the shifts write them.
  fixtures::PutBytes(b, {0xFF, 0xC0, 0, 11, 8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                         static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0});
  return b;
}

Bytes TopDownBmp(int width, int height) {
  Bytes b = fixtures::Bmp24(width, height, std::vector<fixtures::Rgb>(static_cast<size_t>(width * height)));
  // The negated height as an unsigned 32-bit value, written as four bytes from lowest to highest
  // at offset 22.
  const auto negative = static_cast<uint32_t>(-height);
  for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<uint8_t>(negative >> (8 * i));
  return b;
}

TEST(PictureSizeProbe, HeadersGiveTheDecodedSizeOrNothingWhenTheyCannotSayForCertain) {
  const Bytes png = fixtures::Png(3, 2, 8, 2, {Bytes(9), Bytes(9)});
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::pair<int, int>> size;
  };
  // A size is expected only where the header settles the decoded size. Each nullopt case is one
  // the probe must refuse.
  const Case cases[] = {
      {"PNG", png, std::pair{3, 2}},
      {"PNG cut inside its header", Bytes(png.begin(), png.begin() + 24), std::nullopt},
      {"PNG whose first chunk is not IHDR",
       fixtures::Concat({fixtures::PngSignature(), fixtures::PngChunk("tEXt", Bytes(13))}), std::nullopt},
      {"PNG claiming a width of 0", fixtures::Png(0, 2, 8, 2, {}), std::nullopt},
      {"PNG past the picture budget", fixtures::Png(100000, 100000, 8, 2, {}), std::nullopt},
      {"JPEG", JpegHead(640, 480, false), std::pair{640, 480}},
      {"JPEG with Exif, which may turn it", JpegHead(640, 480, true), std::nullopt},
      {"JPEG whose Huffman tables come before its frame header", fixtures::GreyJpeg(40, 24, true), std::pair{40, 24}},
      {"JPEG without its frame header", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, std::nullopt},
      {"BMP stored bottom up", fixtures::Bmp24(5, 4, std::vector<fixtures::Rgb>(20)), std::pair{5, 4}},
      {"BMP stored top down", TopDownBmp(5, 4), std::pair{5, 4}},
      {"BMP with an old core header", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 5, 0, 4, 0, 1, 0, 24, 0},
       std::nullopt},
      {"GIF, which may be animated", fixtures::Gif({}), std::nullopt},
      {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<TPictureSize> size = ProbePictureSize(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
    // A case with no size has nothing more to check.
    if (!size) continue;
    EXPECT_EQ(size->Width, c.size->first) << c.what;
    EXPECT_EQ(size->Height, c.size->second) << c.what;
  }
}

TEST(PictureSizeProbe, AFileIsProbedByItsFirstBytesAndAMissingOneGivesNothing) {
  const cl::testing::TempDirectory dir;
  const std::string name = dir.Write("p.png", fixtures::Png(7, 9, 8, 0, std::vector<Bytes>(9, Bytes(7))));
  const std::optional<TPictureSize> size = ProbePictureFileSize(name);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->Width, 7);
  EXPECT_EQ(size->Height, 9);
  // A file that does not exist gives nothing rather than failing.
  EXPECT_FALSE(ProbePictureFileSize((dir.Path() / "missing.png").string()).has_value());
  // Files whose headers are whole but whose ends show them cut: they cannot
  // decode.
  const Bytes png = fixtures::Png(7, 9, 8, 0, std::vector<Bytes>(9, Bytes(7)));
  const Bytes bmp = fixtures::Bmp24(5, 4, std::vector<fixtures::Rgb>(20));
  // Each of these still has a readable header, so the byte probe gives a size while the file probe
  // gives nothing.
  const std::pair<const char*, Bytes> broken[] = {
      {"cut.png", Bytes(png.begin(), png.end() - 20)},
      {"noend.png", Bytes(png.begin(), png.end() - 12)},
      {"cut.bmp", Bytes(bmp.begin(), bmp.end() - 20)},
  };
  for (const auto& [file, bytes] : broken) {
    EXPECT_TRUE(ProbePictureSize(bytes.data(), bytes.size()).has_value()) << file;
    EXPECT_FALSE(ProbePictureFileSize(dir.Write(file, bytes)).has_value()) << file;
  }
  // Whole at both ends: what lies between is the decode's to judge.
  const Bytes noData = fixtures::Concat(
      {fixtures::PngSignature(), fixtures::PngChunk("IHDR", fixtures::PngIhdr(7, 9, 8, 0)), fixtures::PngChunk("IEND", {})});
  EXPECT_TRUE(ProbePictureFileSize(dir.Write("nodata.png", noData)).has_value());
  // Given a folder's path, the file probe gives nothing.
  EXPECT_FALSE(ProbePictureFileSize(dir.Path().string()).has_value());  // a folder
}

}  // namespace

}  // namespace html
