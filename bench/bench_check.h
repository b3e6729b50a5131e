#pragma once

// A benchmark whose own work fails (a load that answers failure, a document
// that does not open, two sides that disagree) measures nothing: it says
// what failed and ends non-zero, before any RATIO line, leaving no scratch
// folder behind.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace detail {
inline std::vector<std::filesystem::path>& ScratchFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}
}  // namespace detail

// Ends at once, without unwinding: the windows and documents still open are
// left to the system, which cannot fail.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "benchmark failed: %s\n", what.c_str());
  std::fflush(stderr);
  for (const auto& folder : detail::ScratchFolders()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::_Exit(1);
}

inline void Require(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// Runs work; an exception out of it fails the benchmark with its message.
template <class Work>
void Must(const std::string& what, Work&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Fail(what + ": " + e.what());
  } catch (...) {
    Fail(what + ": an exception");
  }
}

// A new folder of the benchmark's own under the temporary folder, removed
// with the object or by Fail.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    std::error_code noTemporaryFolder;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
    std::string pattern = (temporary / (name + ".XXXXXX")).string();
    Require(!noTemporaryFolder && ::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder for " + name);
    path_ = pattern;
    detail::ScratchFolders().push_back(path_);
  }
  ~ScratchFolder() {
    std::erase(detail::ScratchFolders(), path_);
    if (kept_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Left in place at the end, for a look at what the benchmark wrote.
  void Keep() { kept_ = true; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace bench
