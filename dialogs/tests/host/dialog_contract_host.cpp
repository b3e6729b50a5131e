// A calling program of the suite as the dialog library meets it: it opens
// libbranutl.so and libbrandlg.so at run time and calls their exports with
// its own objects and records, built by the public headers. Each check runs
// in its own child with a deadline; a crash, a hang or a wrong answer fails
// it. The program first copies itself into a scratch directory that holds a
// brannik.ini and a wave file, since the sound slots are read beside the
// program.
//
//   dialog_contract_host libbranutl.so libbrandlg.so
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <atomic>
#include <thread>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "branutl/sound_slots.h"
#include "branutl/urls.h"
#include "brandlg/chooser.h"
#include "brandlg/confirmations.h"
#include "brandlg/editors.h"
#include "brandlg/message_boxes.h"
#include "brandlg/phone_book.h"
#include "platform/core/short_string.h"
#include "platform/core/string_list.h"
#include "dialogs/tests/host/calling_program.h"
#include "dialogs/tests/sound_recorder.h"
#include "platform/core/test_support/exported_symbols.h"
#include "platform/core/test_support/stand_in_x_server.h"
#include "platform/core/test_support/unused_x_display.h"
#include "platform/gui/test_support/modal_closer.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned ChildDeadlineSeconds = 30;
constexpr int SoundDeadlineMs = 20000;
const char* const WaveName = "Poplach.wav";


}  // namespace


namespace {

using namespace calling;

template <std::size_t N>
void SetText(std::uint8_t (&field)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  field[0] = static_cast<std::uint8_t>(n);
  text.copy(reinterpret_cast<char*>(field + 1), n);
}

template <std::size_t N>
std::string TextOf(const std::uint8_t (&field)[N]) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0] < N ? field[0] : N - 1);
}

std::string ConfiguredIni() { return std::string("[Sounds]\r\nSND_04=") + WaveName + "\r\n"; }

const std::string Line1 = "\"Nov\xE1k Jan\", \"Firma\", \"+420-2-12345678\", \"SMS\"\r\n";
const std::string Line2 = "\"Own\", \"\", \"+421-7-555\", \"FAX\"\r\n";

// The rows of a loaded book are entries at the header's offsets; the entry
// calls take a row's object as it is, and an entry the program built.
void RowsAreEntries(const Libraries& libs, const fs::path& dir) {
  WriteFile(dir / "book.phn", Line1);
  const ShortString name = ShortString::From((dir / "book.phn").string());
  cl::TStringList list(true);
  Expect(DLG(LOADPHONEBOOK)(&name, &list, 0) == 0 && list.Count() == 1, "LOADPHONEBOOK reads the book");
  if (list.Count() != 1) return;
  const auto* row = reinterpret_cast<const tPhoneBookItem*>(list.Objects(0));
  Expect(row->ClassPointer != nullptr, "a row's entry is the library's object");
  Expect(TextOf(row->Name) == "Nov\xE1k Jan" && TextOf(row->Company) == "Firma" && TextOf(row->Country) == "+420" &&
             TextOf(row->Area) == "2" && TextOf(row->Number) == "12345678" && row->UseFor == 3,
         "a row's fields lie at the header's offsets");
  ShortString key{};
  DLG(PHONEITEM2KEY)(row, 0, &key);
  Expect(key.Str() == list[0], "PHONEITEM2KEY takes a row's object as it is");
  Expect(DLG(ISPHONEITEMVALID)(row) == 1, "ISPHONEITEMVALID takes a row's object as it is");

  tPhoneBookItem own{};
  SetText(own.Name, "Own");
  SetText(own.Number, "555");
  Expect(DLG(ISPHONEITEMVALID)(&own) == 1, "ISPHONEITEMVALID takes an entry built by the header");
  DLG(PHONEITEM2KEY)(&own, 0, &key);
  Expect(key.Str().rfind("own ", 0) == 0, "PHONEITEM2KEY takes an entry built by the header");
  cl::TStringList other(false);
  Expect(DLG(ISPHONEITEMVALID)(reinterpret_cast<const tPhoneBookItem*>(&other)) == 0,
         "another object is no entry");
  Expect(DLG(EDITPHONEITEM)(reinterpret_cast<tPhoneBookItem*>(&other), 0x0E) == 2,
         "EDITPHONEITEM refuses another object without a form");
}

// SAVEPHONEBOOK on every object a program can put in a row.
void SavingAnyRowObject(const Libraries& libs, const fs::path& dir) {
  WriteFile(dir / "save.phn", "old\r\n");
  const ShortString name = ShortString::From((dir / "save.phn").string());
  cl::TStringList loaded(true);
  WriteFile(dir / "one.phn", Line1);
  const ShortString one = ShortString::From((dir / "one.phn").string());
  DLG(LOADPHONEBOOK)(&one, &loaded, 0);
  tPhoneBookItem own{};
  SetText(own.Name, "Own");
  SetText(own.Country, "+421");
  SetText(own.Area, "7");
  SetText(own.Number, "555");
  own.UseFor = 2;
  cl::TStringList rows(false);
  if (loaded.Count() == 1) rows.AddObject("loaded", loaded.Objects(0));
  rows.AddObject("own", reinterpret_cast<cl::TObject*>(&own));
  rows.AddObject("none", nullptr);
  Expect(DLG(SAVEPHONEBOOK)(&name, &rows) == 0, "SAVEPHONEBOOK writes entries of either origin");
  Expect(ReadFile(dir / "save.phn") == Line1 + Line2, "the saved book holds both entries");

  cl::TStringList foreign(false);
  rows.AddObject("foreign", &foreign);
  Expect(DLG(SAVEPHONEBOOK)(&name, &rows) == 1, "a row of another class fails the save");
  Expect(ReadFile(dir / "save.phn") == Line1 + Line2, "a failed save keeps the old book whole");
  Expect(DLG(SAVEPHONEBOOK)(&name, nullptr) == 1, "no list fails the save");
  const ShortString nowhere = ShortString::From((dir / "no/such/dir/X.PHN").string());
  rows.Delete(rows.Count() - 1);
  Expect(DLG(SAVEPHONEBOOK)(&nowhere, &rows) == 1, "a book that cannot be made fails the save");
  for (const std::string& left : Names(dir))
    Expect(left.rfind("~brn", 0) != 0, "a failed save leaves nothing behind: " + left);
}

// A program started where no window system answers gets each dialog's
// failure answer, with its buffers as they were, and goes on.
void EachDialogAnswersItsFailure(const Libraries& libs, const fs::path&) {
  const ShortString text = ShortString::From("Zpr\xE1va");
  struct Box {
    const char* name;
    std::function<std::uint16_t()> show;
  } const boxes[] = {
      {"SHOWMESSAGE", [&] { return DLG(SHOWMESSAGE)(&text); }},
      {"SHOWMESSAGEPOS", [&] { return DLG(SHOWMESSAGEPOS)(&text, 100, 200); }},
      {"MESSAGEDLG", [&] { return DLG(MESSAGEDLG)(&text, 3, 3, 0); }},
      {"MESSAGEDLGPOS", [&] { return DLG(MESSAGEDLGPOS)(&text, 3, 3, 0, 100, 200); }},
      {"TOPMESSAGE", [&] { return DLG(TOPMESSAGE)(&text, 0, 4, 0); }},
      {"SHOWERROR", [&] { return DLG(SHOWERROR)(&text); }},
      {"ERROR", [&] { return DLG(ERROR)(20556); }},
      {"WARNING", [&] { return DLG(WARNING)(20556); }},
      {"CONFIRM", [&] { return DLG(CONFIRM)(20561); }},
      {"OK", [&] { return DLG(OK)(20556); }},
      {"EVENTOK", [&] { return DLG(EVENTOK)(); }},
  };
  for (const Box& box : boxes) Expect(box.show() == 0, std::string(box.name) + " answers 0");
  // The confirmations of sending answer nothing: they return.
  DLG(LETTERSENDOK)(2, 0, 0);
  DLG(POLLSENDOK)(2, 0, 0);
  DLG(QUERYSENDOK)(2, 0, 0);
  DLG(GETFSENDOK)(2, 0);
  DLG(SMSSENDOK)(2, 0);
  ShortString value = ShortString::From("p\xF9vodn\xED");
  Expect(DLG(INPUTQUERY)(&text, &text, &value) == 0 && value.Str() == "p\xF9vodn\xED",
         "INPUTQUERY answers false and keeps the value");
  ShortString result{};
  DLG(INPUTBOX)(&text, &text, &value, &result);
  Expect(result.Str() == value.Str(), "INPUTBOX answers the default");
  std::uint8_t original[32] = {1}, current[32] = {2};
  Expect(DLG(EDITBITSET)(1, &text, original, current, "a\r\nb\r\n") == 3 && current[0] == 2,
         "EDITBITSET answers 3 and keeps the set");
  ShortString key = ShortString::From("k");
  Expect(DLG(SELECTFROMDUAL)(0, 0, &text, &text, &text, &text, &text, &key, &value) == 2 && key.Str() == "k",
         "SELECTFROMDUAL answers 2");
  tPhoneBookItem entry{};
  SetText(entry.Name, "Own");
  Expect(DLG(EDITPHONEITEM)(&entry, 0x0E) == 2 && TextOf(entry.Name) == "Own", "EDITPHONEITEM answers 2");
  DLG(EDITPAGELAYOUTS)(0);
  tAddressRecord records[1] = {};
  Expect(DLG(_CHOOSESTATIONS)(records, 0, 1, 0x03, 0x0F) == -1, "_CHOOSESTATIONS answers -1");
  char urls[32] = "fax:+420-2-111\r\n";
  Expect(DLG(CHOOSEPHONES)(urls, sizeof urls, 0x03, 0x0F) == 0 && std::string(urls) == "fax:+420-2-111\r\n",
         "CHOOSEPHONES answers false and keeps the text");
}

// Qt's windows live on the thread its application object was made on; a
// dialog called on another thread would hang or crash. There every dialog
// answers its failure at once, keeps the caller's buffers as they were, and
// says why on one line of standard error.
constexpr int RefusalsOfRefusedHere = 4;
void RefusedHere(const Libraries& libs, const std::string& where) {
  const ShortString text = ShortString::From("Zpr\xE1va");
  Expect(DLG(MESSAGEDLGPOS)(&text, 3, 3, 0, 100, 200) == 0, where + ": MESSAGEDLGPOS answers 0");
  ShortString value = ShortString::From("p\xF9vodn\xED");
  Expect(DLG(INPUTQUERY)(&text, &text, &value) == 0 && value.Str() == "p\xF9vodn\xED",
         where + ": INPUTQUERY answers false and keeps the value");
  std::uint8_t original[32] = {1}, current[32] = {2};
  Expect(DLG(EDITBITSET)(1, &text, original, current, "a\r\nb\r\n") == 3 && current[0] == 2,
         where + ": EDITBITSET answers 3 and keeps the set");
  char urls[32] = "fax:+420-2-111\r\n";
  Expect(DLG(CHOOSEPHONES)(urls, sizeof urls, 0x03, 0x0F) == 0 && std::string(urls) == "fax:+420-2-111\r\n",
         where + ": CHOOSEPHONES answers false and keeps the text");
}

// A box shown, and closed by its title bar as it shows: any answer but the failure.
std::uint16_t ShowBox(const Libraries& libs) {
  const ShortString text = ShortString::From("Zpr\xE1va");
  return DLG(MESSAGEDLGPOS)(&text, 3, 3, 0, 100, 200);
}

void Run(const std::function<void()>& body) { std::thread(body).join(); }

// Each returns the refusals it expects on standard error.
int MainThenSecondThread(const Libraries& libs) {
  Expect(ShowBox(libs) != 0, "a box shows on the main thread");
  Run([&] { RefusedHere(libs, "a second thread after the main one"); });
  Expect(ShowBox(libs) != 0, "a box shows on the main thread again");
  return RefusalsOfRefusedHere;
}

int SecondThreadThenMain(const Libraries& libs) {
  Run([&] { Expect(ShowBox(libs) != 0, "a box shows on a second thread first"); });
  RefusedHere(libs, "the main thread after a second one");
  return RefusalsOfRefusedHere;
}

int ANewThreadForEachCall(const Libraries& libs) {
  Run([&] { Expect(ShowBox(libs) != 0, "a box shows on the first thread"); });
  Run([&] { RefusedHere(libs, "a new thread after the first"); });
  Run([&] { RefusedHere(libs, "another new thread"); });
  return 2 * RefusalsOfRefusedHere;
}

int TwoThreadsAtOnce(const Libraries& libs) {
  std::atomic<int> ready = 0;
  std::uint16_t answers[2] = {};
  const auto call = [&](int i) {
    ++ready;
    while (ready < 2) std::this_thread::yield();
    answers[i] = ShowBox(libs);
  };
  std::thread first(call, 0), second(call, 1);
  first.join();
  second.join();
  Expect((answers[0] != 0) + (answers[1] != 0) == 1,
         "of two threads calling at once one shows its box and the other answers 0: " +
             std::to_string(answers[0]) + ", " + std::to_string(answers[1]));
  return 1;
}

// The refusals' lines, as the library wrote them on standard error.
int RefusalLines(const std::string& errors) {
  int lines = 0;
  for (std::size_t at = 0; (at = errors.find("called on another thread", at)) != std::string::npos; ++at) ++lines;
  return lines;
}

void NullArrayOfTheChooser(const Libraries& libs, const fs::path&) {
  Expect(DLG(_CHOOSESTATIONS)(nullptr, 0, 5, 0x03, 0x0F) == -1, "_CHOOSESTATIONS(NULL, 0, 5) answers -1");
}

// The dialog library takes the process's defaults and sound slots from the
// utility library, not from a copy of its own.
void ProcessStateIsTheUtilityLibrarys(const char* dlgPath) {
  const std::set<std::string> imported = cl::testing::ImportedSymbols(dlgPath);
  for (const char* name : {"URIGETDEFAULTCOUNTRY", "URIGETDEFAULTCITY", "BEEP"})
    Expect(imported.count(name) == 1, std::string("libbrandlg.so takes ") + name + " from libbranutl.so");
}

// The error box's sound is the one the utility library's slot table holds
// (slot 4, set in brannik.ini beside the program). The box itself waits for
// a user; the child goes once the sound has been asked for.
void ErrorSoundPlaysTheConfiguredSlot(const char* utlPath, const char* dlgPath, const fs::path& dir) {
  int channel[2];
  if (pipe(channel) != 0) return Fail("no pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(ChildDeadlineSeconds);
    close(channel[0]);
    const int report = channel[1];
    // Each request goes down the pipe to the checking process.
    dlg::testing::OnSoundRequest([report](const std::string& request) {
      const std::string line = request + '\n';
      [[maybe_unused]] const auto n = write(report, line.data(), line.size());
    });
    const Libraries libs = Open(utlPath, dlgPath);
    DLG(ERROR)(20556);
    _exit(0);
  }
  close(channel[1]);
  std::string heard;
  pollfd ready{channel[0], POLLIN, 0};
  if (poll(&ready, 1, SoundDeadlineMs) == 1) {
    char buffer[512];
    const ssize_t n = read(channel[0], buffer, sizeof buffer);
    if (n > 0) heard.assign(buffer, static_cast<std::size_t>(n));
  }
  close(channel[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::string wanted = "file " + (dir / "WAV" / WaveName).string() + "\n";
  Expect(heard == wanted, "ERROR plays the utility library's slot 4: heard \"" + heard + "\"");
}

// The writes of brannik.ini while a child opens the libraries named and
// closes them again.
int IniWritesAtUnload(const std::vector<const char*>& paths, const fs::path& dir) {
  // Unchanged values are not written again: each run starts from the same file.
  WriteFile(dir / "brannik.ini", ConfiguredIni());
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    Fail("no inotify");
    return -1;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(ChildDeadlineSeconds);
    std::vector<void*> opened;
    for (const char* path : paths) opened.push_back(dlopen(path, RTLD_NOW | RTLD_LOCAL));
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
      if (*it == nullptr || dlclose(*it) != 0) _exit(2);
    // A library that stays loaded past its close writes back at exit.
    std::exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  Expect(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the libraries unload cleanly");
  int writes = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && std::strcmp(event->name, "brannik.ini") == 0) ++writes;
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return writes;
}

// At unload the sound slots are written back by the utility library alone:
// the dialog library adds no writes of its own.
void BranniksIniIsWrittenOnlyByTheUtilityLibrary(const char* utlPath, const char* dlgPath, const fs::path& dir) {
  const int alone = IniWritesAtUnload({utlPath}, dir);
  const int both = IniWritesAtUnload({utlPath, dlgPath}, dir);
  Expect(alone > 0, "the utility library writes its slots back at unload");
  Expect(both == alone, "brannik.ini written " + std::to_string(both) + " times with the dialog library, " +
                            std::to_string(alone) + " without");
  Expect(ReadFile(dir / "brannik.ini").find(std::string("SND_04=") + WaveName) != std::string::npos,
         "the slots written back keep the configured sound");
}

bool HasDrmCard() {
  std::error_code error;
  for (fs::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("card")) return true;
  return false;
}

// A check in a child of its own: a crash or a hang fails only that check.
void InChild(const char* what, const std::function<void()>& check) {
  std::fflush(nullptr);
  // The child counts only its own failures, not those it was forked with.
  const int before = failures;
  const pid_t child = fork();
  if (child == 0) {
    alarm(ChildDeadlineSeconds);
    check();
    std::fflush(nullptr);
    _exit(failures == before ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) Fail(std::string(what) + ": signal " + std::to_string(WTERMSIG(status)));
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(what);
}

int RunChecks(const char* utlPath, const char* dlgPath, const fs::path& dir) {
  const auto withLibraries = [&](void (*check)(const Libraries&, const fs::path&)) {
    return [=] {
      const Libraries libs = Open(utlPath, dlgPath);
      check(libs, dir);
    };
  };
  InChild("row objects are entries", withLibraries(RowsAreEntries));
  InChild("saving any row object", withLibraries(SavingAnyRowObject));
  InChild("the chooser with a null array", withLibraries(NullArrayOfTheChooser));
  // Where no window system answers, as the session's variables name it, or
  // where Qt would end the process rather than start.
  const cl::testing::StandInXServer hungServer(cl::testing::StandInXServer::Manner::Silent);
  Expect(!hungServer.Display().empty(), "a silent X server listens");
  // Another number than the silent server's.
  const std::string unusedDisplay = cl::testing::UnusedXDisplay();
  const fs::path missingCard = dir / "no-card.json";
  WriteFile(missingCard, "{\"device\": \"/dev/dri/brannik-no-card\"}\n");
  const fs::path idleConfig = dir / "idle-config.json";
  Expect(mkfifo(idleConfig.c_str(), 0600) == 0, "a FIFO for eglfs's configuration");
  struct Session {
    const char* name;
    std::vector<std::pair<const char*, std::string>> variables;
  };
  std::vector<Session> unanswered = {
      {"no display named", {}},
      {"an X display nobody serves", {{"DISPLAY", unusedDisplay}}},
      {"X named as Qt's platform, its display silent", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", unusedDisplay}}},
      {"a Wayland display nobody serves",
       {{"WAYLAND_DISPLAY", "brannik-no-compositor"}, {"XDG_RUNTIME_DIR", dir.string()}}},
      {"a platform no plugin answers to", {{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", unusedDisplay}}},
      {"a frame buffer that is missing", {{"QT_QPA_PLATFORM", "linuxfb:fb=/dev/nonexistent"}}},
      {"eglfs on a DRM card that is missing",
       {{"QT_QPA_PLATFORM", "eglfs"}, {"QT_QPA_EGLFS_KMS_CONFIG", missingCard.string()}}},
      {"an X server that never answers", {{"DISPLAY", hungServer.Display()}}},
      // Read before any platform is tried, whichever it is.
      {"eglfs's configuration a FIFO nobody writes",
       {{"DISPLAY", unusedDisplay}, {"QT_QPA_EGLFS_KMS_CONFIG", idleConfig.string()}}},
  };
  // Plain eglfs takes the machine's own card where it has one: only where
  // it has none is eglfs sure not to start.
  if (!HasDrmCard()) unanswered.push_back({"eglfs without a DRM card", {{"QT_QPA_PLATFORM", "eglfs"}}});
  else std::printf("eglfs without a DRM card: not checked, this machine has one\n");
  for (const Session& session : unanswered) {
    InChild((std::string("the dialogs with ") + session.name).c_str(), [&] {
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                               "XDG_RUNTIME_DIR", "QT_QPA_EGLFS_KMS_CONFIG", "QT_QPA_EGLFS_INTEGRATION",
                               "QT_QPA_FB_DRM"})
        unsetenv(name);
      for (const auto& [name, value] : session.variables) setenv(name, value.c_str(), 1);
      withLibraries(EachDialogAnswersItsFailure)();
    });
  }
  struct Threads {
    const char* name;
    int (*calls)(const Libraries&);
  } const threads[] = {
      {"the main thread, then a second", MainThenSecondThread},
      {"a second thread, then the main one", SecondThreadThenMain},
      {"a new thread for each call", ANewThreadForEachCall},
      {"two threads at once", TwoThreadsAtOnce},
  };
  for (const Threads& order : threads) {
    const fs::path errors = dir / "errors.txt";
    InChild((std::string("dialogs called from ") + order.name).c_str(), [&] {
      const Libraries libs = Open(utlPath, dlgPath);
      // Left to the end of the child: the application may live on a thread that ended.
      new cl::testing::ModalCloser;
      std::fflush(stderr);
      const int saved = dup(STDERR_FILENO);
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (saved < 0 || file < 0 || dup2(file, STDERR_FILENO) < 0) return Fail("no file for standard error");
      close(file);
      const int refusals = order.calls(libs);
      std::fflush(stderr);
      dup2(saved, STDERR_FILENO);
      const std::string written = ReadFile(errors);
      fs::remove(errors);
      Expect(RefusalLines(written) == refusals,
             std::string(order.name) + ": one line on standard error for each refused call, wrote:\n" + written);
    });
  }
  ProcessStateIsTheUtilityLibrarys(dlgPath);
  ErrorSoundPlaysTheConfiguredSlot(utlPath, dlgPath, dir);
  BranniksIniIsWrittenOnlyByTheUtilityLibrary(utlPath, dlgPath, dir);
  if (failures == 0) std::printf("the dialog library keeps its contract with a calling program\n");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--here") == 0) return RunChecks(argv[2], argv[3], argv[4]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s libbranutl.so libbrandlg.so\n", argv[0]);
    return 2;
  }
  // The scratch directory: this program, its brannik.ini, its wave file, and
  // the suite's layout (Windows directory, configuration).
  return RunCopyInScratch("dialog-contract", {argv[1], argv[2]}, {}, [](const fs::path& dir) {
    fs::create_directories(dir / "WAV");
    WriteFile(dir / "WAV" / WaveName, "RIFF");
    WriteFile(dir / "brannik.ini", ConfiguredIni());
    setenv("BRANNIK_WINDIR", dir.c_str(), 1);
    setenv("BKU", (dir / "CFG").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::create_directories(dir / "CFG");
  });
}
