#pragma once

// The one reader of each picture format's headers. Layout asks them for a
// picture's size, the transparency probes for its colours, the decoder for
// what it may cost; they all read the same fields by the same rules. Each
// reads only the bytes it looks at, so a header walk of a file costs a few
// small reads however large the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/stream.h"

namespace cl {

// A picture's bytes, in memory or in a stream. A stream is read a small
// window at a time, growing as a walk goes on, and is asked its size only
// when a reader needs it; its position is left where the reads leave it.
class TPictureBytes {
 public:
  TPictureBytes(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(data == nullptr ? 0 : size), sizeKnown_(true) {}
  // The stream from its start, of the size it has when first asked.
  explicit TPictureBytes(TStream& stream) : stream_(&stream) {}
  TPictureBytes(const TPictureBytes&) = delete;
  TPictureBytes& operator=(const TPictureBytes&) = delete;

  std::uint64_t Size();
  // Up to count bytes from offset: fewer at the end, or where the stream
  // fails.
  std::size_t Read(std::uint64_t offset, std::uint8_t* out, std::size_t count);
  // Exactly count bytes from offset, or false.
  [[nodiscard]] bool ReadExactly(std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    return Read(offset, out, count) == count;
  }
  // The byte at offset, or nothing past the end.
  std::optional<std::uint8_t> At(std::uint64_t offset);

 private:
  // Up to count bytes of the stream from offset, read where it stands.
  std::size_t ReadStream(std::uint64_t offset, std::uint8_t* out, std::size_t count);

  const std::uint8_t* data_ = nullptr;
  TStream* stream_ = nullptr;
  std::uint64_t size_ = 0;
  bool sizeKnown_ = false;
  std::int64_t streamAt_ = -1;  // where the stream stands; -1 not known
  std::vector<std::uint8_t> window_;
  std::uint64_t windowAt_ = 0;
  std::size_t windowBytes_ = 0;  // of the next window read
};

// --- PNG ---

inline constexpr std::size_t PngSignatureBytes = 8;
// The signature and the IHDR chunk, which PNG puts first.
inline constexpr std::size_t PngHeaderBytes = 33;

bool HasPngSignature(const std::uint8_t* data, std::size_t size);

struct TPngHeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint8_t BitDepth = 0;
  std::uint8_t ColourType = 0;
  // Samples a pixel: 1 grey, 3 colour, 1 palette, 2 grey and alpha, 4 colour
  // and alpha.
  int Channels() const;
  // The rows without their filter bytes: what the compressed data must at
  // least give.
  std::int64_t RawBytes() const;
};

// The signature and an IHDR first, of a bit depth and colour type that PNG
// defines; nothing otherwise.
std::optional<TPngHeader> ReadPngHeader(const std::uint8_t* data, std::size_t size);

struct TPngChunk {
  std::uint64_t Offset = 0;  // of its length field
  std::uint32_t Length = 0;  // of its data
  std::uint8_t Type[4] = {};
  bool Is(const char* type) const;
  std::uint64_t DataOffset() const { return Offset + 8; }
  // Where the next chunk starts, after the data and the CRC.
  std::uint64_t End() const { return Offset + 12 + std::uint64_t{Length}; }
  // Four letters, as every chunk type is; anything else is no chunk.
  bool HasLetterType() const;
};

// The chunks after the signature, read by their eight-byte headers. Next
// answers false once fewer than eight bytes are left; it neither stops at
// IEND nor checks that a chunk fits: each reader has its own rule there.
class TPngChunks {
 public:
  explicit TPngChunks(TPictureBytes& bytes) : bytes_(bytes) {}
  [[nodiscard]] bool Next(TPngChunk& chunk);

 private:
  TPictureBytes& bytes_;
  std::uint64_t next_ = PngSignatureBytes;
};

// --- JPEG ---

struct TJpegFrame {
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;  // 0: given later in the file
  // Exif data came before the frame header: the picture may be turned.
  bool ExifBefore = false;
};

// The first start-of-frame header, walking the markers before it by their
// 16-bit lengths. Nothing when a scan, a byte that is no marker, a length
// below 2 or the end of the bytes comes first.
std::optional<TJpegFrame> FindJpegFrame(TPictureBytes& bytes);

// --- GIF ---

inline constexpr std::size_t GifScreenBytes = 13;

struct TGifScreen {
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  bool Gif89 = false;
  std::uint32_t GlobalEntries = 0;  // 0: no global colour table
  // Where the blocks start, after the global colour table.
  std::uint64_t BlocksOffset() const { return GifScreenBytes + 3 * std::uint64_t{GlobalEntries}; }
};

// The GIF header and logical screen descriptor.
std::optional<TGifScreen> ReadGifScreen(const std::uint8_t* data, std::size_t size);

struct TGifBlock {
  enum class Kind { Extension, Image, Other };
  Kind What = Kind::Other;
  std::uint8_t Label = 0;  // of an extension
  // An extension's first sub-block (up to its first 8 bytes, with the
  // length byte first); a graphic control extension reads from it.
  std::uint8_t FirstSubBlock[8] = {};
  std::size_t FirstSubBlockRead = 0;
  // An image's descriptor.
  std::uint16_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::uint32_t LocalEntries = 0;   // 0: no local colour table
  std::uint64_t LocalTableOffset = 0;
  int MinCodeSize = 8;
  // The bytes of an image's data sub-blocks present before the end.
  std::int64_t DataBytes = 0;
  // The chain of sub-blocks ended with its terminator before the end of
  // the bytes.
  bool Complete = false;
};

// The blocks of a GIF after its screen and global table: extensions and
// images, their sub-blocks stepped over by their length bytes. Next answers
// false at the end of the bytes; after an Other block (the trailer, or a byte
// that starts no block) there is nothing more to read.
class TGifBlocks {
 public:
  TGifBlocks(TPictureBytes& bytes, const TGifScreen& screen) : bytes_(bytes), pos_(screen.BlocksOffset()) {}
  [[nodiscard]] bool Next(TGifBlock& block);
  // Where the next block would start: past the trailer once Next gave it.
  std::uint64_t Position() const { return pos_; }

 private:
  // Steps over sub-blocks to their terminator; the data bytes present.
  std::int64_t SkipSubBlocks(bool& complete);

  TPictureBytes& bytes_;
  std::uint64_t pos_;
  bool ended_ = false;
};

// The bytes of a GIF up to and with its trailer (or up to the end of the
// bytes when it has none): all that any reader of it takes. 0 when the bytes
// are no GIF.
std::uint64_t GifLength(TPictureBytes& bytes);

// --- Windows bitmap ---

inline constexpr std::size_t BmpFileHeaderBytes = 14;

struct TBmpHeader {
  std::uint32_t InfoSize = 0;  // 12: the old OS/2 core header
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // always positive
  bool TopDown = false;
  std::uint32_t BitCount = 0;
  std::uint32_t Compression = 0;
  std::uint32_t PixelOffset = 0;
  bool Uncompressed() const { return Compression == 0 || Compression == 3; }  // BI_RGB, BI_BITFIELDS
  // The bytes of the rows as stored uncompressed, the last without the
  // padding some writers leave out; -1 for a bit count no row can have.
  std::int64_t RowBytesNeeded() const;
};

// "BM" and the info header's size fields: 26 bytes for a core header, 34
// for any other (whose compression field ends there).
std::optional<TBmpHeader> ReadBmpHeader(const std::uint8_t* data, std::size_t size);

}  // namespace cl
