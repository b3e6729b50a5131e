// A navigation bar of the shape documentation generators put at the top of
// every page, laid out in the browser's window at the widths users have:
// its columns neither overlap nor fall below their longest word.
#include <gtest/gtest.h>

#include <string>

#include "browser/tests/browser_form_fixture.h"
#include "html/document/table.h"
#include "html/parse/document_parser.h"

namespace {

// A full-width table of three rows: a nested bar of eight linked words over
// two columns beside a cell spanning all rows, then two rows of two cells
// of words joined by no-break spaces, in a smaller font when `small`.
std::string NavigationBar(bool small) {
  const std::string open = small ? "<FONT SIZE=\"-2\">" : "", close = small ? "</FONT>" : "";
  std::string bar = "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"3\"><TR ALIGN=\"center\" VALIGN=\"top\">";
  for (const char* word : {"Contents", "Group", "Entry", "Users", "Outline", "Retired", "Register", "Guide"})
    bar += std::string("<TD BGCOLOR=\"#EEEEFF\"><A HREF=\"x.htm\"><B>") + word + "</B></A>&nbsp;</TD>";
  bar += "</TR></TABLE>";
  return "<HTML><HEAD><TITLE>Bar</TITLE></HEAD><BODY>"
         "<TABLE BORDER=\"0\" WIDTH=\"100%\" CELLPADDING=\"1\" CELLSPACING=\"0\">"
         "<TR><TD COLSPAN=2 BGCOLOR=\"#EEEEFF\">" + bar + "</TD>"
         "<TD ALIGN=\"right\" VALIGN=\"top\" ROWSPAN=3><EM>Toolkit Manual<BR>Edition 3.2</EM></TD></TR>"
         "<TR><TD>" + open + "&nbsp;<A HREF=\"p.htm\"><B>EARLIER ENTRY</B></A>&nbsp;\n"
         "&nbsp;<A HREF=\"n.htm\"><B>LATER ENTRY</B></A>" + close + "</TD>"
         "<TD>" + open + "<A HREF=\"f.htm\"><B>PANES</B></A> &nbsp;\n"
         "&nbsp;<A HREF=\"b.htm\"><B>NO PANES</B></A> &nbsp;\n"
         "<NOSCRIPT><A HREF=\"all.htm\"><B>Every Single Entry</B></A></NOSCRIPT>" + close + "</TD></TR>"
         "<TR><TD VALIGN=\"top\">" + open +
         "OVERVIEW:&nbsp;<A HREF=\"#a\">INNER</A>&nbsp;|&nbsp;<A HREF=\"#b\">VALUE</A>&nbsp;|&nbsp;"
         "<A HREF=\"#c\">MAKER</A>&nbsp;|&nbsp;<A HREF=\"#d\">ACTION</A>" + close + "</TD>"
         "<TD VALIGN=\"top\">" + open +
         "DETAILS:&nbsp;<A HREF=\"#e\">VALUE</A>&nbsp;|&nbsp;<A HREF=\"#f\">MAKER</A>&nbsp;|&nbsp;"
         "<A HREF=\"#g\">ACTION</A>" + close + "</TD></TR></TABLE><HR><P>Body text.</P></BODY></HTML>";
}

class BrowserTableLayoutTest : public BrowserFormTest {};

TEST_F(BrowserTableLayoutTest, ANavigationBarsCellsNeitherOverlapNorFallBelowTheirLongestWordAtAnyWidth) {
  windir_.Write("win.ini", "[Brannik]\nBRWSFormWS=0\nBRWSFormPos=0,0,500,600\n");
  brw::TBrowserForm& form = Start({});
  form.Viewer().DocumentParser = ParseDocument;
  for (const bool small : {true, false}) {
    SCOPED_TRACE(small ? "in the small font" : "in the normal font");
    docs_.Write("bar.htm", NavigationBar(small));
    form.OpenDocument(Doc("bar.htm"));
    ASSERT_EQ(form.Caption(), "Bar");
    for (const int width : {500, 640, 760, 1000, 1600}) {
      SCOPED_TRACE(width);
      form.SetBounds(0, 0, width, 600);
      cl::testing::ProcessEvents();
      TDocViewer& viewer = Active();
      ThtmlTable* table = nullptr;
      for (const auto& section : viewer.SectionList())
        if ((table = dynamic_cast<ThtmlTable*>(section.get())) != nullptr) break;
      ASSERT_NE(table, nullptr);
      ASSERT_EQ(table->NumCols, 3);
      const int padding = table->CellPadding, spacing = table->CellSpacing;
      for (std::size_t r = 0; r < table->Rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        int x = table->DrawX, lastRight = table->DrawX;
        for (std::size_t c = 0; c < table->Rows[r]->Cells.size(); ++c) {
          const TCellObj* cell = table->Rows[r]->Cells[c].get();
          if (cell != nullptr) {
            SCOPED_TRACE("cell in column " + std::to_string(c + 1));
            // Its content box, where its text is laid out and drawn.
            const int left = x + spacing + padding, right = x + cell->SpanWidth - padding;
            EXPECT_GE(left, lastRight) << "overlaps the cell before";
            const int longestWord = cell->Cell->MeasureWidths(viewer.PaintPanel().Canvas()).Min;
            EXPECT_GE(right - left, longestWord);
            lastRight = right;
          }
          x += table->Widths[c];
        }
      }
    }
  }
}

}  // namespace
