#include "html/images/image_size_probe.h"

#include <cstring>

#include "html/images/image_sniff.h"
#include "platform/core/file_stream.h"
#include "platform/gui/picture_budget.h"
#include "platform/gui/picture_headers.h"

namespace html {

namespace {

// Enough first bytes for every header but a JPEG's, whose frame header is
// found by walking its markers.
constexpr std::size_t HeadBytes = 64;

std::optional<TPictureSize> Checked(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel = 4) {
  if (width <= 0 || height <= 0 || !cl::FitsPictureBudget(width, height, bytesPerPixel)) return std::nullopt;
  return TPictureSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::optional<TPictureSize> Probe(cl::TPictureBytes& bytes) {
  std::uint8_t head[HeadBytes];
  const std::size_t got = bytes.Read(0, head, sizeof head);
  switch (SniffImageType(head, got)) {
    case itPng: {
      const std::optional<cl::TPngHeader> header = cl::ReadPngHeader(head, got);
      // Deep channels are held at eight bytes a pixel while decoding.
      if (!header) return std::nullopt;
      return Checked(header->Width, header->Height, header->BitDepth > 8 ? 8 : 4);
    }
    case itJpeg: {
      const std::optional<cl::TJpegFrame> frame = cl::FindJpegFrame(bytes);
      if (!frame || frame->ExifBefore) return std::nullopt;
      return Checked(frame->Width, frame->Height);
    }
    case itBmp: {
      // The decoder reads bitmaps with a full header only.
      const std::optional<cl::TBmpHeader> header = cl::ReadBmpHeader(head, got);
      if (!header || header->InfoSize < 40) return std::nullopt;
      return Checked(header->Width, header->Height);
    }
    default: return std::nullopt;
  }
}

// A PNG ends with its IEND chunk; one that does not is cut short (or has
// something after its end) and is decoded now rather than trusted.
bool EndsWithIend(cl::TPictureBytes& bytes) {
  static const std::uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  std::uint8_t tail[sizeof iend];
  return bytes.Size() >= sizeof tail && bytes.ReadExactly(bytes.Size() - sizeof tail, tail, sizeof tail) &&
         std::memcmp(tail, iend, sizeof iend) == 0;
}

}  // namespace

std::optional<TPictureSize> ProbePictureSize(const std::uint8_t* data, std::size_t size) {
  cl::TPictureBytes bytes(data, size);
  return Probe(bytes);
}

std::optional<TPictureSize> ProbePictureFileSize(const std::string& fileName) {
  try {
    cl::TFileStream file(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
    cl::TPictureBytes bytes(file);
    const std::optional<TPictureSize> size = Probe(bytes);
    if (!size) return std::nullopt;
    // A file cut short fails to decode: it is decoded now, so that it is laid
    // out as a broken picture. What the file cannot tell from its ends and
    // its size, the decode judges.
    std::uint8_t head[HeadBytes];
    const std::size_t got = bytes.Read(0, head, sizeof head);
    switch (SniffImageType(head, got)) {
      case itPng:
        if (!EndsWithIend(bytes)) return std::nullopt;
        break;
      case itBmp: {
        const std::optional<cl::TBmpHeader> header = cl::ReadBmpHeader(head, got);
        if (!header || !cl::BmpClaimIsPlausible(*header, bytes.Size())) return std::nullopt;
        break;
      }
      default: break;
    }
    return size;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace html
