// Line and page steps move the panel's pixels and paint only the strip the
// move uncovered, at once; what the window then shows is what a full paint
// at the same place shows.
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

// The first pixel where two views of the panel differ, as text; empty when
// they agree.
std::string FirstDifference(const t::ScreenArea& shown, const t::ScreenArea& full) {
  for (int y = shown.Box.Top; y < shown.Box.Bottom; ++y)
    for (int x = shown.Box.Left; x < shown.Box.Right; ++x)
      if (shown.At(x, y) != full.At(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(shown.At(x, y)) +
               ", a full paint " + std::to_string(full.At(x, y));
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
    viewer->LoadFromFile(Write("long.htm", LongPage()));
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

}  // namespace
}  // namespace html
