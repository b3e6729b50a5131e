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

// The long page with a form in each part: one-line edits, a text area, a
// list, a check box, a radio button and a button.
std::string FormPage() {
  std::string html = LongPage();
  html.erase(html.size() - std::string("</BODY>").size());
  for (int part = 0; part < 3; ++part) {
    html += "<FORM><P>Search <INPUT NAME=q" + std::to_string(part) +
            " VALUE=words> <INPUT TYPE=SUBMIT VALUE=Go></P>"
            "<TEXTAREA NAME=t ROWS=3>area</TEXTAREA><BR><SELECT NAME=s SIZE=2><OPTION>one<OPTION>two</SELECT>"
            "<INPUT TYPE=CHECKBOX NAME=c> check <INPUT TYPE=RADIO NAME=r> radio</FORM>";
    for (int p = 0; p < 4; ++p) html += "<P>More words " + std::to_string(p) + " after the form</P>";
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
      drawnBottoms.push_back(viewer->SectionList().PageLimitY);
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

  // Where each window on the panel shows, or "-" for one that shows nowhere
  // on it (hidden, or put beyond its edges).
  std::vector<std::string> ShownControls() const {
    std::vector<std::string> shown;
    const cl::TRect panel = Panel();
    for (int i = 0; i < viewer->PaintPanel().ControlCount(); ++i) {
      const cl::TControl& c = *viewer->PaintPanel().Controls(i);
      const bool inView = c.Visible() && c.Left() < panel.Right && c.Left() + c.Width() > panel.Left &&
                          c.Top() < panel.Bottom && c.Top() + c.Height() > panel.Top;
      shown.push_back(inView ? std::to_string(c.Left()) + "," + std::to_string(c.Top()) : "-");
    }
    return shown;
  }

  // What the panel and its windows show now, against a jump to the same
  // place, whose paint draws all it shows and places every control.
  void ExpectWhatAJumpShows() {
    const t::ScreenArea shown = t::ShownPixels(viewer->PaintPanel(), Panel());
    const std::vector<std::string> controls = ShownControls();
    const int32_t at = viewer->VScrollBarPosition();
    viewer->SetVScrollBarPosition(at > 0 ? at - 1 : at + 1);
    viewer->SetVScrollBarPosition(at);
    t::ProcessEvents();
    ASSERT_EQ(viewer->VScrollBarPosition(), at);
    EXPECT_EQ(controls, ShownControls());
    ASSERT_EQ(FirstDifference(shown, t::ShownPixels(viewer->PaintPanel(), Panel())), "");
  }

  std::vector<cl::TRect> painted;
  // The bottom of the area the last paint drew the document into.
  std::vector<int32_t> drawnBottoms;
};

void Key(TDocViewer& viewer, uint16_t key) { viewer.KeyDown(key, 0); }

// A step draws the document into its strip alone: the paint looks at no
// line outside it. On a page with form controls too, whose windows move
// with the pixels and which the strip's paint places as it brings them in.
TEST_F(ScrollPaintTest, StepsPaintOnlyTheUncoveredStripAndShowWhatAFullPaintShows) {
  for (const bool withForms : {false, true}) {
  SCOPED_TRACE(withForms ? "a page with form controls" : "a page of text");
  Load(withForms ? FormPage() : LongPage());
  ASSERT_EQ(viewer->HasFormControls(), withForms);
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
      drawnBottoms.clear();
      c.step(*viewer);
      const int32_t moved = viewer->VScrollBarPosition() - before;
      if (moved == 0) break;
      SCOPED_TRACE("from " + std::to_string(before) + " by " + std::to_string(moved));
      // The strip is painted before the step returns, and nothing else is.
      const cl::TRect strip = moved > 0 ? cl::TRect{0, height - moved, width, height} : cl::TRect{0, 0, width, -moved};
      ASSERT_EQ(painted.size(), 1u);
      EXPECT_EQ(painted[0], strip);
      t::ProcessEvents();
      // Qt paints beneath a window the step brings into view, which lies in
      // the strip; nothing else is painted, and no paint draws beyond its clip.
      if (!withForms) {
        EXPECT_EQ(painted.size(), 1u);
      }
      ASSERT_EQ(drawnBottoms.size(), painted.size());
      for (std::size_t i = 0; i < painted.size(); ++i) {
        EXPECT_TRUE(painted[i].Left >= strip.Left && painted[i].Top >= strip.Top &&
                    painted[i].Right <= strip.Right && painted[i].Bottom <= strip.Bottom)
            << ::testing::PrintToString(painted[i]);
        EXPECT_EQ(drawnBottoms[i], painted[i].Bottom);
      }
      if (withForms) {
        ASSERT_NO_FATAL_FAILURE(ExpectWhatAJumpShows());
      } else {
        ASSERT_EQ(AgreesWithAFullPaint(), "");
      }
    }
    EXPECT_EQ(viewer->VScrollBarPosition(), c.start == 0 ? bottom : 0);
  }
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
