/*
 * Drives a viewer through documents that hold pictures and checks how it asks for, caches, lays
 * out, decodes and paints them. Most tests set the real parser, turn image viewing on and load a
 * page from a buffer. They then reach the image objects by walking the viewer's section list with
 * FirstImage or Images. Pictures come from the application through request handlers or from files
 * the fixture writes. The bitmap cache from BitmapList belongs to the process and is shared by
 * tests, so a test that counts its bytes purges idle entries first and restores the budget
 * afterwards; the last test builds its own cache from pictures that claim a size but hold no
 * pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "html/document/image_obj.h"
#include "html/document/text_section.h"
#include "html/images/document_images.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/parse/document_parser.h"
#include "html/testing/image_test_support.h"
#include "html/testing/viewer_fixture.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/test_support/screen_pixels.h"

namespace html {

namespace {

// Returns the first image of the first text section that has any, skipping sections that are not
// TSection. It returns nullptr when no section holds an image, and every caller asserts against
// that before using the result.
TImageObj* FirstImage(TDocViewer& viewer) {
  for (const auto& section : viewer.SectionList())
    if (auto* text = dynamic_cast<TSection*>(section.get()); text && text->Images.Count() > 0) return text->Images[0];
  return nullptr;
}

TEST_F(ViewerTest, APictureThatComesLaterIsShownAndLaidOut) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  std::vector<std::string> asked;
  // The handler hands back the shared wait stream, so the image is laid out as a placeholder until
  // InsertImage supplies its bytes. Each requested name is recorded, which lets the test check
  // that the viewer asks only once.
  viewer->SetOnImageRequest([&](TDocViewer*, const std::string& name, cl::TStream*& stream) {
    asked.push_back(name);
    stream = ImageUnit().WaitStream.get();
  });
  const std::string page = "<P><IMG SRC=\"later.bmp\" ALT=\"coming\"> text</P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  TImageObj* image = FirstImage(*viewer);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"later.bmp"});
  EXPECT_GE(image->ObjWidth, 24);  // the placeholder

  // A solid 60 x 50 BMP whose size differs from the placeholder, so the width and height checks
  // below show that the image was laid out again with the real picture.
  const auto bytes = StreamOf(fixtures::Bmp24(60, 50, std::vector<fixtures::Rgb>(60 * 50, {0, 0, 255})));
  // Inserting under a name that no image is waiting on changes nothing and returns false.
  EXPECT_FALSE(viewer->InsertImage("nothing.bmp", bytes.get()));
  ASSERT_TRUE(viewer->InsertImage("later.bmp", bytes.get()));
  EXPECT_EQ(image->ObjWidth, 60);
  EXPECT_EQ(image->ObjHeight, 50);
  EXPECT_EQ(asked.size(), 1u);  // from the cache, not asked again
  // After the first insert nothing is waiting on the name, so a repeat insert returns false.
  EXPECT_FALSE(viewer->InsertImage("later.bmp", bytes.get()));
}

TEST_F(ViewerTest, APictureThatCameLaterIsFreedOnceTheNextDocumentNoLongerUsesIt) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  viewer->SetOnImageRequest(
      [](TDocViewer*, const std::string&, cl::TStream*& stream) { stream = ImageUnit().WaitStream.get(); });
  // The cache is shared by the whole process; its entries are found by ImageCacheKey of the
  // image's source, not by the raw name in the page.
  TStringBitmapList& cache = BitmapList();
  const std::string page =
      "<BODY BACKGROUND=\"came-later.bmp\"><P><IMG SRC=\"came-later.bmp\"> <IMG SRC=\"came-later.bmp\"></P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  TImageObj* image = FirstImage(*viewer);
  ASSERT_NE(image, nullptr);
  const std::string key = ImageCacheKey(image->Source);
  const auto bytes = StreamOf(fixtures::Bmp24(30, 20, std::vector<fixtures::Rgb>(30 * 20, {0, 255, 0})));
  // One insert serves all three users of the name: both IMG tags and the body background.
  ASSERT_TRUE(viewer->InsertImage("came-later.bmp", bytes.get()));
  ASSERT_NE(viewer->SectionList().BackgroundBitmap(), nullptr);
  int index = -1;
  ASSERT_TRUE(cache.Find(key, index));
  EXPECT_EQ(cache.Item(index)->UserCount, 3);  // two images and the background

  const std::string next = "<P>nothing to show</P>";
  // The next page does not use the picture, so its users are dropped; PurgeIdle then removes
  // entries left with no users and the key is gone.
  viewer->LoadFromBuffer(next.data(), static_cast<int32_t>(next.size()));
  cache.PurgeIdle();
  EXPECT_FALSE(cache.Find(key, index));
}

TEST_F(ViewerTest, ThePageShowsThroughTheTransparentPixelsOfEveryKindOfPng) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  const cl::TColor yellow = cl::RGB(255, 255, 0);
  int n = 0;
  // Each kind is written under its own name (kind0.png, kind1.png and so on), so every load reads
  // a distinct file.
  for (const fixtures::TransparentPng& png : fixtures::TransparentPngs()) {
    // Each picture 4 x 1, shown as 40 x 10: a source pixel is a 10 x 10 block.
    const std::string file = Write("kind" + std::to_string(n++) + ".png", std::string(png.file.begin(), png.file.end()));
    const std::string page = "<BODY BGCOLOR=\"#FFFF00\"><P><IMG SRC=\"" + file + "\" WIDTH=40 HEIGHT=10></P>";
    viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
    TImageObj* image = FirstImage(*viewer);
    ASSERT_NE(image, nullptr) << png.what;
    // Pixel 1,1 is page background; yellow there shows the page was painted before the picture's
    // pixels are sampled.
    EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1), yellow) << png.what;  // painted
    // Image positions are in document coordinates; subtracting the scroll position turns Top into
    // a panel row.
    const int x = image->Left, y = image->Top - viewer->VScrollBarPosition();
    // Samples the centres of the first, second and fourth 10 x 10 blocks. The first two source
    // pixels must let the yellow through, and the fourth must show the opaque colour for this
    // kind.
    EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), x + 5, y + 5), yellow) << png.what;
    EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), x + 15, y + 5), yellow) << png.what;
    EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), x + 35, y + 5),
              cl::RGB(png.opaque.r, png.opaque.g, png.opaque.b))
        << png.what;
  }
}

TEST_F(ViewerTest, AnApplicationsBitmapIsShownWithTheColourItNamesTransparent) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  std::vector<cl::TColor> offered;
  cl::TBitmap* handed = nullptr;
  // The colour is passed by reference. The handler records the value it is offered and answers
  // with clWhite as the colour to treat as transparent.
  viewer->SetOnBitmapRequest([&](TDocViewer* sender, const std::string& name, std::unique_ptr<cl::TBitmap>& bitmap,
                                 cl::TColor& colour) {
    EXPECT_EQ(sender, viewer);
    EXPECT_EQ(name, "own");
    offered.push_back(colour);
    bitmap = std::make_unique<cl::TBitmap>();
    bitmap->SetSize(30, 20);  // all white
    handed = bitmap.get();
    colour = cl::clWhite;
  });
  const std::string page = "<BODY BGCOLOR=\"#FFFF00\"><P><IMG SRC=\"own\"></P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  TImageObj* image = FirstImage(*viewer);
  ASSERT_NE(image, nullptr);
  // Exactly one request was made, and it offered -1 as the colour.
  EXPECT_EQ(offered, std::vector<cl::TColor>{-1});
  EXPECT_EQ(image->Image, handed);
  EXPECT_EQ(image->ObjWidth, 30);
  EXPECT_EQ(image->ObjHeight, 20);
  const cl::TColor yellow = cl::RGB(255, 255, 0);
  EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1), yellow);  // painted
  const int x = image->Left, y = image->Top - viewer->VScrollBarPosition();
  EXPECT_GT(x, 0);
  // x+15, y+10 is the centre of the 30 x 20 white bitmap; yellow there shows that the named colour
  // let the page through.
  EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), x + 15, y + 10), yellow);
}

// Collects every image of every text section in document order; the tests index the result to tell
// the pictures apart.
std::vector<TImageObj*> Images(TDocViewer& viewer) {
  std::vector<TImageObj*> found;
  for (const auto& section : viewer.SectionList())
    if (auto* text = dynamic_cast<TSection*>(section.get()))
      for (int i = 0; i < text->Images.Count(); ++i) found.push_back(text->Images[i]);
  return found;
}

TEST_F(ViewerTest, PicturesPastTheCachesBudgetShowTheErrorPictureUntilTheNextDocument) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  // Three pictures of 40 x 40 (6,400 bytes decoded each); room for two.
  constexpr std::int64_t picture = 40 * 40 * 4;
  TStringBitmapList& cache = BitmapList();
  // Puts the default budget back when the test ends, including after an ASSERT returns early,
  // because the cache outlives the test.
  struct Restore {
    TStringBitmapList& cache;
    ~Restore() { cache.SetPictureBudget(TStringBitmapList::DefaultPictureBudget); }
  } restore{cache};
  // The cache is the process's: what earlier documents left unused goes, and
  // what is still in use stays outside the room this test counts.
  cache.PurgeIdle();
  // Room beyond what is already held is 2 * 6,400 + 3,200 = 16,000 bytes. Two pictures (12,800)
  // fit, and a third would reach 19,200.
  cache.SetPictureBudget(cache.HeldBytes() + 2 * picture + picture / 2);

  std::string page = "<P>";
  for (const char* name : {"b1.bmp", "b2.bmp", "b3.bmp"}) {
    // Each file is a solid blue 40 x 40 BMP; 1600 is 40 * 40 pixels.
    const fixtures::Bytes bmp = fixtures::Bmp24(40, 40, std::vector<fixtures::Rgb>(1600, {0, 0, 255}));
    page += "<IMG SRC=\"" + Write(name, std::string(bmp.begin(), bmp.end())) + "\">";
  }
  page += "</P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);  // pixels are made as pictures are drawn
  std::vector<TImageObj*> shown = Images(*viewer);
  ASSERT_EQ(shown.size(), 3u);
  cl::TGraphic* const error = DocumentImages().ErrorBitmap();
  EXPECT_NE(shown[0]->Image, error);
  EXPECT_NE(shown[1]->Image, error);
  // The third picture, the one that would pass the budget, shows the error bitmap instead of its
  // own pixels.
  EXPECT_EQ(shown[2]->Image, error);
  EXPECT_LE(cache.HeldBytes(), cache.PictureBudget());
  // The refusal leaves OverBudget set even though held bytes stay within the budget.
  EXPECT_TRUE(cache.OverBudget());

  // The next document starts with the budget open, and the pictures no image
  // uses any more make room.
  const std::string third = "<P><IMG SRC=\"" + (dir / "b3.bmp").string() + "\"></P>";
  viewer->LoadFromBuffer(third.data(), static_cast<int32_t>(third.size()));
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);
  shown = Images(*viewer);
  ASSERT_EQ(shown.size(), 1u);
  // b3 now decodes and is laid out at its real 40-pixel width rather than as the error picture.
  EXPECT_NE(shown[0]->Image, error);
  EXPECT_EQ(shown[0]->ObjWidth, 40);
  EXPECT_LE(cache.HeldBytes(), cache.PictureBudget());
  EXPECT_FALSE(cache.OverBudget());
}

// A width x height PNG of one colour (8-bit RGB).
std::string SolidPng(int width, int height, fixtures::Rgb colour) {
  // Builds one row of width RGB triples and repeats that same row height times.
  fixtures::Bytes row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {colour.r, colour.g, colour.b});
  // The fixture takes width, height, bit depth 8, colour type 2 and one byte vector per row.
  const fixtures::Bytes png = fixtures::Png(width, height, 8, 2, std::vector<fixtures::Bytes>(height, row));
  return {png.begin(), png.end()};
}

// True only when the cache has an entry for the source and that entry is still undecoded. A
// missing entry also gives false, so false alone does not prove the picture was decoded.
bool Undecoded(const std::string& source) {
  int index = -1;
  TStringBitmapList& cache = BitmapList();
  return cache.Find(ImageCacheKey(source), index) && cache.Item(index)->Undecoded();
}

TEST_F(ViewerTest, APictureBelowTheFirstScreenIsDecodedOnlyOnceScrolledTo) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  const std::string top = Write("top.png", SolidPng(40, 20, {255, 0, 0}));
  const std::string below = Write("below.png", SolidPng(40, 20, {0, 0, 255}));
  std::string page = "<P><IMG SRC=\"" + top + "\"></P>";
  // Forty paragraphs push the second picture below the first screen.
  for (int i = 0; i < 40; ++i) page += "<P>line " + std::to_string(i) + "</P>";
  page += "<P><IMG SRC=\"" + below + "\"></P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  const std::vector<TImageObj*> shown = Images(*viewer);
  ASSERT_EQ(shown.size(), 2u);
  // Both are placed by their headers before any pixel is made.
  for (const TImageObj* image : shown) {
    EXPECT_EQ(image->ObjWidth, 40);
    EXPECT_EQ(image->ObjHeight, 20);
  }
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);  // the first screen is painted
  // Painting the first screen decodes only the top picture; the lower one keeps a header-only
  // entry.
  EXPECT_FALSE(Undecoded(shown[0]->Source));
  EXPECT_TRUE(Undecoded(shown[1]->Source));
  EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), shown[0]->Left + 5, shown[0]->Top + 5),
            cl::RGB(255, 0, 0));

  // Scrolling to the end and painting again makes the lower picture decode.
  viewer->SetVScrollBarPosition(100000);  // to the end
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);
  EXPECT_GT(shown[1]->Top, 200);  // it was off the first screen
  // Converts the lower picture's document Top into a panel row at the new scroll position.
  const int y = shown[1]->Top - viewer->VScrollBarPosition();
  EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), shown[1]->Left + 5, y + 5), cl::RGB(0, 0, 255));
  EXPECT_FALSE(Undecoded(shown[1]->Source));
  EXPECT_EQ(shown[1]->ObjWidth, 40);
}

TEST_F(ViewerTest, BrokenPicturesAreLaidOutAsTheErrorPictureBeforeAnyPaint) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  const std::string good = SolidPng(40, 20, {0, 255, 0});
  struct Case {
    const char* what;
    std::string file;  // empty: no such file
  };
  const Case cases[] = {
      {"missing file", ""},
      {"text named .png", "not a picture at all"},
      {"PNG cut inside its header", good.substr(0, 20)},
      {"PNG cut inside its pixels", good.substr(0, good.size() - 30)},
      {"BMP cut short", [] {
         const fixtures::Bytes bmp = fixtures::Bmp24(40, 20, std::vector<fixtures::Rgb>(800));
         // Drops the last 200 bytes, which end inside the 40 * 20 * 3 = 2,400 bytes of pixel rows.
         return std::string(bmp.begin(), bmp.end() - 200);
       }()},
      {"JPEG without its frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "broken" + std::to_string(n++) + ".png";
    // An empty file field names a path under the test directory that is never written, giving the
    // missing-file case.
    const std::string file = c.file.empty() ? (dir / name).string() : Write(name, c.file);
    // The same broken file appears twice, once bare and once with ALT text, to compare their
    // layouts.
    const std::string page = "<P><IMG SRC=\"" + file + "\"> <IMG SRC=\"" + file + "\" ALT=\"a long alt text\"></P>";
    viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
    const std::vector<TImageObj*> shown = Images(*viewer);
    ASSERT_EQ(shown.size(), 2u) << c.what;
    EXPECT_EQ(shown[0]->Image, DocumentImages().ErrorBitmap()) << c.what;
    // A bare broken picture takes the error bitmap's 24 x 24 size even before anything is painted.
    EXPECT_EQ(shown[0]->ObjWidth, 24) << c.what;
    EXPECT_EQ(shown[0]->ObjHeight, 24) << c.what;
    EXPECT_EQ(shown[1]->Image, DocumentImages().ErrorBitmap()) << c.what;
    EXPECT_GT(shown[1]->ObjWidth, 24 + 40) << c.what;  // grown for its ALT text
  }
}

// Layout reads a picture's header only; a picture whose data cannot hold its
// rows is found out when it is decoded, and shows as broken from then on.
TEST_F(ViewerTest, APictureWhoseDataCannotHoldItsRowsIsPlacedByItsHeaderAndShownBroken) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  // The header claims 4000 x 3000, but only two rows of 4000 * 3 = 12,000 bytes are given out of
  // the 3000 rows needed.
  const fixtures::Bytes png = fixtures::Png(4000, 3000, 8, 2, {fixtures::Bytes(12000), fixtures::Bytes(12000)});
  const std::string file = Write("short.png", std::string(png.begin(), png.end()));
  const std::string page = "<P><IMG SRC=\"" + file + "\"></P>";
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  std::vector<TImageObj*> shown = Images(*viewer);
  ASSERT_EQ(shown.size(), 1u);
  // Before any paint the entry holds only the header, and the header alone sets the 4000 x 3000
  // layout.
  EXPECT_TRUE(Undecoded(shown[0]->Source));
  EXPECT_EQ(shown[0]->ObjWidth, 4000);
  EXPECT_EQ(shown[0]->ObjHeight, 3000);
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);
  shown = Images(*viewer);
  ASSERT_EQ(shown.size(), 1u);
  int index = -1;
  ASSERT_TRUE(BitmapList().Find(ImageCacheKey(shown[0]->Source), index));
  // After the failed decode the key is still in the cache, holding either no item or an item
  // marked failed.
  EXPECT_TRUE(BitmapList().Item(index) == nullptr || BitmapList().Item(index)->Failed());
  EXPECT_EQ(shown[0]->Image, DocumentImages().ErrorBitmap());
}

// A page shows pictures of a few bytes followed by gigabytes of holes as
// their twins without the holes, at the cost of the pictures alone.
TEST_F(ViewerTest, APageOfSmallPicturesFollowedByGigabytesOfHolesShowsThemAtTheirOwnCost) {
  viewer->Parser = ParseDocument;
  viewer->SetViewImages(true);
  std::string page = "<P>";
  for (const fixtures::SmallPicture& picture : fixtures::SmallPictures()) {
    const std::string file = Write(picture.name, std::string(picture.bytes.begin(), picture.bytes.end()));
    // Each file is extended by FollowWithHoles after its picture bytes. The watchdog below bounds
    // the load against that.
    fixtures::FollowWithHoles(file);
    page += "<IMG SRC=\"" + file + "\"> ";
  }
  page += "</P>";
  // Allows resident memory to grow at most 200 megabytes over what is resident now, with a limit
  // of 60 given as its second argument.
  const cl::testing::Watchdog watchdog("a page of pictures and their holes", 60, cl::testing::ResidentMegabytes() + 200);
  viewer->LoadFromBuffer(page.data(), static_cast<int32_t>(page.size()));
  cl::testing::ScreenPixel(viewer->PaintPanel(), 1, 1);
  const std::vector<TImageObj*> shown = Images(*viewer);
  // Four pictures, each laid out at 64 x 48 from its own bytes and fully decoded after the paint.
  ASSERT_EQ(shown.size(), 4u);
  for (const TImageObj* image : shown) {
    EXPECT_NE(image->Image, DocumentImages().ErrorBitmap()) << image->Source;
    EXPECT_EQ(image->ObjWidth, 64) << image->Source;
    EXPECT_EQ(image->ObjHeight, 48) << image->Source;
    EXPECT_FALSE(Undecoded(image->Source)) << image->Source;
  }
  // The bitmap's blue, left of the GIF's.
  EXPECT_EQ(cl::testing::ScreenPixel(viewer->PaintPanel(), shown[0]->Left + 5, shown[0]->Top + 5), cl::RGB(0, 0, 255));
}

// A picture of a claimed size that holds no pixels: what the budget counts
// without the memory.
class TClaimedPicture : public cl::TGraphic {
 public:
  TClaimedPicture(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}
  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  // Not empty, so the cache counts width * height * 4 bytes for it, as the byte totals below show.
  bool Empty() const override { return false; }

 private:
  std::int32_t width_, height_;
};

TEST(PictureBudget, TenTwelveMegapixelPhotographsFitTheDefaultBudgetAndALargeOneOnTopDoesNot) {
  TStringBitmapList cache;
  // The byte count below shows that all ten photographs are held despite a limit of 5.
  cache.SetCacheLimit(5);
  EXPECT_EQ(cache.PictureBudget(), TStringBitmapList::DefaultPictureBudget);
  for (int i = 0; i < 10; ++i) {
    const std::string key = "PHOTO" + std::to_string(i) + ".JPG";
    TBitmapItem& item =
        cache.AddItem(key, std::make_unique<TBitmapItem>(std::make_unique<TClaimedPicture>(4000, 3000), nullptr, trOpaque));
    EXPECT_FALSE(item.Failed()) << i;
  }
  // 10 * 4000 * 3000 * 4 = 480,000,000 bytes, and none of the items failed.
  EXPECT_EQ(cache.HeldBytes(), std::int64_t{10} * 4000 * 3000 * 4);
  // A 30-megapixel picture on top passes the budget.
  TBitmapItem& large =
      cache.AddItem("LARGE.JPG", std::make_unique<TBitmapItem>(std::make_unique<TClaimedPicture>(6000, 5000), nullptr, trOpaque));
  // 6000 * 5000 * 4 = 120,000,000 more bytes would pass the budget, so the item fails and held
  // bytes stay within the budget.
  EXPECT_TRUE(large.Failed());
  EXPECT_LE(cache.HeldBytes(), cache.PictureBudget());
  // A small one fails too, until the next document.
  EXPECT_TRUE(cache.AddItem("ICON.GIF", std::make_unique<TBitmapItem>(std::make_unique<TClaimedPicture>(16, 16), nullptr, trOpaque)).Failed());
  // Starting a new document pass opens the budget again, so the 1,024-byte icon is accepted.
  cache.NewDocumentPass();
  EXPECT_FALSE(cache.AddItem("ICON.GIF", std::make_unique<TBitmapItem>(std::make_unique<TClaimedPicture>(16, 16), nullptr, trOpaque)).Failed());
  // Entries leaving give their bytes back.
  for (int i = 0; i < 10; ++i) cache.DecUsage("PHOTO" + std::to_string(i) + ".JPG");
  cache.PurgeIdle();
  // Only the icon remains after the photographs' users are released and idle entries are purged:
  // 16 * 16 * 4 = 1,024 bytes.
  EXPECT_EQ(cache.HeldBytes(), 16 * 16 * 4);
}

}  // namespace

}  // namespace html
