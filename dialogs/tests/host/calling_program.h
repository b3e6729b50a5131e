#pragma once

// What the calling programs of the tests share: the two libraries opened at
// run time, their exports found by name and typed by the public headers, the
// count of failed checks, and small file helpers.

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace calling {

inline int failures = 0;

inline void Fail(const std::string& what) {
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  std::fflush(stderr);
  ++failures;
}

inline void Expect(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

struct Libraries {
  void* utl = nullptr;
  void* dlg = nullptr;
  template <class F>
  F* Find(void* library, const char* name) const {
    auto* found = reinterpret_cast<F*>(dlsym(library, name));
    if (!found) {
      std::fprintf(stderr, "FAILED: %s is not exported\n", name);
      std::exit(3);
    }
    return found;
  }
};

// Both libraries, or the program ends with status 2.
inline Libraries Open(const char* utlPath, const char* dlgPath) {
  Libraries libs;
  libs.utl = dlopen(utlPath, RTLD_NOW | RTLD_LOCAL);
  libs.dlg = dlopen(dlgPath, RTLD_NOW | RTLD_LOCAL);
  if (!libs.utl || !libs.dlg) {
    std::fprintf(stderr, "FAILED: %s\n", dlerror());
    std::exit(2);
  }
  return libs;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::set<std::string> Names(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Runs this program again, copied into a fresh scratch directory (the
// libraries keep their settings beside the program), as
//   copy --here ARGUMENTS... DIRECTORY TRAILING...
// once prepare has laid out the directory and the environment; removes the
// directory afterwards. The copy's exit status, 1 when it did not exit.
inline int RunCopyInScratch(const std::string& prefix, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& trailing,
                            const std::function<void(const std::filesystem::path& dir)>& prepare) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return 2;
  const fs::path dir = pattern;
  fs::copy_file("/proc/self/exe", dir / "host");
  fs::permissions(dir / "host", fs::perms::owner_all);
  // The desktop's sound service keeps a cache of the sounds it played; a
  // calling program's run keeps it in its own directory, not the user's.
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  prepare(dir);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const std::string host = (dir / "host").string();
    std::vector<std::string> all = {host, "--here"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(dir.string());
    all.insert(all.end(), trailing.begin(), trailing.end());
    std::vector<char*> pointers;
    for (std::string& arg : all) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    execv(host.c_str(), pointers.data());
    _exit(127);
  }
  int status = -1;
  waitpid(child, &status, 0);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace calling

#define UTL(name) libs.Find<decltype(name)>(libs.utl, #name)
#define DLG(name) libs.Find<decltype(name)>(libs.dlg, #name)
