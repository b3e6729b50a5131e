#include "platform/core/test_support/unused_x_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace cl::testing {
namespace {

// Whether something holds the display's abstract socket name (Linux's X
// servers listen on it beside the file). Asked by binding the name, not by
// connecting: a connection would count as a client of another test's
// stand-in server.
bool AbstractNameTaken(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool taken = bind(fd, reinterpret_cast<const sockaddr*>(&address),
                          static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) != 0;
  close(fd);
  return taken;
}

}  // namespace

std::string UnusedXDisplay() {
  // Each call looks past the number the last one gave: the layer remembers a
  // display that did not answer, and a later test of the same process must
  // not be handed the number an earlier one's server had.
  static std::atomic<int> calls{0};
  constexpr int first = 100, numbers = 30000;
  for (;;) {
    const int number = first + (calls++ % numbers);
    const std::string n = std::to_string(number);
    std::error_code ignored;
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + n, ignored) &&
        !std::filesystem::exists("/tmp/.X" + n + "-lock", ignored) && !AbstractNameTaken("/tmp/.X11-unix/X" + n))
      return ":" + n;
  }
}

}  // namespace cl::testing
