#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_handle.h"
#include "platform/core/reading_bounds.h"

namespace win {

// The one door for reading a named file: only a file whose reading comes to
// an end is read, a regular file or a FIFO (which ends when its writers
// stop). What a name leads to through links is judged twice, by name before
// opening, so that a device is never even opened, and on the descriptor
// opened, so that a name changed in between cannot slip one in. A device
// such as /dev/zero, a socket or a directory counts as a missing file (last
// error 2). A file that keeps growing, or a FIFO that keeps flowing, still
// has no end: its readers count what they take against the bound of the
// kind of file they read (ReadingBound, reading_bounds.h).

// Whether what the name leads to is such a file: false with last error 2 for
// anything else; a missing name gives its own last error.
bool IsEndingFile(std::string_view name);
// The same for a native path.
bool IsEndingNativeFile(const std::string& nativePath);
// The same for the mode a stat(2) gives.
bool IsEndingFileMode(unsigned mode);

// Whether the name leads to a regular file, which gives every reader the
// same bytes (a FIFO gives them only once); false with the last error else.
bool IsRegularFile(std::string_view name);

// Opens an existing ending file with the access and sharing given, as
// CreateFile with OPEN_EXISTING does; INVALID_HANDLE_VALUE with the last
// error otherwise.
HANDLE OpenEndingFile(std::string_view name, std::uint32_t access, std::uint32_t share);

// The running total of what one reader took from one file.
class ReadingBound {
 public:
  explicit constexpr ReadingBound(FileKind kind) noexcept : left_(ReadBoundsOf(kind).bytes) {}
  // Counts bytes just read; false, with last error 223 (file too large),
  // once the total passes the bound.
  [[nodiscard]] bool Take(std::uint64_t bytes) noexcept;

 private:
  std::uint64_t left_;
};

// The whole of an ending file at a native path, within the bound of its
// kind; nullopt with the last error when it cannot be read or runs past the
// bound (223).
std::optional<std::string> ReadEndingNativeFile(const std::string& nativePath, FileKind kind);
// The same by the system's name, opened sharing reading and writing.
std::optional<std::string> ReadEndingFile(std::string_view name, FileKind kind);

}  // namespace win
