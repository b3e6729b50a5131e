/*
 * Binds the outside decoder's JPEG, GIF, BMP and PNG calls, from a file or a memory stream, to
 * cl::TBitmap. Each loader wraps its decoder call in a lambda and hands it to CallDecoder, which
 * passes the engine palette in, judges success and takes ownership of the returned handles or
 * deletes them. Stream loaders first reject empty streams and clamp the length to 32 bits.
 * DecodeProgress is the callback that lets a decode stop on shutdown while the message loop keeps
 * running.
 */
#include "html/images/picdec_bind.h"

#include "html/images/engine_palette.h"
#include "html/images/image_unit.h"
#include "platform/core/message_hooks.h"
#include "platform/gui/application.h"

namespace html {

namespace {

// palette starts as the engine palette, so afterwards a value equal to passed means the decoder
// gave it back unchanged rather than making its own. Success needs a result of at least 1 and a
// non-null bitmap handle.
template <typename Call>
bool CallDecoder(cl::TBitmap& bitmap, Call&& call) {
  win::HBITMAP handle = nullptr;
  const win::HPALETTE passed = ImageUnit().DecoderPalette;
  win::HPALETTE palette = passed;
  const std::int16_t result = call(&handle, &palette);
  if (result < 1 || handle == nullptr) {
    // Nothing returned on failure is used; should a decoder return handles
    // anyway, they are not leaked.
    // A handle the decoder did not return is none, which deletes nothing.
    static_cast<void>(win::DeleteObject(handle));
    // Only a palette the decoder made is deleted; the engine's own palette must outlive this call.
    if (palette != passed) static_cast<void>(win::DeleteObject(palette));
    DecodeFailedHook();
    return false;
  }
  bitmap.SetHandle(handle);
  // A decoder handing back the palette it was given must not make the bitmap
  // the owner of the engine's palette: the bitmap gets its own copy then.
  bitmap.SetPalette(palette != nullptr && palette == passed ? CopyPalette(palette) : palette);
  return true;
}

// The option text of the GIF calls: the first frame.
constexpr const char* GifOptionText = "frame=0";

}  // namespace

bool StreamHasData(cl::TMemoryStream* stream) {
  return stream != nullptr && stream->Memory() != nullptr && stream->Size() > 0;
}

std::int32_t DecodeProgress() {
  if (cl::Application().Terminated()) return 0;
  win::PumpMessages();
  return 1;
}

void DecodeFailedHook() {}

bool LoadJpegFile(const std::string& fileName, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                  TDecodeProgress progress) {
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    // The lambda runs only inside CallDecoder, so its references to fileName and progress stay
    // valid for the whole call.
    return rjpg(fileName.c_str(), depth, modeFlag, h, p, progress, ImageUnit().DecoderOptionWord);
  });
}

bool LoadGifFile(const std::string& fileName, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                 TDecodeProgress progress) {
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rgif(fileName.c_str(), depth, modeFlag, h, p, progress, ImageUnit().DecoderOptionWord, GifOptionText);
  });
}

bool LoadBmpFile(const std::string& fileName, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                 TDecodeProgress progress) {
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rbmp(fileName.c_str(), depth, modeFlag, h, p, progress, ImageUnit().DecoderOptionWord);
  });
}

bool LoadPngFile(const std::string& fileName, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                 TDecodeProgress progress) {
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rpng(fileName.c_str(), depth, modeFlag, h, p, progress, ImageUnit().DecoderOptionWord);
  });
}

namespace {

// The decoder takes a 32-bit length, so a larger stream is passed as 2147483647; a 3 GB stream,
// for example, reports only that many bytes.
std::int32_t StreamSize(cl::TMemoryStream* stream) {
  const std::int64_t size = stream->Size();
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size);
}

}  // namespace

bool LoadJpegStream(cl::TMemoryStream* stream, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                    TDecodeProgress progress) {
  if (!StreamHasData(stream)) return false;
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    // The JPEG stream call alone takes an extra argument, 1, between depth and modeFlag.
    return rjpgstream(stream->Memory(), StreamSize(stream), depth, 1, modeFlag, h, p, progress,
                      ImageUnit().DecoderOptionWord);
  });
}

bool LoadGifStream(cl::TMemoryStream* stream, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                   TDecodeProgress progress) {
  if (!StreamHasData(stream)) return false;
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rgifstream(stream->Memory(), StreamSize(stream), depth, modeFlag, h, p, progress,
                      ImageUnit().DecoderOptionWord, GifOptionText);
  });
}

bool LoadBmpStream(cl::TMemoryStream* stream, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                   TDecodeProgress progress) {
  if (!StreamHasData(stream)) return false;
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rbmpstream(stream->Memory(), StreamSize(stream), depth, modeFlag, h, p, progress,
                      ImageUnit().DecoderOptionWord);
  });
}

bool LoadPngStream(cl::TMemoryStream* stream, std::uint8_t depth, std::uint8_t modeFlag, cl::TBitmap& bitmap,
                   TDecodeProgress progress) {
  if (!StreamHasData(stream)) return false;
  return CallDecoder(bitmap, [&](win::HBITMAP* h, win::HPALETTE* p) {
    return rpngstream(stream->Memory(), StreamSize(stream), depth, modeFlag, h, p, progress,
                      ImageUnit().DecoderOptionWord);
  });
}

}  // namespace html
