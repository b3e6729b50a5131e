// Files the library makes beside a user's file (an append's note, a save's or
// a copy's new file, a directory's lock file, a unique file), met by another
// user of the directory who puts symbolic links at their names beforehand and
// while the calls run; their rights at every moment; and their names beside
// names as long as one name may be.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "branutl/bk_files.h"
#include "branutl/files.h"
#include "branutl/locks.h"
#include "platform/core/short_string.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/link_planter.h"
#include "platform/core/test_support/scratch_file.h"
#include "platform/core/test_support/temp_directory.h"
#include "bk_test_files.h"

namespace {

namespace fs = std::filesystem;
using cl::testing::PlantLink;
using cl::testing::TempDirectory;

constexpr int calls = 300;

ShortString S(const std::string& text) { return ShortString::From(text); }

using bk_testing::Data;

// True when the save reports success.
bool Save(const std::string& path, const std::string& data) { return !bk_testing::SaveBK(path, data); }

bool AppendBK(const std::string& path, const std::string& data) {
  const ShortString name = S(path);
  return !APPENDTOBKFILE(&name, data.data(), static_cast<std::int32_t>(data.size()));
}

// The data of a BK file that loads and checks whole at exactly that length.
std::string LoadBK(const std::string& path, std::size_t length) {
  const ShortString name = S(path);
  tBKHeader header;
  std::string data(length, '\0');
  if (CHECKBKFILE(&name, &header) || LOADBKFILE(&name, &header, data.data(), static_cast<std::uint16_t>(length)) ||
      fs::file_size(path) != 32 + length)
    return "<bad>";
  return data;
}

bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// The entries of DIR that are no links, by name.
std::set<std::string> Unlinked(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (!IsLink(entry.path())) names.insert(entry.path().filename().string());
  return names;
}

// The serial of one of this process's new-file names of "data.bk", or -1.
long OwnSerial(std::string_view name) {
  const std::string prefix = ".data.bk.~" + std::to_string(getpid()) + "-";
  if (!name.starts_with(prefix)) return -1;
  long serial = -1;
  const auto [end, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), serial);
  return error == std::errc() && end == name.data() + name.size() ? serial : -1;
}

// In memory where the machine has a memory file system: 300 calls that each
// flush files would otherwise wait for the disk most of the time.
fs::path Scratch() {
  std::error_code error;
  return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct Stage {
  TempDirectory dir{Scratch()};
  TempDirectory elsewhere{Scratch()};
  // Another's file, where every planted link leads.
  std::string victim = elsewhere.Write("victim", "another user's file, which no call of ours may change\n");
  // The other user's last link, where it takes its links away again.
  mutable std::string planted;
  std::string Dir() const { return dir.Path().string(); }
};

struct Made {
  const char* what;
  bool named;  // no unnamed files here: the new files of saves are named
  std::function<void(const Stage&)> prepare;
  // What the other user does as an entry of the directory comes or goes.
  std::function<void(const Stage&, const std::string& name, bool arrived)> react;
  // The call of that number; true when it reports success.
  std::function<bool(const Stage&, int call)> run;
  // What the reported results must have left: "" when they did, else the fault.
  std::function<std::string(const Stage&, const std::string& done)> verify;
};

std::string SavedData(int call) { return Data(60 + call % 7, call); }

std::string Chunk(int call) { return Data(5, 1000 + call); }

// The saves' and copies' new files: links go at the next names this process
// would give them, as each shows.
void PlantAheadOfNewFiles(const Stage& stage, const std::string& name, bool arrived) {
  if (!arrived || IsLink(stage.dir / name)) return;
  const long serial = OwnSerial(name);
  if (serial < 0) return;
  for (long next = serial + 1; next <= serial + 2; ++next)
    PlantLink(stage.Dir(), ".data.bk.~" + std::to_string(getpid()) + "-" + std::to_string(next), stage.victim);
}

std::string LastWriteWon(const Stage& stage, const std::string& done) {
  if (done != std::string(calls, '1')) return "calls failed: " + done;
  if (Unlinked(stage.dir.Path()) != std::set<std::string>{"data.bk"}) return "other files left";
  const std::string expected = SavedData(calls - 1);
  return LoadBK(stage.dir / "data.bk", expected.size()) == expected ? "" : "not the last save's data";
}

const std::vector<Made>& Cases() {
  static const std::vector<Made> cases = {
      {"an append's note", false,
       [](const Stage& stage) {
         ASSERT_TRUE(Save(stage.dir / "data.bk", Data(100, 1)));
         ASSERT_TRUE(PlantLink(stage.Dir(), ".data.bk.~append", stage.victim));
       },
       [](const Stage& stage, const std::string& name, bool arrived) {
         if (name == ".data.bk.~append" && !arrived) PlantLink(stage.Dir(), name, stage.victim);
       },
       [](const Stage& stage, int call) { return AppendBK(stage.dir / "data.bk", Chunk(call)); },
       [](const Stage& stage, const std::string& done) -> std::string {
         if (done != std::string(calls, '1')) return "appends failed: " + done;
         std::string expected = Data(100, 1);
         for (int call = 0; call < calls; ++call) expected += Chunk(call);
         return LoadBK(stage.dir / "data.bk", expected.size()) == expected ? "" : "not the appended data";
       }},
      {"a save's unnamed new file, linked into place", false,
       [](const Stage& stage) { ASSERT_TRUE(Save(stage.dir / "data.bk", Data(100, 1))); }, PlantAheadOfNewFiles,
       [](const Stage& stage, int call) { return Save(stage.dir / "data.bk", SavedData(call)); }, LastWriteWon},
      {"a save's named new file", true,
       [](const Stage& stage) { ASSERT_TRUE(Save(stage.dir / "data.bk", Data(100, 1))); }, PlantAheadOfNewFiles,
       [](const Stage& stage, int call) { return Save(stage.dir / "data.bk", SavedData(call)); }, LastWriteWon},
      {"a copy's named new file", true,
       [](const Stage& stage) {
         for (const int call : {calls - 1, calls - 2}) {
           ASSERT_TRUE(Save(stage.elsewhere / ("source" + std::to_string(call % 2)), SavedData(call)));
         }
       },
       PlantAheadOfNewFiles,
       [](const Stage& stage, int call) {
         const ShortString from = S(stage.elsewhere / ("source" + std::to_string(call % 2)));
         const ShortString to = S(stage.dir / "data.bk");
         return !COPYFILE(&from, &to);
       },
       LastWriteWon},
      {"a directory's lock file", false,
       [](const Stage& stage) { ASSERT_TRUE(PlantLink(stage.Dir(), "subdir.smf", stage.victim)); },
       [](const Stage& stage, const std::string& name, bool arrived) {
         if (name == "subdir.smf" && !arrived) PlantLink(stage.Dir(), name, stage.victim);
       },
       // Every other call the link goes first, and the other user races the
       // call to put it back.
       [](const Stage& stage, int call) {
         if (call % 2 == 0) unlink((stage.dir / "subdir.smf").c_str());
         ShortString name = S(stage.dir / "x.txt");
         return !UNIQUEFILE(&name, 0, false);
       },
       [](const Stage& stage, const std::string& done) -> std::string {
         std::size_t made = 0;
         for (const std::string& name : Unlinked(stage.dir.Path())) {
           if (fs::file_size(stage.dir / name) != 0) return name + " is not empty";
           ++made;
         }
         return made == static_cast<std::size_t>(std::count(done.begin(), done.end(), '1'))
                    ? ""
                    : "files made other than reported";
       }},
      {"a unique text file", false, [](const Stage&) {},
       // The new file goes the moment it shows, and a link takes its name
       // (the link before goes, so that the directory stays small).
       [](const Stage& stage, const std::string& name, bool arrived) {
         if (!arrived || !name.ends_with(".txt") || IsLink(stage.dir / name)) return;
         if (unlink((stage.dir / name).c_str()) != 0 || !PlantLink(stage.Dir(), name, stage.victim)) return;
         if (!stage.planted.empty()) unlink((stage.dir / stage.planted).c_str());
         stage.planted = name;
       },
       [](const Stage& stage, int call) {
         ShortString name = S(stage.dir / "x.txt");
         const ShortString line = S("line " + std::to_string(call));
         return !UNIQUETEXTFILE(&name, &line, 0, nullptr);
       },
       // A name that moved on before the call held its file costs it
       // another name; the links stay.
       [](const Stage& stage, const std::string& done) -> std::string {
         std::set<std::string> lines;
         for (const std::string& name : Unlinked(stage.dir.Path())) {
           const std::string line = cl::testing::ReadScratchFile(stage.dir / name);
           if (!line.starts_with("LINE ") || !lines.insert(line).second) return name + " holds no line of its own";
         }
         return lines.size() <= static_cast<std::size_t>(std::count(done.begin(), done.end(), '1'))
                    ? ""
                    : "files made other than reported";
       }},
  };
  return cases;
}

}  // namespace

// Each call meets links at the names it makes, planted before it and again
// while it runs: the file they lead to stays as it was, byte for byte, and
// each call's report is what it left. The cases run side by side, each in a
// process of its own.
TEST(FilesMadeBeside, ALinkPutAtTheNameOfAFileMadeBesideNeverLeadsTheWrite) {
  struct Run {
    Stage stage;
    TempDirectory report;
    std::string victimBefore;
    pid_t child = -1;
  };
  std::vector<std::unique_ptr<Run>> runs;
  for (const Made& made : Cases()) {
    SCOPED_TRACE(made.what);
    auto& run = *runs.emplace_back(std::make_unique<Run>());
    made.prepare(run.stage);
    if (::testing::Test::HasFatalFailure()) return;
    run.victimBefore = cl::testing::ReadScratchFile(run.stage.victim);
    run.child = cl::testing::StartChild(
        [&] {
          if (made.named && !cl::testing::RefuseUnnamedFiles()) _exit(3);
          std::string done;
          {
            const cl::testing::LinkPlanter other(
                run.stage.Dir(), [&](const std::string& name, bool arrived) { made.react(run.stage, name, arrived); });
            for (int call = 0; call < calls; ++call) done += made.run(run.stage, call) ? '1' : '0';
          }
          cl::testing::WriteScratchFile(run.report / "done", done);
        },
        120);
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Made& made = Cases()[i];
    Run& run = *runs[i];
    SCOPED_TRACE(made.what);
    const int status = cl::testing::WaitForChild(run.child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(cl::testing::ReadScratchFile(run.stage.victim), run.victimBefore);
    EXPECT_EQ(made.verify(run.stage, cl::testing::ReadScratchFile(run.report / "done")), "");
  }
}

namespace {

struct Rights {
  const char* what;
  mode_t mode;  // of the user's file
  gid_t group;  // of the user's file; 0 is the group new files get here
  // The call that makes a new file beside it; true when it reports success.
  std::function<bool(const std::string& file, const TempDirectory& sources)> run;
};

bool CopyOver(const std::string& file, const TempDirectory& sources) {
  const ShortString from = S(sources / "source"), to = S(file);
  return !COPYFILE(&from, &to);
}

// The most a file made with the rights of one of MODE and GROUP may grant
// before its group is that group: a group of its own gets what the others get.
mode_t AllowedBeforeItsGroup(mode_t mode, gid_t group, gid_t newFilesGroup) {
  mode |= S_IWUSR;
  if (group == newFilesGroup) return mode;
  return (mode & ~mode_t(S_IRWXG)) | ((mode & S_IRWXO) << 3);
}

}  // namespace

// Where the system makes no unnamed files, the named new file of a save, a
// copy or an append's note is held as the system makes it, before its owner
// or mode is set: even then it grants no user more than the user's file does.
// Once in place it has that file's rights.
TEST(FilesMadeBeside, ANamedNewFileIsNeverOpenToMoreUsersThanTheFileItTakesRightsFrom) {
  const Rights cases[] = {
      {"a save over a 0600 file", 0600, 0, [](const std::string& file, const TempDirectory&) {
         return Save(file, Data(70, 4));
       }},
      {"a save over a 0640 file", 0640, 0, [](const std::string& file, const TempDirectory&) {
         return Save(file, Data(70, 4));
       }},
      {"a save over a 0640 file of another group", 0640, 4242,
       [](const std::string& file, const TempDirectory&) { return Save(file, Data(70, 4)); }},
      {"a copy over a 0600 file", 0600, 0, CopyOver},
      {"an append to a 0600 file, its note", 0600, 0,
       [](const std::string& file, const TempDirectory&) { return AppendBK(file, Data(9, 5)); }},
      {"an append to a 0660 file of another group, its note", 0660, 4242,
       [](const std::string& file, const TempDirectory&) { return AppendBK(file, Data(9, 5)); }},
  };
  const TempDirectory sources;
  ASSERT_TRUE(Save(sources / "source", Data(40, 6)));
  for (const Rights& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory dir;
    const std::string file = dir / "data.bk";
    ASSERT_TRUE(Save(file, Data(100, 1)));
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    // Only a privileged user can give a file another group.
    if (c.group != 0 && chown(file.c_str(), getuid(), c.group) != 0) continue;
    {
      cl::testing::WaitingChild maker([&](const cl::testing::WaitingChild::WaitHere& wait) {
        umask(022);
        if (!cl::testing::RefuseUnnamedFiles() || !cl::testing::HoldBefore(cl::testing::HeldCall::Rights, 0, wait))
          throw std::runtime_error("no traps");
        c.run(file, sources);
      });
      ASSERT_TRUE(maker.Ready()) << "the new file's rights were never set";
      std::vector<std::string> made;
      for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename() != "data.bk") made.push_back(entry.path().string());
      ASSERT_EQ(made.size(), 1u);
      struct stat st;
      ASSERT_EQ(lstat(made[0].c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777 & ~AllowedBeforeItsGroup(c.mode, c.group, getegid()), 0u)
          << std::oct << (st.st_mode & 0777) << " made for a " << c.mode << " file";
    }
    ASSERT_TRUE(c.run(file, sources));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode | S_IWUSR);
    EXPECT_EQ(st.st_gid, c.group);
  }
}

// Names up to the limit of one name (the library takes 255 characters) append
// and save, with new files unnamed or named; the notes and new files beside
// them fit the limit too and go again.
TEST(FilesMadeBeside, NamesUpToTheLimitOfOneNameAppendAndSave) {
  for (const std::size_t length : {240u, 246u, 247u, 250u, 254u, 255u})
    for (const bool named : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (named ? " characters, named new files" : " characters"));
      const TempDirectory dir;
      // Relative, as a name of 255 characters can only be; two names that
      // differ only at their end.
      const std::string first = std::string(length - 1, 'n') + "1", second = std::string(length - 1, 'n') + "2";
      const int status = cl::testing::RunInChild([&] {
        if (chdir(dir.Path().c_str()) != 0 || (named && !cl::testing::RefuseUnnamedFiles())) _exit(3);
        for (const std::string& name : {first, second})
          if (!Save(name, Data(50, 7)) || !AppendBK(name, Data(6, 8)) || !AppendBK(name, Data(7, 9))) _exit(4);
        for (const std::string& name : {first, second})
          if (LoadBK(name, 63) != Data(50, 7) + Data(6, 8) + Data(7, 9)) _exit(5);
      });
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(Unlinked(dir.Path()), (std::set<std::string>{first, second}));
    }
}
