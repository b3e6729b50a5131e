/*
 * Holds an animated GIF as shared, immutable frames plus a per-object composite (colours and a
 * transparency mask) that is rebuilt one frame at a time. SetCurrentFrame first undoes the current
 * frame by its disposal, then draws the next one, and every change is recorded by Touch in two
 * rectangles. stale_ tells RefreshBitmaps which part of the cached bitmaps to update. changed_
 * tells Step which window area to repaint, mapped through the rectangle recorded by the last Draw.
 * The two factory functions at the end decide between this decoder, another one, or the error
 * picture.
 */
#include "html/images/gif/gif_image.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "html/images/image_unit.h"
#include "html/images/masks.h"
#include "platform/core/mul_div.h"
#include "platform/core/file_stream.h"
#include "platform/core/scheduler.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gdi_constants.h"
#include "platform/gui/picture_headers.h"

namespace html {

namespace {

// Colour written into the monochrome mask bitmap for a transparent pixel (mask_ value 1); opaque
// pixels get 0.
constexpr std::uint32_t White = 0x00FFFFFF;

bool IsEmpty(const cl::TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// An empty rectangle is the identity, so a stale or changed area that starts as {} just becomes
// the first area touched.
cl::TRect Union(const cl::TRect& a, const cl::TRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Where source pixels [from, to) of size land when drawn stretched to span
// pixels from origin: every destination pixel that reads one of them.
std::pair<std::int32_t, std::int32_t> Mapped(std::int32_t from, std::int32_t to, std::int32_t size, std::int32_t origin,
                                             std::int32_t span) {
  // The first pixel is rounded down and the end is rounded up, so a partly covered pixel is
  // included. Example: from 2, to 5, size 10, origin 100, span 20 gives first 4 and last
  // (100+9)/10 = 10, so {104, 110}.
  const std::int64_t first = std::int64_t{from} * span / size;
  const std::int64_t last = (std::int64_t{to} * span + size - 1) / size;
  return {origin + static_cast<std::int32_t>(first), origin + static_cast<std::int32_t>(last)};
}

std::unique_ptr<cl::TBitmap> BlankBitmap(std::int32_t width, std::int32_t height, int bitsPerPixel) {
  win::HBITMAP handle = win::CreateBitmap(width, height, bitsPerPixel);
  // Null when the bitmap cannot be made; callers treat a null picture as nothing to draw.
  if (handle == nullptr) return nullptr;
  auto bitmap = std::make_unique<cl::TBitmap>();
  bitmap->SetHandle(handle);
  return bitmap;
}

}  // namespace

TGIFImage::TGIFImage() = default;
TGIFImage::~TGIFImage() = default;

// Back to an empty image with no frames, bitmaps or pending areas; animate_, visible_, drawn_,
// Speed and LoopForever are not touched, and the next due step again only restarts the delay.
void TGIFImage::Clear() {
  frames_.reset();
  empty_ = true;
  refused_ = false;
  headerOnly_ = false;
  width_ = height_ = 0;
  loopCount_ = 1;
  loopCounter_ = 1;
  hasTransparency_ = false;
  colorBits_ = 0;
  currentFrame_ = 1;
  skipFirstStep_ = true;
  image_.clear();
  mask_.clear();
  savedImage_.clear();
  savedMask_.clear();
  picture_.reset();
  pictureMask_.reset();
  stale_ = changed_ = {};
}

std::int64_t TGIFImage::HeldBytes() const {
  std::int64_t bytes = 0;
  if (frames_)
    for (const GifFrame& frame : *frames_) bytes += static_cast<std::int64_t>(frame.Pixels.size());
  // Example for 100 x 50: 5000 pixels x 9 = 45000 bytes, plus a mask of (131/32 = 4) x 4 x 50 =
  // 800 bytes, because its rows are padded to 32 bits.
  const std::int64_t screen = std::int64_t{width_} * height_;
  // Composite colours and mask, the picture bitmap, the monochrome mask.
  bytes += screen * (4 + 1 + 4);
  if (hasTransparency_) bytes += (std::int64_t{width_} + 31) / 32 * 4 * height_;
  return bytes;
}

void TGIFImage::ResetComposite() {
  const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // The composite starts black and fully transparent, so pixels that no frame covers show through.
  image_.assign(pixels, 0);
  mask_.assign(pixels, 1);
  // Clearing the disposal-3 backup makes a later DisposeFrame skip the restore, because its size
  // check no longer matches.
  savedImage_.clear();
  savedMask_.clear();
  Touch(0, 0, width_, height_);
}

void TGIFImage::Touch(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const cl::TRect area{left, top, right, bottom};
  stale_ = Union(stale_, area);
  changed_ = Union(changed_, area);
}

void TGIFImage::DrawFrame() {
  if (empty_ || headerOnly_ || frameCount() == 0 || image_.empty()) return;
  const GifFrame& frame = Frame(currentFrame_);
  // Frames lie inside the picture (its size grows to cover them); the
  // clamps only guard the arithmetic.
  const std::int32_t right = std::min(width_, frame.FrameLeft + frame.FrameWidth);
  const std::int32_t bottom = std::min(height_, frame.FrameTop + frame.FrameHeight);
  const std::int32_t columns = right - frame.FrameLeft;
  if (columns <= 0 || bottom <= frame.FrameTop || frame.Pixels.empty()) return;
  // Disposal 3 needs what lies under the frame, so it is saved row by row, columns wide, before
  // the frame overwrites it.
  if (frame.Disposal == 3) {
    savedImage_.clear();
    savedMask_.clear();
    for (std::int32_t y = frame.FrameTop; y < bottom; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * width_ + frame.FrameLeft;
      savedImage_.insert(savedImage_.end(), image_.begin() + at, image_.begin() + at + columns);
      savedMask_.insert(savedMask_.end(), mask_.begin() + at, mask_.begin() + at + columns);
    }
  }
  for (std::int32_t y = frame.FrameTop; y < bottom; ++y) {
    // The frame's rows are FrameWidth apart even where the clamp leaves fewer columns to copy.
    const std::uint8_t* in = frame.Pixels.data() + static_cast<std::size_t>(y - frame.FrameTop) * frame.FrameWidth;
    std::uint32_t* out = image_.data() + static_cast<std::size_t>(y) * width_ + frame.FrameLeft;
    std::uint8_t* maskOut = mask_.data() + static_cast<std::size_t>(y) * width_ + frame.FrameLeft;
    // Transparent indices leave both colour and mask as they were, so earlier frames show through;
    // every other pixel becomes opaque.
    if (frame.Transparent) {
      for (std::int32_t x = 0; x < columns; ++x)
        if (in[x] != frame.TransparentIndex) {
          out[x] = frame.Colors[in[x]];
          maskOut[x] = 0;
        }
    } else {
      for (std::int32_t x = 0; x < columns; ++x) out[x] = frame.Colors[in[x]];
      std::fill(maskOut, maskOut + columns, std::uint8_t{0});
    }
  }
  Touch(frame.FrameLeft, frame.FrameTop, right, bottom);
}

void TGIFImage::DisposeFrame() {
  if (empty_ || headerOnly_ || frameCount() == 0 || image_.empty()) return;
  const GifFrame& frame = Frame(currentFrame_);
  const std::int32_t right = std::min(width_, frame.FrameLeft + frame.FrameWidth);
  const std::int32_t bottom = std::min(height_, frame.FrameTop + frame.FrameHeight);
  const std::int32_t columns = right - frame.FrameLeft;
  if (columns <= 0 || bottom <= frame.FrameTop) return;
  // Disposal 2 clears the frame's area to black, and to transparent only when the image has
  // transparency at all. Disposal 3 restores the backup only when it has exactly the area's size.
  // Any other value keeps the frame, and nothing is touched.
  if (frame.Disposal == 2) {
    for (std::int32_t y = frame.FrameTop; y < bottom; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * width_ + frame.FrameLeft;
      std::fill_n(image_.begin() + at, columns, 0u);
      if (hasTransparency_) std::fill_n(mask_.begin() + at, columns, std::uint8_t{1});
    }
  } else if (frame.Disposal == 3 &&
             savedImage_.size() == static_cast<std::size_t>(columns) * (bottom - frame.FrameTop)) {
    for (std::int32_t y = frame.FrameTop; y < bottom; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * width_ + frame.FrameLeft;
      const std::size_t from = static_cast<std::size_t>(y - frame.FrameTop) * columns;
      std::copy_n(savedImage_.begin() + from, columns, image_.begin() + at);
      std::copy_n(savedMask_.begin() + from, columns, mask_.begin() + at);
    }
  } else {
    return;  // left as it is
  }
  Touch(frame.FrameLeft, frame.FrameTop, right, bottom);
}

void TGIFImage::SetCurrentFrame(std::int32_t index) {
  // The check compares the index as given, before wrapping. Example with 5 frames: 6 wraps to 1
  // and 0 to 5, and each of those still disposes and redraws.
  if (index == currentFrame_ || frameCount() == 0) return;
  DisposeFrame();
  if (index > frameCount()) index = 1;
  if (index <= 0) index = frameCount();
  currentFrame_ = index;
  DrawFrame();
}

void TGIFImage::SetFirstFrame() {
  if (empty_ || headerOnly_) return;
  ResetComposite();
  currentFrame_ = 1;
  DrawFrame();
}

void TGIFImage::SetDelayFromFrame() {
  // The frame delay is scaled by 100/Speed, so Speed 200 halves it and 50 doubles it; it is never
  // below 1.
  const std::int32_t delay = win::MulDiv(Frame(currentFrame_).Delay, 100, Speed);
  currentDelay_ = std::max(1, delay);
}

void TGIFImage::SetAnimate(bool on) {
  if (on == animate_) return;
  animate_ = on;
  // Any switch, on or off, restarts the loop count; turning on with several frames restarts the
  // clock, so the current frame gets its full delay.
  loopCounter_ = 1;
  if (on && frameCount() > 1) {
    SetDelayFromFrame();
    lastStepTime_ = win::GetTickCount();
  }
}

std::optional<cl::TRect> TGIFImage::Step() {
  if (!animate_ || empty_ || headerOnly_ || frameCount() < 2) return std::nullopt;
  const std::uint32_t now = win::GetTickCount();
  // Unsigned difference: the tick counter wraps.
  if (now - lastStepTime_ < static_cast<std::uint32_t>(currentDelay_)) return std::nullopt;
  lastStepTime_ = now;
  // A loop count of 0 or less never stops. Example with loop count 3: the counter goes 1 to 2 and
  // 2 to 3 at the last frame, and at the third arrival it is 3, so the animation stops on the last
  // frame after three passes.
  if (!LoopForever && loopCount_ > 0 && currentFrame_ == frameCount()) {
    if (loopCounter_ >= loopCount_) {
      SetAnimate(false);  // the last frame stays
      return std::nullopt;
    }
    ++loopCounter_;
  }
  std::optional<cl::TRect> changed;
  // Only the first due step after creation or Clear skips the advance, so frame 1 is shown for a
  // full delay measured from when it started.
  if (skipFirstStep_) {
    skipFirstStep_ = false;
  } else {
    // SetCurrentFrame touches both the disposed area and the newly drawn one, so changed_ ends up
    // covering both.
    changed_ = {};
    SetCurrentFrame(currentFrame_ + 1);
    // Only the window pixels that show the part the frames touched.
    cl::TRect area{drawn_.Left, drawn_.Top, drawn_.Left, drawn_.Top};
    if (!IsEmpty(changed_) && !IsEmpty(drawn_) && width_ > 0 && height_ > 0) {
      std::tie(area.Left, area.Right) = Mapped(changed_.Left, changed_.Right, width_, drawn_.Left, drawn_.Width());
      std::tie(area.Top, area.Bottom) = Mapped(changed_.Top, changed_.Bottom, height_, drawn_.Top, drawn_.Height());
    }
    changed = area;
  }
  // The next wait is taken from the frame now shown.
  SetDelayFromFrame();
  return changed;
}

void TGIFImage::RefreshBitmaps() {
  // A missing bitmap or one of another size is made anew together with its mask, and everything
  // becomes stale. If making it fails, stale_ stays full so the next call tries again.
  if (!picture_ || picture_->Width() != width_ || picture_->Height() != height_) {
    picture_ = BlankBitmap(width_, height_, 32);
    pictureMask_.reset();
    stale_ = {0, 0, width_, height_};
  }
  if (!picture_) return;
  if (hasTransparency_ && !pictureMask_) {
    pictureMask_ = BlankBitmap(width_, height_, 1);
    stale_ = {0, 0, width_, height_};
  }
  const cl::TRect area{std::max(0, stale_.Left), std::max(0, stale_.Top), std::min(width_, stale_.Right),
                       std::min(height_, stale_.Bottom)};
  // stale_ is cleared before the copy, so a failed copy is not retried.
  stale_ = {};
  if (IsEmpty(area)) return;
  const std::size_t first = static_cast<std::size_t>(area.Top) * width_ + area.Left;
  // The area lies inside the picture, made at the image's size: the copy cannot fail.
  static_cast<void>(win::SetBitmapPixels(picture_->Handle(), area.Left, area.Top, area.Width(), area.Height(),
                                         image_.data() + first, width_));
  if (!pictureMask_) return;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(area.Width()));
  // The mask goes row by row, turning bytes into white or black pixels in one row buffer reused
  // for every row.
  for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
    const std::uint8_t* in = mask_.data() + static_cast<std::size_t>(y) * width_ + area.Left;
    std::transform(in, in + area.Width(), row.begin(), [](std::uint8_t m) { return m ? White : 0u; });
    static_cast<void>(
        win::SetBitmapPixels(pictureMask_->Handle(), area.Left, y, area.Width(), 1, row.data(), area.Width()));
  }
}

void TGIFImage::Draw(cl::TCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // The window rectangle is recorded before any check so that Step can map changes to it even
  // while there is nothing to draw.
  drawn_ = {x, y, x + width, y + height};
  visible_ = true;
  shown_ = true;
  if (empty_ || headerOnly_ || frameCount() == 0 || image_.empty()) return;
  RefreshBitmaps();
  if (!picture_) return;
  // COLORONCOLOR drops pixels instead of blending them when stretching, so mask and picture stay
  // aligned.
  canvas.SetStretchBltMode(win::COLORONCOLOR);
  if (hasTransparency_ && pictureMask_)
    DrawMasked(canvas, *picture_, *pictureMask_, x, y, width, height);
  else
    canvas.StretchDraw({x, y, x + width, y + height}, *picture_);
}

cl::TBitmap* TGIFImage::CurrentFrameBitmap() {
  if (empty_ || headerOnly_ || image_.empty()) return nullptr;
  RefreshBitmaps();
  return picture_.get();
}

cl::TBitmap* TGIFImage::CurrentFrameMask() {
  // Null for an opaque image or when no picture bitmap could be made.
  if (!hasTransparency_ || !CurrentFrameBitmap()) return nullptr;
  return pictureMask_.get();
}

std::unique_ptr<TAnimatedImage> TGIFImage::CreateCopy() const {
  auto copy = std::make_unique<TGIFImage>();
  // The copy takes the settings and timing but not the frame position or loop counter: it composes
  // frame 1 on its own vectors, and only frames_ is shared.
  copy->isCopy_ = true;
  copy->Speed = Speed;
  copy->LoopForever = LoopForever;
  if (empty_ || headerOnly_) return copy;
  copy->frames_ = frames_;
  copy->empty_ = false;
  copy->width_ = width_;
  copy->height_ = height_;
  copy->loopCount_ = loopCount_;
  copy->hasTransparency_ = hasTransparency_;
  copy->colorBits_ = colorBits_;
  copy->animate_ = animate_;
  copy->visible_ = visible_;
  copy->currentDelay_ = currentDelay_;
  copy->lastStepTime_ = lastStepTime_;
  copy->ResetComposite();
  copy->DrawFrame();
  return copy;
}

std::unique_ptr<TGIFImage> CreateAnimatedGifFromMemory(const std::uint8_t* data, std::size_t size,
                                                       bool& useOtherDecoder) {
  // Until the bytes prove to be an animated GIF, any failure hands them to the other decoder.
  useOtherDecoder = true;
  auto image = std::make_unique<TGIFImage>();
  if (!image->CountFrames(data, size)) {
    // A refusal for size is the one count failure that sets useOtherDecoder to false, so the error
    // picture shows instead of the other decoder trying.
    useOtherDecoder = !image->Refused();
    return nullptr;
  }
  // A single-frame GIF returns null with useOtherDecoder still true.
  if (!image->Animated()) return nullptr;
  image->SetAnimate(false);
  image->SetVisible(false);
  // From here on the bytes are an animated GIF, so any failure shows the error picture.
  useOtherDecoder = false;
  if (image->Load(data, size)) return image;
  // Taken as memory running short, as a decode that fails after a good count.
  if (ImageUnit().Started) BitmapList().PurgeIdle();
  return nullptr;
}

std::unique_ptr<TGIFImage> CreateAnimatedGifFromFile(const std::string& fileName, bool& useOtherDecoder) {
  useOtherDecoder = true;
  std::vector<std::uint8_t> bytes;
  try {
    cl::TFileStream file(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
    cl::TPictureBytes picture(file);
    // The GIF's own bytes only: what follows its trailer is never read.
    const std::uint64_t size = cl::GifLength(picture);
    // Empty files and files above 1 GiB are given to the other decoder without being read.
    if (size == 0 || size > std::uint64_t{1} << 30) return nullptr;
    bytes.resize(static_cast<std::size_t>(size));
    if (!picture.ReadExactly(0, bytes.data(), bytes.size())) return nullptr;
  } catch (const std::exception&) {
    return nullptr;  // the other decoder reports the file
  }
  return CreateAnimatedGifFromMemory(bytes.data(), bytes.size(), useOtherDecoder);
}

}  // namespace html
