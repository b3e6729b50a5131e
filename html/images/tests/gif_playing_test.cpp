/*
 * Checks that animated GIFs fetched through the document image cache come back as multi-frame GIF
 * images, whether they come from a file or from a host stream, and that a second fetch reuses
 * them. It also checks that each image object laid out from the same file animates on its own. The
 * animation test drives a scheduler clock by hand and then calls the root's animation tick, so
 * frame changes and repaint requests happen only after explicit clock advances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gui/test_support/gif_encoder.h"
#include "html/document/animated_image.h"
#include "html/document/image_obj.h"
#include "html/images/document_images.h"
#include "html/images/gif/gif_image.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/testing/image_test_support.h"
#include "html/testing/layout_fixture.h"
#include "html/testing/stub_host.h"
#include "platform/core/scheduler.h"
#include "platform/core/test_support/scoped_scheduler.h"

namespace html {

namespace {

using namespace fixtures;

// Builds a 4x4 GIF with two frames: the first fills the picture with palette index 1, the second
// with index 2. A delay of 10 is 100 ms in GIF hundredths of a second, which matches each 100 ms
// clock step below.
TestGif RedThenGreen() {
  TestGif gif;
  gif.width = gif.height = 4;
  gif.globalColors = {0, 0xFF0000, 0x00FF00, 0x0000FF};
  gif.loopCount = 0;
  gif.frames = {Solid(0, 0, 4, 4, 1), Solid(0, 0, 4, 4, 2)};
  for (auto& f : gif.frames) f.delay = 10;
  return gif;
}

// Returns an image object whose only attribute is its source, ready for LayoutImage.
std::unique_ptr<TImageObj> ImageOf(const std::string& src) {
  TAttributeList list;
  list.Add(LayoutFixture::Attr(SrcSy, src));
  return std::make_unique<TImageObj>(0, list);
}

TEST(GifPlaying, AnimatedFilesAndStreamsComeFromTheGifDecoder) {
  TImageUnitScope unit;
  cl::testing::TempDirectory dir;
  const std::string file = dir.Write("anim.gif", EncodeGif(RedThenGreen()));
  StubHost host;
  host.OnImage = [&](const std::string& name) {
    // The stream lives in a static so it still exists after the lambda returns; each request
    // replaces the previous one, and any name other than "stream" fails.
    static std::unique_ptr<cl::TMemoryStream> held;
    held = StreamOf(EncodeGif(RedThenGreen()));
    return name == "stream" ? ImageRequestResult::Ready(*held) : ImageRequestResult::Failed();
  };
  LayoutFixture fromFile(&DocumentImages());
  LayoutFixture fromHost(&DocumentImages(), &host);
  // Runs the same checks for the file fixture, which has no host, and for the host fixture asking
  // for "stream".
  for (auto [root, name] : {std::pair{&fromFile.root, file}, {&fromHost.root, std::string("stream")}}) {
    const TFetchedImage first = DocumentImages().FetchImage(*root, name, trOpaque);
    auto* gif = dynamic_cast<TGIFImage*>(first.Image);
    ASSERT_NE(gif, nullptr) << name;
    EXPECT_EQ(gif->FrameCount(), 2);
    EXPECT_FALSE(first.FromCache);
    // The second fetch must hand back the very same object, now marked as coming from the cache.
    const TFetchedImage again = DocumentImages().FetchImage(*root, name, trOpaque);
    EXPECT_EQ(again.Image, first.Image);
    EXPECT_TRUE(again.FromCache);
  }
}

TEST(GifPlaying, EveryImageObjectPlaysItsOwnAndTheTimerRepaintsIt) {
  cl::testing::ScopedScheduler clock{5000};
  TImageUnitScope unit;
  cl::testing::TempDirectory dir;
  const std::string file = dir.Write("anim.gif", EncodeGif(RedThenGreen()));
  StubHost host;
  LayoutFixture f(&DocumentImages(), &host);
  auto first = ImageOf(file);
  auto second = ImageOf(file);
  first->LayoutImage(f.root, f.Canvas(), nullptr, 300);
  second->LayoutImage(f.root, f.Canvas(), nullptr, 300);
  // Both objects register with the root's animated image list, even though they share one file.
  ASSERT_EQ(f.root.AnimatedImages.Count(), 2);
  // The first object holds the cache's own GIF and the second a copy, so their frames can advance
  // separately.
  auto* cached = dynamic_cast<TGIFImage*>(first->Image);
  auto* copy = dynamic_cast<TGIFImage*>(second->Image);
  ASSERT_NE(cached, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(cached->IsCopy());
  EXPECT_TRUE(copy->IsCopy());
  EXPECT_EQ(first->ImageWidth, 4);

  f.Layout(300);  // sets the first frames and starts them
  second->Draw(f.Canvas(), 20, 0, 4, nullptr);
  // Only what was drawn in the last paint steps, and it asks for its place
  // to be painted again.
  // The first due step shows no new frame.
  for (int i = 0; i < 2; ++i) {
    clock.Advance(100);
    f.root.AnimationTick();
  }
  // Frames count from 1; the cached image is never drawn, so it stays on frame 1 while the drawn
  // copy reaches 2.
  EXPECT_EQ(cached->CurrentFrame(), 1);
  EXPECT_EQ(copy->CurrentFrame(), 2);
  ASSERT_FALSE(host.Invalidated.empty());
  // The repaint request matches the rectangle the copy was drawn at: left 20, width 4.
  EXPECT_EQ(host.Invalidated.back().Left, 20);
  EXPECT_EQ(host.Invalidated.back().Width(), 4);

  // The cache's entry may go while the copy plays on.
  first.reset();
  EXPECT_EQ(f.root.AnimatedImages.Count(), 1);
  // Emptying the cache still leaves the copy playing; the next step wraps it from frame 2 back to
  // frame 1 of 2.
  BitmapList().Clear();
  clock.Advance(100);
  f.root.AnimationTick();
  second->Draw(f.Canvas(), 20, 0, 4, nullptr);
  EXPECT_EQ(copy->CurrentFrame(), 1);
  EXPECT_EQ(f.Canvas().GetPixel(20, 0) & 0xFFFFFF, cl::TColor(0x0000FF));
  // A print copy of the document gets a copy of its own as well.
  TSectionList print(f.root);
  TImageObj printed(print, *second);
  // The printed object must not share the screen object's image.
  EXPECT_NE(printed.Image, second->Image);
  EXPECT_NE(dynamic_cast<TAnimatedImage*>(printed.Image), nullptr);
}

}  // namespace

}  // namespace html
