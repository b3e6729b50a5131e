// A calling program that hands every export of libbranutl.so and
// libbrandlg.so taking a file name the names a reader must never be caught
// by: /dev/zero, /dev/urandom, a link to each, a directory, a FIFO nobody
// writes and a FIFO a child feeds without end. Each call runs in a child of
// its own under a deadline and a memory cap; it must answer what the
// export's failure value or documented result is, and leave nothing behind.
// The dialogs that read a file show their window (closed at once as it
// shows), with the chooser's remembered phone book and SELECTFROMDUAL's list
// made of those names.
//
//   reading_files_host libbranutl.so libbrandlg.so [--deadline SECONDS] [ROW ...]
//
// ROW names the exports (or "CHOOSER") to call, all when none is named.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "branutl/bk_files.h"
#include "branutl/crc.h"
#include "branutl/files.h"
#include "branutl/handles.h"
#include "branutl/locks.h"
#include "brandlg/chooser.h"
#include "brandlg/editors.h"
#include "brandlg/phone_book.h"
#include "dialogs/tests/host/calling_program.h"
#include "platform/core/short_string.h"
#include "platform/core/string_list.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/test_support/modal_closer.h"

namespace {

namespace fs = std::filesystem;
using namespace calling;

// Reading 2 GB from a FIFO, the largest bound of all, takes a few seconds in
// Release; a sanitized build takes longer.
unsigned callDeadlineSeconds = 120;
constexpr std::size_t CallMegabytes = 1024;

ShortString Short(const std::string& text) { return ShortString::From(text); }

// The names a reader is handed, and what kind of answer each calls for.
enum class Kind { Device, Directory, IdleFifo, FedFifo };

struct Name {
  const char* what;
  Kind kind;
  // Made in the case's folder; empty for a device named as it stands.
  std::function<std::string(const fs::path& dir, std::optional<cl::testing::EndlessFifo>& fed)> make;
};

const std::vector<Name>& TrickyNames() {
  static const std::vector<Name> names = {
      {"/dev/zero", Kind::Device, [](const fs::path&, auto&) { return std::string("/dev/zero"); }},
      {"/dev/urandom", Kind::Device, [](const fs::path&, auto&) { return std::string("/dev/urandom"); }},
      {"a link to /dev/zero", Kind::Device,
       [](const fs::path& dir, auto&) {
         fs::create_symlink("/dev/zero", dir / "zero.lnk");
         return (dir / "zero.lnk").string();
       }},
      {"a link to /dev/urandom", Kind::Device,
       [](const fs::path& dir, auto&) {
         fs::create_symlink("/dev/urandom", dir / "urandom.lnk");
         return (dir / "urandom.lnk").string();
       }},
      {"a directory", Kind::Directory,
       [](const fs::path& dir, auto&) {
         fs::create_directory(dir / "folder");
         return (dir / "folder").string();
       }},
      {"a FIFO nobody writes", Kind::IdleFifo,
       [](const fs::path& dir, auto&) {
         mkfifo((dir / "idle.fifo").c_str(), 0666);
         return (dir / "idle.fifo").string();
       }},
      {"a FIFO a child feeds without end", Kind::FedFifo,
       [](const fs::path& dir, std::optional<cl::testing::EndlessFifo>& fed) {
         fed.emplace(dir / "fed.fifo");
         return (dir / "fed.fifo").string();
       }},
  };
  return names;
}

// An answer per kind of name: the export's result as a number.
struct Answers {
  int device, directory, idleFifo, fedFifo;
  int For(Kind kind) const {
    switch (kind) {
      case Kind::Device: return device;
      case Kind::Directory: return directory;
      case Kind::IdleFifo: return idleFifo;
      case Kind::FedFifo: return fedFifo;
    }
    return -1;
  }
};
constexpr Answers FailsForAll{1, 1, 1, 1};

struct Export {
  const char* name;
  // The call; its answer, with 100 added when something it must leave as it
  // was changed (a register, a buffer, a list).
  std::function<int(const Libraries& libs, const std::string& name, const fs::path& dir)> call;
  Answers answers;
  // It removes, renames or changes what it is named: never handed a device by
  // its own name, only through a link.
  bool changesTheName = false;
  // Names it may make in the case's folder, its documented result.
  std::set<std::string> makes = {};
};

constexpr std::uint8_t bkData[4] = {1, 2, 3, 4};

tBKHeader Header() {
  tBKHeader header{};
  header.magic[0] = 'B';
  header.magic[1] = 'K';
  header.headerLength = 32;
  return header;
}

std::vector<Export> Exports() {
  return {
      // Readers to the end, or of a header and a known length.
      {"LOADBKFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         tBKHeader header{};
         std::uint8_t data[16] = {};
         const ShortString s = Short(name);
         return int(UTL(LOADBKFILE)(&s, &header, data, sizeof data));
       },
       FailsForAll},
      {"CHECKBKFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         tBKHeader header{};
         const ShortString s = Short(name);
         return int(UTL(CHECKBKFILE)(&s, &header));
       },
       FailsForAll},
      {"APPENDTOBKFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(APPENDTOBKFILE)(&s, bkData, sizeof bkData));
       },
       FailsForAll},
      {"TRUNCATEBKFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(TRUNCATEBKFILE)(&s, 0));
       },
       FailsForAll},
      {"FILECRC",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::uint32_t reg = 0x12345678;
         const ShortString s = Short(name);
         const bool failed = UTL(FILECRC)(1, &s, &reg);
         // A failure leaves the register; an empty file sums to the start.
         return int(failed) + ((failed ? reg != 0x12345678 : reg != 0xFFFFFFFF) ? 100 : 0);
       },
       {1, 1, 0, 1}},
      {"COPYFILE",
       [](const Libraries& libs, const std::string& name, const fs::path& dir) {
         const ShortString s = Short(name), target = Short((dir / "copy.out").string());
         return int(UTL(COPYFILE)(&s, &target));
       },
       // A FIFO has no size to copy.
       FailsForAll},
      {"APPENDFILE",
       [](const Libraries& libs, const std::string& name, const fs::path& dir) {
         WriteFile(dir / "append.out", "kept");
         const ShortString s = Short(name), target = Short((dir / "append.out").string());
         const bool failed = UTL(APPENDFILE)(&s, &target);
         return int(failed) + (ReadFile(dir / "append.out") != "kept" ? 100 : 0);
       },
       {1, 1, 0, 1},
       false,
       {"append.out"}},
      {"LOADPHONEBOOK",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         cl::TStringList list(true);
         const ShortString s = Short(name);
         return int(DLG(LOADPHONEBOOK)(&s, &list, 0)) + (list.Count() != 0 ? 100 : 0);
       },
       {1, 1, 0, 1}},
      // Writers: a device or a FIFO with a reader is written in place.
      {"SAVEBKFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const tBKHeader header = Header();
         const ShortString s = Short(name);
         return int(UTL(SAVEBKFILE)(&s, 0, &header, bkData, sizeof bkData));
       },
       {0, 1, 1, 0}},
      {"SAVEPHONEBOOK",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         cl::TStringList list(false);
         const ShortString s = Short(name);
         return int(DLG(SAVEPHONEBOOK)(&s, &list));
       },
       {0, 1, 1, 0}},
      {"APPENDLINE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name), line = Short("line");
         return int(UTL(APPENDLINE)(&s, &line));
       },
       // A device takes the line but cannot be flushed to a disk.
       FailsForAll},
      // The name's own properties, without reading what it holds.
      {"FILESIZE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(FILESIZE)(&s) != 0);
       },
       {0, 0, 0, 0}},
      {"FILETIME",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::int32_t time = 0;
         const ShortString s = Short(name);
         return int(UTL(FILETIME)(&s, 0, &time));
       },
       {0, 1, 0, 0}},
      {"FILEATTR",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::uint16_t attributes = 0;
         const ShortString s = Short(name);
         return int(UTL(FILEATTR)(&s, false, &attributes));
       },
       {0, 0, 0, 0}},
      {"FILENOTFOUND",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(FILENOTFOUND)(&s));
       },
       {0, 1, 0, 0}},
      {"ISONREMOVABLEMEDIUM",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(ISONREMOVABLEMEDIUM)(&s));
       },
       {0, 0, 0, 0}},
      {"DIREXISTS",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(DIREXISTS)(&s));
       },
       {0, 1, 0, 0}},
      {"MAKEDIRECTORY",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(MAKEDIRECTORY)(&s));
       },
       FailsForAll},
      {"PREPAREDIRECTORY",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(PREPAREDIRECTORY)(&s));
       },
       {0, 0, 0, 0}},
      {"OPENHANDLE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::int32_t handle = -1;
         const ShortString s = Short(name);
         const bool failed = UTL(OPENHANDLE)(&s, 0x40, &handle);
         UTL(CLOSEHANDLE)(&handle);
         return int(failed);
       },
       {0, 1, 0, 0}},
      {"CREATEHANDLE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::int32_t handle = -1;
         const ShortString s = Short(name);
         const bool failed = UTL(CREATEHANDLE)(&s, &handle);
         UTL(CLOSEHANDLE)(&handle);
         return int(failed);
       },
       FailsForAll},
      {"ISFILELOCKED",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(ISFILELOCKED)(&s));
       },
       // A FIFO is never opened for reading and writing at once.
       {0, 0, 1, 1}},
      {"EXCLUSIVEOPEN",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::int32_t handle = -1;
         const ShortString s = Short(name);
         const bool failed = UTL(EXCLUSIVEOPEN)(&s, 0x10, 0, &handle);
         UTL(CLOSEHANDLE)(&handle);
         return int(failed);
       },
       {0, 1, 0, 0}},
      {"FLAGFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         std::int32_t handle = -1;
         const ShortString s = Short(name);
         const bool failed = UTL(FLAGFILE)(&s, &handle, 0);
         UTL(CLOSEHANDLE)(&handle);
         return int(failed);
       },
       {0, 1, 0, 0}},
      {"EXCLUSIVEREWRITETEXT",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         tTextFile text{-1};
         const ShortString s = Short(name);
         const bool failed = UTL(EXCLUSIVEREWRITETEXT)(&s, 0x12, 0, &text);
         UTL(CLOSEHANDLE)(&text.handle);
         return int(failed);
       },
       FailsForAll},
      // Those that remove, move or make what they are named.
      {"DELETEFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(DELETEFILE)(&s));
       },
       {0, 1, 0, 0},
       true},
      {"DELETEANYWAY",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(DELETEANYWAY)(&s));
       },
       {0, 1, 0, 0},
       true},
      {"DELETESHAREDFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         UTL(DELETESHAREDFILE)(name.c_str(), 0);
         return 0;
       },
       {0, 0, 0, 0},
       true},
      {"DELETEDIRECTORY",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const ShortString s = Short(name);
         return int(UTL(DELETEDIRECTORY)(&s));
       },
       {1, 0, 1, 1},
       true},
      {"RENAMEFILE",
       [](const Libraries& libs, const std::string& name, const fs::path& dir) {
         const ShortString s = Short(name), target = Short((dir / "moved").string());
         return int(UTL(RENAMEFILE)(&s, &target));
       },
       {0, 0, 0, 0},
       true,
       {"moved"}},
      {"RENAMEANYWAY",
       [](const Libraries& libs, const std::string& name, const fs::path& dir) {
         const ShortString s = Short(name), target = Short((dir / "moved").string());
         return int(UTL(RENAMEANYWAY)(&s, &target));
       },
       {0, 0, 0, 0},
       true,
       {"moved"}},
      {"RENAMESHAREDFILE",
       [](const Libraries& libs, const std::string& name, const fs::path& dir) {
         UTL(RENAMESHAREDFILE)(name.c_str(), (dir / "moved").c_str(), 0);
         return 0;
       },
       {0, 0, 0, 0},
       true,
       {"moved"}},
      {"UNIQUEFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         ShortString s = Short(name + "/");
         return int(UTL(UNIQUEFILE)(&s, 0, false));
       },
       {1, 0, 1, 1},
       false,
       {"*"}},
      {"UNIQUEDIR",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         ShortString s = Short(name + "/");
         return int(UTL(UNIQUEDIR)(&s, 0, false));
       },
       {1, 0, 1, 1},
       false,
       {"*"}},
      {"UNIQUETEXTFILE",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         ShortString s = Short(name + "/");
         ShortString lines[1] = {Short("line")};
         return int(UTL(UNIQUETEXTFILE)(&s, lines, 0, nullptr));
       },
       {1, 0, 1, 1},
       false,
       {"*"}},
      // Dialogs that read the file they are named: the window shows (and is
      // closed at once); 200 is added when none showed.
      {"SELECTFROMDUAL",
       [](const Libraries& libs, const std::string& name, const fs::path&) {
         const cl::testing::ModalCloser closer;
         const ShortString s = Short(name), caption = Short("Countries"), current = Short("");
         ShortString key = Short("k"), value = Short("v");
         const int answer = DLG(SELECTFROMDUAL)(10, 10, &s, &caption, &caption, &caption, &current, &key, &value);
         return answer + (closer.Closed() == 0 ? 200 : 0) + (key.Str() != "k" || value.Str() != "v" ? 100 : 0);
       },
       {2, 2, 2, 2}},
  };
}

// The recipient chooser on its phone page, whose remembered phone book (key
// 7) is a book of the configuration folder that leads to the name.
int ChooserWithRememberedBook(const Libraries& libs, const std::string& name, const fs::path& windir) {
  const fs::path book = windir / "CFG" / "BOOK.PHN";
  std::error_code ignored;
  fs::remove(book, ignored);
  fs::create_symlink(name, book);
  WriteFile(windir / "brancfg.ini", "[Config]\r\nInteger4=1\r\nString7=\"BOOK.PHN\"\r\n");
  const cl::testing::ModalCloser closer;
  char urls[64] = "fax:+420-2-111\r\n";
  const int answer = DLG(CHOOSEPHONES)(urls, sizeof urls, 0x03, 0x0F);
  fs::remove(book, ignored);
  return answer + (closer.Closed() == 0 ? 200 : 0) + (std::string(urls) != "fax:+420-2-111\r\n" ? 100 : 0);
}

// Runs one call in a child under the deadline and memory cap; its answer, or
// a text that tells how the child ended.
std::optional<int> Answer(const std::function<int()>& call, std::string& ended) {
  int channel[2];
  if (pipe(channel) != 0) {
    ended = "no pipe";
    return std::nullopt;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const cl::testing::Watchdog watchdog("the call", callDeadlineSeconds, CallMegabytes);
    const int answer = call();
    [[maybe_unused]] const auto n = write(channel[1], &answer, sizeof answer);
    _exit(0);
  }
  close(channel[1]);
  int answer = -1;
  const auto n = read(channel[0], &answer, sizeof answer);
  close(channel[0]);
  int status = -1;
  waitpid(child, &status, 0);
  if (n == sizeof answer && WIFEXITED(status) && WEXITSTATUS(status) == 0) return answer;
  if (WIFEXITED(status) && WEXITSTATUS(status) == cl::testing::watchdogExit)
    ended = "passed the deadline or the memory cap";
  else if (WIFSIGNALED(status))
    ended = "died of signal " + std::to_string(WTERMSIG(status));
  else
    ended = "ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return std::nullopt;
}

// Makes the case's name in a fresh folder, calls, and checks the answer and
// what the folder holds afterwards.
void RunCase(const std::string& label, const Name& name, int expected, const std::set<std::string>& makes,
             const fs::path& dir, const std::function<int(const std::string&, const fs::path&)>& call) {
  const fs::path folder = dir / "case";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  std::optional<cl::testing::EndlessFifo> fed;
  const std::string path = name.make(folder, fed);
  const std::set<std::string> before = Names(folder);
  std::string ended;
  const std::optional<int> answer = Answer([&] { return call(path, folder); }, ended);
  const std::string what = label + " with " + name.what;
  if (!answer) {
    Fail(what + ": " + ended);
  } else if (*answer != expected) {
    Fail(what + ": answered " + std::to_string(*answer) + ", not " + std::to_string(expected));
  }
  fed.reset();
  for (const std::string& left : Names(folder)) {
    if (before.count(left) || makes.count(left) || makes.count("*")) continue;
    // The FIFO a child fed is gone with the child.
    Fail(what + ": left " + left + " behind");
  }
  fs::remove_all(folder, ignored);
}

int RunChecks(const char* utlPath, const char* dlgPath, const fs::path& dir, const std::set<std::string>& rows) {
  const auto chosen = [&](const std::string& row) { return rows.empty() || rows.count(row) != 0; };
  const Libraries libs = Open(utlPath, dlgPath);
  for (const Export& e : Exports()) {
    if (!chosen(e.name)) continue;
    for (const Name& name : TrickyNames()) {
      if (e.changesTheName && name.what[0] == '/') continue;
      RunCase(e.name, name, e.answers.For(name.kind), e.makes, dir,
              [&](const std::string& path, const fs::path& folder) { return e.call(libs, path, folder); });
    }
  }
  // The chooser shows with an empty phone page and answers "nothing chosen",
  // the caller's text kept.
  for (const Name& name : TrickyNames()) {
    if (!chosen("CHOOSER")) break;
    RunCase("the chooser's remembered phone book", name, 0, {}, dir,
            [&](const std::string& path, const fs::path&) { return ChooserWithRememberedBook(libs, path, dir); });
  }
  if (failures == 0) std::printf("every reader of a named file ends, and answers as it should\n");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool here = !args.empty() && args.front() == "--here";
  if (here) args.erase(args.begin());
  std::set<std::string> rows;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--deadline" && i + 1 < args.size()) {
      callDeadlineSeconds = static_cast<unsigned>(std::stoul(args[++i]));
    } else if (paths.size() < (here ? 3u : 2u)) {
      paths.push_back(args[i]);
    } else {
      rows.insert(args[i]);
    }
  }
  if (here && paths.size() == 3) return RunChecks(paths[0].c_str(), paths[1].c_str(), paths[2], rows);
  if (paths.size() != 2) {
    std::fprintf(stderr, "usage: %s libbranutl.so libbrandlg.so [--deadline SECONDS] [ROW ...]\n", argv[0]);
    return 2;
  }
  // The suite's layout beside the copy of this program.
  return RunCopyInScratch("reading-files", {"--deadline", std::to_string(callDeadlineSeconds), paths[0], paths[1]},
                          std::vector<std::string>(rows.begin(), rows.end()), [](const fs::path& dir) {
                            fs::create_directories(dir / "CFG");
                            setenv("BRANNIK_WINDIR", dir.c_str(), 1);
                            setenv("BKU", (dir / "CFG/").c_str(), 1);
                            setenv("QT_QPA_PLATFORM", "offscreen", 1);
                          });
}
