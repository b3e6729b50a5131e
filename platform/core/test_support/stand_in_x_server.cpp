/*
 * A thread polls a stop pipe, the listener and each client, gathers each client's setup request
 * and, unless the manner is Silent, answers it once with a fixed success reply. The first
 * refusedFirst connections are accepted and closed at once. The thread counts every accepted
 * connection in made_ and the clients still open in open_, under mutex_, and wakes changed_ so
 * Await and TakeConnections can wait on them. In the Full manner the thread accepts nothing until
 * TakeConnections sends 't' down the pipe.
 */
#include "platform/core/test_support/stand_in_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/test_support/unused_x_display.h"

namespace cl::testing {
namespace {

// A client's connection and what it has sent of its setup request.
struct Client {
  int fd = -1;
  std::vector<unsigned char> received{};
  bool answered = false;
};

// The setup request's length once its first 12 bytes are in: they name the
// lengths of the authority's name and data, each padded to 4 bytes.
std::size_t SetupLength(const std::vector<unsigned char>& request) {
  // Until 12 bytes are in, it answers 12, so the caller's size test keeps waiting. Example: a
  // little-endian request ('l') naming 18 bytes of authority name and 16 of data needs 12 + 20 +
  // 16 = 48 bytes.
  if (request.size() < 12) return 12;
  const bool big = request[0] == 'B';
  const auto u16 = [&](std::size_t at) {
    return big ? std::size_t{request[at]} << 8 | request[at + 1] : std::size_t{request[at + 1]} << 8 | request[at];
  };
  const auto padded = [](std::size_t n) { return (n + 3) / 4 * 4; };
  return 12 + padded(u16(6)) + padded(u16(8));
}

// Success with no vendor, no formats and no screens, in the client's order.
std::array<unsigned char, 40> SetupGranted(bool big) {
  std::array<unsigned char, 40> reply{};
  // put16 puts the high byte first for a big-endian client and second otherwise; put32 orders its
  // two halves the same way.
  const auto put16 = [&](std::size_t at, std::uint16_t v) {
    reply[at + (big ? 0 : 1)] = static_cast<unsigned char>(v >> 8);
    reply[at + (big ? 1 : 0)] = static_cast<unsigned char>(v);
  };
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at + (big ? 0 : 2), static_cast<std::uint16_t>(v >> 16));
    put16(at + (big ? 2 : 0), static_cast<std::uint16_t>(v));
  };
  reply[0] = 1;
  put16(2, 11);
  put16(6, 8);            // 32 more bytes, in 4-byte units
  put32(12, 0x00400000);  // resource id base
  put32(16, 0x001FFFFF);  // resource id mask
  put16(26, 65535);       // longest request
  reply[32] = 32;         // bitmap scanline unit
  reply[33] = 32;         // and pad
  reply[34] = 8;          // lowest keycode
  reply[35] = 255;        // highest
  return reply;
}

}  // namespace

StandInXServer::StandInXServer(Manner manner, int refusedFirst) : manner_(manner), refusalsLeft_(refusedFirst) {
  for (int tries = 0; tries < 100 && display_.empty(); ++tries) {
    const std::string display = UnusedXDisplay();
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // Another process may have taken the number meanwhile: then the next.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0 &&
        listen(fd, manner == Manner::Full ? 0 : 64) == 0) {
      listener_ = fd;
      display_ = display;
    } else {
      close(fd);
    }
  }
  // Without a stop pipe the thread could not be told to end, so no thread starts and display_ is
  // cleared.
  if (listener_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) {
    display_.clear();
    return;
  }
  // The Full manner listens with a backlog of 0, and the queue is filled here before the thread
  // exists, so nothing accepts meanwhile.
  if (manner_ == Manner::Full) FillQueue();
  thread_ = std::thread([this] { Serve(); });
}

// Connects until the kernel refuses to queue another connection.
void StandInXServer::FillQueue() {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  // Each queued connection is held in waiting_ so the queue stays full; the first connect the
  // kernel refuses ends the loop, after at most 1000.
  for (int tries = 0; tries < 1000; ++tries) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      close(fd);
      return;
    }
    waiting_.push_back(fd);
  }
}

void StandInXServer::TakeConnections() {
  // No thread, or a failed write, leaves nothing to wait for.
  if (!thread_.joinable() || write(stop_[1], "t", 1) != 1) return;
  const int waiting = static_cast<int>(waiting_.size());
  // The serving thread never waits on anything but its poll.
  std::unique_lock lock(mutex_);
  // Returns once the thread has accepted at least as many connections as FillQueue queued; made_
  // counts refused ones too.
  changed_.wait(lock, [&] { return made_ >= waiting; });
}

StandInXServer::~StandInXServer() {
  if (thread_.joinable()) {
    // Any byte other than 't' ends Serve; joining before closing keeps the thread from polling
    // closed descriptors.
    [[maybe_unused]] const auto n = write(stop_[1], "x", 1);
    thread_.join();
  }
  for (const int fd : stop_)
    if (fd >= 0) close(fd);
  for (const int fd : waiting_) close(fd);
  if (listener_ >= 0) close(listener_);
}

bool StandInXServer::Await(const std::function<bool(int made, int open)>& condition, std::uint32_t deadlineMs) {
  std::unique_lock lock(mutex_);
  // CONDITION runs with mutex_ held, once at the start and after each wake-up; false when the
  // deadline passes without it holding.
  return changed_.wait_for(lock, std::chrono::milliseconds(deadlineMs), [&] { return condition(made_, open_); });
}

void StandInXServer::Serve() {
  std::vector<Client> clients;
  // A full server takes connections only once told to.
  bool taking = manner_ != Manner::Full;
  for (;;) {
    // While not taking, the listener is watched for no events, so queued connections stay queued.
    // watched[i+2] belongs to clients[i] for the whole round, which is why closed clients are
    // erased and new ones appended only after the read loop.
    std::vector<pollfd> watched{{stop_[0], POLLIN, 0}, {listener_, static_cast<short>(taking ? POLLIN : 0), 0}};
    for (const Client& client : clients) watched.push_back({client.fd, POLLIN, 0});
    // A failed poll, as one cut short by a signal, just starts the round again.
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents != 0) {
      char command = 'x';
      // The stop pipe is handled alone: after 't' the round ends and the next one polls the
      // listener.
      if (read(stop_[0], &command, 1) != 1 || command != 't') break;
      taking = true;
      continue;
    }
    bool change = false;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      if (watched[i + 2].revents == 0) continue;
      Client& client = clients[i];
      unsigned char buffer[512];
      const ssize_t n = read(client.fd, buffer, sizeof buffer);
      // End of file or a read error drops the client.
      if (n <= 0) {
        close(client.fd);
        client.fd = -1;
        change = true;
        continue;
      }
      client.received.insert(client.received.end(), buffer, buffer + n);
      // MSG_NOSIGNAL turns a vanished client into an error instead of SIGPIPE; a short send leaves
      // answered false, so that client's next bytes bring another try.
      if (manner_ != Manner::Silent && !client.answered && client.received.size() >= SetupLength(client.received)) {
        const auto reply = SetupGranted(client.received[0] == 'B');
        client.answered =
            send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size());
      }
    }
    std::erase_if(clients, [](const Client& client) { return client.fd < 0; });
    if (watched[1].revents != 0) {
      for (int fd; (fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        change = true;
        {
          const std::lock_guard lock(mutex_);
          ++made_;
        }
        // A negative count is never decremented, so every connection is refused; a positive one
        // counts down to zero.
        if (refusalsLeft_ != 0) {
          if (refusalsLeft_ > 0) --refusalsLeft_;
          close(fd);
          continue;
        }
        clients.push_back({fd});
      }
    }
    // open_ is updated and waiters woken only when a client came or went.
    if (change) {
      const std::lock_guard lock(mutex_);
      open_ = static_cast<int>(clients.size());
      changed_.notify_all();
    }
  }
  for (const Client& client : clients) close(client.fd);
}

}  // namespace cl::testing
