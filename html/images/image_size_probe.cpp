#include "html/images/image_size_probe.h"

#include <cstring>
#include <vector>

#include "html/images/image_sniff.h"
#include "html/images/read_only_file_stream.h"
#include "platform/gui/picture_budget.h"

namespace html {

namespace {

std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// Headers are read from this many first bytes; a JPEG whose frame header
// lies further on is decoded to learn its size.
constexpr std::size_t ProbeBytes = 64 * 1024;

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
    TReadOnlyFileStream file(fileName);
    std::vector<std::uint8_t> head(ProbeBytes);
    const std::int32_t read = file.Read(head.data(), static_cast<std::int32_t>(head.size()));
    if (read <= 0) return std::nullopt;
    return ProbePictureSize(head.data(), static_cast<std::size_t>(read));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace html
