/*
 * Builds a table cell's object from its tag attributes, turning colour, span and size texts into
 * bounded numbers, and copies one for another document with a new cell cloned for that document's
 * sections.
 */
#include "html/document/cell_obj.h"

#include <algorithm>

#include "html/document/colors.h"
#include "platform/gui/colors.h"

namespace html {

TCellObj::TCellObj(TSectionList* master, const TAttributeList& attributes, uint8_t vAlign)
    : VAlign(vAlign), Cell(std::make_unique<TCell>(master)) {
  for (const auto& a : attributes) {
    switch (a->Code) {
      case BGColorSy: {
        // An unreadable colour leaves the cell without a background.
        if (const auto colour = ColorFromString(a->StrValue)) {
          Cell->HasBackground = true;
          Cell->CellColor = *colour | cl::PaletteRelative;
        }
        break;
      }
      // Spans and pixel sizes are cut so that no sum of them can overflow
      // and no span can ask for millions of placeholder cells.
      case ColSpanSy:
        // A span of 1 or less keeps the default.
        if (a->IntValue > 1) ColSpan = std::min(a->IntValue, 1000);
        break;
      case RowSpanSy:
        if (a->IntValue > 1) RowSpan = std::min(a->IntValue, 1000);
        break;
      case WidthSy:
        if (a->StrValue.find('%') == std::string::npos) {
          if (a->IntValue > 0) WidthAttr = std::min(a->IntValue, 32000);
        } else if (a->IntValue >= 1 && a->IntValue <= 100) {
          // Percentages are kept in thousandths, the scale the column code divides by 1000: "50%"
          // gives 500.
          WidthAttr = a->IntValue * 10;
          WidthIsPercent = true;
        }
        break;
      // A negative height becomes 0.
      case HeightSy: HeightAttr = std::clamp(a->IntValue, 0, 32000); break;
      default: break;
    }
  }
}

TCellObj::TCellObj(TSectionList* master, const TCellObj& source)
    : ColSpan(source.ColSpan),
      RowSpan(source.RowSpan),
      SpanWidth(source.SpanWidth),
      SpanHeight(source.SpanHeight),
      ContentHeight(source.ContentHeight),
      HeightAttr(source.HeightAttr),
      ContentOffset(source.ContentOffset),
      VAlign(source.VAlign),
      WidthAttr(source.WidthAttr),
      WidthIsPercent(source.WidthIsPercent),
      Cell(std::make_unique<TCell>(master, *source.Cell)) {
  // Cleared after the cell is copied, so the copy's cell never reports a background, whatever the
  // source's cell had.
  Cell->HasBackground = false;
}

}  // namespace html
