#include "platform/core/open_without_waiting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/posix_retry.h"

namespace win {

int OpenWithoutWaiting(const std::string& path, int flags, int mode) {
  const int fd = RetryOnInterrupt([&] { return open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY, mode); });
  if (fd < 0) return fd;
  // Of the flags F_SETFL changes, the open set those asked for and
  // O_NONBLOCK; O_ASYNC it ignores.
  if (fcntl(fd, F_SETFL, flags & ~(O_NONBLOCK | O_ASYNC)) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace win
