/*
 * Checks the picture-reading layer. TPictureBytes reads ranges of a picture either from memory or
 * from a stream, and the header readers take a PNG's, JPEG's or BMP's size and a GIF's length from
 * it. CountingStream counts the bytes and read calls it serves, so tests can check that the stream
 * and memory forms give the same bytes and that a size comes from the header alone. The pictures
 * themselves are built by the fixtures.
 */
#include "platform/gui/picture_headers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/memory_stream.h"
#include "platform/gui/test_support/image_fixtures.h"

namespace {

using fixtures::Bytes;

// A stream over bytes that counts what is read from it.
class CountingStream : public cl::TStream {
 public:
  // The stream holds a reference to the bytes, so they must outlive it.
  explicit CountingStream(const Bytes& bytes) : bytes_(bytes) {}
  std::int32_t Read(void* buffer, std::int32_t count) override {
    const auto left = static_cast<std::int64_t>(bytes_.size()) - position_;
    // Reads are clamped to what is left. At or past the end, n is 0 and nothing is copied, but the
    // call still counts.
    const auto n = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(count, left)));
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    read += n;
    ++calls;
    return n;
  }
  std::int32_t Write(const void*, std::int32_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, cl::TSeekOrigin origin) override {
    if (origin == cl::TSeekOrigin::soCurrent) offset += position_;
    if (origin == cl::TSeekOrigin::soEnd) offset += static_cast<std::int64_t>(bytes_.size());
    // Seek does not clamp, so a position past the end is kept and later reads there give 0 bytes.
    return position_ = offset;
  }
  void SetSize(std::int64_t) override {}

  // Bytes delivered and Read calls made; the tests compare these before and after a read.
  std::int64_t read = 0;
  int calls = 0;

 private:
  const Bytes& bytes_;
  std::int64_t position_ = 0;
};

TEST(PictureBytes, AStreamGivesTheBytesMemoryDoesWhereverAndHoweverMuchIsRead) {
  Bytes bytes(100000);
  // i * 7 + i / 251 makes neighbouring bytes differ and keeps the pattern from repeating every 256
  // bytes, so a read from a wrong offset shows up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  CountingStream stream(bytes);
  cl::TPictureBytes fromStream(stream);
  cl::TPictureBytes fromMemory(bytes.data(), bytes.size());
  // Within a window, across its ends, larger than any window, up to and past
  // the end, and backwards.
  const std::pair<std::uint64_t, std::size_t> reads[] = {
      {0, 8},       {8, 25},     {250, 12},    {255, 300},  {4000, 200},   {10, 40000},  {60000, 5},
      {99990, 10},  {99995, 20}, {100000, 1},  {200000, 4}, {3, 1},        {50000, 16384}, {50001, 16385},
  };
  // Both buffers start out as 0xEE, so any byte written past what a read returns shows as a
  // difference between them.
  for (const auto& [offset, count] : reads) {
    Bytes a(count, 0xEE), b(count, 0xEE);
    const std::size_t gotStream = fromStream.Read(offset, a.data(), count);
    const std::size_t gotMemory = fromMemory.Read(offset, b.data(), count);
    EXPECT_EQ(gotStream, gotMemory) << offset << " " << count;
    EXPECT_EQ(a, b) << offset << " " << count;
  }
  EXPECT_EQ(fromStream.Size(), bytes.size());
  // At gives one byte, and an empty optional at the end or past it.
  EXPECT_EQ(fromStream.At(99999), bytes[99999]);
  EXPECT_FALSE(fromStream.At(100000).has_value());
}

// Layout checks that a PNG ends with its IEND chunk: once the size is known,
// the last bytes take one read, not a second one that finds the end.
TEST(PictureBytes, TheEndOfAStreamOfKnownSizeTakesOneRead) {
  Bytes bytes(5000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  CountingStream stream(bytes);
  cl::TPictureBytes picture(stream);
  std::uint8_t head[64];
  ASSERT_EQ(picture.Read(0, head, sizeof head), sizeof head);
  ASSERT_EQ(picture.Size(), bytes.size());
  // Before this point the head has been read at offset 0 and the size asked for, so the one read
  // expected afterwards is for the tail alone.
  const int before = stream.calls;
  std::uint8_t tail[12];
  ASSERT_TRUE(picture.ReadExactly(bytes.size() - sizeof tail, tail, sizeof tail));
  EXPECT_EQ(0, std::memcmp(tail, bytes.data() + bytes.size() - sizeof tail, sizeof tail));
  EXPECT_EQ(stream.calls - before, 1);
}

// Layout asks a picture for its size: its header alone is read, however
// large the rest.
TEST(PictureHeaders, ASizeIsReadFromTheHeaderAloneInAFewHundredBytes) {
  // This is a 64 by 48 PNG of 48 rows, each 64 bytes of value 200. Only PngHeaderBytes are asked
  // for, and the stream must deliver at most 256.
  const Bytes png = fixtures::Png(64, 48, 8, 0, std::vector<Bytes>(48, Bytes(64, 200)));
  CountingStream pngStream(png);
  cl::TPictureBytes pngBytes(pngStream);
  std::uint8_t head[cl::PngHeaderBytes];
  const std::optional<cl::TPngHeader> header = cl::ReadPngHeader(head, pngBytes.Read(0, head, sizeof head));
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(std::pair(header->Width, header->Height), std::pair(64u, 48u));
  EXPECT_LE(pngStream.read, 256);

  // A JPEG whose frame follows 60 KB of application data: the markers' own
  // headers are read, not what they hold.
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE2, 0xEA, 0x60};
  // The application marker's two-byte length counts itself, hence 0xEA60 - 2 bytes of filler after
  // it.
  jpeg.resize(jpeg.size() + 0xEA60 - 2, 0x55);
  const Bytes grey = fixtures::GreyJpeg(40, 24, true);
  // The grey JPEG's first two bytes, its own start-of-image marker, are skipped so that only one
  // remains.
  jpeg.insert(jpeg.end(), grey.begin() + 2, grey.end());
  CountingStream jpegStream(jpeg);
  cl::TPictureBytes jpegBytes(jpegStream);
  const std::optional<cl::TJpegFrame> frame = cl::FindJpegFrame(jpegBytes);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->Width, 40);
  EXPECT_EQ(frame->Height, 24);
  EXPECT_FALSE(frame->ExifBefore);
  // Skipping over the marker by its length keeps the bytes read under 4096, although the file is
  // over 60,000 bytes long.
  EXPECT_LE(jpegStream.read, 4096);
}

TEST(PictureHeaders, AJpegFrameIsTheFirstStartOfFrameAndNothingElse) {
  // A progressive frame placed after an Exif segment; the case expects 5 by 3 with ExifBefore set.
  const Bytes exif = {0xFF, 0xD8, 0xFF, 0xE1, 0, 8, 'E', 'x', 'i', 'f', 0, 0, 0xFF, 0xC2, 0, 11, 8, 0, 3, 0, 5, 1, 1, 0x11, 0};
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::pair<int, int>> size;
    bool exif = false;
  };
  // Cases with no size must give no frame at all, not a guessed one.
  const Case cases[] = {
      {"tables after the frame", fixtures::GreyJpeg(16, 8), std::pair{16, 8}},
      {"tables before the frame", fixtures::GreyJpeg(16, 8, true), std::pair{16, 8}},
      {"Exif before a progressive frame", exif, std::pair{5, 3}, true},
      {"a scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, std::nullopt},
      {"a length below 2", {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xC0, 0, 11, 8, 0, 3, 0, 5, 1, 1, 0x11, 0}, std::nullopt},
      {"a byte that starts no marker", {0xFF, 0xD8, 0x00, 0xC0}, std::nullopt},
      {"cut inside the frame header", {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The memory form is enough here, since these cases check results and not how much is read.
    cl::TPictureBytes bytes(c.bytes.data(), c.bytes.size());
    const std::optional<cl::TJpegFrame> frame = cl::FindJpegFrame(bytes);
    ASSERT_EQ(frame.has_value(), c.size.has_value()) << c.what;
    if (!frame) continue;
    EXPECT_EQ(frame->Width, c.size->first) << c.what;
    EXPECT_EQ(frame->Height, c.size->second) << c.what;
    EXPECT_EQ(frame->ExifBefore, c.exif) << c.what;
  }
}

// What follows a GIF's trailer is no part of it, and is never read.
TEST(PictureHeaders, AGifEndsWithItsTrailer) {
  fixtures::GifOptions options;
  options.globalTable = {{255, 0, 0}, {0, 0, 255}};
  const Bytes gif = fixtures::Gif(options);
  Bytes followed = gif;
  followed.resize(gif.size() + 1000000, 0);
  CountingStream stream(followed);
  cl::TPictureBytes bytes(stream);
  // The length stops at the trailer, and fewer than 20000 of the million-odd bytes are read.
  EXPECT_EQ(cl::GifLength(bytes), gif.size());
  EXPECT_LT(stream.read, 20000);
  // Cut before its trailer: all of it.
  const Bytes cut(gif.begin(), gif.end() - 3);
  cl::TPictureBytes cutBytes(cut.data(), cut.size());
  // A GIF with no trailer is taken to run to the end of its bytes.
  EXPECT_EQ(cl::GifLength(cutBytes), cut.size());
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'G', 'I', 'F', '8', '9', 'a', 0, 0};
  cl::TPictureBytes textBytes(text.data(), text.size());
  // Text that holds "GIF89a" anywhere but at the start is no GIF: its length is 0.
  EXPECT_EQ(cl::GifLength(textBytes), 0u);
}

TEST(PictureHeaders, ABitmapHeaderGivesItsSizeAndRowsAsStored) {
  const Bytes bmp = fixtures::Bmp24(5, 4, std::vector<fixtures::Rgb>(20));
  const std::optional<cl::TBmpHeader> header = cl::ReadBmpHeader(bmp.data(), bmp.size());
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->InfoSize, 40u);
  EXPECT_EQ(header->Width, 5);
  EXPECT_EQ(header->Height, 4);
  EXPECT_FALSE(header->TopDown);
  EXPECT_TRUE(header->Uncompressed());
  // Three rows padded to 16 bytes and a last one of 15.
  EXPECT_EQ(header->RowBytesNeeded(), 3 * 16 + 15);
  Bytes topDown = bmp;
  const auto negative = static_cast<std::uint32_t>(-4);
  // In a BMP the info header's height is at bytes 22 to 25, little-endian. Writing −4 there marks
  // the rows as stored top-down, and Height is still reported as 4.
  for (int i = 0; i < 4; ++i) topDown[22 + i] = static_cast<std::uint8_t>(negative >> (8 * i));
  const std::optional<cl::TBmpHeader> flipped = cl::ReadBmpHeader(topDown.data(), topDown.size());
  ASSERT_TRUE(flipped.has_value());
  EXPECT_TRUE(flipped->TopDown);
  EXPECT_EQ(flipped->Height, 4);
  // 33 bytes end past the 14-byte file header but inside the 40-byte info header.
  EXPECT_FALSE(cl::ReadBmpHeader(bmp.data(), 33).has_value());  // cut inside the info header
}

}  // namespace
