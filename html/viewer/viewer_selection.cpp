/*
 * Turns mouse input and find requests into selection, link and scroll actions on the viewer's
 * section list. A left press sets an anchor and caret, and moves extend the selection from that
 * anchor. A release either keeps a drag's selection or, when nothing was selected, follows the
 * link under the pointer. While the button is held outside the view, a 100 ms timer steps the view
 * and extends the selection from the last pointer place. The selection lives in the section list's
 * SelFrom and SelTo, and caretPos_ marks where the next find starts.
 */
#include "html/viewer/viewer_selection.h"

#include <algorithm>

#include "html/viewer/doc_viewer.h"
#include "html/document/image_obj.h"
#include "html/forms/windowless_controls.h"
#include "html/viewer/paint_panel.h"
#include "html/viewer/scroll_bar_32.h"
#include "platform/core/ansi_case.h"
#include "platform/core/short_string.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/messages.h"
#include "utility/path_names.h"

namespace html {

namespace {

// Pixels per timer step while the pointer is just outside the view; eight of these once it is more
// than 15 pixels out.
constexpr int32_t AutoScrollStepSize = 16;

// Digits, ASCII letters, the upper block (0xC0-0xFF without the signs 0xD7
// and 0xF7) and every other letter code page 1250 has: the cased ones (š, ť,
// ž, ś, ź, ł, ą, ş, ľ, ż and their capitals) and µ, which has no capital.
bool IsWordCharacter(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  if (byte >= 0xC0) return byte != 0xD7 && byte != 0xF7;
  return byte == 0xB5 || (byte >= 0x80 && cl::AnsiUpperChar(ch) != cl::AnsiLowerChar(ch));
}

}  // namespace

TViewerSelection::TViewerSelection(TDocViewer& viewer) : viewer_(viewer) {
  // The timer stays off until auto-scrolling starts; each tick calls AutoScrollStep on this
  // object.
  autoScrollTimer_.SetEnabled(false);
  autoScrollTimer_.SetInterval(100);
  autoScrollTimer_.OnTimer = [this] { AutoScrollStep(); };
}

TSectionList& TViewerSelection::Document() const { return viewer_.SectionList(); }

TPaintPanel& TViewerSelection::Panel() const { return viewer_.PaintPanel(); }

// Panel y to document y: y 50 with ScrollY 1000 and margin height 8 gives 1042.
int32_t TViewerSelection::DocumentY(int y) const { return y + Document().ScrollY - viewer_.MarginHeight(); }

std::optional<TLinkHit> TViewerSelection::GetLinkAt(int x, int y) {
  return Document().LinkAt(Panel().Canvas(), x, DocumentY(y));
}

void TViewerSelection::MouseDown(cl::TMouseButton button, cl::TShiftState shift, int x, int y) {
  if (viewer_.OnMouseDown) viewer_.OnMouseDown(&viewer_, button, shift, x, y);
  if (viewer_.CanFocus()) viewer_.SetFocus();
  linkActivated_ = false;
  // Only the left button starts a selection or a possible link click; linkActivated_ is cleared
  // for every button, so SelectWord works again.
  if (button != cl::mbLeft) return;
  linkPressed_ = true;
  mouseSelecting_ = true;
  const auto place = Document().CaretAtXY(Panel().Canvas(), x, DocumentY(y));
  selAnchor_ = place ? place->Position : -1;
  // With no caret place the anchor stays -1, which makes ExtendSelection do nothing for this drag.
  if (selAnchor_ < 0) return;
  // A repaint is needed only to clear an old non-empty selection, since the new one is empty at
  // the anchor.
  if (Document().SelTo != Document().SelFrom) Panel().Invalidate();
  Document().SelFrom = Document().SelTo = selAnchor_;
  caretPos_ = selAnchor_;
}

void TViewerSelection::MouseMove(cl::TShiftState shift, int x, int y) {
  if (viewer_.OnMouseMove) viewer_.OnMouseMove(&viewer_, shift, x, y);
  std::string newUrl, newTarget;
  std::optional<TObjectHit> hit;
  if (const auto link = GetLinkAt(x, y)) {
    Panel().SetCursor(TDocViewer::LinkCursor);
    // Only links that are not form controls report a URL, so hovering a form control reports an
    // empty one.
    if (link->FormControl == nullptr && link->UrlTarget) {
      newUrl = link->UrlTarget->Url;
      newTarget = link->UrlTarget->Target;
    }
  } else if ((viewer_.OnImageClick || viewer_.OnImageOver) && (hit = Document().ObjectAtXY(x, DocumentY(y)))) {
    Panel().SetCursor(cl::crArrow);
    if (viewer_.OnImageOver) viewer_.OnImageOver(&viewer_, hit->Image, shift, hit->XOff, hit->YOff);
  } else {
    const auto place = Document().CaretAtXY(Panel().Canvas(), x, DocumentY(y));
    Panel().SetCursor(place && place->InText ? viewer_.Cursor() : cl::crArrow);
  }
  // OnHotSpotCovered fires only when the URL changes, including to empty when the pointer leaves a
  // link.
  if (newUrl != url_) {
    url_ = newUrl;
    target_ = newTarget;
    if (viewer_.OnHotSpotCovered) viewer_.OnHotSpotCovered(&viewer_, newUrl);
  }
  if ((shift & cl::ssLeft) == 0) return;
  // Stored in viewer coordinates; AutoScrollStep subtracts the panel's offset again.
  lastMouse_ = {x + Panel().Left(), y + Panel().Top()};
  // Leaving the view vertically with the button held posts one auto-scroll message; autoScrolling_
  // keeps further moves from posting more until StopAutoScroll clears it.
  if (!autoScrolling_ && (y <= 0 || y > viewer_.Height())) {
    autoScrolling_ = true;
    cl::PostMessage(viewer_, TDocViewer::WM_AUTO_SCROLL, 0, 0);
  }
  if (!noSelect_) ExtendSelection(x, y);
}

void TViewerSelection::ExtendSelection(int x, int y) {
  if (!mouseSelecting_ || selAnchor_ < 0) return;
  // A pointer above or below the view picks its caret at the nearest edge.
  y = std::clamp(y, 0, viewer_.Height());
  const auto place = Document().CaretAtXY(Panel().Canvas(), x, DocumentY(y));
  const int32_t caret = place ? place->Position : -1;
  if (caret >= 0 && caret != caretPos_ && !noSelect_) {
    // Ordered, so dragging backwards works: anchor 50 and caret 20 select 20 to 50.
    Document().SelFrom = std::min(selAnchor_, caret);
    Document().SelTo = std::max(selAnchor_, caret);
    Panel().Invalidate();
  }
  if (caret >= 0) caretPos_ = caret;
}

// One step every 100 ms while the mouse stays outside with the button held:
// a timer, so nothing spins and nothing runs once the viewer is gone.
void TViewerSelection::AutoScrollStep() {
  const int y = lastMouse_.Y;
  // Steps end when auto-scrolling was stopped, the panel lost the mouse capture, or the pointer
  // came back inside.
  if (!autoScrolling_ || !Panel().MouseCapture() || (y > 0 && y <= viewer_.Height())) {
    StopAutoScroll();
    return;
  }
  // From -15 to 0 the step is -16 and further up -128; up to 15 pixels below the view it is +16
  // and further down +128.
  int32_t step = AutoScrollStepSize;
  if (y < -15) {
    step = -8 * AutoScrollStepSize;
  } else if (y <= 0) {
    step = -AutoScrollStepSize;
  } else if (y > viewer_.Height() + 15) {
    step = 8 * AutoScrollStepSize;
  }
  // The offset and bar both move, the selection grows to the text now under the pointer, and the
  // whole panel repaints at once.
  const int32_t position = std::max(0, std::min(viewer_.VScrollBarPosition() + step, viewer_.MaxVScroll()));
  Document().SetScrollOffset(position);
  viewer_.VScrollBar().SetPosition(position);
  ExtendSelection(lastMouse_.X - Panel().Left(), y - Panel().Top());
  Panel().Invalidate();
  Panel().Update();
}

void TViewerSelection::StopAutoScroll() {
  autoScrolling_ = false;
  autoScrollTimer_.SetEnabled(false);
}

void TViewerSelection::MouseUp(cl::TMouseButton button, cl::TShiftState shift, int x, int y) {
  if (viewer_.OnMouseUp) viewer_.OnMouseUp(&viewer_, button, shift, x, y);
  if (viewer_.OnImageClick || viewer_.OnRightClick) {
    const std::optional<TObjectHit> hit = Document().ObjectAtXY(x, DocumentY(y));
    if (hit && viewer_.OnImageClick) viewer_.OnImageClick(&viewer_, hit->Image, button, shift, hit->XOff, hit->YOff);
    // The right-click parameters get image and link fields only where each was found.
    if (button == cl::mbRight && viewer_.OnRightClick) {
      TRightClickParameters parameters;
      if (hit) {
        parameters.Image = hit->Image;
        parameters.ImageX = hit->XOff;
        parameters.ImageY = hit->YOff;
      }
      if (const auto link = GetLinkAt(x, y); link && link->UrlTarget) {
        parameters.URL = link->UrlTarget->Url;
        parameters.Target = link->UrlTarget->Target;
      }
      viewer_.OnRightClick(&viewer_, parameters);
    }
  }
  if (button != cl::mbLeft) return;
  // Left release: the final place extends the selection, the drag ends and any auto-scroll stops.
  ExtendSelection(x, y);
  mouseSelecting_ = false;
  StopAutoScroll();
  if (!linkPressed_) return;
  linkPressed_ = false;
  // A drag that selected text is not a click, so no link is followed.
  if (Document().SelTo > Document().SelFrom) return;
  const auto link = GetLinkAt(x, y);
  if (!link) return;
  // An image form control took its click point in the hit test.
  if (auto* image = dynamic_cast<TImageFormControlObj*>(link->FormControl)) {
    image->ImageClick();
    return;
  }
  // Other form controls and links without a URL do nothing on release.
  if (link->FormControl != nullptr || !link->UrlTarget) return;
  url_ = link->UrlTarget->Url;
  target_ = link->UrlTarget->Target;
  // linkActivated_ keeps SelectWord from selecting at the link until the next press.
  linkActivated_ = true;
  viewer_.FollowLink();
}

bool TViewerSelection::HotSpotClickHandled() {
  bool handled = false;
  // handled stays false unless the handler sets it.
  if (viewer_.OnHotSpotClick) viewer_.OnHotSpotClick(&viewer_, url_, handled);
  return handled;
}

void TViewerSelection::FollowLink() {
  if (viewer_.HotSpotClickHandled()) return;
  // The place before moving goes to history, and only when a jump actually happens.
  const int32_t oldPos = viewer_.Position();
  std::string s = url_;
  if (!s.empty() && s[0] == '#') {
    if (PositionTo(s)) viewer_.BumpHistory(viewer_.CurrentFile(), viewer_.DocumentTitle(), oldPos, viewer_.FileType());
    return;
  }
  std::string dest;
  // The fragment keeps its '#' and is cut to ShortString::MaxLength characters; the rest is the
  // file.
  if (const auto hash = s.find('#'); hash != std::string::npos) {
    dest = s.substr(hash, ShortString::MaxLength);
    s.erase(hash);
  }
  s = viewer_.ExpandLinkFileName(s);
  // Upper-cased and cut to five characters, enough for ".HTML" and ".JPEG".
  const std::string ext = cl::AnsiUpperCase(utl::SplitPath(s).extension).substr(0, 5);
  if (ext == ".HTM" || ext == ".HTML") {
    // Another file loads with the fragment attached; the same file only scrolls, and with no
    // fragment PositionTo returns false and nothing happens.
    if (s != viewer_.CurrentFile()) {
      viewer_.LoadFromFile(s + dest);
    } else if (PositionTo(dest)) {
      viewer_.BumpHistory(viewer_.CurrentFile(), viewer_.DocumentTitle(), oldPos, ftHTML);
    }
  } else if (ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PNG") {
    // Image files open as images; any other extension is left alone.
    viewer_.LoadImageFile(s);
  }
}

void TViewerSelection::SelectWord(int x, int y) {
  if (noSelect_ || viewer_.Processing() || linkActivated_) return;
  const auto place = Document().CaretAtXY(Panel().Canvas(), x, DocumentY(y));
  // caretPos_ is set even when no word ends up selected.
  caretPos_ = place ? place->Position : -1;
  // Beyond the end of a line's text nothing is selected.
  if (!place || !place->InText) return;
  const auto hit = Document().CharAt(caretPos_);
  if (!hit || !IsWordCharacter(hit->Character)) return;
  TSectionBase* const owner = hit->Owner;
  // Scans outward over word characters of the same owning section: in text "hello world" starting
  // at position 0, a press on position 2 runs end to 5 at the space and start down to 0.
  int32_t end = caretPos_ + 1;
  while (IsWordChar(end, owner)) ++end;
  int32_t start = caretPos_;
  while (start > 0 && IsWordChar(start - 1, owner)) --start;
  Document().SelFrom = start;
  Document().SelTo = end;
  Panel().Invalidate();
}

bool TViewerSelection::IsWordChar(int32_t position, TSectionBase* owner) {
  const auto hit = Document().CharAt(position);
  return hit && hit->Owner == owner && IsWordCharacter(hit->Character);
}

void TViewerSelection::SelectAll() {
  if (Document().Count() == 0 || noSelect_) return;
  const TSectionBase* last = Document().Items(Document().Count() - 1);
  Document().SelFrom = 0;
  // The end of the last section, its first position plus its count, ends the document.
  Document().SelTo = last->FirstPos + last->PosCount;
  viewer_.Invalidate();
  Panel().Invalidate();
}

void TViewerSelection::SetNoSelect(bool noSelect) {
  if (noSelect == noSelect_) return;
  noSelect_ = noSelect;
  // Turning selection off clears it to -1 and repaints; turning it on again leaves nothing
  // selected.
  if (!noSelect) return;
  Document().SelFrom = Document().SelTo = -1;
  Panel().Repaint();
}

void TViewerSelection::CopyToClipboard() {
  Document().CopySelectionToClipboard([](std::string_view text) { cl::Clipboard().SetAsText(text); });
}

int32_t TViewerSelection::SelLength() { return Document().SelectionLength(); }

void TViewerSelection::SetSelLength(int32_t length) {
  // Only zero is acted on, collapsing the selection to its start.
  if (length != 0) return;
  Document().SelTo = Document().SelFrom;
  Panel().Invalidate();
}

int32_t TViewerSelection::SelStart() const { return Document().SelFrom; }


bool TViewerSelection::FindText(const std::string& s, bool matchCase) {
  if (s.empty()) return false;
  // The whole pattern is searched, so the selection covers what was found.
  const int32_t found = Document().SearchText(caretPos_, s, matchCase);
  if (found < 0) return false;
  Document().SelFrom = found;
  Document().SelTo = found + static_cast<int32_t>(s.size());
  caretPos_ = Document().SelTo;
  const auto point = Document().PositionToXY(Panel().Canvas(), found);
  if (!point) return true;
  const int32_t top = viewer_.VScrollBarPosition();
  const int32_t client = Panel().ClientHeight();
  // A hit above the view or within 20 pixels of its bottom is put half a view down.
  if (point->Y < top || point->Y > top + client - 20) viewer_.SetVScrollBarPosition(point->Y - client / 2);
  // Across too, centred: the hit's first character and, on the same line, its
  // last, a small change wide each; a hit wider than the view shows its start.
  const int32_t room = viewer_.HScrollBar().SmallChange();
  int32_t right = point->X + room;
  if (const auto last = Document().PositionToXY(Panel().Canvas(), caretPos_ - 1); last && last->Y == point->Y)
    right = std::max(right, last->X + room);
  const int32_t columns = Panel().ClientWidth() - viewer_.MarginWidth();
  const int32_t left = viewer_.HScrollBarPosition();
  // With a small change of 15 and 600 columns, a hit from 18000 to 18036 gives right 18051 and a
  // position of 17725, putting it near the view's middle; a hit from 1000 with right 2000 gives
  // 1200, so the min keeps its start at 1000.
  if (point->X < left || right > left + columns) viewer_.HScrollTo(std::min(point->X, (point->X + right - columns) / 2));
  viewer_.Invalidate();
  Panel().Invalidate();
  return true;
}

bool TViewerSelection::PositionTo(std::string dest) {
  // A leading '#' is dropped; an empty name finds nothing.
  if (!dest.empty() && dest[0] == '#') dest.erase(0, 1);
  if (dest.empty()) return false;
  int index = 0;
  // The name is upper-cased before the lookup, whatever its case in the link.
  if (!viewer_.NameList().Find(cl::AnsiUpperCase(dest), index)) return false;
  const auto* section = dynamic_cast<const TSectionBase*>(viewer_.NameList().Objects(index));
  if (section == nullptr) return false;
  viewer_.ScrollToY(section->PlacedY);
  // The anchor's section goes to the view's top, clamped, and the view goes back to the left edge.
  viewer_.HScrollTo(0);
  return true;
}

}  // namespace html
