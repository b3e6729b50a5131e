// Printing a long document to a PDF file: the viewer's print run (a copy of
// the document laid out for the page, drawn page by page) against Qt's
// QTextDocument::print of the same HTML, both to a PDF file at 300 dpi.
#include <QApplication>
#include <QPrinter>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "bench/bench_words.h"
#include "html/parse/document_parser.h"
#include "html/print/document_print.h"
#include "html/viewer/doc_viewer.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/printer.h"

using namespace html;

namespace {

// Each printer's time is the best of this many runs, so one slow run does not count.
constexpr int kRuns = 3;

// About 200 printed pages: prose, a long table and preformatted text, a
// third each.
std::string Document() {
  // Builds about 200 pages of HTML in three parts. There are 560 paragraphs of 70 words each, and
  // in every paragraph words 10 to 13 are bold, since the tag opens before word 10 and closes
  // before word 14. Then comes a bordered table of 2800 rows of four two-word cells. Last is a PRE
  // block of 4500 lines, each its number followed by eight words.
  bench::WordStream words;
  std::string html = "<HTML><HEAD><TITLE>Benchmark</TITLE></HEAD><BODY>";
  for (int p = 0; p < 560; ++p) {
    html += "<P>";
    for (int w = 0; w < 70; ++w) {
      if (w == 10) html += "<B>";
      if (w == 14) html += "</B>";
      html += words.Next();
      html += ' ';
    }
    html += "</P>\n";
  }
  html += "<TABLE BORDER=1>";
  for (int r = 0; r < 2800; ++r) {
    html += "<TR>";
    for (int c = 0; c < 4; ++c) {
      html += "<TD>";
      html += words.Next();
      html += ' ';
      html += words.Next();
      html += "</TD>";
    }
    html += "</TR>\n";
  }
  html += "</TABLE><PRE>";
  for (int l = 0; l < 4500; ++l) {
    html += std::to_string(l);
    for (int w = 0; w < 8; ++w) {
      html += ' ';
      html += words.Next();
    }
    html += '\n';
  }
  return html + "</PRE></BODY></HTML>";
}

// Reads the page count that pdfinfo reports for the file. It returns -1 when pdfinfo cannot be run
// or prints no line starting with "Pages:".
int Pages(const std::string& pdf) {
  const std::string command = "pdfinfo '" + pdf + "' 2>/dev/null";
  // The pclose deleter closes the pipe on every return. A failed popen leaves the pointer null, so
  // the loop never runs and the result is -1.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char line[256];
  // A line "Pages:  200" gives 200: the parse starts six characters in, and atoi skips the spaces.
  while (pipe && fgets(line, sizeof line, pipe.get()) != nullptr)
    if (std::string(line).rfind("Pages:", 0) == 0) return std::atoi(line + 6);
  return -1;
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cl::EnsureQtApplication();
  bench::ScratchFolder dir("bench_print");
  // Any value of the variable, even an empty one, calls Keep on the scratch folder.
  if (std::getenv("BENCH_PRINT_KEEP") != nullptr) dir.Keep();
  const std::string html = Document();
  const std::string source = (dir / "long.htm").string();
  // These same bytes are given to QTextDocument further down, so both printers work from one HTML
  // text.
  std::ofstream(source, std::ios::binary) << html;

  cl::TForm form(nullptr);
  form.SetBounds(0, 0, 800, 600);
  TDocViewer* const viewer = cl::Make<TDocViewer>(form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, 800, 600);
  form.Show();
  cl::Application().ProcessMessages();
  bench::Must("loading " + source, [&] { viewer->LoadFromFile(source); });
  cl::Application().ProcessMessages();
  // A document taller than the 600-pixel view shows that the load worked, beyond producing an
  // empty page.
  bench::Require(viewer->DocHeight() > 600, "the document did not open: " + source);

  const std::string ourPdf = (dir / "ours.pdf").string();
  cl::Printer().SetOutputFileName(ourPdf);
  double ours = 0;
  // The page range 1 to 9999 covers the whole document, which is about 200 pages.
  bench::Must("printing", [&] { ours = bench::BestOf(kRuns, [&] { PrintDocument(*viewer, 1, 9999); }); });

  const std::string qtPdf = (dir / "qt.pdf").string();
  QTextDocument document;
  // fromLatin1 maps each byte to one character, so the document is converted only once, outside
  // the timed runs.
  document.setHtml(QString::fromLatin1(html.data(), static_cast<qsizetype>(html.size())));
  // The printer is built inside each run, so its setup is timed together with the print and every
  // run writes the PDF again.
  const double qt = bench::BestOf(kRuns, [&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setOutputFileName(QString::fromStdString(qtPdf));
    document.print(&printer);
  });

  // This overload of file_size does not throw. On failure it sets noSize, and that is checked
  // before the size is used.
  std::error_code noSize;
  const std::uintmax_t ourBytes = std::filesystem::file_size(ourPdf, noSize);
  bench::Require(!noSize && ourBytes > 0, "the print run wrote no PDF");
  const std::uintmax_t qtBytes = std::filesystem::file_size(qtPdf, noSize);
  bench::Require(!noSize && qtBytes > 0, "Qt wrote no PDF");
  // Without pdfinfo the pages are not counted (-1); a PDF it counts holds some.
  const int ourPages = Pages(ourPdf), qtPages = Pages(qtPdf);
  // Only a count of 0 fails here; -1, meaning nothing was counted, passes.
  bench::Require(ourPages != 0 && qtPages != 0, "a PDF holds no page");

  bench::PrintClock(kRuns);
  std::printf("%-10s %8s %10s %12s\n", "printer", "pages", "ms", "PDF bytes");
  // %ju matches std::uintmax_t.
  std::printf("%-10s %8d %10.1f %12ju\n", "ours", ourPages, ours * 1000, ourBytes);
  std::printf("%-10s %8d %10.1f %12ju\n", "Qt", qtPages, qt * 1000, qtBytes);
  // The ratio is below 1 when ours is faster: for example, 500 ms against 1000 ms gives 0.50.
  std::printf("RATIO print_200_pages_vs_qt %.2f\n", ours / qt);
  return 0;
}
