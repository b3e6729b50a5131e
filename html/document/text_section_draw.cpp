// Drawing, hit tests, caret, search and copying of text sections: all read
// the lines of the last layout.

#include <algorithm>
#include <string>

#include "html/document/cell.h"
#include "html/document/indent_manager.h"
#include "html/document/line_start.h"
#include "html/document/section_list.h"
#include "html/document/text_section.h"
#include "platform/core/ansi_case.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gdi_constants.h"

namespace html {

namespace {

// True for light backgrounds, where bullets are filled with a colour per level: clBtnFace,
// clWindow while system colour 5 is pure white, or a non-system colour of 0xFFFFFF or 0xC0C0C0.
bool BulletBackground(cl::TColor background) {
  const uint32_t low = static_cast<uint32_t>(background) & 0xFFFFFF;
  if (background == cl::clBtnFace) return true;
  if (background == cl::clWindow && (static_cast<uint32_t>(win::GetSysColor(5)) & 0xFFFFFF) == 0xFFFFFF)
    return true;
  return !cl::IsSystemColor(background) && (low == 0xFFFFFF || low == 0xC0C0C0);
}

// A canvas reporting 0 to 2 colours prints all text black; a colour whose red and green are both
// at least 0xE0, such as white or yellow, prints as grey 0xA0A0A0 so that it still shows on paper.
cl::TColor PrintedColor(cl::TCanvas& canvas, cl::TColor colour) {
  const int colours = canvas.NumColors();
  if (colours >= 0 && colours < 3) return cl::clBlack;
  const cl::TColor rgb = cl::ColorToRGB(colour);
  if (cl::GetRValue(rgb) >= 0xE0 && cl::GetGValue(rgb) >= 0xE0) return 0xA0A0A0;
  return colour;
}

// The longest text handed to the canvas at once; longer runs go in pieces.
#ifdef BRANNIK_FUZZING
// Short in fuzz builds, so that small inputs reach the split and runs stay fast.
constexpr int32_t MaxPiece = 1000;
#else
constexpr int32_t MaxPiece = 32000;
#endif

}  // namespace

// Layout positions are document coordinates; subtracting ScrollY gives window ones. PlacedY is set
// and y + FlowHeight returned even when nothing is painted.
int32_t TSection::Draw(cl::TCanvas& canvas, const cl::TRect& clip, IndentManager& indents, int32_t x, int32_t y) {
  PlacedY = y;
  const int32_t result = y + FlowHeight;
  const int32_t scroll = Document ? Document->ScrollY : 0;
  if (y + PaintHeight - scroll < clip.Top || y - scroll >= clip.Bottom) return result;
  const bool printing = Document && Document->IsPrintCopy;
  canvas.SetTextAlign(win::TA_BASELINE);
  int32_t top = y;
  bool firstTextLine = true;
  // Every line gets DrawX and DrawY, including the lines skipped below, so hit tests match what
  // the last paint placed.
  for (LineRec& line : Lines) {
    const int32_t full = line.Height();
    line.DrawX = x + line.LineIndent;
    line.DrawY = top + line.SpaceBefore;
    const bool first = firstTextLine && line.Ln > 0;
    if (line.Ln > 0) firstTextLine = false;
    if (printing) {
      const int32_t c = line.LineDrawHeight;
      // Example: PageLimitY 1000, line top 980 after scroll, height 30 gives 1010, so the limit
      // drops to 980. A line at least as tall as the clip never fits a page and is drawn anyway.
      if (top - scroll + c > Document->PageLimitY && c < clip.Height()) {
        // The line moves to the next page, and so does the rest of the section.
        Document->PageLimitY = std::min(Document->PageLimitY, top - scroll);
        break;
      }
    }
    // Lines wholly outside the clip are only placed; a line reaches as far
    // down as the pictures floating from it.
    const int32_t reach = std::max(full, line.LineDrawHeight);
    // When printing, lines below the clip are not skipped here; the page limit test above ends the
    // section instead.
    if (top + reach <= clip.Top + scroll || (!printing && top - scroll >= clip.Bottom)) {
      top += full;
      continue;
    }
    DrawLine(canvas, indents, line, x, top, first, printing);
    top += full;
  }
  return result;
}

// Must repeat the arithmetic of the loop in Draw exactly, so that hit tests before and after a
// paint agree; PlacedY must be set first.
void TSection::PlaceLines(int32_t x) {
  int32_t top = PlacedY;
  for (LineRec& line : Lines) {
    line.DrawX = x + line.LineIndent;
    line.DrawY = top + line.SpaceBefore;
    top += line.Height();
  }
}

void TSection::DrawMarker(cl::TCanvas& canvas, const LineRec& line, int32_t x, int32_t textBottom) {
  const int32_t scroll = Document->ScrollY;
  // b is where the first line's text starts; the marker sits to its left.
  const int32_t b = FirstLineIndent + x;
  if (ListType == ListKind::Numbered) {
    canvas.Font().Assign(*BaseFont);
    canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
    canvas.SetTextAlign(win::TA_RIGHT | win::TA_BASELINE);
    // Right-aligned 5 px left of the text on the line's baseline; for example style 'i' and
    // ListNumb 4 give "iv.". The alignment goes back to baseline alone, which DrawLine expects.
    canvas.TextOut(b - 5, textBottom - line.LineDescent - scroll, ListMarkerText(NumberStyle(), ListNumb) + ".");
    canvas.SetTextAlign(win::TA_BASELINE);
  } else if (ListType == ListKind::Bulleted && !NoBullet()) {
    const int32_t cx = b - 8;
    // The bullet's centre is 8 px left of the text and halfway up the text band.
    const int32_t cy = textBottom - line.LineHt / 2 - scroll;
    if (BulletBackground(Document->BackgroundColor)) {
      cl::TColor colour = 0;
      bool byLevel = true;
      switch (ListLevel) {
        case 1: case 4: colour = cl::clNavy; break;
        case 2: case 5: colour = cl::clMaroon; break;
        case 0: case 3: colour = cl::clRed; break;
        // Levels above 5 keep whatever brush and pen colours the canvas already has.
        default: byLevel = false; break;
      }
      if (byLevel) {
        canvas.Brush().SetColor(colour);
        canvas.Pen().SetColor(colour);
      }
      canvas.Brush().SetStyle(cl::TBrushStyle::bsSolid);
    } else {
      canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
      canvas.Pen().SetColor(Document->DefaultTextColor | cl::PaletteRelative);
    }
    // A 5-px circle: solid on light backgrounds, hollow in the text colour otherwise.
    canvas.Ellipse(cx - 2, cy - 2, cx + 3, cy + 3);
    // Leaves a solid brush in the background colour and the pen in the text colour for the drawing
    // that follows.
    canvas.Brush().SetColor(Document->BackgroundColor);
    canvas.Brush().SetStyle(cl::TBrushStyle::bsSolid);
    canvas.Pen().SetColor(Document->DefaultTextColor | cl::PaletteRelative);
  }
}

void TSection::DrawLine(cl::TCanvas& canvas, IndentManager& indents, const LineRec& line, int32_t x, int32_t top,
                        bool firstTextLine, bool printing) {
  const int32_t scroll = Document->ScrollY;
  // The bottom of the line's text band; the baseline is LineDescent above it.
  const int32_t textBottom = top + line.SpaceBefore + line.LineHt;
  if (firstTextLine && (ListType == ListKind::Numbered || ListType == ListKind::Bulleted)) DrawMarker(canvas, line, x, textBottom);
  // Extent below reads the prefix sums, which may have been released since layout.
  EnsureMeasured();
  // Document selection bounds turned into positions within this section.
  const int32_t selFrom = Document->SelFrom - FirstPos;
  const int32_t selTo = Document->SelTo - FirstPos;
  const bool selecting = !printing && Document->SelFrom < Document->SelTo;
  int32_t xx = x + line.LineIndent;
  // Blanks that end a line are not drawn: an underline stops under the last
  // character, and aligned lines are placed by their width without them.
  int32_t end = line.Start + line.Ln;
  while (end > line.Start && Buff[end - 1] == ' ') --end;
  TLineStart lineStart;
  // Each step draws one image, one control or one text piece and advances xx by its width.
  for (int32_t pos = line.Start; pos < end;) {
    if (Buff[pos] == ImageMark) {
      TImageObj* image = Images.FindImage(pos);
      TFontObj* run = Fonts.GetFontObjAt(pos);
      lineStart.PassPicture(image);
      if (image && !image->Floating()) {
        image->Draw(canvas, xx, textBottom - line.LineHt, textBottom - line.LineDescent, run);
        xx += image->ObjWidth;
      } else if (image) {
        // A float met before any text hangs from the line's top, otherwise from below the text; it
        // takes no width on the line.
        const int32_t imageTop = lineStart.FloatOnTop() ? top : textBottom;
        image->Draw(canvas, indents.LeftEdge + image->FloatX, imageTop, imageTop, run);
      }
      // An image leaves the canvas aligned to its text's top; the line's text
      // goes on at the line's one baseline.
      canvas.SetTextAlign(win::TA_BASELINE);
      ++pos;
      continue;
    }
    lineStart.PassTextOrControl();
    if (Buff[pos] == ControlMark) {
      if (TFormControlObj* control = FormControls.FindControl(pos)) {
        control->OnScreen = true;
        const int32_t h = control->Height();
        // Window coordinates. AlignMode 1 raises the control by the descent so its bottom sits on
        // the baseline; other controls end at the text band's bottom.
        const int32_t controlTop = textBottom - h - (control->AlignMode == 1 ? line.LineDescent : 0) - scroll;
        if (printing) {
          // The picture of a control places its text by the text's top.
          canvas.SetTextAlign(win::TA_TOP | win::TA_LEFT);
          control->DrawStatic(canvas, xx, controlTop);
          canvas.SetTextAlign(win::TA_BASELINE);
        } else {
          control->ShowAt(xx, controlTop);
          // PlacedY is kept in document coordinates, unlike the window position.
          control->PlacedY = controlTop + scroll;
          const TCell* cell = control->ControlCell();
          control->SetPanelColor(cell && cell->HasBackground ? cell->CellColor : Document->BackgroundColor);
        }
        xx += control->Width();
      }
      ++pos;
      continue;
    }
    // Pieces stop at a run start, a mark, the trimmed end, MaxPiece characters and, below, the
    // selection bounds. For selection 10..20 and a run 5..30 the pieces are 5..10, 10..20
    // (selected) and 20..30.
    int32_t pieceEnd = std::min(PieceEnd(pos, end), pos + MaxPiece);
    bool selected = false;
    if (selecting) {
      if (pos >= selFrom && pos < selTo) {
        selected = true;
        pieceEnd = std::min(pieceEnd, selTo);
      } else if (pos < selFrom) {
        pieceEnd = std::min(pieceEnd, selFrom);
      }
    }
    const TFontObj* run = Fonts.GetFontObjAt(pos);
    canvas.Font().Assign(*run->RunFont);
    cl::TColor colour = run->RunFont->Color();
    if (printing) {
      colour = PrintedColor(canvas, colour);
      canvas.Font().SetColor(colour);
    }
    // A selected piece is drawn inverted: background in the text colour, text in the page
    // background colour.
    if (selected) {
      canvas.Brush().SetColor(colour);
      canvas.Brush().SetStyle(cl::TBrushStyle::bsSolid);
      canvas.Font().SetColor(Document->BackgroundColor);
    } else {
      canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
    }
    int32_t baseline = textBottom - line.LineDescent;
    // Mode 2 raises the baseline by a third of the run's line height; mode 1 lowers it by half its
    // descent plus one.
    if (run->ScriptMode == 2)
      baseline -= run->LineHeight / 3;
    else if (run->ScriptMode == 1)
      baseline += run->Descent / 2 + 1;
    const std::string_view text(Buff.data() + pos, static_cast<size_t>(pieceEnd - pos));
    const int32_t textX = xx - run->Overhang / 2;
    if (Preformatted()) {
      // Preformatted lines never wrap, so text is clipped to the paint width rather than running
      // past it.
      const cl::TRect box{x, top - scroll, x + indents.PaintClipWidth, textBottom - scroll};
      canvas.ExtTextOut(textX, baseline - scroll, win::ETO_CLIPPED, &box, text);
    } else {
      canvas.TextOut(textX, baseline - scroll, text);
    }
    // The text starts half an overhang to the left, and the pen advances by the extent less the
    // whole overhang.
    xx += Extent(pos, pieceEnd) - run->Overhang;
    pos = pieceEnd;
  }
}

void TSection::CopySelection() {
  if (!Document || !Document->SelectionSink) return;
  SelTextCount& sink = *Document->SelectionSink;
  const int32_t a = Document->SelFrom - FirstPos;
  const int32_t b = Document->SelTo - FirstPos;
  for (const LineRec& line : Lines) {
    const int32_t d = line.Start;
    // Lines are in text order, so nothing after the selection end can be selected.
    if (d >= b) break;
    // A selection starting at the first character of the next line does not
    // take this line's break; an empty line at the start still counts.
    if (d + line.Ln < a || (line.Ln > 0 && d + line.Ln == a)) continue;
    // Example: a line with Start 10 and Ln 8, selection 12..30: first 2 and last 8, so characters
    // 12 to 17 are copied followed by a line break.
    const int32_t first = std::max(0, a - d);
    const int32_t last = std::min(line.Ln, b - d);
    if (first == 0)
      for (int32_t i = 0; i < line.LineIndent / IndentManager::ListIndent; ++i) sink.AddText("   ", 3);
    if (last > first) sink.AddText(Buff.data() + d + first, last - first);
    if (last == line.Ln) sink.AddText("\r\n", 2);
  }
}

// Lines are stacked with no gaps, each Height() tall; a y past the last line yields nothing.
std::optional<TSection::TLineAt> TSection::LineAtY(int32_t y) const {
  int32_t top = 0, charsAbove = 0;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const int32_t h = Lines[i].Height();
    if (y >= top && y < top + h) return TLineAt{&Lines[i], top, charsAbove};
    top += h;
    charsAbove += Lines[i].Ln;
  }
  return std::nullopt;
}

std::optional<TLinkHit> TSection::LinkAt(cl::TCanvas& canvas, int32_t x, int32_t y) {
  TLinkHit hit;
  // Images are tested before text; adding PlacedY turns the section-relative y into a document y.
  if (const auto object = Images.PtInObject(x, y + PlacedY)) {
    TImageObj* const image = object->Image;
    const int32_t xOff = object->XOff, yOff = object->YOff;
    if (image->ImageFormControl) {
      hit.FormControl = image->ImageFormControl;
      hit.FormControl->ImageClickAt(xOff, yOff);
      return hit;
    }
    if (!image->UseMap) {
      const TFontObj* run = Fonts.GetFontObjAt(image->Pos);
      if (!run || run->Link->Url.empty()) return std::nullopt;
      hit.UrlTarget = std::make_unique<TUrlTarget>(run->Link->Url, run->Link->Target);
      // A server-side map gets the click offset in the query, for example "?12,7".
      if (image->IsMap) hit.UrlTarget->Url += "?" + std::to_string(xOff) + "," + std::to_string(yOff);
      return hit;
    }
    // The first map whose id matches the image's map name decides the hit.
    for (const auto& map : Document->ImageMaps)
      if (map->MapId == image->MapName) {
        auto link = map->HitTest(xOff, yOff);
        if (!link) return std::nullopt;
        hit.UrlTarget = std::make_unique<TUrlTarget>(std::move(*link));
        return hit;
      }
    return std::nullopt;
  }
  const auto at = LineAtY(y);
  if (!at) return std::nullopt;
  const LineRec& line = *at->Line;
  if (x < line.DrawX) return std::nullopt;
  // n characters lie wholly left of x, so the character under x is at Start + n; n reaching Ln
  // means x is past the line's text.
  const int32_t n = FindCountThatFits(canvas, x - line.DrawX, line.Ln, line.Start);
  if (n >= line.Ln) return std::nullopt;
  const TFontObj* run = Fonts.GetFontObjAt(line.Start + n);
  if (!run || run->Link->Url.empty()) return std::nullopt;
  hit.UrlTarget = std::make_unique<TUrlTarget>(run->Link->Url, run->Link->Target);
  return hit;
}

std::optional<TObjectHit> TSection::ObjectAt(int32_t x, int32_t y) { return Images.PtInObject(x, y + PlacedY); }

std::optional<TCaretPlace> TSection::CaretAt(cl::TCanvas& canvas, int32_t x, int32_t y) {
  const auto at = LineAtY(y);
  if (!at) return std::nullopt;
  const LineRec& line = *at->Line;
  const int32_t above = at->CharsAbove;
  TCaretPlace place;
  place.InText = true;
  place.LineHeight = line.LineHt;
  place.LineY = at->Top + line.SpaceBefore;
  place.CaretX = line.DrawX;
  // Left of the text the caret goes to the line's start, outside the text.
  if (x < line.DrawX) {
    place.InText = false;
    place.Position = FirstPos + above;
    return place;
  }
  int32_t n = FindCountThatFits(canvas, x - line.DrawX, line.Ln, line.Start);
  const int32_t before = TextWidth(canvas, line.Start, false, n);
  place.CaretX = line.DrawX + before;
  if (n < line.Ln) {
    const int32_t charWidth = TextWidth(canvas, line.Start + n, false, 1);
    // The caret moves past the next character when x is beyond its middle. Example: before 40,
    // width 10, x offset 46: 45 < 46, so n grows by one and the caret lands at 50.
    if (before + charWidth / 2 < x - line.DrawX) {
      ++n;
      place.CaretX += charWidth;
    }
  } else {
    // Past the line's end the caret stays at the end, outside the text.
    place.InText = false;
  }
  place.Position = FirstPos + above + n;
  return place;
}

int32_t TSection::Search(int32_t from, std::string_view text, bool matchCase) {
  // Returns a document position, or -1 when the section holds no match at or after from.
  if (PosCount == 0 || from >= FirstPos + PosCount || text.empty()) return -1;
  const size_t start = static_cast<size_t>(std::max(0, from - FirstPos));
  if (matchCase) {
    const size_t found = Buff.find(text, start);
    return found == std::string::npos ? -1 : FirstPos + static_cast<int32_t>(found);
  }
  const std::string pattern = cl::AnsiUpperCase(text);
  const char lower = cl::AnsiLowerChar(text[0]);
  const char upper = cl::AnsiUpperChar(text[0]);
  // Candidates are found by the first character in either case; the zero ends the set as a C
  // string.
  const char firsts[3] = {lower, upper, 0};
  for (size_t pos = Buff.find_first_of(firsts, start); pos != std::string::npos;
       pos = Buff.find_first_of(firsts, pos + 1)) {
    // Once the text left is shorter than the pattern, no later start can match either.
    if (Buff.size() - pos < pattern.size()) return -1;
    size_t i = 0;
    while (i < pattern.size() && cl::AnsiUpperChar(Buff[pos + i]) == pattern[i]) ++i;
    if (i == pattern.size()) return FirstPos + static_cast<int32_t>(pos);
  }
  return -1;
}

std::optional<TTextPoint> TSection::PositionToXY(cl::TCanvas& canvas, int32_t position) {
  // A position one past the end passes this test but is found only if some line contains it.
  if (PosCount == 0 || position > FirstPos + PosCount) return std::nullopt;
  const int32_t p = position - FirstPos;
  if (p < 0) return std::nullopt;
  // Across from the document's left edge: a cell of a wide table stands
  // far to the right of it.
  const int32_t left = LaidOutX - (Document && Document->Indents ? Document->Indents->OriginX : 0);
  int32_t top = PlacedY;
  for (const LineRec& line : Lines) {
    if (p >= line.Start && p < line.Start + line.Ln)
      return TTextPoint{top, left + line.LineIndent + TextWidth(canvas, line.Start, false, p - line.Start)};
    top += line.Height();
  }
  return std::nullopt;
}

// The character at a document position, with this section, when the position falls inside it.
std::optional<TCharHit> TSection::CharAt(int32_t position) {
  if (position < FirstPos || position >= FirstPos + PosCount) return std::nullopt;
  return TCharHit{Buff[static_cast<size_t>(position - FirstPos)], this};
}

}  // namespace html
