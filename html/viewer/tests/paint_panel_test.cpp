// The panel paints into one off-screen bitmap that it keeps while its size
// holds: a paint of part of the panel finds, outside its clip, what earlier
// paints left there, and only a new size brings a new bitmap.
#include <gtest/gtest.h>

#include <optional>

#include "html/testing/viewer_fixture.h"
#include "platform/gui/test_support/screen_pixels.h"

namespace html {
namespace {

namespace t = cl::testing;

TEST_F(ViewerTest, APaintFindsWhatEarlierPaintsLeftOutsideItsClipWhileThePanelKeepsItsSize) {
  viewer->SetDefBackground(cl::clWhite);
  viewer->SetDefFontColor(cl::clBlack);
  LoadText(Lines(40, "M"));
  TPaintPanel& panel = viewer->PaintPanel();
  std::optional<cl::TColor> keptText, keptBackground;
  bool watching = false;
  panel.OnPaintDocument = [&](cl::TCanvas& canvas) {
    if (watching) {
      // The first line's text and the margin beside it, above this clip.
      keptText = canvas.GetPixel(PanelX(0) + 1, PanelY(0));
      keptBackground = canvas.GetPixel(2, PanelY(0));
    }
    viewer->DrawDocument(canvas);
  };
  for (const int width : {300, 260, 260, 320}) {
    SCOPED_TRACE(width);
    viewer->SetBounds(0, 0, width, 200);
    t::ProcessEvents();
    panel.Invalidate();
    t::ProcessEvents();
    ASSERT_EQ(t::ScreenPixel(panel, PanelX(0) + 1, PanelY(0)), cl::clBlack);
    watching = true;
    keptText.reset();
    panel.InvalidateRect({0, 150, panel.Width(), 160});
    panel.Update();
    watching = false;
    ASSERT_TRUE(keptText.has_value());
    EXPECT_EQ(*keptText, cl::clBlack);
    EXPECT_EQ(*keptBackground, cl::clWhite);
  }
}

}  // namespace
}  // namespace html
