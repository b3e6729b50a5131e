#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "browser_form_fixture.h"
#include "html/images/gif/gif_image.h"
#include "html/parse/document_parser.h"
#include "platform/core/scheduler.h"
#include "platform/core/test_support/scoped_scheduler.h"
#include "platform/gui/virtual_keys.h"

namespace {

std::vector<int32_t> Frames(TSectionList& document) {
  std::vector<int32_t> frames;
  for (int i = 0; i < document.AnimatedImages.Count(); ++i)
    if (auto* gif = dynamic_cast<TGIFImage*>(document.AnimatedImages[i])) frames.push_back(gif->CurrentFrame());
  return frames;
}

bool AnyDrawn(TSectionList& document) {
  for (int i = 0; i < document.AnimatedImages.Count(); ++i)
    if (document.AnimatedImages[i]->Drawn) return true;
  return false;
}

// The samples' page about pictures, parsed as the program does.
void LoadThePicturePage(brw::TBrowserForm& form) {
  form.Viewer().DocumentParser = ParseDocument;
  form.Viewer().LoadFromFile((std::filesystem::path(BRANNIK_SAMPLES) / "obrazky.htm").string());
  cl::testing::ProcessEvents();
}

// Only what is on the screen plays: scrolls until a copy of it shows.
void ScrollUntilAnAnimationShows(TDocViewer& viewer) {
  for (int32_t y = 0; y <= viewer.DocHeight() && !AnyDrawn(viewer.SectionList()); y += 100) {
    viewer.ScrollToY(y);
    cl::testing::ProcessEvents();
  }
}

// Whether a frame other than start shows within a few seconds of the manual
// clock (the frames are 120 ms apart).
bool MovesOn(cl::testing::ScopedScheduler& clock, TSectionList& document, const std::vector<int32_t>& start) {
  for (int step = 0; step < 100; ++step) {
    clock.Advance(50);
    cl::testing::ProcessEvents();
    if (Frames(document) != start) return true;
  }
  return false;
}

}  // namespace

// The page about pictures shows the samples' animated GIF, and the browser
// plays it on its document's timer.
TEST_F(BrowserFormTest, TheSamplesAnimatedPicturePlays) {
  cl::testing::ScopedScheduler clock{10000};
  brw::TBrowserForm& form = Start({});
  LoadThePicturePage(form);
  TDocViewer& viewer = Active();
  TSectionList& document = viewer.SectionList();
  const std::vector<int32_t> start = Frames(document);
  ASSERT_GE(start.size(), 1u);
  ScrollUntilAnAnimationShows(viewer);
  ASSERT_TRUE(AnyDrawn(document));
  ASSERT_TRUE(document.AnimationTimer->Enabled());
  EXPECT_TRUE(MovesOn(clock, document, start));
  // And on: every step shows the next frame, looping for ever.
  std::vector<int32_t> seen = Frames(document);
  int changes = 0;
  for (int step = 0; step < 200 && changes < 10; ++step) {
    clock.Advance(50);
    cl::testing::ProcessEvents();
    if (Frames(document) != seen) {
      seen = Frames(document);
      ++changes;
    }
  }
  EXPECT_EQ(changes, 10);
}

// A line step paints only the strip it uncovers, and the picture it leaves in
// view goes on playing.
TEST_F(BrowserFormTest, TheAnimatedPicturePlaysOnAfterALineStep) {
  cl::testing::ScopedScheduler clock{10000};
  brw::TBrowserForm& form = Start({});
  LoadThePicturePage(form);
  TDocViewer& viewer = Active();
  TSectionList& document = viewer.SectionList();
  ScrollUntilAnAnimationShows(viewer);
  ASSERT_TRUE(AnyDrawn(document));
  const int32_t before = viewer.VScrollBarPosition();
  uint16_t key = cl::VK_DOWN;
  viewer.KeyDown(key, 0);
  cl::testing::ProcessEvents();
  ASSERT_GT(viewer.VScrollBarPosition(), before);
  EXPECT_TRUE(AnyDrawn(document));
  const std::vector<int32_t> start = Frames(document);
  EXPECT_TRUE(MovesOn(clock, document, start));
}
