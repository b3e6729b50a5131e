#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

// Private profile files by the system's name; a name without a directory lies
// in the Windows directory.

// Far beyond any settings file: a larger one, also one that grows or a FIFO
// that flows past it while read, is not read at all.
inline constexpr std::uint64_t ProfileReadBound = std::uint64_t{16} << 20;

// The value of a key, or the default when the file, section or key is missing.
// Only a regular file or a FIFO of at most 16 MB is read: anything else (a
// device such as /dev/zero, a sparse file of gigabytes) reads as empty.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName);

// Sets a key. The file is written whole to a temporary file beside it, which
// then replaces it, so readers never see half a file; writers take turns on
// one file (UpdateHold), so none loses another's key. False, with the last
// error set, when that fails, and for a file that reads as empty above
// without being so, which stays as it is.
[[nodiscard]] bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

}  // namespace win
