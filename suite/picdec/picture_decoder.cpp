#include "suite/picdec/picture_decoder.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/core/file_stream.h"
#include "platform/gui/picture_budget.h"
#include "platform/gui/picture_device.h"
#include "platform/gui/qt_bridge.h"
#include "suite/picdec/header_guard.h"

namespace picdec {

namespace {

// Only uncompressed Windows bitmaps (BI_RGB, BI_BITFIELDS) with a full header.
bool BmpIsSupported(cl::TPictureBytes& bytes) {
  uint8_t head[cl::BmpFileHeaderBytes + 20];
  const std::optional<cl::TBmpHeader> header = cl::ReadBmpHeader(head, bytes.Read(0, head, sizeof head));
  return header && header->InfoSize >= 40 && header->Uncompressed();
}

// The bytes a reader of the kind may take. Qt's GIF reader goes on to the end
// of what it is given; a GIF ends with its trailer.
uint64_t PictureLength(Kind kind, cl::TPictureBytes& bytes) {
  if (kind != Kind::Gif) return bytes.Size();
  const uint64_t length = cl::GifLength(bytes);
  return length > 0 ? length : bytes.Size();
}

bool Continue(const Request& request) { return request.progress == nullptr || request.progress() != 0; }

// The decoded picture as opaque RGB32: the colours of a real palette keep
// their RGB (a transparent entry stays its colour, so masks can be made from
// it), other translucent pixels are laid on white. A greyscale PNG's table is
// the reader's own: its transparent grey comes back as transparent black.
QImage Flatten(QImage image, bool realPalette) {
  if (!image.colorTable().isEmpty() && !realPalette) image = image.convertToFormat(QImage::Format_ARGB32);
  if (!image.colorTable().isEmpty()) {
    QList<QRgb> table = image.colorTable();
    for (QRgb& c : table) c = qRgb(qRed(c), qGreen(c), qBlue(c));
    image.setColorTable(table);
    return image.convertToFormat(QImage::Format_RGB32);
  }
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

std::vector<QRgb> CubeTable() {
  std::vector<QRgb> table;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) table.push_back(qRgb(r * 51, g * 51, b * 51));
  return table;
}

std::vector<QRgb> VgaTable() {
  return {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
          0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
}

// The colours a picture of depth 8 or less is reduced to.
std::vector<QRgb> TargetTable(const Request& request, const QImage& decoded) {
  if (request.depth <= 4) return VgaTable();
  const int count = win::PaletteEntryCount(request.palette);
  if (count > 0) {
    std::vector<win::PALETTEENTRY> entries(static_cast<size_t>(count));
    win::GetPaletteEntries(request.palette, 0, count, entries.data());
    std::vector<QRgb> table;
    for (const auto& e : entries) table.push_back(qRgb(e.peRed, e.peGreen, e.peBlue));
    return table;
  }
  const QList<QRgb> own = decoded.colorTable();
  if (!own.isEmpty() && own.size() <= 256) {
    std::vector<QRgb> table;
    for (const QRgb c : own) table.push_back(qRgb(qRed(c), qGreen(c), qBlue(c)));
    return table;
  }
  return CubeTable();
}

// The colour that a GIF frame's transparent index names, found by walking the
// blocks; nullopt when the frame has none.
std::optional<QRgb> GifTransparentColour(cl::TPictureBytes& bytes, int frame) {
  uint8_t head[cl::GifScreenBytes];
  const std::optional<cl::TGifScreen> screen = cl::ReadGifScreen(head, bytes.Read(0, head, sizeof head));
  if (!screen) return std::nullopt;
  auto tableAt = [&](uint64_t at, uint32_t entries, int index) -> std::optional<QRgb> {
    uint8_t c[3];
    if (static_cast<uint32_t>(index) >= entries || !bytes.ReadExactly(at + 3 * static_cast<uint64_t>(index), c, 3))
      return std::nullopt;
    return qRgb(c[0], c[1], c[2]);
  };
  int transparentIndex = -1;
  cl::TGifBlocks blocks(bytes, *screen);
  cl::TGifBlock block;
  for (int image = 0; blocks.Next(block) && block.What != cl::TGifBlock::Kind::Other;) {
    if (block.What == cl::TGifBlock::Kind::Extension) {
      const uint8_t* control = block.FirstSubBlock;
      if (block.Label == 0xF9 && block.FirstSubBlockRead >= 5 && control[0] >= 4)
        transparentIndex = (control[1] & 1) ? control[4] : -1;
      continue;
    }
    if (image == frame) {
      if (transparentIndex < 0) return std::nullopt;
      return block.LocalEntries > 0 ? tableAt(block.LocalTableOffset, block.LocalEntries, transparentIndex)
                                    : tableAt(cl::GifScreenBytes, screen->GlobalEntries, transparentIndex);
    }
    transparentIndex = -1;
    ++image;
  }
  return std::nullopt;
}

// 1 where the picture is more than half transparent.
win::HBITMAP TransparencyMask(const QImage& decoded) {
  const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
  win::UniqueBitmap mask(win::CreateBitmap(argb.width(), argb.height(), 1));
  if (!mask) return nullptr;
  QImage& bits = mask->image;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* out = bits.scanLine(y);
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(in[x]) < 128) out[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
  }
  return mask.release();
}

// A PNG whose header gives colour type 3: its table is the file's palette.
bool IsPalettePng(cl::TPictureBytes& bytes) {
  uint8_t head[cl::PngHeaderBytes];
  const std::optional<cl::TPngHeader> header = cl::ReadPngHeader(head, bytes.Read(0, head, sizeof head));
  return header && header->ColourType == 3;
}

int Nearest(const std::vector<QRgb>& table, QRgb colour) {
  int best = 0, bestDistance = INT32_MAX;
  for (size_t i = 0; i < table.size(); ++i) {
    const int dr = qRed(table[i]) - qRed(colour), dg = qGreen(table[i]) - qGreen(colour),
              db = qBlue(table[i]) - qBlue(colour);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

const char* FormatName(Kind kind) {
  switch (kind) {
    case Kind::Bmp: return "BMP";
    case Kind::Gif: return "GIF";
    case Kind::Jpeg: return "JPEG";
    default: return "PNG";
  }
}

}  // namespace

int16_t Decode(Kind kind, cl::TPictureBytes& bytes, const Request& request, Decoded& out) {
  if (bytes.Size() == 0) return NotDecodable;
  if (kind == Kind::Bmp && !BmpIsSupported(bytes)) return NotDecodable;

  cl::TPictureDevice device(bytes, PictureLength(kind, bytes));
  // Each call reads its own format only: a picture of another kind would
  // otherwise reach that kind's reader, past headers never checked.
  QImageReader reader(&device, FormatName(kind));
  reader.setAutoDetectImageFormat(false);
  if (!reader.canRead()) return NotDecodable;
  if (!HeadersWithinBudget(kind, bytes)) return Refused;
  // What the reader itself will allocate for, where it reads the headers
  // otherwise than the walk above (a stray byte between markers, say).
  const QSize claimed = reader.size();
  if (!claimed.isValid()) return NotDecodable;
  if (!cl::FitsPictureBudget(claimed.width(), claimed.height())) return Refused;
  if (!Continue(request)) return Stopped;
  QImage decoded;
  for (int frame = 0; frame <= request.frame; ++frame) {
    decoded = reader.read();
    if (decoded.isNull()) return NotDecodable;
    if (!Continue(request)) return Stopped;
  }

  if (request.depth == 1) {
    out.bitmap.reset(TransparencyMask(decoded));
    out.palette.reset();
    return out.bitmap ? Success : NotDecodable;
  }

  // Qt's GIF reader clears transparent pixels; they get their colour back.
  if (kind == Kind::Gif && decoded.hasAlphaChannel() && decoded.colorTable().isEmpty()) {
    if (const auto colour = GifTransparentColour(bytes, request.frame)) {
      decoded = decoded.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < decoded.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(decoded.scanLine(y));
        for (int x = 0; x < decoded.width(); ++x)
          if (qAlpha(row[x]) == 0) row[x] = *colour;
      }
    }
  }
  QImage flat = Flatten(decoded, kind != Kind::Png || IsPalettePng(bytes));
  if (request.depth <= 8) {
    const std::vector<QRgb> table = TargetTable(request, decoded);
    std::unordered_map<QRgb, QRgb> mapped;
    for (int y = 0; y < flat.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(flat.scanLine(y));
      for (int x = 0; x < flat.width(); ++x) {
        const auto it = mapped.find(row[x]);
        if (it != mapped.end()) {
          row[x] = it->second;
          continue;
        }
        const QRgb to = table[static_cast<size_t>(Nearest(table, row[x]))];
        mapped.emplace(row[x], to);
        row[x] = to;
      }
      if (y % 64 == 63 && !Continue(request)) return Stopped;
    }
    std::vector<win::PALETTEENTRY> entries;
    for (const QRgb c : table)
      entries.push_back({static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                         static_cast<uint8_t>(qBlue(c)), 0});
    out.palette.reset(win::CreatePalette(0x300, entries));
  } else {
    out.palette.reset();
  }
  out.bitmap.reset(win::CreateBitmapFromImage(flat));
  if (!out.bitmap) {
    out.palette.reset();
    return NotDecodable;
  }
  return Success;
}

int16_t DecodeFile(Kind kind, const char* fileName, const Request& request, Decoded& out) {
  if (fileName == nullptr) return NoSuchFile;
  std::unique_ptr<cl::TFileStream> file;
  try {
    file = std::make_unique<cl::TFileStream>(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
  } catch (const cl::EFOpenError&) {
    return NoSuchFile;
  }
  cl::TPictureBytes bytes(*file);
  return Decode(kind, bytes, request, out);
}

int FrameOfOptionText(const char* optionText) {
  if (optionText == nullptr || std::strncmp(optionText, "frame=", 6) != 0) return 0;
  int frame = 0;
  for (const char* p = optionText + 6; *p >= '0' && *p <= '9' && frame < 100000; ++p) frame = frame * 10 + (*p - '0');
  return frame;
}

}  // namespace picdec
