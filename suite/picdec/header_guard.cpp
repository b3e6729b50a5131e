#include "suite/picdec/header_guard.h"

#include <algorithm>

#include "platform/gui/picture_budget.h"

namespace picdec {

namespace {

// Deflate turns at most 1032 bytes out of one it reads.
constexpr int64_t DeflateMaxRatio = 1032;

bool PngWithinBudget(cl::TPictureBytes& bytes) {
  uint8_t head[cl::PngHeaderBytes];
  const std::optional<cl::TPngHeader> header = cl::ReadPngHeader(head, bytes.Read(0, head, sizeof head));
  if (!header || !cl::FitsPictureBudget(header->Width, header->Height, header->BitDepth > 8 ? 8 : 4)) return false;
  const uint64_t size = bytes.Size();
  int64_t compressed = 0;
  cl::TPngChunks chunks(bytes);
  cl::TPngChunk chunk;
  // Eight bytes make a chunk header the system's PNG library reads and
  // allocates for, so even a chunk cut off by the end of the file must have
  // its data and CRC there.
  while (chunks.Next(chunk)) {
    if (chunk.End() > size) return false;
    // No chunk: the library stops there, and so does the walk (past a
    // picture's end may lie gigabytes of nothing).
    if (!chunk.HasLetterType() || chunk.Is("IEND")) break;
    if (chunk.Is("IDAT")) compressed += chunk.Length;
  }
  // Rows without their filter bytes: what any interlacing must at least hold.
  return header->RawBytes() <= DeflateMaxRatio * (compressed + 1);
}

// The most pixels LZW data of that many bytes can give. Every code takes at
// least minCodeSize + 1 bits, and the k-th code after a clear stands for at
// most k pixels (each table entry is one longer than an earlier one), never
// more than the 4096 a full table allows.
int64_t LzwPixelBound(int64_t bytes, int minCodeSize) {
  const int64_t codes = bytes * 8 / (std::clamp(minCodeSize, 1, 11) + 1);
  constexpr int64_t TableSize = 4096;
  if (codes <= TableSize) return codes * (codes + 1) / 2;
  return TableSize * (TableSize + 1) / 2 + (codes - TableSize) * TableSize;
}

// A screen that the frames' data leaves bare is only background; beyond this
// much of it a picture is taken for a claim its bytes cannot back.
constexpr int64_t BareScreenPixels = int64_t{1} << 20;

bool FitsScreen(int64_t width, int64_t height) {
  return cl::FitsPictureBudget(std::max<int64_t>(width, 1), std::max<int64_t>(height, 1));
}

// The logical screen and every image of a GIF; Qt's reader makes a picture of
// the screen's size, and grows it to hold an image that lies outside. The
// picture must fit the budget, and be one that the frames' data could
// mostly fill: a few bytes claiming a huge screen are refused before
// anything is allocated for it.
bool GifWithinBudget(cl::TPictureBytes& bytes) {
  uint8_t head[cl::GifScreenBytes];
  const std::optional<cl::TGifScreen> screen = cl::ReadGifScreen(head, bytes.Read(0, head, sizeof head));
  if (!screen) return false;
  int64_t width = screen->Width, height = screen->Height;
  if (!FitsScreen(width, height)) return false;
  int64_t filled = 0;  // pixels the frames' data can set
  cl::TGifBlocks blocks(bytes, *screen);
  cl::TGifBlock block;
  while (blocks.Next(block)) {
    if (block.What == cl::TGifBlock::Kind::Other) break;
    if (block.What != cl::TGifBlock::Kind::Image) continue;
    width = std::max<int64_t>(width, int64_t{block.Left} + block.Width);
    height = std::max<int64_t>(height, int64_t{block.Top} + block.Height);
    if (!FitsScreen(width, height)) return false;
    filled += std::min(int64_t{block.Width} * block.Height, LzwPixelBound(block.DataBytes, block.MinCodeSize));
  }
  const int64_t screenPixels = std::max<int64_t>(width, 1) * std::max<int64_t>(height, 1);
  return screenPixels <= std::max(BareScreenPixels, 4 * filled);
}

// The frame size of the first start-of-frame header; a file whose markers
// lead to none is left to the reader to judge.
bool JpegWithinBudget(cl::TPictureBytes& bytes) {
  const std::optional<cl::TJpegFrame> frame = cl::FindJpegFrame(bytes);
  // A height of 0 is given later in the file; the width bounds a row.
  return !frame || cl::FitsPictureBudget(frame->Width, std::max<int64_t>(frame->Height, 1));
}

bool BmpWithinBudget(cl::TPictureBytes& bytes) {
  uint8_t head[cl::BmpFileHeaderBytes + 20];
  const std::optional<cl::TBmpHeader> header = cl::ReadBmpHeader(head, bytes.Read(0, head, sizeof head));
  return header && cl::BmpClaimIsPlausible(*header, bytes.Size());
}

}  // namespace

bool HeadersWithinBudget(Kind kind, cl::TPictureBytes& bytes) {
  switch (kind) {
    case Kind::Bmp: return BmpWithinBudget(bytes);
    case Kind::Gif: return GifWithinBudget(bytes);
    case Kind::Jpeg: return JpegWithinBudget(bytes);
    case Kind::Png: return PngWithinBudget(bytes);
  }
  return false;
}

}  // namespace picdec
