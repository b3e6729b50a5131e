#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace html {

struct TPictureSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The size a still picture will decode to, read from its header alone (PNG
// IHDR, JPEG start of frame, Windows bitmap header), so that layout can place
// it before any pixel is made. Nothing when the header does not say for
// certain: a GIF (it may be animated), a header that is cut short or claims
// more than the picture budget, a JPEG whose Exif data may turn it.
std::optional<TPictureSize> ProbePictureSize(const std::uint8_t* data, std::size_t size);
// The same from a file, reading its header only (and a JPEG's marker headers
// up to its frame). Nothing, too, for a file whose ends show it cut short: a
// PNG that does not end with its IEND chunk, a bitmap shorter than its rows.
std::optional<TPictureSize> ProbePictureFileSize(const std::string& fileName);

}  // namespace html
