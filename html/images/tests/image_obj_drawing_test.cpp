/*
 * Tests how inline pictures (TImageObj) are laid out and drawn on a LayoutFixture canvas: frames
 * inside links, placeholders when images are off or have no pixels, placeholders widened by ALT
 * text, image-map hit testing, alignment against a line, float spacing, and copies made for
 * printing. The fixture writes an 8 x 8 green BMP to a temp directory and paints the canvas white,
 * so any drawn pixel stands out from the background. Each case calls LayoutImage before Draw,
 * because Draw places the picture from the sizes that layout set. The print tests swap in
 * RecordingImages, which passes every call on to DocumentImages() and logs each PrintPicture call,
 * so a test can see which bitmap, mask and rectangle reached the printer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "html/document/font_obj.h"
#include "html/document/image_obj.h"
#include "html/document/map_item.h"
#include "html/document/text_section.h"
#include "html/document/url_target.h"
#include "html/images/document_images.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/images/masks.h"
#include "html/testing/image_test_support.h"
#include "html/testing/layout_fixture.h"
#include "html/testing/stub_host.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/gui/printer.h"
#include "platform/gui/test_support/gui_test.h"

namespace html {

namespace {

// Same colour as the fixture picture's pixels {0, 160, 0}, so pixel reads can be compared with it
// directly.
constexpr cl::TColor Green = cl::RGB(0, 160, 0);

// Gives width * height copies of one colour, in the flat pixel list Bmp24 takes; Solid(8, 8, c)
// gives 64 entries.
std::vector<fixtures::Rgb> Solid(int width, int height, fixtures::Rgb colour) {
  return std::vector<fixtures::Rgb>(static_cast<size_t>(width * height), colour);
}

// The mask keeps only the low 24 colour bits, so a read pixel compares equal to constants such as
// cl::clRed whatever the top byte holds.
cl::TColor At(LayoutFixture& f, int x, int y) { return f.Canvas().GetPixel(x, y) & 0xFFFFFF; }

class InlineImageDrawing : public ::testing::Test {
 protected:
  // The members unit, dir and f are built in declaration order before this body runs, so the temp
  // directory exists when the picture is written.
  InlineImageDrawing() {
    // An 8 x 8 green picture.
    src = dir.Write("green.bmp", fixtures::Bmp24(8, 8, Solid(8, 8, {0, 160, 0})));
    // A white fill over the whole area the tests draw in, so a white pixel means "nothing drawn
    // here".
    f.Canvas().FillRect({0, 0, 600, 400}, cl::clWhite);
  }
  // Declared first, so it is built before the other members and destroyed after them.
  TImageUnitScope unit;
  const cl::testing::TempDirectory dir;
  std::string src;
  // Laid out and drawn with the shared DocumentImages() source.
  LayoutFixture f{&DocumentImages()};
};

// A picture inside a link gets a one-pixel frame in the link font's colour, so an 8 x 8 picture
// takes a 10 x 10 box. BORDER=0 removes the frame, and BORDER outside a link adds none.
TEST_F(InlineImageDrawing, ALinkFramesThePictureInItsColourUnlessBorderIsZero) {
  TFontObj linked(f.Font(), 0);
  linked.Link->Url = "a.htm";
  // The frame colour comes from this font, which is why the framed checks expect red.
  linked.ChangeFont([](TMyFont& font) { font.SetColor(cl::clRed); });
  TFontObj plain(f.Font(), 0);
  struct Case {
    const char* name;
    const TFontObj* font;
    const char* border;  // null: no BORDER attribute
    bool framed;
  };
  // Only the first case is framed. BORDER=5 on plain text still draws nothing around the picture.
  const Case cases[] = {
      {"in a link", &linked, nullptr, true},
      {"BORDER=0 in a link", &linked, "0", false},
      {"BORDER=5 outside a link", &plain, "5", false},
      {"outside a link", &plain, nullptr, false},
  };
  // Each case draws 40 pixels to the right of the last, so a 10-pixel box and the white pixels
  // checked around it never touch a neighbour.
  int32_t x = 20;
  for (const Case& c : cases) {
    TAttributeList list;
    list.Add(LayoutFixture::Attr(SrcSy, src));
    list.Add(LayoutFixture::Attr(AlignSy, "top"));
    // The attribute carries both its text and its numeric value, so the text is also parsed here.
    if (c.border) list.Add(LayoutFixture::Attr(BorderSy, c.border, std::stoi(c.border)));
    TImageObj image(0, list);
    image.LayoutImage(f.root, f.Canvas(), c.font, 300);
    EXPECT_EQ(image.ImageWidth, 8) << c.name;
    // One frame pixel on each side: 8 + 2 = 10 when framed, 8 otherwise.
    EXPECT_EQ(image.ObjWidth, c.framed ? 10 : 8) << c.name;
    EXPECT_EQ(image.ObjHeight, c.framed ? 10 : 8) << c.name;
    // The ALIGN=top attribute puts the box's top at topY 10, whatever the baseline of 30.
    image.Draw(f.Canvas(), x, 10, 30, c.font);
    if (c.framed) {
      // The four corners of the 10 x 10 frame, from (x, 10) to (x + 9, 19), and the middle of its
      // top edge must all be red.
      for (const auto& [px, py] : {std::pair{x, 10}, {x + 9, 10}, {x, 19}, {x + 9, 19}, {x + 4, 10}})
        EXPECT_EQ(At(f, px, py), cl::clRed) << c.name << " at " << px << "," << py;
      // Inside the frame the picture runs from (x + 1, 11) to (x + 8, 18).
      EXPECT_EQ(At(f, x + 1, 11), Green) << c.name;
      EXPECT_EQ(At(f, x + 8, 18), Green) << c.name;
      // Left is where the picture itself starts, one pixel past the frame.
      EXPECT_EQ(image.Left, x + 1) << c.name;
    } else {
      // Without a frame the picture fills (x, 10) to (x + 7, 17) exactly.
      EXPECT_EQ(At(f, x, 10), Green) << c.name;
      EXPECT_EQ(At(f, x + 7, 17), Green) << c.name;
      // Nothing around the picture.
      for (const auto& [px, py] : {std::pair{x - 1, 10}, {x + 8, 10}, {x, 9}, {x, 18}})
        EXPECT_EQ(At(f, px, py), cl::clWhite) << c.name << " at " << px << "," << py;
    }
    x += 40;
  }
}

// Non-white pixels inside the box, its outer two pixels (the frame) left out.
int InkInside(LayoutFixture& f, const TImageObj& image, int32_t x, int32_t y) {
  int ink = 0;
  // Skips two rows and two columns at each edge. For a 30 x 30 box at y 10 it scans rows 12 to 37,
  // which leaves the sunken frame out of the count.
  for (int32_t py = y + 2; py < y + image.ImageHeight - 2; ++py)
    for (int32_t px = x + 2; px < x + image.ImageWidth - 2; ++px) ink += At(f, px, py) != cl::clWhite;
  return ink;
}

// With images turned off, each case draws a placeholder at its given size. Of the sizes tried,
// only 30 x 30, where both sides are large enough, has an icon inside the frame.
TEST_F(InlineImageDrawing, APlaceholderUnder24PixelsShowsNoIcon) {
  f.root.ImagesOn = false;
  struct Case {
    int32_t width, height;
    bool icon;
  };
  int32_t x = 10;
  // Case is small, so each one is copied out of the list.
  for (const Case c : {Case{10, 12, false}, Case{30, 12, false}, Case{12, 30, false}, Case{30, 30, true}}) {
    TAttributeList list;
    list.Add(LayoutFixture::Attr(SrcSy, src));
    list.Add(LayoutFixture::Attr(AlignSy, "top"));
    list.Add(LayoutFixture::Attr(WidthSy, std::to_string(c.width), c.width));
    list.Add(LayoutFixture::Attr(HeightSy, std::to_string(c.height), c.height));
    TImageObj image(0, list);
    image.LayoutImage(f.root, f.Canvas(), nullptr, 300);
    // A placeholder keeps the WIDTH and HEIGHT it was given, even sizes smaller than its icon.
    ASSERT_EQ(image.ImageWidth, c.width);
    ASSERT_EQ(image.ImageHeight, c.height);
    image.Draw(f.Canvas(), x, 10, 50, nullptr);
    EXPECT_EQ(InkInside(f, image, x, 10) > 0, c.icon) << c.width << "x" << c.height;
    // The sunken frame is there in every case.
    EXPECT_NE(At(f, x, 10), cl::clWhite) << c.width << "x" << c.height;
    // A 50-pixel step keeps the 30-pixel boxes apart.
    x += 50;
  }
}

// With images off, an empty ALT gives a 24 x 24 placeholder. Any ALT text widens it to the text's
// width + 2 + 24 and makes it at least as tall as the text. Only a full WIDTH and HEIGHT pair
// fixes the size instead.
TEST_F(InlineImageDrawing, AltTextGrowsAPlaceholderButNotAGivenPair) {
  f.root.ImagesOn = false;
  const std::string alt = "a rather long description";
  // The font is set before measuring, so the expected sizes come from the same canvas and font
  // that LayoutImage is given.
  f.Canvas().Font().SetName("Arial");
  f.Canvas().Font().SetSize(8);
  const int32_t textWidth = f.Canvas().TextWidth(alt);
  const int32_t textHeight = f.Canvas().TextHeight(alt);
  // Makes sure the text really widens the placeholder, so the alt cases differ from the empty one.
  ASSERT_GT(textWidth + 2 + 24, 24);
  struct Case {
    const char* alt;
    int32_t width, height;  // 0: not given
    int32_t shownWidth, shownHeight;
  };
  // Case one adds an empty ALT. Cases two and three expect the same widened size, since a WIDTH of
  // 300 alone changes nothing. Case four keeps its 10 x 12.
  const Case cases[] = {
      {"", 0, 0, 24, 24},
      {alt.c_str(), 0, 0, textWidth + 2 + 24, std::max(24, textHeight)},
      // One side alone does not fix a placeholder's size.
      {alt.c_str(), 300, 0, textWidth + 2 + 24, std::max(24, textHeight)},
      {alt.c_str(), 10, 12, 10, 12},
  };
  for (const Case& c : cases) {
    TAttributeList list;
    list.Add(LayoutFixture::Attr(SrcSy, src));
    list.Add(LayoutFixture::Attr(AltSy, c.alt));
    if (c.width) list.Add(LayoutFixture::Attr(WidthSy, std::to_string(c.width), c.width));
    if (c.height) list.Add(LayoutFixture::Attr(HeightSy, std::to_string(c.height), c.height));
    TImageObj image(0, list);
    image.LayoutImage(f.root, f.Canvas(), nullptr, 300);
    EXPECT_EQ(image.ImageWidth, c.shownWidth) << c.alt << " " << c.width;
    EXPECT_EQ(image.ImageHeight, c.shownHeight) << c.alt << " " << c.width;
  }
}

// The stub host hands back an empty TBitmap for every name. A picture with no pixels then gets the
// placeholder's 24 x 24 unless both WIDTH and HEIGHT are given, as with empty4's 40 x 30.
TEST_F(InlineImageDrawing, APictureWithoutPixelsTakesThePlaceholdersSize) {
  StubHost host;
  host.OnBitmap = [](const std::string&) { return HostBitmap{std::make_unique<cl::TBitmap>()}; };
  // A separate fixture that takes its pictures from the host rather than from files. The class's
  // own fixture f is not used here.
  LayoutFixture hosted(&DocumentImages(), &host);
  struct Case {
    const char* name;
    int32_t width, height;
    int32_t shownWidth, shownHeight;
  };
  const Case cases[] = {
      {"empty1", 0, 0, 24, 24},
      {"empty2", 40, 0, 24, 24},
      {"empty3", 0, 30, 24, 24},
      {"empty4", 40, 30, 40, 30},
  };
  for (const Case& c : cases) {
    TAttributeList list;
    // The case name serves as the source name. The stub ignores it and returns the same kind of
    // empty bitmap each time.
    list.Add(LayoutFixture::Attr(SrcSy, c.name));
    if (c.width) list.Add(LayoutFixture::Attr(WidthSy, std::to_string(c.width), c.width));
    if (c.height) list.Add(LayoutFixture::Attr(HeightSy, std::to_string(c.height), c.height));
    TImageObj image(0, list);
    image.LayoutImage(hosted.root, hosted.Canvas(), nullptr, 300);
    // A non-null image with width 0 shows that the host's empty bitmap was used, not a failed
    // load.
    ASSERT_NE(image.Image, nullptr);
    ASSERT_EQ(image.Image->Width(), 0) << c.name;
    EXPECT_EQ(image.ImageWidth, c.shownWidth) << c.name;
    EXPECT_EQ(image.ImageHeight, c.shownHeight) << c.name;
    // No pixels are checked. The case only requires that drawing a zero-width picture returns.
    image.Draw(hosted.Canvas(), 0, 0, 40, nullptr);
  }
}

// A link is reported only inside a map area, while the picture as an object covers its whole box.
TEST_F(InlineImageDrawing, AnImageMapAnswersForItsAreasOnly) {
  auto map = std::make_unique<TMapItem>();
  // USEMAP "#m" is read as the map name "M" (see the attribute test, where " #m " gives "M"), so
  // the id here is upper case.
  map->MapId = "M";
  TAttributeList area;
  area.Add(LayoutFixture::Attr(ShapeSy, "rect"));
  // A rectangle in the top-left corner of the 40 x 40 picture. (5, 5) lies inside it and (20, 20)
  // outside.
  area.Add(LayoutFixture::Attr(CoordsSy, "0,0,10,10"));
  area.Add(LayoutFixture::Attr(HrefSy, "hit.htm"));
  map->AddArea(area);
  f.root.ImageMaps.push_back(std::move(map));
  auto section = std::make_unique<TSection>(0, Justification::Left, nullptr, *f.Font());
  TAttributeList attributes;
  attributes.Add(LayoutFixture::Attr(SrcSy, src));
  attributes.Add(LayoutFixture::Attr(WidthSy, "40", 40));
  attributes.Add(LayoutFixture::Attr(HeightSy, "40", 40));
  attributes.Add(LayoutFixture::Attr(UseMapSy, "#m"));
  // AddImage returns the object, so its Left and Top can be read once the section is laid out.
  TImageObj* image = section->AddImage(attributes, &f.root);
  f.root.AddSection(std::move(section));
  // Layout sets image->Left and Top, and the hit tests below are relative to them.
  f.Layout(400);
  f.root.Draw(f.Canvas(), {0, 0, 400, 100}, 0, 0, 400);
  // 5 pixels in from the picture's corner falls in the area, so the link is the area's href.
  const auto hit = f.root.LinkAt(f.Canvas(), image->Left + 5, image->Top + 5);
  ASSERT_TRUE(hit && hit->UrlTarget);
  EXPECT_EQ(hit->UrlTarget->Url, "hit.htm");
  EXPECT_FALSE(f.root.LinkAt(f.Canvas(), image->Left + 20, image->Top + 20));
  // The image itself is there for the whole of its box.
  EXPECT_TRUE(f.root.ObjectAtXY(image->Left + 20, image->Top + 20));
}

TEST_F(InlineImageDrawing, AlignmentPlacesThePictureAgainstItsLine) {
  TFontObj font(f.Font(), 0);
  ASSERT_GT(font.FontHeight, 0);
  struct Case {
    const char* align;
    int32_t top;  // for topY 10 and baseline 40 of an 8-pixel picture
  };
  // The picture is centred on a point half a font height above the font's bottom. If Descent were
  // 3 and FontHeight 16, this would give 40 + 3 - 8 - 4 = 31.
  const int32_t middle = 40 + font.Descent - font.FontHeight / 2 - 8 / 2;
  // Bottom, baseline and no ALIGN put the picture's bottom on the baseline: 40 - 8 = 32. Top and
  // the two float alignments keep the line's top of 10.
  const Case cases[] = {{"top", 10},     {"middle", middle}, {"absmiddle", middle}, {"bottom", 32},
                        {"baseline", 32}, {"left", 10},       {"right", 10},         {"", 32}};
  for (const Case& c : cases) {
    TAttributeList list;
    list.Add(LayoutFixture::Attr(SrcSy, src));
    if (*c.align) list.Add(LayoutFixture::Attr(AlignSy, c.align));
    TImageObj image(0, list);
    image.LayoutImage(f.root, f.Canvas(), &font, 300);
    // Drawn at x 20 with topY 10 and baseline 40, the values assumed in the expected tops.
    image.Draw(f.Canvas(), 20, 10, 40, &font);
    EXPECT_EQ(image.Top, c.top) << c.align;
    EXPECT_EQ(image.Left, 20) << c.align;
  }
}

// Each alignment gets its own fixture g, so the first run's float cannot affect the second.
TEST_F(InlineImageDrawing, FloatsKeepTheirHorizontalSpaceFromTheText) {
  // HSPACE=-30 counts as 20: the text starts 20 pixels past a left float, and
  // a right float's own edge touches the margin.
  for (const char* align : {"left", "right"}) {
    auto section = std::make_unique<TSection>(0, Justification::Left, nullptr, *f.Font());
    TAttributeList attributes;
    attributes.Add(LayoutFixture::Attr(SrcSy, src));
    attributes.Add(LayoutFixture::Attr(AlignSy, align));
    attributes.Add(LayoutFixture::Attr(WidthSy, "40", 40));
    attributes.Add(LayoutFixture::Attr(HeightSy, "40", 40));
    // A negative HSPACE is read as 20 (see the attribute test).
    attributes.Add(LayoutFixture::Attr(HSpaceSy, "-30", -30));
    TImageObj* image = section->AddImage(attributes, &f.root);
    section->AppendText("words beside it");
    TSection& text = *section;
    LayoutFixture g(&DocumentImages());
    g.root.AddSection(std::move(section));
    g.Layout(400);
    // Guards the index below: the text must have made at least one line.
    ASSERT_FALSE(text.Lines.empty());
    if (std::string(align) == "left") {
      EXPECT_EQ(image->FloatX, 0);
      // A 40-wide left float at 0, plus its 20-pixel space, puts the text at 60.
      EXPECT_EQ(text.Lines[0].DrawX, 40 + 20);
    } else {
      // A right float ends at the 400-pixel layout width, so it starts at 360. Its space does not
      // move the text's start from 0.
      EXPECT_EQ(image->FloatX, 400 - 40);
      EXPECT_EQ(text.Lines[0].DrawX, 0);
    }
  }
}

// A print copy takes over each read attribute and the decoded picture, except the map data. It
// holds one extra cache user for as long as it exists.
TEST_F(InlineImageDrawing, APrintCopyShowsWhatTheImageShowsAndCountsAsAUser) {
  TAttributeList list;
  list.Add(LayoutFixture::Attr(SrcSy, src));
  list.Add(LayoutFixture::Attr(AltSy, "green"));
  list.Add(LayoutFixture::Attr(AlignSy, "right"));
  list.Add(LayoutFixture::Attr(HSpaceSy, "9", 9));
  list.Add(LayoutFixture::Attr(WidthSy, "50%", 50));
  list.Add(LayoutFixture::Attr(BorderSy, "0", 0));
  list.Add(LayoutFixture::Attr(IsMapSy, ""));
  list.Add(LayoutFixture::Attr(UseMapSy, "#m"));
  TImageObj screen(0, list);
  // Screen layout decodes the picture into the bitmap cache. The Find below depends on this.
  screen.LayoutImage(f.root, f.Canvas(), nullptr, 300);
  int index = -1;
  ASSERT_TRUE(BitmapList().Find(ImageCacheKey(src), index));
  const TBitmapItem& item = *BitmapList().Item(index);
  // The count before the copy exists, used as the baseline for the +1 and the final release.
  const int32_t users = item.UserCount;
  {
    TSectionList print(f.root);
    // Building the copy registers one more user of the cached picture.
    TImageObj copy(print, screen);
    EXPECT_EQ(item.UserCount, users + 1);
    EXPECT_EQ(copy.ParentSectionList, &print);
    EXPECT_EQ(copy.Image, screen.Image);
    EXPECT_EQ(copy.Source, src);
    EXPECT_EQ(copy.Alt, "green");
    EXPECT_EQ(copy.ObjAlign, TImageObj::AlignRight);
    EXPECT_EQ(copy.HSpace, 9);
    EXPECT_TRUE(copy.PercentWidth);
    EXPECT_TRUE(copy.NoBorder);
    EXPECT_TRUE(copy.IsMap);
    EXPECT_FALSE(copy.UseMap);  // map data stays with the screen's document
    EXPECT_EQ(copy.MapName, "");
    // Laid out at the printer's width, without fetching again.
    copy.LayoutImage(print, f.Canvas(), nullptr, 1000);
    EXPECT_EQ(copy.ImageWidth, 500);
    EXPECT_EQ(copy.Image, screen.Image);
    EXPECT_EQ(item.UserCount, users + 1);
  }
  // Leaving the block destroys the copy, which gives its use back.
  EXPECT_EQ(item.UserCount, users);
}

// A red and blue picture whose red parts the mask makes transparent.
struct MaskedPicture {
  // A 2 x 1 bitmap: red at (0, 0) and blue at (1, 0). Red is the colour given to MakeMask.
  MaskedPicture() {
    image.SetSize(2, 1);
    image.Canvas().SetPixel(0, 0, cl::clRed);
    image.Canvas().SetPixel(1, 0, cl::clBlue);
    mask = MakeMask(image, true, cl::clRed);
  }
  cl::TBitmap image;
  std::unique_ptr<cl::TBitmap> mask;
};

TEST(InlineImagePrinting, TransparentPartsPrintWhite) {
  // Bitmaps and canvases need the GUI test application running first.
  cl::testing::EnsureGuiTestApplication();
  MaskedPicture p;
  ASSERT_NE(p.mask, nullptr);
  // The combined bitmap has white where the mask marks a pixel transparent, and the picture's
  // colour elsewhere.
  const auto combined = CombineImageAndMask(p.image, *p.mask, nullptr);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->Canvas().GetPixel(0, 0) & 0xFFFFFF, cl::clWhite);
  EXPECT_EQ(combined->Canvas().GetPixel(1, 0) & 0xFFFFFF, cl::clBlue);
  // Drawn on the page, the paper shows white, not what lay beneath.
  cl::TBitmap page;
  page.SetSize(10, 4);
  // Lime marks untouched paper, so the checks can tell white output from the page beneath.
  page.Canvas().FillRect({0, 0, 10, 4}, cl::clLime);
  // The 2 x 1 picture is stretched to 4 x 2 at (2, 1). Red covers columns 2 and 3, blue covers
  // columns 4 and 5, over rows 1 and 2.
  PrintPicture(page.Canvas(), p.image, p.mask.get(), nullptr, 2, 1, 4, 2);
  auto at = [&](int x, int y) { return page.Canvas().GetPixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(2, 1), cl::clWhite);
  EXPECT_EQ(at(3, 2), cl::clWhite);
  EXPECT_EQ(at(4, 1), cl::clBlue);
  EXPECT_EQ(at(5, 2), cl::clBlue);
  // Columns 1 and 6 lie just outside the printed rectangle and keep the page's lime.
  EXPECT_EQ(at(1, 1), cl::clLime);
  EXPECT_EQ(at(6, 1), cl::clLime);
  // Without a mask the picture prints as it is.
  PrintPicture(page.Canvas(), p.image, nullptr, nullptr, 0, 0, 2, 1);
  EXPECT_EQ(at(0, 0), cl::clRed);
}

// The document's image side, with a record of what went to the printer.
class RecordingImages final : public TImageSource {
 public:
  // Every override passes straight on to DocumentImages(). Only PrintPicture also records its
  // arguments.
  TFetchedImage FetchImage(TSectionList& d, const std::string& n, TTransparency t) override {
    return DocumentImages().FetchImage(d, n, t);
  }
  TFetchedImage DecodePicture(TSectionList& d, const std::string& n, TTransparency t) override {
    return DocumentImages().DecodePicture(d, n, t);
  }
  void AddUse(const std::string& n) override { DocumentImages().AddUse(n); }
  void ReleaseUse(const std::string& n) override { DocumentImages().ReleaseUse(n); }
  cl::TBitmap* DefaultBitmap() override { return DocumentImages().DefaultBitmap(); }
  cl::TBitmap* ErrorBitmap() override { return DocumentImages().ErrorBitmap(); }
  cl::TBitmap* ErrorMask() override { return DocumentImages().ErrorMask(); }
  TPictureToDraw UseScaledCopy(const std::string& n, TPictureToDraw p, int32_t w, int32_t h) override {
    return DocumentImages().UseScaledCopy(n, p, w, h);
  }
  void DrawMasked(cl::TCanvas& c, cl::TBitmap& i, cl::TBitmap& m, int32_t x, int32_t y, int32_t w,
                  int32_t h) override {
    DocumentImages().DrawMasked(c, i, m, x, y, w, h);
  }
  void PrintPicture(cl::TCanvas& c, cl::TBitmap& i, cl::TBitmap* m, int32_t x, int32_t y, int32_t w,
                    int32_t h) override {
    // Logs the bitmap and mask pointers and the target rectangle before printing, so a test can
    // compare them with the screen object's.
    printed.push_back({&i, m, x, y, w, h});
    DocumentImages().PrintPicture(c, i, m, x, y, w, h);
  }
  win::HPALETTE Palette() override { return DocumentImages().Palette(); }

  // The arguments of one PrintPicture call.
  struct Print {
    cl::TBitmap* image;
    cl::TBitmap* mask;
    int32_t x, y, width, height;
  };
  std::vector<Print> printed;
};

// A print copy's Draw on a printer canvas sends the shared picture and mask through PrintPicture
// once, at the place and size it was drawn.
TEST(InlineImagePrinting, ThePrintCopysImagesGoThroughThePrintersPath) {
  cl::testing::EnsureGuiTestApplication();
  TImageUnitScope unit;
  const cl::testing::TempDirectory dir;
  // White at the lower left, which TRANSP makes transparent.
  std::vector<fixtures::Rgb> pixels = Solid(4, 4, {0, 0, 255});
  // Entry 12 is the first pixel of the last row in the flat 4 x 4 list.
  pixels[12] = {255, 255, 255};
  const std::string src = dir.Write("pic.bmp", fixtures::Bmp24(4, 4, pixels));
  RecordingImages images;
  LayoutFixture f(&images);
  TAttributeList list;
  list.Add(LayoutFixture::Attr(SrcSy, src));
  // With only a width, the square picture scales to 8 x 8.
  list.Add(LayoutFixture::Attr(WidthSy, "8", 8));
  list.Add(LayoutFixture::Attr(AlignSy, "top"));
  list.Add(LayoutFixture::Attr(TranspSy, ""));
  TImageObj screen(0, list);
  screen.LayoutImage(f.root, f.Canvas(), nullptr, 300);
  // The screen draw builds MaskImage from the TRANSP colour. Screen drawing never calls
  // PrintPicture, as the next check shows.
  screen.Draw(f.Canvas(), 0, 0, 8, nullptr);
  ASSERT_NE(screen.MaskImage, nullptr);
  EXPECT_TRUE(images.printed.empty());

  TSectionList print(f.root);
  // The copy shares the screen object's image and mask pointers and takes over its 8 x 8 size.
  TImageObj printed(print, screen);
  EXPECT_EQ(printed.Image, screen.Image);
  EXPECT_EQ(printed.MaskImage, screen.MaskImage);
  EXPECT_EQ(printed.ImageWidth, 8);
  EXPECT_EQ(printed.ImageHeight, 8);
  printed.LayoutImage(print, f.Canvas(), nullptr, 300);
  cl::TPrinter printer;
  printer.SetOutputFileName((dir.Path() / "out.pdf").string());
  printer.BeginDoc();
  // Baseline 48 with an 8-high picture aligned to the bottom puts its top at 40, the y recorded
  // below.
  printed.Draw(printer.Canvas(), 30, 40, 48, nullptr);
  printer.EndDoc();
  ASSERT_EQ(images.printed.size(), 1u);
  EXPECT_EQ(images.printed[0].image, screen.Image);
  EXPECT_EQ(images.printed[0].mask, screen.MaskImage);
  EXPECT_EQ(images.printed[0].x, 30);
  EXPECT_EQ(images.printed[0].y, 40);
  EXPECT_EQ(images.printed[0].width, 8);
  EXPECT_EQ(images.printed[0].height, 8);
}

// A picture placed on screen from its header alone has no decoded Image. Its print copy must
// decode it and print the real 4-pixel bitmap, not the error picture.
TEST(InlineImagePrinting, APictureNeverShownOnTheScreenIsDecodedWhenPrinted) {
  TImageUnitScope unit;
  const cl::testing::TempDirectory dir;
  const std::string src = dir.Write("unseen.bmp", fixtures::Bmp24(4, 4, Solid(4, 4, {0, 0, 255})));
  RecordingImages images;
  LayoutFixture f(&images);
  TAttributeList list;
  list.Add(LayoutFixture::Attr(SrcSy, src));
  TImageObj screen(0, list);
  screen.LayoutImage(f.root, f.Canvas(), nullptr, 300);
  EXPECT_EQ(screen.Image, nullptr);  // placed by its header only
  EXPECT_EQ(screen.ImageWidth, 4);

  TSectionList print(f.root);
  TImageObj printed(print, screen);
  printed.LayoutImage(print, f.Canvas(), nullptr, 300);
  cl::TPrinter printer;
  printer.SetOutputFileName((dir.Path() / "out.pdf").string());
  printer.BeginDoc();
  // Baseline 44 minus the 4-pixel height gives the top of 40.
  printed.Draw(printer.Canvas(), 30, 40, 44, nullptr);
  printer.EndDoc();
  ASSERT_EQ(images.printed.size(), 1u);
  ASSERT_NE(images.printed[0].image, nullptr);
  EXPECT_EQ(images.printed[0].image->Width(), 4);
  // Not the error bitmap, so the file really was decoded for printing.
  EXPECT_NE(images.printed[0].image, DocumentImages().ErrorBitmap());
  EXPECT_EQ(images.printed[0].width, 4);
}

}  // namespace

}  // namespace html
