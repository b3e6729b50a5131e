/*
 * Caches decoded pictures by name in a case-sensitive sorted list of TBitmapItem entries, keeping
 * heldBytes_ equal to the bytes of all entries and checking it against pictureBudget_. Each entry
 * counts its users (UserCount) and the document passes since it was last taken (IdleDocuments).
 * Deletions follow from those two counts: while adding over budget, when the cache limit changes,
 * at NewDocumentPass, or in PurgeIdle. An item made with no picture marks a failure. Once the
 * budget is exceeded, overBudget_ turns every further add into such a failure until the next
 * NewDocumentPass.
 */
#include "html/images/image_cache.h"

#include <algorithm>

#include "html/images/gif/gif_image.h"

namespace html {

// A GIF reports what it holds itself. A monochrome bitmap takes a bit per pixel with rows padded
// to 4 bytes; anything else takes 4 bytes per pixel, so 100 x 50 gives 20000. Negative sizes count
// as 0.
std::int64_t DecodedBytes(const cl::TGraphic* picture) {
  if (picture == nullptr) return 0;
  if (const auto* gif = dynamic_cast<const TGIFImage*>(picture)) return gif->HeldBytes();
  const std::int64_t width = std::max(0, picture->Width()), height = std::max(0, picture->Height());
  const auto* bitmap = dynamic_cast<const cl::TBitmap*>(picture);
  if (bitmap != nullptr && bitmap->Monochrome()) return (width + 31) / 32 * 4 * height;
  return width * height * 4;
}

// HeldBytes is computed once, from Image and MaskImage after they are moved in, so those members
// must be declared before it.
TBitmapItem::TBitmapItem(std::unique_ptr<cl::TGraphic> image, std::unique_ptr<cl::TBitmap> mask,
                         TTransparency transparencyKind)
    : TransparencyKind(transparencyKind),
      Image(std::move(image)),
      MaskImage(std::move(mask)),
      HeldBytes(DecodedBytes(Image.get()) + DecodedBytes(MaskImage.get())) {}

// An entry holding no pixels and no bytes; it keeps the file name and header size until PutDecoded
// gives it a picture.
std::unique_ptr<TBitmapItem> TBitmapItem::Undecoded(std::string fileName, TTransparency transparencyKind,
                                                    std::int32_t width, std::int32_t height) {
  auto item = std::make_unique<TBitmapItem>(nullptr, nullptr, transparencyKind);
  item->UndecodedFile = std::move(fileName);
  item->HeaderWidth = width;
  item->HeaderHeight = height;
  return item;
}

const TScaledPicture* TBitmapItem::FindScaled(std::int32_t width, std::int32_t height) const {
  for (const TScaledPicture& s : scaled_)
    if (s.Width == width && s.Height == height) return &s;
  return nullptr;
}

const TScaledPicture* TBitmapItem::ScaledTo(std::int32_t width, std::int32_t height) {
  auto* bitmap = dynamic_cast<cl::TBitmap*>(Image.get());
  if (bitmap == nullptr || bitmap->Empty() || width <= 0 || height <= 0) return nullptr;
  // Only a smaller copy pays, and it never holds more than the picture itself.
  if (std::int64_t{width} * height >= std::int64_t{bitmap->Width()} * bitmap->Height()) return nullptr;
  auto found = std::find_if(scaled_.begin(), scaled_.end(),
                            [&](const TScaledPicture& s) { return s.Width == width && s.Height == height; });
  if (found == scaled_.end()) {
    // At MaxScaledSizes entries the first one, which is the oldest added, is dropped.
    if (scaled_.size() >= MaxScaledSizes) scaled_.erase(scaled_.begin());
    TScaledPicture made{width, height, ScaledImage(*bitmap, width, height), nullptr};
    if (made.Image == nullptr) return nullptr;
    scaled_.push_back(std::move(made));
    found = scaled_.end() - 1;
  }
  // A mask may come to the entry after the copy was made.
  if (MaskImage && !found->Mask) found->Mask = ScaledMask(*MaskImage, width, height);
  // With a mask, the result is returned only when the scaled mask exists too.
  if (MaskImage && !found->Mask) return nullptr;
  return &*found;
}

// Names that differ only in case are different files.
TStringBitmapList::TStringBitmapList() : cl::TStringList(true) {
  SetCaseSensitive(true);
  SetSorted(true);
}

TStringBitmapList::~TStringBitmapList() { Clear(); }

std::int64_t TStringBitmapList::BytesAt(int index) const {
  const TBitmapItem* item = Item(index);
  return item != nullptr ? item->HeldBytes : 0;
}

void TStringBitmapList::Delete(int index) {
  // The byte count must be read before the base Delete removes the item.
  const std::int64_t bytes = BytesAt(index);
  cl::TStringList::Delete(index);
  heldBytes_ -= bytes;
}

void TStringBitmapList::Clear() {
  cl::TStringList::Clear();
  heldBytes_ = 0;
}

void TStringBitmapList::PutObject(int index, cl::TObject* object) {
  const std::int64_t old = BytesAt(index);
  cl::TStringList::PutObject(index, object);
  heldBytes_ += BytesAt(index) - old;
}

void TStringBitmapList::DropUnused() {
  // Going from the end keeps the indices still to be visited valid as entries are deleted.
  // Failures and entries in use are kept.
  for (int i = Count() - 1; i >= 0; --i) {
    const TBitmapItem* item = Item(i);
    if (item != nullptr && !item->Failed() && item->UserCount <= 0) Delete(i);
  }
}

TBitmapItem& TStringBitmapList::AddItem(std::string_view key, std::unique_ptr<TBitmapItem> item) {
  int index = 0;
  if (Find(key, index)) {
    TBitmapItem* existing = Item(index);
    // An existing usable entry wins: it gains a user, and the new item is destroyed on return.
    if (existing != nullptr && !existing->Failed()) {
      ++existing->UserCount;
      return *existing;
    }
  }
  // Unused entries are dropped only once per document pass; after that, overBudget_ makes every
  // later add a failure without trying again. Example: budget 100, held 90, item 20 fits only if
  // dropping brings held to 80 or less.
  if (!overBudget_ && heldBytes_ + item->HeldBytes > pictureBudget_) DropUnused();
  if (overBudget_ || heldBytes_ + item->HeldBytes > pictureBudget_) {
    overBudget_ = true;
    item = std::make_unique<TBitmapItem>(nullptr, nullptr, trOpaque);
  }
  const bool failed = item->Failed();
  const std::int64_t bytes = item->HeldBytes;
  // Searched again because DropUnused may have deleted entries and shifted indices. An entry found
  // now holds no picture, and PutObject corrects the total.
  if (Find(key, index)) {
    PutObject(index, item.release());  // the entry had no picture: this one takes its place
  } else {
    index = cl::TStringList::AddObject(key, item.release());
    heldBytes_ += bytes;
  }
  TBitmapItem& added = *Item(index);
  // A failure is not counted as used, so NewDocumentPass can drop it.
  if (!failed) ++added.UserCount;
  return added;
}

TBitmapItem* TStringBitmapList::PutDecoded(std::string_view key, std::unique_ptr<TBitmapItem> decoded) {
  int index = 0;
  // Only an entry that is still undecoded takes a picture; a null one becomes a failure.
  if (!Find(key, index) || Item(index) == nullptr || !Item(index)->Undecoded()) return nullptr;
  if (!decoded) decoded = std::make_unique<TBitmapItem>(nullptr, nullptr, trOpaque);
  if (!decoded->Failed() && !overBudget_ && heldBytes_ + decoded->HeldBytes > pictureBudget_) {
    DropUnused();
    // DropUnused may have deleted the undecoded entry itself, which counts as unused when nobody
    // holds it.
    if (!Find(key, index)) return nullptr;
  }
  if (!decoded->Failed() && (overBudget_ || heldBytes_ + decoded->HeldBytes > pictureBudget_)) {
    overBudget_ = true;
    decoded = std::make_unique<TBitmapItem>(nullptr, nullptr, trOpaque);
  }
  const TBitmapItem& old = *Item(index);
  // Users and idle age carry over, so holders of the entry keep their count.
  decoded->UserCount = old.UserCount;
  decoded->IdleDocuments = old.IdleDocuments;
  PutObject(index, decoded.release());
  return Item(index);
}

void TStringBitmapList::AddFailure(std::string_view key) {
  int index = 0;
  // An existing entry under the key is kept. The failure item holds no bytes, so the total stays
  // the same.
  if (Find(key, index)) return;
  cl::TStringList::AddObject(key, new TBitmapItem(nullptr, nullptr, trOpaque));
}

int TStringBitmapList::AddObject(std::string_view key, cl::TObject* object) {
  // Picture items go through AddItem, and the index returned is that of the entry kept, which may
  // be the older one. For other objects with a duplicate key, the new object is destroyed and the
  // existing index returned.
  if (auto* item = dynamic_cast<TBitmapItem*>(object)) {
    std::unique_ptr<TBitmapItem> owned(item);
    TBitmapItem& kept = AddItem(key, std::move(owned));
    return IndexOfObject(&kept);
  }
  int index = 0;
  if (Find(key, index)) {
    std::unique_ptr<cl::TObject> duplicate(object);
    return index;
  }
  return cl::TStringList::AddObject(key, object);
}

// Null for an empty slot or an object that is not a picture item.
TBitmapItem* TStringBitmapList::Item(int index) const { return dynamic_cast<TBitmapItem*>(GetObject(index)); }

cl::TGraphic* TStringBitmapList::GetImage(int index) {
  TBitmapItem* item = Item(index);
  if (item == nullptr) return nullptr;
  // Taking the image counts as a use and makes the entry young again; the image itself is null for
  // a failure or an undecoded entry.
  item->IdleDocuments = 0;
  ++item->UserCount;
  return item->Image.get();
}

void TStringBitmapList::IncUsage(std::string_view key) {
  int index = 0;
  if (!Find(key, index)) return;
  if (TBitmapItem* item = Item(index)) ++item->UserCount;
}

void TStringBitmapList::DecUsage(std::string_view key) {
  int index = 0;
  if (!Find(key, index)) return;
  // Nothing stops the count going below zero; every check treats 0 or less as unused.
  if (TBitmapItem* item = Item(index)) --item->UserCount;
}

void TStringBitmapList::SetCacheLimit(std::int32_t limit) {
  // The new limit applies at once. Example: with limit 2, an unused entry idle for 3 passes is
  // dropped, failures included.
  for (int i = Count() - 1; i >= 0; --i) {
    const TBitmapItem* item = Item(i);
    if (item != nullptr && item->IdleDocuments > limit && item->UserCount <= 0) Delete(i);
  }
  cacheLimit_ = limit;
}

void TStringBitmapList::NewDocumentPass() {
  overBudget_ = false;
  for (int i = Count() - 1; i >= 0; --i) {
    TBitmapItem* item = Item(i);
    if (item == nullptr) continue;
    ++item->IdleDocuments;
    // Failures never outlive a pass, so the next document tries them again. Example with cache
    // limit 0: one pass ages an unused entry to 1, so it is dropped.
    if (item->Failed() || (item->IdleDocuments > cacheLimit_ && item->UserCount <= 0)) Delete(i);
  }
}

void TStringBitmapList::PurgeIdle() {
  for (int i = Count() - 1; i >= 0; --i) {
    const TBitmapItem* item = Item(i);
    // Every entry nobody holds goes, failures included, whatever its age.
    if (item != nullptr && item->UserCount <= 0) Delete(i);
  }
}

}  // namespace html
