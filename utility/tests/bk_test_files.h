#pragma once

// BK files the utility tests save through the library's exports.

#include <cstdint>
#include <string>

#include "branutl/bk_files.h"
#include "platform/core/short_string.h"

namespace bk_testing {

// N bytes of a pattern SEED shifts; none of them is zero.
inline std::string Data(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(((i + seed) * 2654435761u) >> 13 | 1);
  return s;
}

// One header for the whole run, so that equal saves give equal bytes.
inline const tBKHeader& Header() {
  static const tBKHeader header = [] {
    tBKHeader h;
    FILLBKHEADER(&h, false, 55, 32, 1);
    return h;
  }();
  return header;
}

// SAVEBKFILE's answer: TRUE on failure.
inline bool SaveBK(const std::string& path, const std::string& data) {
  const ShortString name = ShortString::From(path);
  return SAVEBKFILE(&name, 0, &Header(), data.data(), static_cast<std::uint16_t>(data.size()));
}

}  // namespace bk_testing
