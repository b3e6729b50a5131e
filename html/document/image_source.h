#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "html/document/html_common.h"
#include "html/document/transparency.h"
#include "platform/gui/gdi_objects.h"

namespace cl {
class TBitmap;
class TCanvas;
class TGraphic;
}  // namespace cl

namespace html {

class TSectionList;

// A picture's key in the image cache and a document's waiting list: its
// expanded name as written, so two files whose names differ only in case
// stay two pictures.
inline std::string ImageCacheKey(std::string_view name) { return TrimBlanks(name); }

// What a fetch gives back. Picture and mask belong to the cache.
struct TFetchedImage {
  cl::TGraphic* Image = nullptr;
  // The transparency asked for, or the kind the picture brought with it.
  TTransparency Transparency = trOpaque;
  bool FromCache = false;
  // The application sends the picture later.
  bool Delayed = false;
  cl::TBitmap* Mask = nullptr;
  // Known by its header's size only: the pixels come from DecodePicture when
  // the picture is first drawn.
  bool Undecoded = false;
  int32_t Width = 0, Height = 0;
};

// What the document asks of the image side: pictures by name and their use,
// the stand-in pictures, masked drawing and the shared palette. The viewer
// gives its document the image code's; a document without one shows no pictures.
// A picture to draw and its mask (none: drawn as it is); both stay their
// owner's.
struct TPictureToDraw {
  cl::TBitmap* Image = nullptr;
  cl::TBitmap* Mask = nullptr;
};

class TImageSource {
 public:
  virtual ~TImageSource() = default;

  // A picture by name: from the cache, else through the host's requests,
  // else from the file; stored in the cache. No image when it cannot be had.
  virtual TFetchedImage FetchImage(TSectionList& document, const std::string& name, TTransparency transparency) = 0;
  // The pixels of a picture fetched undecoded, made now (without letting
  // other messages run: it is called while painting). The use was counted by
  // the fetch. No image when it cannot be decoded.
  virtual TFetchedImage DecodePicture(TSectionList& document, const std::string& name,
                                      TTransparency transparency) = 0;
  // One more (or one fewer) user of a cached picture.
  virtual void AddUse(const std::string& name) = 0;
  virtual void ReleaseUse(const std::string& name) = 0;
  // Shown while a picture is pending and with images off; and for a picture
  // that could not be had, with its mask.
  virtual cl::TBitmap* DefaultBitmap() = 0;
  virtual cl::TBitmap* ErrorBitmap() = 0;
  virtual cl::TBitmap* ErrorMask() = 0;
  // The cache's copy of the named picture (and its mask) at width x height
  // when the cache keeps one, else picture as given: shrinking a large
  // picture on every draw would read all of its pixels each time. The copy
  // stays the cache's.
  virtual TPictureToDraw UseScaledCopy(const std::string& name, TPictureToDraw picture, int32_t width,
                                       int32_t height) = 0;
  virtual void DrawMasked(cl::TCanvas& canvas, cl::TBitmap& image, cl::TBitmap& mask, int32_t x, int32_t y,
                          int32_t width, int32_t height) = 0;
  // Draws a picture on a printer: the parts mask marks print white.
  virtual void PrintPicture(cl::TCanvas& canvas, cl::TBitmap& image, cl::TBitmap* mask, int32_t x, int32_t y,
                            int32_t width, int32_t height) = 0;
  // The palette pictures are drawn with; null on deep screens.
  virtual win::HPALETTE Palette() = 0;
};

}  // namespace html
