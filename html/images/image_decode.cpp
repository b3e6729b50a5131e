/*
 * Turns picture files and in-memory streams into bitmaps, and for the masked loaders into a bitmap
 * plus a monochrome transparency mask. The plain decoders sniff the kind from the first bytes and
 * run the matching decoder with the image unit's depth and mode flag. When asked, they then pass
 * the result through the engine palette; a BMP falls back to the class library's reader. The
 * masked loaders first run the transparency probes to pick a kind and key colour. DecodeWithMask
 * then decodes once without palette or conversion to build the mask, and again for display. The
 * public decoders catch every exception and answer null.
 */
#include "html/images/image_decode.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "html/images/engine_palette.h"
#include "html/images/image_cache.h"
#include "html/images/image_probes.h"
#include "html/images/image_sniff.h"
#include "html/images/image_unit.h"
#include "html/images/masks.h"
#include "html/images/picdec_bind.h"
#include "platform/core/file_system.h"

namespace html {

namespace {

// The decoder palette is none during a mask pass and comes back afterwards,
// also when the pass fails.
class NoDecoderPalette {
 public:
  // Saves the palette before clearing it; the destructor puts it back even when the guarded decode
  // throws, so a failed mask pass cannot leave the unit without its palette.
  NoDecoderPalette() : saved_(ImageUnit().DecoderPalette) { ImageUnit().DecoderPalette = nullptr; }
  ~NoDecoderPalette() { ImageUnit().DecoderPalette = saved_; }
  NoDecoderPalette(const NoDecoderPalette&) = delete;
  NoDecoderPalette& operator=(const NoDecoderPalette&) = delete;

 private:
  win::HPALETTE saved_;
};

// Runs one decoder into the fresh bitmap with the unit's current depth and mode flag. A false
// answer frees the bitmap and gives null; a true one is converted to the engine palette only when
// asked.
template <typename Loader>
std::unique_ptr<cl::TBitmap> Decoded(std::unique_ptr<cl::TBitmap> bitmap, bool convert, Loader&& load) {
  const TImageUnit& unit = ImageUnit();
  if (!load(unit.DecoderColorDepth, unit.DecoderModeFlag, *bitmap)) return nullptr;
  return convert ? ConvertToEnginePalette(std::move(bitmap)) : std::move(bitmap);
}

// A path that names a directory counts as missing, as does any path the attributes call rejects.
bool FileExists(const std::string& fileName) {
  const std::uint32_t attributes = win::GetFileAttributes(fileName);
  return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The extension with its dot, lower-cased and cut to 10 characters.
std::string Extension(const std::string& fileName) {
  // The dot must follow the last separator: for "C:\a.b\pic" the last dot comes before the last
  // backslash and no extension is found, while "pic.GIF" gives ".gif".
  const std::size_t slash = fileName.find_last_of("\\/:");
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  // substr keeps at most 10 characters counted from the dot, the dot included; a shorter tail is
  // taken whole.
  std::string ext = fileName.substr(dot, 10);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The depth at which the decoder answers a picture's transparency as a
// monochrome mask (1 where transparent) instead of its colours.
constexpr std::uint8_t TransparencyDepth = 1;

// A PNG's transparency from the decoder, for a PNG whose alpha channel or
// single transparent grey or colour no colour of the decoded picture shows.
template <typename Load>
std::unique_ptr<cl::TBitmap> AlphaMask(Load&& load) {
  // A decode that succeeds but yields a bitmap that is not monochrome is refused as a mask.
  auto mask = std::make_unique<cl::TBitmap>();
  if (!load(TransparencyDepth, ImageUnit().DecoderModeFlag, *mask) || !mask->Monochrome()) return nullptr;
  return mask;
}

// The masked loaders' common part once the kind and colour are known; the
// mask comes from a decode of the colours, or from alphaMask when given.
template <typename Decode, typename AlphaPass>
std::unique_ptr<cl::TBitmap> DecodeWithMask(TTransparency kind, cl::TColor colour, std::unique_ptr<cl::TBitmap>& mask,
                                            Decode&& decode, AlphaPass&& alphaMask) {
  // The mask is cleared first so that every null answer leaves the caller without a stale mask; an
  // opaque kind decodes once, converted, and keeps the mask empty.
  mask.reset();
  if (kind == trOpaque) return decode(true);
  std::unique_ptr<cl::TBitmap> made;
  // Chosen at compile time: passing nullptr selects the colour-keyed mask, while any callable
  // supplies the mask itself.
  if constexpr (std::is_null_pointer_v<std::decay_t<AlphaPass>>) {
    std::unique_ptr<cl::TBitmap> forMask;
    {
      // The mask decode runs unconverted and with no decoder palette, so MakeMask compares the
      // picture's own decoded colours rather than mapped ones.
      NoDecoderPalette pass;
      forMask = decode(false);
    }
    if (forMask == nullptr) return nullptr;
    // trLowerLeft passes false and no colour, leaving MakeMask to take the key from the picture;
    // the GIF and PNG kinds pass the colour their probe found.
    made = kind == trLowerLeft ? MakeMask(*forMask, false, 0) : MakeMask(*forMask, true, colour);
  } else {
    made = alphaMask();
  }
  if (made == nullptr) return nullptr;
  // The display copy is a second, converted decode, so the picture is decoded twice whenever a
  // mask is made; a failure here discards the finished mask.
  std::unique_ptr<cl::TBitmap> image = decode(true);
  // No picture to go with it: no mask either.
  if (image != nullptr) mask = std::move(made);
  return image;
}

}  // namespace

// A BMP the decoder refuses or throws on falls back to LoadFromFile; if that throws too, the outer
// catch answers null. Unrecognised kinds answer null.
std::unique_ptr<cl::TBitmap> DecodeImageFile(const std::string& fileName, bool convert, TDecodeProgress progress) {
  try {
    auto bitmap = std::make_unique<cl::TBitmap>();
    switch (SniffImageFileType(fileName)) {
      case itBmp: {
        bool loaded = false;
        // The inner catch lets a throwing decoder still reach the fallback instead of ending in
        // the outer null.
        try {
          const TImageUnit& unit = ImageUnit();
          loaded = LoadBmpFile(fileName, unit.DecoderColorDepth, unit.DecoderModeFlag, *bitmap, progress);
        } catch (...) {
          loaded = false;
        }
        if (!loaded) bitmap->LoadFromFile(fileName);
        return convert ? ConvertToEnginePalette(std::move(bitmap)) : std::move(bitmap);
      }
      case itGif87:
      case itGif89:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadGifFile(fileName, d, m, b, progress);
        });
      case itPng:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadPngFile(fileName, d, m, b, progress);
        });
      case itJpeg:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadJpegFile(fileName, d, m, b, progress);
        });
      default:
        return nullptr;
    }
  } catch (...) {
    return nullptr;
  }
}

// Same shape as the file decoder, but the kind is sniffed from the buffer itself and progress is
// always DecodeProgress.
std::unique_ptr<cl::TBitmap> DecodeImageStream(cl::TMemoryStream* stream, bool convert) {
  try {
    if (!StreamHasData(stream)) return nullptr;
    auto bitmap = std::make_unique<cl::TBitmap>();
    // The sniff looks at the buffer through Memory() from its first byte, whatever the stream's
    // position.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(stream->Memory());
    switch (SniffImageType(bytes, static_cast<std::size_t>(stream->Size()))) {
      case itBmp: {
        bool loaded = false;
        try {
          const TImageUnit& unit = ImageUnit();
          loaded = LoadBmpStream(stream, unit.DecoderColorDepth, unit.DecoderModeFlag, *bitmap, DecodeProgress);
        } catch (...) {
          loaded = false;
        }
        // The whole buffer, from its first byte, as the kind was sniffed.
        if (!loaded) bitmap->LoadFromMemory(stream->Memory(), static_cast<std::size_t>(stream->Size()));
        return convert ? ConvertToEnginePalette(std::move(bitmap)) : std::move(bitmap);
      }
      case itGif87:
      case itGif89:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadGifStream(stream, d, m, b, DecodeProgress);
        });
      case itPng:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadPngStream(stream, d, m, b, DecodeProgress);
        });
      case itJpeg:
        return Decoded(std::move(bitmap), convert, [&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
          return LoadJpegStream(stream, d, m, b, DecodeProgress);
        });
      default:
        return nullptr;
    }
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<cl::TBitmap> DecodeImageFileForDisplay(const std::string& fileName) {
  return DecodeImageFile(fileName, true);
}

// transparencyKind is written only when a probe matches, so otherwise the caller's trLowerLeft or
// trOpaque passes through unchanged.
std::unique_ptr<cl::TBitmap> DecodeImageFileMasked(const std::string& fileName, TTransparency& transparencyKind,
                                                   std::unique_ptr<cl::TBitmap>& mask, TDecodeProgress progress) {
  try {
    // Returning here, before any reset, is what leaves mask untouched for a missing file.
    if (!FileExists(fileName)) return nullptr;
    cl::TColor colour = 0;
    const std::string ext = Extension(fileName);
    // The GIF and PNG probes run only for matching extensions, so a misnamed file keeps the
    // requested kind; the animated GIF probe runs only when the plain one fails.
    if (ext == ".gif" &&
        (GifFileTransparentColor(fileName, colour) || AnimatedGifFileTransparentColor(fileName, colour)))
      transparencyKind = trGifColor;
    else if (ext == ".png" && PngFileHasTransparentColor(fileName, colour))
      transparencyKind = trPngColor;
    else if (ext == ".png" && PngFileHasAlpha(fileName))
      return DecodeWithMask(trPngColor, 0, mask, [&](bool convert) { return DecodeImageFile(fileName, convert, progress); },
                            [&] {
                              // The kind is written only once the alpha pass runs, which it always
                              // does here since trPngColor is passed in; the mask comes from the
                              // decoder's depth-1 pass.
                              transparencyKind = trPngColor;
                              return AlphaMask([&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
                                return LoadPngFile(fileName, d, m, b, progress);
                              });
                            });
    // Reached after a colour probe hit, or with the caller's kind unchanged: trOpaque decodes
    // plainly, trLowerLeft keys on the picture.
    return DecodeWithMask(transparencyKind, colour, mask,
                          [&](bool convert) { return DecodeImageFile(fileName, convert, progress); }, nullptr);
  } catch (...) {
    // An exception after a mask was set still leaves the caller with neither image nor mask.
    mask.reset();
    return nullptr;
  }
}

std::unique_ptr<cl::TBitmap> DecodeImageStreamMasked(cl::TMemoryStream* stream, TTransparency& transparencyKind,
                                                     std::unique_ptr<cl::TBitmap>& mask) {
  try {
    // A missing or shorter buffer answers null before mask is touched.
    if (stream == nullptr || stream->Memory() == nullptr || stream->Size() < 20) return nullptr;
    // The probes restore the position they found, so rewinding once here leaves the stream at its
    // start for every probe and for the decode.
    stream->SetPosition(0);
    cl::TColor colour = 0;
    // Unlike the file loader, the stream probes run on the content whatever its kind, since there
    // is no name to check.
    if (GifTransparentColor(*stream, colour) || AnimatedGifTransparentColor(*stream, colour))
      transparencyKind = trGifColor;
    else if (PngHasTransparentColor(*stream, colour))
      transparencyKind = trPngColor;
    else if (PngHasAlpha(*stream))
      return DecodeWithMask(trPngColor, 0, mask, [&](bool convert) { return DecodeImageStream(stream, convert); },
                            [&] {
                              transparencyKind = trPngColor;
                              return AlphaMask([&](std::uint8_t d, std::uint8_t m, cl::TBitmap& b) {
                                return LoadPngStream(stream, d, m, b, DecodeProgress);
                              });
                            });
    return DecodeWithMask(transparencyKind, colour, mask,
                          [&](bool convert) { return DecodeImageStream(stream, convert); }, nullptr);
  } catch (...) {
    mask.reset();
    return nullptr;
  }
}

}  // namespace html
