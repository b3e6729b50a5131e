/*
 * Reads just enough of a GIF or PNG to say whether it marks a transparent colour or carries alpha,
 * without decoding pixels. A PositionKeeper guards each stream probe, so several probes may run in
 * a row on one stream. The file variants open the file through ProbeFile and treat a file that
 * cannot be opened as no match. The GIF probes read the screen header and then either a fixed
 * prefix or the block sequence. The PNG probes walk chunks until the image data, bounded by
 * MaxPngChunks and by the stream's size.
 */
#include "html/images/image_probes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "html/images/image_sniff.h"
#include "platform/core/file_stream.h"
#include "platform/gui/picture_headers.h"

namespace html {

namespace {

// Puts the stream back where it was, whatever happens.
class PositionKeeper {
 public:
  // The position is taken on construction and written back in the destructor, so every early
  // return and any exception restores it.
  explicit PositionKeeper(cl::TStream& stream) : stream_(stream), position_(stream.Position()) {}
  ~PositionKeeper() { stream_.SetPosition(position_); }
  PositionKeeper(const PositionKeeper&) = delete;
  PositionKeeper& operator=(const PositionKeeper&) = delete;

 private:
  cl::TStream& stream_;
  std::int64_t position_;
};

// Far more chunks than any real picture carries before its image data.
constexpr int MaxPngChunks = 100000;

// A stream probe run on a file; a file that cannot be opened has no colour.
bool ProbeFile(const std::string& fileName, cl::TColor& colour, bool (*probe)(cl::TStream&, cl::TColor&)) {
  // Opened read-only while denying writers for the probe's duration; any exception from opening or
  // probing is false.
  try {
    cl::TFileStream file(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
    return probe(file, colour);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool GifTransparentColor(cl::TStream& stream, cl::TColor& colour) {
  PositionKeeper keep(stream);
  // The longest layout the probe accepts: header 13, table 768, extension 8.
  std::uint8_t head[790] = {};
  // Read from the start whatever the position; a short file yields fewer bytes, and the checks
  // below use only what arrived.
  stream.SetPosition(0);
  const std::int32_t got = stream.Read(head, sizeof head);
  if (got <= 0) return false;
  const auto present = static_cast<std::size_t>(got);
  const std::optional<cl::TGifScreen> screen = cl::ReadGifScreen(head, present);
  if (!screen || !screen->Gif89 || screen->GlobalEntries == 0) return false;
  const std::size_t entries = screen->GlobalEntries;
  // With a 256-entry global table the blocks start at 13 + 768 = 781, and the seven bytes needed
  // end at 788, inside the 790 read.
  const std::size_t block = screen->BlocksOffset();
  if (block + 7 > present) return false;
  // 0x21 0xF9 opens a graphic control extension; bit 0 of its packed byte at block+3 flags a
  // transparent index, which sits at block+6.
  if (head[block] != 0x21 || head[block + 1] != 0xF9 || (head[block + 3] & 1) == 0) return false;
  const std::size_t index = head[block + 6];
  if (index >= entries) return false;
  // The global table starts right after the 13-byte screen header: index 5 reads bytes 28 to 30.
  const std::uint8_t* rgb = head + 13 + 3 * index;
  colour = cl::RGB(rgb[0], rgb[1], rgb[2]);
  return true;
}

bool GifFileTransparentColor(const std::string& fileName, cl::TColor& colour) {
  return ProbeFile(fileName, colour, GifTransparentColor);
}

namespace {

// The first frame's transparent colour, when the GIF89 has a second frame.
// Every block up to the second frame must be whole.
std::optional<cl::TColor> FirstFrameTransparentColour(cl::TPictureBytes& bytes) {
  std::uint8_t head[cl::GifScreenBytes];
  const std::optional<cl::TGifScreen> screen = cl::ReadGifScreen(head, bytes.Read(0, head, sizeof head));
  if (!screen || !screen->Gif89) return std::nullopt;
  int transparentIndex = -1;
  std::optional<cl::TColor> first;
  cl::TGifBlocks blocks(bytes, *screen);
  cl::TGifBlock block;
  // frame counts image descriptors: 0 before the first, 1 after it. The answer is given only on
  // meeting a second image, so a one-frame GIF reaches its trailer and fails.
  for (int frame = 0; blocks.Next(block);) {
    if (block.What == cl::TGifBlock::Kind::Other) return std::nullopt;  // the trailer, or bytes that are no block
    if (block.What == cl::TGifBlock::Kind::Extension) {
      // Only the first frame's control extension counts.
      const std::uint8_t* control = block.FirstSubBlock;
      // control[0] is the sub-block length, control[1] holds the flag and control[4] the index. A
      // later control extension before the first image overrides an earlier one, and one without
      // the flag clears it.
      if (frame == 0 && block.Label == 0xF9 && block.FirstSubBlockRead >= 5 && control[0] >= 4)
        transparentIndex = (control[1] & 1) ? control[4] : -1;
      if (!block.Complete) return std::nullopt;
      continue;
    }
    if (frame == 1) return first;
    const bool local = block.LocalEntries > 0;
    const std::uint32_t entries = local ? block.LocalEntries : screen->GlobalEntries;
    const std::uint64_t tableAt = local ? block.LocalTableOffset : cl::GifScreenBytes;
    // An unflagged index, or one past the table in use, rules the picture out.
    if (transparentIndex < 0 || static_cast<std::uint32_t>(transparentIndex) >= entries) return std::nullopt;
    std::uint8_t rgb[3];
    if (!bytes.ReadExactly(tableAt + 3 * static_cast<std::uint64_t>(transparentIndex), rgb, 3)) return std::nullopt;
    first = cl::RGB(rgb[0], rgb[1], rgb[2]);
    // The first frame must be whole for the walk to reach the second.
    if (!block.Complete) return std::nullopt;
    frame = 1;
  }
  return std::nullopt;
}

}  // namespace

bool AnimatedGifTransparentColor(cl::TStream& stream, cl::TColor& colour) {
  PositionKeeper keep(stream);
  cl::TPictureBytes bytes(stream);
  const std::optional<cl::TColor> found = FirstFrameTransparentColour(bytes);
  if (!found) return false;
  colour = *found;
  return true;
}

bool AnimatedGifFileTransparentColor(const std::string& fileName, cl::TColor& colour) {
  return ProbeFile(fileName, colour, AnimatedGifTransparentColor);
}

bool PngHasTransparentColor(cl::TStream& stream, cl::TColor& colour) {
  PositionKeeper keep(stream);
  cl::TPictureBytes bytes(stream);
  std::uint8_t signature[cl::PngSignatureBytes];
  if (!cl::HasPngSignature(signature, bytes.Read(0, signature, sizeof signature))) return false;
  int colourType = -1;
  bool paletteSeen = false;
  cl::TColor first = 0;
  cl::TPngChunks chunks(bytes);
  cl::TPngChunk chunk;
  // Each chunk is examined before its end is checked against the size, so a final partial chunk
  // can still supply the bytes ReadExactly manages to get.
  for (int n = 0; n < MaxPngChunks && chunks.Next(chunk); ++n) {
    if (chunk.Is("IEND") || chunk.Is("IDAT")) return false;
    if (chunk.Is("IHDR")) {
      std::uint8_t data[13];
      if (chunk.Length < 13 || !bytes.ReadExactly(chunk.DataOffset(), data, 13)) return false;
      colourType = data[9];
      // Only palette pictures (type 3) qualify; a PLTE or tRNS met before IHDR is ignored while
      // colourType is still -1.
      if (colourType != 3) return false;
    } else if (chunk.Is("PLTE") && colourType == 3) {
      std::uint8_t rgb[3];
      if (chunk.Length < 3 || !bytes.ReadExactly(chunk.DataOffset(), rgb, 3)) return false;
      first = cl::RGB(rgb[0], rgb[1], rgb[2]);
      paletteSeen = true;
    } else if (chunk.Is("tRNS") && colourType == 3) {
      std::uint8_t alpha = 0;
      // The first tRNS byte is the first palette entry's alpha; below 127 that entry becomes the
      // key, while a higher alpha lets the walk go on.
      if (chunk.Length >= 1 && bytes.ReadExactly(chunk.DataOffset(), &alpha, 1) && alpha < 127 && paletteSeen) {
        colour = first;
        return true;
      }
    }
    if (chunk.End() > bytes.Size()) return false;
  }
  return false;
}

bool PngFileHasTransparentColor(const std::string& fileName, cl::TColor& colour) {
  return ProbeFile(fileName, colour, PngHasTransparentColor);
}

bool PngHasAlpha(cl::TStream& stream) {
  PositionKeeper keep(stream);
  cl::TPictureBytes bytes(stream);
  std::uint8_t signature[cl::PngSignatureBytes];
  if (!cl::HasPngSignature(signature, bytes.Read(0, signature, sizeof signature))) return false;
  cl::TPngChunks chunks(bytes);
  cl::TPngChunk chunk;
  for (int n = 0; n < MaxPngChunks && chunks.Next(chunk); ++n) {
    // IHDR must be the very first chunk; anything else there ends the probe with false.
    if (n == 0) {
      // The header comes first: grey (0) and colour (2) may have a tRNS,
      // grey and colour with alpha (4, 6) always say.
      std::uint8_t data[13];
      if (!chunk.Is("IHDR") || chunk.Length < 13 || !bytes.ReadExactly(chunk.DataOffset(), data, 13)) return false;
      const std::uint8_t colourType = data[9];
      if (colourType == 4 || colourType == 6) return true;
      // Palette (3) and unknown types are left to the colour probe.
      if (colourType != 0 && colourType != 2) return false;
    } else if (chunk.Is("tRNS")) {
      // For grey or truecolour, a tRNS names one transparent value; it counts only before IDAT or
      // IEND, which end the walk.
      return true;
    } else if (chunk.Is("IDAT") || chunk.Is("IEND")) {
      return false;
    }
    if (chunk.End() > bytes.Size()) return false;
  }
  return false;
}

bool PngFileHasAlpha(const std::string& fileName) {
  cl::TColor unused = 0;
  // A captureless lambda converts to the plain function pointer ProbeFile takes; the colour
  // argument is never filled.
  return ProbeFile(fileName, unused, [](cl::TStream& stream, cl::TColor&) { return PngHasAlpha(stream); });
}

}  // namespace html
