/*
 * Decides whether a picture's claimed size may be decoded at all. The pixel count and the byte
 * size are checked against the budget limits. For a Windows bitmap with uncompressed rows, the
 * file must also hold, after the pixel offset, every row byte the header claims.
 */
#include "platform/gui/picture_budget.h"

namespace cl {

bool FitsPictureBudget(int64_t width, int64_t height, int64_t bytesPerPixel) {
  if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return false;
  // Each factor alone is checked first, so the products cannot overflow.
  if (width > MaxPicturePixels || height > MaxPicturePixels) return false;
  const int64_t pixels = width * height;
  return pixels <= MaxPicturePixels && pixels <= MaxPictureBytes / bytesPerPixel;
}

bool BmpClaimIsPlausible(const uint8_t* data, std::size_t size) {
  const std::optional<TBmpHeader> header = ReadBmpHeader(data, size);
  return header && BmpClaimIsPlausible(*header, size);
}

bool BmpClaimIsPlausible(const TBmpHeader& header, std::uint64_t fileSize) {
  if (!FitsPictureBudget(header.Width, header.Height)) return false;
  if (!header.Uncompressed()) return true;
  const std::int64_t needed = header.RowBytesNeeded();
  const std::uint64_t offset = header.PixelOffset;
  // A pixel offset at or past the file's end leaves 0 bytes held, so any claimed rows fail.
  const auto held = offset < fileSize ? static_cast<std::int64_t>(fileSize - offset) : 0;
  return needed >= 0 && needed <= held;
}

}  // namespace cl
