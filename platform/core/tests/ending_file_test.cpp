// The one door for reading a named file to its end: what it opens, what it
// refuses, judged on the descriptor it opened, and the running total that
// ends a file that never does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/ending_file.h"
#include "platform/core/last_error.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/interleaving.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/core/unique_handle.h"

namespace {

namespace fs = std::filesystem;
using cl::testing::TempDirectory;

constexpr std::uint32_t shareAll = win::FILE_SHARE_READ | win::FILE_SHARE_WRITE;

// A socket named NAME in DIR, bound through the directory's descriptor: a
// socket's path holds at most 107 bytes, which a long TMPDIR passes.
void MakeSocket(const std::filesystem::path& dir, const std::string& name) {
  const int folder = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
  close(folder);
  ASSERT_EQ(bound, 0);
  struct stat made {};
  ASSERT_EQ(lstat((dir / name).c_str(), &made), 0);
  ASSERT_TRUE(S_ISSOCK(made.st_mode));
}

TEST(EndingFile, OnlyARegularFileOrAFifoIsOpenedAnythingElseIsAMissingFile) {
  const TempDirectory dir;
  dir.Write("file.txt", "text");
  ASSERT_EQ(mkfifo((dir / "idle").c_str(), 0666), 0);
  fs::create_directory(dir.Path() / "folder");
  fs::create_symlink("/dev/zero", dir.Path() / "zero");
  fs::create_symlink("/dev/urandom", dir.Path() / "urandom");
  fs::create_symlink(dir / "zero", dir.Path() / "link-to-link");
  MakeSocket(dir.Path(), "socket");
  struct Case {
    std::string name;
    std::optional<std::string> text;  // what reading gives; nullopt: refused as missing
  } const cases[] = {
      {dir / "file.txt", "text"},
      {dir / "idle", ""},
      {dir / "folder", std::nullopt},
      {"/dev/zero", std::nullopt},
      {"/dev/null", std::nullopt},
      {dir / "zero", std::nullopt},
      {dir / "urandom", std::nullopt},
      {dir / "link-to-link", std::nullopt},
      {dir / "socket", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win::SetLastError(0);
    const win::UniqueHandle file(win::OpenEndingFile(c.name, win::GENERIC_READ, shareAll));
    EXPECT_EQ(file.IsOpen(), c.text.has_value());
    if (!c.text) {
      EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    }
    win::SetLastError(0);
    EXPECT_EQ(win::ReadEndingFile(c.name, win::FileKind::Profile), c.text);
    if (!c.text) {
      EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    }
    EXPECT_EQ(win::ReadEndingNativeFile(c.name, win::FileKind::Profile), c.text);
  }
  win::SetLastError(0);
  EXPECT_FALSE(win::OpenEndingFile(dir / "absent", win::GENERIC_READ, shareAll) != win::INVALID_HANDLE_VALUE);
  EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

// The name is judged before the open, and again on what the open gave: a
// name that turns into a link to a device between the two is refused, at
// whichever step the change comes.
TEST(EndingFile, ANameTurnedIntoALinkToADeviceWhileOpenedIsRefused) {
  const TempDirectory dir;
  const std::string path = dir / "data";
  unsigned tried = 0;
  for (unsigned n = 1; n <= 12; ++n) {
    SCOPED_TRACE("before use " + std::to_string(n));
    fs::remove(path);
    dir.Write("data", "text");
    const int status = cl::testing::RunInChild([&] {
      const auto ran = cl::testing::ActBeforeNthUse(path, n, [&] {
        fs::remove(path);
        fs::create_symlink("/dev/zero", path);
      });
      if (!ran) _exit(9);
      const win::UniqueHandle file(win::OpenEndingFile(path, win::GENERIC_READ, shareAll));
      if (!*ran) _exit(8);
      if (!file.IsOpen()) _exit(win::GetLastError() == win::ERROR_FILE_NOT_FOUND ? 0 : 3);
      struct stat st {};
      _exit(fstat(file.Get(), &st) == 0 && S_ISREG(st.st_mode) ? 0 : 4);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 9) << "no seccomp trap can be set here";
    if (WEXITSTATUS(status) == 8) break;
    ++tried;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_GT(tried, 2u);
}

// A FIFO that keeps flowing, read a piece at a time, ends at the bound on
// what was taken in all; so does a regular file already past it.
TEST(EndingFile, AFileThatNeverEndsStopsAtTheBoundOnTheRunningTotal) {
  const TempDirectory dir;
  const cl::testing::EndlessFifo fed(dir.Path() / "fed");
  const std::string sparse = dir.Write("sparse", "x");
  ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 32), 0);
  for (const std::string& name : {fed.Path().string(), sparse}) {
    SCOPED_TRACE(name);
    const int status = cl::testing::RunInChild([&] {
      const cl::testing::Watchdog watchdog(name, 20, 256);
      win::SetLastError(0);
      if (win::ReadEndingFile(name, win::FileKind::DualList)) _exit(2);
      if (win::GetLastError() != win::ERROR_FILE_TOO_LARGE) _exit(3);
      if (win::ReadEndingNativeFile(name, win::FileKind::DualList)) _exit(4);
      if (win::GetLastError() != win::ERROR_FILE_TOO_LARGE) _exit(5);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  win::ReadingBound bound(win::FileKind::Profile);
  EXPECT_TRUE(bound.Take(win::ReadBoundsOf(win::FileKind::Profile).bytes - 6));
  EXPECT_TRUE(bound.Take(6));
  win::SetLastError(0);
  EXPECT_FALSE(bound.Take(1));
  EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_TOO_LARGE);
}

}  // namespace
