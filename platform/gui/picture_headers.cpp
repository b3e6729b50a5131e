/*
 * Reads the headers of PNG, JPEG, GIF and Windows bitmap pictures, from memory or from a stream,
 * through TPictureBytes. Once the size is known, TPictureBytes trims every read to it. Small
 * stream reads are served from a window that grows by doubling to 16 KiB. The stream is sought
 * only when it does not already stand where a read begins. The format readers take fixed fields
 * with ReadExactly or At and decode big-endian (PNG, JPEG) or little-endian (GIF, BMP) integers.
 * The PNG chunk and GIF block walkers keep only a next offset and move forward one step per call
 * to Next.
 */
#include "platform/gui/picture_headers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace cl {

namespace {

// Each byte is widened before shifting: the bytes 01 02 give Be16 0x0102 and Le16 0x0201.
std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// A stream's first window is small, as a header is; each further one is
// twice as large, up to the largest, so that a walk through a GIF's
// sub-blocks takes one read a few kilobytes.
constexpr std::size_t FirstWindowBytes = 256;
constexpr std::size_t LargestWindowBytes = 16 * 1024;

}  // namespace

// --- bytes ---

std::uint64_t TPictureBytes::Size() {
  // Seeking to the end moves the stream, so streamAt_ records the new position and the next
  // ReadStream seeks back. A negative result gives size 0 and leaves the position unknown.
  if (!sizeKnown_ && stream_ != nullptr) {
    const std::int64_t size = stream_->Seek(0, TSeekOrigin::soEnd);
    size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    streamAt_ = size;
    sizeKnown_ = true;
  }
  return size_;
}

std::size_t TPictureBytes::ReadStream(std::uint64_t offset, std::uint8_t* out, std::size_t count) {
  // Reads that carry on where the last one ended need no seek.
  if (streamAt_ < 0 || static_cast<std::uint64_t>(streamAt_) != offset) {
    stream_->SetPosition(static_cast<std::int64_t>(offset));
    streamAt_ = static_cast<std::int64_t>(offset);
  }
  std::size_t done = 0;
  while (done < count) {
    // Stream reads take a 32-bit count, so a large read is split into parts of at most 1 GiB.
    const auto part = static_cast<std::int32_t>(std::min<std::size_t>(count - done, 1 << 30));
    const std::int32_t got = stream_->Read(out + done, part);
    // After a failed or empty read, where the stream stands is no longer known; the caller gets a
    // short count.
    if (got <= 0) {
      streamAt_ = -1;
      break;
    }
    done += static_cast<std::size_t>(got);
    streamAt_ += got;
  }
  return done;
}

std::size_t TPictureBytes::Read(std::uint64_t offset, std::uint8_t* out, std::size_t count) {
  // With size 100, a read at 90 for 20 bytes gives 10, and a read at 100 or beyond gives 0.
  if (sizeKnown_) {
    if (offset >= size_) return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  }
  // Memory bytes always have a known size, so the trimming above keeps memcpy inside the buffer.
  if (data_ != nullptr) {
    std::memcpy(out, data_ + offset, count);
    return count;
  }
  if (stream_ == nullptr || count == 0) return 0;
  // Reads larger than any window go straight to the stream.
  if (count > LargestWindowBytes) return ReadStream(offset, out, count);
  if (offset < windowAt_ || offset + count > windowAt_ + window_.size()) {
    // windowBytes_ starts at 0, so the first window holds max(256, count) bytes; after that it is
    // 512, 1024 and so on, up to 16384. The clamp's lower bound never exceeds the upper one,
    // because count is at most LargestWindowBytes here.
    windowBytes_ = std::clamp(windowBytes_ * 2, std::max(FirstWindowBytes, count), LargestWindowBytes);
    // A window never asks for what lies past a known end: a read that comes
    // up short would be tried again.
    const std::size_t want =
        sizeKnown_ ? static_cast<std::size_t>(std::min<std::uint64_t>(windowBytes_, size_ - offset)) : windowBytes_;
    window_.resize(want);
    // The window keeps only what the stream actually gave.
    window_.resize(ReadStream(offset, window_.data(), want));
    windowAt_ = offset;
  }
  // Short only at the end, or where the stream gave less than its size.
  const auto have = std::min<std::size_t>(count, static_cast<std::size_t>(windowAt_ + window_.size() - offset));
  std::memcpy(out, window_.data() + (offset - windowAt_), have);
  return have;
}

std::optional<std::uint8_t> TPictureBytes::At(std::uint64_t offset) {
  std::uint8_t byte = 0;
  // A short read, whether at the end or from a failing stream, gives nothing.
  if (Read(offset, &byte, 1) != 1) return std::nullopt;
  return byte;
}

// --- PNG ---

bool HasPngSignature(const std::uint8_t* data, std::size_t size) {
  // The fixed eight-byte signature that the PNG standard puts at the start of every PNG file.
  static const std::uint8_t signature[PngSignatureBytes] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return data != nullptr && size >= PngSignatureBytes && std::memcmp(data, signature, PngSignatureBytes) == 0;
}

int TPngHeader::Channels() const {
  // Indexed by PNG colour type; the undefined types 1 and 5, and any type above 6, give 0, which
  // ReadPngHeader rejects.
  static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
  return ColourType <= 6 ? channels[ColourType] : 0;
}

std::int64_t TPngHeader::RawBytes() const {
  // 100 x 50 pixels at depth 8 with colour type 6 (4 channels): 100*50*8*4/8 = 20000 bytes,
  // computed in 64 bits.
  return std::int64_t{Width} * std::int64_t{Height} * BitDepth * Channels() / 8;
}

std::optional<TPngHeader> ReadPngHeader(const std::uint8_t* data, std::size_t size) {
  // IHDR must be the first chunk: its type at offset 12 and a declared length of at least 13 at
  // offset 8.
  if (size < PngHeaderBytes || !HasPngSignature(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0 ||
      Be32(data + 8) < 13)
    return std::nullopt;
  TPngHeader header;
  header.Width = Be32(data + 16);
  header.Height = Be32(data + 20);
  header.BitDepth = data[24];
  header.ColourType = data[25];
  // Only the depth range and the colour type are checked, not whether that depth is allowed for
  // that type.
  if (header.BitDepth == 0 || header.BitDepth > 16 || header.Channels() == 0) return std::nullopt;
  return header;
}

bool TPngChunk::Is(const char* type) const { return std::memcmp(Type, type, 4) == 0; }

bool TPngChunk::HasLetterType() const {
  return std::all_of(std::begin(Type), std::end(Type),
                     [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool TPngChunks::Next(TPngChunk& chunk) {
  std::uint8_t header[8];
  // next_ moves past each chunk's declared length without checking it; a length that runs past the
  // end only makes the next header read fail.
  if (!bytes_.ReadExactly(next_, header, sizeof header)) return false;
  chunk.Offset = next_;
  chunk.Length = Be32(header);
  std::memcpy(chunk.Type, header + 4, 4);
  next_ = chunk.End();
  return true;
}

// --- JPEG ---

std::optional<TJpegFrame> FindJpegFrame(TPictureBytes& bytes) {
  TJpegFrame frame;
  std::uint64_t pos = 2;
  for (;;) {
    std::uint8_t marker[4];
    // Each step reads four bytes: FF, the code, and a 16-bit length, even for markers that have no
    // length.
    if (!bytes.ReadExactly(pos, marker, sizeof marker) || marker[0] != 0xFF) return std::nullopt;
    const std::uint8_t code = marker[1];
    // In a run of FF bytes, the next FF may be the one that starts the marker, so the walk moves
    // one byte.
    if (code == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // TEM, SOI and RST0–RST7 are just two bytes long.
    if (code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) {  // no length follows
      pos += 2;
      continue;
    }
    const std::uint32_t length = Be16(marker + 2);
    // Start of frame: C0 to CF but for DHT (C4), JPG (C8) and DAC (CC).
    if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
      std::uint8_t size[5];
      // The frame header holds a precision byte, then the height, then the width.
      if (!bytes.ReadExactly(pos + 4, size, sizeof size)) return std::nullopt;
      frame.Height = static_cast<std::uint16_t>(Be16(size + 1));
      frame.Width = static_cast<std::uint16_t>(Be16(size + 3));
      return frame;
    }
    // The length counts its own two bytes, so anything below 2 cannot be a real segment.
    if (code == 0xDA || length < 2) return std::nullopt;
    if (code == 0xE1) {
      std::uint8_t name[4];
      if (bytes.ReadExactly(pos + 4, name, sizeof name) && std::memcmp(name, "Exif", 4) == 0) frame.ExifBefore = true;
    }
    // A marker at 2 with length 16 puts the next marker at 20.
    pos += 2 + length;
  }
}

// --- GIF ---

std::optional<TGifScreen> ReadGifScreen(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < GifScreenBytes || std::memcmp(data, "GIF8", 4) != 0) return std::nullopt;
  TGifScreen screen;
  screen.Gif89 = data[4] == '9';
  screen.Width = static_cast<std::uint16_t>(Le16(data + 6));
  screen.Height = static_cast<std::uint16_t>(Le16(data + 8));
  // Bit 7 marks a colour table; its low three bits n give 2^(n+1) entries, so 7 gives 256.
  if (data[10] & 0x80) screen.GlobalEntries = 2u << (data[10] & 7);
  return screen;
}

std::int64_t TGifBlocks::SkipSubBlocks(bool& complete) {
  std::int64_t present = 0;
  const std::uint64_t size = bytes_.Size();
  complete = false;
  while (const std::optional<std::uint8_t> length = bytes_.At(pos_)) {
    ++pos_;
    if (*length == 0) {
      complete = true;
      return present;
    }
    // Only bytes inside the file are counted: with size 100, position 95 and a sub-block length of
    // 20, the count grows by 5.
    present += static_cast<std::int64_t>(std::min<std::uint64_t>(*length, size - std::min(pos_, size)));
    pos_ += *length;
  }
  return present;
}

bool TGifBlocks::Next(TGifBlock& block) {
  // Cleared first, so no field from the previous block is carried over.
  block = TGifBlock{};
  if (ended_) return false;
  const std::optional<std::uint8_t> introducer = bytes_.At(pos_);
  if (!introducer) return false;
  ++pos_;
  if (*introducer == 0x21) {
    const std::optional<std::uint8_t> label = bytes_.At(pos_);
    if (!label) return false;
    ++pos_;
    block.What = TGifBlock::Kind::Extension;
    block.Label = *label;
    // Copies the length byte and what follows it, up to 8 bytes, before the chain is skipped.
    block.FirstSubBlockRead = bytes_.Read(pos_, block.FirstSubBlock, sizeof block.FirstSubBlock);
    SkipSubBlocks(block.Complete);
    return true;
  }
  if (*introducer == 0x2C) {
    std::uint8_t descriptor[9];
    // A cut-off image descriptor ends the walk.
    if (!bytes_.ReadExactly(pos_, descriptor, sizeof descriptor)) {
      ended_ = true;
      return false;
    }
    block.What = TGifBlock::Kind::Image;
    block.Left = static_cast<std::uint16_t>(Le16(descriptor));
    block.Top = static_cast<std::uint16_t>(Le16(descriptor + 2));
    block.Width = static_cast<std::uint16_t>(Le16(descriptor + 4));
    block.Height = static_cast<std::uint16_t>(Le16(descriptor + 6));
    pos_ += sizeof descriptor;
    if (descriptor[8] & 0x80) {
      block.LocalEntries = 2u << (descriptor[8] & 7);
      block.LocalTableOffset = pos_;
      pos_ += 3 * std::uint64_t{block.LocalEntries};
    }
    // If this byte is missing, MinCodeSize stays 8; the position still advances, so SkipSubBlocks
    // then finds the end at once.
    if (const std::optional<std::uint8_t> minCodeSize = bytes_.At(pos_)) block.MinCodeSize = *minCodeSize;
    ++pos_;
    block.DataBytes = SkipSubBlocks(block.Complete);
    return true;
  }
  // Any other byte, the trailer included, yields an Other block; pos_ is already past that byte.
  ended_ = true;
  return true;
}

std::uint64_t GifLength(TPictureBytes& bytes) {
  std::uint8_t head[GifScreenBytes];
  const std::optional<TGifScreen> screen = ReadGifScreen(head, bytes.Read(0, head, sizeof head));
  if (!screen) return 0;
  TGifBlocks blocks(bytes, *screen);
  TGifBlock block;
  while (blocks.Next(block) && block.What != TGifBlock::Kind::Other) {
  }
  // Skipping a declared local table or sub-block can carry the position past the end.
  return std::min(blocks.Position(), bytes.Size());
}

// --- Windows bitmap ---

std::int64_t TBmpHeader::RowBytesNeeded() const {
  if (BitCount == 0 || BitCount > 32) return -1;
  // Each row is padded to a multiple of 4 bytes. Width 10 at 24 bits is 240 bits, giving 32-byte
  // rows and a 30-byte last row; at height 3 that is 64 + 30 = 94 bytes.
  const std::int64_t rowBytes = (Width * BitCount + 31) / 32 * 4;
  return rowBytes * (Height - 1) + (Width * BitCount + 7) / 8;
}

std::optional<TBmpHeader> ReadBmpHeader(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < BmpFileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const std::uint8_t* info = data + BmpFileHeaderBytes;
  TBmpHeader header;
  // The pixel data's offset is stored at byte 10 of the file header.
  header.PixelOffset = Le32(data + 10);
  header.InfoSize = Le32(info);
  if (header.InfoSize == 12) {  // OS/2 core header: 16-bit sizes, never compressed
    header.Width = Le16(info + 4);
    header.Height = Le16(info + 6);
    header.BitCount = Le16(info + 10);
    return header;
  }
  // Other info headers must supply at least width, height, planes and bit count, which is 20 bytes
  // of info.
  if (header.InfoSize < 16 || size < BmpFileHeaderBytes + 20) return std::nullopt;
  header.Width = static_cast<std::int32_t>(Le32(info + 4));
  // The height is signed: -100 means 100 rows stored top row first.
  const std::int64_t height = static_cast<std::int32_t>(Le32(info + 8));
  header.TopDown = height < 0;
  header.Height = std::llabs(height);
  header.BitCount = Le16(info + 14);
  // Compression is read only when the info header actually contains it.
  header.Compression = header.InfoSize >= 20 ? Le32(info + 16) : 0;
  return header;
}

}  // namespace cl
