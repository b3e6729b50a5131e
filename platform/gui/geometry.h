#pragma once

#include <cstdint>

namespace cl {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Windows' rectangle: the right and bottom edges lie outside it.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

// rect moved wholly into area where it fits; along an axis where it does
// not, its left or top edge on the area's, so that its start stays in view.
inline TRect KeptWithin(const TRect& rect, const TRect& area) {
  const auto start = [](int32_t at, int32_t extent, int32_t low, int32_t high) {
    if (at + extent > high) at = high - extent;
    return at < low ? low : at;
  };
  return Bounds(start(rect.Left, rect.Width(), area.Left, area.Right),
                start(rect.Top, rect.Height(), area.Top, area.Bottom), rect.Width(), rect.Height());
}

}  // namespace cl
