#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/short_string.h"

namespace dlg {

// The characters of a line that a text file's reader with a 255-character
// string keeps; the rest of a longer line is passed over.
constexpr std::size_t TextLineLimit = ShortString::MaxLength;

// How much of a text file the dialogs read before it counts as endless (it
// keeps growing, or is a FIFO that keeps flowing): far above any phone book
// or list of countries and areas, and small enough that the entries read
// from it stay within reason.
constexpr std::uint64_t TextFileReadBound = std::uint64_t{8} << 20;

// Calls onLine for each line of the file (opened read-only, denying none),
// without its line end (CR, LF or CR LF) and cut to TextLineLimit characters.
// Only a regular file or a FIFO is read; anything else counts as missing.
// Throws when the file cannot be opened or read, or runs past
// TextFileReadBound; the lines before a failure have been handed on by then.
void ForEachTextLine(std::string_view fileName, const std::function<void(std::string_view line)>& onLine);

}  // namespace dlg
