/*
 * Checks the bookkeeping of the string-keyed bitmap cache. Each entry counts its users and the new
 * documents it has sat unused through, and NewDocumentPass, SetCacheLimit and PurgeIdle free
 * unused entries by those counts. Failures are kept as entries until the next document, and
 * undecoded entries hold only their header size until PutDecoded supplies pixels. The byte budget
 * is enforced at decode time. A global counter of live test bitmaps shows when the cache really
 * frees a picture.
 */
#include "html/images/image_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/application.h"

namespace html {

namespace {

// An entry with a 1x1 picture; alive counts the pictures not yet freed.
int alive = 0;
// Bitmap that raises alive while it exists, so tests can see the cache destroy what it owns.
class CountedBitmap : public cl::TBitmap {
 public:
  CountedBitmap() { ++alive; }
  ~CountedBitmap() override { --alive; }
};

// Makes an opaque cache entry around a fresh counted bitmap.
std::unique_ptr<TBitmapItem> Item() {
  return std::make_unique<TBitmapItem>(std::make_unique<CountedBitmap>(), nullptr, trOpaque);
}

TEST(ImageCache, AnUnusedImageSurvivesFiveNewDocumentsAndGoesOnTheSixth) {
  alive = 0;
  TStringBitmapList list;
  list.SetCacheLimit(5);
  // AddItem counts the adder as the first user, so tests call DecUsage to make an entry idle.
  list.AddItem("C:\\PIC.GIF", Item());
  EXPECT_EQ(list.Item(0)->UserCount, 1);
  list.DecUsage("C:\\PIC.GIF");  // its image object was freed
  // With a limit of 5, each pass adds one idle document and keeps the entry while the count is at
  // most 5; the sixth pass makes it 6, and the entry and its bitmap are freed.
  for (int document = 1; document <= 5; ++document) {
    list.NewDocumentPass();
    ASSERT_EQ(list.Count(), 1) << document;
    EXPECT_EQ(list.Item(0)->IdleDocuments, document);
  }
  list.NewDocumentPass();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(alive, 0);
}

TEST(ImageCache, FetchingResetsTheIdleCountAndCountsAUser) {
  TStringBitmapList list;
  list.AddItem("A", Item());
  list.DecUsage("A");
  list.NewDocumentPass();
  list.NewDocumentPass();
  // Fetching the entry counts a user again, from 0 to 1, and clears its two idle documents.
  cl::TGraphic* image = list.GetImage(0);
  EXPECT_NE(image, nullptr);
  EXPECT_EQ(list.Item(0)->IdleDocuments, 0);
  EXPECT_EQ(list.Item(0)->UserCount, 1);
}

TEST(ImageCache, AnImageInUseIsNeverFreed) {
  alive = 0;
  TStringBitmapList list;
  list.AddItem("USED", Item());
  list.AddItem("IDLE", Item());
  list.DecUsage("IDLE");
  list.IncUsage("USED");
  list.DecUsage("USED");  // still one user
  // USED started with one user from AddItem, went to two and back to one, so neither ten passes
  // nor a zero limit with PurgeIdle may free it; only IDLE and its bitmap go.
  for (int i = 0; i < 10; ++i) list.NewDocumentPass();
  list.SetCacheLimit(0);
  list.PurgeIdle();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "USED");
  EXPECT_EQ(alive, 1);
}

TEST(ImageCache, LimitZeroFreesEveryUnusedEntryThatHasSeenANewDocument) {
  TStringBitmapList list;
  // A new list starts with a limit of 4.
  EXPECT_EQ(list.CacheLimit(), 4);
  list.AddItem("OLD", Item());
  list.DecUsage("OLD");
  list.NewDocumentPass();
  list.AddItem("NEW", Item());
  list.DecUsage("NEW");
  // Lowering the limit applies it at once: OLD, idle for one document, exceeds 0 and goes, while
  // NEW, idle for none, stays.
  list.SetCacheLimit(0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "NEW");
  EXPECT_EQ(list.CacheLimit(), 0);
  list.NewDocumentPass();  // now NEW has seen one too
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageCache, PurgeIdleFreesAtOnceWhateverIsUnused) {
  TStringBitmapList list;
  list.AddItem("A", Item());
  list.AddItem("B", Item());
  list.DecUsage("A");
  // PurgeIdle ignores idle counts: A is unused but has never been through a pass, yet goes at
  // once; B is still used and stays.
  list.PurgeIdle();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "B");
}

TEST(ImageCache, ADuplicateKeyKeepsTheCachedEntryAndFreesTheNewOne) {
  alive = 0;
  TStringBitmapList list;
  TBitmapItem& first = list.AddItem("K", Item());
  // A second AddItem for a key returns the existing entry with one more user and frees the bitmap
  // it was given, leaving one alive.
  TBitmapItem& again = list.AddItem("K", Item());
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(first.UserCount, 2);
  EXPECT_EQ(alive, 1);
  // Through the string list's own call the list takes the object too.
  list.AddObject("K", Item().release());
  list.AddObject("L", Item().release());
  // The duplicate K object is freed and L is kept, so two bitmaps stay alive until Clear frees
  // both.
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(alive, 2);
  list.Clear();
  EXPECT_EQ(alive, 0);
}

TEST(ImageCache, AFailureLastsUntilTheNextDocumentAndAPictureReplacesIt) {
  alive = 0;
  TStringBitmapList list;
  list.SetCacheLimit(5);
  list.AddFailure("BAD");
  // A second failure for the same key adds no entry, and a failed entry has no image.
  list.AddFailure("BAD");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Item(0)->Failed());
  EXPECT_EQ(list.GetImage(0), nullptr);
  list.IncUsage("BAD");  // image objects showing the error picture
  // A failure goes on the next pass even while image objects still use it.
  list.NewDocumentPass();
  EXPECT_EQ(list.Count(), 0);

  list.AddFailure("LATE");
  // A picture for a failed key replaces the failure with a fresh entry holding one user.
  TBitmapItem& arrived = list.AddItem("LATE", Item());
  EXPECT_FALSE(arrived.Failed());
  EXPECT_EQ(arrived.UserCount, 1);
  EXPECT_EQ(list.Count(), 1);
  list.AddFailure("LATE");  // a picture is never forgotten for a failure
  EXPECT_FALSE(list.Item(0)->Failed());
  list.Clear();
  EXPECT_EQ(alive, 0);
}

std::unique_ptr<TBitmapItem> Sized(int width, int height) {
  auto bitmap = std::make_unique<cl::TBitmap>();
  bitmap->SetSize(width, height);
  return std::make_unique<TBitmapItem>(std::move(bitmap), nullptr, trOpaque);
}

TEST(ImageCache, AnUndecodedEntryHoldsNoPixelsUntilDecodedAndKeepsItsCountsAndTheBudget) {
  cl::EnsureQtApplication();
  TStringBitmapList list;
  // The budget fits one 100x100 picture at 4 bytes a pixel (40000 bytes) plus 1000, so a second
  // picture of that size does not fit.
  list.SetPictureBudget(100 * 100 * 4 + 1000);
  const TBitmapItem& a = list.AddItem("A.PNG", TBitmapItem::Undecoded("a.png", trLowerLeft, 100, 100));
  EXPECT_TRUE(a.Undecoded());
  EXPECT_FALSE(a.Failed());
  EXPECT_EQ(a.HeaderWidth, 100);
  // An undecoded entry reports its header size but counts no held bytes.
  EXPECT_EQ(list.HeldBytes(), 0);
  list.IncUsage("A.PNG");
  list.NewDocumentPass();  // in use: kept, one document idle

  // PutDecoded keeps the entry's two users and its one idle document, and only now charges the
  // 40000 bytes.
  const TBitmapItem* decoded = list.PutDecoded("A.PNG", Sized(100, 100));
  ASSERT_NE(decoded, nullptr);
  EXPECT_FALSE(decoded->Undecoded());
  EXPECT_EQ(decoded->UserCount, 2);
  EXPECT_EQ(decoded->IdleDocuments, 1);
  EXPECT_EQ(list.HeldBytes(), 100 * 100 * 4);
  // PutDecoded returns null when the key is already decoded or is not in the list.
  EXPECT_EQ(list.PutDecoded("A.PNG", Sized(1, 1)), nullptr);  // decoded already
  EXPECT_EQ(list.PutDecoded("NONE.PNG", Sized(1, 1)), nullptr);

  // A picture that could not be decoded is remembered as failed.
  list.AddItem("C.PNG", TBitmapItem::Undecoded("c.png", trOpaque, 10, 10));
  // A null picture marks the entry failed instead of decoding it.
  const TBitmapItem* c = list.PutDecoded("C.PNG", nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Failed());

  // Decoding is where the budget is met: A is in use, so B fails; and past
  // the budget a new picture fails at once, as a decoded one would.
  list.AddItem("B.PNG", TBitmapItem::Undecoded("b.png", trOpaque, 100, 100));
  // B would bring held bytes to 80000, over the 41000 budget; A cannot be freed while it is used,
  // so B fails and held bytes stay at 40000.
  const TBitmapItem* b = list.PutDecoded("B.PNG", Sized(100, 100));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Failed());
  EXPECT_TRUE(list.OverBudget());
  EXPECT_EQ(list.HeldBytes(), 100 * 100 * 4);
  // Once the list is over budget, even a 1x1 undecoded entry is failed as it is added.
  EXPECT_TRUE(list.AddItem("D.PNG", TBitmapItem::Undecoded("d.png", trOpaque, 1, 1)).Failed());
}

TEST(ImageCache, UsageOfAnUnknownKeyChangesNothing) {
  TStringBitmapList list;
  list.AddItem("A", Item());
  // IncUsage and DecUsage for an unknown key leave A's count at 1.
  list.IncUsage("B");
  list.DecUsage("B");
  EXPECT_EQ(list.Item(0)->UserCount, 1);
}

}  // namespace

}  // namespace html
