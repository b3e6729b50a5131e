#pragma once

// The layer's clock moved by hand for as long as the guard lives. The
// scheduler in use before comes back when it ends, also when a test leaves by
// an exception, so a one-process run never keeps a dangling clock.

#include <cstdint>
#include <ctime>

#include "platform/core/scheduler.h"

namespace cl::testing {

class ScopedScheduler : public win::ManualScheduler {
 public:
  explicit ScopedScheduler(std::uint64_t startMs = 0, std::time_t wallStart = 0)
      : win::ManualScheduler(startMs, wallStart), previous_(&win::CurrentScheduler()) {
    win::SetScheduler(this);
  }
  ~ScopedScheduler() override { win::SetScheduler(previous_); }
  ScopedScheduler(const ScopedScheduler&) = delete;
  ScopedScheduler& operator=(const ScopedScheduler&) = delete;

 private:
  win::Scheduler* previous_;
};

}  // namespace cl::testing
