#pragma once

#include <unistd.h>

namespace cl {

// A POSIX descriptor closed when its owner goes; -1 for none.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) noexcept : fd_(fd) {}
  ~OwnedDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

  int Fd() const noexcept { return fd_; }

 private:
  int fd_;
};

}  // namespace cl
