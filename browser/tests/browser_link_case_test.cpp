// Names a page writes for its links, frames and pictures, over folders that
// hold several files whose names differ only in case: the file named as
// written is the one used, and only a name that does not exist as written is
// looked up case-blind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/tests/browser_form_fixture.h"
#include "browser/tests/programs_started.h"
#include "html/document/image_obj.h"
#include "html/document/text_section.h"
#include "html/frames/frame.h"
#include "html/frames/frame_set.h"
#include "html/parse/document_parser.h"
#include "platform/gui/test_support/image_fixtures.h"
#include "platform/gui/test_support/message_box_driver.h"

namespace t = cl::testing;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pages in the line format go to the fixture's parser, HTML to the real one.
TParseResult ParseEither(const TParseRequest& request) {
  if (request.Source == TParseRequest::FromFile) {
    const std::string text = request.FileContent ? *request.FileContent : ReadAll(request.FileName);
    if (!text.empty() && text.front() == '<') return ParseDocument(request);
  }
  return ParseLines(request);
}

class BrowserLinkCaseTest : public BrowserFormTest {
 protected:
  BrowserLinkCaseTest() {
    // Several variants, each page titled by the name it has on disk.
    for (const char* name : {"CS/Page.htm", "CS/page.htm", "cs/Page.htm", "One/Only.htm", "Pct/PageA", "Pct/Pagea"})
      Write(name, std::string("#title ") + name + "\nText of " + name + "\n");
    record_ = Doc("ran.txt");
    // Programs that say which of them ran, and with what.
    for (const char* name : {"EX/Run.exe", "EX/run.exe", "ex/Run.exe"}) {
      Write(name, std::string("#!/bin/sh\nprintf '") + name + ":%s|' \"$@\" > '" + record_ + "'\n");
      fs::permissions(Doc(name), fs::perms::owner_all);
    }
  }

  void Write(const std::string& name, const std::string& content) { docs_.Write(name, content); }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) { docs_.Write(name, bytes); }

  // Clicks the link on row `row` of `rows` rows of the active viewer.
  void ClickRow(int row, int rows) {
    TDocViewer& viewer = Active();
    const int x = viewer.MarginWidth() + 2,
              y = viewer.MarginHeight() + (viewer.DocHeight() - 2 * viewer.MarginHeight()) * (2 * row + 1) / (2 * rows);
    t::MouseDown(viewer.PaintPanel(), x, y);
    t::MouseUp(viewer.PaintPanel(), x, y);
    t::ProcessEvents();
  }

  std::string record_;
};

TEST_F(BrowserLinkCaseTest, ALinkOpensTheFileNamedAsWrittenAndFallsBackCaseBlind) {
  struct Case {
    const char* link;
    const char* title;  // the page opened; null: an error box
    std::string box;    // its text
  } const cases[] = {
      {"CS/Page.htm", "CS/Page.htm", ""},
      {"CS/page.htm", "CS/page.htm", ""},
      {"cs/Page.htm", "cs/Page.htm", ""},
      // Not on disk as written: the first match of each part in byte order.
      {"cs/PAGE.htm", "cs/Page.htm", ""},
      {"Cs/page.htm", "CS/page.htm", ""},
      // One variant only.
      {"one/ONLY.HTM", "One/Only.htm", ""},
      {"One/Only.htm#part", "One/Only.htm", ""},
      // A name that ends in an escape, decoded.
      {"Pct/Page%41", "Pct/PageA", ""},
      {"Pct/Page%61", "Pct/Pagea", ""},
      // None: the box names the file as the page wrote it.
      {"Sub%20Dir/Gone_CASE.htm", nullptr, "Can't locate file: " + Doc("Sub Dir/Gone_CASE.htm")},
  };
  std::string page = "#title Links\n";
  for (const Case& c : cases) page += std::string("#link ") + c.link + "|Link\n";
  Write("links.htm", page);
  brw::TBrowserForm& form = Start({Doc("links.htm")});
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    form.OpenDocument(Doc("links.htm"));
    ASSERT_EQ(Active().DocumentTitle(), "Links");
    const t::MessageBoxDriver boxes;
    ClickRow(row++, static_cast<int>(std::size(cases)));
    if (c.title != nullptr) {
      EXPECT_TRUE(boxes.Boxes().empty()) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
      EXPECT_EQ(Active().DocumentTitle(), c.title);
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, c.box);
      EXPECT_EQ(Active().DocumentTitle(), "Links");
    }
  }
}

// Home goes back to the start document from a page whose name differs from
// it only in case.
TEST_F(BrowserLinkCaseTest, HomeFromACaseVariantOfTheStartDocumentLoadsTheStartDocument) {
  Write("CS/Page.htm", "#title CS/Page.htm\n#link page.htm|Variant\n");
  brw::TBrowserForm& form = Start({Doc("CS/Page.htm")});
  ClickRow(0, 1);
  ASSERT_EQ(Active().DocumentTitle(), "CS/page.htm");
  form.Button(brw::tbHome).Click();
  EXPECT_EQ(Active().DocumentTitle(), "CS/Page.htm");
  EXPECT_EQ(form.GetCurrentFile(), Doc("CS/Page.htm"));
}

TEST_F(BrowserLinkCaseTest, AProgramLinkStartsTheProgramNamedAsWritten) {
  struct Case {
    const char* link;
    const char* ran;  // what the program recorded; null: none ran
  } const cases[] = {
      {"EX/Run.exe?arg", "EX/Run.exe:arg|"},
      {"EX/run.exe?arg", "EX/run.exe:arg|"},
      {"ex/Run.exe?arg", "ex/Run.exe:arg|"},
      {"ex/RUN.EXE?x", "ex/Run.exe:x|"},  // only one there: found case-blind
      {"Ex/Run.exe -a", "EX/Run.exe:-a|"},  // none as written: the first in byte order
      {"EX/Gone.exe?arg", nullptr},
  };
  std::string page = "#title Programs\n";
  for (const Case& c : cases) page += std::string("#link ") + c.link + "|Program\n";
  Write("programs.htm", page);
  Start({Doc("programs.htm")});
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    fs::remove(record_);
    {
      const t::MessageBoxDriver boxes;
      const brw::testing::ProgramsStartedMeanwhile started;
      ClickRow(row++, static_cast<int>(std::size(cases)));
      ASSERT_TRUE(started.Ended());
    }
    if (c.ran != nullptr)
      EXPECT_EQ(ReadAll(record_), c.ran);
    else
      EXPECT_FALSE(fs::exists(record_));
    EXPECT_EQ(Active().DocumentTitle(), "Programs");
  }
}

TEST_F(BrowserLinkCaseTest, FrameSourcesAndPicturesAreTheFilesNamedAsWritten) {
  struct Case {
    const char* src;
    const char* title;
  } const frames[] = {
      {"CS/Page.htm", "CS/Page.htm"}, {"CS/page.htm", "CS/page.htm"}, {"cs/Page.htm", "cs/Page.htm"},
      {"one/only.htm", "One/Only.htm"}, {"Pct/Page%41", "Pct/PageA"},
  };
  std::string set = "<HTML><HEAD><TITLE>Frames</TITLE></HEAD><FRAMESET ROWS=\"*,*,*,*,*\">";
  for (std::size_t i = 0; i < std::size(frames); ++i)
    set += "<FRAME NAME=\"f" + std::to_string(i) + "\" SRC=\"" + frames[i].src + "\">";
  Write("frames.htm", set + "</FRAMESET></HTML>");

  // Each picture as wide as tells which file it is.
  const struct {
    const char* name;
    int width;
  } files[] = {{"IMG/Pic.bmp", 11}, {"IMG/pic.bmp", 12}, {"img/Pic.bmp", 13}, {"One/Dot.bmp", 14}};
  for (const auto& f : files)
    Write(f.name, fixtures::Bmp24(f.width, 5, std::vector<fixtures::Rgb>(f.width * 5, {0, 0, 0})));
  const struct {
    const char* src;
    int width;
  } pictures[] = {{"IMG/Pic.bmp", 11}, {"IMG/pic.bmp", 12}, {"img/Pic.bmp", 13},
                  {"img/PIC.BMP", 13}, {"one/DOT.bmp", 14}, {"IMG/Pic.bmp", 11}};
  std::string picturePage = "<TITLE>Pictures</TITLE><P>";
  for (const auto& p : pictures) picturePage += std::string("<IMG SRC=\"") + p.src + "\"> ";
  Write("pictures.htm", picturePage + "</P>");

  brw::TBrowserForm& form = Start({Doc("frames.htm")});
  form.Viewer().DocumentParser = ParseEither;
  form.OpenDocument(Doc("frames.htm"));
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    TFrame* const frame = form.Viewer().CurrentSet().FindFrame("f" + std::to_string(i));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Viewer(), nullptr);
    EXPECT_EQ(frame->Viewer()->DocumentTitle(), frames[i].title) << frames[i].src;
  }

  form.OpenDocument(Doc("pictures.htm"));
  ASSERT_EQ(Active().DocumentTitle(), "Pictures");
  std::vector<int> widths;
  for (const auto& section : Active().SectionList())
    if (auto* text = dynamic_cast<TSection*>(section.get()))
      for (int i = 0; i < text->Images.Count(); ++i) widths.push_back(text->Images[i]->ObjWidth);
  std::vector<int> expected;
  for (const auto& p : pictures) expected.push_back(p.width);
  EXPECT_EQ(widths, expected);
}

}  // namespace
