// Line and page steps move the panel's pixels and paint only the strip the
// move uncovered, at once; what the window then shows is what a full paint
// at the same place shows. And wherever the view cuts the document, it shows
// what a view of the whole document shows there: floats, tables and form
// controls standing across the view's edges are drawn as far as they reach.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "html/parse/document_parser.h"
#include "html/testing/image_test_support.h"
#include "html/testing/viewer_fixture.h"
#include "platform/gui/test_support/screen_pixels.h"
#include "platform/gui/virtual_keys.h"

namespace cl {
void PrintTo(const TRect& r, std::ostream* out) {
  *out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
}  // namespace cl

namespace html {
namespace {

namespace t = cl::testing;

// Text, a floating picture taller than its paragraph, a bordered table and
// a list, long enough for many screens.
std::string LongPage() {
  std::string html = "<BODY BGCOLOR=white>";
  for (int part = 0; part < 3; ++part) {
    html += "<P><IMG SRC=red.bmp WIDTH=60 HEIGHT=150 ALIGN=LEFT>A float " + std::to_string(part) + "</P>";
    for (int p = 0; p < 4; ++p) html += "<P>Paragraph " + std::to_string(p) + " of words that wrap round</P>";
    html += "<TABLE BORDER=1><TR><TD>cell one</TD><TD>cell two<BR>and more</TD></TR>"
            "<TR><TD COLSPAN=2>wide cell</TD></TR></TABLE>";
    html += "<UL><LI>first item<LI>second item<LI>third item</UL>";
  }
  return html + "</BODY>";
}

// A page for the cuts: floats on both sides, tables with spans and
// coloured cells, form controls, lists, preformatted text and rules.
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

// The first pixel where a view of the panel differs from rows top onwards of
// a reference view, as text; empty when they agree.
std::string FirstDifference(const t::ScreenArea& shown, const t::ScreenArea& reference, int32_t top = 0) {
  for (int y = shown.Box.Top; y < shown.Box.Bottom; ++y)
    for (int x = shown.Box.Left; x < shown.Box.Right; ++x)
      if (shown.At(x, y) != reference.At(x, top + y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(shown.At(x, y)) +
               ", the reference " + std::to_string(reference.At(x, top + y));
  return {};
}

class ScrollPaintTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->Parser = ParseDocument;
    viewer->SetViewImages(true);
    temp.Write("red.bmp", fixtures::Bmp24(10, 10, std::vector<fixtures::Rgb>(100, {255, 0, 0})));
    viewer->PaintPanel().OnPaintDocument = [this](cl::TCanvas& canvas) {
      painted.push_back(canvas.GetClipBox());
      viewer->DrawDocument(canvas);
    };
  }

  void Load(const std::string& page) {
    viewer->LoadFromFile(Write("page.htm", page));
    t::ProcessEvents();
  }

  cl::TRect Panel() const { return viewer->PaintPanel().ClientRect(); }

  // What the panel shows now, then what it shows after painting it whole.
  std::string AgreesWithAFullPaint() {
    const t::ScreenArea shown = t::ShownPixels(viewer->PaintPanel(), Panel());
    viewer->PaintPanel().Invalidate();
    const t::ScreenArea full = t::ShownPixels(viewer->PaintPanel(), Panel());
    return FirstDifference(shown, full);
  }

  std::vector<cl::TRect> painted;
};

void Key(TDocViewer& viewer, uint16_t key) { viewer.KeyDown(key, 0); }

TEST_F(ScrollPaintTest, StepsPaintOnlyTheUncoveredStripAndShowWhatAFullPaintShows) {
  Load(LongPage());
  const int32_t height = Panel().Height(), width = Panel().Width();
  const int32_t bottom = viewer->DocHeight() - height;
  ASSERT_GT(bottom, 3 * height);
  struct Case {
    const char* name;
    int32_t start;
    std::function<void(TDocViewer&)> step;
  } const cases[] = {
      {"bar line down", 0, [](TDocViewer& v) { v.VScrollBar().ScrollNotify(cl::scLineDown); }},
      {"bar line up", bottom, [](TDocViewer& v) { v.VScrollBar().ScrollNotify(cl::scLineUp); }},
      {"bar page down", 0, [](TDocViewer& v) { v.VScrollBar().ScrollNotify(cl::scPageDown); }},
      {"bar page up", bottom, [](TDocViewer& v) { v.VScrollBar().ScrollNotify(cl::scPageUp); }},
      {"arrow key down", 0, [](TDocViewer& v) { Key(v, cl::VK_DOWN); }},
      {"arrow key up", bottom, [](TDocViewer& v) { Key(v, cl::VK_UP); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer->SetVScrollBarPosition(c.start);
    t::ProcessEvents();
    // Every place the steps pass, to the document's other end.
    for (int n = 0; n < 400; ++n) {
      const int32_t before = viewer->VScrollBarPosition();
      painted.clear();
      c.step(*viewer);
      const int32_t moved = viewer->VScrollBarPosition() - before;
      if (moved == 0) break;
      SCOPED_TRACE("from " + std::to_string(before) + " by " + std::to_string(moved));
      // The strip is painted before the step returns, and nothing else is.
      const cl::TRect strip = moved > 0 ? cl::TRect{0, height - moved, width, height} : cl::TRect{0, 0, width, -moved};
      ASSERT_EQ(painted.size(), 1u);
      EXPECT_EQ(painted[0], strip);
      t::ProcessEvents();
      EXPECT_EQ(painted.size(), 1u);
      ASSERT_EQ(AgreesWithAFullPaint(), "");
    }
    EXPECT_EQ(viewer->VScrollBarPosition(), c.start == 0 ? bottom : 0);
  }
}

TEST_F(ScrollPaintTest, EveryPlaceShowsWhatTheWholeDocumentShowsThere) {
  Load(CutPage());
  const int32_t height = viewer->DocHeight();
  const cl::TRect view = Panel();
  ASSERT_GT(height, 4 * view.Height());
  // The whole document in one view of the same width, the same layout.
  form->SetBounds(10, 10, 400, height + 40);
  viewer->SetBounds(0, 0, 300, height + 10);
  ASSERT_FALSE(viewer->VScrollBar().Visible());
  const t::ScreenArea whole = t::ScreenPixels(viewer->PaintPanel(), {0, 0, view.Width(), height});
  viewer->SetBounds(0, 0, 300, 200);
  ASSERT_EQ(Panel(), view);
  for (int32_t y = 0; y <= height - view.Height(); y += 7) {
    viewer->SetVScrollBarPosition(y);
    ASSERT_EQ(FirstDifference(t::ScreenPixels(viewer->PaintPanel(), view), whole, y), "") << "at " << y;
  }
}

}  // namespace
}  // namespace html
