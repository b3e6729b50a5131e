#pragma once

// Test support: an X display served by a stand-in, in one of three manners:
// silent, it takes connections and never says a word, as a hung server
// does; accepting, it grants every connection's setup (a screenless server)
// and says nothing more; full, it takes no connection and its queue of
// waiting ones is full, as a hung server's whose clients kept coming. Any of
// them can first refuse connections, as a bare server does while it resets
// after its last client left: it takes them and hangs up without a word.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cl::testing {

class StandInXServer {
 public:
  enum class Manner { Silent, Accepting, Full };
  // For refusedFirst: every connection is refused.
  static constexpr int RefusingAll = -1;

  // Listens on Linux's abstract socket of the lowest display number from 100
  // that no server holds, and serves on a thread of its own; the first
  // refusedFirst connections are refused.
  explicit StandInXServer(Manner manner, int refusedFirst = 0);
  ~StandInXServer();
  StandInXServer(const StandInXServer&) = delete;
  StandInXServer& operator=(const StandInXServer&) = delete;

  // ":n"; empty when no socket could be had.
  const std::string& Display() const { return display_; }
  // Waits, up to deadlineMs, until the connections clients have made so far
  // and those of them still open satisfy condition; whether they came to.
  bool Await(const std::function<bool(int made, int open)>& condition, std::uint32_t deadlineMs);
  // A full server from now on takes connections and grants their setups;
  // returns once it has taken those that were waiting.
  void TakeConnections();

 private:
  void Serve();
  void FillQueue();

  const Manner manner_;
  int refusalsLeft_;
  int listener_ = -1;
  std::vector<int> waiting_;  // the connections that fill a full server's queue
  int stop_[2] = {-1, -1};
  std::string display_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int made_ = 0;
  int open_ = 0;
  std::thread thread_;
};

}  // namespace cl::testing
