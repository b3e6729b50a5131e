/*
 * Tests of TDocViewer through the ViewerTest fixture. They cover loads from files and memory,
 * anchors, base and meta refresh handling, setters, the scroll bar choice, scrolling, drawing, and
 * errors raised while loading, painting or laying out. Most documents are lines read by the
 * fixture's default parser, with directives such as #title, #spacer, #wide, #meta and #fail; some
 * tests set the real ParseDocument instead. The panel sizes expected here start from a 300 by 200
 * viewer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "html/parse/document_parser.h"
#include "html/testing/viewer_fixture.h"
#include "platform/core/in_out_error.h"
#include "platform/gui/application.h"
#include "html/document/process_error.h"
#include "platform/gui/test_support/screen_pixels.h"
#include "platform/gui/virtual_keys.h"

namespace html {

namespace {

namespace t = cl::testing;

// A file load takes the title from the document and the kind from the load call; the parses record
// shows which request kind reached the parser.
TEST_F(ViewerTest, FileLoadsGiveTitleExpandedNameAndKind) {
  const std::string page = Write("page.htm", "#title The page\nhello\n");
  viewer->LoadFromFile(page);
  EXPECT_EQ(viewer->DocumentTitle(), "The page");
  EXPECT_EQ(viewer->CurrentFile(), page);
  EXPECT_EQ(viewer->FileType(), ftHTML);
  EXPECT_EQ(viewer->SectionList().Count(), 1);
  const std::string notes = Write("notes.txt", "plain\n");
  viewer->LoadTextFile(notes);
  EXPECT_EQ(viewer->FileType(), ftText);
  EXPECT_EQ(parses.back(), "text:0");
  const std::string picture = Write("a.gif", "GIF89a");
  viewer->LoadImageFile(picture);
  EXPECT_EQ(viewer->FileType(), ftImage);
  EXPECT_EQ(parses.back(), "html:1");  // an IMG element in a buffer
  EXPECT_EQ(viewer->SectionList().Count(), 1);
  // The one section holds the IMG wrapper that LoadFile builds for an image.
  EXPECT_EQ(static_cast<TSection*>(viewer->SectionList()[0])->Buff.substr(0, 10), "<IMG SRC=\"");
}

// The file check comes before the reset, so the old title and section stay. The processing state
// and the busy cursor both end although the load threw.
TEST_F(ViewerTest, AMissingFileRaisesAndKeepsTheDocumentShown) {
  viewer->LoadFromFile(Write("page.htm", "#title Kept\nhello\n"));
  const std::string missing = (dir / "none.htm").string();
  bool processingOff = false;
  viewer->OnProcessing = [&](cl::TObject*, bool on) { processingOff = !on; };
  try {
    viewer->LoadFromFile(missing);
    FAIL() << "no exception";
  } catch (const cl::EInOutError& error) {
    EXPECT_EQ(std::string(error.what()), "Can't locate file: " + missing);
  }
  EXPECT_TRUE(processingOff);
  EXPECT_FALSE(viewer->Processing());
  EXPECT_EQ(viewer->DocumentTitle(), "Kept");
  EXPECT_EQ(viewer->SectionList().Count(), 1);
  EXPECT_EQ(cl::Screen().Cursor(), cl::crDefault);
}

// #fail makes the parse throw after its first line. The file is still recorded, and what was read
// is shown before the exception leaves LoadFromFile.
TEST_F(ViewerTest, AParseFailureStillShowsWhatWasParsedAndPropagates) {
  const std::string page = Write("bad.htm", "#title Half\nfirst\n#fail\nnever\n");
  EXPECT_THROW(viewer->LoadFromFile(page), cl::Exception);
  EXPECT_EQ(viewer->CurrentFile(), page);
  EXPECT_EQ(viewer->SectionList().Count(), 1);
  EXPECT_FALSE(viewer->Processing());
}

// Thirty lines come before the anchor, so it is section 30, and "#sEC" finds "Sec" in another
// case.
TEST_F(ViewerTest, AnchorsInTheNameScrollInAnyCaseAndMissingOnesKeepThePlace) {
  const std::string page = Write("page.htm", Lines(30) + "#anchor Sec\nsection\n" + Lines(30, "more"));
  viewer->LoadFromFile(page + "#sEC");
  const int32_t anchorY = viewer->SectionList()[30]->PlacedY;
  EXPECT_EQ(viewer->VScrollBarPosition(), anchorY);
  // PositionTo fails for a missing anchor, and because a destination was given the view is not
  // sent to the top.
  viewer->LoadFromFile(page + "#nowhere");  // same file: the place stays
  EXPECT_EQ(viewer->VScrollBarPosition(), anchorY);
  viewer->SetVScrollBarPosition(100);
  viewer->LoadFromFile(page);  // same file again, no anchor
  EXPECT_EQ(viewer->VScrollBarPosition(), 100);
  // A new file without an anchor starts at the top.
  viewer->LoadFromFile(Write("other.htm", Lines(40)));
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  viewer->SetVScrollBarPosition(200);
  viewer->LoadFromFile(Write("short.htm", "one\n"));  // new file: at the top
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
}

// With the real parser, a named anchor enters the name list with its section as the object.
TEST_F(ViewerTest, ParsedAnchorsScrollToTheirSectionsAndOutliveReloads) {
  viewer->Parser = ParseDocument;
  std::string html = "<HTML><BODY>";
  for (int i = 0; i < 40; ++i) html += "<P>paragraph " + std::to_string(i) + "</P>";
  html += "<H2><A NAME=\"dolu\">Dole</A></H2>";
  for (int i = 0; i < 40; ++i) html += "<P>more " + std::to_string(i) + "</P>";
  html += "</BODY></HTML>";
  const std::string page = Write("real.htm", html);
  viewer->LoadFromFile(page);
  ASSERT_EQ(viewer->NameList().Count(), 1);
  const auto* section = dynamic_cast<const TSectionBase*>(viewer->NameList().Objects(0));
  ASSERT_NE(section, nullptr);
  EXPECT_GT(section->PlacedY, 40 * 16);
  // PositionTo accepts a leading "#" and another case.
  ASSERT_TRUE(viewer->PositionTo("#DOLU"));
  EXPECT_EQ(viewer->VScrollBarPosition(), section->PlacedY);
  // The sections belong to the document alone: loads and the end free them once.
  viewer->LoadFromFile(page + "#dolu");
  viewer->LoadFromFile(Write("other.htm", "<P>other</P>"));
  // The new document's reset emptied the name list, so the old anchor is gone.
  EXPECT_FALSE(viewer->PositionTo("dolu"));
}

// Each memory load empties CurrentFile, even after a file was shown.
TEST_F(ViewerTest, MemoryLoadsLeaveNoCurrentFile) {
  viewer->LoadFromFile(Write("page.htm", "#title T\nx\n"));
  const std::string text = "#title Buffer\nabc\n";
  viewer->LoadFromBuffer(text.data(), static_cast<int32_t>(text.size()));
  EXPECT_EQ(viewer->DocumentTitle(), "Buffer");
  EXPECT_EQ(viewer->CurrentFile(), "");
  cl::TMemoryStream stream;
  const std::string streamed = "#title Stream\nabc\ndef\n";
  stream.WriteBuffer(streamed.data(), static_cast<int32_t>(streamed.size()));
  viewer->LoadFromStream(stream);
  EXPECT_EQ(viewer->DocumentTitle(), "Stream");
  EXPECT_EQ(viewer->SectionList().Count(), 2);
  cl::TStringList lines;
  lines.SetText("just text\n");
  viewer->LoadStringsAs(lines, ftText);
  EXPECT_EQ(parses.back(), "text:3");
  // An image kind from memory parses nothing and leaves an empty document.
  viewer->LoadStringsAs(lines, ftImage);
  EXPECT_EQ(viewer->SectionList().Count(), 0);
}

// A #base line overrides the base set by SetBase; the next document without one gets the set base
// back.
TEST_F(ViewerTest, BaseFromTheDocumentOrTheApplication) {
  viewer->SetBase("C:\\apps\\");
  LoadText("#base D:\\docs\\\nx\n");
  EXPECT_EQ(viewer->Base(), "D:\\docs\\");
  LoadText("x\n");
  EXPECT_EQ(viewer->Base(), "C:\\apps\\");
}

TEST_F(ViewerTest, MetaRefreshFiresOnceOnlyForAPositiveDelayWithAUrl) {
  struct Case {
    const char* httpEq;
    const char* content;
    int delay;  // 0: no report
    const char* url;
  };
  // Each case is traced through HandleMetaRefresh. A refresh needs a positive number before a
  // semicolon, a "URL=" in any case, and http-equiv "refresh" in any case; the other rows each
  // miss one of these.
  const Case cases[] = {
      {"refresh", "5; URL=next.htm", 5, "next.htm"},
      {"REFRESH", "3;url=a.htm", 3, "a.htm"},
      {"refresh", "0; URL=next.htm", 0, ""},
      {"refresh", "5 URL=next.htm", 0, ""},
      {"refresh", "x; URL=next.htm", 0, ""},
      {"refresh", "5; next.htm", 0, ""},
      {"expires", "5; URL=next.htm", 0, ""},
  };
  std::vector<std::pair<int, std::string>> fired;
  int metas = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    fired.clear();
    metas = 0;
    viewer->OnMetaRefresh = [&](cl::TObject*, int delay, const std::string& url) { fired.emplace_back(delay, url); };
    viewer->OnMeta = [&](cl::TObject*, const std::string&, const std::string&, const std::string&) { ++metas; };
    viewer->LoadFromFile(Write("m.htm", std::string("#meta ") + c.httpEq + "|" + c.content + "\nx\n"));
    // OnMeta fires once for every meta element, refresh or not.
    EXPECT_EQ(metas, 1);
    if (c.delay == 0) {
      EXPECT_TRUE(fired.empty());
    } else {
      ASSERT_EQ(fired.size(), 1u);
      EXPECT_EQ(fired[0].first, c.delay);
      EXPECT_EQ(fired[0].second, c.url);
    }
  }
  // Without a refresh handler the refresh is not even parsed.
  viewer->OnMetaRefresh = nullptr;
  // LoadFile zeroes the delay first, and without a handler HandleMetaRefresh returns before
  // setting it.
  viewer->LoadFromFile(Write("m.htm", "#meta refresh|5; URL=x.htm\nx\n"));
  EXPECT_EQ(viewer->MetaRefreshDelay, 0);
}

// Out-of-range margins are ignored: 51 and -1 leave 10, and 60 leaves 5. The cache count is
// clamped into 0 to 20, a font size of 3 becomes 6, the server root loses its blanks and trailing
// backslash, and a 40-letter font name keeps 33 letters.
TEST_F(ViewerTest, SettersClampOrIgnoreValuesOutOfRange) {
  viewer->SetMarginWidth(51);
  viewer->SetMarginWidth(-1);
  EXPECT_EQ(viewer->MarginWidth(), 10);
  viewer->SetMarginWidth(50);
  EXPECT_EQ(viewer->MarginWidth(), 50);
  viewer->SetMarginHeight(60);
  EXPECT_EQ(viewer->MarginHeight(), 5);
  viewer->SetImageCacheCount(50);
  EXPECT_EQ(viewer->ImageCacheCount(), 20);
  viewer->SetImageCacheCount(-3);
  EXPECT_EQ(viewer->ImageCacheCount(), 0);
  viewer->SetDefFontSize(3);
  EXPECT_EQ(viewer->DefFontSize(), 6);
  viewer->SetServerRoot("  /srv/root\\ ");
  EXPECT_EQ(viewer->ServerRoot(), "/srv/root");
  viewer->SetDefFontName(std::string(40, 'F'));
  EXPECT_EQ(viewer->SectionList().DefaultFontName.size(), 33u);
}

TEST_F(ViewerTest, MarginChangesLayOutAgainKeepingThePlace) {
  LoadText(Lines(60));
  // A position holds the section index in its upper 16 bits and an offset below; this is section
  // 20 at offset 0.
  viewer->SetPosition(20 << 16);
  const int32_t before = viewer->Position();
  viewer->SetMarginWidth(20);
  EXPECT_EQ(viewer->Position(), before);
}

TEST_F(ViewerTest, TheScrollBarDecisionFollowsTheStyleAndTheDocument) {
  struct Case {
    cl::TScrollStyle style;
    int lines;
    int width;  // of the widest line
    bool vertical;
    bool horizontal;
  };
  // Lines are 16 pixels high. The 10- and 11-line rows with a 270-wide line show the answer going
  // from neither bar to both at once.
  const Case cases[] = {
      {cl::ssBoth, 2, 100, false, false},       {cl::ssBoth, 40, 100, true, false},
      {cl::ssBoth, 2, 480, false, true},        {cl::ssBoth, 40, 480, true, true},
      {cl::ssBoth, 2, 270, false, false},       {cl::ssBoth, 11, 270, true, true},
      {cl::ssBoth, 10, 270, false, false},      {cl::ssVertical, 40, 480, true, false},
      {cl::ssVertical, 2, 480, false, false},   {cl::ssHorizontal, 40, 480, false, true},
      {cl::ssHorizontal, 40, 100, false, false}, {cl::ssNone, 40, 480, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.style) << " " << c.lines << " " << c.width);
    viewer->SetScrollBars(c.style);
    std::string text = "#wide " + std::to_string(c.width) + "\n";
    for (int i = 1; i < c.lines; ++i) text += "#spacer 16\n";
    LoadText(text);
    EXPECT_EQ(viewer->VScrollBar().Visible(), c.vertical);
    EXPECT_EQ(viewer->HScrollBar().Visible(), c.horizontal);
    // The panel is the viewer's 300 less 2, less the bar's width when the vertical bar shows; its
    // height works the same way from 200.
    const int32_t panelWidth = 300 - 2 - (c.vertical ? viewer->ScrollWidth() : 0);
    EXPECT_EQ(viewer->PaintPanel().Width(), panelWidth);
    EXPECT_EQ(viewer->PaintPanel().Height(), 200 - 2 - (c.horizontal ? viewer->ScrollWidth() : 0));
  }
}

TEST_F(ViewerTest, WithoutAVerticalBarTheHeightCountsTheTopMarginOnly) {
  viewer->SetScrollBars(cl::ssNone);
  LoadText("a\nb\n");
  // Without a vertical bar only the 5-pixel top margin is added; with bars the height takes 10.
  EXPECT_EQ(viewer->DocHeight(), 2 * 16 + 5);
  viewer->SetScrollBars(cl::ssBoth);
  EXPECT_EQ(viewer->DocHeight(), 2 * 16 + 10);
}

// A height change keeps the layout and only resizes the bar to 148; a width change lays out once,
// counted by the processing callback.
TEST_F(ViewerTest, ResizingTheHeightOnlyMakesNoLayout) {
  LoadText(Lines(40));
  int layouts = 0;
  viewer->OnProcessing = [&](cl::TObject*, bool on) { layouts += on; };
  viewer->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(layouts, 0);
  EXPECT_EQ(viewer->VScrollBar().Height(), 148);
  viewer->SetBounds(0, 0, 250, 150);
  EXPECT_EQ(layouts, 1);
}

TEST_F(ViewerTest, ClearIsRefusedWhileALoadRuns) {
  LoadText("#title Old\nold text\n");
  int cleared = 0;
  // The Clear from inside the load's processing is refused, so no callback ever sees an empty
  // document and the new load completes.
  viewer->OnProcessing = [&](cl::TObject*, bool on) {
    if (on) viewer->Clear();
    cleared += viewer->SectionList().Count() == 0;
  };
  LoadText("#title New\nnew\nlines\n");
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(viewer->DocumentTitle(), "New");
  viewer->OnProcessing = nullptr;
  // Outside a load, Clear empties the document and the title and hides the vertical bar.
  viewer->Clear();
  EXPECT_EQ(viewer->SectionList().Count(), 0);
  EXPECT_EQ(viewer->DocumentTitle(), "");
  EXPECT_FALSE(viewer->VScrollBar().Visible());
}

TEST_F(ViewerTest, LinksExpandToLinuxFileNames) {
  viewer->LoadFromFile(Write("page.htm", "x\n"));
  const std::string here = dir.string() + "/";
  // Blanks are trimmed, and a relative link resolves in the current file's folder.
  EXPECT_EQ(viewer->ExpandLinkFileName(" b.htm "), here + "b.htm");
  EXPECT_EQ(viewer->ExpandLinkFileName("sub/c.htm"), here + "sub/c.htm");
  viewer->SetServerRoot("/srv/root");
  // With a server root, a backslash or slash path lands under the root.
  EXPECT_EQ(viewer->ExpandLinkFileName("\\dir\\a.htm"), "/srv/root/dir/a.htm");
  EXPECT_EQ(viewer->ExpandLinkFileName("/abs/a.htm"), "/srv/root/abs/a.htm");
  // A file URL names an absolute path: neither under the root nor the document's folder.
  EXPECT_EQ(viewer->ExpandLinkFileName("file:///abs/a.htm"), "/abs/a.htm");
  EXPECT_EQ(viewer->ExpandLinkFileName("file://localhost/abs/a.htm"), "/abs/a.htm");
  viewer->SetServerRoot("");
  // Without a root an absolute path is expanded, ".." included.
  EXPECT_EQ(viewer->ExpandLinkFileName("/abs/x/../a.htm"), "/abs/a.htm");
  viewer->SetBase("/base/dir/");
  EXPECT_EQ(viewer->ExpandLinkFileName("d.htm"), "/base/dir/d.htm");
  // "DosPath" turns resolution off, so the link comes back as it is.
  viewer->SetBase("DosPath");
  EXPECT_EQ(viewer->ExpandLinkFileName("d.htm"), "d.htm");
}

// A document shorter than the panel has no scroll range. The bar, the keys and the scroll
// notifications all leave position 0, and ScrollY is never negative.
TEST_F(ViewerTest, ScrollPositionsStayAtZeroForADocumentShorterThanThePanel) {
  LoadText("short\n");
  viewer->SetVScrollBarPosition(50);
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  for (const uint16_t key : {cl::VK_DOWN, cl::VK_NEXT, cl::VK_END, cl::VK_UP}) {
    uint16_t k = key;
    viewer->KeyDown(k, 0);
    EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  }
  viewer->VScrollNotify(cl::scBottom, 0);
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  viewer->VScrollNotify(cl::scLineDown, 0);
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  EXPECT_GE(viewer->SectionList().ScrollY, 0);
}

TEST_F(ViewerTest, KeysAndTheBarScrollWithinTheDocument) {
  LoadText(Lines(40));  // 640 + 10 high in a 198 panel
  const int32_t last = viewer->DocHeight() - viewer->PaintPanel().Height();
  uint16_t key = cl::VK_DOWN;
  viewer->KeyDown(key, 0);
  // Down moves one 16-pixel line, and Next moves a panel height less one line. End goes to the
  // last position, DocHeight less the panel height, which the bar's own scroll info also holds.
  EXPECT_EQ(viewer->VScrollBarPosition(), 16);
  key = cl::VK_NEXT;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->VScrollBarPosition(), 16 + viewer->PaintPanel().Height() - 16);
  key = cl::VK_END;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->VScrollBarPosition(), last);
  EXPECT_EQ(viewer->VScrollBar().GetScrollInfo().Pos, last);
  key = cl::VK_HOME;
  viewer->KeyDown(key, 0);
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  viewer->VScrollBar().TrackTo(100);
  EXPECT_EQ(viewer->VScrollBarPosition(), 100);
  viewer->VScrollBar().ScrollNotify(cl::scBottom);
  EXPECT_EQ(viewer->SectionList().ScrollY, last);
  t::Wheel(viewer->PaintPanel(), 50, 50, 120);  // a notch up: three lines
  EXPECT_EQ(viewer->VScrollBarPosition(), last - 48);
}

// A 100000-pixel spacer goes past 16-bit scroll ranges, yet both the viewer and the bar's scroll
// info keep 90000.
TEST_F(ViewerTest, TallDocumentsScrollBeyondSixteenBits) {
  LoadText("#spacer 100000\nend\n");
  viewer->SetVScrollBarPosition(90000);
  EXPECT_EQ(viewer->VScrollBarPosition(), 90000);
  EXPECT_EQ(viewer->VScrollBar().GetScrollInfo().Pos, 90000);
}

TEST_F(ViewerTest, PositionClampsDeepOffsetsAndReadsTheIndexUnsigned) {
  LoadText("#spacer 100000\nend\n");
  viewer->SetVScrollBarPosition(70000);
  EXPECT_EQ(viewer->Position(), 0xFFFF);  // section 0, offset clamped
  // Section 1 lies below the 100000-pixel spacer, so the view goes as far down as the document
  // allows.
  viewer->SetPosition(1 << 16);
  EXPECT_EQ(viewer->VScrollBarPosition(), std::min(100000, viewer->DocHeight() - viewer->PaintPanel().Height()));

  std::string many;
  for (int i = 0; i < 40000; ++i) many += "#spacer 2\n";
  LoadText(many);
  const int32_t position = static_cast<int32_t>(35000u << 16 | 1u);  // negative as a signed value
  viewer->SetPosition(position);
  // Section 35000 starts at 35000 × 2 = 70000 pixels, and offset 1 gives 70001; reading the
  // position back returns it unchanged.
  EXPECT_EQ(viewer->VScrollBarPosition(), 70001);
  EXPECT_EQ(viewer->Position(), position);
  viewer->SetPosition(static_cast<int32_t>(40000u << 16));  // past the last section: nothing
  EXPECT_EQ(viewer->VScrollBarPosition(), 70001);
}

// Draws the background, then the document, into a bitmap the panel's size through the panel's own
// routines, and returns the pixel without its top byte.
cl::TColor PixelAt(TDocViewer& viewer, int x, int y) {
  cl::TBitmap shot;
  shot.SetSize(viewer.PaintPanel().Width(), viewer.PaintPanel().Height());
  viewer.PaintPanel().Repaint();
  // Paint straight into a bitmap through the panel's own paint path.
  cl::TCanvas& canvas = shot.Canvas();
  canvas.Brush().SetColor(viewer.PaintPanel().Color());
  viewer.PaintPanel().DrawBackground(canvas, true);
  viewer.DrawDocument(canvas);
  return canvas.GetPixel(x, y) & 0xFFFFFF;
}

TEST_F(ViewerTest, WhatNoDocumentCoversShowsTheBackground) {
  constexpr cl::TColor background = 0xC08020;
  viewer->SetDefBackground(background);
  // With no document the panel shows the default background.
  EXPECT_EQ(cl::testing::ScreenPixel(*viewer, 150, 100), background);
  // A load that fails half-way still shows the background round what it read.
  EXPECT_THROW(LoadText("#spacer 20\n#fail\n"), std::exception);
  EXPECT_EQ(cl::testing::ScreenPixel(*viewer, 150, 100), background);
  // The corner between the two scroll bars belongs to neither.
  LoadText("#wide 1000\n" + Lines(40));
  ASSERT_TRUE(viewer->VScrollBar().Visible());
  ASSERT_TRUE(viewer->HScrollBar().Visible());
  // Half a scroll bar's width in from the bottom-right corner lies in the square below the
  // vertical bar and beside the horizontal one.
  const int corner = viewer->ScrollWidth() / 2 + 1;
  EXPECT_EQ(cl::testing::ScreenPixel(*viewer, viewer->Width() - corner, viewer->Height() - corner), background);
}

TEST_F(ViewerTest, TheDocumentIsDrawnAtItsMarginsAndScrollPosition) {
  viewer->SetDefBackground(cl::clWhite);
  viewer->SetDefFontColor(cl::clBlack);
  LoadText(Lines(40, "M"));
  // Fixed-pitch glyphs are boxes one pixel narrower than their advance.
  EXPECT_EQ(PixelAt(*viewer, 10 + 3, 5 + 8), cl::clBlack);
  EXPECT_EQ(PixelAt(*viewer, 5, 5 + 8), cl::clWhite);
  // Scrolling by five moves the glyphs up and sets the section list's ScrollY.
  viewer->SetVScrollBarPosition(5);
  EXPECT_EQ(PixelAt(*viewer, 10 + 3, 2), cl::clBlack);
  EXPECT_EQ(viewer->SectionList().ScrollY, 5);
}

class ThrowingSection : public SpacerSection {
 public:
  using SpacerSection::SpacerSection;
  // Throws on every draw, counting each attempt.
  int32_t Draw(cl::TCanvas&, const cl::TRect&, IndentManager&, int32_t, int32_t) override {
    ++draws;
    throw cl::Exception("Out of Resources");
  }
  int draws = 0;
};

// Both repaints try to draw the section, yet the error reaches the exception handler only once.
TEST_F(ViewerTest, APaintThatRaisesFillsTheBackgroundAndIsReportedOnce) {
  t::ExceptionRecorder recorder;
  viewer->SetDefBackground(cl::clWhite);
  auto owned = std::make_unique<ThrowingSection>(50);
  ThrowingSection* section = owned.get();
  viewer->Clear();
  viewer->SectionList().AddSection(std::move(owned));
  viewer->FinishLoad({});
  viewer->PaintPanel().Repaint();
  viewer->PaintPanel().Repaint();
  t::ProcessEvents();
  EXPECT_GE(section->draws, 2);
  EXPECT_EQ(recorder.Messages().size(), 1u);
}

// A section whose layout cannot be done, as a table too wide for the engine.
class UnlayoutableSection : public SpacerSection {
 public:
  using SpacerSection::SpacerSection;
  // Throws a processing error on every layout, counting each call.
  TLayoutResult Layout(cl::TCanvas&, int32_t, IndentManager&, int32_t) override {
    ++layouts;
    throw EProcessError("Table has too many Columns");
  }
  int layouts = 0;
};

TEST_F(ViewerTest, AProcessingErrorIsShownOnceAfterTheLayoutThatMetIt) {
  std::vector<std::string> shown;
  bool shownInsideLayout = false;
  t::ExceptionRecorder recorder;  // gives the handler back at the end
  cl::Application().SetExceptionHandler([&](const std::exception& error) {
    shownInsideLayout = shownInsideLayout || viewer->Layouting();
    shown.push_back(dynamic_cast<const cl::Exception&>(error).Message());
  });
  viewer->Clear();
  viewer->SectionList().AddSection(std::make_unique<SpacerSection>(20));
  auto owned = std::make_unique<UnlayoutableSection>(50);
  UnlayoutableSection* failing = owned.get();
  viewer->SectionList().AddSection(std::move(owned));
  viewer->SectionList().AddSection(std::make_unique<SpacerSection>(30));
  // FinishLoad lays out the three sections, and the failing one is tried once.
  viewer->FinishLoad({});
  EXPECT_EQ(failing->layouts, 1);
  // Nothing is shown from inside the load and its layout.
  EXPECT_TRUE(shown.empty());
  t::ProcessEvents();
  EXPECT_EQ(shown, std::vector<std::string>{"Table has too many Columns"});
  EXPECT_FALSE(shownInsideLayout);
  // The section stays, empty; the rest is laid out below it; a new layout
  // neither tries it again nor reports it again.
  EXPECT_EQ(viewer->SectionList().Count(), 3);
  EXPECT_TRUE(failing->Dropped);
  // The dropped section takes no height, so the section after it starts where the dropped one
  // does, at 20.
  EXPECT_EQ(viewer->SectionList().SectionTop(1), 20);
  EXPECT_EQ(viewer->SectionList().SectionTop(2), 20);
  // A width change lays out again without trying the dropped section.
  viewer->SetBounds(0, 0, 250, 200);
  t::ProcessEvents();
  EXPECT_EQ(failing->layouts, 1);
  EXPECT_EQ(shown.size(), 1u);
}

// Tiles start at the scroll position modulo the tile size. Unscrolled, the 4-pixel tile's red
// corner lies at multiples of 4, for example (8, 8). Scrolled by 1, y0 is -1 and the tiles start
// at -1, 3 and 7, so the red pixel moves to (8, 7).
TEST_F(ViewerTest, TheBackgroundPictureIsTiledFromTheScrollPosition) {
  cl::TBitmap tile;
  tile.SetSize(4, 4);
  tile.Canvas().FillRect({0, 0, 4, 4}, cl::clWhite);
  tile.Canvas().FillRect({0, 0, 1, 1}, cl::clRed);
  LoadText(Lines(40));
  viewer->SectionList().ImagesOn = true;
  // The tile is set as the document's background picture directly, with images on.
  viewer->SectionList().BgBitmap = &tile;
  viewer->SectionList().BgFetched = true;
  cl::TBitmap shot;
  shot.SetSize(40, 40);
  viewer->PaintPanel().DrawBackground(shot.Canvas(), true);
  EXPECT_EQ(shot.Canvas().GetPixel(8, 8) & 0xFFFFFF, cl::clRed);
  EXPECT_EQ(shot.Canvas().GetPixel(9, 8) & 0xFFFFFF, cl::clWhite);
  viewer->SetVScrollBarPosition(1);
  viewer->PaintPanel().DrawBackground(shot.Canvas(), true);
  EXPECT_EQ(shot.Canvas().GetPixel(8, 7) & 0xFFFFFF, cl::clRed);
  // The pointer is cleared before the local tile goes out of scope.
  viewer->SectionList().BgBitmap = nullptr;
}

#ifdef SHOW_DOCUMENT
// Runs the show program built as SHOW_DOCUMENT on each file with Qt's offscreen platform and reads
// its output.
TEST_F(ViewerTest, TheShowProgramPutsADocumentFileInAWindow) {
  struct Case {
    std::string file;
    int status;
    std::string output;
  };
  // A missing file makes the program exit with status 1, which pclose reports as 1 << 8.
  const Case cases[] = {
      {Write("shown.htm", "<TITLE>Shown page</TITLE><P>Some words to lay out."), 0, "title: Shown page\n"},
      {Write("notes.txt", "plain text\n"), 0, "title: \n"},
      {(dir / "missing.htm").string(), 1 << 8, ""},
  };
  for (const Case& c : cases) {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + SHOW_DOCUMENT + "' --quit '" + c.file +
                                "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
    EXPECT_EQ(::pclose(pipe), c.status) << c.file;
    if (c.status != 0) continue;
    // The output starts with the title line and names the file.
    EXPECT_EQ(output.substr(0, c.output.size()), c.output) << c.file;
    EXPECT_NE(output.find("file: " + c.file + "\n"), std::string::npos) << output;
    // Laid out: the document is taller than its two margins.
    const std::size_t height = output.find("height: ");
    ASSERT_NE(height, std::string::npos) << output;
    // The number after "height: " must be greater than 10.
    EXPECT_GT(std::atoi(output.c_str() + height + 8), 10) << output;
  }
}
#endif

}  // namespace

}  // namespace html
