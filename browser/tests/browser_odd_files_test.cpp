#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "browser/tests/browser_form_fixture.h"
#include "browser/texts.h"
#include "html/parse/document_file.h"
#include "html/frames/frame.h"
#include "html/frames/frame_error_document.h"
#include "html/frames/frame_set.h"
#include "html/document/image_obj.h"
#include "html/document/text_section.h"
#include "html/images/document_images.h"
#include "html/parse/document_parser.h"
#include "platform/core/short_string.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/scratch_file.h"
#include "platform/core/test_support/untouched_file.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/screen_facts.h"
#include "platform/gui/test_support/file_dialog_typing.h"
#include "platform/gui/test_support/gif_encoder.h"
#include "platform/gui/test_support/image_fixtures.h"

namespace t = cl::testing;

namespace {

// Frees opens stuck on a FIFO by giving them a writer, but only once the
// deadline has passed without the test being done: Rescued() then tells that
// an open waited for the FIFO's other end.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path) : path_(std::move(path)) {
    watcher_ = std::thread([this] {
      if (done_.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
      rescued_ = true;
      while (!finished_) {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  ~FifoRescue() {
    Done();
    watcher_.join();
  }
  void Done() {
    if (!finished_.exchange(true)) done_.set_value();
  }
  bool Rescued() const { return rescued_; }

 private:
  std::string path_;
  std::promise<void> done_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> rescued_{false};
  std::thread watcher_;
};

}  // namespace

TEST_F(BrowserFormTest, AFifoOnTheCommandLineOrOpenedShowsAsAnEmptyDocument) {
  const std::string fifo = Doc("pipe.htm");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  FifoRescue rescue(fifo);
  // The program's own parser, which opens the file as the program does.
  StartAsTheProgram({fifo});
  EXPECT_EQ(form_->GetCurrentFile(), fifo);
  EXPECT_EQ(form_->Caption(), "");

  form_->OpenDocument(Doc("index.htm"));
  t::ScriptedDialogs script;
  script.Open = [&](cl::TOpenDialog& dialog) {
    dialog.FileName = fifo;
    return true;
  };
  form_->Button(brw::tbFileOpen).Click();
  EXPECT_EQ(form_->GetCurrentFile(), fifo);
  rescue.Done();
  EXPECT_FALSE(rescue.Rescued()) << "an open waited for a writer of the FIFO";
}

TEST_F(BrowserFormTest, AWindowPlaceTooLargeForTheScreensIsCutToThemAndDraws) {
  const std::vector<cl::TRect> screens = cl::MonitorRects();
  ASSERT_EQ(screens.size(), 1u);
  const cl::TRect screen = screens[0];
  struct Case {
    const char* pos;
    cl::TRect bounds;
  } const cases[] = {
      {"10,20,99999999,500", cl::Rect(10, 20, 10 + screen.Width(), 500)},
      {"0,0,2147483647,2147483647", cl::Rect(0, 0, screen.Width(), screen.Height())},
      // A size beyond 32 bits: cut, it lies far off every screen.
      {"-2147483648,-2147483648,2147483647,2147483647", cl::Bounds(0, 0, 640, 533)},
  };
  for (const auto& c : cases) {
    windir_.Write("win.ini", std::string("[Brannik]\nBRWSFormWS=0\nBRWSFormPos=") + c.pos + "\n");
    t::ExceptionRecorder errors;
    brw::TBrowserForm& form = Start({Doc("index.htm")});
    form.Viewer().Repaint();
    t::ProcessEvents();
    EXPECT_EQ(form.WindowState(), cl::wsNormal) << c.pos;
    EXPECT_EQ(form.BoundsRect(), c.bounds) << c.pos;
    EXPECT_EQ(errors.Messages(), std::vector<std::string>{}) << c.pos;
    Stop();
  }
}

// A device never ends: read as a document it would hold the browser for
// ever. A name that leads to one is refused like a missing file.
TEST_F(BrowserFormTest, ADeviceAsTheStartDocumentLeavesAnEmptyWindow) {
  std::filesystem::create_symlink("/dev/zero", Doc("zero.htm"));
  for (const std::string& name : {Doc("zero.htm"), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    const t::Watchdog watchdog("the browser on " + name, 60, 2048);
    brw::TBrowserForm& form = Start({name});
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(form.GetCurrentFile(), "");
    EXPECT_EQ(form.StartDocument(), name);
    EXPECT_FALSE(form.Button(brw::tbReload).Enabled());
    Stop();
  }
}

TEST_F(BrowserFormTest, AFrameThatIsADeviceShowsTheFrameErrorAndTheOtherFrameLoads) {
  std::filesystem::create_symlink("/dev/zero", Doc("zero.htm"));
  docs_.Write("a.htm", "#title A\nText of a\n");
  // The error names the file as the document wrote it, with its separators.
  struct Case {
    std::string src;
    std::string shown;
  } const cases[] = {
      {"zero.htm", Doc("zero.htm")},
      {"/dev/zero", "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    docs_.Write("pair.htm",
                "<TITLE>Pair</TITLE><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"a.htm\" NAME=\"a\">"
                "<FRAME SRC=\"" + c.src + "\" NAME=\"zero\"></FRAMESET>");
    const t::Watchdog watchdog("the browser on a frame set with a device", 60, 2048);
    brw::TBrowserForm& form = Start({Doc("pair.htm")});
    EXPECT_EQ(form.Caption(), "Pair");
    html::TFrameSet& set = form.Viewer().CurrentSet();
    html::TFrame* const a = set.FindFrame("a");
    html::TFrame* const zero = set.FindFrame("zero");
    ASSERT_TRUE(a != nullptr && a->Viewer() != nullptr);
    ASSERT_TRUE(zero != nullptr && zero->Viewer() != nullptr);
    EXPECT_EQ(a->Viewer()->CurrentFile(), Doc("a.htm"));
    TDocViewer& shown = *zero->Viewer();
    shown.SelectAll();
    cl::Clipboard().Clear();
    shown.CopyToClipboard();
    const std::string text = cl::Clipboard().AsText();
    // The narrow frame wraps the line before the name. The error document
    // ends at 255 bytes: a long temporary folder leaves only the name's start.
    const std::size_t room = ShortString::MaxLength - html::FrameErrorDocument("").size();
    EXPECT_NE(text.find("Can't load"), std::string::npos) << text;
    EXPECT_NE(text.find(c.shown.substr(0, room)), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    Stop();
  }
}

// A document that never stops growing (here a FIFO whose writer never
// stops) ends after a bound far above any real document.
TEST_F(BrowserFormTest, ADocumentThatNeverStopsGrowingEndsAtTheBound) {
  const std::string fifo = Doc("endless.htm");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::atomic<bool> stop{false};
  // Blanks for every reader that opens the FIFO, each from where it joins;
  // the parser makes nothing of them, so only the reading takes time.
  std::thread writer([&] {
    const std::string blanks(4096, ' ');
    while (!stop) {
      const int fd = open(fifo.c_str(), O_WRONLY);
      if (fd < 0) return;
      // A reader that closes its end ends the write (EPIPE; SIGPIPE is ignored below).
      while (!stop && write(fd, blanks.data(), blanks.size()) > 0) {
      }
      close(fd);
    }
  });
  const auto oldPipe = signal(SIGPIPE, SIG_IGN);
  {
    const t::Watchdog watchdog("the browser on an endless document", 120, 2048);
    // The program's own parser.
    StartAsTheProgram({fifo});
  }
  stop = true;
  // Frees a writer waiting for a reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) close(reader);
  signal(SIGPIPE, oldPipe);
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(form_->GetCurrentFile(), fifo);
}

namespace {

// A FIFO whose writer is there before the browser reads it: the test's own
// end holds what it wrote until the reader takes it, so no open or read
// races the writer. A short page's writer leaves once the reader has taken
// every byte; an endless writer writes until the reader leaves.
class FedFifo {
 public:
  explicit FedFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("no FIFO");
    // A reader of our own for the moment, so that the writer's open does not wait.
    ours_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    writer_ = open(path.c_str(), O_WRONLY);
    if (ours_ < 0 || writer_ < 0) throw std::runtime_error("no FIFO ends");
  }
  ~FedFifo() {
    stop_ = true;
    Close(ours_);  // a writer blocked on a full FIFO now fails
    if (thread_.joinable()) thread_.join();
    Close(writer_);
  }
  FedFifo(const FedFifo&) = delete;
  FedFifo& operator=(const FedFifo&) = delete;

  // Writes page (it fits the FIFO), then ends the writing once it is read.
  void Page(const std::string& page) {
    if (write(writer_, page.data(), page.size()) != static_cast<ssize_t>(page.size())) throw std::runtime_error("short");
    Close(ours_);
    thread_ = std::thread([this] {
      int unread = 1;
      while (!stop_ && ioctl(writer_, FIONREAD, &unread) == 0 && unread > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Close(writer_);
    });
  }
  // Writes start, then blanks for as long as a reader stays.
  void Endless(const std::string& start) {
    thread_ = std::thread([this, start] {
      const std::string blanks(4096, ' ');
      if (write(writer_, start.data(), start.size()) <= 0) return;
      while (!stop_ && write(writer_, blanks.data(), blanks.size()) > 0) {
      }
    });
  }
 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int ours_ = -1;
  int writer_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string ShownText(TDocViewer& viewer) {
  viewer.SelectAll();
  cl::Clipboard().Clear();
  viewer.CopyToClipboard();
  return cl::Clipboard().AsText();
}

// A page a writer feeds through a FIFO: once, or followed by blanks for as
// long as a reader stays.
struct FifoPage {
  const char* name;
  bool endless;
  const char* page;
  const char* title;
  const char* text;
};
constexpr FifoPage kFifoPages[] = {
    {"fed.htm", false, "<html><head><title>Fed page</title></head><body><p>Text from the pipe</p></body></html>",
     "Fed page", "Text from the pipe"},
    {"flowing.htm", true, "<html><head><title>Flowing page</title></head><body><p>Start of the flow</p>",
     "Flowing page", "Start of the flow"},
};

// A writer feeding the page through the FIFO, from now until it goes.
std::unique_ptr<FedFifo> Feeding(const std::string& fifo, const FifoPage& page) {
  auto fed = std::make_unique<FedFifo>(fifo);
  if (page.endless)
    fed->Endless(page.page);
  else
    fed->Page(page.page);
  return fed;
}

}  // namespace

// The look at a document's start (is it a frame set?) and its load share one
// reading: a FIFO gives its bytes only once. A writer that never stops is
// read up to the bound, and the page shows what came first.
TEST_F(BrowserFormTest, AFifoFedAPageShowsItAtTheStartAlsoWhenItsWriterNeverStops) {
  const auto oldPipe = signal(SIGPIPE, SIG_IGN);
  for (const FifoPage& c : kFifoPages) {
    SCOPED_TRACE(c.name);
    const std::string fifo = Doc(c.name);
    {
      const std::unique_ptr<FedFifo> fed = Feeding(fifo, c);
      const t::Watchdog watchdog("the browser on a fed FIFO", 120, 2048);
      StartAsTheProgram({fifo});
    }
    EXPECT_EQ(form_->Caption(), c.title);
    EXPECT_EQ(form_->GetCurrentFile(), fifo);
    const std::string text = ShownText(Active());
    EXPECT_EQ(text.find(c.text), 0u) << text.substr(0, 80);
    Stop();
  }
  signal(SIGPIPE, oldPipe);
}

// A FIFO gives its bytes once: Save writes the bytes the page was read
// from, not what a second read of the FIFO would find (nothing), and never
// opens the FIFO to save onto it; Reload shows the page as it was read.
TEST_F(BrowserFormTest, SaveAsAndReloadOfAFifoDocumentUseTheBytesThePageWasReadFrom) {
  const auto oldPipe = signal(SIGPIPE, SIG_IGN);
  for (const FifoPage& c : kFifoPages) {
    SCOPED_TRACE(c.name);
    const std::string fifo = Doc(c.name);
    {
      const std::unique_ptr<FedFifo> fed = Feeding(fifo, c);
      const t::Watchdog watchdog("the browser on a fed FIFO", 120, 2048);
      StartAsTheProgram({fifo});
    }
    ASSERT_EQ(form_->GetCurrentFile(), fifo);
    t::ScriptedDialogs script;
    std::string target;
    script.Save = [&](cl::TSaveDialog& dialog) {
      dialog.FileName = target;
      return true;
    };
    script.Message = [](const std::string&, const std::string&, uint32_t) { return cl::IDOK; };
    const t::Watchdog watchdog("saving a FIFO document", 120, 2048);

    target = Doc(std::string("copy of ") + c.name);
    form_->Button(brw::tbSave).Click();
    EXPECT_TRUE(script.Messages.empty());
    const std::string saved = t::ReadScratchFile(target);
    EXPECT_EQ(saved.substr(0, std::strlen(c.page)), c.page);
    if (c.endless) {
      EXPECT_EQ(saved.size(), html::DocumentByteLimit) << "the bytes the page stopped at";
      EXPECT_EQ(saved.find_first_not_of(' ', std::strlen(c.page)), std::string::npos);
    } else {
      EXPECT_EQ(saved, c.page);
    }

    // Onto the FIFO itself: refused, as onto any document's own source.
    target = fifo;
    form_->Button(brw::tbSave).Click();
    ASSERT_EQ(script.Messages.size(), 1u);
    EXPECT_EQ(script.Messages[0].text, brw::TextByNumber(brw::txtSaveFailed));
    struct stat st {};
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Reload shows the page as it was read.
    form_->Button(brw::tbReload).Click();
    t::ProcessEvents();
    EXPECT_EQ(form_->Caption(), c.title);
    EXPECT_EQ(ShownText(Active()).find(c.text), 0u);
    Stop();
    std::filesystem::remove(target);
  }
  signal(SIGPIPE, oldPipe);
}

// Listing and completing names reads no file's content: as root, /proc/kmsg
// would hold the dialog (and the whole program) for good.
TEST_F(BrowserFormTest, TypingProcIntoTheOpenAndPrintDialogsLeavesThemAnsweringEsc) {
  if (geteuid() != 0) GTEST_SKIP() << "only root waits on /proc/kmsg";
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  for (const brw::TToolButton button : {brw::tbFileOpen, brw::tbPrint}) {
    SCOPED_TRACE(button);
    const t::Watchdog watchdog("a dialog given /proc/", 60, 2048);
    const t::FileFieldTypingThenEsc typing("/proc/");
    form.Button(button).Click();
    EXPECT_GT(typing.Offered(), 0);
    EXPECT_TRUE(typing.Gone());
    EXPECT_EQ(form.GetCurrentFile(), Doc("index.htm"));
  }
}

// A settings file that never ends, or one far too large to be one, reads as
// no settings, and the browser's write at its end leaves it as it was.
TEST_F(BrowserFormTest, AWinIniThatNeverEndsOrIsTooLargeGivesTheDefaultsAndStaysAsItWas) {
  const std::string held = "[Brannik]\nBRWSFormWS=0\nBRWSFormPos=10,20,300,400\nBRWSFontSize=14\n";
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
  } const cases[] = {
      {"a link to /dev/zero", [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); }},
      {"a sparse file of 4 GB",
       [&](const std::string& file) {
         std::ofstream(file, std::ios::binary) << held;
         std::filesystem::resize_file(file, std::uintmax_t{4} << 30);
       }},
      {"a FIFO a child feeds without end", nullptr},
  };
  const std::string file = windir_ / "win.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    std::optional<t::EndlessFifo> fed;
    if (c.make) {
      c.make(file);
    } else {
      fed.emplace(file, held);
    }
    const cl::testing::UntouchedFile untouched(file, held);
    {
      const t::Watchdog watchdog(std::string("the browser with win.ini ") + c.what, 60, 2048);
      brw::TBrowserForm& form = Start({Doc("index.htm")});
      EXPECT_EQ(form.WindowState(), cl::wsMaximized);
      EXPECT_EQ(form.Viewer().DefFontSize(), 10);
      EXPECT_EQ(form.Caption(), "Start page");
      Stop();
    }
    untouched.ExpectUnchanged();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(windir_.Path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"win.ini"});
  }
}

// A page of small pictures, each followed by gigabytes of holes (a still one
// of each format and an animation), shows as their twins without the holes
// do, within a few megabytes.
TEST_F(BrowserFormTest, APageOfPicturesFollowedByGigabytesOfHolesShowsThemAtTheirOwnCost) {
  std::vector<fixtures::SmallPicture> pictures = fixtures::SmallPictures();
  fixtures::TestGif animation;
  animation.width = 64;
  animation.height = 48;
  animation.globalColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  animation.frames = {fixtures::Solid(0, 0, 64, 48, 1), fixtures::Solid(0, 0, 64, 48, 2)};
  pictures.push_back({"moving.gif", fixtures::EncodeGif(animation)});
  std::string page = "<HTML><BODY><P>";
  for (const fixtures::SmallPicture& picture : pictures) {
    std::ofstream(Doc(picture.name), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.bytes.data()), static_cast<std::streamsize>(picture.bytes.size()));
    fixtures::FollowWithHoles(Doc(picture.name));
    page += std::string("<IMG SRC=\"") + picture.name + "\"> ";
  }
  page += "</P></BODY></HTML>";
  std::ofstream(Doc("pictures.htm"), std::ios::binary) << page;

  const t::Watchdog watchdog("the browser on a page of pictures and their holes", 60, t::ResidentMegabytes() + 200);
  brw::TBrowserForm& form = Start({});
  form.Viewer().DocumentParser = ParseDocument;
  form.Viewer().LoadFromFile(Doc("pictures.htm"));
  cl::testing::ProcessEvents();
  TDocViewer& viewer = Active();
  viewer.Repaint();
  cl::testing::ProcessEvents();
  std::vector<html::TImageObj*> shown;
  for (const auto& section : viewer.SectionList())
    if (auto* text = dynamic_cast<html::TSection*>(section.get()))
      for (int i = 0; i < text->Images.Count(); ++i) shown.push_back(text->Images[i]);
  ASSERT_EQ(shown.size(), pictures.size());
  for (const html::TImageObj* image : shown) {
    EXPECT_EQ(image->ObjWidth, 64) << image->Source;
    EXPECT_EQ(image->ObjHeight, 48) << image->Source;
    EXPECT_NE(image->Image, html::DocumentImages().ErrorBitmap()) << image->Source;
  }
  Stop();
}
