// A paint asks only the sections that reach into its clip to draw: the cost
// of a screen does not grow with the document below and above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "html/testing/layout_fixture.h"

namespace html {
namespace {

// A section of a given flow height that paints down to reach below its top
// (a float hangs below its own section), and notes each Draw call.
class NotedSection : public TSectionBase {
 public:
  NotedSection(int32_t height, int32_t reach, std::vector<int>& drawn, int index)
      : height_(height), reach_(reach), drawn_(drawn), index_(index) {}
  TLayoutResult Layout(cl::TCanvas&, int32_t y, IndentManager&, int32_t curs) override {
    PlacedY = y;
    FlowHeight = height_;
    PaintHeight = reach_;
    return {height_, 0, curs};
  }
  int32_t Draw(cl::TCanvas& canvas, const cl::TRect& clip, IndentManager& indents, int32_t x, int32_t y) override {
    drawn_.push_back(index_);
    drawnAt = y;
    return TSectionBase::Draw(canvas, clip, indents, x, y);
  }
  int32_t drawnAt = -1;

 private:
  int32_t height_, reach_;
  std::vector<int>& drawn_;
  int index_;
};

struct Document {
  LayoutFixture f;
  std::vector<int> drawn;
  std::vector<NotedSection*> sections;
  int32_t height = 0;

  // count sections of 20 pixels; reaches gives some of them a longer reach.
  Document(int count, const std::vector<std::pair<int, int32_t>>& reaches) {
    for (int i = 0; i < count; ++i) {
      int32_t reach = 20;
      for (const auto& [index, r] : reaches)
        if (index == i) reach = r;
      auto section = std::make_unique<NotedSection>(20, reach, drawn, i);
      sections.push_back(section.get());
      f.root.AddSection(std::move(section));
    }
    height = f.root.Layout(f.Canvas(), 5, 0, 300).Height;
  }
};

TEST(CellDraw, OnlyTheSectionsReachingIntoTheClipAreAskedToDraw) {
  struct Case {
    const char* name;
    int count;
    std::vector<std::pair<int, int32_t>> reaches;  // section, paint height
    int32_t scroll;
    cl::TRect clip;
    std::vector<int> drawn;
  } const cases[] = {
      // Section i stands at 5 + 20 i.
      {"the middle of a long document", 100000, {}, 1000000, {0, 0, 300, 50}, {49999, 50000, 50001, 50002}},
      {"the first screen", 100000, {}, 0, {0, 0, 300, 50}, {0, 1, 2}},
      {"the last screen", 100000, {}, 2000000 - 45, {0, 0, 300, 50}, {99997, 99998, 99999}},
      {"a section ending at the clip's top", 1000, {}, 0, {0, 65, 300, 70}, {2, 3}},
      {"a float reaching from far above", 1000, {{10, 700}}, 600, {0, 0, 300, 20}, {10, 29, 30}},
      {"a float ending just above", 1000, {{10, 380}}, 600, {0, 0, 300, 20}, {29, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document d(c.count, c.reaches);
    d.f.root.ScrollY = c.scroll;
    const int32_t bottom = d.f.root.Draw(d.f.Canvas(), c.clip, 0, 5, 300);
    EXPECT_EQ(d.drawn, c.drawn);
    // The document's bottom as a walk through every section gives it.
    EXPECT_EQ(bottom, 5 + 20 * c.count);
    for (const int i : d.drawn) EXPECT_EQ(d.sections[static_cast<size_t>(i)]->drawnAt, 5 + 20 * i);
  }
}

TEST(CellDraw, SectionsAddedSinceTheLayoutAreAllWalked) {
  Document d(50, {});
  d.f.root.AddSection(std::make_unique<NotedSection>(20, 20, d.drawn, 50));
  d.f.root.ScrollY = 500;
  d.f.root.Draw(d.f.Canvas(), {0, 0, 300, 20}, 0, 5, 300);
  EXPECT_EQ(d.drawn.size(), 51u);
}

TEST(CellDraw, ACellDrawnElsewhereThanItWasLaidOutWalksItsSections) {
  Document d(50, {});
  d.f.root.ScrollY = 500;
  d.f.root.Draw(d.f.Canvas(), {0, 0, 300, 20}, 0, 105, 300);
  EXPECT_EQ(d.drawn.size(), 50u);
  // Each placed where this draw put it.
  EXPECT_EQ(d.sections[49]->PlacedY, 105 + 20 * 49);
}

}  // namespace
}  // namespace html
