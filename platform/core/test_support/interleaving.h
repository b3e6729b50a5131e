#pragma once

// Another program's step put, deterministically, between two system calls of
// a routine under test: a seccomp trap stops the calling thread before one of
// its calls and lets it go on once the step has run. Meant for a forked child.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace cl::testing {

// Before the calling thread's Nth call (counted from now, from 1) that opens,
// looks up the status of, removes or renames from or to PATH (named whole,
// or by its last component relative to a directory), MEANWHILE runs in a thread of its own
// that the trap does not hold. The flag turns true once it has run; null where
// the trap cannot be set. The trap lasts for the thread.
std::shared_ptr<const std::atomic<bool>> ActBeforeNthUse(const std::string& path, unsigned n,
                                                        std::function<void()> meanwhile);

// The same trap with a step before every such call: STEP gets the call's
// number and answers whether it acted; the flag turns true once it has.
std::shared_ptr<const std::atomic<bool>> ActBeforeEachUse(const std::string& path,
                                                         std::function<bool(unsigned use)> step);

// Another program taking a name the routine under test has let go: at the
// first use of PATH once no descriptor of this process is open on the file
// first found there, FROM is renamed over it. The flag turns true once it
// has been; null where the trap cannot be set.
std::shared_ptr<const std::atomic<bool>> RenameOverOnceClosed(const std::string& path, const std::string& from);

}  // namespace cl::testing
