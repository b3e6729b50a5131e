#pragma once

#include <cstdint>
#include <string_view>

namespace win {

// Raw file handles: a POSIX descriptor of 5 or above in a 32-bit slot. Access
// and sharing hold between all handles of all processes (see file_sharing.h).
using HANDLE = std::int32_t;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;

inline constexpr std::uint32_t GENERIC_READ = 0x80000000;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000;

inline constexpr std::uint32_t FILE_SHARE_READ = 1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 2;

// Creation dispositions.
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;

// Flags: a name that is itself a symbolic link is refused (5), for the
// system's own files beside a user's, which no link put there may divert.
inline constexpr std::uint32_t FILE_FLAG_REFUSE_LINK = 0x00200000;
// Flags: only a file whose reading comes to an end, a regular file or a FIFO,
// is opened; anything else counts as missing (2). It is judged by name before
// the open, so that a device is never opened, and on the descriptor opened.
inline constexpr std::uint32_t FILE_FLAG_ENDING_ONLY = 0x00400000;

// Opens or creates a file; INVALID_HANDLE_VALUE with the last error on
// failure (32 when another handle's sharing forbids the access asked for, 5
// for writing a read-only file or opening a directory). A new file is made
// only where no entry of its name exists, a dangling link included.
HANDLE CreateFile(std::string_view name, std::uint32_t access, std::uint32_t share,
                  std::uint32_t disposition, std::uint32_t flags = 0);
[[nodiscard]] bool CloseHandle(HANDLE handle);

// Reads up to count bytes (fewer only at the end of the file).
[[nodiscard]] bool ReadFile(HANDLE handle, void* buffer, std::uint32_t count, std::uint32_t* done);
[[nodiscard]] bool WriteFile(HANDLE handle, const void* buffer, std::uint32_t count, std::uint32_t* done);

inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;
// Moves the position; a negative result position fails with error 131.
[[nodiscard]] bool SetFilePointer(HANDLE handle, std::int64_t distance, int method, std::int64_t* position);
[[nodiscard]] bool SetEndOfFile(HANDLE handle);
[[nodiscard]] bool FlushFileBuffers(HANDLE handle);
[[nodiscard]] bool GetFileSize(HANDLE handle, std::int64_t* size);

// The last-write time as a local DOS date and time.
[[nodiscard]] bool GetFileTime(HANDLE handle, std::uint32_t* dosTime);
[[nodiscard]] bool SetFileTime(HANDLE handle, std::uint32_t dosTime);

// True when both handles are open on the same file.
bool SameFile(HANDLE a, HANDLE b);
// True when the name itself, not a link there, is the file open as the handle.
bool NamesOpenFile(std::string_view name, HANDLE handle);
// Deletes a file its maker still holds open as the handle, while the name
// itself (not a link there) is that file: a file another process put at the
// name meanwhile is left alone (then 5). The handle stays open.
[[nodiscard]] bool DeleteOpenFile(std::string_view name, HANDLE handle);
// True when both names lead to one existing file; neither is opened, so a
// FIFO's waiting bytes stay where they are.
bool SameNamedFile(std::string_view a, std::string_view b);

}  // namespace win
