/*
 * Runs test bodies in forked children bounded by an alarm, and lets a parent hold a child at a
 * chosen point: one pipe byte tells the parent the child got there, after which the parent kills
 * and reaps it. The seccomp helpers build a classic BPF program over seccomp_data that loads the
 * call number first and ends in an allow or a refusal, kill or trap. Once Install loads a filter
 * it cannot be taken off again, so each trap is meant for a forked child. HoldBefore and the
 * SIGSYS handler share the file-level heldStep pointer, which is set before the trap can fire.
 */
#include "platform/core/test_support/killed_writes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/core/test_support/scratch_file.h"
#include "platform/core/test_support/seccomp_program.h"

namespace cl::testing {

namespace {

// The kernel refuses a filter from an unprivileged process unless no-new-privileges is set first,
// hence the order of the two prctl calls; an empty program from ForThisArchitecture counts as a
// trap that cannot be set.
bool Install(std::vector<sock_filter> filter) {
  filter = ForThisArchitecture(std::move(filter));
  if (filter.empty()) return false;
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

#ifdef SYS_open
constexpr std::uint32_t openCall = SYS_open;
#else
constexpr std::uint32_t openCall = 0xFFFFFFFF;  // no such call
#endif

// An absolute 32-bit load from the seccomp_data the kernel hands the filter, so OFFSET picks the
// call number or the low word of an argument.
sock_filter Load(std::size_t offset) { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offset)); }

// What a held call runs; a signal handler reaches it only through here.
std::function<void()>* heldStep = nullptr;

// Runs the held step inside the SIGSYS that the trap raises, then ends the process with status 3
// if the step ever returns, so the trapped call itself never runs.
void OnHeldCall(int) {
  if (heldStep) (*heldStep)();
  _exit(3);
}

}  // namespace

int RunInChild(const std::function<void()>& body, unsigned deadlineSeconds) {
  return WaitForChild(StartChild(body, deadlineSeconds));
}

pid_t StartChild(const std::function<void()>& body, unsigned deadlineSeconds) {
  const pid_t child = fork();
  if (child == 0) {
    // SIGALRM's default action ends the child, so a hung body shows up as a death by signal in the
    // wait status rather than a hung test.
    alarm(deadlineSeconds);
    try {
      body();
    } catch (...) {
      // _exit, not exit, keeps the child from running the exit handlers and static destructors it
      // copied from the parent.
      _exit(1);
    }
    _exit(0);
  }
  // A failed fork gives -1, for which WaitForChild answers -1 without waiting.
  return child < 0 ? -1 : child;
}

int WaitForChild(pid_t child) {
  if (child < 0) return -1;
  int status = 0;
  // A wait cut short by a signal is retried; the raw status is meant for WIFEXITED, WIFSIGNALED
  // and their kin.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

WaitingChild::WaitingChild(const std::function<void()>& body, unsigned deadlineSeconds)
    : WaitingChild(
          [&](const WaitHere& waitHere) {
            body();
            waitHere();
          },
          deadlineSeconds) {}

WaitingChild::WaitingChild(const std::function<void(const WaitHere&)>& body, unsigned deadlineSeconds) {
  int channel[2];
  // Without the pipe no child starts: pid_ stays -1 and Ready() false.
  if (pipe(channel) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    alarm(deadlineSeconds);
    close(channel[0]);
    // Writes the single ready byte and then pauses for good; after this only the parent's SIGKILL
    // or the alarm ends the child.
    const WaitHere waitHere = [&] {
      const char ready = 'r';
      [[maybe_unused]] const auto written = write(channel[1], &ready, 1);
      for (;;) pause();
    };
    try {
      body(waitHere);
    } catch (...) {
      _exit(1);
    }
    // Status 2 tells a body that returned without calling waitHere apart from one that threw.
    _exit(2);  // never waited
  }
  // The parent drops its write end so that a child dying before its byte closes the pipe: poll
  // then wakes at once and the read gets 0 bytes instead of the wait running to the deadline, for
  // example 30 seconds polled as 30000 ms.
  close(channel[1]);
  if (pid_ > 0) {
    pollfd ready{channel[0], POLLIN, 0};
    char byte = 0;
    ready_ = poll(&ready, 1, static_cast<int>(deadlineSeconds) * 1000) == 1 && read(channel[0], &byte, 1) == 1;
  }
  close(channel[0]);
}

WaitingChild::~WaitingChild() { Stop(); }

void WaitingChild::Stop() {
  // Resetting pid_ to -1 after reaping makes any later call, including the destructor's, do
  // nothing.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

FifoReader::FifoReader(const std::string& fifo, std::function<bool(const std::string&)> complete,
                       unsigned deadlineSeconds)
    : deadline_(deadlineSeconds) {
  int ready[2], result[2];
  if (pipe(ready) != 0) return;
  if (pipe(result) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    alarm(deadlineSeconds);
    close(ready[0]);
    close(result[0]);
    const int fd = open(fifo.c_str(), O_RDWR);
    if (fd < 0) _exit(1);
    // The ready byte goes only after the open worked, so Ready() true means a writer of the FIFO
    // will find it open for reading.
    [[maybe_unused]] auto n = write(ready[1], "r", 1);
    std::string got;
    char buffer[65536];
    // COMPLETE is asked before each read, also of the empty string, so one that already holds for
    // "" makes the child read nothing.
    while (!complete(got)) {
      const ssize_t m = read(fd, buffer, sizeof buffer);
      if (m <= 0) break;
      got.append(buffer, static_cast<std::size_t>(m));
    }
    // Everything gathered goes down the result pipe, then the child's exit closes its end, which
    // is how Received() finds the end of the data.
    for (std::size_t sent = 0; sent < got.size();) {
      const ssize_t m = write(result[1], got.data() + sent, got.size() - sent);
      if (m <= 0) break;
      sent += static_cast<std::size_t>(m);
    }
    _exit(0);
  }
  // Closing the parent's copies of the write ends lets the child's exit show as end of file on
  // both pipes.
  close(ready[1]);
  close(result[1]);
  result_ = result[0];
  if (pid_ > 0) {
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    ready_ = poll(&wait, 1, static_cast<int>(deadlineSeconds) * 1000) == 1 && read(ready[0], &byte, 1) == 1;
  }
  close(ready[0]);
}

FifoReader::~FifoReader() {
  if (result_ >= 0) close(result_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string FifoReader::Received() {
  std::string got;
  char buffer[65536];
  for (;;) {
    pollfd wait{result_, POLLIN, 0};
    // Each poll waits the full deadline afresh, so a slow trickle can take longer in all; a
    // timeout throws away anything already gathered and answers "<nothing>".
    if (poll(&wait, 1, static_cast<int>(deadline_) * 1000) != 1) return "<nothing>";
    const ssize_t n = read(result_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got.empty() ? "<nothing>" : got;
}

bool RefuseUnnamedFiles() {
  // O_TMPFILE's own bit in the flags of open and openat.
  constexpr std::uint32_t tmpfileBit = 020000000;
  // Trace for openat: the number matches, its flags (third argument) are loaded, and a set
  // O_TMPFILE bit jumps 3 to the EOPNOTSUPP return, otherwise 4 to the allow. Any other call falls
  // to the open test, which loads open's flags from its second argument instead; where open does
  // not exist the comparison never matches.
  return Install({
      Load(offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 2),
      Load(offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 3, 4),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, openCall, 0, 3),
      Load(offsetof(seccomp_data, args[1])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  });
}

bool DieAtFirstRenameOrLink() {
  const std::vector<std::uint32_t> calls = {
#ifdef SYS_rename
      SYS_rename,
#endif
#ifdef SYS_link
      SYS_link,
#endif
      SYS_renameat, SYS_renameat2, SYS_linkat};
  std::vector<sock_filter> filter = {Load(offsetof(seccomp_data, nr))};
  // Jump offsets count from the next instruction: the test at index i+1 must reach the kill return
  // at index calls.size()+2, so it jumps kill-(i+2). With five calls, the first test jumps 5 from
  // index 1 to 7; an unmatched call falls through to the allow.
  const std::size_t kill = calls.size() + 2;
  for (std::size_t i = 0; i < calls.size(); ++i)
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], static_cast<std::uint8_t>(kill - (i + 2)), 0));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  return Install(std::move(filter));
}

bool HoldBefore(HeldCall call, std::uint32_t count, std::function<void()> held) {
  // The step is static because the handler reaches it through heldStep long after this function
  // returns; a later call replaces it in place.
  static std::function<void()> step;
  step = std::move(held);
  heldStep = &step;
  struct sigaction action {};
  action.sa_handler = OnHeldCall;
  sigemptyset(&action.sa_mask);
  // The handler goes in before the filter, so the first trap already finds it; SIGSYS's default
  // action would end the process without running the step.
  if (sigaction(SIGSYS, &action, nullptr) != 0) return false;
  std::vector<std::uint32_t> calls;
  switch (call) {
    case HeldCall::Write: calls = {SYS_write}; break;
    case HeldCall::Fsync: calls = {SYS_fsync, SYS_fdatasync}; break;
    case HeldCall::Unlink:
      calls = {
#ifdef SYS_unlink
          SYS_unlink,
#endif
          SYS_unlinkat};
      break;
    case HeldCall::Rights: calls = {SYS_fchown, SYS_fchmod, SYS_fchownat, SYS_fchmodat}; break;
  }
  std::vector<sock_filter> filter = {Load(offsetof(seccomp_data, nr))};
  // Matched calls jump to the count test (writes) or the trap.
  const std::size_t after = calls.size() + 1;
  // For a write hold there is one call and after is 2: the match at index 1 jumps 1 to index 3,
  // the count load. For the other calls the same offset lands on the trap, which then sits at
  // after+1.
  for (std::size_t i = 0; i < calls.size(); ++i)
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], static_cast<std::uint8_t>(after - (i + 1)), 0));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  if (call == HeldCall::Write) {
    // The low word of the count (both known architectures are little-endian).
    filter.push_back(Load(offsetof(seccomp_data, args[2])));
    // An equal count skips the allow to reach the trap; a write of any other size passes.
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, count, 1, 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
  return Install(std::move(filter));
}

std::string DeviceNode(const TempDirectory& dir, const char* name, unsigned minor) {
  const std::string own = dir / name;
  // Making a character node of major 1 needs the privilege mknod asks for; without it the system's
  // own node under /dev is used.
  if (mknod(own.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) return own;
  return std::string("/dev/") + name;
}

bool IsCharacterDevice(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::map<std::string, std::string> DirectoryContents(const std::string& dir) {
  std::map<std::string, std::string> entries;
  // std::filesystem::directory_iterator skips "." and ".." and throws filesystem_error when the
  // directory cannot be read; the map keeps names in sorted order for comparison.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The link test comes first because is_regular_file follows links, so a link to a file would
    // otherwise show the target's contents.
    if (entry.is_symlink()) {
      entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      entries[name] = ReadScratchFile(entry.path());
    } else {
      entries[name] = "<not a file>";
    }
  }
  return entries;
}

}  // namespace cl::testing
