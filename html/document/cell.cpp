/*
 * Holds an ordered run of sections that it lays out top to bottom, paints, hit-tests and searches.
 * Layout stacks each section under the one before, carries the running position count through
 * them, and records where each was placed along with a running maximum of how far down each one
 * paints. Draw uses that record to skip the sections above the clip when the cell is painted where
 * it was laid out; otherwise it draws every section in turn. A section whose layout throws a
 * process error is marked Dropped, reported to the root and given no height or positions, and
 * every later query passes it over.
 */
#include "html/document/cell.h"

#include <algorithm>

#include "html/document/process_error.h"
#include "html/document/section_list.h"
#include "html/document/text_section.h"

namespace html {

// Each cell owns its own indent manager; Root is the list its sections are bound to.
TCell::TCell(TSectionList* master) : Root(master), Indents(std::make_unique<IndentManager>()) {}

// Indents are not copied: the copy starts with fresh ones, and each section is cloned against
// master.
TCell::TCell(TSectionList* master, const TCell& source)
    : Root(master), FontSizeSlot(source.FontSizeSlot), Indents(std::make_unique<IndentManager>()) {
  AddCopiesOf(source);
}

void TCell::AddCopiesOf(const TCell& source) {
  for (const auto& section : source) AddSection(section->Clone(Root));
}

TCell::~TCell() = default;

// A null section is ignored. Clearing the paint reaches makes DrawReached fall back to drawing
// every section until the next Layout.
void TCell::AddSection(std::unique_ptr<TSectionBase> section) {
  if (!section) return;
  if (auto* text = dynamic_cast<TSection*>(section.get())) {
    if (text->Preformatted() && text->PosCount == 0) text->AppendText(" ");
    if (Root) text->ShareFonts(Root->SharedFonts);
  }
  TSectionBase* added = section.get();
  paintReach_.clear();
  Add(std::move(section));
  added->SetParent(Root);
}

void TCell::RefreshAllFonts() {
  for (const auto& section : *this) section->RefreshFonts();
}

// Bands are stacked by FlowHeight from 0: with heights 10 and 20, y = 15 finds section 1 with a
// top of 10. A y that is negative or past the total finds nothing.
std::optional<TCell::TSectionAt> TCell::SectionAtY(int32_t y) const {
  int32_t bandTop = 0;
  for (int i = 0; i < Count(); ++i) {
    TSectionBase* section = Items(i);
    if (y >= bandTop && y < bandTop + section->FlowHeight) return TSectionAt{section, bandTop, i};
    bandTop += section->FlowHeight;
  }
  return std::nullopt;
}

void TCell::SectionFailed(TSectionBase& section, const std::string& message) {
  section.Dropped = true;
  if (Root) Root->ReportProcessError(message);
}

TLayoutResult TCell::Layout(cl::TCanvas& canvas, int32_t y, int32_t curs, int32_t width) {
  Indents->Clear();
  Indents->Reset(0, width);
  Indents->LayoutWidth = width;
  CellTop = y;
  FirstPos = curs;
  int32_t h = 0;
  int32_t maxWidth = 0;
  for (const auto& section : *this) {
    if (!section->Dropped) {
      try {
        // Anchors scroll to PlacedY, whatever the section's own layout does.
        section->PlacedY = y + h;
        const TLayoutResult laid = section->Layout(canvas, y + h, *Indents, curs);
        h += laid.Height;
        maxWidth = std::max(maxWidth, laid.MaxWidth);
        curs = laid.NextCurs;
        continue;
      } catch (const EProcessError& error) {
        SectionFailed(*section, error.Message());
      }
    }
    // A dropped section owns no height and no positions.
    section->FirstPos = curs;
    section->PosCount = 0;
    section->FlowHeight = section->PaintHeight = 0;
    section->PlacedY = y + h;
  }
  PosCount = curs - FirstPos;
  paintReach_.clear();
  paintReach_.reserve(static_cast<size_t>(Count()));
  // The reach is a running maximum kept in 64 bits and capped at INT32_MAX, so it never falls.
  // Sections at 0 painting 50 and at 10 painting 5 give 50 and 50, and this order is what lets
  // DrawReached binary-search.
  int64_t reach = INT32_MIN;
  for (const auto& section : *this) {
    reach = std::max(reach, int64_t{section->PlacedY} + std::max(section->PaintHeight, section->FlowHeight));
    paintReach_.push_back(static_cast<int32_t>(std::min<int64_t>(reach, INT32_MAX)));
  }
  flowBottom_ = y + h;
  // The height also covers floats that hang below the last section.
  return {std::max(h, Indents->FloatBottom() - y), maxWidth, curs};
}

TWidths TCell::MeasureWidths(cl::TCanvas& canvas) {
  TWidths widths;
  for (const auto& section : *this) {
    if (section->Dropped) continue;
    const TWidths measured = section->MeasureWidths(canvas);
    widths.Min = std::max(widths.Min, measured.Min);
    widths.Max = std::max(widths.Max, measured.Max);
  }
  return widths;
}

bool TCell::DrawReached(cl::TCanvas& canvas, const cl::TRect& clip, int32_t x, int32_t y) {
  // Sections skipped keep the place the layout gave them, which is where
  // this paint would put them only when the cell is drawn where it was laid out.
  if (y != CellTop || paintReach_.size() != static_cast<size_t>(Count())) return false;
  const int32_t scroll = Root ? Root->ScrollY : 0;
  const int64_t top = int64_t{clip.Top} + scroll, bottom = int64_t{clip.Bottom} + scroll;
  // A section whose reach ends above the clip's top draws nothing (each
  // section's own test of the clip says so); the reaches never fall.
  const auto first = std::lower_bound(paintReach_.begin(), paintReach_.end(), top,
                                      [](int32_t reach, int64_t y) { return reach < y; });
  for (auto at = begin() + (first - paintReach_.begin()); at != end(); ++at) {
    TSectionBase& section = **at;
    if (section.PlacedY >= bottom) break;
    // Below a long float the reaches stay high: the sections between end above the clip.
    const bool reaches = int64_t{section.PlacedY} + std::max(section.PaintHeight, section.FlowHeight) >= top;
    if (reaches && !section.Dropped) section.Draw(canvas, clip, *Indents, x, section.PlacedY);
  }
  return true;
}

// The fast path returns the flow's bottom as it was laid out. The slow path chains y through each
// section's Draw, and a dropped section takes the current y as its place.
int32_t TCell::Draw(cl::TCanvas& canvas, const cl::TRect& clip, int32_t x, int32_t y, int32_t clipWidth) {
  Indents->Reset(x, x + Indents->LayoutWidth);
  Indents->PaintClipWidth = clipWidth;
  if (DrawReached(canvas, clip, x, y)) return flowBottom_;
  for (const auto& section : *this) {
    if (section->Dropped) {
      section->PlacedY = y;
      continue;
    }
    y = section->Draw(canvas, clip, *Indents, x, y);
  }
  return y;
}

// A hit counts only within a band's PaintHeight, yet bands advance by FlowHeight; y is passed on
// relative to the band's top.
std::optional<TLinkHit> TCell::LinkAt(cl::TCanvas& canvas, int32_t x, int32_t y) {
  int32_t top = 0;
  for (const auto& section : *this) {
    if (y >= top && y < top + section->PaintHeight && !section->Dropped)
      if (auto hit = section->LinkAt(canvas, x, y - top)) return hit;
    top += section->FlowHeight;
  }
  return std::nullopt;
}

std::optional<TObjectHit> TCell::ObjectAtXY(int32_t x, int32_t y) {
  int32_t top = 0;
  for (const auto& section : *this) {
    if (y >= top && y < top + section->PaintHeight && !section->Dropped) {
      if (auto hit = section->ObjectAt(x, y - top)) return hit;
    }
    top += section->FlowHeight;
  }
  return std::nullopt;
}

std::optional<TCaretPlace> TCell::CaretAtXY(cl::TCanvas& canvas, int32_t x, int32_t y) {
  const auto at = SectionAtY(y);
  if (!at || at->Section->Dropped) return std::nullopt;
  auto place = at->Section->CaretAt(canvas, x, y - at->Top);
  if (!place) return std::nullopt;
  place->LineY += at->Top;
  // A nested cell has named itself already.
  if (!place->Cell) place->Cell = this;
  return place;
}

// Returns the first match that a section in order reports, or -1.
int32_t TCell::SearchText(int32_t from, std::string_view text, bool matchCase) {
  for (const auto& section : *this) {
    if (section->Dropped) continue;
    const int32_t found = section->Search(from, text, matchCase);
    if (found >= 0) return found;
  }
  return -1;
}

std::optional<TTextPoint> TCell::PositionToXY(cl::TCanvas& canvas, int32_t position) {
  for (const auto& section : *this)
    if (!section->Dropped)
      if (auto point = section->PositionToXY(canvas, position)) return point;
  return std::nullopt;
}

std::optional<TCharHit> TCell::CharAt(int32_t position) {
  // The range includes its end, FirstPos + PosCount.
  if (position < FirstPos || position > FirstPos + PosCount) return std::nullopt;
  for (const auto& section : *this)
    if (!section->Dropped)
      if (auto hit = section->CharAt(position)) return hit;
  return std::nullopt;
}

void TCell::CopySelection() {
  // Only a non-empty selection is copied. The loop stops at the first section that starts at or
  // after SelTo, and each section that overlaps the selection copies its own part.
  if (!Root || Root->SelFrom >= Root->SelTo) return;
  for (const auto& section : *this) {
    if (section->FirstPos >= Root->SelTo) break;
    if (!section->Dropped && Root->SelFrom < section->FirstPos + section->PosCount) section->CopySelection();
  }
}

}  // namespace html
