/*
 * Tests TViewPrinter against a recording printer: measuring opens an information context, BeginDoc
 * replaces it with a device context, and out-of-order calls raise the printer's messages. Further
 * cases cover the 31-character spooler title, a page the device refuses, abort versus destruction,
 * and the current-printer slot. The last two tests use the real printer's PDF output to check how
 * file failures surface. ErrorOf turns a thrown cl::Exception into its message and yields an empty
 * string when nothing throws, so each case compares one string.
 */
#include "html/print/view_printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/test_support/temp_directory.h"
#include "platform/gui/printer.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/recording_printer.h"

namespace html {
namespace {

using State = TViewPrinter::TState;

class ViewPrinterTest : public ::testing::Test {
 protected:
  // The GUI application must exist before any printer context is made.
  void SetUp() override { cl::testing::EnsureGuiTestApplication(); }
  cl::testing::RecordingPrinter recorder;
};

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const cl::Exception& error) {
    return error.Message();
  }
  return "";
}

TEST_F(ViewPrinterTest, MeasuringOpensAnInformationContextThatTheJobReplaces) {
  TViewPrinter printer;
  EXPECT_EQ(printer.State(), State::NoContext);
  EXPECT_EQ(printer.PageWidth(), 940);
  EXPECT_EQ(printer.PageHeight(), 1320);
  EXPECT_EQ(printer.State(), State::Information);
  printer.BeginDoc();
  EXPECT_EQ(printer.State(), State::Device);
  // Each context made is recorded by whether it is a device context: false for the measuring one,
  // then true for the one BeginDoc makes in its place.
  EXPECT_EQ(recorder.Contexts, (std::vector<bool>{false, true}));
  // A device context measures too.
  printer.SetState(State::Information);
  // Information is only a floor: asking for it while a device context is open keeps the device
  // context.
  EXPECT_EQ(printer.State(), State::Device);
  EXPECT_EQ(printer.PageWidth(), 940);
  // Still two: measuring reuses the device context rather than opening a new one.
  EXPECT_EQ(recorder.Contexts.size(), 2u);
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.EndDoc();
  // EndDoc resets the page count to 0.
  EXPECT_EQ(printer.PageNumber(), 0);
  ASSERT_EQ(recorder.Jobs.size(), 1u);
  // Two pages: the first is begun by BeginDoc, the second by NewPage.
  EXPECT_EQ(recorder.Jobs[0].Pages.size(), 2u);
  EXPECT_TRUE(recorder.Jobs[0].Ended);
}

TEST_F(ViewPrinterTest, CallsOutOfOrderRaiseThePrinterErrors) {
  const std::string notPrinting = "Printer is not currently printing";
  const std::string printing = "Printing in progress";
  struct Case {
    const char* name;
    bool inJob;
    // Runs on a fresh printer, after BeginDoc when inJob is set.
    std::function<void(TViewPrinter&)> call;
    std::string error;
  } const cases[] = {
      {"NewPage without a job", false, [](TViewPrinter& p) { p.NewPage(); }, notPrinting},
      {"EndDoc without a job", false, [](TViewPrinter& p) { p.EndDoc(); }, notPrinting},
      {"Abort without a job", false, [](TViewPrinter& p) { p.Abort(); }, notPrinting},
      {"drawing without a job", false, [](TViewPrinter& p) { p.Canvas().Changing(); }, notPrinting},
      {"BeginDoc twice", true, [](TViewPrinter& p) { p.BeginDoc(); }, printing},
      {"no context during a job", true, [](TViewPrinter& p) { p.SetState(State::NoContext); }, printing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TViewPrinter printer;
    if (c.inJob) printer.BeginDoc();
    EXPECT_EQ(ErrorOf([&] { c.call(printer); }), c.error);
  }
  // Measuring needs no job.
  TViewPrinter printer;
  // Handle skips the printing check that Changing makes, so measuring text opens only an
  // information context.
  EXPECT_EQ(ErrorOf([&] { printer.Canvas().Handle().TextWidth("x"); }), "");
}

TEST_F(ViewPrinterTest, TheSpoolerGetsTheFirst31CharactersOfTheTitle) {
  TViewPrinter printer;
  printer.Title = std::string(40, 'a') + "b";
  printer.BeginDoc();
  printer.EndDoc();
  ASSERT_EQ(recorder.Jobs.size(), 1u);
  // StartDoc gets Title.substr(0, 31): of the 41 characters, 40 'a' then 'b', only 31 'a' reach
  // the spooler.
  EXPECT_EQ(recorder.Jobs[0].Name, std::string(31, 'a'));
}

// A device that takes no further page fails the page break with the
// printer's error; the job stays open for the caller to abort.
TEST_F(ViewPrinterTest, ANewPageTheDeviceRefusesFailsTheJob) {
  // The recorder takes one page, which BeginDoc's first page uses up.
  recorder.PagesTaken = 1;
  TViewPrinter printer;
  printer.BeginDoc();
  EXPECT_EQ(ErrorOf([&] { printer.NewPage(); }), "Printer selected is not valid");
  EXPECT_TRUE(printer.Printing());
  // The refused break leaves the count at the first page.
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
  ASSERT_EQ(recorder.Jobs.size(), 1u);
  EXPECT_EQ(recorder.Jobs[0].Pages.size(), 1u);
  EXPECT_TRUE(recorder.Jobs[0].Aborted);
}

TEST_F(ViewPrinterTest, AbortDropsTheJobAndDestroyingEndsAnOpenOne) {
  {
    TViewPrinter printer;
    printer.BeginDoc();
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
  }
  {
    TViewPrinter printer;
    printer.BeginDoc();
  }
  ASSERT_EQ(recorder.Jobs.size(), 2u);
  // Abort sets aborted_ before EndDoc, which then short-circuits past the device's EndDoc, so the
  // job is aborted but never ended.
  EXPECT_TRUE(recorder.Jobs[0].Aborted);
  EXPECT_FALSE(recorder.Jobs[0].Ended);
  // The second printer's destructor ended its open job.
  EXPECT_TRUE(recorder.Jobs[1].Ended);
}

TEST_F(ViewPrinterTest, TheAbortProcedureAnswersForTheCurrentPrinter) {
  TViewPrinter printer;
  // SetCurrentPrinter hands back the previous slot value; it is put back at the end so later tests
  // see the slot as before.
  TViewPrinter* const previous = SetCurrentPrinter(&printer);
  EXPECT_EQ(&CurrentPrinter(), &printer);
  // True while the current printer has not been aborted.
  EXPECT_TRUE(PrintAbortProc());
  EXPECT_EQ(SetCurrentPrinter(previous), &printer);
}

TEST(ViewPrinter, WithoutAValidPrinterTheJobDoesNotStart) {
  cl::testing::EnsureGuiTestApplication();
  // Without the fixture's recorder this uses the real printer; with only the PDF file queue
  // present, there is no other valid printer to fall back on.
  if (cl::Printer().Printers().size() > 1) GTEST_SKIP() << "this machine has print queues";
  // The PDF file, but no name for it.
  cl::Printer().SetOutputFileName("");
  TViewPrinter printer;
  // With no file name the failure carries no file, so the printer's error is raised, not an I/O
  // one.
  EXPECT_EQ(ErrorOf([&] { printer.BeginDoc(); }), "Printer selected is not valid");
  EXPECT_FALSE(printer.Printing());
}

// A PDF file that cannot be made or written fails the job with the file's
// name and the system's reason, not with the printer's error.
TEST(ViewPrinter, APdfFileThatCannotBeWrittenFailsTheJobWithItsNameAndTheReason) {
  cl::testing::EnsureGuiTestApplication();
  const cl::testing::TempDirectory dir;
  std::string full = dir / "full";
  // If the node cannot be made, for example without the privilege, the system's /dev/full is used.
  if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) full = "/dev/full";
  const std::string nowhere = dir / "none/tisk.pdf";
  struct Case {
    const char* name;
    std::string file;
    std::string begin, end;  // the errors of BeginDoc and EndDoc
  } const cases[] = {
      {"a full device", full, "", "I/O Write \"" + full + "\" failed, GetLastError=0x00000070 (112): ERROR_DISK_FULL"},
      {"a folder that does not exist", nowhere,
       "I/O Create \"" + nowhere + "\" failed, GetLastError=0x00000003 (3): ERROR_PATH_NOT_FOUND", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cl::Printer().SetOutputFileName(c.file);
    TViewPrinter printer;
    EXPECT_EQ(ErrorOf([&] { printer.BeginDoc(); }), c.begin);
    if (c.begin.empty()) {
      // Something is drawn so EndDoc has a page to write to the file.
      printer.Canvas().Changing().TextOut(100, 100, "strana");
      EXPECT_EQ(ErrorOf([&] { printer.EndDoc(); }), c.end);
    }
    // Whichever call fails, no job is left open.
    EXPECT_FALSE(printer.Printing());
  }
  // Clears the output name so later tests do not write to this file.
  cl::Printer().SetOutputFileName("");
}

}  // namespace
}  // namespace html
