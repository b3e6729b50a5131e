/*
 * Checks the viewer's own history through History(): loads from files record entries newest first,
 * up to the limit SetHistoryMaxCount sets, and OnHistoryChange fires once for each recorded move.
 * The fixture counts those events and writes titled pages of 60 lines. Each test loads documents,
 * then reads the parallel Files, Titles and Positions lists, the Index of the current entry and
 * the event count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/testing/viewer_fixture.h"

namespace html {

namespace {

// The viewer's own history: newest first, limited, with one change event
// per recorded move.
class ViewerHistoryTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // Every event must come from this viewer. The count lets each case compare events with the
    // moves it expects.
    viewer->OnHistoryChange = [this](cl::TObject* sender) {
      EXPECT_EQ(sender, viewer);
      ++changes;
    };
  }
  // Copies the history's file names into a vector, so EXPECT_EQ can compare and print them.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (int i = 0; i < viewer->History().Files.Count(); ++i) files.push_back(viewer->History().Files[i]);
    return files;
  }
  // The same name always writes the same content to the same path, so calling Page again just
  // gives back that document's path.
  std::string Page(const std::string& name) { return Write(name + ".htm", "#title " + name + "\n" + Lines(60)); }

  int changes = 0;
};

TEST_F(ViewerHistoryTest, LoadsRecordUpToTheLimitNewestFirst) {
  struct Case {
    int limit;
    std::vector<std::string> loads;
    std::vector<std::string> files;  // History afterwards, index 0 first
    int changes;
  };
  // Limit 3 with loads A, B, C, D makes four moves and four events, and A falls off the end,
  // leaving D, C, B. Limit 0 records nothing and fires nothing.
  const Case cases[] = {
      {0, {"A", "B", "C", "D"}, {}, 0},
      {3, {"A", "B", "C", "D"}, {"D", "C", "B"}, 4},
      {3, {"A"}, {"A"}, 1},
      // The same file again at the same place is no move.
      {3, {"A", "A"}, {"A"}, 1},
      {5, {"A", "B", "A"}, {"A", "B", "A"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // A fresh viewer for each case.
    ViewerHistoryTest::TearDown();
    SetUp();
    // The member keeps its value across SetUp, so it is reset here.
    changes = 0;
    viewer->SetHistoryMaxCount(c.limit);
    for (const std::string& name : c.loads) viewer->LoadFromFile(Page(name));
    std::vector<std::string> expected;
    // History holds full paths, so the expected names are joined to the fixture's directory.
    for (const std::string& name : c.files) expected.push_back((dir / (name + ".htm")).string());
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(viewer->History().Titles.Count(), viewer->History().Files.Count());
    EXPECT_EQ(static_cast<int>(viewer->History().Positions.size()), viewer->History().Files.Count());
    EXPECT_EQ(viewer->History().Index, 0);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(ViewerHistoryTest, TheEntryLeftKeepsItsTitlePlaceAndKind) {
  viewer->SetHistoryMaxCount(5);
  const std::string a = Page("A");
  viewer->LoadFromFile(a);
  // Moving off the top gives a nonzero place, which the entry left must keep.
  viewer->SetPosition(3);
  const int32_t left = viewer->Position();
  ASSERT_NE(left, 0);
  const std::string notes = Write("notes.txt", "plain\n");
  viewer->LoadTextFile(notes);
  ASSERT_EQ(viewer->History().Files.Count(), 2);
  EXPECT_EQ(viewer->History().Files[0], notes);
  EXPECT_EQ(viewer->History().Positions[0].FileType, ftText);
  EXPECT_EQ(viewer->History().Files[1], a);
  EXPECT_EQ(viewer->History().Titles[1], "A");
  EXPECT_EQ(viewer->History().Positions[1].Pos, left);
  EXPECT_EQ(viewer->History().Positions[1].FileType, ftHTML);
  // The same name as another kind is another document.
  viewer->LoadImageFile(notes);
  // A third entry even though the file name is already there.
  EXPECT_EQ(viewer->History().Files.Count(), 3);
  EXPECT_EQ(viewer->History().Positions[0].FileType, ftImage);
}

TEST_F(ViewerHistoryTest, AMoveAfterAStepBackDropsTheNewerEntries) {
  viewer->SetHistoryMaxCount(5);
  for (const char* name : {"A", "B", "C"}) viewer->LoadFromFile(Page(name));
  // The owner says the document shown stands at entry 1: the entry newer
  // than it goes, and entry 1 records the document left.
  viewer->History().Index = 1;
  viewer->LoadFromFile(Page("D"));
  // With entries C, B, A and Index 1, C is dropped, entry 1 becomes C (the document left), and D
  // goes in front.
  EXPECT_EQ(Files(), (std::vector<std::string>{Page("D"), Page("C"), Page("A")}));
  EXPECT_EQ(viewer->History().Index, 0);
}

TEST_F(ViewerHistoryTest, LoweringTheLimitEmptiesTheHistoryAndRaisingItKeepsIt) {
  viewer->SetHistoryMaxCount(10);
  for (const char* name : {"A", "B", "C"}) viewer->LoadFromFile(Page(name));
  viewer->SetHistoryMaxCount(20);
  EXPECT_EQ(viewer->History().Files.Count(), 3);
  changes = 0;
  // A step to -1 and back still leaves three entries. Only the drop to 5 empties the lists, with
  // one event.
  viewer->SetHistoryMaxCount(-1);
  viewer->SetHistoryMaxCount(20);
  EXPECT_EQ(viewer->History().Files.Count(), 3);
  viewer->SetHistoryMaxCount(5);
  EXPECT_EQ(viewer->HistoryMaxCount(), 5);
  EXPECT_EQ(viewer->History().Files.Count(), 0);
  EXPECT_TRUE(viewer->History().Positions.empty());
  EXPECT_EQ(changes, 1);
  viewer->ClearHistory();  // nothing there: no event
  EXPECT_EQ(changes, 1);
}

TEST_F(ViewerHistoryTest, MemoryLoadsAndRefusedLoadsMakeNoEntry) {
  viewer->SetHistoryMaxCount(5);
  LoadText("from memory\n");
  viewer->LoadFromFile("");
  // A missing file throws, and like the memory load and the empty name, it adds no entry and fires
  // no event.
  EXPECT_THROW(viewer->LoadFromFile((dir / "missing.htm").string()), cl::Exception);
  EXPECT_EQ(viewer->History().Files.Count(), 0);
  EXPECT_EQ(changes, 0);
}

}  // namespace

}  // namespace html
