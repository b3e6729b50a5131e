#pragma once

// Test support for every folder's tests (link platform_core_test_support):
// an environment variable set for as long as a guard lives.

#include <cstdlib>
#include <optional>
#include <string>

namespace cl::testing {

// Sets the variable, and puts back what it found when it goes: the value, or
// no variable. A test that unset it instead would take away what the program's
// own set-up put there (the dialog tests' scratch Windows directory) from the
// tests after it.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* const found = std::getenv(name_.c_str())) found_ = found;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironmentVariable() {
    if (found_)
      setenv(name_.c_str(), found_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> found_;
};

}  // namespace cl::testing
