#include <gtest/gtest.h>

#include <string>

#include "html/parse/document_parser.h"
#include "html/testing/viewer_fixture.h"
#include "html/viewer/paint_panel.h"
#include "platform/gui/test_support/screen_pixels.h"

namespace t = cl::testing;

namespace html {

namespace {

constexpr cl::TColor red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00;

// The first and last panel columns where the screen shows colour, -1 for none.
struct Columns {
  int first = -1, last = -1;
};

class WideLinesTest : public ViewerTest {
 protected:
  void LoadHtml(const std::string& html) {
    viewer->Parser = ParseDocument;
    cl::TStringList lines;
    lines.SetText(html);
    viewer->LoadStrings(lines);
    t::ProcessEvents();
  }
  Columns Shown(cl::TColor colour) {
    TPaintPanel& panel = viewer->PaintPanel();
    const t::ScreenArea area = t::ScreenPixels(panel, cl::Rect(0, 0, panel.Width(), panel.Height()));
    Columns columns;
    for (int y = 0; y < panel.Height(); ++y)
      for (int x = 0; x < panel.Width(); ++x)
        if (area.At(x, y) == colour) {
          if (columns.first < 0 || x < columns.first) columns.first = x;
          columns.last = std::max(columns.last, x);
        }
    return columns;
  }
  static std::string Red(const std::string& text) { return "<FONT COLOR=\"#FF0000\">" + text + "</FONT>"; }
};

}  // namespace

// The bar dragged to its end, as the user reaches for the end of the line:
// the last characters (red) are drawn, ending where the document ends.
TEST_F(WideLinesTest, TheEndOfALongLineOrWordIsDrawnWithTheBarAtItsEnd) {
  struct Case {
    const char* what;
    std::string html;
  };
  const Case cases[] = {
      {"a preformatted line of 6000 characters", "<PRE>" + std::string(5996, 'x') + Red("ZZZZ") + "</PRE>"},
      {"a preformatted line of 1200 characters", "<PRE>" + std::string(1196, 'x') + Red("ZZZZ") + "</PRE>"},
      {"a word of 4000 characters", "<P>short words " + std::string(3996, 'x') + Red("ZZZZ") + " and more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHtml(c.html);
    ASSERT_TRUE(viewer->HScrollBar().Visible());
    EXPECT_LT(Shown(red).first, 0) << "the end is out of view at first";
    viewer->HScrollBar().TrackTo(viewer->HScrollBar().MaxPosition());
    t::ProcessEvents();
    const Columns shown = Shown(red);
    ASSERT_GE(shown.first, 0) << "the end comes into view";
    // The last glyph, with about the right margin after it.
    const int right = viewer->PaintPanel().Width() - viewer->MarginWidth();
    EXPECT_GE(shown.last, right - 2);
    EXPECT_LE(shown.last, right + 2);
  }
}

// Each hit comes into view across, also back to the left: the blue one
// starts the second line, out of view while the first hit is shown.
TEST_F(WideLinesTest, FindBringsItsHitIntoViewAcrossTheLine) {
  LoadHtml("<PRE>" + std::string(3000, 'x') + Red("needle") + std::string(500, 'x') + "\n" +
           "<FONT COLOR=\"#0000FF\">needle</FONT> at the start</PRE>" + "<P>a long word " +
           std::string(2500, 'y') + "<FONT COLOR=\"#00FF00\">needle</FONT>" + std::string(100, 'y'));
  // Glyph advances: the preformatted font's and the text's.
  const struct {
    cl::TColor colour;
    int advance;
  } hits[] = {{red, 6}, {blue, 6}, {green, 8}};
  for (const auto& [colour, advance] : hits) {
    SCOPED_TRACE(colour);
    EXPECT_LT(Shown(colour).first, 0) << "out of view before";
    ASSERT_TRUE(viewer->FindText("needle", false));
    t::ProcessEvents();
    const Columns shown = Shown(colour);
    ASSERT_GE(shown.first, viewer->MarginWidth());
    EXPECT_LT(shown.last, viewer->PaintPanel().Width());
    EXPECT_EQ(shown.last - shown.first + 1, 6 * advance) << "the whole hit, selected";
  }
}

}  // namespace html

namespace html {

// A row of 301 cells reaches far past the view: with the view below the
// table, a hit in its first cell comes into view, and the next one, in its
// last cell, across as well.
TEST_F(WideLinesTest, FindBringsAHitInTheLastCellOfAWideRowIntoView) {
  std::string html = "<P>Above the table</P><TABLE BORDER=1><TR><TD><FONT COLOR=\"#0000FF\">needle</FONT> first</TD>";
  for (int i = 1; i < 300; ++i) html += "<TD>cell&nbsp;" + std::to_string(i) + "</TD>";
  html += "<TD>last " + Red("needle") + "</TD></TR></TABLE>";
  for (int i = 0; i < 40; ++i) html += "<P>Below the table " + std::to_string(i) + "</P>";
  LoadHtml(html);
  ASSERT_GT(viewer->MaxHorz(), 20 * viewer->PaintPanel().Width());
  viewer->SetVScrollBarPosition(viewer->DocHeight());
  t::ProcessEvents();
  for (const cl::TColor colour : {blue, red}) {
    SCOPED_TRACE(colour == red ? "the last cell" : "the first cell");
    EXPECT_LT(Shown(colour).first, 0) << "out of view before";
    ASSERT_TRUE(viewer->FindText("needle", false));
    t::ProcessEvents();
    const Columns shown = Shown(colour);
    ASSERT_GE(shown.first, 0) << "at " << viewer->HScrollBarPosition();
    EXPECT_LT(shown.last, viewer->PaintPanel().Width());
    EXPECT_GT(shown.last - shown.first, 20) << "the whole hit";
  }
}

}  // namespace html
