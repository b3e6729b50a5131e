/*
 * Holds one inline picture of a section and the list of a section's pictures in text order. The
 * constructor reads the tag's attributes into the requested size, alignment, border and map
 * fields. LayoutImage fetches the picture through the document's TImageSource, or puts the object
 * on the document's DelayedImages while the picture is pending. It then derives
 * ImageWidth/ImageHeight and the line space ObjWidth/ObjHeight, which Draw needs, so layout must
 * run before drawing. Draw decodes header-only pictures on first paint and records Left/Top, which
 * Hit and PtInObject test against. InsertImage clears ImageKnown so that the next layout resizes
 * the object.
 */
#include "html/document/image_obj.h"

#include <algorithm>
#include <cstdlib>

#include "html/document/animated_image.h"
#include "html/document/font_obj.h"
#include "html/document/frame_drawing.h"
#include "html/document/image_source.h"
#include "platform/gui/bitmap.h"
#include "html/document/html_common.h"
#include "html/document/section_list.h"
#include "platform/core/ansi_case.h"
#include "platform/core/mul_div.h"
#include "platform/gui/canvas.h"

namespace html {

namespace {

}  // namespace

// Attributes apply in list order, so a repeated attribute overwrites the earlier one; codes not
// listed here are ignored.
TImageObj::TImageObj(int32_t pos, const TAttributeList& attributes) : Pos(pos) {
  for (const auto& a : attributes) {
    switch (a->Code) {
      case SrcSy: Source = a->StrValue; break;
      case AltSy: Alt = a->StrValue; break;
      case AlignSy: {
        // Matched in upper case, so "top" and "Top" both give AlignTop; an unrecognised value
        // leaves the alignment as it was, AlignBottom by default.
        const std::string s = cl::AnsiUpperCase(a->StrValue);
        if (s == "TOP") ObjAlign = AlignTop;
        else if (s == "MIDDLE" || s == "ABSMIDDLE") ObjAlign = AlignMiddle;
        else if (s == "LEFT") ObjAlign = AlignLeft;
        else if (s == "RIGHT") ObjAlign = AlignRight;
        break;
      }
      // Only BORDER=0 suppresses the link rectangle that Draw adds; any other value keeps it.
      case BorderSy: NoBorder = a->IntValue == 0; break;
      case WidthSy:
        // "50%" gives SpecWidth 50 with PercentWidth set; percentages outside 1..100 are dropped
        // rather than clamped.
        if (a->StrValue.find('%') != std::string::npos) {
          if (a->IntValue > 0 && a->IntValue <= 100) {
            SpecWidth = a->IntValue;
            PercentWidth = true;
          }
        } else if (a->IntValue > 0) {
          // Zero or less would stretch the picture mirrored or to nothing.
          SpecWidth = a->IntValue;
        }
        break;
      case HeightSy:
        // Given at all, a height is at least one pixel: HEIGHT=0 is a line.
        SpecHeight = std::max<int32_t>(1, a->IntValue);
        break;
      // The magnitude is capped at 20, so -7 gives 7 and 300 gives 20; widening to 64 bits before
      // llabs keeps the most negative int32 from overflowing.
      case HSpaceSy: HSpace = std::min<int64_t>(20, std::llabs(int64_t(a->IntValue))); break;
      // Any TRANSP value asks for lower-left-pixel transparency.
      case TranspSy: TransparencyKind = trLowerLeft; break;
      case IsMapSy: IsMap = true; break;
      case UseMapSy: {
        UseMap = true;
        // "#map1" becomes "MAP1"; a lone "#" is kept, because only names longer than one character
        // lose the sign.
        MapName = TrimBlanks(cl::AnsiUpperCase(a->StrValue));
        if (MapName.size() > 1 && MapName[0] == '#') MapName.erase(0, 1);
        break;
      }
      default: break;
    }
  }
}

// The copy shares the cache's picture and mask pointers, but its document and image source are the
// master's.
TImageObj::TImageObj(TSectionList& master, const TImageObj& source)
    : Pos(source.Pos),
      SpecHeight(source.SpecHeight),
      SpecWidth(source.SpecWidth),
      PercentWidth(source.PercentWidth),
      ImageHeight(source.ImageHeight),
      ImageWidth(source.ImageWidth),
      ImageKnown(source.ImageKnown),
      Source(source.Source),
      Alt(source.Alt),
      ObjAlign(source.ObjAlign),
      NoBorder(source.NoBorder),
      ParentSectionList(&master),
      Image(source.Image),
      MaskImage(source.MaskImage),
      TransparencyKind(source.TransparencyKind),
      IsMap(source.IsMap),
      HSpace(source.HSpace),
      images_(master.ImageSource),
      undecoded_(source.undecoded_),
      headerWidth_(source.headerWidth_),
      headerHeight_(source.headerHeight_) {
  // Each object gives back one use of Source in its destructor, so the copy takes a use of its
  // own.
  if (!Source.empty() && images_) images_->AddUse(ImageCacheKey(Source));
  // The copy gets its own animation so that its frames step apart from the source's, and Image
  // points at that copy.
  if (const TAnimatedImage* animation = source.Animation()) {
    ownAnimation_ = animation->CreateCopy();
    Image = ownAnimation_.get();
  }
}

TImageObj::~TImageObj() {
  if (ParentSectionList) {
    // Animation() may be ownAnimation_, which is freed only after this body runs, so it is taken
    // out of the document's list here.
    if (TAnimatedImage* animation = Animation()) ParentSectionList->AnimatedImages.Remove(animation);
    // A picture that arrives later must not find this object waiting.
    cl::TStringList& waiting = ParentSectionList->DelayedImages;
    // Walking backwards lets Delete shift only entries that have already been checked.
    for (int i = waiting.Count() - 1; i >= 0; --i)
      if (waiting.Objects(i) == this) waiting.Delete(i);
  }
  if (!Source.empty() && images_) images_->ReleaseUse(ImageCacheKey(Source));
}

// Null when Image is null or not animated.
TAnimatedImage* TImageObj::Animation() const { return dynamic_cast<TAnimatedImage*>(Image); }

std::unique_ptr<TImageObj> TImageObj::Clone(TSectionList& master) const {
  return std::make_unique<TImageObj>(master, *this);
}

int32_t ScaledSize(int32_t value, int32_t numerator, int32_t denominator) {
  // Rounds through MulDiv and clamps negative results to 0; ScaledSize(600, 50, 100) gives 300.
  return denominator == 0 ? 0 : std::max(0, win::MulDiv(value, numerator, denominator));
}

void TImageObj::LayoutImage(TSectionList& document, cl::TCanvas& canvas, const TFontObj* fontObj,
                            int32_t availableWidth) {
  // The document and its image source are re-taken each layout, so an object from the constructor
  // gets them here.
  ParentSectionList = &document;
  TImageSource* const images = document.ImageSource;
  if (!images_) images_ = images;
  const bool showImages = document.ImagesOn;
  // The picture is fetched only once: an object that already has an Image or a header size skips
  // this step.
  if (showImages && !Image && !undecoded_ && images) {
    bool pending = false;
    if (!Source.empty()) {
      // The expanded name replaces Source and from then on is the key for cache uses and the
      // waiting list.
      Source = document.ExpandImageName(Source);
      // Another object already waits for this key, so the picture is not fetched again; this one
      // joins the wait.
      if (document.DelayedImages.IndexOf(ImageCacheKey(Source)) >= 0) {
        pending = true;
      } else {
        const TFetchedImage fetched = images->FetchImage(document, Source, TransparencyKind);
        pending = fetched.Delayed;
        if (!pending) TakePicture(document, fetched);
      }
    }
    // The default bitmap stands in, and the object waits under its key so that InsertImage can
    // find it when the picture arrives.
    if (!Image && pending) {
      Image = images->DefaultBitmap();
      document.DelayedImages.AddObject(ImageCacheKey(Source), this);
    } else if (!Image && !undecoded_) {
      TakePicture(document, {});
    }
  }
  const cl::TGraphic* defaultPicture = images ? images->DefaultBitmap() : nullptr;
  const cl::TGraphic* picture = showImages ? Image : defaultPicture;
  // A header-only picture has no Image yet, so its size comes from the header; with images off the
  // default bitmap's size is used.
  const bool byHeader = showImages && undecoded_;
  const int32_t naturalWidth = byHeader ? headerWidth_ : picture ? picture->Width() : 0;
  const int32_t naturalHeight = byHeader ? headerHeight_ : picture ? picture->Height() : 0;
  // A picture without pixels has no proportions to scale by: it takes the
  // room a placeholder would.
  const bool placeholder = IsPlaceholder(showImages) || naturalWidth <= 0 || naturalHeight <= 0;
  // ImageKnown keeps the size across layouts. Percent widths and placeholders without both
  // dimensions stay unknown, so they are recomputed against each new width.
  if (!ImageKnown) {
    if (placeholder) {
      // A placeholder takes WIDTH and HEIGHT as given only when both are set in pixels.
      if (SpecWidth > 0 && SpecHeight > 0 && !PercentWidth) {
        ImageWidth = SpecWidth;
        ImageHeight = SpecHeight;
        ImageKnown = true;
      } else {
        ImageWidth = naturalWidth;
        ImageHeight = naturalHeight;
      }
    } else if (PercentWidth) {
      // The width follows availableWidth (50% of 600 gives 300), but the height is not scaled with
      // it.
      ImageWidth = ScaledSize(availableWidth, SpecWidth, 100);
      ImageHeight = SpecHeight > 0 ? SpecHeight : naturalHeight;
    } else if (SpecWidth > 0 && SpecHeight > 0) {
      ImageWidth = SpecWidth;
      ImageHeight = SpecHeight;
      ImageKnown = true;
    } else if (SpecHeight > 0) {
      ImageHeight = SpecHeight;
      // The width keeps the proportions: a 200x100 picture with HEIGHT=50 gets width
      // ScaledSize(50, 200, 100) = 100.
      ImageWidth = ScaledSize(SpecHeight, naturalWidth, naturalHeight);
      ImageKnown = true;
    } else if (SpecWidth > 0) {
      ImageWidth = SpecWidth;
      // A 200x100 picture with WIDTH=50 gets height ScaledSize(50, 100, 200) = 25.
      ImageHeight = ScaledSize(SpecWidth, naturalHeight, naturalWidth);
      ImageKnown = true;
    } else {
      ImageWidth = naturalWidth;
      ImageHeight = naturalHeight;
      ImageKnown = true;
    }
    // An unsized placeholder grows to at least 24 square, and wide enough for the alt text plus
    // the 24-pixel icon column. The font here is the same 8 pt Arial that Draw uses, so alt text
    // 60 px wide gives a width of at least 86.
    if (placeholder && !ImageKnown) {
      int32_t w = 0, h = 0;
      if (!Alt.empty()) {
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(8);
        w = canvas.TextWidth(Alt) + 2;
        h = canvas.TextHeight(Alt);
      }
      ImageWidth = std::max(ImageWidth, w + 24);
      ImageHeight = std::max(ImageHeight, std::max(24, h));
    }
  }
  // The line space adds one pixel of border on each side when the image is bordered.
  ObjHeight = ImageHeight;
  ObjWidth = ImageWidth;
  // Only images inside a link with a URL are bordered, and BORDER=0 turns it off.
  Bordered = fontObj && !fontObj->Link->Url.empty() && !NoBorder;
  if (Bordered) {
    ObjHeight += 2;
    ObjWidth += 2;
  }
}

void TImageObj::TakePicture(TSectionList& document, const TFetchedImage& fetched) {
  undecoded_ = fetched.Undecoded;
  // A header-only fetch records its size and transparency only; Image stays empty, and the early
  // return keeps the error bitmap out.
  if (undecoded_) {
    headerWidth_ = fetched.Width;
    headerHeight_ = fetched.Height;
    TransparencyKind = fetched.Transparency;
    return;
  }
  Image = fetched.Image;
  TransparencyKind = fetched.Transparency;
  MaskImage = fetched.Mask;
  if (auto* animation = dynamic_cast<TAnimatedImage*>(Image)) {
    // The cache's animation plays for the object that fetched it first;
    // any other object plays a copy of its own.
    if (fetched.FromCache) {
      ownAnimation_ = animation->CreateCopy();
      Image = ownAnimation_.get();
    }
    // The animation joins the document's list, which Layout rewinds and AnimationTick steps.
    if (Image) document.AnimatedImages.Add(Animation());
  }
  // A fetch without a picture shows the error bitmap with its mask.
  if (!Image && images_) {
    Image = images_->ErrorBitmap();
    MaskImage = images_->ErrorMask();
    TransparencyKind = trLowerLeft;
  }
}

void TImageObj::DecodeForDrawing() {
  // This runs only for header-only pictures with images on. TakePicture normally clears
  // undecoded_, so the decode happens once, and ImageKnown keeps the header size.
  if (!undecoded_ || !images_ || !ParentSectionList || !ParentSectionList->ImagesOn) return;
  // Placed by its header's size, which the decoded picture has: the box
  // stays, also when the pixels cannot be had and the error picture shows.
  TakePicture(*ParentSectionList, images_->DecodePicture(*ParentSectionList, Source, TransparencyKind));
}

void TImageObj::InsertImage(TSectionList& document, const TFetchedImage& fetched) {
  // Only objects still showing the default bitmap are waiting; any other object ignores the
  // delivery.
  if (!images_ || Image != images_->DefaultBitmap()) return;
  ParentSectionList = &document;
  TakePicture(document, fetched);
  // The stand-in's size was never the picture's.
  ImageKnown = false;
}

void TImageObj::DrawImageAt(cl::TCanvas& canvas, int32_t x, int32_t y) {
  // x and y are screen coordinates, so the scroll is added back to give document coordinates for
  // Hit.
  const int32_t scroll = ParentSectionList ? ParentSectionList->ScrollY : 0;
  Left = x;
  Top = y + scroll;
  if (!images_) return;
  const bool showImages = !ParentSectionList || ParentSectionList->ImagesOn;
  TAnimatedImage* const animation = showImages ? Animation() : nullptr;
  // On screen, an animation draws itself at the layout size, and Drawn lets AnimationTick step it.
  // A printer takes the current frame bitmap below instead.
  if (animation && !canvas.IsPrinter()) {
    animation->Drawn = true;
    try {
      animation->Draw(canvas, x, y, ImageWidth, ImageHeight);
    } catch (const std::exception&) {
    }
    return;
  }
  auto* bitmap = animation ? animation->CurrentFrameBitmap()
                           : dynamic_cast<cl::TBitmap*>(showImages ? Image : images_->DefaultBitmap());
  if (!bitmap || bitmap->Empty()) return;
  // The default and error bitmaps are drawn at their own size, as an icon in the box rather than
  // stretched to fill it.
  const bool fixed = bitmap == images_->DefaultBitmap() || bitmap == images_->ErrorBitmap();
  const int32_t width = fixed ? bitmap->Width() : ImageWidth;
  const int32_t height = fixed ? bitmap->Height() : ImageHeight;
  try {
    cl::TBitmap* mask = animation ? animation->CurrentFrameMask() : showImages ? MaskImage : nullptr;
    // A masked animation frame uses GIF-colour transparency; everything else uses the object's own
    // kind.
    const TTransparency kind = animation && mask ? trGifColor : TransparencyKind;
    // The error bitmap is always drawn through its mask.
    const bool masking = kind != trOpaque || bitmap == images_->ErrorBitmap();
    if (canvas.IsPrinter()) {
      images_->PrintPicture(canvas, *bitmap, masking ? mask : nullptr, x, y, width, height);
      return;
    }
    // A static cached picture is drawn from the cache's copy at the display size, keyed by Source.
    if (!fixed && showImages && !Source.empty() && !animation) {
      const TPictureToDraw scaled = images_->UseScaledCopy(ImageCacheKey(Source), {bitmap, mask}, width, height);
      bitmap = scaled.Image;
      mask = scaled.Mask;
    }
    if (masking && mask)
      images_->DrawMasked(canvas, *bitmap, *mask, x, y, width, height);
    else if (fixed)
      canvas.Draw(x, y, *bitmap);
    else
      canvas.StretchDraw({x, y, x + width, y + height}, *bitmap);
  } catch (const std::exception&) {
    // A picture that cannot be drawn leaves its box empty.
  }
}

void TImageObj::Draw(cl::TCanvas& canvas, int32_t x, int32_t topY, int32_t baselineY, const TFontObj* fontObj) {
  const int32_t scroll = ParentSectionList ? ParentSectionList->ScrollY : 0;
  // The incoming coordinates are turned into screen coordinates.
  topY -= scroll;
  baselineY -= scroll;
  const bool showImages = !ParentSectionList || ParentSectionList->ImagesOn;
  // Decoding comes first, so IsPlaceholder and DrawImageAt see the decoded picture.
  DecodeForDrawing();
  const bool placeholder = IsPlaceholder(showImages);
  canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
  // The text colour is saved for the alt text of unlinked placeholders; black 8 pt Arial is set
  // for the rest.
  const cl::TColor fontColour = canvas.Font().Color();
  canvas.Font().SetColor(cl::clBlack);
  canvas.Font().SetSize(8);
  canvas.Font().SetName("Arial");
  // A placeholder's icon sits 4 px in from the box corner.
  const int32_t inset = placeholder ? 4 : 0;
  int32_t top = topY;
  // AlignMiddle centres the object on the text's middle: with baseline 100, descent 3, font height
  // 16 and ObjHeight 40, top is 100+3-8-20 = 75. AlignBottom stands it on the baseline, and the
  // other alignments use topY.
  if (ObjAlign == AlignMiddle && fontObj)
    top = baselineY + fontObj->Descent - fontObj->FontHeight / 2 - ObjHeight / 2;
  else if (ObjAlign == AlignBottom)
    top = baselineY - ObjHeight;
  const int32_t border = Bordered ? 1 : 0;
  // A placeholder box narrower or shorter than 24 px gets no icon, but its position is still
  // recorded for Hit.
  if (!(placeholder && (ImageWidth < 24 || ImageHeight < 24)))
    DrawImageAt(canvas, x + inset + border, top + inset + border);
  else {
    Left = x + border;
    Top = top + border + scroll;
  }
  canvas.SetTextAlign(0);
  // An unlinked placeholder shows its alt text right of the icon column and a 3D frame around the
  // box.
  if (placeholder && !Bordered) {
    canvas.Font().SetColor(fontColour);
    if (!Alt.empty()) DrawWrappedText(canvas, x + 24, top + 4, x + ImageWidth - 2, top + ImageHeight - 1, Alt);
    TBorderDocument document;
    document.Printing = ParentSectionList && ParentSectionList->IsPrintCopy;
    if (ParentSectionList) document.Background = ParentSectionList->BackgroundColor;
    DrawBorder3D(document, canvas, x, top, x + ImageWidth - 1, top + ImageHeight - 1, false);
  }
  // A linked image gets a link-coloured rectangle over its full line space, border included.
  if (Bordered) {
    const cl::TColor linkColour = fontObj ? fontObj->RunFont->Color() : fontColour;
    canvas.Pen().SetColor(linkColour);
    canvas.Font().SetColor(linkColour);
    if (placeholder && !Alt.empty())
      DrawWrappedText(canvas, x + 24, top + 4, x + ImageWidth - 2, top + ImageHeight - 1, Alt);
    canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
    canvas.Rectangle(x, top, x + ObjWidth, top + ObjHeight);
  }
}

bool TImageObj::IsPlaceholder(bool showImages) const {
  if (!showImages || !images_) return true;
  return Image == images_->ErrorBitmap() || Image == images_->DefaultBitmap();
}

bool TImageObj::Hit(int32_t x, int32_t y) const {
  // The hit area is the picture without its border; Left/Top already sit inside the border. Edges
  // are half-open, so x = Left + width misses.
  const int32_t width = ObjWidth - (Bordered ? 2 : 0);
  const int32_t height = ObjHeight - (Bordered ? 2 : 0);
  return x - Left >= 0 && x - Left < width && y - Top >= 0 && y - Top < height;
}

TImageObjList::TImageObjList(TSectionList& master, const TImageObjList& source) {
  // Each image is cloned, so the copies use the master's lists and image source.
  for (const auto& image : source) Add(image->Clone(master));
}

int TImageObjList::FirstAtOrAfter(int32_t pos) const {
  // Binary search, which only works because the list is sorted by Pos; positions past the last
  // image give Count().
  const auto it = std::lower_bound(begin(), end(), pos, [](const auto& image, int32_t p) { return image->Pos < p; });
  return static_cast<int>(it - begin());
}

TImageObj* TImageObjList::FindImage(int32_t pos) const {
  const int index = FirstAtOrAfter(pos);
  return index < Count() && Items(index)->Pos == pos ? Items(index) : nullptr;
}

std::optional<TObjectHit> TImageObjList::PtInObject(int32_t x, int32_t y) const {
  // Images are tested in list order, and the offset returned is from the picture's last drawn
  // corner.
  for (const auto& image : *this)
    if (image->Hit(x, y)) return TObjectHit{image.get(), x - image->Left, y - image->Top};
  return std::nullopt;
}

}  // namespace html
