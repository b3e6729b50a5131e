/*
 * Tests win::ReplacingWrite, which prepares new contents for a path and puts them in place only on
 * Commit. The cases cover saves through symbolic links, refused loops and directories, devices and
 * FIFOs written in place, a node that takes the name before Commit, and the mode, ACL and
 * attributes the new file must keep from the old one. They also check that a failed or killed
 * write leaves the old file whole, that a later save removes a dead writer's side file, and which
 * open handles block a replacement. The "named" runs call RefuseUnnamedFiles inside a RunInChild
 * child, so the writer uses a side file in the directory and the trap never reaches the test
 * process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/file_handle.h"
#include "platform/core/last_error.h"
#include "platform/core/replacing_write.h"
#include "platform/core/unique_handle.h"
#include "platform/core/test_support/access_lists.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using cl::testing::DeviceNode;
using cl::testing::DirectoryContents;
using cl::testing::IsCharacterDevice;
using cl::testing::TempDirectory;
using Contents = std::map<std::string, std::string>;

// Writes TEXT in place of PATH's contents; the error code, 0 on success.
std::uint32_t Replace(const std::string& path, const std::string& text,
                      win::ReplacingWrite::Refused refused = win::ReplacingWrite::Refused::ByHandlesDenyingWrites) {
  // Clearing the error first means the code returned is the one set by whichever step failed. The
  // steps run in order Ready, WriteAll, Commit, and stop at the first false.
  win::SetLastError(0);
  // refused picks which holders of the old file block the replacement. By default only a handle
  // that denies writing does, as the sharing test further down shows.
  win::ReplacingWrite file(path, refused);
  if (!file.Ready() || !file.WriteAll(text) || !file.Commit()) return win::GetLastError();
  return 0;
}

// Each case makes its links, gives an existing separate target the text "old", and then saves
// through the given name. The bytes must land in the target, and every link must still hold the
// same text as before.
TEST(ReplacingWrite, ASaveThroughALinkWritesTheFileItLeadsToAndTheLinkStays) {
  const TempDirectory dir;
  fs::create_directories(dir.Path() / "books");
  fs::create_directories(dir.Path() / "real");
  struct Case {
    const char* what;
    // Links made before the save: name -> what it holds.
    std::map<std::string, std::string> links;
    const char* saved;   // the name the save is given
    const char* target;  // the file that must get the bytes
  } const cases[] = {
      {"a plain new file", {}, "books/new.phn", "books/new.phn"},
      {"a link to a file", {{"books/a.phn", (dir / "real/a.phn")}}, "books/a.phn", "real/a.phn"},
      {"a link to a link", {{"books/b.phn", "c.phn"}, {"books/c.phn", "../real/b.phn"}}, "books/b.phn", "real/b.phn"},
      {"a relative link into another directory", {{"books/d.phn", "../real/d.phn"}}, "books/d.phn", "real/d.phn"},
      {"a dangling link", {{"books/e.phn", "../real/made.phn"}}, "books/e.phn", "real/made.phn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, to] : c.links) fs::create_symlink(to, dir.Path() / name);
    // The dangling case's target must not exist yet, so the save has to create it. A plain new
    // file has target equal to saved, so nothing is written first.
    if (std::string(c.what) != "a dangling link" && std::string(c.target) != c.saved) dir.Write(c.target, "old");
    // The snapshot is taken after the links exist. Comparing against it shows the save neither
    // turned a link into a regular file nor left a side file in books.
    const Contents booksBefore = DirectoryContents(dir / "books");
    ASSERT_EQ(Replace(dir / c.saved, "new contents"), 0u);
    EXPECT_EQ(dir.Read(c.target), "new contents");
    for (const auto& [name, to] : c.links) {
      std::error_code error;
      EXPECT_TRUE(fs::is_symlink(dir.Path() / name, error)) << name;
      EXPECT_EQ(fs::read_symlink(dir.Path() / name, error).string(), to) << name;
    }
    // Nothing else came or went on either side.
    Contents booksAfter = DirectoryContents(dir / "books");
    // Adding the length of "books/" to the char pointer skips that prefix, so "books/new.phn"
    // erases the key "new.phn". That is the one entry a save with no links is expected to add.
    if (c.links.empty()) booksAfter.erase(c.saved + std::string("books/").size());
    EXPECT_EQ(booksAfter, booksBefore);
  }
  // Exactly four files end up in real, each written through a link, including made.phn, which only
  // the dangling link's save created. No side file is left there.
  EXPECT_EQ(DirectoryContents(dir / "real"),
            (Contents{{"a.phn", "new contents"}, {"b.phn", "new contents"}, {"d.phn", "new contents"},
                      {"made.phn", "new contents"}}));
}

TEST(ReplacingWrite, ALinkLoopOrADirectoryIsRefused) {
  const TempDirectory dir;
  fs::create_symlink("loop2", dir.Path() / "loop1");
  fs::create_symlink("loop1", dir.Path() / "loop2");
  fs::create_directory(dir.Path() / "folder");
  fs::create_symlink("folder", dir.Path() / "to-folder");
  // A link loop may fail with any nonzero code. A directory, whether named directly or reached
  // through a link, must fail with access denied.
  EXPECT_NE(Replace(dir / "loop1", "x"), 0u);
  EXPECT_EQ(Replace(dir / "folder", "x"), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(Replace(dir / "to-folder", "x"), win::ERROR_ACCESS_DENIED);
  // Nothing was created or replaced. DirectoryContents shows a link as "-> " plus its text and a
  // directory as "<not a file>".
  EXPECT_EQ(DirectoryContents(dir.Path().string()),
            (Contents{{"loop1", "-> loop2"}, {"loop2", "-> loop1"}, {"folder", "<not a file>"},
                      {"to-folder", "-> folder"}}));
}

TEST(ReplacingWrite, ADeviceIsWrittenInPlaceAndItsFailureIsTheWrites) {
  const TempDirectory dir;
  const std::string null = DeviceNode(dir, "null", 3);
  const std::string full = DeviceNode(dir, "full", 7);
  fs::create_symlink(null, dir.Path() / "to-null");
  for (const std::string& path : {null, dir / "to-null"}) {
    SCOPED_TRACE(path);
    // Both the node and a link to it are written in place: InPlace reports that no new file is
    // made and renamed over the name.
    win::ReplacingWrite file(path);
    ASSERT_TRUE(file.Ready());
    EXPECT_TRUE(file.InPlace());
    EXPECT_TRUE(file.WriteAll("anything"));
    EXPECT_TRUE(file.Commit());
  }
  {
    win::ReplacingWrite file(full);
    ASSERT_TRUE(file.Ready());
    // The node named full accepts Ready but refuses the bytes. The failure comes from WriteAll
    // itself, with the error code the test pins, and not from opening.
    win::SetLastError(0);
    EXPECT_FALSE(file.WriteAll("anything"));
    EXPECT_EQ(win::GetLastError(), 112u);
  }
  // Writing in place never replaced either node with a regular file, and the link to null is still
  // a link.
  EXPECT_TRUE(IsCharacterDevice(null));
  EXPECT_TRUE(IsCharacterDevice(full));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "to-null"));
}

TEST(ReplacingWrite, AFifoGetsTheBytesItsReaderReadsAndWithoutAReaderTheWriteFails) {
  const TempDirectory dir;
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // With no reader on the FIFO the replacement returns a nonzero error and does not succeed.
  EXPECT_NE(Replace(fifo, "nobody reads"), 0u);

  const std::string sent = "through the pipe";
  // The reader's predicate stops reading once it holds at least as many bytes as were sent.
  cl::testing::FifoReader reader(fifo, [&](const std::string& got) { return got.size() >= sent.size(); });
  ASSERT_TRUE(reader.Ready());
  EXPECT_EQ(Replace(fifo, sent), 0u);
  EXPECT_EQ(reader.Received(), sent);
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // After the write through the reader, only the FIFO is in the folder: the write went into the
  // pipe and left no side file.
  EXPECT_EQ(DirectoryContents(dir.Path().string()).size(), 1u);
}

// A device or FIFO that takes the name while the new file is written is
// never renamed over: the write fails and the node stays.
TEST(ReplacingWrite, ANodeThatTookTheNameMeanwhileIsNotRenamedOver) {
  const TempDirectory dir;
  const std::string fifo = dir / "pipe";
  win::ReplacingWrite file(fifo);
  ASSERT_TRUE(file.Ready());
  // No node existed when the writer was made, so it is not in place and Commit would rename a new
  // file onto the name. The FIFO appears only after the bytes are written.
  ASSERT_FALSE(file.InPlace());
  ASSERT_TRUE(file.WriteAll("meant for a file"));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  win::SetLastError(0);
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(ReplacingWrite, TheNewFileKeepsTheOldOnesRightsAndAReadOnlyFileRefuses) {
  const TempDirectory dir;
  dir.Write("book", "old");
  // Mode 0640 is set before the save so the check can show it was carried over to the new file.
  ASSERT_EQ(chmod((dir / "book").c_str(), 0640), 0);
  ASSERT_EQ(Replace(dir / "book", "new"), 0u);
  struct stat st;
  ASSERT_EQ(stat((dir / "book").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  {
    win::ReplacingWrite file(dir / "book");
    ASSERT_TRUE(file.WriteAll("read-only now"));
    // SetReadOnly(true) clears the write bits when the file is committed, so 0640 becomes 0440 as
    // the expectation shows.
    ASSERT_TRUE(file.SetReadOnly(true));
    ASSERT_TRUE(file.Commit());
  }
  ASSERT_EQ(stat((dir / "book").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0440u);
  // The read-only file now refuses a replacement with access denied, and its contents stay those
  // of the last commit.
  EXPECT_EQ(Replace(dir / "book", "refused"), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(DirectoryContents(dir.Path().string()), (Contents{{"book", "read-only now"}}));
}

// A file whose ACL keeps a user out that its mode lets in, replaced in both
// forms and as a side file's rights: that user reads none of it after, and the
// ACL and the other attributes are the old file's. A file without an ACL in a
// folder whose default ACL lets the user in keeps it out too.
TEST(ReplacingWrite, TheNewFileKeepsTheOldOnesAccessListAndAttributes) {
  const TempDirectory probe;
  if (!cl::testing::AccessListsKept(probe.Path())) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const TempDirectory dir;
    // open gets the same mode as book but no ACL entry. It is the control showing that the mode
    // alone would let the user read.
    const std::string book = dir.Write("book", "old"), open = dir.Write("open", "old"), side = dir / "side";
    ASSERT_EQ(chmod(book.c_str(), 0644), 0);
    ASSERT_EQ(chmod(open.c_str(), 0644), 0);
    // This adds an ACL entry that keeps the user out of book, which its 0644 mode would otherwise
    // let in.
    ASSERT_TRUE(cl::testing::KeepNobodyOut(book));
    const std::string before = cl::testing::AccessListOf(book);
    const int status = cl::testing::RunInChild([&] {
      if (named && !cl::testing::RefuseUnnamedFiles()) throw std::runtime_error("no traps");
      if (Replace(book, "new") != 0) throw std::runtime_error("no write");
      // A read handle on the new book is passed as BesideFile, so the side file takes its rights
      // from that handle's file rather than from any old file of its own.
      const win::UniqueHandle user(win::CreateFile(dir / "book", win::GENERIC_READ, win::FILE_SHARE_READ,
                                                   win::OPEN_EXISTING));
      win::ReplacingWrite file(side, win::BesideFile{user.Get()});
      if (!file.Ready() || !file.WriteAll("side") || !file.Commit()) throw std::runtime_error("no side file");
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.Read("book"), "new");
    EXPECT_EQ(cl::testing::AccessListOf(book), before);
    EXPECT_EQ(cl::testing::AccessListOf(side), before);
    // NobodyCanRead gives nothing when the check cannot be made. When it can, the control file
    // being readable proves that book and the side file are kept out only by the ACL they kept.
    if (const auto readable = cl::testing::NobodyCanRead(open)) {
      EXPECT_TRUE(*readable);  // the check itself sees what the mode allows
      EXPECT_EQ(cl::testing::NobodyCanRead(book), false);
      EXPECT_EQ(cl::testing::NobodyCanRead(side), false);
    }

    fs::create_directories(dir.Path() / "shared");
    const std::string plain = dir.Write("shared/plain", "old");
    ASSERT_EQ(chmod(plain.c_str(), 0640), 0);
    const std::string plainBefore = cl::testing::AccessListOf(plain);
    // The folder's default ACL lets the user read and write new files. plain has no ACL of its
    // own, so its replacement must not pick up that default, and its ACL must stay as it was
    // before.
    ASSERT_EQ(std::system(("setfacl -d -m u:nobody:rw '" + (dir / "shared") + "'").c_str()), 0);
    const int plainStatus = cl::testing::RunInChild([&] {
      if (named && !cl::testing::RefuseUnnamedFiles()) throw std::runtime_error("no traps");
      if (Replace(plain, "new") != 0) throw std::runtime_error("no write");
    });
    ASSERT_TRUE(WIFEXITED(plainStatus) && WEXITSTATUS(plainStatus) == 0) << plainStatus;
    EXPECT_EQ(cl::testing::AccessListOf(plain), plainBefore);
    if (cl::testing::NobodyCanRead(open)) {
      EXPECT_EQ(cl::testing::NobodyCanRead(plain), false);
    }
  }
}

// An attribute the writer may not give the new file (file capabilities, for
// a process without the right to set them) fails the write: the old file
// stays whole with all it had, and nothing is left beside it.
TEST(ReplacingWrite, AnAttributeTheWriterMayNotGiveFailsTheWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only a privileged process can give a file capabilities";
  const TempDirectory dir;
  const std::string book = dir.Write("book", "old");
  // Revision 2: CAP_NET_BIND_SERVICE permitted.
  const std::uint32_t capabilities[5] = {0x02000000, 1u << 10, 0, 0, 0};
  if (setxattr(book.c_str(), "security.capability", capabilities, sizeof capabilities, 0) != 0)
    GTEST_SKIP() << "the temporary folder's file system keeps no file capabilities";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    // In the child, exit code 3 marks a setup step that could not run and 1 marks a wrong answer.
    // Dropping every capability with capset leaves the writer unable to set security.capability on
    // the new file.
    const int status = cl::testing::RunInChild([&] {
      if (named && !cl::testing::RefuseUnnamedFiles()) _exit(3);
      __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
      if (syscall(SYS_capset, &header, none) != 0) _exit(3);
      _exit(Replace(book, "new") == win::ERROR_ACCESS_DENIED ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The failed write left only the old book, with its old text.
    EXPECT_EQ(DirectoryContents(dir.Path().string()), (Contents{{"book", "old"}}));
    // Five words are read back. The second one must still be the word set to 1u << 10, so the
    // attribute survived the refused write.
    std::uint32_t kept[5] = {};
    EXPECT_EQ(getxattr(book.c_str(), "security.capability", kept, sizeof kept), ssize_t(sizeof kept));
    EXPECT_EQ(kept[1], capabilities[1]);
  }
}

TEST(ReplacingWrite, AnUncommittedWriteLeavesTheOldFileAndNothingElse) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const TempDirectory dir;
    dir.Write("book", "old");
    const int status = cl::testing::RunInChild([&] {
      if (named && !cl::testing::RefuseUnnamedFiles()) throw std::runtime_error("no traps");
      win::ReplacingWrite file(dir / "book");
      if (!file.Ready() || !file.WriteAll("never")) throw std::runtime_error("no write");
      // In the middle of the write, the named form already has one side file beside book and the
      // unnamed form has none. A throw makes the child end with a nonzero status.
      if (DirectoryContents(dir.Path().string()).size() != (named ? 2u : 1u)) throw std::runtime_error("form");
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The child ended without Commit, so only the old book remains in either form.
    EXPECT_EQ(DirectoryContents(dir.Path().string()), (Contents{{"book", "old"}}));
  }
}

// A child that writes half a book and is killed there: the old book stays
// whole; unnamed, nothing else is left; named, the child's file stays until
// the next save of the book removes it, and no live writer's file with it.
TEST(ReplacingWrite, AWriterKilledMidwayLeavesTheOldFileAndTheNextSaveRemovesItsFile) {
  // The new text is three times the length of the old, so the kill lands partway through a write
  // larger than the old file.
  const std::string old(100000, 'o');
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const TempDirectory dir;
    dir.Write("book", old);
    cl::testing::WaitingChild writer([&] {
      if (named && !cl::testing::RefuseUnnamedFiles()) throw std::runtime_error("no traps");
      // The writer is leaked on the heap so no destructor can clean up. Only the kill ends it, the
      // way a crashed program would.
      auto* file = new win::ReplacingWrite(dir / "book");  // never ends: the kill does
      if (!file->Ready() || !file->WriteAll(std::string(300000, 'n'))) throw std::runtime_error("no write");
    });
    ASSERT_TRUE(writer.Ready());
    // The dead writer's process id is part of its side file's name, as the prefix check below
    // shows.
    const std::string dead = std::to_string(writer.Pid());
    const Contents during = DirectoryContents(dir.Path().string());
    writer.Stop();
    Contents after = DirectoryContents(dir.Path().string());
    // Killing the writer changed nothing on disk, and the old book is still whole.
    EXPECT_EQ(during, after);
    EXPECT_EQ(after["book"], old);
    after.erase("book");
    if (!named) {
      EXPECT_TRUE(after.empty()) << after.begin()->first;
      continue;
    }
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->first.rfind(".book.~" + dead + "-", 0), 0u) << after.begin()->first;

    const cl::testing::WaitingChild live([] {});
    ASSERT_TRUE(live.Ready());
    // These names sit next to the dead writer's file but must survive the next save. The first
    // belongs to a live process, the second to another file, the third has no "-" suffix, and the
    // fourth has an extra character before the id. Only the ".book.~<dead pid>-" file is removed.
    const std::string kept[] = {".book.~" + std::to_string(live.Pid()) + "-0", ".other.~" + dead + "-0",
                                ".book.~" + dead, ".book.~x" + dead + "-1"};
    for (const std::string& name : kept) dir.Write(name, "kept");
    ASSERT_EQ(Replace(dir / "book", "next"), 0u);
    Contents expected{{"book", "next"}};
    for (const std::string& name : kept) expected[name] = "kept";
    EXPECT_EQ(DirectoryContents(dir.Path().string()), expected);
  }
}

// Another program of the suite holding the old file: a replacement is refused
// only when its handle denies writing; the old file is then whole.
TEST(ReplacingWrite, OnlyAHandleThatDeniesWritingKeepsTheFileFromBeingReplaced) {
  using Refused = win::ReplacingWrite::Refused;
  // all shares both reading and writing. sharing is the error expected when a replacement is
  // refused.
  constexpr std::uint32_t all = win::FILE_SHARE_READ | win::FILE_SHARE_WRITE;
  constexpr std::uint32_t readWrite = win::GENERIC_READ | win::GENERIC_WRITE;
  constexpr std::uint32_t sharing = win::ERROR_SHARING_VIOLATION;
  struct Case {
    const char* what;
    std::uint32_t access, share;
    Refused refused;
    std::uint32_t error;
  } const cases[] = {
      {"a reader sharing all", win::GENERIC_READ, all, Refused::ByHandlesDenyingWrites, 0},
      {"a writer sharing all", readWrite, all, Refused::ByHandlesDenyingWrites, 0},
      {"a reader sharing writing only", win::GENERIC_READ, win::FILE_SHARE_WRITE, Refused::ByHandlesDenyingWrites, 0},
      {"a reader denying writes", win::GENERIC_READ, win::FILE_SHARE_READ, Refused::ByHandlesDenyingWrites, sharing},
      {"an exclusive writer", readWrite, 0, Refused::ByHandlesDenyingWrites, sharing},
      {"a reader sharing all, an exclusive replacement", win::GENERIC_READ, all, Refused::ByAnyHandle, sharing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory dir;
    dir.Write("book", "old");
    {
      // The holder child keeps its handle open until the block ends and the WaitingChild goes
      // away.
      const cl::testing::WaitingChild holder([&] {
        if (win::CreateFile(dir / "book", c.access, c.share, win::OPEN_EXISTING) == win::INVALID_HANDLE_VALUE)
          throw std::runtime_error("no handle");
      });
      ASSERT_TRUE(holder.Ready());
      // Only a handle that denies writing, or any handle at all under Refused::ByAnyHandle, makes
      // the replacement fail. A refused replacement leaves "old" in place.
      EXPECT_EQ(Replace(dir / "book", "new", c.refused), c.error);
      EXPECT_EQ(DirectoryContents(dir.Path().string()), (Contents{{"book", c.error ? "old" : "new"}}));
    }
    // With the holder gone every replacement goes through.
    EXPECT_EQ(Replace(dir / "book", "newer"), 0u);
    EXPECT_EQ(dir.Read("book"), "newer");
  }
}

}  // namespace
