/*
 * Drives a cl::TPrinter through BeginDoc, NewPage, EndDoc and Abort, and checks what reaches the
 * output: the pages, title and text of a PDF file, the jobs a recording device sees, the size and
 * offset queries, and the errors raised for calls made out of order. The PrinterTest fixture gives
 * each test a fresh temporary directory and points its own printer at out.pdf inside it, so a test
 * inspects that file and directory once the job ends. Further tests check how an aborted job
 * treats a file already there, and how a document title becomes a default file name.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/test_support/pdf_reader.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/gui/printer.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/recording_printer.h"

namespace {

namespace t = cl::testing;

// Each test gets its own printer and its own temporary directory, so PDF files from one test never
// meet another's.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t::EnsureGuiTestApplication();
    // dir is built before SetUp runs, so its path is ready to name the output file.
    pdf = dir / "out.pdf";
    // Only a printer given an output file name writes PDF; the tests below read this path back.
    printer.SetOutputFileName(pdf);
  }
  const t::TempDirectory dir;
  std::string pdf;
  cl::TPrinter printer;
};

// A device that takes no further page (its spooler out of room) fails the
// page break with the printer's error, instead of letting the next page's
// drawing go nowhere; the job stays for the caller to abort.
TEST(Printer, ANewPageTheDeviceRefusesFailsTheJob) {
  // Uses the shared cl::Printer() rather than the fixture, and expects the recorder to see its
  // jobs.
  t::EnsureGuiTestApplication();
  t::RecordingPrinter recorder;
  // The device takes one page, so the first page break is the one it refuses.
  recorder.PagesTaken = 1;
  cl::TPrinter& printer = cl::Printer();
  printer.BeginDoc();
  printer.Canvas().TextOut(10, 10, "strana");
  try {
    printer.NewPage();
    ADD_FAILURE() << "the page break went through";
  } catch (const cl::EPrinter& error) {
    EXPECT_EQ(error.Message(), "Printer selected is not valid");
  }
  // A refused page break leaves the job open: Printing stays true until the caller aborts.
  EXPECT_TRUE(printer.Printing());
  printer.Abort();
  ASSERT_EQ(recorder.Jobs.size(), 1u);
  // Only the first page was taken, and the abort is recorded on the job.
  EXPECT_EQ(recorder.Jobs[0].Pages.size(), 1u);
  EXPECT_TRUE(recorder.Jobs[0].Aborted);
}

TEST_F(PrinterTest, PagesGoIntoThePdfFileWithTheirText) {
  // The title is 41 characters; the checks below expect only its first 31 in the PDF's metadata.
  printer.Title = "A title longer than thirty-one characters";
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  EXPECT_EQ(printer.PageNumber(), 1);
  // The text is in the one-byte code page; the PDF text read back below holds the same letters in
  // UTF-8.
  printer.Canvas().TextOut(100, 100, "prvn\xed strana");
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.Canvas().TextOut(100, 100, "druh\xe1 strana");
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  // After EndDoc the page number falls back to 0.
  EXPECT_EQ(printer.PageNumber(), 0);
  const std::string info = t::PdfInfo(pdf);
  EXPECT_EQ(t::PdfPageCount(pdf), 2) << info;
  EXPECT_NE(info.find("A title longer than thirty-one "), std::string::npos) << info;
  // The 32-character prefix must be absent, so the title stops at exactly 31 characters.
  EXPECT_EQ(info.find("A title longer than thirty-one c"), std::string::npos) << info;
  const std::string text = t::PdfText(pdf);
  EXPECT_NE(text.find("prvn\xc3\xad strana"), std::string::npos) << text;
  EXPECT_NE(text.find("druh\xc3\xa1 strana"), std::string::npos) << text;
}

TEST_F(PrinterTest, PageAndPaperAnswerTheSizeAndOffsetQueries) {
  // The resolution is set before any query, so every size below is in 300-dpi pixels.
  printer.SetResolution(300);
  const cl::TSize paper = printer.PhysicalPageSize();
  const cl::TPoint offset = printer.PrintingOffset();
  EXPECT_GT(paper.cx, 2000);  // A4 or Letter at 300 dpi: about 2480 or 2550
  EXPECT_GT(paper.cy, 3000);
  EXPECT_GE(offset.X, 0);
  EXPECT_GE(offset.Y, 0);
  // The printable area plus its offset must fit within the physical paper on each axis.
  EXPECT_LE(printer.PageWidth() + offset.X, paper.cx);
  EXPECT_LE(printer.PageHeight() + offset.Y, paper.cy);
  printer.BeginDoc();
  EXPECT_EQ(printer.Canvas().PixelsPerInch(), 300);
  EXPECT_TRUE(printer.Canvas().IsPrinter());
  printer.EndDoc();
}

TEST_F(PrinterTest, CallsOutOfOrderRaiseThePrinterErrors) {
  // Before BeginDoc, NewPage, EndDoc and even reading Canvas all throw EPrinter.
  EXPECT_THROW(printer.NewPage(), cl::EPrinter);
  EXPECT_THROW(printer.EndDoc(), cl::EPrinter);
  EXPECT_THROW(printer.Canvas(), cl::EPrinter);
  printer.BeginDoc();
  try {
    printer.BeginDoc();
    ADD_FAILURE() << "a second BeginDoc";
  } catch (const cl::EPrinter& error) {
    EXPECT_EQ(error.Message(), "Printing in progress");
  }
  // Abort ends the job without EndDoc, leaving Aborted true and Printing false.
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(printer.Printing());
  try {
    printer.NewPage();
  } catch (const cl::EPrinter& error) {
    EXPECT_EQ(error.Message(), "Printer is not currently printing");
  }
}

}  // namespace

namespace {

// Returns the whole file in 256-byte reads; a file that cannot be opened gives an empty string,
// the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return text;
  std::array<char, 256> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) text.append(buffer.data(), n);
  return text;
}

TEST_F(PrinterTest, AnAbortedPdfJobLeavesNoFileAndAnOldOneAsItWas) {
  printer.BeginDoc();
  printer.Canvas().TextOut(100, 100, "zru\x9a" "eno");
  printer.Abort();
  // An aborted job removes its output, and the directory count of 0 shows that no temporary file
  // remains either.
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0) << "a part file stayed behind";

  {
    // The inner scope closes this file before BeginDoc, so the old contents are on disk.
    std::unique_ptr<FILE, int (*)(FILE*)> old(std::fopen(pdf.c_str(), "wb"), std::fclose);
    std::fputs("old contents", old.get());
  }
  printer.BeginDoc();
  printer.Canvas().TextOut(100, 100, "nov\xe9 text");
  // The job writes beside the file until it ends.
  EXPECT_EQ(ReadFile(pdf), "old contents");
  printer.Abort();
  EXPECT_EQ(ReadFile(pdf), "old contents");
  // A job that ends with EndDoc replaces the old file, even with no drawing on its page.
  printer.BeginDoc();
  printer.EndDoc();
  // rfind from position 0 is a prefix test: the file must start with the PDF header.
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
  // Exactly one entry: the finished PDF, with no leftover temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(PrinterTest, ThinLinesPrintAsRunsNotAsSinglePixels) {
  printer.BeginDoc();
  cl::TCanvas& canvas = printer.Canvas();
  // 200 rounds draw 400 lines: horizontal ones 2000 pixels long and 5 pixels apart, and vertical
  // ones 2000 pixels tall.
  for (int i = 0; i < 200; ++i) {
    canvas.MoveTo(10, 10 + 5 * i);
    canvas.LineTo(2010, 10 + 5 * i);
    canvas.MoveTo(10 + 5 * i, 1100);
    canvas.LineTo(10 + 5 * i, 3100);
  }
  printer.EndDoc();
  // 400 lines of 2000 pixels: a few bytes each as runs, megabytes as points.
  EXPECT_LT(std::filesystem::file_size(pdf), 40000u);
}

TEST_F(PrinterTest, ContextsAnswerTheDeviceQueriesOfTheSelection) {
  printer.SetResolution(300);
  // false asks for an information context, which answers device queries but cannot print.
  const std::unique_ptr<cl::TPrinterContext> ic = printer.CreateContext(false);
  ASSERT_NE(ic, nullptr);
  EXPECT_FALSE(ic->IsDevice());
  EXPECT_EQ(ic->DeviceCaps(win::LOGPIXELSX), 300);
  EXPECT_EQ(ic->DeviceCaps(win::LOGPIXELSY), 300);
  // HORZRES and VERTRES must equal the printable page size the printer reports.
  EXPECT_EQ(ic->DeviceCaps(win::HORZRES), printer.PageWidth());
  EXPECT_EQ(ic->DeviceCaps(win::VERTRES), printer.PageHeight());
  EXPECT_TRUE(ic->EscapeSupported(win::GETPHYSPAGESIZE));
  EXPECT_TRUE(ic->EscapeSupported(win::GETPRINTINGOFFSET));
  EXPECT_EQ(ic->PhysicalPageSize().cx, printer.PhysicalPageSize().cx);
  EXPECT_EQ(ic->PrintingOffset().Y, printer.PrintingOffset().Y);
  EXPECT_TRUE(ic->Canvas().IsPrinter());
  EXPECT_FALSE(ic->StartDoc("x")) << "an information context prints nothing";
  // Text measures the same as on the screen: the fonts are 96-dpi pixels.
  EXPECT_EQ(ic->Canvas().TextWidth("abc"), cl::TCanvas::CreateCompatible()->TextWidth("abc"));

  // With no output file name, a PDF-only setup has nothing to write to.
  printer.SetOutputFileName("");
  // Run only when a single printer is listed, the case where the comment below expects it to be
  // the PDF output.
  if (printer.Printers().size() == 1) {
    EXPECT_EQ(printer.CreateContext(true), nullptr) << "a PDF file without a name";
  }
}

TEST(DefaultPrintFileName, NamesTheFileAfterTheTitle) {
  struct Case {
    const char* title;
    const char* name;
  } const cases[] = {
      {"Cen\xedk 2024", "Cen\xc3\xadk 2024.pdf"},  // code page 1250 in, a native name out
      {"", "document.pdf"},
      {"  ", "document.pdf"},
      {"a/b\\c", "a_b_c.pdf"},
      {"..", "document.pdf"},
  };
  // Empty, blank and ".." titles fall back to "document"; slashes and backslashes become
  // underscores; ".pdf" is appended.
  for (const Case& c : cases) {
    EXPECT_EQ(cl::DefaultPrintFileName("/tmp/x", c.title), std::string("/tmp/x/") + c.name) << c.title;
  }
}

}  // namespace
