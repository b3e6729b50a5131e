/*
 * Sizes and places the viewer's paint panel and scroll bars from the laid-out document's width and
 * height. It keeps the vertical offset held in the section list in step with the vertical bar,
 * while the horizontal offset lives in the horizontal bar alone. Jumps go through ScrollToY, which
 * repaints the whole panel. Line steps from keys and bar notifications go through ScrollPanel,
 * which moves the panel's pixels first and then lets the section list paint only the uncovered
 * strip. DrawDocument turns both offsets into the origin the section list draws at, and Position
 * and SetPosition pack the top section and the offset into it into one value.
 */
#include "html/viewer/viewer_scrolling.h"

#include <algorithm>
#include <cstdlib>

#include "html/viewer/doc_viewer.h"
#include "html/viewer/paint_panel.h"
#include "html/viewer/scroll_bar_32.h"
#include "platform/gui/virtual_keys.h"

namespace html {

namespace {

// Preformatted text is cut at this far right of its section at least, and
// at the laid-out width where that is wider.
constexpr int32_t MinPaintClipWidth = 2000;

}  // namespace

void TViewerScrolling::UpdateScrollBars() {
  // The one-pixel border, where there is one, is kept free on every side of the panel and bars.
  const int32_t inset = viewer_.borderStyle_ == htNone ? 0 : 1;
  const int32_t need = 2 * viewer_.marginWidth_ + viewer_.maxHorz_;
  bool vertical = false, horizontal = false;
  if (viewer_.scrollBars_ == cl::ssNone || viewer_.scrollBars_ == cl::ssHorizontal) {
    horizontal = viewer_.scrollBars_ == cl::ssHorizontal && need > viewer_.Width();
  } else {
    // A vertical bar is needed when the document is as tall as the view, or, with both bars
    // allowed, when a horizontal bar will appear and its height would push the document past the
    // shorter view.
    vertical = viewer_.docHeight_ >= viewer_.Height() - 2 ||
               (viewer_.scrollBars_ == cl::ssBoth && viewer_.docHeight_ >= viewer_.Height() - 2 - viewer_.scrollWidth_ && need > viewer_.Width() - viewer_.scrollWidth_);
    // The width is also checked against the room left beside a vertical bar: with Width 500, bar
    // width 16, margins 10 and maxHorz 475, need is 495, which fits 500 but not 484, so a vertical
    // bar brings a horizontal one too.
    horizontal = viewer_.scrollBars_ == cl::ssBoth && (need > viewer_.Width() || (vertical && need > viewer_.Width() - viewer_.scrollWidth_));
  }
  const int32_t w = vertical ? viewer_.Width() - viewer_.scrollWidth_ : viewer_.Width();
  const int32_t panelHeight = std::max(0, viewer_.Height() - 2 * inset - (horizontal ? viewer_.scrollWidth_ : 0));
  viewer_.paintPanel_->SetBounds(inset, inset, std::max(0, w - 2 * inset), panelHeight);

  viewer_.hScrollBar_->SetVisible(horizontal);
  viewer_.hScrollBar_->SetLargeChange(std::max(1, w - 20));
  viewer_.hScrollBar_->SetBounds(inset, viewer_.Height() - viewer_.scrollWidth_ - inset, std::max(0, w - inset), viewer_.scrollWidth_);
  cl::TScrollInfo range;
  range.Min = 0;
  // The range is at least the panel's width, so a narrow document has nothing to scroll.
  // MaxHScroll subtracts the panel width from this maximum, so a need of 3000 with a 498-pixel
  // panel lets the view move 2502 pixels.
  range.Max = std::max(need, w - 2 * inset);
  range.Page = static_cast<uint32_t>(std::max(0, w));
  viewer_.hScrollBar_->SetScrollInfo(range, cl::SIF_RANGE | cl::SIF_PAGE);

  viewer_.vScrollBar_->SetBounds(viewer_.Width() - viewer_.scrollWidth_ - inset, inset, viewer_.scrollWidth_, panelHeight);
  viewer_.vScrollBar_->SetLargeChange(panelHeight - VSmallChange);
  viewer_.vScrollBar_->SetVisible(vertical);
  // The bar keeps its position; its page is the panel height plus one and its range the document
  // height.
  viewer_.vScrollBar_->SetParams(viewer_.vScrollBar_->Position(), panelHeight + 1, 0, viewer_.docHeight_);
}

int32_t TViewerScrolling::PanelHeight() const { return viewer_.paintPanel_->Height(); }

int32_t TViewerScrolling::MaxVScroll() const { return std::max(0, viewer_.docHeight_ - PanelHeight()); }

int32_t TViewerScrolling::MaxHScroll() const { return std::max(0, viewer_.hScrollBar_->Max() - viewer_.paintPanel_->Width()); }

void TViewerScrolling::ScrollToY(int32_t y) {
  // A jump: the value is clamped, the bar and the section list's offset both get it, and the whole
  // panel repaints.
  y = std::max(0, std::min(y, MaxVScroll()));
  viewer_.vScrollBar_->SetPosition(y);
  viewer_.sectionList_->SetScrollOffset(y);
  viewer_.Invalidate();
  viewer_.paintPanel_->Invalidate();
}

void TViewerScrolling::HScrollTo(int32_t position) {
  const int32_t x = std::max(0, std::min(position, MaxHScroll()));
  // An unchanged position returns early, so no repaint is asked for; only the position is passed,
  // leaving the range set in UpdateScrollBars alone.
  if (x == viewer_.hScrollBar_->Position()) return;
  cl::TScrollInfo info;
  info.Pos = x;
  viewer_.hScrollBar_->SetScrollInfo(info, cl::SIF_POS);
  viewer_.paintPanel_->Invalidate();
}

// Read from the section list's offset, not from the bar, so comparisons here go by what is drawn.
int32_t TViewerScrolling::VScrollBarPosition() const { return viewer_.sectionList_->ScrollY; }

void TViewerScrolling::SetVScrollBarPosition(int32_t position) {
  position = std::max(0, std::min(position, MaxVScroll()));
  if (position != VScrollBarPosition()) ScrollToY(position);
}

int32_t TViewerScrolling::HScrollBarPosition() const { return viewer_.hScrollBar_->Position(); }

int32_t TViewerScrolling::Position() {
  const int count = viewer_.sectionList_->Count();
  if (count == 0) return 0;
  const auto at = viewer_.sectionList_->SectionAtY(viewer_.sectionList_->ScrollY);
  // With no section at the offset, the last section and its top are used.
  const int index = at ? at->Index : count - 1;
  const int32_t top = at ? at->Top : viewer_.sectionList_->SectionTop(index);
  // The offset has 16 bits: a deeper place inside one tall section is kept
  // as the deepest the format can say.
  const int32_t offset = std::clamp(viewer_.sectionList_->ScrollY - top, 0, 0xFFFF);
  // For example section 3, with ScrollY 1200 and its top at 1000, packs to 0x000300C8.
  return static_cast<int32_t>((static_cast<uint32_t>(index) << 16) | static_cast<uint32_t>(offset));
}

void TViewerScrolling::SetPosition(int32_t position) {
  const uint32_t packed = static_cast<uint32_t>(position);
  const uint32_t index = packed >> 16;
  // An index past the last section is ignored; an offset past the document's end is clamped by
  // ScrollToY.
  if (index >= static_cast<uint32_t>(viewer_.sectionList_->Count())) return;
  ScrollToY(viewer_.sectionList_->SectionTop(static_cast<int>(index)) + static_cast<int32_t>(packed & 0xFFFF));
}

void TViewerScrolling::VScrollNotify(cl::TScrollCode code, int32_t trackPos) {
  viewer_.SetFocus();
  const int32_t old = VScrollBarPosition();
  int32_t position = old;
  switch (code) {
    case cl::scTrack: position = trackPos; break;
    case cl::scLineUp: position -= viewer_.vScrollBar_->SmallChange(); break;
    case cl::scLineDown: position += viewer_.vScrollBar_->SmallChange(); break;
    case cl::scPageUp: position -= viewer_.vScrollBar_->LargeChange(); break;
    case cl::scPageDown: position += viewer_.vScrollBar_->LargeChange(); break;
    case cl::scTop: position = 0; break;
    case cl::scBottom: position = MaxVScroll(); break;
    default: break;
  }
  position = std::max(0, std::min(position, MaxVScroll()));
  // The bar gets the clamped value even when nothing moves, so a track past either end snaps back.
  viewer_.vScrollBar_->SetPosition(position);
  if (position != old) ScrollPanel(position);
}

void TViewerScrolling::KeyDown(uint16_t key) {
  const int32_t old = VScrollBarPosition();
  int32_t position = old;
  bool vertical = true;
  switch (key) {
    case cl::VK_PRIOR: position -= viewer_.vScrollBar_->LargeChange(); break;
    case cl::VK_NEXT: position += viewer_.vScrollBar_->LargeChange(); break;
    // End asks for the document height; the clamp below brings it to the last full page.
    case cl::VK_END: position = viewer_.docHeight_; break;
    case cl::VK_HOME: position = 0; break;
    case cl::VK_UP: position -= VSmallChange; break;
    case cl::VK_DOWN: position += VSmallChange; break;
    default: vertical = false; break;
  }
  if (vertical) {
    position = std::max(0, std::min(position, MaxVScroll()));
    viewer_.vScrollBar_->SetPosition(position);
    // A line step, also the shorter last one at either end.
    if (position != old && std::abs(position - old) <= VSmallChange) {
      ScrollPanel(position);
    } else if (position != old) {
      // Longer moves set the offset and repaint the whole panel instead of moving pixels.
      viewer_.sectionList_->SetScrollOffset(position);
      viewer_.paintPanel_->Invalidate();
    }
    return;
  }
  if (key == cl::VK_LEFT || key == cl::VK_RIGHT) {
    // Left and right step the horizontal bar by HSmallChange through HScrollTo, which clamps.
    const int32_t step = key == cl::VK_LEFT ? -HSmallChange : HSmallChange;
    HScrollTo(HScrollBarPosition() + step);
  }
}

void TViewerScrolling::ScrollPanel(int32_t y) {
  // The distance is taken before StepScrollOffset changes ScrollY: going from 100 to 116 gives
  // -16, moving the pixels up 16.
  const int32_t dy = VScrollBarPosition() - y;
  viewer_.paintPanel_->ScrollWindow(0, dy);
  viewer_.sectionList_->StepScrollOffset(y, PanelHeight());
  // Paints the uncovered strip now rather than on a later paint message.
  viewer_.paintPanel_->Update();
}

void TViewerScrolling::DrawDocument(cl::TCanvas& canvas) {
  // Nothing is drawn while a layout runs.
  if (viewer_.layouting_) return;
  cl::TRect rect{viewer_.marginWidth_, 0, viewer_.paintPanel_->Width(), viewer_.paintPanel_->Height()};
  // Only what reaches into the paint's clip is drawn, a strip after a
  // step; the paint after a jump on a page with form controls places them
  // all, and the one after a step that moved animations draws them all, so
  // those look at all the view shows.
  if (!viewer_.sectionList_->ControlsNeedPlacing && !viewer_.sectionList_->AnimationsMoved) {
    const cl::TRect clip = canvas.GetClipBox();
    rect.Top = std::max(rect.Top, clip.Top);
    rect.Bottom = std::min(rect.Bottom, clip.Bottom);
  }
  const int32_t clipWidth = std::max(viewer_.maxHorz_, MinPaintClipWidth);
  // The origin is shifted left by the bar's position: with margin 10 and the bar at 2502, the
  // document is drawn from x -2492.
  viewer_.sectionList_->Draw(canvas, rect, viewer_.marginWidth_ - HScrollBarPosition(), viewer_.marginHeight_, clipWidth);
}

void TViewerScrolling::ScrollToControl(TFormControlObj& control) {
  const int32_t top = VScrollBarPosition();
  const int32_t height = viewer_.paintPanel_->ClientHeight();
  // A control whose top lies in the view, above its bottom 20 pixels, needs no scroll; otherwise
  // its top is set half a view down.
  if (control.TopY >= top && control.TopY <= top + height - 20) return;
  SetVScrollBarPosition(control.TopY - height / 2);
  viewer_.Invalidate();
  viewer_.paintPanel_->Invalidate();
}

}  // namespace html
