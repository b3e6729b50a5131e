/*
 * Tests for the root section list as a document model: how sections stack and are found by Y or
 * character position, how a failing section is dropped, and how selections are copied, defaults
 * applied, animations timed, form controls placed, cells configured and print copies made.
 * TestBlock, FakeAnimation and FakeControl are test doubles. TestBlock counts its layouts and
 * records the Y it is asked about. The two fakes append the name of each call to a log string,
 * which the tests compare as a whole sequence. Each test builds a fresh LayoutFixture and lays it
 * out before checking positions, because tops, heights and the timer state are only set by a
 * layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/document/cell_obj.h"
#include "html/document/process_error.h"
#include "platform/core/scheduler.h"
#include "html/testing/document_dump.h"
#include "html/testing/layout_fixture.h"
#include "html/testing/stub_host.h"
#include "platform/core/test_support/scoped_scheduler.h"

namespace html {

namespace {

// A block of fixed height that can register a float, carry a link over its
// paint height, or fail its layout.
class TestBlock : public TSectionBase {
 public:
  // FlowHeight is set here rather than in Layout, so the base layout sees the fixed height on
  // every pass.
  explicit TestBlock(int32_t height, int32_t floatHeight = 0, bool fails = false)
      : floatHeight_(floatHeight), fails_(fails) {
    FlowHeight = height;
  }
  // Used by Clone for the print copy; it carries the float and failure settings, so a cloned
  // failing block would throw again if it were ever laid out.
  TestBlock(TSectionList* master, const TestBlock& source)
      : TSectionBase(master, source), floatHeight_(source.floatHeight_), fails_(source.fails_) {}
  std::unique_ptr<TSectionBase> Clone(TSectionList* master) const override {
    return std::make_unique<TestBlock>(master, *this);
  }
  // The counter is bumped before the throw, so a failing attempt counts too; the failure test
  // relies on this to show the block is tried only once.
  TLayoutResult Layout(cl::TCanvas& canvas, int32_t y, IndentManager& indents, int32_t curs) override {
    ++layouts;
    if (fails_) throw EProcessError("Table has too many Columns");
    if (floatHeight_ > 0) indents.AddFloat(y, 50, 1, floatHeight_);
    const TLayoutResult result = TSectionBase::Layout(canvas, y, indents, curs);
    // Set after the base layout so the block reports the taller of flow and float, e.g. flow 10
    // with float 100 gives a paint height of 100.
    PaintHeight = std::max(FlowHeight, floatHeight_);
    return result;
  }
  // Records the Y it was asked with, so tests can check that the cell passes a position relative
  // to the section's top.
  std::optional<TLinkHit> LinkAt(cl::TCanvas&, int32_t, int32_t y) override {
    hitY = y;
    return TLinkHit{nullptr, std::make_unique<TUrlTarget>("block.htm", "")};
  }
  int layouts = 0;
  int32_t hitY = -1;

 private:
  int32_t floatHeight_;
  bool fails_;
};

class FakeAnimation : public TAnimatedImage {
 public:
  void SetFirstFrame() override { log += "first "; }
  void StopAnimation() override { log += "stop "; }
  void StartAnimation() override { log += "start "; }
  std::optional<cl::TRect> AnimationStep() override {
    log += "step ";
    return std::nullopt;
  }
  std::unique_ptr<TAnimatedImage> CreateCopy() const override { return nullptr; }
  void Draw(cl::TCanvas&, int32_t, int32_t, int32_t, int32_t) override {}
  cl::TBitmap* CurrentFrameBitmap() override { return nullptr; }
  cl::TBitmap* CurrentFrameMask() override { return nullptr; }
  int32_t Width() const override { return 1; }
  int32_t Height() const override { return 1; }
  bool Empty() const override { return false; }
  std::string log;
};

class FakeControl : public TFormControlObj {
 public:
  FakeControl(TSectionList* document, bool focused) : TFormControlObj(document, 0), focused_(focused) {}
  bool HasWindow() const override { return true; }
  int32_t Width() const override { return 20; }
  int32_t Height() const override { return 10; }
  void ShowAt(int32_t x, int32_t y) override { log += "show " + std::to_string(x) + "," + std::to_string(y) + " "; }
  void Hide() override { log += "hide "; }
  void MoveAway() override { log += "away "; }
  bool Focused() const override { return focused_; }
  void FitToFont(cl::TCanvas&) override { log += "fit "; }
  std::string log;

 private:
  bool focused_;
};

TEST(DocumentModel, SectionTopAndSectionAtYStackFlowHeights) {
  LayoutFixture f;
  for (const int32_t h : {10, 20, 30}) f.root.AddSection(std::make_unique<TestBlock>(h));
  // A null section is not added, which is why the count stays at 3.
  f.root.AddSection(nullptr);
  ASSERT_EQ(f.root.Count(), 3);
  f.Layout(300);
  struct Case {
    int n;
    int32_t top;
  };
  // Tops accumulate the flow heights 10 and 20, giving 0, 10 and 30. Indices out of range clamp:
  // -1 gives the first top, and 3 or 99 give the last section's top, 30, not the end at 60.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 10}, Case{2, 30}, Case{3, 30}, Case{99, 30}})
    EXPECT_EQ(f.root.SectionTop(c.n), c.top) << c.n;
  const auto second = f.root.SectionAtY(10);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Section, f.root[1]);
  EXPECT_EQ(second->Top, 10);
  EXPECT_EQ(second->Index, 1);
  const auto third = f.root.SectionAtY(59);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Section, f.root[2]);
  // The third section covers 30 up to 59; 60 is the cell's end and belongs to no section.
  EXPECT_FALSE(f.root.SectionAtY(60));
}

TEST(DocumentModel, ACellIsAtLeastAsTallAsItsFloatsAndLinksReachThePaintHeight) {
  LayoutFixture f;
  auto* floating = new TestBlock(10, 100);
  f.root.AddSection(std::unique_ptr<TSectionBase>(floating));
  f.root.AddSection(std::make_unique<TestBlock>(10));
  // The second block sits at 10..20 in flow, but the first block's float reaches 100, so the
  // cell's height is 100.
  EXPECT_EQ(f.Layout(300), 100);
  // Below the first block's flow but on its float: still its link, asked
  // with the Y inside the section.
  ASSERT_TRUE(f.root.LinkAt(f.Canvas(), 5, 5));
  EXPECT_EQ(floating->hitY, 5);
  // Y 15 is below the first block's flow height of 10 but inside its paint height, so the first
  // block, not the second, answers.
  const auto hit = f.root.LinkAt(f.Canvas(), 5, 15);
  ASSERT_TRUE(hit && hit->UrlTarget);
  EXPECT_EQ(floating->hitY, 15);
  EXPECT_EQ(hit->UrlTarget->Url, "block.htm");
}

TEST(DocumentModel, AFailingSectionIsKeptEmptyAndReportedOnceAfterTheLayout) {
  StubHost host;
  LayoutFixture f(nullptr, &host);
  std::vector<std::string>& reports = host.Errors;
  f.AddText("before");
  auto* failing = new TestBlock(50, 0, true);
  f.root.AddSection(std::unique_ptr<TSectionBase>(failing));
  TSection& after = f.AddText("after");
  const TLayoutResult laid = f.root.Layout(f.Canvas(), 0, 0, 300);
  EXPECT_EQ(reports, std::vector<std::string>{"Table has too many Columns"});
  // The rest lays out; the failed section stays in place with no height.
  EXPECT_EQ(f.root.Count(), 3);
  EXPECT_TRUE(failing->Dropped);
  EXPECT_EQ(failing->FlowHeight, 0);
  // The two text lines give 16 + 16 = 32, and the dropped block adds nothing. "after" starts at
  // character 6, right after the six characters of "before", and ends the cursor at 6 + 5 = 11.
  EXPECT_EQ(laid.Height, 32);
  EXPECT_EQ(after.FirstPos, 6);
  EXPECT_EQ(laid.NextCurs, 11);
  // Later layouts at either width skip the dropped block, so it is never laid out again and
  // nothing is reported again.
  f.Layout(300);
  f.Layout(200);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(failing->layouts, 1);
  // The print copy leaves it out as well, and so reports nothing again.
  TSectionList copy(f.root);
  EXPECT_TRUE(copy[1]->Dropped);
  EXPECT_EQ(copy.Layout(f.Canvas(), 0, 0, 300).Height, 32);
  EXPECT_EQ(reports.size(), 1u);
}

TEST(DocumentModel, WithoutAHandlerProcessErrorsWaitForTheViewer) {
  LayoutFixture f;
  f.root.AddSection(std::make_unique<TestBlock>(50, 0, true));
  f.Layout(300);
  // With no host to receive them, errors stay in ProcessErrors.
  EXPECT_EQ(f.root.ProcessErrors, std::vector<std::string>{"Table has too many Columns"});
}

TEST(DocumentModel, CharAtAndTheEmptySelection) {
  LayoutFixture f;
  f.AddText("abc");
  f.AddText("de");
  f.Layout(300);
  const auto hit = f.root.CharAt(3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Character, 'd');
  EXPECT_EQ(hit->Owner, f.root[1]);
  // Position 5 is the end of "abc" + "de", so no character exists there.
  EXPECT_FALSE(f.root.CharAt(5));  // the cell's end: the sections say no
  EXPECT_FALSE(f.root.CharAt(-1));
  f.root.SelFrom = 2;
  f.root.SelTo = 2;
  EXPECT_EQ(f.root.SelectionLength(), 0);
  bool copied = false;
  f.root.CopySelectionToClipboard([&](std::string_view) { copied = true; });
  EXPECT_FALSE(copied);
  f.root.SelFrom = 1;
  f.root.SelTo = 4;
  std::string clip;
  f.root.CopySelectionToClipboard([&](std::string_view text) { clip = text; });
  // Positions 1..4 take "bc" from the first section, a CR LF for the section break, then "d". The
  // reported length of 5 counts the two break characters.
  EXPECT_EQ(clip, "bc\r\nd");
  EXPECT_EQ(f.root.SelectionLength(), 5);
  EXPECT_EQ(f.root.SelectionSink, nullptr);
}

TEST(DocumentModel, DefaultsCutNamesAndRefreshEveryFont) {
  StubHost host;
  LayoutFixture f(nullptr, &host);
  TSection& text = f.AddText("abc");
  const size_t changes = host.Backgrounds.size();
  f.root.SetDefaults(std::string(40, 'x'), "Courier New", 24, cl::clRed, cl::clGreen, cl::clSilver);
  // A 40-character name is cut to 33 characters.
  EXPECT_EQ(f.root.DefaultFontName, std::string(33, 'x'));
  ASSERT_EQ(host.Backgrounds.size(), changes + 1);
  EXPECT_EQ(host.Backgrounds.back(), cl::clSilver);
  EXPECT_EQ(text.Fonts[0]->RunFont->Size(), 24);
  // The existing section's run font takes the new size and colour; the colour carries the
  // palette-relative flag.
  EXPECT_EQ(text.Fonts[0]->RunFont->Color(), cl::clRed | cl::PaletteRelative);
  EXPECT_EQ(text.BaseFont->Size(), 24);
  f.Layout(300);
  EXPECT_EQ(text.FlowHeight, 32);
}

TEST(DocumentModel, LayoutRestartsAnimationsAndDrawingSwitchesTheTimer) {
  LayoutFixture f;
  FakeAnimation gif;
  f.AddText("x");
  EXPECT_FALSE(f.root.AnimationTimer->Enabled());
  EXPECT_EQ(f.root.AnimationTimer->Interval(), 50u);
  f.Layout(300);
  EXPECT_FALSE(f.root.AnimationTimer->Enabled());
  f.root.AnimatedImages.Add(&gif);
  // Each layout restarts every animation in the order first frame, stop, start, and enables the
  // timer once an animation exists.
  f.Layout(300);
  EXPECT_EQ(gif.log, "first stop start ");
  EXPECT_TRUE(f.root.AnimationTimer->Enabled());
  gif.Drawn = true;
  f.root.Draw(f.Canvas(), {0, 0, 300, 300}, 0, 0, 300);
  // Drawing clears each animation's Drawn flag, so a tick only steps images drawn since the last
  // paint; the two ticks below show both cases.
  EXPECT_FALSE(gif.Drawn);
  EXPECT_TRUE(f.root.AnimationTimer->Enabled());
  gif.log.clear();
  f.root.AnimationTick();
  EXPECT_EQ(gif.log, "");
  gif.Drawn = true;
  f.root.AnimationTick();
  EXPECT_EQ(gif.log, "step ");
  f.root.AnimatedImages.Clear();
}

TEST(DocumentModel, TheTimerStepsDrawnAnimationsEvery50Milliseconds) {
  cl::testing::ScopedScheduler clock(1000);
  {
    LayoutFixture f;
    FakeAnimation gif;
    f.AddText("x");
    f.root.AnimatedImages.Add(&gif);
    f.Layout(300);
    gif.Drawn = true;
    gif.log.clear();
    // The fake clock starts at 1000. At 49 ms nothing is due; the 50 ms interval fires on the next
    // millisecond.
    clock.Advance(49);
    f.root.AnimationTimer->CheckDue();
    EXPECT_EQ(gif.log, "");
    clock.Advance(1);
    f.root.AnimationTimer->CheckDue();
    EXPECT_EQ(gif.log, "step ");
    f.root.AnimatedImages.Clear();
  }
}

TEST(DocumentModel, ControlsOutOfViewHideUnlessTheFocusIsInTheDocument) {
  for (const bool focused : {false, true}) {
    LayoutFixture f;
    auto form = std::make_unique<ThtmlForm>(&f.root);
    auto a = std::make_unique<FakeControl>(&f.root, focused);
    auto b = std::make_unique<FakeControl>(&f.root, false);
    FakeControl* first = a.get();
    FakeControl* second = b.get();
    f.root.AllControls->Add(first);
    f.root.AllControls->Add(second);
    form->InsertControl(std::move(a));
    form->InsertControl(std::move(b));
    f.root.Forms.push_back(std::move(form));
    second->OnScreen = true;
    f.Layout(300);
    // During layout an off-screen control is hidden, but if any control in the document has focus
    // it is moved away instead, so the focus is kept.
    EXPECT_EQ(first->log, focused ? "fit away " : "fit hide ");
    EXPECT_EQ(second->log, "fit ");
    f.root.SetScrollOffset(40);
    EXPECT_FALSE(second->OnScreen);
    EXPECT_TRUE(f.root.ControlsNeedPlacing);
    f.root.Draw(f.Canvas(), {0, 0, 300, 300}, 0, 0, 300);
    EXPECT_FALSE(f.root.ControlsNeedPlacing);
    // The scroll clears OnScreen and only marks placing as needed; the draw does the placing. The
    // second control is unfocused, yet it also moves away when the first one has focus.
    EXPECT_EQ(second->log, focused ? "fit away " : "fit hide ");
  }
}

TEST(DocumentModel, ThePrintCopyHasNoTimerNoControlsAndNoCellBackgrounds) {
  LayoutFixture f;
  f.root.SelFrom = 1;
  f.root.SelTo = 2;
  f.root.ScrollY = 7;
  f.root.SetBackgroundName("back.gif");
  f.AddText("abc def");
  f.Layout(300);
  TAttributeList attributes;
  attributes.Add(LayoutFixture::Attr(BGColorSy, "red"));
  TCellObj cell(&f.root, attributes, 0);
  cell.Cell->AddSection(std::make_unique<TestBlock>(5));
  EXPECT_TRUE(cell.Cell->HasBackground);
  EXPECT_EQ(cell.Cell->CellColor, cl::clRed | cl::PaletteRelative);

  TSectionList copy(f.root);
  // The copy keeps the selection and scroll but has no timer, no control list and no background
  // image name.
  EXPECT_TRUE(copy.IsPrintCopy);
  EXPECT_EQ(copy.AnimationTimer, nullptr);
  EXPECT_EQ(copy.AllControls, nullptr);
  EXPECT_TRUE(copy.BgImageName.empty());
  EXPECT_EQ(copy.SelFrom, 1);
  EXPECT_EQ(copy.ScrollY, 7);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_NE(copy[0], f.root[0]);
  EXPECT_EQ(copy[0]->Document, &copy);
  copy.ScrollY = 0;
  copy.Layout(f.Canvas(), 0, 0, 40);  // lays out and draws without a timer
  EXPECT_EQ(DumpLines(*copy[0]), "0+4@0 4+3@0");
  copy.Draw(f.Canvas(), {0, 0, 300, 300}, 0, 0, 40);
  // A cell copied into the print copy loses its background colour but keeps its sections.
  TCellObj cellCopy(&copy, cell);
  EXPECT_FALSE(cellCopy.Cell->HasBackground);
  EXPECT_EQ(cellCopy.Cell->Count(), 1);
}

TEST(DocumentModel, CellAttributesTakeSpansAndWidthsOnlyInRange) {
  struct Case {
    HtmlSymbol code;
    const char* text;
    int32_t value;
    int32_t colSpan, rowSpan, width;
    bool percent;
    int32_t height;
  };
  // Widths in percent are stored in tenths, so 30% becomes 300. 150% and 0% are rejected and leave
  // no width. A row span of 0 falls back to 1.
  const Case cases[] = {
      {ColSpanSy, "3", 3, 3, 1, 0, false, 0},      {ColSpanSy, "1", 1, 1, 1, 0, false, 0},
      {RowSpanSy, "0", 0, 1, 1, 0, false, 0},      {RowSpanSy, "2", 2, 1, 2, 0, false, 0},
      {WidthSy, "120", 120, 1, 1, 120, false, 0},  {WidthSy, "0", 0, 1, 1, 0, false, 0},
      {WidthSy, "30%", 30, 1, 1, 300, true, 0},    {WidthSy, "150%", 150, 1, 1, 0, false, 0},
      {WidthSy, "0%", 0, 1, 1, 0, false, 0},       {HeightSy, "44", 44, 1, 1, 0, false, 44},
  };
  LayoutFixture f;
  for (const auto& c : cases) {
    TAttributeList attributes;
    attributes.Add(LayoutFixture::Attr(c.code, c.text, c.value));
    const TCellObj cell(&f.root, attributes, 2);
    EXPECT_EQ(cell.ColSpan, c.colSpan) << c.text;
    EXPECT_EQ(cell.RowSpan, c.rowSpan) << c.text;
    EXPECT_EQ(cell.WidthAttr, c.width) << c.text;
    EXPECT_EQ(cell.WidthIsPercent, c.percent) << c.text;
    EXPECT_EQ(cell.HeightAttr, c.height) << c.text;
    EXPECT_EQ(cell.VAlign, 2);
    EXPECT_FALSE(cell.Cell->HasBackground);
  }
}

}  // namespace

}  // namespace html
