#include "platform/core/test_support/endless_fifo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace cl::testing {

namespace {

// A child that ends with its parent, running body on the FIFO's descriptor,
// open for reading and writing before the child starts; it keeps no other
// descriptor, so no file or lock of the test lives on in it.
pid_t StartChild(int fd, void (*body)(int fd, const std::string& piece), const std::string& piece) {
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child != 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  if (fd > 0) close_range(0, static_cast<unsigned>(fd) - 1, 0);
  close_range(static_cast<unsigned>(fd) + 1, ~0u, 0);
  body(fd, piece);
  _exit(0);
}

void Feed(int fd, const std::string& piece) {
  for (;;) {
    if (write(fd, piece.data(), piece.size()) < 0 && errno != EINTR) _exit(2);
  }
}

void Drain(int fd, const std::string&) {
  char buffer[65536];
  for (;;) {
    if (read(fd, buffer, sizeof buffer) < 0 && errno != EINTR) _exit(3);
  }
}

void Stop(pid_t child) {
  if (child <= 0) return;
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

EndlessFifo::EndlessFifo(std::filesystem::path path, std::string piece) : path_(std::move(path)) {
  if (mkfifo(path_.c_str(), 0666) != 0)
    throw std::system_error(errno, std::generic_category(), "mkfifo " + path_.string());
  if (piece.empty()) piece.assign(1, '\0');
  // Written a pipe's worth at a time, so that the flow is as fast as a pipe goes.
  std::string block;
  while (block.size() < 65536) block += piece;
  piece = std::move(block);
  // Held before this returns: a reader that comes at once already meets a writer.
  const int fd = open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path_.string());
  feeder_ = StartChild(fd, Feed, piece);
  drainer_ = StartChild(fd, Drain, piece);
  close(fd);
}

EndlessFifo::~EndlessFifo() {
  Stop(feeder_);
  Stop(drainer_);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace cl::testing
