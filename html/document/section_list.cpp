/*
 * Acts as the document's root cell, holding the state that the sections share: the image waiting
 * list, animations and their timer, form controls, the background picture, the selection and a
 * queue of process errors. Layout and Draw bracket TCell's work: they stop the animation timer,
 * run the cell, then enable the timer again when any animation exists and hide or move controls
 * that are not on screen. The copy constructor makes a print copy that shares the host and image
 * source but creates no timer; AnimationTick and PlaceFormControls do nothing for it. Errors
 * reported during layout are queued and handed to the host once layout ends.
 */
#include "html/document/section_list.h"

#include <algorithm>

#include "html/document/document_host.h"
#include "html/document/html_common.h"
#include "html/document/image_source.h"
#include "html/document/transparency.h"
#include "platform/core/memory_stream.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"

namespace html {

// The list passes itself to TCell as its own document.
TSectionList::TSectionList(TDocumentHost* host, TImageSource* images)
    : TCell(this),
      Host(host),
      ImageSource(images),
      AnimationTimer(std::make_unique<cl::TTimer>()),
      AllControls(std::make_unique<cl::TList<TFormControlObj>>()) {
  // Case-sensitive to match ImageCacheKey, so "a.png" and "A.PNG" wait separately.
  DelayedImages.SetCaseSensitive(true);
  // The timer stays off until EnableTimer finds an animation after layout or draw.
  AnimationTimer->SetEnabled(false);
  AnimationTimer->SetInterval(AnimationInterval);
  AnimationTimer->OnTimer = [this] { AnimationTick(); };
}

// AddCopiesOf clones the sections with this list as master, so their images and controls point
// into this copy's lists.
TSectionList::TSectionList(const TSectionList& source)
    : TCell(this),
      ImagesOn(source.ImagesOn),
      IsPrintCopy(true),
      ScrollY(source.ScrollY),
      ControlsNeedPlacing(source.ControlsNeedPlacing),
      SelFrom(source.SelFrom),
      SelTo(source.SelTo),
      DefaultFontName(source.DefaultFontName),
      DefaultPreFontName(source.DefaultPreFontName),
      DefaultTextColor(source.DefaultTextColor),
      DefaultLinkColor(source.DefaultLinkColor),
      FontCharset(source.FontCharset),
      Host(source.Host),
      ImageSource(source.ImageSource),
      BackgroundColor(source.BackgroundColor) {
  FontSizeSlot = source.FontSizeSlot;
  DelayedImages.SetCaseSensitive(true);
  AddCopiesOf(source);
}

TSectionList::~TSectionList() {
  ClearDocument();
  if (AnimationTimer) AnimationTimer->SetEnabled(false);
}

void TSectionList::ClearDocument() {
  // The animations and waiting images first, so that freed images find none
  // to take out of these lists; then the sections: their images and controls
  // point into the lists below.
  AnimatedImages.Clear();
  DelayedImages.Clear();
  ClearAndFree();
  // Only a background that was actually fetched holds a cache use to give back.
  if (BgFetched && !BgImageName.empty() && ImageSource)
    ImageSource->ReleaseUse(ImageCacheKey(BgImageName));
  BgBitmap = nullptr;
  BgImageName.clear();
  BgFetched = false;
  if (AllControls) AllControls->Clear();
  Forms.clear();
  SelFrom = SelTo = 0;
  ImageMaps.clear();
  ProcessErrors.clear();
  SharedFonts.Clear();
}

void TSectionList::SetDefaults(std::string_view fontName, std::string_view preFontName, int32_t fontSize,
                               cl::TColor textColor, cl::TColor linkColor, cl::TColor backgroundColor) {
  // Face names are cut to FaceNameLength characters.
  DefaultFontName = std::string(fontName.substr(0, FaceNameLength));
  DefaultPreFontName = std::string(preFontName.substr(0, FaceNameLength));
  FontSizeSlot = fontSize;
  DefaultTextColor = textColor;
  DefaultLinkColor = linkColor;
  SetBackgroundColor(backgroundColor);
  // Fonts are refreshed last, so they pick up the new defaults and colours.
  RefreshAllFonts();
}

void TSectionList::SetBackgroundColor(cl::TColor colour) {
  BackgroundColor = colour;
  if (Host) Host->BackgroundChanged(colour);
}

void TSectionList::SetBackgroundName(std::string name) {
  BgBitmap = nullptr;
  // Clearing BgFetched makes the next BackgroundBitmap fetch the new name.
  BgImageName = std::move(name);
  BgFetched = false;
}

std::string TSectionList::ExpandImageName(const std::string& name) const {
  return Host ? Host->ExpandImageName(name) : name;
}

cl::TBitmap* TSectionList::BackgroundBitmap() {
  // The background is fetched at most once per name and decoded at once. A picture that is not a
  // bitmap gives null, and a delayed one puts the list itself, not an image object, on
  // DelayedImages.
  if (ImagesOn && !BgFetched && !BgImageName.empty() && !BgBitmap && ImageSource) {
    BgImageName = ExpandImageName(BgImageName);
    TFetchedImage fetched = ImageSource->FetchImage(*this, BgImageName, trOpaque);
    // The background is wanted now: it is being drawn.
    if (fetched.Undecoded) fetched = ImageSource->DecodePicture(*this, BgImageName, trOpaque);
    BgBitmap = dynamic_cast<cl::TBitmap*>(fetched.Image);
    if (fetched.Delayed) DelayedImages.AddObject(ImageCacheKey(BgImageName), this);
    BgFetched = true;
  }
  return BgBitmap;
}

void TSectionList::SetScrollOffset(int32_t y) {
  if (y == ScrollY) return;
  ScrollY = y;
  // After a jump, every control counts as off screen and the next Draw places them.
  if (!AllControls || AllControls->Count() == 0) return;
  ControlsNeedPlacing = true;
  for (const auto& form : Forms)
    for (const auto& control : form->Controls) control->OnScreen = false;
}

void TSectionList::StepScrollOffset(int32_t y, int32_t viewHeight) {
  if (y == ScrollY) return;
  ScrollY = y;
  // An animation steps only where the last paint drew it: those in view are
  // drawn again at their new places.
  for (int i = 0; i < AnimatedImages.Count(); ++i) AnimationsMoved = AnimationsMoved || AnimatedImages[i]->Drawn;
  if (!AllControls || AllControls->Count() == 0) return;
  bool left = false;
  for (int i = 0; i < AllControls->Count(); ++i) {
    TFormControlObj* control = AllControls->Items(i);
    if (!control->OnScreen) continue;
    // With PlacedY 500, scroll 450 and height 30, top is 50, so the control stays on screen in a
    // 400-pixel view.
    const int32_t top = control->PlacedY - y;
    control->OnScreen = top < viewHeight && top + control->Height() > 0;
    left = left || !control->OnScreen;
  }
  if (left) PlaceFormControls();
}

int32_t TSectionList::SectionTop(int n) const {
  // Sums the flow heights of the sections before n, never including the last: with heights 10, 20,
  // 30, 40, n = 3 gives 60, and so does n = 10.
  const int last = std::min(n - 1, Count() - 2);
  int32_t top = 0;
  for (int i = 0; i <= last; ++i) top += Items(i)->FlowHeight;
  return top;
}

int32_t TSectionList::CopySelectionTo(SelTextCount& sink) {
  SelectionSink = &sink;
  // The sink is reachable only during CopySelection, and it is cleared again even when copying
  // throws.
  struct Reset {
    SelTextCount*& sink;
    ~Reset() { sink = nullptr; }
  } reset{SelectionSink};
  CopySelection();
  return sink.Finish();
}

int32_t TSectionList::SelectionLength() {
  // An empty or reversed selection counts 0 without copying.
  if (SelFrom >= SelTo) return 0;
  SelTextCount counter;
  return CopySelectionTo(counter);
}

void TSectionList::CopySelectionToClipboard(std::function<void(std::string_view)> putOnClipboard) {
  if (SelFrom >= SelTo) return;
  // The selection's positions count its characters; line breaks and list
  // indents come on top.
  const int64_t span = int64_t{SelTo} - SelFrom;
  // A 400-position selection reserves 500 characters; 64-bit arithmetic keeps the product from
  // overflowing.
  ClipBuffer buffer(std::move(putOnClipboard), span + span / 4);
  CopySelectionTo(buffer);
}

void TSectionList::EnableTimer() {
  if (AnimationTimer) AnimationTimer->SetEnabled(AnimatedImages.Count() > 0);
}

TLayoutResult TSectionList::Layout(cl::TCanvas& canvas, int32_t y, int32_t curs, int32_t width) {
  if (AnimationTimer) AnimationTimer->SetEnabled(false);
  for (const auto& form : Forms)
    for (const auto& control : form->Controls) control->FitToFont(canvas);
  // While this is set, ReportProcessError only queues; the flag is reset before rethrowing so that
  // later errors are not held back.
  inLayout_ = true;
  TLayoutResult result;
  try {
    result = TCell::Layout(canvas, y, curs, width);
  } catch (...) {
    inLayout_ = false;
    throw;
  }
  inLayout_ = false;
  // After layout each animation restarts from its first frame; a print copy keeps them stopped.
  for (int i = 0; i < AnimatedImages.Count(); ++i) {
    TAnimatedImage* image = AnimatedImages[i];
    image->SetFirstFrame();
    image->StopAnimation();
    if (!IsPrintCopy) image->StartAnimation();
  }
  EnableTimer();
  PlaceFormControls();
  FlushProcessErrors();
  return result;
}

int32_t TSectionList::Draw(cl::TCanvas& canvas, const cl::TRect& clip, int32_t x, int32_t y, int32_t clipWidth) {
  PageLimitY = clip.Bottom;
  if (AnimationTimer) AnimationTimer->SetEnabled(false);
  // Drawn is cleared so that only animations painted in this pass are stepped by AnimationTick and
  // checked by StepScrollOffset.
  for (int i = 0; i < AnimatedImages.Count(); ++i) AnimatedImages[i]->Drawn = false;
  // The shared palette for the pictures, given back even when drawing fails.
  struct PaletteScope {
    cl::TCanvas& canvas;
    win::HPALETTE previous = nullptr;
    bool selected = false;
    ~PaletteScope() {
      if (selected) canvas.SelectPalette(previous, true);
    }
  } palette{canvas};
  if (const win::HPALETTE shared = ImageSource ? ImageSource->Palette() : nullptr) {
    palette.previous = canvas.SelectPalette(shared, true);
    palette.selected = true;
    canvas.RealizePalette();
  }
  const int32_t bottom = TCell::Draw(canvas, clip, x, y, clipWidth);
  if (ControlsNeedPlacing) {
    PlaceFormControls();
    ControlsNeedPlacing = false;
  }
  AnimationsMoved = false;
  EnableTimer();
  return bottom;
}

void TSectionList::AnimationTick() {
  if (IsPrintCopy) return;
  for (int i = 0; i < AnimatedImages.Count(); ++i) {
    // Only animations drawn in the last paint step, and the host repaints the area each one
    // changed.
    if (!AnimatedImages[i]->Drawn) continue;
    const std::optional<cl::TRect> changed = AnimatedImages[i]->AnimationStep();
    if (changed && Host) Host->InvalidateArea(*changed);
  }
  if (AnimationTimer) AnimationTimer->SetInterval(AnimationInterval);
}

void TSectionList::PlaceFormControls() {
  if (IsPrintCopy || !AllControls || AllControls->Count() == 0) return;
  bool focusHere = false;
  // When any control has focus, off-screen controls are moved away instead of hidden.
  for (int i = 0; i < AllControls->Count(); ++i) focusHere = focusHere || AllControls->Items(i)->Focused();
  for (int i = 0; i < AllControls->Count(); ++i) {
    TFormControlObj* control = AllControls->Items(i);
    if (control->OnScreen) continue;
    if (focusHere)
      control->MoveAway();
    else
      control->Hide();
  }
}

void TSectionList::ReportProcessError(const std::string& message) {
  ProcessErrors.push_back(message);
  // Outside layout the error goes to the host at once.
  if (!inLayout_) FlushProcessErrors();
}

void TSectionList::FlushProcessErrors() {
  if (!Host) return;
  // The queue is emptied before handing out; messages the host refuses go back in their order, and
  // with no host everything stays queued.
  std::vector<std::string> errors = std::move(ProcessErrors);
  ProcessErrors.clear();
  for (auto& message : errors)
    if (!Host->ProcessError(message)) ProcessErrors.push_back(std::move(message));
}

}  // namespace html
