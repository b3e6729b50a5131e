#include "html/images/image_size_probe.h"

#include <cstring>
#include <vector>

#include "html/images/image_sniff.h"
#include "platform/core/read_only_file_stream.h"
#include "platform/gui/picture_budget.h"

namespace html {

namespace {

std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// Headers are read from this many first bytes; a JPEG's frame header may
// follow colour profiles and thumbnails, so it is looked for further on, and
// one that lies further still is decoded to learn its size.
constexpr std::size_t ProbeBytes = 4 * 1024;
constexpr std::size_t JpegProbeBytes = 64 * 1024;

std::optional<TPictureSize> Checked(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel = 4) {
  if (width <= 0 || height <= 0 || !cl::FitsPictureBudget(width, height, bytesPerPixel)) return std::nullopt;
  return TPictureSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::optional<TPictureSize> PngSize(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 33 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0 ||
      Be32(data + 8) < 13)
    return std::nullopt;
  // Deep channels are held at eight bytes a pixel while decoding.
  return Checked(Be32(data + 16), Be32(data + 20), data[24] > 8 ? 8 : 4);
}

std::optional<TPictureSize> JpegSize(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 2;
  while (pos + 4 <= size) {
    if (data[pos] != 0xFF) return std::nullopt;
    const std::uint8_t marker = data[pos + 1];
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    const std::size_t length = Be16(data + pos + 2);
    if (marker == 0xE1 && pos + 10 <= size && std::memcmp(data + pos + 4, "Exif", 4) == 0) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (pos + 9 > size) return std::nullopt;
      return Checked(Be16(data + pos + 7), Be16(data + pos + 5));
    }
    if (marker == 0xDA || length < 2) return std::nullopt;
    pos += 2 + length;
  }
  return std::nullopt;
}

std::optional<TPictureSize> BmpSize(const std::uint8_t* data, std::size_t size) {
  if (size < 26 || Le32(data + 14) < 40) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Le32(data + 18));
  const auto height = static_cast<std::int32_t>(Le32(data + 22));
  // Rows stored top down give a negative height.
  if (height == INT32_MIN) return std::nullopt;
  return Checked(width, height < 0 ? -std::int64_t{height} : height);
}

// Every chunk's data and CRC lie within the file up to IEND, and the IDAT
// data could hold the rows the header claims; the walk reads chunk headers
// only.
bool PngChunksComplete(cl::TStream& file, std::int64_t fileSize, const std::uint8_t* head) {
  // Deflate turns at most 1032 bytes out of one it reads.
  constexpr std::int64_t DeflateMaxRatio = 1032;
  static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
  const std::uint8_t colourType = head[25];
  if (colourType > 6 || channels[colourType] == 0) return false;
  const std::int64_t rawBytes =
      std::int64_t{Be32(head + 16)} * Be32(head + 20) * head[24] * channels[colourType] / 8;
  std::int64_t pos = 8, compressed = 0;
  while (pos + 12 <= fileSize) {
    std::uint8_t chunk[8];
    file.SetPosition(pos);
    if (file.Read(chunk, 8) != 8) return false;
    const std::int64_t length = Be32(chunk);
    if (pos + 12 + length > fileSize) return false;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return compressed > 0 && rawBytes <= DeflateMaxRatio * (compressed + 1);
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) compressed += length;
    pos += 12 + length;
  }
  return false;
}

}  // namespace

std::optional<TPictureSize> ProbePictureSize(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  switch (SniffImageType(data, size)) {
    case itPng: return PngSize(data, size);
    case itJpeg: return JpegSize(data, size);
    case itBmp: return BmpSize(data, size);
    default: return std::nullopt;
  }
}

std::optional<TPictureSize> ProbePictureFileSize(const std::string& fileName) {
  try {
    cl::TReadOnlyFileStream file(fileName);
    const std::int64_t fileSize = file.Size();
    std::vector<std::uint8_t> head(ProbeBytes);
    std::int32_t read = file.Read(head.data(), static_cast<std::int32_t>(head.size()));
    if (read <= 0) return std::nullopt;
    std::optional<TPictureSize> size = ProbePictureSize(head.data(), static_cast<std::size_t>(read));
    if (!size && static_cast<std::size_t>(read) == ProbeBytes &&
        SniffImageType(head.data(), head.size()) == itJpeg) {
      head.resize(JpegProbeBytes);
      file.SetPosition(0);
      read = file.Read(head.data(), static_cast<std::int32_t>(head.size()));
      if (read <= 0) return std::nullopt;
      size = ProbePictureSize(head.data(), static_cast<std::size_t>(read));
    }
    const auto headSize = static_cast<std::size_t>(read);
    if (!size) return std::nullopt;
    // A file that is cut short or holds far too little for its claim fails to
    // decode: it is decoded now, so that it is laid out as a broken picture.
    switch (SniffImageType(head.data(), headSize)) {
      case itPng:
        if (!PngChunksComplete(file, fileSize, head.data())) return std::nullopt;
        break;
      case itBmp:
        // Only the headers are read; the size is the whole file's.
        if (headSize < 54 || !cl::BmpClaimIsPlausible(head.data(), static_cast<std::size_t>(fileSize)))
          return std::nullopt;
        break;
      default: break;
    }
    return size;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace html
