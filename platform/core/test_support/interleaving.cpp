/*
 * Runs a test's own action at the moment the code under test touches a given path. A seccomp
 * filter on the calling thread turns the listed path system calls into user notifications. A
 * detached supervisor thread receives each one, checks whether an argument names the path, and
 * calls the test's step with a running count of matching uses. Only then does it let the call
 * continue, so the step runs before the kernel acts on the held call. Each entry point returns a
 * flag that turns true once a step acted, or nullptr when the filter cannot be installed.
 */
#include "platform/core/test_support/interleaving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <future>
#include <thread>
#include <vector>

#include "platform/core/test_support/seccomp_program.h"

namespace cl::testing {

namespace {

struct PathCall {
  std::uint32_t nr;
  unsigned pathArgument;
  int otherPathArgument = -1;  // a rename's second name
};

// Each entry gives a call number and the argument that holds a path; the older calls exist only on
// some architectures.
const std::vector<PathCall>& PathCalls() {
  static const std::vector<PathCall> calls = {
#ifdef SYS_open
      {SYS_open, 0},
#endif
#ifdef SYS_stat
      {SYS_stat, 0},
#endif
#ifdef SYS_lstat
      {SYS_lstat, 0},
#endif
#ifdef SYS_unlink
      {SYS_unlink, 0},
#endif
#ifdef SYS_rename
      {SYS_rename, 0, 1},
#endif
      {SYS_openat, 1},     {SYS_openat2, 1},       {SYS_newfstatat, 1}, {SYS_statx, 1},
      {SYS_unlinkat, 1},   {SYS_renameat, 1, 3},   {SYS_renameat2, 1, 3},
  };
  return calls;
}

// The listener of a filter that hands the calling thread's path calls to a supervisor; -1 when refused.
int InstallListener() {
  const auto& calls = PathCalls();
  std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  // The program is: load nr, one compare per call, ALLOW, then USER_NOTIF at index notify. A jump
  // counts from the next instruction, so compare i jumps notify-(i+2); with 12 calls notify is 14
  // and the first jump is 12.
  const std::size_t notify = filter.size() + calls.size() + 1;
  for (std::size_t i = 0; i < calls.size(); ++i)
    filter.push_back(
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i].nr, static_cast<std::uint8_t>(notify - (filter.size() + 1)), 0));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  filter = ForThisArchitecture(std::move(filter));
  if (filter.empty()) return -1;
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  // An unprivileged process may install a filter only with no_new_privs set.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  // The listener flag makes the call return the notification descriptor. Without a thread-sync
  // flag the filter covers only this thread.
  return static_cast<int>(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

bool NamesPath(const seccomp_notif& call, const std::string& path) {
  for (const PathCall& known : PathCalls()) {
    if (static_cast<std::uint32_t>(call.data.nr) != known.nr) continue;
    const auto names = [&](unsigned argument) {
      // The trapped thread shares this address space.
      const auto* named = reinterpret_cast<const char*>(call.data.args[argument]);
      if (!named) return false;
      const std::string name(named);
      const auto slash = path.find_last_of('/');
      // Also matches the path's last component alone, for calls that are relative to a directory.
      return name == path || (slash != std::string::npos && name == path.substr(slash + 1));
    };
    return names(known.pathArgument) ||
           (known.otherPathArgument >= 0 && names(static_cast<unsigned>(known.otherPathArgument)));
  }
  return false;
}

void Supervise(int listener, std::string path, std::function<bool(unsigned)> step,
               std::shared_ptr<std::atomic<bool>> ran) {
  unsigned seen = 0;
  for (;;) {
    seccomp_notif call;
    std::memset(&call, 0, sizeof call);
    if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
      // EINTR and ENOENT are retried; any other error ends supervision.
      if (errno == EINTR || errno == ENOENT) continue;
      return;
    }
    // Only matching calls advance the count seen by step.
    if (NamesPath(call, path) && step(++seen)) ran->store(true);
    seccomp_notif_resp answer;
    std::memset(&answer, 0, sizeof answer);
    answer.id = call.id;
    // CONTINUE makes the kernel carry out the original call after the step has run.
    answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
  }
}

}  // namespace

std::shared_ptr<const std::atomic<bool>> ActBeforeNthUse(const std::string& path, unsigned n,
                                                        std::function<void()> meanwhile) {
  return ActBeforeEachUse(path, [n, meanwhile = std::move(meanwhile)](unsigned use) {
    if (use != n) return false;
    meanwhile();
    return true;
  });
}

std::shared_ptr<const std::atomic<bool>> ActBeforeEachUse(const std::string& path,
                                                         std::function<bool(unsigned use)> step) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  // The supervisor starts before the filter, which it would otherwise inherit.
  std::promise<int> listenerPromise;
  std::future<int> listenerFuture = listenerPromise.get_future();
  // The thread blocks on the future until the filter exists, then receives the listener.
  std::thread supervisor([listener = std::move(listenerFuture), path, step = std::move(step), ran]() mutable {
    const int fd = listener.get();
    if (fd >= 0) Supervise(fd, path, std::move(step), ran);
  });
  const int listener = InstallListener();
  listenerPromise.set_value(listener);
  // Without a listener the thread exits on its own, so it can be joined.
  if (listener < 0) {
    supervisor.join();
    return nullptr;
  }
  // Detached, it serves every later path call of this thread for the life of the process.
  supervisor.detach();
  return ran;
}

// Whether any descriptor of this process is open on the file.
static bool HeldOpen(const struct stat& file) {
  // Every descriptor of this process is checked by device and inode, including the iterator's own.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat st;
    if (fstat(std::atoi(entry.path().filename().c_str()), &st) == 0 && st.st_dev == file.st_dev &&
        st.st_ino == file.st_ino)
      return true;
  }
  return false;
}

std::shared_ptr<const std::atomic<bool>> RenameOverOnceClosed(const std::string& path, const std::string& from) {
  // made records the file at path on the first matching use; acted limits the rename to one.
  auto made = std::make_shared<std::optional<struct stat>>();
  auto acted = std::make_shared<bool>(false);
  return ActBeforeEachUse(path, [path, from, made, acted](unsigned) {
    struct stat st;
    if (*acted || lstat(path.c_str(), &st) != 0) return false;
    if (!*made) *made = st;
    // The rename waits until no descriptor of this process holds the recorded file.
    if (HeldOpen(**made)) return false;
    *acted = rename(from.c_str(), path.c_str()) == 0;
    return *acted;
  });
}

}  // namespace cl::testing
