#pragma once

// A FIFO that never ends, for tests of readers that must stop on their own.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace cl::testing {

// Makes a FIFO at the path and, while the object lives, a child that feeds
// it the piece given over and over, and another that drains it. Both hold it
// open for reading and writing, so a reader never meets its end and a writer
// is never refused or kept waiting. The children end with the object, or
// with the process that made it; the FIFO is removed then.
class EndlessFifo {
 public:
  explicit EndlessFifo(std::filesystem::path path, std::string piece = std::string(4096, '\0'));
  ~EndlessFifo();
  EndlessFifo(const EndlessFifo&) = delete;
  EndlessFifo& operator=(const EndlessFifo&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t feeder_ = -1;
  pid_t drainer_ = -1;
};

}  // namespace cl::testing
