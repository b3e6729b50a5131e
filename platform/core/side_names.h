#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// The longest name one directory entry may have, in bytes.
inline constexpr std::size_t maxNameBytes = 255;

// The name of a file the system keeps beside the file named NAME (one native
// name component): "." NAME ".~" TAG, with ROOM bytes more still within the
// limit of one name. A name too long for that keeps only its start, followed
// by a hash of the whole name, so every file keeps side names of its own; no
// such shortened name is ever the whole form of another name.
std::string SideName(std::string_view name, std::string_view tag, std::size_t room = 0);

}  // namespace win
