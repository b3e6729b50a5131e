#include "html/images/document_images.h"

#include "html/document/document_host.h"
#include "html/document/html_common.h"
#include "html/document/image_obj.h"
#include "html/document/section_list.h"
#include "html/images/gif/gif_image.h"
#include "html/images/image_decode.h"
#include "html/images/image_size_probe.h"
#include "html/images/image_sniff.h"
#include "html/images/image_unit.h"
#include "html/images/masks.h"
#include "platform/core/ansi_case.h"
#include "platform/core/memory_stream.h"
#include "platform/gui/bitmap.h"

namespace html {

namespace {

bool HasGifExtension(const std::string& name) {
  return name.size() >= 4 && cl::AnsiLowerCase(std::string_view(name).substr(name.size() - 4)) == ".gif";
}

// A picture from bytes in memory: an animated GIF by the GIF decoder, the
// rest (and single frames) by the other.
std::unique_ptr<cl::TGraphic> DecodeStream(cl::TStream* stream, TTransparency& transparency,
                                           std::unique_ptr<cl::TBitmap>& mask) {
  auto* memory = dynamic_cast<cl::TMemoryStream*>(stream);
  if (!memory || memory->Size() <= 0) return nullptr;
  const auto* bytes = reinterpret_cast<const uint8_t*>(memory->Memory());
  const auto size = static_cast<std::size_t>(memory->Size());
  bool useOtherDecoder = true;
  std::unique_ptr<cl::TGraphic> picture;
  const TImageType kind = SniffImageType(bytes, size);
  if (kind == itGif87 || kind == itGif89) picture = CreateAnimatedGifFromMemory(bytes, size, useOtherDecoder);
  if (!picture && useOtherDecoder) picture = DecodeImageStreamMasked(memory, transparency, mask);
  return picture;
}

// What a fetch answers for a cached entry: its picture with the mask and
// transparency the asker needs. An undecoded entry answers its size.
void TakeCached(TBitmapItem& item, cl::TGraphic* image, TFetchedImage& fetched) {
  if (item.Undecoded()) {
    fetched.Undecoded = true;
    fetched.Width = item.HeaderWidth;
    fetched.Height = item.HeaderHeight;
    return;
  }
  if (auto* bitmap = dynamic_cast<cl::TBitmap*>(image)) {
    if (item.TransparencyKind == trGifColor || item.TransparencyKind == trPngColor) {
      fetched.Transparency = item.TransparencyKind;
    } else if (fetched.Transparency == trLowerLeft) {
      if (!item.MaskImage) item.MaskImage = MakeMask(*bitmap, false, 0);
      item.TransparencyKind = trLowerLeft;
    }
  }
  fetched.Mask = item.MaskImage.get();
  fetched.Image = image;
}

}  // namespace

TFetchedImage TDocumentImages::FetchImage(TSectionList& document, const std::string& name, TTransparency transparency) {
  TFetchedImage fetched;
  fetched.Transparency = transparency;
  if (name.empty()) return fetched;
  const std::string key = ImageCacheKey(name);
  TStringBitmapList& cache = BitmapList();
  int index = -1;
  if (cache.Find(key, index)) {
    fetched.FromCache = true;
    TBitmapItem* item = cache.Item(index);
    // Failed before in this document: not asked for again.
    if (item == nullptr || item->Failed()) return fetched;
    TakeCached(*item, cache.GetImage(index), fetched);
    return fetched;
  }

  if (cache.OverBudget()) {
    // The pictures held fill the budget: nothing more is decoded for now.
    cache.AddFailure(key);
    return fetched;
  }
  std::unique_ptr<cl::TGraphic> picture;
  std::unique_ptr<cl::TBitmap> newMask;
  TDocumentHost* const host = document.Host;
  if (std::optional<HostBitmap> given = host ? host->RequestBitmap(name) : std::nullopt) {
    if (given->Bitmap) {
      if (given->Colour != -1) {
        newMask = MakeMask(*given->Bitmap, true, given->Colour);
        fetched.Transparency = trGifColor;
      } else if (fetched.Transparency == trLowerLeft) {
        newMask = MakeMask(*given->Bitmap, false, 0);
      }
      picture = std::move(given->Bitmap);
    }
  } else if (const ImageRequestResult request = host ? host->RequestImage(name) : ImageRequestResult::NotHandled();
             request.What() != ImageRequestResult::Kind::NotHandled) {
    if (request.What() == ImageRequestResult::Kind::Waiting) {
      fetched.Delayed = true;
      return fetched;
    }
    picture = DecodeStream(request.Stream(), fetched.Transparency, newMask);
  } else {
    // A still picture whose header gives its size is placed by that size;
    // its pixels wait until it is drawn. A GIF may be animated: decoded now.
    if (!HasGifExtension(name)) {
      if (const std::optional<TPictureSize> size = ProbePictureFileSize(name)) {
        TBitmapItem& stored =
            cache.AddItem(key, TBitmapItem::Undecoded(name, fetched.Transparency, size->Width, size->Height));
        TakeCached(stored, stored.Image.get(), fetched);
        return fetched;
      }
    }
    bool useOtherDecoder = true;
    if (HasGifExtension(name)) picture = CreateAnimatedGifFromFile(name, useOtherDecoder);
    if (!picture && useOtherDecoder) picture = DecodeImageFileMasked(name, fetched.Transparency, newMask);
  }
  if (!picture) {
    cache.AddFailure(key);
    return fetched;
  }
  const TTransparency kind = newMask ? fetched.Transparency : trOpaque;
  TBitmapItem& stored = cache.AddItem(key, std::make_unique<TBitmapItem>(std::move(picture), std::move(newMask), kind));
  // A fetch that ran while messages were pumped may have cached the name first.
  fetched.Mask = stored.MaskImage.get();
  fetched.Image = stored.Image.get();
  return fetched;
}

TFetchedImage TDocumentImages::DecodePicture(TSectionList&, const std::string& name, TTransparency transparency) {
  TFetchedImage fetched;
  fetched.Transparency = transparency;
  const std::string key = ImageCacheKey(name);
  TStringBitmapList& cache = BitmapList();
  int index = -1;
  if (!cache.Find(key, index) || cache.Item(index) == nullptr) return fetched;
  TBitmapItem* item = cache.Item(index);
  if (item->Undecoded()) {
    // Decoded as its first user asked; later users take their own
    // transparency from the cached picture below.
    TTransparency kind = item->TransparencyKind;
    std::unique_ptr<cl::TBitmap> mask;
    std::unique_ptr<cl::TGraphic> picture = DecodeImageFileMasked(item->UndecodedFile, kind, mask, nullptr);
    std::unique_ptr<TBitmapItem> decoded;
    if (picture) {
      if (!mask) kind = trOpaque;
      decoded = std::make_unique<TBitmapItem>(std::move(picture), std::move(mask), kind);
    }
    item = cache.PutDecoded(key, std::move(decoded));
  }
  if (item == nullptr || item->Failed()) return fetched;
  TakeCached(*item, item->Image.get(), fetched);
  return fetched;
}

bool TDocumentImages::InsertDelayedImage(TSectionList& document, const std::string& name, cl::TStream* stream) {
  const std::string key = ImageCacheKey(name);
  cl::TStringList& waiting = document.DelayedImages;
  if (waiting.IndexOf(key) < 0 || (stream && stream == ImageUnit().WaitStream.get())) return false;
  TStringBitmapList& cache = BitmapList();
  int index = -1;
  // Adding the entry counts a use that no image object owns: it only keeps
  // the entry while the waiting images take their own, and is given back on
  // the way out, also when taking one raises.
  struct WaitingUse {
    TStringBitmapList& cache;
    const std::string& key;
    bool held = false;
    ~WaitingUse() {
      if (held) cache.DecUsage(key);
    }
  } waitingUse{cache, key};
  if (!cache.Find(key, index)) {
    // Decoded as it stands: each waiting image asks for its own
    // transparency from the cache below.
    TTransparency transparency = trOpaque;
    std::unique_ptr<cl::TBitmap> mask;
    std::unique_ptr<cl::TGraphic> picture = DecodeStream(stream, transparency, mask);
    if (!picture) {
      cache.AddFailure(key);
    } else {
      const TTransparency kind = mask ? transparency : trOpaque;
      waitingUse.held =
          !cache.AddItem(key, std::make_unique<TBitmapItem>(std::move(picture), std::move(mask), kind)).Failed();
    }
  }
  for (int i = waiting.Count() - 1; i >= 0; --i) {
    if (waiting[i] != key) continue;
    cl::TObject* const object = waiting.Objects(i);
    waiting.Delete(i);
    if (object == &document) {
      // The background is fetched again, from the cache now, at its next paint.
      document.BgFetched = false;
      document.BgBitmap = nullptr;
    } else if (auto* image = dynamic_cast<TImageObj*>(object)) {
      image->InsertImage(document, FetchImage(document, image->Source, image->TransparencyKind));
    }
  }
  return true;
}

void TDocumentImages::AddUse(const std::string& name) {
  if (ImageUnit().Started) BitmapList().IncUsage(name);
}

void TDocumentImages::ReleaseUse(const std::string& name) {
  if (ImageUnit().Started) BitmapList().DecUsage(name);
}

cl::TBitmap* TDocumentImages::DefaultBitmap() {
  StartImageUnit();
  return ImageUnit().DefaultBitmap.get();
}

cl::TBitmap* TDocumentImages::ErrorBitmap() {
  StartImageUnit();
  return ImageUnit().ErrorBitmap.get();
}

cl::TBitmap* TDocumentImages::ErrorMask() {
  StartImageUnit();
  return ImageUnit().ErrorBitmapMask.get();
}

TPictureToDraw TDocumentImages::UseScaledCopy(const std::string& name, TPictureToDraw picture, int32_t width,
                                              int32_t height) {
  if (picture.Image == nullptr) return picture;
  TStringBitmapList& cache = BitmapList();
  int index = -1;
  if (!cache.Find(name, index)) return picture;
  TBitmapItem* item = cache.Item(index);
  // Only the cache's own picture and mask have copies.
  if (item == nullptr || item->Image.get() != picture.Image || (picture.Mask && picture.Mask != item->MaskImage.get()))
    return picture;
  const TScaledPicture* scaled = item->ScaledTo(width, height);
  if (scaled == nullptr) return picture;
  return {scaled->Image.get(), picture.Mask ? scaled->Mask.get() : nullptr};
}

void TDocumentImages::DrawMasked(cl::TCanvas& canvas, cl::TBitmap& image, cl::TBitmap& mask, int32_t x, int32_t y,
                                 int32_t width, int32_t height) {
  html::DrawMasked(canvas, image, mask, x, y, width, height);
}

void TDocumentImages::PrintPicture(cl::TCanvas& canvas, cl::TBitmap& image, cl::TBitmap* mask, int32_t x,
                                   int32_t y, int32_t width, int32_t height) {
  html::PrintPicture(canvas, image, mask, Palette(), x, y, width, height);
}

win::HPALETTE TDocumentImages::Palette() { return ImageUnit().EnginePalette.get(); }

TDocumentImages& DocumentImages() {
  static TDocumentImages images;
  return images;
}

}  // namespace html
