/*
 * Tests pictures whose host answers "later": each image or background that asks for such a name
 * gets a placeholder and joins the root's DelayedImages list, and InsertDelayedImage later
 * delivers the bytes. The tests check that delivery resolves every waiter for that name, counts
 * one cache user per waiter, builds masks and animations per waiter, and falls back to the error
 * bitmap for junk. They also check that freed waiters are dropped and that a delayed background is
 * then read from the cache without asking the host again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/test_support/gif_encoder.h"
#include "html/document/animated_image.h"
#include "html/document/image_obj.h"
#include "html/images/document_images.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/testing/image_test_support.h"
#include "html/testing/layout_fixture.h"
#include "html/testing/stub_host.h"

namespace html {

namespace {

// A document whose host answers every picture request with "later".
class DelayedImages : public ::testing::Test {
 protected:
  // Every image request gets Waiting, so each image laid out in this fixture lands in
  // DelayedImages.
  DelayedImages() {
    host.OnImage = [](const std::string&) { return ImageRequestResult::Waiting(); };
  }
  // Builds one image and lays it out at width 300; layout makes the fetch, so the image is already
  // waiting on return. With transparent set, the TRANSP attribute asks for a mask.
  std::unique_ptr<TImageObj> Waiting(const std::string& src, bool transparent = false) {
    TAttributeList list;
    list.Add(LayoutFixture::Attr(SrcSy, src));
    list.Add(LayoutFixture::Attr(AltSy, "wait"));
    if (transparent) list.Add(LayoutFixture::Attr(TranspSy, ""));
    auto image = std::make_unique<TImageObj>(0, list);
    image->LayoutImage(f.root, f.Canvas(), nullptr, 300);
    return image;
  }
  // Declared first, so the image unit exists before host and fixture are built and is torn down
  // after them.
  TImageUnitScope unit;
  StubHost host;
  LayoutFixture f{&DocumentImages(), &host};
};

// A 4 x 2 picture in one colour except index 4, which is row 1, column 0 of the 4-wide grid, the
// pixel trLowerLeft takes as transparent.
fixtures::Bytes FourByTwo() {
  std::vector<fixtures::Rgb> pixels(8, {0, 0, 255});
  pixels[4] = {255, 255, 255};  // lower left
  return fixtures::Bmp24(4, 2, pixels);
}

TEST_F(DelayedImages, EveryImageWaitingForAPictureTakesItWhenItComes) {
  auto first = Waiting("later.bmp");
  auto second = Waiting("later.bmp", true);
  auto other = Waiting("other.bmp");
  ASSERT_EQ(first->Image, DocumentImages().DefaultBitmap());
  ASSERT_EQ(f.root.DelayedImages.Count(), 3);
  EXPECT_GE(first->ImageWidth, 24);  // the placeholder meanwhile

  const auto bytes = StreamOf(FourByTwo());
  // The leading space shows that the name is trimmed before it is matched against the waiters.
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, " later.bmp", bytes.get()));
  EXPECT_EQ(f.root.DelayedImages.Count(), 1);
  EXPECT_EQ(f.root.DelayedImages.Objects(0), other.get());
  ASSERT_NE(first->Image, DocumentImages().DefaultBitmap());
  EXPECT_EQ(first->Image, second->Image);
  // TRANSP asked for a mask; the other draws without one.
  EXPECT_NE(second->MaskImage, nullptr);
  EXPECT_TRUE(second->TransparencyKind == trLowerLeft);
  EXPECT_TRUE(first->TransparencyKind == trOpaque);
  for (auto* image : {first.get(), second.get()}) {
    // A second layout picks up the real size of 4 x 2 in place of the placeholder's.
    image->LayoutImage(f.root, f.Canvas(), nullptr, 300);
    EXPECT_EQ(image->ImageWidth, 4);
    EXPECT_EQ(image->ImageHeight, 2);
  }
  // Nothing waits for it any more; the other one keeps its stand-in.
  EXPECT_FALSE(DocumentImages().InsertDelayedImage(f.root, "later.bmp", bytes.get()));
  EXPECT_EQ(other->Image, DocumentImages().DefaultBitmap());
  // Still not there: it goes on waiting.
  EXPECT_FALSE(DocumentImages().InsertDelayedImage(f.root, "other.bmp", ImageUnit().WaitStream.get()));
  EXPECT_EQ(f.root.DelayedImages.Count(), 1);
}

TEST_F(DelayedImages, APictureThatCameLaterLeavesTheCacheWithItsLastImage) {
  TStringBitmapList& cache = BitmapList();
  const std::int64_t heldBefore = cache.HeldBytes();
  auto first = Waiting("later.bmp");
  auto second = Waiting("later.bmp", true);
  const auto bytes = StreamOf(FourByTwo());
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, "later.bmp", bytes.get()));
  int index = -1;
  ASSERT_TRUE(cache.Find("later.bmp", index));
  // One use for each image, as if each had found the picture at once.
  EXPECT_EQ(cache.Item(index)->UserCount, 2);

  first.reset();
  // PurgeIdle drops only entries with no users, so the entry stays while second still holds it.
  cache.PurgeIdle();
  EXPECT_TRUE(cache.Find("later.bmp", index));
  second.reset();
  cache.PurgeIdle();
  EXPECT_FALSE(cache.Find("later.bmp", index));
  // With both users gone, the held bytes return exactly to their count before the test, so
  // delivery left nothing behind in the cache.
  EXPECT_EQ(cache.HeldBytes(), heldBefore);
}

TEST_F(DelayedImages, APictureThatCannotBeDecodedShowsTheErrorBitmap) {
  auto image = Waiting("broken.bmp");
  const auto junk = StreamOf({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
  // Undecodable bytes still count as a delivery: the call answers true and the waiting list
  // empties.
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, "broken.bmp", junk.get()));
  EXPECT_EQ(image->Image, DocumentImages().ErrorBitmap());
  EXPECT_EQ(image->MaskImage, DocumentImages().ErrorMask());
  EXPECT_EQ(f.root.DelayedImages.Count(), 0);
}

TEST_F(DelayedImages, AnAnimationThatComesJoinsTheDocumentsAnimations) {
  fixtures::TestGif gif;
  gif.width = gif.height = 2;
  gif.globalColors = {0, 0xFF0000};
  gif.frames = {fixtures::Solid(0, 0, 2, 2, 1), fixtures::Solid(0, 0, 2, 2, 0)};
  auto first = Waiting("anim.gif");
  auto second = Waiting("anim.gif");
  const auto bytes = StreamOf(fixtures::EncodeGif(gif));
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, "anim.gif", bytes.get()));
  ASSERT_NE(dynamic_cast<TAnimatedImage*>(first->Image), nullptr);
  ASSERT_NE(dynamic_cast<TAnimatedImage*>(second->Image), nullptr);
  // Each plays on its own.
  EXPECT_NE(first->Image, second->Image);
  EXPECT_EQ(f.root.AnimatedImages.Count(), 2);
  second.reset();
  // Freeing an image takes its animation out of the root's list.
  EXPECT_EQ(f.root.AnimatedImages.Count(), 1);
}

TEST_F(DelayedImages, AnImageFreedWhileWaitingIsNotLookedFor) {
  auto kept = Waiting("later.bmp");
  auto freed = Waiting("later.bmp");
  ASSERT_EQ(f.root.DelayedImages.Count(), 2);
  freed.reset();
  // Destroying a waiting image removes it from DelayedImages, so the delivery below finds only
  // kept.
  EXPECT_EQ(f.root.DelayedImages.Count(), 1);
  const auto bytes = StreamOf(FourByTwo());
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, "later.bmp", bytes.get()));
  EXPECT_NE(kept->Image, DocumentImages().DefaultBitmap());
}

TEST_F(DelayedImages, AWaitingBackgroundIsFetchedAgainFromTheCache) {
  f.root.SetBackgroundName("back.bmp");
  // With the host answering later, the background is null for now and the root itself waits in the
  // list.
  EXPECT_EQ(f.root.BackgroundBitmap(), nullptr);
  ASSERT_EQ(f.root.DelayedImages.Count(), 1);
  const auto bytes = StreamOf(FourByTwo());
  ASSERT_TRUE(DocumentImages().InsertDelayedImage(f.root, "back.bmp", bytes.get()));
  // From here any new request to the host fails the test, so the background must now come from the
  // cache.
  host.OnImage = [](const std::string&) {
    ADD_FAILURE() << "asked the host again";
    return ImageRequestResult::Failed();
  };
  cl::TBitmap* background = f.root.BackgroundBitmap();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Width(), 4);
}

}  // namespace

}  // namespace html
