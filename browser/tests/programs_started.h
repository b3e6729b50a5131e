#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace brw::testing {

// Tells when every program started during its life has ended: they inherit
// the write end of its pipe (no close-on-exec) and hold it while they run, so
// the read end sees its end of file once the last of them is gone, at once
// when none was started.
class ProgramsStartedMeanwhile {
 public:
  ProgramsStartedMeanwhile() {
    if (pipe(ends_) != 0) throw std::runtime_error("no pipe");
  }
  ~ProgramsStartedMeanwhile() {
    for (const int end : ends_)
      if (end >= 0) close(end);
  }
  // Waits, up to a deadline that only a hung program reaches.
  bool Ended() const {
    close(ends_[1]);
    ends_[1] = -1;
    pollfd end{ends_[0], POLLIN, 0};
    char byte = 0;
    while (poll(&end, 1, 20000) == 1) {
      const ssize_t got = read(ends_[0], &byte, 1);
      if (got == 0) return true;
      if (got < 0 && errno != EINTR) return false;
    }
    return false;
  }

 private:
  mutable int ends_[2] = {-1, -1};
};

}  // namespace brw::testing
