/*
 * Lays out and paints the block sections that stand between runs of text: a page break, paragraph
 * and heading gaps, and horizontal rules. Each Clone builds a copy bound to another section list
 * through the copying constructor. Gap heights follow the document's default font size against a
 * base of 12 and are set in ResizeToFont. Copying a selection across a gap or a rule sends an
 * empty line to the document's selection sink. A rule reads its attributes once, when it is built;
 * Draw then fits it between the indents at its middle line and paints either a solid colour bar or
 * a two-tone bevel.
 */
#include "html/document/block_sections.h"

#include <algorithm>
#include <string>

#include "html/document/colors.h"
#include "html/document/indent_manager.h"
#include "html/document/section_list.h"
#include "html/document/selection_sinks.h"
#include "platform/core/ansi_case.h"
#include "platform/core/mul_div.h"
#include "platform/gui/canvas.h"

namespace html {

namespace {

// With no document the base size 12 is used, so Scaled returns its input unchanged.
int32_t DefaultFontSize(const TSectionList* document) { return document ? document->FontSizeSlot : 12; }

// n times the font size over 12: at a font size of 18 the paragraph gap of 14 becomes 21.
int32_t Scaled(int32_t n, const TSectionList* document) { return win::MulDiv(n, DefaultFontSize(document), 12); }

void LineBreakToSink(TSectionList* document) {
  if (document && document->SelectionSink) AddTextCR(*document->SelectionSink, "", 0);
}

// True only while printing to a canvas of one bit and one plane.
bool PrintingMonochrome(const TSectionList* document, const cl::TCanvas& canvas) {
  return document && document->IsPrintCopy && canvas.BitsPerPixel() == 1 && canvas.Planes() == 1;
}

// Printing counts as white. Otherwise the palette-relative flag is masked off, and the colour
// counts when it is white and not a system colour, or when it is clWindow and GetSysColor(5)
// reports white.
bool WhiteBackground(const TSectionList* document) {
  if (!document) return false;
  if (document->IsPrintCopy) return true;
  const cl::TColor background = document->BackgroundColor & ~cl::PaletteRelative;
  if ((background & 0xFFFFFF) == cl::clWhite && !cl::IsSystemColor(background)) return true;
  return background == cl::clWindow && (win::GetSysColor(5) & 0xFFFFFF) == cl::clWhite;
}

}  // namespace

std::unique_ptr<TSectionBase> TPage::Clone(TSectionList* master) const {
  return std::make_unique<TPage>(master, *this);
}

// While printing, a break more than 5 pixels below the clip's top, inside the clip and above
// PageLimitY lowers PageLimitY to its on-page place, so the highest such break wins. The break
// takes no height: y comes back unchanged.
int32_t TPage::Draw(cl::TCanvas&, const cl::TRect& clip, IndentManager&, int32_t, int32_t y) {
  PlacedY = y;
  if (Document && Document->IsPrintCopy) {
    const int32_t onPage = y - Document->ScrollY;
    if (onPage > clip.Top + 5 && onPage < clip.Bottom && onPage < Document->PageLimitY)
      Document->PageLimitY = onPage;
  }
  return y;
}

std::unique_ptr<TSectionBase> TParagraphSpace::Clone(TSectionList* master) const {
  return std::make_unique<TParagraphSpace>(master, *this);
}

void TParagraphSpace::CopySelection() { LineBreakToSink(Document); }

void TParagraphSpace::ResizeToFont() { FlowHeight = Scaled(14, Document); }

// The level is clamped to 0..6, so a level of 9 is kept as 6.
THeadingSpace::THeadingSpace(int32_t level) : Level(std::clamp(level, 0, 6)) {}

THeadingSpace::THeadingSpace(TSectionList* master, const THeadingSpace& source)
    : TSectionBase(master, source), Level(source.Level) {}

std::unique_ptr<TSectionBase> THeadingSpace::Clone(TSectionList* master) const {
  return std::make_unique<THeadingSpace>(master, *this);
}

void THeadingSpace::CopySelection() { LineBreakToSink(Document); }

// Base gaps: level 1 is 16, 2 is 12, 3 is 10, 5 and 6 are 4, and 0 and 4 are 8; the result is then
// scaled to the font.
void THeadingSpace::ResizeToFont() {
  int32_t n = 8;
  switch (Level) {
    case 1: n = 16; break;
    case 2: n = 12; break;
    case 3: n = 10; break;
    case 5:
    case 6: n = 4; break;
    default: break;
  }
  FlowHeight = Scaled(n, Document);
}

THorzLine::THorzLine(const TAttributeList& attributes) {
  for (const auto& a : attributes) {
    switch (a->Code) {
      case AlignSy: {
        const std::string align = cl::AnsiLowerCase(a->StrValue);
        // Any other alignment leaves RuleAlign as it was.
        if (align == "left")
          RuleAlign = 1;
        else if (align == "right")
          RuleAlign = 3;
        break;
      }
      case WidthSy:
        if (a->IntValue > 0) {
          if (a->StrValue.find('%') == std::string::npos) {
            // A pixel width is capped at 32000; widths of zero or less are ignored.
            RuleWidth = std::min(a->IntValue, 32000);
          } else {
            // A share above 100 leaves the full width but still marks a percentage.
            if (a->IntValue <= 100) RuleWidth = a->IntValue;
            WidthIsPercent = true;
          }
        }
        break;
      case SizeSy:
        // A SIZE outside 1..20 keeps the size the rule already had.
        if (a->IntValue >= 1 && a->IntValue <= 20) RuleSize = a->IntValue;
        break;
      case ColorSy: {
        // An unparsable colour leaves the rule without one, so it is drawn as a bevel.
        if (const auto colour = ColorFromString(a->StrValue)) {
          RuleColor = *colour;
          HasColor = true;
        }
        break;
      }
      case NoShadeSy: NoShade = true; break;
      default: break;
    }
  }
}

THorzLine::THorzLine(TSectionList* master, const THorzLine& source)
    : TSectionBase(master, source),
      RuleSize(source.RuleSize),
      RuleWidth(source.RuleWidth),
      WidthIsPercent(source.WidthIsPercent),
      RuleColor(source.RuleColor),
      RuleAlign(source.RuleAlign),
      NoShade(source.NoShade),
      HasColor(source.HasColor) {}

std::unique_ptr<TSectionBase> THorzLine::Clone(TSectionList* master) const {
  return std::make_unique<THorzLine>(master, *this);
}

void THorzLine::CopySelection() { LineBreakToSink(Document); }

TLayoutResult THorzLine::Layout(cl::TCanvas& canvas, int32_t y, IndentManager& indents, int32_t curs) {
  PlacedY = y;
  return TSectionBase::Layout(canvas, y, indents, curs);
}

// At the base font with a size of 2 this gives 20 + 2 - 2 = 20.
void THorzLine::ResizeToFont() { FlowHeight = Scaled(20, Document) + RuleSize - 2; }

int32_t THorzLine::Draw(cl::TCanvas& canvas, const cl::TRect& clip, IndentManager& indents, int32_t x, int32_t y) {
  const int32_t result = TSectionBase::Draw(canvas, clip, indents, x, y);
  const int32_t scroll = Document ? Document->ScrollY : 0;
  const bool printing = Document && Document->IsPrintCopy;
  // The base result is returned whatever happens, and nothing is painted when the band lies
  // outside the clip or, while printing, at or below the page limit.
  if (y + FlowHeight - scroll < clip.Top || y - scroll >= clip.Bottom) return result;
  if (printing && y - scroll >= Document->PageLimitY) return result;

  // The rule is centred in its band: a FlowHeight of 20 with a RuleSize of 2 puts it at y + 9.
  const int32_t lineY = y + (FlowHeight - RuleSize) / 2;
  const int32_t top = lineY - scroll;
  int32_t left = indents.LeftAt(lineY);
  int32_t right = indents.RightAt(lineY);
  // A negative width spans the indents less 10 pixels on each side. Otherwise a percentage is
  // taken of the span between the indents: a span of 400 at 50 gives 200, and centring (RuleAlign
  // 2) then moves left on by 100.
  if (RuleWidth < 0) {
    left += 10;
    right -= 10;
  } else {
    const int32_t w = WidthIsPercent ? win::MulDiv(right - left, RuleWidth, 100) : RuleWidth;
    if (RuleAlign == 2)
      left += (right - left - w) / 2;
    else if (RuleAlign == 3)
      left = right - w;
    right = left + w;
  }
  // A width of zero or less draws nothing, for example a full-width rule between indents less than
  // 20 apart.
  if (right <= left) return result;

  if (HasColor) {
    canvas.FillRect(cl::TRect{left, top, right, top + RuleSize}, RuleColor | cl::PaletteRelative);
    return result;
  }
  // The top and left edges take the dark colour, the bottom and right edges the light one. On a
  // white background silver is used for the light edge; with NOSHADE or on a monochrome print both
  // edges are black.
  const bool mono = NoShade || PrintingMonochrome(Document, canvas);
  const cl::TColor topLeft = mono ? cl::clBlack : cl::clBtnShadow;
  const cl::TColor bottomRight = mono ? cl::clBlack : (WhiteBackground(Document) ? cl::clSilver : cl::clBtnHighlight);
  const int32_t bottom = top + RuleSize - 1;
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(topLeft);
  canvas.MoveTo(right - 1, top);
  canvas.LineTo(left, top);
  // LineTo leaves out its end point, so the left edge runs on to bottom + 1 in order to reach the
  // bottom row.
  canvas.LineTo(left, bottom + 1);
  canvas.Pen().SetColor(bottomRight);
  canvas.MoveTo(left + 1, bottom);
  canvas.LineTo(right - 1, bottom);
  canvas.LineTo(right - 1, top);
  return result;
}

}  // namespace html
