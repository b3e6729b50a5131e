#include "platform/gui/x_server_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/gui/owned_descriptor.h"

namespace cl {
namespace {

constexpr std::uint64_t SilenceRememberedMs = 30000;
// A bare X server refuses connections for a moment while it resets after its
// last client left: a refused display is asked again, this long at most,
// with a pause between tries.
constexpr std::uint64_t RefusalsWaitedForMs = 2000;
constexpr std::uint32_t PauseAfterRefusalMs = 20;

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

Address UnixAddress(const std::string& path, bool abstract) {
  Address address;
  auto* const local = reinterpret_cast<sockaddr_un*>(&address.storage);
  local->sun_family = AF_UNIX;
  // An abstract name starts with a NUL byte and is as long as it says.
  const std::size_t start = abstract ? 1 : 0;
  std::memcpy(local->sun_path + start, path.data(), path.size());
  address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size() + (abstract ? 0 : 1));
  return address;
}

// The sockets libxcb tries for the display, in its order; none for a name
// libxcb does not read (it then fails at once by itself).
std::vector<Address> Addresses(const std::string& display) {
  char* host = nullptr;
  int number = 0;
  if (xcb_parse_display(display.c_str(), &host, &number, nullptr) == 0) return {};
  const std::unique_ptr<char, void (*)(void*)> owned(host, std::free);
  std::string hostName(host);
  std::string protocol;
  const std::size_t colon = display.rfind(':'), slash = display.find('/');
  if (slash != std::string::npos && slash < colon) protocol = display.substr(0, slash);
  std::vector<Address> addresses;
  if (protocol == "unix" || hostName.empty() || hostName == "unix") {
    // Linux's abstract name first, as libxcb does.
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    addresses.push_back(UnixAddress(path, true));
    addresses.push_back(UnixAddress(path, false));
    return addresses;
  }
  if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") return {};
  if (hostName.size() > 2 && hostName.front() == '[' && hostName.back() == ']')
    hostName = hostName.substr(1, hostName.size() - 2);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(hostName.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return {};
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    Address address;
    std::memcpy(&address.storage, at->ai_addr, at->ai_addrlen);
    address.length = at->ai_addrlen;
    addresses.push_back(address);
  }
  freeaddrinfo(found);
  return addresses;
}

class Deadline {
 public:
  explicit Deadline(std::uint32_t ms) : end_(win::CurrentScheduler().MonotonicMs() + ms) {}
  // Whether events came on fd before the deadline.
  bool Wait(int fd, short events) const {
    for (;;) {
      const std::uint64_t now = win::CurrentScheduler().MonotonicMs();
      pollfd ready{fd, events, 0};
      const int n = poll(&ready, 1, now >= end_ ? 0 : static_cast<int>(end_ - now));
      if (n >= 0) return n == 1;
      if (errno != EINTR) return false;
    }
  }

 private:
  std::uint64_t end_;
};

// Nobody listens (or a name the probe does not read), the server answered,
// it hung up without a word, or it never said anything.
enum class Contact { None, Answered, Refused, Silent };

// Connects as libxcb would and sends the connection setup without
// authority: a live server answers it at once, if only to deny it; a
// resetting one hangs up.
Contact ContactServer(const std::string& display, std::uint32_t deadlineMs) {
  const Deadline deadline(deadlineMs);
  for (const Address& address : Addresses(display)) {
    const OwnedDescriptor socket(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.Fd() < 0) continue;
    if (connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
      // A full queue of connections nobody takes: libxcb would wait in connect.
      if (errno == EAGAIN) return Contact::Silent;
      if (errno != EINPROGRESS) continue;
      if (!deadline.Wait(socket.Fd(), POLLOUT)) return Contact::Silent;
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) continue;
    }
    // Byte order, protocol 11.0, no authority.
    constexpr unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (send(socket.Fd(), setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup))
      return Contact::Refused;
    if (!deadline.Wait(socket.Fd(), POLLIN)) return Contact::Silent;
    unsigned char first = 0;
    return recv(socket.Fd(), &first, 1, MSG_PEEK | MSG_DONTWAIT) == 1 ? Contact::Answered : Contact::Refused;
  }
  return Contact::None;
}

class SilentDisplays {
 public:
  bool Remembered(const std::string& display) {
    const std::lock_guard lock(mutex_);
    const auto it = since_.find(display);
    if (it == since_.end()) return false;
    if (win::CurrentScheduler().MonotonicMs() - it->second < SilenceRememberedMs) return true;
    since_.erase(it);
    return false;
  }
  void Remember(const std::string& display) {
    const std::lock_guard lock(mutex_);
    since_[display] = win::CurrentScheduler().MonotonicMs();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::uint64_t> since_;
};

SilentDisplays& Silent() {
  static SilentDisplays displays;
  return displays;
}

}  // namespace

void XServerConnection::Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

XServerConnection XServerConnection::Open(const std::string& display, std::uint32_t deadlineMs) {
  XServerConnection opened;
  if (Silent().Remembered(display)) return opened;
  const std::uint64_t start = win::CurrentScheduler().MonotonicMs();
  for (;;) {
    const Contact contact = ContactServer(display, deadlineMs);
    if (contact == Contact::Silent) {
      Silent().Remember(display);
      return opened;
    }
    if (contact != Contact::Refused) {
      // libxcb waits for the setup reply without a deadline: a server that
      // answered the probe, or a name the probe cannot judge, is asked by
      // libxcb itself, with the session's authority.
      opened.connection_.reset(xcb_connect(display.c_str(), nullptr));
      if (xcb_connection_has_error(opened.connection_.get()) == 0) return opened;
      opened.connection_.reset();
      // Where nobody listens there is nothing to wait for; a server may
      // have started its reset between the probe and libxcb.
      if (contact == Contact::None) return opened;
    }
    if (win::CurrentScheduler().MonotonicMs() - start >= RefusalsWaitedForMs) return opened;
    win::Sleep(PauseAfterRefusalMs);
  }
}

}  // namespace cl
