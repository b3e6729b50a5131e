/*
 * The control that shows a parsed document. It builds a border paint box, a paint panel and two
 * scroll bars as children, and owns the section list, which talks back to the viewer through the
 * nested host object (images, errors, form submissions, focus). DoLayout lays the document out for
 * the current width. Relayout wraps it in a processing bracket and keeps Position across it, and
 * the property setters call one of the two. Errors, form submissions and resizes that arrive while
 * processing are not handled where they occur: they are posted as the viewer's own messages and
 * dealt with in WndProc after the caller has returned.
 */
#include "html/viewer/doc_viewer.h"

#include <algorithm>

#include "html/parse/document_parser.h"
#include "html/images/image_unit.h"
#include "html/images/document_images.h"
#include "html/images/image_cache.h"
#include "html/viewer/paint_panel.h"
#include "html/viewer/scroll_bar_32.h"
#include "html/document/html_common.h"
#include "html/document/process_error.h"
#include "platform/core/ansi_case.h"
#include "platform/gui/application.h"
#include "platform/gui/busy_cursor.h"
#include "platform/gui/messages.h"

namespace html {

namespace {

// Keeps a flag on for a scope, off again however the scope is left.
struct FlagOn {
  explicit FlagOn(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagOn() { flag_ = false; }
  bool& flag_;
};

}  // namespace

TDocViewer::TDocViewer(cl::TComponent* owner) : cl::TWinControl(owner), TViewerDefaultsProperties({}) {
  SetBounds(0, 0, 150, 150);
  borderBox_ = cl::Make<cl::TPaintBox>(*this);
  borderBox_->SetParent(this);
  borderBox_->SetAlign(cl::alClient);
  // The frame is drawn in button-text colour when the viewer has focus under htFocused, or always
  // under htSingle. Otherwise it is drawn in the panel's colour, so it does not show.
  borderBox_->OnPaint = [this](cl::TObject*) {
    cl::TCanvas& canvas = borderBox_->Canvas();
    const bool dark = (Focused() && borderStyle_ == htFocused) || borderStyle_ == htSingle;
    canvas.Brush().SetColor(dark ? cl::clBtnText : paintPanel_->Color());
    canvas.FrameRect(borderBox_->ClientRect());
  };
  paintPanel_ = cl::Make<TPaintPanel>(*this, this);
  paintPanel_->SetParent(this);
  // The panel is inset one pixel on each side, so the border box's one-pixel frame around the
  // client rect stays visible.
  paintPanel_->SetBounds(1, 1, Width() - 2, Height() - 2);
  SetCursor(TextCursor);
  paintPanel_->SetCursor(Cursor());
  paintPanel_->OnPaintDocument = [this](cl::TCanvas& canvas) { DrawDocument(canvas); };
  paintPanel_->OnMouseDown = [this](cl::TObject* sender, cl::TMouseButton button, cl::TShiftState shift, int x,
                                    int y) { PanelMouseDown(sender, button, shift, x, y); };
  paintPanel_->OnMouseMove = [this](cl::TObject* sender, cl::TShiftState shift, int x, int y) {
    PanelMouseMove(sender, shift, x, y);
  };
  paintPanel_->OnMouseUp = [this](cl::TObject* sender, cl::TMouseButton button, cl::TShiftState shift, int x,
                                  int y) { PanelMouseUp(sender, button, shift, x, y); };

  vScrollBar_ = cl::Make<T32ScrollBar>(*this);
  vScrollBar_->SetParent(this);
  vScrollBar_->SetKind(cl::sbVertical);
  vScrollBar_->SetSmallChange(TViewerScrolling::VSmallChange);
  vScrollBar_->Hide();
  vScrollBar_->SetTabStop(false);
  // Taken from the bar itself; DoLayout subtracts it from the layout width whenever vertical bars
  // are enabled.
  scrollWidth_ = vScrollBar_->Width();
  hScrollBar_ = cl::Make<cl::TScrollBar>(*this);
  hScrollBar_->SetParent(this);
  hScrollBar_->SetKind(cl::sbHorizontal);
  hScrollBar_->SetSmallChange(TViewerScrolling::HSmallChange);
  hScrollBar_->OnScroll = [this](cl::TObject*, cl::TScrollCode, int& position) {
    SetFocus();
    // Clamped to the scroll range: with MaxHScroll 300, a drag to 350 stops at 300, and a negative
    // position becomes 0.
    position = std::max(0, std::min(position, scrolling_.MaxHScroll()));
    paintPanel_->Invalidate();
  };
  hScrollBar_->Hide();
  hScrollBar_->SetTabStop(false);
  // Qt's paint box is a window of its own: behind the panel, not over it.
  borderBox_->SendToBack();

  sectionList_ = std::make_unique<TSectionList>(&host_, &DocumentImages());
  nameList_.SetSorted(true);
  Parser = ParseDocument;

  defaults_.Background = cl::clBtnFace;
  sectionList_->SetBackgroundColor(defaults_.Background);
  SetDefFontColor(cl::clBtnText);
  SetDefHotSpotColor(0xFF0000);
  SetDefFontSize(12);
  SetDefFontName("Times New Roman");
  SetDefPreFontName("Courier New");
  // imageCacheCount_ starts at -1, so this call always gets past the equality check and sets the
  // cache limit to 5.
  SetImageCacheCount(5);
  sectionList_->ImagesOn = false;
}

TDocViewer::~TDocViewer() {
  // The auto-scroll timer is stopped first, so no tick can reach a document that is being freed.
  selection_.StopAutoScroll();
  // The document is freed here, while the selection and scrolling helpers and the child controls
  // still exist, not after the helpers are destroyed in reverse declaration order.
  sectionList_.reset();
}

// ------------------------------------------------------------ layout

void TDocViewer::DoLayout() {
  maxHorz_ = 0;
  FlagOn layouting(layouting_);
  // One pixel is reserved without a border and three with one.
  const int32_t reserve = borderStyle_ == htNone ? 1 : 3;
  const bool vertical = scrollBars_ == cl::ssVertical || scrollBars_ == cl::ssBoth;
  lastWidth_ = Width();
  // For example, Width 400 with vertical bars (scrollWidth_ 16), a border (reserve 3) and
  // marginWidth_ 10 gives 400-16-3-20 = 361. A very narrow control gets 0, never a negative width.
  const int32_t width =
      std::max(0, Width() - (vertical ? scrollWidth_ : 0) - reserve - 2 * marginWidth_);
  // Where DrawDocument will put the cell's left edge.
  sectionList_->Indents->OriginX = marginWidth_ - HScrollBarPosition();
  const TLayoutResult laid = sectionList_->Layout(paintPanel_->Canvas(), marginHeight_, 0, width);
  maxHorz_ = laid.MaxWidth;
  // The top margin is always counted; the bottom one only when vertical bars are enabled. Laid
  // height 800 with marginHeight_ 5 gives 810 or 805.
  docHeight_ = laid.Height + (vertical ? 2 : 1) * marginHeight_;
  UpdateScrollBars();
}

void TDocViewer::Relayout() {
  // Refused while a load or another layout holds the bracket. The document is left as laid out
  // until a later Relayout.
  if (processing_) return;
  const TProcessingBracket processing(*this);
  // Position names a section and an offset in it, so restoring it after the new layout keeps the
  // same text at the top even when heights change.
  const int32_t position = Position();
  DoLayout();
  SetPosition(position);
}

void TDocViewer::Resize() {
  cl::TWinControl::Resize();
  // SetBounds in the constructor resizes before the section list exists.
  if (!sectionList_) return;  // still being made
  if (processing_) {
    // A load that pumps messages (decoding images) may be resized midway,
    // after its layout: that layout is redone once the load is over.
    resizePending_ = resizePending_ || Width() != lastWidth_;
    UpdateScrollBars();
  } else if (Width() == lastWidth_) {
    UpdateScrollBars();
  } else {
    paintPanel_->SizeChanged = true;
    Relayout();
    lastWidth_ = Width();
  }
  // A document shorter than the panel is shown from the top. Otherwise the current bar position is
  // applied again against the new panel height.
  if (docHeight_ < PanelHeight()) {
    SetPosition(0);
  } else {
    ScrollToY(VScrollBarPosition());
  }
  HScrollTo(HScrollBarPosition());
}

// ------------------------------------------------------------ scrolling

void TDocViewer::KeyDown(uint16_t& key, cl::TShiftState shift) {
  cl::TWinControl::KeyDown(key, shift);
  scrolling_.KeyDown(key);
}

void TDocViewer::WndProc(cl::TMessage& message) {
  switch (message.Msg) {
    case WM_AUTO_SCROLL:
      selection_.StartAutoScrollTimer();
      return;
    case WM_PROCESS_ERROR: {
      // The batch is moved out first. An error raised while a box is showing then finds the list
      // empty and posts a fresh message, instead of being appended to a batch already being shown.
      const std::vector<std::string> errors = std::move(processErrors_);
      processErrors_.clear();
      for (const std::string& error : errors) cl::Application().HandleException(EProcessError(error));
      return;
    }
    case WM_DEFERRED_RESIZE:
      // Still busy: the flag is set again, and DoProcessing posts this message once more when the
      // bracket ends.
      if (processing_) resizePending_ = true;
      else if (Width() != lastWidth_) Resize();
      return;
    case WM_DEFERRED_SUBMIT: DeferredSubmit(); return;
    default: cl::TWinControl::WndProc(message);
  }
}

void TDocViewer::DoEnter() {
  cl::TWinControl::DoEnter();
  DrawBorder();
}

void TDocViewer::DoExit() {
  cl::TWinControl::DoExit();
  DrawBorder();
}

void TDocViewer::DrawBorder() { borderBox_->Invalidate(); }

void TDocViewer::Paint() { Canvas().FillRect(ClientRect(), paintPanel_->Color()); }

void TDocViewer::DoProcessing(bool value) {
  // Repeated values are ignored, so OnProcessing hears only real changes.
  if (processing_ == value) return;
  processing_ = value;
  if (!value && resizePending_) {
    resizePending_ = false;
    // Posted rather than run here, so the resize happens after the code that ends the bracket has
    // unwound.
    cl::PostMessage(*this, WM_DEFERRED_RESIZE, 0, 0);
  }
  if (OnProcessing) OnProcessing(this, value);
}

TDocViewer::TProcessingBracket::TProcessingBracket(TDocViewer& viewer, cl::TBusyCursor* busy)
    : viewer_(viewer), busy_(busy) {
  viewer_.DoProcessing(true);
}

TDocViewer::TProcessingBracket::~TProcessingBracket() {
  if (busy_ != nullptr) busy_->End();
  viewer_.DoProcessing(false);
}

// ------------------------------------------------------------ properties

void TDocViewer::FontsChanged(bool relayout) {
  sectionList_->RefreshAllFonts();
  // An empty document has nothing to lay out; only a repaint is asked for.
  if (relayout && sectionList_->Count() > 0) Relayout();
  Invalidate();
  paintPanel_->Invalidate();
}

// A name that differs only in case names the same face: nothing to lay out again.
void TDocViewer::TakeFaceName(std::string& held, const std::string& offered, std::string& documentDefault) {
  // The first name is always taken, since nothing is held yet.
  if (!held.empty() && cl::AnsiCompareText(offered, held) == 0) return;
  held = offered;
  // The document keeps at most FaceNameLength characters of the name.
  documentDefault = held.substr(0, TSectionList::FaceNameLength);
  FontsChanged(true);
}

void TDocViewer::OfferDefault(TViewerDefault changed, const TViewerDefaults& offered) {
  TViewerDefaults& now = defaults_;
  switch (changed) {
    case TViewerDefault::Background:
      // A background change offered while processing is dropped, not queued.
      if (processing_) return;
      now.Background = offered.Background;
      sectionList_->SetBackgroundColor(now.Background);
      paintPanel_->SetColor(now.Background);
      paintPanel_->Invalidate();
      break;
    case TViewerDefault::FontColor:
      now.FontColor = offered.FontColor;
      sectionList_->DefaultTextColor = now.FontColor;
      sectionList_->RefreshAllFonts();
      break;
    case TViewerDefault::HotSpotColor:
      now.HotSpotColor = offered.HotSpotColor;
      sectionList_->DefaultLinkColor = now.HotSpotColor;
      sectionList_->RefreshAllFonts();
      paintPanel_->Invalidate();
      break;
    case TViewerDefault::FontSize:
      // Sizes below 6 are raised to 6; an offer of 4 gives 6.
      now.FontSize = std::max(offered.FontSize, 6);
      sectionList_->FontSizeSlot = now.FontSize;
      FontsChanged(true);
      break;
    case TViewerDefault::FontName:
      TakeFaceName(now.FontName, offered.FontName, sectionList_->DefaultFontName);
      break;
    case TViewerDefault::PreFontName:
      TakeFaceName(now.PreFontName, offered.PreFontName, sectionList_->DefaultPreFontName);
      break;
  }
}

void TDocViewer::SetCharSet(uint8_t charSet) {
  charSet_ = charSet;
  sectionList_->FontCharset = charSet;
  FontsChanged(true);
}

bool TDocViewer::ViewImages() const { return sectionList_->ImagesOn; }

void TDocViewer::SetViewImages(bool view) {
  if (view == ViewImages() || processing_) return;
  cl::TBusyCursor busy;
  const TProcessingBracket processing(*this, &busy);
  sectionList_->ImagesOn = view;
  // The flag is kept even with no document; the bracket and busy cursor still end on return.
  if (sectionList_->Count() == 0) return;
  const int32_t position = Position();
  {
    FlagOn layouting(layouting_);
    // Clearing BgFetched makes BackgroundBitmap fetch the background picture again under the new
    // images setting, with layouting_ on during that fetch.
    sectionList_->BgFetched = false;
    sectionList_->BackgroundBitmap();
  }
  DoLayout();
  SetPosition(position);
  paintPanel_->Invalidate();
}

void TDocViewer::SetImageCacheCount(int32_t count) {
  // Limited to 0..20: 25 becomes 20 and -3 becomes 0.
  count = std::clamp(count, 0, 20);
  if (count == imageCacheCount_) return;
  imageCacheCount_ = count;
  BitmapList().SetCacheLimit(count);
}

void TDocViewer::SetScrollBars(cl::TScrollStyle style) {
  if (style == scrollBars_) return;
  scrollBars_ = style;
  // While processing, the style is stored and takes effect at the next layout.
  if (processing_) return;
  {
    const TProcessingBracket processing(*this);
    DoLayout();
  }
  paintPanel_->Invalidate();
}

void TDocViewer::SetBorderStyle(THTMLBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  DrawBorder();
}

namespace {

bool SetMargin(int32_t& margin, int32_t value) {
  // Values outside 0..50 are ignored, not clamped. An unchanged value also returns false, so the
  // caller skips the relayout.
  if (value < 0 || value > 50 || value == margin) return false;
  margin = value;
  return true;
}

}  // namespace

void TDocViewer::SetMarginWidth(int32_t width) {
  if (processing_ || !SetMargin(marginWidth_, width)) return;
  {
    const cl::TBusyCursor busy;
    Relayout();
  }
  paintPanel_->Invalidate();
}

void TDocViewer::SetMarginHeight(int32_t height) {
  if (processing_ || !SetMargin(marginHeight_, height)) return;
  {
    const cl::TBusyCursor busy;
    Relayout();
  }
  paintPanel_->Invalidate();
}

void TDocViewer::SetServerRoot(const std::string& root) {
  std::string trimmed = TrimBlanks(root);
  // Surrounding blanks are trimmed first, then only one trailing backslash is dropped.
  if (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
  serverRoot_ = std::move(trimmed);
}

void TDocViewer::SetBase(const std::string& base) {
  base_ = base;
  baseEx_ = base;
}

void TDocViewer::SetOnFormSubmit(TFormSubmitEvent handler) { OnFormSubmit = std::move(handler); }

void TDocViewer::PostSubmit(const std::string& action, const std::string& target, const std::string& encType,
                            const std::string& method, std::unique_ptr<cl::TStringList> results) {
  // With no handler the results are dropped: the list is freed when this call returns.
  if (!OnFormSubmit) return;
  // A list already waiting means a message is already on its way. Only the fields are replaced,
  // and that one message delivers the newest submission.
  const bool posted = SubmitList != nullptr;
  SubmitAction = action;
  SubmitTarget = target;
  SubmitEncType = encType;
  SubmitMethod = method;
  SubmitList = std::move(results);
  // One message carries the latest submission.
  if (!posted) cl::PostMessage(*this, WM_DEFERRED_SUBMIT, 0, 0);
}

void TDocViewer::DeferredSubmit() {
  // Everything is taken out and cleared before the handler runs. A submission made from inside the
  // handler finds SubmitList empty and posts its own message.
  std::unique_ptr<cl::TStringList> results = std::move(SubmitList);
  if (!results) return;
  const std::string action = std::move(SubmitAction), target = std::move(SubmitTarget),
                    encType = std::move(SubmitEncType), method = std::move(SubmitMethod);
  SubmitAction.clear();
  SubmitTarget.clear();
  SubmitEncType.clear();
  SubmitMethod.clear();
  if (OnFormSubmit) OnFormSubmit(this, action, target, encType, method, *results);
}

void TDocViewer::SetOnBitmapRequest(TGetBitmapEvent handler) { onBitmapRequest_ = std::move(handler); }

void TDocViewer::SetOnImageRequest(TGetImageEvent handler) { onImageRequest_ = std::move(handler); }

bool TDocViewer::InsertImage(const std::string& src, cl::TStream* stream) {
  // False when no image waits for src; nothing is laid out in that case.
  if (!DocumentImages().InsertDelayedImage(*sectionList_, src, stream)) return false;
  Relayout();
  paintPanel_->Invalidate();
  return true;
}

std::optional<HostBitmap> TDocViewer::DocumentHost::RequestBitmap(const std::string& name) {
  // With a handler assigned, its answer is returned even if it left the bitmap empty.
  if (!viewer_.onBitmapRequest_) return std::nullopt;
  HostBitmap given;
  viewer_.onBitmapRequest_(&viewer_, name, given.Bitmap, given.Colour);
  return given;
}

ImageRequestResult TDocViewer::DocumentHost::RequestImage(const std::string& name) {
  if (!viewer_.onImageRequest_) return ImageRequestResult::NotHandled();
  cl::TStream* stream = nullptr;
  viewer_.onImageRequest_(&viewer_, name, stream);
  // The application answers as the event's published form lets it: no
  // stream, the image unit's wait stream, or the picture.
  if (stream == nullptr) return ImageRequestResult::Failed();
  // The image unit's wait stream means the picture will arrive later through InsertImage.
  if (stream == ImageUnit().WaitStream.get()) return ImageRequestResult::Waiting();
  return ImageRequestResult::Ready(*stream);
}

std::string TDocViewer::DocumentHost::ExpandImageName(const std::string& name) {
  // Pictures the application hands out go by the names the document gives.
  if (viewer_.onBitmapRequest_ || viewer_.onImageRequest_) return name;
  return viewer_.ExpandLinkFileName(name);
}

void TDocViewer::DocumentHost::InvalidateArea(const cl::TRect& rect) {
  // Requests made before the panel exists are ignored.
  if (viewer_.paintPanel_) viewer_.paintPanel_->InvalidateRect(rect);
}

void TDocViewer::DocumentHost::BackgroundChanged(cl::TColor colour) {
  // A colour whose top byte is zero gets 0x02 put into that byte. Any colour with a nonzero top
  // byte is passed on unchanged.
  viewer_.paintPanel_->SetColor((colour & 0xFF000000) == 0 ? colour | 0x02000000 : colour);
}

bool TDocViewer::DocumentHost::ProcessError(const std::string& message) {
  // Shown once the layout or paint that met the error has returned: a
  // modal box inside them would let the loop repaint a half-built document.
  if (viewer_.processErrors_.empty()) cl::PostMessage(viewer_, WM_PROCESS_ERROR, 0, 0);
  viewer_.processErrors_.push_back(message);
  return true;
}

// The document's form controls are parented to the panel, so they scroll and paint with it.
cl::TWinControl* TDocViewer::DocumentHost::ControlParent() { return viewer_.paintPanel_; }

void TDocViewer::DocumentHost::SubmitForm(const std::string& action, const std::string& target,
                                          const std::string& encType, const std::string& method,
                                          std::unique_ptr<cl::TStringList> results) {
  viewer_.PostSubmit(action, target, encType, method, std::move(results));
}

void TDocViewer::DocumentHost::ObjectClick(TFormControlObj& control, const std::string& onClick) {
  if (viewer_.OnObjectClick) viewer_.OnObjectClick(&viewer_, &control, onClick);
}

}  // namespace html
