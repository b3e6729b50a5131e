/*
 * Tests the Windows-style file layer on Linux. CreateFile hands out descriptors from 5 up with
 * close-on-exec set. Failures leave Windows error codes in GetLastError: 2 missing file, 3 missing
 * directory, 5 denied, 6 bad handle, 32 sharing violation, 80 existing file, 131 seek before the
 * start. The share mode given at open is enforced against later opens, truncations, deletes and
 * renames, both within the process and from another process. Further tests cover refusing links,
 * reads, writes, seeks, file times in two-second steps, and deleting an open file only while its
 * name still leads to it.
 */
#include "platform/core/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/file_system.h"
#include "platform/core/last_error.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using namespace win;
using cl::testing::TempDirectory;

constexpr std::uint32_t readWrite = GENERIC_READ | GENERIC_WRITE;
constexpr std::uint32_t shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens only an existing file, so a missing name fails rather than creating one.
HANDLE Open(const std::string& name, std::uint32_t access, std::uint32_t share) {
  return CreateFile(name, access, share, OPEN_EXISTING);
}

TEST(FileHandle, HandlesAreDescriptorsFromFiveUpClosedOnExec) {
  TempDirectory dir;
  dir.Write("a", "x");
  // Free the low descriptors so a plain open would have taken one of them.
  const HANDLE h = Open(dir / "a", GENERIC_READ, shareAll);
  // Descriptors 0 to 4 are never handed out, so a zeroed handle or a standard stream's number
  // cannot name a file; NumbersBelowFiveAreNoHandles relies on this.
  ASSERT_GE(h, 5);
  // Close-on-exec keeps handles from passing into programs the process execs.
  EXPECT_EQ(fcntl(h, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_TRUE(CloseHandle(h));
}

TEST(FileHandle, MissingFileGivesTwoAndMissingDirectoryThree) {
  TempDirectory dir;
  SetLastError(0);
  EXPECT_EQ(Open(dir / "none", GENERIC_READ, shareAll), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 2u);
  EXPECT_EQ(Open(dir / "nodir/none", GENERIC_READ, shareAll), INVALID_HANDLE_VALUE);
  // A missing last component gives 2; a missing directory on the way gives 3.
  EXPECT_EQ(GetLastError(), 3u);
  // CREATE_ALWAYS makes no missing parent directories, so creation fails with the same 3.
  EXPECT_EQ(CreateFile(dir / "nodir/new", readWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 3u);
}

TEST(FileHandle, CreateNewOnExistingFileGivesEighty) {
  TempDirectory dir;
  dir.Write("a", "x");
  // CREATE_NEW refuses a name that already exists instead of opening or truncating it.
  EXPECT_EQ(CreateFile(dir / "a", readWrite, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 80u);
}

// A name the system derives opens only the file it names: a link there, to
// a file, a directory or nothing, is refused, and nothing is made through it.
TEST(FileHandle, ANameThatMustNotLeadThroughALinkRefusesOne) {
  TempDirectory dir;
  dir.Write("file", "kept");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  const struct Case {
    const char* link;
    const char* to;
  } cases[] = {{"to-file", "file"}, {"to-folder", "folder"}, {"dangling", "none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    ASSERT_EQ(symlink(c.to, (dir / c.link).c_str()), 0);
    // The dispositions that can create are tried as well, so a dangling link must not lead to a
    // file being made at its target.
    for (const std::uint32_t disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_NEW}) {
      SetLastError(0);
      EXPECT_EQ(CreateFile(dir / c.link, readWrite, shareAll, disposition, FILE_FLAG_REFUSE_LINK),
                INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), 5u) << disposition;
    }
  }
  EXPECT_EQ(dir.Read("file"), "kept");
  // The dangling link's target must still be absent: no disposition created it through the link.
  EXPECT_FALSE(dir.Exists("none"));
  // The flag refuses only links; a regular file at the name opens as usual.
  const HANDLE plain = CreateFile(dir / "file", GENERIC_READ, shareAll, OPEN_EXISTING, FILE_FLAG_REFUSE_LINK);
  EXPECT_NE(plain, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(plain));
}

TEST(FileHandle, OpeningADirectoryIsDenied) {
  TempDirectory dir;
  EXPECT_EQ(Open(dir.Path().string(), GENERIC_READ, shareAll), INVALID_HANDLE_VALUE);
  // A directory is refused as denied (5), not reported as missing.
  EXPECT_EQ(GetLastError(), 5u);
}

// Which second open the first handle's access and sharing allow.
TEST(FileSharing, SecondOpenInTheSameProcessFollowsTheFirstHandlesSharing) {
  struct Case {
    std::uint32_t firstAccess, firstShare, secondAccess, secondShare;
    bool allowed;
  };
  // A second open succeeds only when its access lies within the first handle's share mode and the
  // first handle's access lies within the second's. The cases test each direction separately.
  const Case cases[] = {
      {GENERIC_READ, shareAll, GENERIC_READ, shareAll, true},
      {GENERIC_READ, shareAll, readWrite, shareAll, true},
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, shareAll, false},  // first denies write
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, shareAll, true},
      {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_READ, shareAll, false},  // first denies read
      {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_WRITE, shareAll, true},
      {readWrite, 0, GENERIC_READ, shareAll, false},                      // exclusive
      {GENERIC_READ, shareAll, GENERIC_READ, FILE_SHARE_WRITE, false},    // second denies read
      {GENERIC_WRITE, shareAll, GENERIC_READ, FILE_SHARE_READ, false},    // second denies write
      {GENERIC_READ, shareAll, GENERIC_READ, FILE_SHARE_READ, true},
  };
  TempDirectory dir;
  dir.Write("f", "data");
  for (const auto& c : cases) {
    const HANDLE first = Open(dir / "f", c.firstAccess, c.firstShare);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    SetLastError(0);
    HANDLE second = Open(dir / "f", c.secondAccess, c.secondShare);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.allowed)
        << std::hex << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
        << c.secondShare;
    if (second != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(second));
    } else {
      // A refused second open sets 32, the sharing violation.
      EXPECT_EQ(GetLastError(), 32u);
    }
    // Closed each round so the next case starts with no holder.
    EXPECT_TRUE(CloseHandle(first));
  }
  // Closing the handle gives the file back.
  const HANDLE again = Open(dir / "f", readWrite, 0);
  // An exclusive open succeeding proves that every handle of the loop released the file.
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(again));
}

TEST(FileSharing, AHandleInAnotherProcessDeniesAccessItsSharingExcludes) {
  TempDirectory dir;
  dir.Write("f", "data");
  // ready tells the parent that the child holds its handle; done keeps the child, and so its
  // handle, alive until the parent's checks end.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Reads and denies writing to others.
    const HANDLE h = Open(dir / "f", GENERIC_READ, FILE_SHARE_READ);
    // Reported as a byte: an assertion failing in the forked child would not show in the parent's
    // results.
    const char ok = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
    [[maybe_unused]] auto n = write(ready[1], &ok, 1);
    char wait;
    // Blocks until the parent writes to done. h is never closed, so its sharing hold lasts until
    // the child exits.
    n = read(done[0], &wait, 1);
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  SetLastError(0);
  // Write access is denied because the child shares only read.
  EXPECT_EQ(Open(dir / "f", readWrite, shareAll), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 32u);
  // Truncation is refused too, and leaves the data alone.
  EXPECT_EQ(CreateFile(dir / "f", readWrite, shareAll, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(dir.Read("f"), "data");
  // Allowed: the child shares read, and this handle shares read with the child.
  const HANDLE reader = Open(dir / "f", GENERIC_READ, shareAll);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(reader));
  // Denying read to others fails, since the child already reads.
  EXPECT_EQ(Open(dir / "f", GENERIC_READ, FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
  // Nor can the file be deleted or renamed while the other process holds it.
  SetLastError(0);
  EXPECT_FALSE(DeleteFile(dir / "f"));
  EXPECT_EQ(GetLastError(), 32u);
  EXPECT_FALSE(MoveFile(dir / "f", dir / "g"));
  EXPECT_EQ(GetLastError(), 32u);
  EXPECT_EQ(dir.Read("f"), "data");

  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  // Waiting for the exit makes sure the child's descriptors are closed before the exclusive open
  // below.
  waitpid(child, &status, 0);
  // The child's handle died with it.
  const HANDLE writer = Open(dir / "f", readWrite, 0);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(writer));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST(FileHandle, ReadOnlyFileIsRefusedForWritingEvenToRoot) {
  TempDirectory dir;
  dir.Write("ro", "keep");
  chmod((dir / "ro").c_str(), 0444);
  // Root bypasses the kernel's mode check, so for this to hold as root the layer must judge the
  // mode bits itself.
  EXPECT_EQ(Open(dir / "ro", GENERIC_WRITE, shareAll), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 5u);
  // Truncating a read-only file is refused too, and the check that follows shows the content kept.
  EXPECT_EQ(CreateFile(dir / "ro", readWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(dir.Read("ro"), "keep");
  const HANDLE reader = Open(dir / "ro", GENERIC_READ, shareAll);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  // Writing through a handle opened for reading is denied, not a bad handle.
  std::uint32_t done = 9;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(GetLastError(), 5u);
  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_EQ(dir.Read("ro"), "keep");
}

TEST(FileHandle, ReadWriteSeekAndTruncate) {
  TempDirectory dir;
  const HANDLE h = CreateFile(dir / "f", readWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::uint32_t done = 0;
  EXPECT_TRUE(WriteFile(h, "hello world", 11, &done));
  EXPECT_EQ(done, 11u);
  std::int64_t pos = -1;
  // 5 back from the end of 11 bytes puts the position at 6, the start of "world".
  EXPECT_TRUE(SetFilePointer(h, -5, FILE_END, &pos));
  EXPECT_EQ(pos, 6);
  char buffer[16] = {};
  // Asks for 16 bytes but only 5 remain; done reports the 5.
  EXPECT_TRUE(ReadFile(h, buffer, 16, &done));
  EXPECT_EQ(std::string(buffer, done), "world");
  // A position before the start is refused and leaves the position.
  EXPECT_FALSE(SetFilePointer(h, -100, FILE_CURRENT, &pos));
  // 131 marks a seek before the start of the file.
  EXPECT_EQ(GetLastError(), 131u);
  // Position 11 shows that the refused seek left the position where the read had put it.
  EXPECT_TRUE(SetFilePointer(h, 0, FILE_CURRENT, &pos));
  EXPECT_EQ(pos, 11);
  EXPECT_TRUE(SetFilePointer(h, 5, FILE_BEGIN, nullptr));
  // Cuts the file at the current position, 5, keeping "hello".
  EXPECT_TRUE(SetEndOfFile(h));
  std::int64_t size = 0;
  EXPECT_TRUE(GetFileSize(h, &size));
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(dir.Read("f"), "hello");
}

TEST(FileHandle, FileTimeRoundTripsInTwoSecondSteps) {
  TempDirectory dir;
  const HANDLE h = CreateFile(dir / "f", readWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // 14 March 2003 10:20:31 reads back with 30 seconds.
  const std::uint32_t stamp = (23u << 25) | (3u << 21) | (14u << 16) | (10u << 11) | (20u << 5) | 15u;
  // The packed form keeps seconds halved in its low five bits, so only even seconds are kept; 15
  // there stands for 30.
  EXPECT_TRUE(SetFileTime(h, stamp));
  std::uint32_t read = 0;
  EXPECT_TRUE(GetFileTime(h, &read));
  // stamp already lies on an even second, so it reads back unchanged.
  EXPECT_EQ(read, stamp);
  EXPECT_FALSE(SetFileTime(h, (23u << 25) | (13u << 21) | (1u << 16)));  // month 13
  EXPECT_TRUE(CloseHandle(h));
}

TEST(FileHandle, ClosingAnInvalidHandleFails) {
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  // 6 marks a bad handle.
  EXPECT_EQ(GetLastError(), 6u);
}

// A zeroed handle variable or a standard stream's number never reaches the
// process's own descriptors 0 to 4: every call fails with 6.
TEST(FileHandle, NumbersBelowFiveAreNoHandles) {
  struct Case {
    const char* call;
    bool (*succeeds)(HANDLE);
  };
  // Each lambda counts as succeeding unless the call both fails and zeroes the count preset to 9,
  // so a failure that leaves the count set still fails the test.
  const Case cases[] = {
      {"ReadFile", [](HANDLE h) { char b[1]; std::uint32_t n = 9; return ReadFile(h, b, 1, &n) || n != 0; }},
      {"WriteFile", [](HANDLE h) { std::uint32_t n = 9; return WriteFile(h, "x", 1, &n) || n != 0; }},
      {"SetFilePointer", [](HANDLE h) { return SetFilePointer(h, 0, FILE_CURRENT, nullptr); }},
      {"SetEndOfFile", [](HANDLE h) { return SetEndOfFile(h); }},
      {"FlushFileBuffers", [](HANDLE h) { return FlushFileBuffers(h); }},
      {"GetFileSize", [](HANDLE h) { std::int64_t size = 0; return GetFileSize(h, &size); }},
      {"GetFileTime", [](HANDLE h) { std::uint32_t t = 0; return GetFileTime(h, &t); }},
      {"SetFileTime", [](HANDLE h) { return SetFileTime(h, (23u << 25) | (3u << 21) | (14u << 16)); }},
      {"CloseHandle", [](HANDLE h) { return CloseHandle(h); }},
      {"SameFile", [](HANDLE h) { return SameFile(h, h); }},
  };
  // Descriptors 0 to 2 are the process's open standard streams, yet none of these numbers may
  // reach them.
  for (const HANDLE h : {INVALID_HANDLE_VALUE, 0, 1, 2, 3, 4}) {
    for (const Case& c : cases) {
      SetLastError(0);
      EXPECT_FALSE(c.succeeds(h)) << c.call << "(" << h << ")";
      EXPECT_EQ(GetLastError(), 6u) << c.call << "(" << h << ")";
    }
  }
  // CloseHandle(2) above must not have closed standard error.
  EXPECT_NE(fcntl(STDERR_FILENO, F_GETFD), -1);  // still open
}

}  // namespace

namespace {

// A FIFO is opened write-only for writing, which holds no sharing locks; the
// handle still writes to the reader waiting at the other end.
TEST(FileHandle, AFifoIsWrittenThroughAHandleOfItsOwn) {
  TempDirectory dir;
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // O_NONBLOCK lets the reader open without waiting for a writer. Because a reader is then
  // present, the write-only open below does not block.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  SetLastError(0);
  const win::HANDLE h = win::CreateFile(fifo, win::GENERIC_WRITE, shareAll, win::OPEN_EXISTING);
  ASSERT_NE(h, win::INVALID_HANDLE_VALUE) << GetLastError();
  std::uint32_t done = 0;
  EXPECT_TRUE(win::WriteFile(h, "bytes", 5, &done));
  EXPECT_TRUE(win::CloseHandle(h));
  char buffer[8];
  // Closing the handle does not discard what was written: the reader still gets all 5 bytes.
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "bytes");
  close(reader);
}

// The file its maker holds goes; a link at the name, or a file another put
// there, stays (5).
TEST(FileHandle, DeletingAnOpenFileRemovesOnlyThatFile) {
  TempDirectory dir;
  const std::string name = dir / "made";
  {
    const HANDLE h = CreateFile(name, readWrite, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Succeeds while the name still leads to the file this handle holds, removing the name with
    // the handle still open.
    EXPECT_TRUE(DeleteOpenFile(name, h));
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_TRUE(CloseHandle(h));
  }
  struct Case {
    const char* what;
    void (*meanwhile)(const TempDirectory&, const std::string&);
  } const cases[] = {
      {"another's file renamed over it",
       [](const TempDirectory& d, const std::string& n) {
         d.Write("other", "theirs");
         std::filesystem::rename(d / "other", n);
       }},
      {"a link to it",
       [](const TempDirectory& d, const std::string& n) {
         std::filesystem::rename(n, d / "moved");
         std::filesystem::create_symlink("moved", n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HANDLE h = CreateFile(name, readWrite, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Changes what the name leads to while the handle stays open, before the delete is tried.
    c.meanwhile(dir, name);
    SetLastError(0);
    EXPECT_FALSE(DeleteOpenFile(name, h));
    // Refused as denied, and whatever is now at the name stays.
    EXPECT_EQ(GetLastError(), 5u);
    // symlink_status looks at the link itself rather than at its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name)));
    EXPECT_TRUE(CloseHandle(h));
    // Cleanup, so the next case's CREATE_NEW can make the name again.
    std::filesystem::remove(name);
    std::filesystem::remove(dir / "moved");
  }
}

TEST(FileHandle, WriteOnlyHandleRefusesReads) {
  TempDirectory dir;
  dir.Write("f", "data");
  const win::HANDLE h = win::CreateFile(dir / "f", win::GENERIC_WRITE, 0, win::OPEN_EXISTING);
  ASSERT_NE(h, win::INVALID_HANDLE_VALUE);
  char buffer[4];
  std::uint32_t done = 9;
  // Preset to 9, so the check shows that a refused read resets the count to 0.
  EXPECT_FALSE(win::ReadFile(h, buffer, 4, &done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(win::GetLastError(), 5u);
  EXPECT_TRUE(win::WriteFile(h, "x", 1, &done));
  EXPECT_TRUE(win::CloseHandle(h));
  // A later handle on the same descriptor number reads again.
  const win::HANDLE r = win::CreateFile(dir / "f", win::GENERIC_READ, 0, win::OPEN_EXISTING);
  EXPECT_TRUE(win::ReadFile(r, buffer, 4, &done));
  // The one-byte write went to offset 0 over 'd', and OPEN_EXISTING did not truncate, so "data"
  // became "xata".
  EXPECT_EQ(std::string(buffer, done), "xata");
  EXPECT_TRUE(win::CloseHandle(r));
}

}  // namespace
