/*
 * Exports eight C entry points, a file call and a memory call for each of BMP, GIF, JPEG and PNG.
 * Each forwards to FromFile or FromMemory with its kind and, for GIF, the frame named in the
 * option text. Those check the out-pointers, build a Request from the low byte of the depth and
 * the caller's palette, and run the decode inside ExportGuard with NotDecodable as its fallback.
 * Finish hands over the bitmap and palette handles only on success, so a failure leaves both
 * out-parameters as the caller set them.
 */
#include <cstdint>

#include "platform/core/export_guard.h"
#include "suite/picdec/picdec.h"
#include "suite/picdec/picture_decoder.h"

namespace {

// Nothing is thrown across the calls; handles go out only on success.
int16_t Finish(int16_t result, picdec::Decoded& decoded, win::HBITMAP* bitmap, win::HPALETTE* palette) {
  // Every failure code shown lies below Success: NotDecodable 0, NoSuchFile -1, Stopped -2,
  // Refused -3.
  if (result < picdec::Success) return result;
  *bitmap = decoded.bitmap.release();
  *palette = decoded.palette.release();
  return result;
}

int16_t FromMemory(picdec::Kind kind, const void* data, int32_t size, int32_t depth, win::HBITMAP* bitmap,
                   win::HPALETTE* palette, TDecodeProgress progress, int frame) noexcept {
  // *palette is read into the Request, so a null pointer must be refused before that point. A size
  // of 0 or less leaves nothing to read.
  if (bitmap == nullptr || palette == nullptr || data == nullptr || size <= 0) return picdec::NotDecodable;
  return ExportGuard<int16_t>(picdec::NotDecodable, [&] {
    // Only the low byte counts: a depth of 0x118 decodes as 24.
    picdec::Request request{depth & 0xFF, *palette, progress, frame};
    picdec::Decoded decoded;
    cl::TPictureBytes bytes(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
    return Finish(picdec::Decode(kind, bytes, request, decoded), decoded, bitmap, palette);
  });
}

int16_t FromFile(picdec::Kind kind, const char* fileName, int32_t depth, win::HBITMAP* bitmap, win::HPALETTE* palette,
                 TDecodeProgress progress, int frame) noexcept {
  // A null fileName is passed on to DecodeFile, which answers NoSuchFile.
  if (bitmap == nullptr || palette == nullptr) return picdec::NotDecodable;
  return ExportGuard<int16_t>(picdec::NotDecodable, [&] {
    picdec::Request request{depth & 0xFF, *palette, progress, frame};
    picdec::Decoded decoded;
    return Finish(picdec::DecodeFile(kind, fileName, request, decoded), decoded, bitmap, palette);
  });
}

}  // namespace

// The unnamed parameters are accepted and ignored.
BRANNIK_EXPORT int16_t rjpg(const char* fileName, int32_t depth, int32_t, win::HBITMAP* bitmap,
                           win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromFile(picdec::Kind::Jpeg, fileName, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rbmp(const char* fileName, int32_t depth, int32_t, win::HBITMAP* bitmap,
                           win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromFile(picdec::Kind::Bmp, fileName, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rpng(const char* fileName, int32_t depth, int32_t, win::HBITMAP* bitmap,
                           win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromFile(picdec::Kind::Png, fileName, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rgif(const char* fileName, int32_t depth, int32_t, win::HBITMAP* bitmap,
                           win::HPALETTE* palette, TDecodeProgress progress, uint16_t, const char* optionText) {
  // "frame=2" selects the third frame, and any other text selects the first.
  return FromFile(picdec::Kind::Gif, fileName, depth, bitmap, palette, progress,
                  picdec::FrameOfOptionText(optionText));
}

// The JPEG memory call takes one more unnamed parameter, an int32_t, before the out-pointers than
// the other memory calls do.
BRANNIK_EXPORT int16_t rjpgstream(const void* data, int32_t size, int32_t depth, int32_t, uint16_t,
                                 win::HBITMAP* bitmap, win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromMemory(picdec::Kind::Jpeg, data, size, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rbmpstream(const void* data, int32_t size, int32_t depth, uint16_t, win::HBITMAP* bitmap,
                                 win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromMemory(picdec::Kind::Bmp, data, size, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rpngstream(const void* data, int32_t size, int32_t depth, uint16_t, win::HBITMAP* bitmap,
                                 win::HPALETTE* palette, TDecodeProgress progress, uint16_t) {
  return FromMemory(picdec::Kind::Png, data, size, depth, bitmap, palette, progress, 0);
}

BRANNIK_EXPORT int16_t rgifstream(const void* data, int32_t size, int32_t depth, uint16_t, win::HBITMAP* bitmap,
                                 win::HPALETTE* palette, TDecodeProgress progress, uint16_t, const char* optionText) {
  return FromMemory(picdec::Kind::Gif, data, size, depth, bitmap, palette, progress,
                    picdec::FrameOfOptionText(optionText));
}
