// Wherever the view cuts the document, it shows what a view of the whole
// document shows there: floats, tables and form controls standing across
// the view's top or bottom edge are drawn as far as they reach into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/parse/document_parser.h"
#include "html/testing/image_test_support.h"
#include "html/testing/viewer_fixture.h"
#include "platform/gui/test_support/screen_pixels.h"

namespace html {
namespace {

namespace t = cl::testing;

// Two copies of a page that mixes several elements, so the document runs over several view
// heights. Each copy has a tall left-floating picture (the 10 by 10 red bitmap drawn 50 by 170), a
// right-floating table, a table with a spanning cell, form controls, a list, preformatted text and
// a rule.
std::string CutPage() {
  std::string html = "<BODY BGCOLOR=white>";
  for (int part = 0; part < 2; ++part) {
    html += "<P><IMG SRC=red.bmp WIDTH=50 HEIGHT=170 ALIGN=LEFT>Left float</P>";
    html += "<TABLE ALIGN=RIGHT BORDER=1 BGCOLOR=\"#00FF00\"><TR><TD>right</TD></TR><TR><TD>float</TD></TR>"
            "<TR><TD>table</TD></TR></TABLE>";
    for (int p = 0; p < 3; ++p) html += "<P>Words beside the floats " + std::to_string(p) + "</P>";
    html += "<TABLE BORDER=2 CELLSPACING=3><TR><TD BGCOLOR=\"#0000FF\">tall<BR>cell<BR>with<BR>lines</TD>"
            "<TD ROWSPAN=2>spanning</TD></TR><TR><TD>below</TD></TR></TABLE>";
    html += "<FORM><INPUT NAME=a VALUE=text><BR><TEXTAREA NAME=b ROWS=4>area</TEXTAREA><BR>"
            "<SELECT NAME=c SIZE=3><OPTION>one<OPTION>two<OPTION>three</SELECT>"
            "<INPUT TYPE=SUBMIT VALUE=Send></FORM>";
    html += "<UL><LI>item<LI>item</UL><PRE>pre\nformatted</PRE><HR>";
  }
  return html + "</BODY>";
}

class ClippedPaintTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->Parser = ParseDocument;
    viewer->SetViewImages(true);
    temp.Write("red.bmp", fixtures::Bmp24(10, 10, std::vector<fixtures::Rgb>(100, {255, 0, 0})));
  }
};

TEST_F(ClippedPaintTest, EveryPlaceShowsWhatTheWholeDocumentShowsThere) {
  viewer->LoadFromFile(Write("cut.htm", CutPage()));
  t::ProcessEvents();
  const int32_t height = viewer->DocHeight();
  const cl::TRect view = viewer->PaintPanel().ClientRect();
  // More than four views tall, so the scrolled views cut through many elements.
  ASSERT_GT(height, 4 * view.Height());
  // The whole document in one view of the same width, the same layout.
  form->SetBounds(10, 10, 400, height + 40);
  // The viewer grows taller than the document, so no vertical bar takes width from the panel.
  viewer->SetBounds(0, 0, 300, height + 10);
  ASSERT_FALSE(viewer->VScrollBar().Visible());
  const t::ScreenArea whole = t::ScreenPixels(viewer->PaintPanel(), {0, 0, view.Width(), height});
  // Back to the first size; the panel must be exactly the rectangle measured before.
  viewer->SetBounds(0, 0, 300, 200);
  ASSERT_EQ(viewer->PaintPanel().ClientRect(), view);

  // Every seventh scroll position, from the top to the last full view, is compared pixel by pixel
  // with the same rows of the whole picture. The first difference stops the loops and names its
  // place.
  for (int32_t y = 0; y <= height - view.Height(); y += 7) {
    viewer->SetVScrollBarPosition(y);
    const t::ScreenArea shown = t::ScreenPixels(viewer->PaintPanel(), view);
    std::string difference;
    for (int32_t row = 0; row < view.Height() && difference.empty(); ++row)
      for (int32_t x = 0; x < view.Width() && difference.empty(); ++x)
        if (shown.At(x, row) != whole.At(x, y + row))
          difference = "(" + std::to_string(x) + ", " + std::to_string(row) + ") shows " +
                       std::to_string(shown.At(x, row)) + ", the whole document " +
                       std::to_string(whole.At(x, y + row));
    ASSERT_EQ(difference, "") << "at " << y;
  }
}

}  // namespace
}  // namespace html
