/*
 * Tests selecting with the mouse, finding, copying, following links and auto-scrolling in a viewer
 * built by the fixture. SelectionTest hooks the hot-spot click event to record each followed
 * source, and handleClicks lets a test choose whether the click counts as handled. Press keeps a
 * button down until Release or TearDown, so no press outlives the form. Selected reads the
 * selected characters straight out of the section buffers between SelFrom and SelTo. The
 * auto-scroll tests advance a ScopedScheduler clock by hand, so scroll steps can be counted
 * exactly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "html/parse/document_parser.h"
#include "html/testing/viewer_fixture.h"
#include "platform/core/scheduler.h"
#include "platform/gui/clipboard.h"
#include "platform/core/test_support/scoped_scheduler.h"

namespace html {

namespace {

namespace t = cl::testing;

// Records what follows links and which history entries are made.
class SelectionTest : public ViewerTest {
 protected:
  // The base set-up runs first so the viewer exists before its click event is replaced.
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->OnHotSpotClick = [this](cl::TObject*, const std::string& src, bool& handled) {
      clicked.push_back(src);
      // A test can set handleClicks to false to decline the click; it starts true.
      handled = handleClicks;
    };
  }
  // A press the test leaves down comes up before the form goes.
  void TearDown() override {
    pressed.reset();
    ViewerTest::TearDown();
  }
  TPaintPanel& Panel() { return viewer->PaintPanel(); }
  void Press(int x, int y) { pressed.emplace(Panel(), x, y); }
  void Release(int x, int y) {
    // With no held press, only a mouse-up event is sent.
    if (!pressed) return t::MouseUp(Panel(), x, y);
    pressed->Release(Panel(), x, y);
    pressed.reset();
  }
  void Drag(int x, int y) { t::MouseMove(Panel(), x, y, cl::ssLeft); }
  // Copies the characters whose positions lie both in SelFrom..SelTo and in each text section's
  // own range. It returns an empty string when SelFrom is not below SelTo.
  std::string Selected() {
    const TSectionList& doc = viewer->SectionList();
    std::string text;
    for (int i = 0; i < doc.Count(); ++i) {
      const auto* section = dynamic_cast<const TSection*>(doc[i]);
      if (!section) continue;
      for (int32_t p = std::max(doc.SelFrom, section->FirstPos);
           p < std::min(doc.SelTo, section->FirstPos + section->PosCount); ++p)
        text += section->Buff[static_cast<size_t>(p - section->FirstPos)];
    }
    return text;
  }

  std::vector<std::string> clicked;
  bool handleClicks = true;
  // Engaged only between Press and Release or TearDown.
  std::optional<t::PressedMouseButton> pressed;
};

TEST_F(SelectionTest, AClickOnALinkFollowsIt) {
  // A line starting with #link carries the target before the bar and the shown text after it; the
  // link is on the second row.
  LoadText("plain words here\n#link next.htm|go there\n");
  Press(PanelX(1), PanelY(1));
  Release(PanelX(1), PanelY(1));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], "next.htm");
  // Following the link also sets the viewer's URL.
  EXPECT_EQ(viewer->URL(), "next.htm");
}

TEST_F(SelectionTest, HitTestsNeedNoPaintFirst) {
  viewer->SetMarginWidth(40);
  // Handles pending events so that the margin change takes effect before the document loads.
  cl::testing::ProcessEvents();
  // A viewer that lays its document out but is never painted.
  TPaintPanel& panel = Panel();
  const auto paint = panel.OnPaintDocument;
  // Painting is switched off here; the saved handler is restored before the second round of
  // samples.
  panel.OnPaintDocument = [](cl::TCanvas&) {};
  LoadText("plain words here\n#link next.htm|go\n");
  // Samples caret answers along two 16-pixel rows at every third pixel up to 200, recording -1
  // where no caret is found.
  auto carets = [&] {
    std::vector<std::pair<int32_t, int32_t>> answers;
    for (int row = 0; row < 2; ++row)
      for (int x = 0; x < 200; x += 3) {
        const auto place = viewer->SectionList().CaretAtXY(panel.Canvas(), x, row * 16 + 8);
        answers.emplace_back(place ? place->Position : -1, place ? place->CaretX : 0);
      }
    return answers;
  };
  const auto before = carets();
  // A click on the link's last character follows it.
  Press(PanelX(1), PanelY(1));
  Release(PanelX(1), PanelY(1));
  ASSERT_EQ(clicked, std::vector<std::string>{"next.htm"});
  EXPECT_EQ(viewer->SelLength(), 0);
  panel.OnPaintDocument = paint;
  panel.Repaint();
  cl::testing::ProcessEvents();
  // Hit tests made before any paint must match the ones made after a real paint.
  EXPECT_TRUE(carets() == before);
}

TEST_F(SelectionTest, ADragEndingOnALinkOnlySelects) {
  LoadText("plain words here\n#link next.htm|go there\n");
  Press(PanelX(0), PanelY(0));
  // Drags right along the first row, then down onto the link row, so the release lands on the link
  // after a selection has begun.
  Drag(PanelX(5), PanelY(0));
  Drag(PanelX(2), PanelY(1));
  Release(PanelX(2), PanelY(1));
  EXPECT_TRUE(clicked.empty());
  EXPECT_GT(viewer->SelLength(), 0);
  EXPECT_EQ(Selected().substr(0, 5), "plain");
}

TEST_F(SelectionTest, CoveringALinkFiresOnceAndLeavingItFiresAnEmptySource) {
  LoadText("plain words here\n#link next.htm|go there\n");
  std::vector<std::string> covered;
  viewer->OnHotSpotCovered = [&](cl::TObject*, const std::string& src) { covered.push_back(src); };
  t::MouseMove(Panel(), PanelX(1), PanelY(0));
  t::MouseMove(Panel(), PanelX(1), PanelY(1));
  EXPECT_EQ(Panel().Cursor(), TDocViewer::LinkCursor);
  t::MouseMove(Panel(), PanelX(3), PanelY(1));
  t::MouseMove(Panel(), PanelX(2), PanelY(0));
  EXPECT_EQ(Panel().Cursor(), TDocViewer::TextCursor);
  t::MouseMove(Panel(), PanelX(1), PanelY(5));
  EXPECT_EQ(Panel().Cursor(), cl::crArrow);
  // Moving within the link fires nothing more. Leaving it fires once with an empty source, and
  // moving below the text fires nothing.
  EXPECT_EQ(covered, (std::vector<std::string>{"next.htm", ""}));
}

TEST_F(SelectionTest, DoubleClickSelectsWholeWordsOfEveryCodePage1250Letter) {
  // "žluťoučký kůň śląskie łąka ŻŹ" in code page 1250.
  const std::string czech = "\x9El\x75\x9Dou\xE8k\xFD k\xF9\xF2 \x9Cl\xB9skie\n\xB3\xB9ka \xAF\x8F\xBC\xBE\xAA\xBA end \xB5m";
  LoadText(czech + "\n");
  struct Case {
    int row;
    int column;
    const char* word;
  };
  // Each case double-clicks near a column and expects the whole word around it, so bytes above
  // 0x7F in the code page must count as word characters.
  const Case cases[] = {{0, 0, "\x9El\x75\x9Dou\xE8k\xFD"}, {0, 3, "\x9El\x75\x9Dou\xE8k\xFD"},
                        {0, 11, "k\xF9\xF2"},                {0, 14, "\x9Cl\xB9skie"},
                        {1, 1, "\xB3\xB9ka"},                {1, 7, "\xAF\x8F\xBC\xBE\xAA\xBA"},
                        {1, 17, "\xB5m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    viewer->SetSelLength(0);
    t::DoubleClick(Panel(), PanelX(c.column) - 1, PanelY(c.row));
    EXPECT_EQ(Selected(), c.word);
  }
  viewer->SetSelLength(0);
  t::DoubleClick(Panel(), PanelX(9) - 1, PanelY(0));  // the blank
  EXPECT_EQ(Selected(), "");
  t::DoubleClick(Panel(), PanelX(60), PanelY(0));  // beyond the line
  EXPECT_EQ(Selected(), "");
}

TEST_F(SelectionTest, ADoubleClickThatFollowedALinkSelectsNothing) {
  LoadText("#link next.htm|linked words\n");
  // The first click of the double click follows the link, so the second one selects no word.
  t::DoubleClick(Panel(), PanelX(1), PanelY(0));
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(Selected(), "");
}

TEST_F(SelectionTest, FindGoesOnFromTheLastMatchAndKeepsTheSelectionAtTheEnd) {
  LoadText("one cat x\ntwo Cat y\nthree\n");
  // With false as the second argument, "cat" also matches "Cat". Each search starts after the last
  // match: the first match is at 4, and the second is on the next line.
  ASSERT_TRUE(viewer->FindText("cat", false));
  EXPECT_EQ(viewer->SelStart(), 4);
  ASSERT_TRUE(viewer->FindText("cat", false));
  const int32_t second = viewer->SelStart();
  EXPECT_GT(second, 4);
  EXPECT_EQ(Selected(), "Cat");
  // When no further match exists, the last selection stays as it was, and an empty pattern finds
  // nothing.
  EXPECT_FALSE(viewer->FindText("cat", false));
  EXPECT_EQ(viewer->SelStart(), second);
  EXPECT_EQ(viewer->SelLength(), 3);
  EXPECT_FALSE(viewer->FindText("", false));
}

TEST_F(SelectionTest, FindSelectsExactlyWhatItSearchedForLongPatterns) {
  const std::string longWord(300, 'q');
  LoadText("start " + longWord + "x end\n");
  // The 301-character pattern selects exactly 301 characters, starting at position 6 after "start
  // ".
  ASSERT_TRUE(viewer->FindText(longWord + "x", true));
  EXPECT_EQ(viewer->SelStart(), 6);
  EXPECT_EQ(viewer->SectionList().SelTo, 6 + 301);
  EXPECT_FALSE(viewer->FindText(std::string(300, 'q') + "y", true));
}

TEST_F(SelectionTest, FindScrollsAMatchBelowTheWindowIntoView) {
  LoadText(Lines(60) + "needle\n");
  ASSERT_TRUE(viewer->FindText("needle", true));
  // The match's row is the top margin plus 60 rows of 16 pixels; the scroll position must bring
  // that row within the panel's height.
  const int32_t y = viewer->MarginHeight() + 60 * 16;
  EXPECT_LE(viewer->VScrollBarPosition(), y);
  EXPECT_GT(viewer->VScrollBarPosition() + Panel().Height(), y);
}

TEST_F(SelectionTest, AFoundWordCountsAndCopiesWithoutTheBreakBeforeIt) {
  // The viewer's lines hold 32 characters; each word to find starts a line.
  struct Case {
    const char* name;
    const char* html;
    const char* copied;
  } const cases[] = {
      {"second paragraph", "<P>first paragraph</P><P>Tenletters and more</P>", "Tenletters"},
      {"wrapped line", "<P>aaa bbb ccc ddd eee fff ggg hhh Tenletters kkk</P>", "Tenletters"},
      {"after a line break", "first line<BR>Tenletters and more", "Tenletters"},
      {"preformatted line", "<PRE>pre line\nTenletters and more\n</PRE>", "Tenletters"},
      {"next table cell", "<TABLE><TR><TD>left</TD></TR><TR><TD>Tenletters and more</TD></TR></TABLE>",
       "Tenletters"},
      // A match that fills its line is a fully selected line: its break is copied.
      {"whole line", "<P>first</P><P>Tenletters</P>", "Tenletters\r\n"},
  };
  viewer->Parser = ParseDocument;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadText(c.html);
    ASSERT_TRUE(viewer->FindText("Tenletters", true));
    // SelTo minus SelStart counts only the ten letters, whatever break comes before the word.
    EXPECT_EQ(viewer->SectionList().SelTo - viewer->SelStart(), 10);
    cl::Clipboard().SetAsText("");
    viewer->CopyToClipboard();
    EXPECT_EQ(cl::Clipboard().AsText(), c.copied);
    // SelLength equals the copied text's length, which includes CR LF in the whole-line case.
    EXPECT_EQ(viewer->SelLength(), static_cast<int32_t>(std::string(c.copied).size()));
  }
}

TEST_F(SelectionTest, SelectionLengthWritesOnlyCollapse) {
  LoadText("some words\n");
  viewer->SelectAll();
  const int32_t all = viewer->SelLength();
  EXPECT_EQ(all, 12);  // the paragraph's end counts as CR LF
  // Writing a non-zero length is ignored, and only zero collapses the selection.
  viewer->SetSelLength(5);
  EXPECT_EQ(viewer->SelLength(), all);
  viewer->SetSelLength(0);
  EXPECT_EQ(viewer->SelLength(), 0);
}

TEST_F(SelectionTest, NoSelectStopsSelectingButNotLinks) {
  LoadText("plain words here\n#link next.htm|go there\n");
  viewer->SelectAll();
  // Turning NoSelect on also clears the existing selection, and later SelectAll and drags select
  // nothing.
  viewer->SetNoSelect(true);
  EXPECT_EQ(viewer->SelLength(), 0);
  viewer->SelectAll();
  EXPECT_EQ(viewer->SelLength(), 0);
  Press(PanelX(0), PanelY(0));
  Drag(PanelX(8), PanelY(0));
  Release(PanelX(8), PanelY(0));
  EXPECT_EQ(viewer->SelLength(), 0);
  Press(PanelX(1), PanelY(1));
  Release(PanelX(1), PanelY(1));
  // The click on the link is still followed.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SelectionTest, CopyingPutsTheWholeSelectionOnTheClipboard) {
  // 400 paragraphs of 98 letters, each copied with its CR LF: 40,000 characters.
  std::string lines, expected;
  for (int i = 0; i < 400; ++i) {
    const std::string line(98, static_cast<char>('a' + i % 26));
    lines += line + "\n";
    expected += line + "\r\n";
  }
  LoadText(lines);
  viewer->SelectAll();
  viewer->CopyToClipboard();
  const std::string copied = cl::Clipboard().AsText();
  EXPECT_EQ(copied.size(), 40000u);
  EXPECT_TRUE(copied == expected);
}

// Records each history bump as its file name and old scroll position, and does nothing else.
class HistoryViewer : public TDocViewer {
 public:
  using TDocViewer::TDocViewer;
  void BumpHistory(const std::string& fileName, const std::string&, int32_t oldPos, THtmlFileType) override {
    entries.emplace_back(fileName, oldPos);
  }
  std::vector<std::pair<std::string, int32_t>> entries;
};

TEST_F(SelectionTest, FollowingLinksLoadsJumpsAndIgnoresOtherKinds) {
  // The fixture's viewer is hidden, and a HistoryViewer on the same form takes the clicks.
  viewer->Hide();
  auto* history = cl::Make<HistoryViewer>(*form);
  history->SetParent(form.get());
  history->SetBounds(0, 0, 300, 200);
  // Uses the fixture's line parser and counts the parses in the fixture's parses.
  history->Parser = [this](const TParseRequest& request) { return ParseLines(request, &parses); };
  Write("Page.HTM", "#title upper\nx\n");
  Write("pic.gif", "GIF89a");
  struct Case {
    const char* url;
    size_t entries;       // history entries made
    const char* shown;    // the file shown after the click
    bool atAnchor;        // scrolled to the anchor "end"
  };
  const Case cases[] = {
      {"#end", 1, "page.htm", true},          {"#missing", 0, "page.htm", false},
      // A link to another file records through the load.
      {"page.htm#END", 1, "page.htm", true},  {"Page.HTM", 1, "Page.HTM", false},
      {"notes.txt", 0, "page.htm", false},    {"run.exe", 0, "page.htm", false},
      {"pic.gif", 1, "pic.gif", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string page = Write("page.htm", std::string("#link ") + c.url + "|the link\n" + Lines(40) +
                                                   "#anchor end\nlast\n" + Lines(20));
    history->LoadFromFile(Write("blank.htm", "x\n"));
    history->LoadFromFile(page);
    // Each case loads blank.htm and then the page, then clears the entries those loads made, so
    // only entries made by the click are counted.
    history->entries.clear();
    t::ProcessEvents();
    t::MouseDown(history->PaintPanel(), PanelX(1), PanelY(0));
    t::MouseUp(history->PaintPanel(), PanelX(1), PanelY(0));
    EXPECT_EQ(history->entries.size(), c.entries);
    if (c.entries > 0) {
      // An entry that was made records the page being left and its scroll position, 0.
      EXPECT_EQ(history->entries[0], std::make_pair(page, 0));
    }
    EXPECT_EQ(history->CurrentFile(), (dir / c.shown).string());
    // Only the cases that reach the existing anchor end, in either letter case, leave the view
    // scrolled.
    EXPECT_EQ(history->VScrollBarPosition() > 0, c.atAnchor);
  }
}

TEST_F(SelectionTest, AutoScrollStepsEvery100MillisecondsUntilTheButtonComesUp) {
  // A clock that moves only when the test advances it, so timer ticks happen exactly at each
  // Advance.
  cl::testing::ScopedScheduler clock(1000);
  LoadText(Lines(100));
  Press(PanelX(0), PanelY(2));
  Drag(PanelX(3), viewer->Height() + 5);  // just below: small steps
  t::ProcessEvents();
  EXPECT_TRUE(viewer->AutoScrolling());
  const int32_t start = viewer->VScrollBarPosition();
  std::vector<int32_t> steps;
  for (int i = 0; i < 3; ++i) {
    clock.Advance(100);
    t::ProcessEvents();
    steps.push_back(viewer->VScrollBarPosition());
  }
  // While the pointer is just below the viewer, each 100 ms tick scrolls one 16-pixel line.
  EXPECT_EQ(steps, (std::vector<int32_t>{start + 16, start + 32, start + 48}));
  Drag(PanelX(3), viewer->Height() + 40);  // far below: eight lines a step
  clock.Advance(100);
  t::ProcessEvents();
  // Eight lines of 16 pixels is 128 pixels in one step.
  EXPECT_EQ(viewer->VScrollBarPosition(), start + 48 + 128);
  EXPECT_GT(viewer->SelLength(), 0);
  clock.Advance(50);  // not yet due
  t::ProcessEvents();
  EXPECT_EQ(viewer->VScrollBarPosition(), start + 48 + 128);
  Release(PanelX(3), viewer->Height() + 40);
  // Releasing the button ends auto-scroll; the later ticks move nothing.
  EXPECT_FALSE(viewer->AutoScrolling());
  const int32_t stopped = viewer->VScrollBarPosition();
  clock.Advance(500);
  t::ProcessEvents();
  EXPECT_EQ(viewer->VScrollBarPosition(), stopped);
}

TEST_F(SelectionTest, AutoScrollUpStopsAtTheTopAndEndsWithTheViewer) {
  cl::testing::ScopedScheduler clock(1000);
  LoadText(Lines(100));
  viewer->SetVScrollBarPosition(40);
  Press(PanelX(0), PanelY(4));
  // Dragging above the panel scrolls up. Five steps from position 40 reach 0 and stop there while
  // auto-scroll stays on.
  Drag(PanelX(0), -3);
  t::ProcessEvents();
  for (int i = 0; i < 5; ++i) {
    clock.Advance(100);
    t::ProcessEvents();
  }
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
  EXPECT_TRUE(viewer->AutoScrolling());
  // Freed while scrolling: nothing runs on.
  cl::FreeComponent(viewer);
  viewer = nullptr;
  clock.Advance(200);
  t::ProcessEvents();
}

TEST_F(SelectionTest, AutoScrollStopsWhenTheButtonIsLostWithoutARelease) {
  cl::testing::ScopedScheduler clock(1000);
  LoadText(Lines(100));
  Press(PanelX(0), PanelY(2));
  Drag(PanelX(0), viewer->Height() + 5);
  t::ProcessEvents();
  // Losing mouse capture without a mouse-up must end auto-scroll at the next tick, before any step
  // is taken.
  Panel().SetMouseCapture(false);
  clock.Advance(100);
  t::ProcessEvents();
  EXPECT_FALSE(viewer->AutoScrolling());
  EXPECT_EQ(viewer->VScrollBarPosition(), 0);
}

}  // namespace

}  // namespace html
