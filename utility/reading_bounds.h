#pragma once

#include <cstdint>

// How far the library reads a named file before it counts as endless (a
// file that keeps growing, a FIFO that keeps flowing): far above any real
// file of each kind.
namespace utl {

// BK files hold a program's small data; appends add at most 64 KB each.
inline constexpr std::uint64_t BKFileReadBound = std::uint64_t{256} << 20;
// Any file, as the file routines copy and sum it: a position is 32 bits.
inline constexpr std::uint64_t AnyFileReadBound = 0x7FFFFFFF;

}  // namespace utl
