#pragma once

// Test support: an X display served by a stand-in, in one of two manners:
// silent, it takes connections and never says a word, as a hung server
// does; accepting, it grants every connection's setup (a screenless server)
// and says nothing more.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace cl::testing {

class StandInXServer {
 public:
  enum class Manner { Silent, Accepting };

  // Listens on Linux's abstract socket of the lowest display number from 100
  // that no server holds, and serves on a thread of its own.
  explicit StandInXServer(Manner manner);
  ~StandInXServer();
  StandInXServer(const StandInXServer&) = delete;
  StandInXServer& operator=(const StandInXServer&) = delete;

  // ":n"; empty when no socket could be had.
  const std::string& Display() const { return display_; }
  // Waits, up to deadlineMs, until the connections clients have made so far
  // and those of them still open satisfy condition; whether they came to.
  bool Await(const std::function<bool(int made, int open)>& condition, std::uint32_t deadlineMs);

 private:
  void Serve();

  const Manner manner_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::string display_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int made_ = 0;
  int open_ = 0;
  std::thread thread_;
};

}  // namespace cl::testing
