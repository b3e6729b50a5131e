/*
 * Binds an abstract Unix socket named after an X display and only ever accepts. Connections()
 * drains the nonblocking listener into taken_, and those descriptors stay open, never read or
 * written, until destruction.
 */
#include "platform/core/test_support/silent_x_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "platform/core/test_support/unused_x_display.h"

namespace cl::testing {

SilentXServer::SilentXServer() {
  for (int tries = 0; tries < 100 && display_.empty(); ++tries) {
    const std::string display = UnusedXDisplay();
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays zero from value-initialisation, which puts the name in Linux's abstract
    // namespace; the length given to bind counts that zero and the path, with no terminator. For
    // ":100" the name is "/tmp/.X11-unix/X100".
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // Another process may have taken the number meanwhile: then the next.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0 &&
        listen(fd, 64) == 0) {
      listener_ = fd;
      display_ = display;
    } else {
      close(fd);
    }
  }
}

SilentXServer::~SilentXServer() {
  for (const int fd : taken_) close(fd);
  if (listener_ >= 0) close(listener_);
}

int SilentXServer::Connections() {
  if (listener_ >= 0) {
    // The listener is nonblocking, so the loop stops once no connection is waiting.
    for (int fd; (fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) taken_.push_back(fd);
  }
  return static_cast<int>(taken_.size());
}

}  // namespace cl::testing
