#pragma once

// What the calling programs of the tests share: the two libraries opened at
// run time, their exports found by name and typed by the public headers, the
// count of failed checks, and small file helpers.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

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

}  // namespace calling

#define UTL(name) libs.Find<decltype(name)>(libs.utl, #name)
#define DLG(name) libs.Find<decltype(name)>(libs.dlg, #name)
