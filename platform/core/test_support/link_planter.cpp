/*
 * Watches one directory with inotify from a thread of its own and hands each named creation,
 * arrival, removal or departure to REACT. The destructor ends that thread with a pipe byte and
 * closes the descriptors only after joining it. Any failure while setting up throws before the
 * thread starts.
 */
#include "platform/core/test_support/link_planter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace cl::testing {

bool PlantLink(const std::string& dir, const std::string& name, const std::string& target) {
  return symlink(target.c_str(), (dir + "/" + name).c_str()) == 0;
}

LinkPlanter::LinkPlanter(const std::string& dir, React react) : react_(std::move(react)) {
  watch_ = inotify_init1(IN_CLOEXEC);
  if (watch_ < 0 || pipe2(stop_, O_CLOEXEC) != 0 ||
      inotify_add_watch(watch_, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0)
    throw std::runtime_error("cannot watch " + dir);
  thread_ = std::thread([this] { Watch(); });
}

LinkPlanter::~LinkPlanter() {
  [[maybe_unused]] const ssize_t sent = write(stop_[1], "x", 1);
  thread_.join();
  close(watch_);
  close(stop_[0]);
  close(stop_[1]);
}

// Ends only when told to: the code under test never waits for it.
void LinkPlanter::Watch() {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    pollfd fds[2] = {{watch_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // A stop byte wins over pending events, which are then never read.
    if (fds[1].revents) return;
    const ssize_t n = read(watch_, buffer.data(), buffer.size());
    if (n <= 0) continue;
    // Records vary in length, a fixed header plus len bytes of padded name; len 0 marks an event
    // on the directory itself, which is skipped.
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      if (event->len > 0) react_(event->name, event->mask & (IN_CREATE | IN_MOVED_TO));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace cl::testing
