#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/reading_bounds.h"
#include "platform/core/short_string.h"

namespace dlg {

// The characters of a line that a text file's reader with a 255-character
// string keeps; the rest of a longer line is passed over.
constexpr std::size_t TextLineLimit = ShortString::MaxLength;

// Calls onLine for each line of the file (opened read-only, denying none),
// without its line end (CR, LF or CR LF) and cut to TextLineLimit characters.
// Only a regular file or a FIFO is read; anything else counts as missing.
// The file is read whole before the first line is handed on: one past the
// bytes or the lines of its kind (reading_bounds.h) throws with no line
// handed on. A read that fails part way hands on the lines before it, then
// throws; so does a file that cannot be opened, with none.
void ForEachTextLine(std::string_view fileName, win::FileKind kind,
                     const std::function<void(std::string_view line)>& onLine);
// As above, first telling onCount how many lines the file holds, once it is
// read whole and before the first line is handed on: a caller that keeps a
// row a line makes room for them all at once.
void ForEachTextLine(std::string_view fileName, win::FileKind kind,
                     const std::function<void(std::size_t lines)>& onCount,
                     const std::function<void(std::string_view line)>& onLine);

}  // namespace dlg
