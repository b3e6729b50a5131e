/*
 * Holds a picture as an owned bitmap handle with an optional owned palette, and reads width,
 * height and monochrome state from the image inside the handle, so a bitmap without an image
 * reports 0 by 0 and not monochrome. Resizing and colour changes build a new bitmap, copy pixels
 * into it and only then swap it in. Every loading path checks the BMP header against the real byte
 * count before Qt decodes, then hands the image to TakeImage.
 */
#include "platform/gui/bitmap.h"

#include <QImageReader>

#include "platform/core/exception.h"
#include "platform/core/file_stream.h"
#include "platform/core/stream.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_impl.h"
#include "platform/gui/picture_budget.h"
#include "platform/gui/picture_device.h"
#include "platform/gui/qt_bridge.h"

namespace cl {

TBitmap::TBitmap() = default;

// The canvas, whose target points back at this bitmap, is released before the other members are
// destroyed.
TBitmap::~TBitmap() {
  canvas_.reset();
}

int32_t TBitmap::Width() const { return handle_ ? handle_->image.width() : 0; }
int32_t TBitmap::Height() const { return handle_ ? handle_->image.height() : 0; }

bool TBitmap::Monochrome() const { return handle_ && handle_->image.format() == QImage::Format_Mono; }

void TBitmap::SetSize(int32_t width, int32_t height) {
  if (width == Width() && height == Height()) return;
  if (width <= 0 || height <= 0) {
    handle_.reset();
    return;
  }
  // The new image starts uncleared and is then filled: white for colour, and index 1 for
  // monochrome, the value SetMonochrome gives white. The overlapping top-left part is then copied,
  // so a 100x50 bitmap resized to 80x60 keeps 80x50 pixels and gains 10 filled rows.
  win::UniqueBitmap resized(win::CreateUnclearedBitmap(width, height, Monochrome() ? 1 : 32));
  if (!resized) throw Exception("Out of system resources");
  QImage& image = resized->image;
  image.fill(Monochrome() ? 1 : qRgb(255, 255, 255));
  if (handle_) {
    const QImage& old = handle_->image;
    for (int y = 0; y < std::min(height, old.height()); ++y)
      for (int x = 0; x < std::min(width, old.width()); ++x) {
        if (image.format() == QImage::Format_Mono)
          image.setPixel(x, y, old.pixelIndex(x, y));
        else
          image.setPixel(x, y, old.pixel(x, y));
      }
  }
  handle_ = std::move(resized);
}

void TBitmap::SetMonochrome(bool monochrome) {
  // Without an image nothing changes and no monochrome setting is kept, since the state is read
  // from the image.
  if (monochrome == Monochrome() || !handle_) return;
  const QImage& old = handle_->image;
  win::UniqueBitmap converted(win::CreateBitmap(old.width(), old.height(), monochrome ? 1 : 32));
  if (!converted) throw Exception("Out of system resources");
  for (int y = 0; y < old.height(); ++y)
    for (int x = 0; x < old.width(); ++x) {
      // Only pure white becomes 1, with alpha ignored; 0xFFFEFEFE becomes 0.
      if (monochrome)
        converted->image.setPixel(x, y, (old.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0);
      else
        converted->image.setPixel(x, y, old.pixel(x, y));
    }
  handle_ = std::move(converted);
}

void TBitmap::SetHandle(win::HBITMAP handle) {
  // Resetting to the pointer already held would free the very handle being taken, so that case
  // returns early.
  if (handle == handle_.get()) return;
  handle_.reset(handle);
}

void TBitmap::SetPalette(win::HPALETTE palette) {
  if (palette == palette_.get()) return;
  palette_.reset(palette);
}

TCanvas& TBitmap::Canvas() {
  // Made once, on first use, and kept for the bitmap's whole life.
  if (!canvas_) {
    auto target = std::make_unique<TCanvas::Target>();
    target->kind = TCanvas::Target::Kind::Bitmap;
    target->owner = this;
    canvas_ = CanvasAccess::Create(std::move(target));
  }
  return *canvas_;
}

namespace {

// Qt's reader would make every pixel a hostile header claims: the header is
// judged first, against the bytes there are, and the reader then takes only
// the bytes it asks for.
QImage ReadBitmapFile(TPictureBytes& bytes) {
  std::uint8_t head[BmpFileHeaderBytes + 20];
  const std::optional<TBmpHeader> header = ReadBmpHeader(head, bytes.Read(0, head, sizeof head));
  if (!header || !BmpClaimIsPlausible(*header, bytes.Size())) throw Exception("Bitmap image is not valid");
  TPictureDevice device(bytes, bytes.Size());
  QImageReader reader(&device, "BMP");
  QImage image = reader.read();
  if (image.isNull()) throw Exception("Bitmap image is not valid");
  return image;
}

// The bitmap takes the picture and, for a table of colours, its palette.
void TakeImage(TBitmap& bitmap, const QImage& image) {
  win::UniquePalette palette;
  const QList<QRgb> table = image.colorTable();
  // Only indexed images that are not one-bit, with at most 256 colours, get a palette; for any
  // other image the bitmap's palette is set to none.
  if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB && !table.isEmpty() &&
      table.size() <= 256) {
    std::vector<win::PALETTEENTRY> entries;
    for (const QRgb c : table)
      entries.push_back({static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                         static_cast<uint8_t>(qBlue(c)), 0});
    palette.reset(win::CreatePalette(0x300, entries));
  }
  // Both are built before either is handed over, so a failure here throws with the bitmap
  // unchanged and the palette freed by its owner.
  win::UniqueBitmap handle(win::CreateBitmapFromImage(image));
  if (!handle) throw Exception("Bitmap image is not valid");
  bitmap.SetHandle(handle.release());
  bitmap.SetPalette(palette.release());
}

}  // namespace

void TBitmap::LoadFromMemory(const void* data, std::size_t size) {
  TPictureBytes bytes(static_cast<const std::uint8_t*>(data), size);
  TakeImage(*this, ReadBitmapFile(bytes));
}

void TBitmap::LoadFromStream(TStream& stream) {
  const int64_t rest = stream.Size() - stream.Position();
  // The remaining bytes must fit ReadBuffer's 32-bit count, and an empty rest is rejected before
  // any reading.
  if (rest <= 0 || rest > 0x7FFFFFFF) throw Exception("Bitmap image is not valid");
  std::vector<char> data(static_cast<size_t>(rest));
  stream.ReadBuffer(data.data(), static_cast<int32_t>(rest));
  LoadFromMemory(data.data(), data.size());
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  TPictureBytes bytes(file);
  TakeImage(*this, ReadBitmapFile(bytes));
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  SetHandle(win::CopyBitmap(source.Handle()));
  // A source without palette entries leaves the copy with no palette.
  std::vector<win::PALETTEENTRY> entries(static_cast<size_t>(win::PaletteEntryCount(source.Palette())));
  if (!entries.empty()) win::GetPaletteEntries(source.Palette(), 0, static_cast<int>(entries.size()), entries.data());
  SetPalette(entries.empty() ? nullptr : win::CreatePalette(0x300, entries));
}

}  // namespace cl
