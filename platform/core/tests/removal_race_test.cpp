// A removal, or a rename that replaces or moves a file away, takes only the
// file it claimed: when another process removes the file before one of the
// call's steps and makes a new one it holds before a later step, the new file
// stays where it was made, whatever the call answers.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/file_handle.h"
#include "platform/core/file_system.h"
#include "platform/core/test_support/interleaving.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using namespace win;
using cl::testing::TempDirectory;

constexpr int trapRefused = 40, reported = 64;
constexpr int kReached = 1, removed = 2, mReached = 4, madeNew = 8, newFileLost = 16;

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// In a child: the peer removes NAME before the call's Kth use of it and makes
// and holds a new file there before its Mth; the outcome's bits.
int RaceAt(const std::function<void()>& call, const std::string& name, unsigned k, unsigned m) {
  const int status = cl::testing::RunInChild([&] {
    std::atomic<int> seen{0};
    std::atomic<ino_t> made{0};
    std::atomic<bool> returned{false};
    const auto trap = cl::testing::ActBeforeEachUse(name, [&](unsigned use) {
      if (returned) return false;
      if (use == k) {
        seen |= kReached;
        if (unlink(name.c_str()) == 0) seen |= removed;
      }
      if (use == m) {
        seen |= mReached;
        // Held, and never closed: a lock file's new holder.
        if (CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW) != INVALID_HANDLE_VALUE) {
          made = InodeOf(name);
          seen |= madeNew;
        }
      }
      return true;
    });
    if (!trap) _exit(trapRefused);
    call();
    returned = true;
    int code = reported | seen;
    if (made != 0 && InodeOf(name) != made) code |= newFileLost;
    _exit(code);
  });
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The calls that claim the file "f" to remove it or replace it ("s" is the
// file a replacing rename brings).
struct ClaimingCall {
  const char* what;
  std::function<void(const TempDirectory&)> call;
};
const ClaimingCall kClaimingCalls[] = {
    {"DeleteFile", [](const TempDirectory& d) { (void)DeleteFile(d / "f"); }},
    {"DeleteEmptyFile", [](const TempDirectory& d) { (void)DeleteEmptyFile(d / "f"); }},
    {"MoveFile away", [](const TempDirectory& d) { (void)MoveFile(d / "f", d / "g"); }},
    {"MoveFileReplacing away", [](const TempDirectory& d) { (void)MoveFileReplacing(d / "f", d / "g"); }},
    {"MoveFileReplacing onto it", [](const TempDirectory& d) { (void)MoveFileReplacing(d / "s", d / "f"); }},
};

TEST(RemovalRace, ANewFileMadeAfterTheClaimedOneWentStays) {
  for (const ClaimingCall& c : kClaimingCalls) {
    unsigned tried = 0;
    for (unsigned k = 1; k <= 30; ++k) {
      bool reachedK = false;
      for (unsigned m = k + 1; m <= 31; ++m) {
        const TempDirectory dir;
        dir.Write("f", "");
        dir.Write("s", "s");
        const int code = RaceAt([&] { c.call(dir); }, dir / "f", k, m);
        ASSERT_NE(code, -1) << c.what << ": the child did not end by itself";
        ASSERT_NE(code, trapRefused) << "no seccomp trap can be set here";
        ASSERT_TRUE(code & reported) << c.what << ": exit " << code;
        EXPECT_FALSE(code & newFileLost) << c.what << ": removed before use " << k << ", made anew before use " << m;
        reachedK = reachedK || (code & kReached);
        if (!(code & removed) || !(code & mReached)) break;  // nothing to vary, or M is past the call's last use
        if (code & madeNew) ++tried;
      }
      if (!reachedK) break;
    }
    EXPECT_GT(tried, 1u) << c.what;
  }
}

// The peer's step comes once the call has the file it claims open: in one go
// it removes that file and makes and holds a new one in its place, before the
// call's next use of the name. The new file stays where it was made.
TEST(RemovalRace, AFileSwappedAfterTheClaimOpenedItStays) {
  for (const ClaimingCall& c : kClaimingCalls) {
    const TempDirectory dir;
    dir.Write("f", "");
    dir.Write("s", "s");
    const std::string name = dir / "f";
    const ino_t claimed = InodeOf(name);
    const int status = cl::testing::RunInChild([&] {
      std::atomic<ino_t> made{0};
      std::atomic<bool> returned{false};
      // Whether this process has the file open: the claim's handle.
      const auto open = [&] {
        const int fds = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool found = false;
        for (int fd = 0; fd < 1024 && !found; ++fd) {
          struct stat st;
          found = fd != fds && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == claimed;
        }
        close(fds);
        return found;
      };
      const auto trap = cl::testing::ActBeforeEachUse(name, [&](unsigned) {
        if (returned || made != 0 || !open()) return false;
        if (unlink(name.c_str()) != 0) return false;
        // Held, and never closed: a lock file's new holder.
        if (CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW) != INVALID_HANDLE_VALUE)
          made = InodeOf(name);
        return true;
      });
      if (!trap) _exit(trapRefused);
      c.call(dir);
      returned = true;
      int code = reported;
      if (made != 0) code |= madeNew;
      if (made != 0 && InodeOf(name) != made) code |= newFileLost;
      _exit(code);
    });
    ASSERT_TRUE(WIFEXITED(status)) << c.what << ": status " << status;
    const int code = WEXITSTATUS(status);
    ASSERT_NE(code, trapRefused) << "no seccomp trap can be set here";
    ASSERT_TRUE(code & reported) << c.what << ": exit " << code;
    EXPECT_TRUE(code & madeNew) << c.what << ": the claim never had the file open";
    EXPECT_FALSE(code & newFileLost) << c.what;
  }
}

}  // namespace
