#pragma once

#include <cstdint>
#include <string_view>

// Raw file handles: open, create, read, write, position, truncate and close,
// and the block movers between handles. Every routine that can fail returns
// TRUE on failure.
namespace utl {

using Handle = std::int32_t;
inline constexpr Handle noHandle = -1;

// Open modes: access in bits 0-1 (0 read, 1 write, 2 both), sharing granted
// to others in bits 4-7 (0/1 none, 2 read, 3 write, 4 both).
inline constexpr std::uint16_t modeReadDenyNone = 0x40;
inline constexpr std::uint16_t modeWrite = 1;
inline constexpr std::uint16_t modeReadWrite = 2;

// Opens an existing file; handle is -1 on failure.
[[nodiscard]] bool OPENHANDLE(std::string_view name, std::uint16_t mode, Handle& handle);
// Opens an existing file as OPENHANDLE does, for a reader of what the file
// holds: only a regular file or a FIFO, judged on the handle opened; anything
// else (a device, a directory) is a missing file (error 2). Such a reader
// counts what it takes against a bound of its kind (ReadingBound).
[[nodiscard]] bool OpenEndingHandle(std::string_view name, std::uint16_t mode, Handle& handle);
// Creates or empties the file and opens it for reading and writing, exclusively.
[[nodiscard]] bool CREATEHANDLE(std::string_view name, Handle& handle);
// Opens the file as OPENHANDLE with mode 2 does; a missing one is made, but
// only while it is still missing, so a file another program makes meanwhile
// is opened, never emptied. made tells whether this call made it.
[[nodiscard]] bool OpenOrMakeNew(std::string_view name, Handle& handle, bool& made);
// How CLOSEHANDLE and ISHANDLEVALID take the handles 0 to 4, the standard
// handles: the library's callers see files there; the browser sees none, so
// it never closes them.
enum class StandardHandles : std::uint8_t { AreFiles, AreNone };

// Closes unless -1 and sets the variable to -1; never fails.
[[nodiscard]] bool CLOSEHANDLE(Handle& handle, StandardHandles standard = StandardHandles::AreFiles);
[[nodiscard]] bool FLUSHHANDLE(Handle handle);
// Ends the file at the current position.
[[nodiscard]] bool TRUNCATEHANDLE(Handle handle);
bool ISHANDLEVALID(Handle handle, StandardHandles standard = StandardHandles::AreFiles);
// TRUE unless exactly count bytes were read.
[[nodiscard]] bool READHANDLE(Handle handle, void* buffer, std::int32_t count);
// count becomes the number read: 0 at the end of the file, -1 on error.
void READHANDLECOND(Handle handle, void* buffer, std::int32_t& count);
[[nodiscard]] bool WRITEHANDLE(Handle handle, const void* buffer, std::int32_t count);
// count becomes the number written, -1 on error.
void WRITEHANDLECOND(Handle handle, const void* buffer, std::int32_t& count);
[[nodiscard]] bool SEEKHANDLETO(Handle handle, std::int32_t position);
[[nodiscard]] bool SEEKHANDLEREL(Handle handle, std::int32_t offset);
// Positions at the end; size is the new position, -1 on failure.
[[nodiscard]] bool SEEKHANDLEEND(Handle handle, std::int32_t& size);
[[nodiscard]] bool HANDLEPOSITION(Handle handle, std::int32_t& position);
// set = 1 stamps the file with time; otherwise time becomes the file's time
// (-1 when it cannot be read).
void HANDLETIME(Handle handle, std::uint8_t set, std::int32_t& time);
// Copies up to count bytes; count becomes the number copied (fewer at the
// end of the source). The same handle as source and target is a failure.
[[nodiscard]] bool COPYBLOCK(Handle source, Handle target, std::int32_t sourcePosition,
               std::int32_t targetPosition, std::int32_t& count);
// Opens a gap of count bytes at position and fills it with data.
[[nodiscard]] bool INSERTTOHANDLE(Handle handle, std::int32_t position, const void* data, std::int32_t count);
// Removes count bytes at position (no further than the end of the file).
[[nodiscard]] bool DELETEFROMHANDLE(Handle handle, std::int32_t position, std::int32_t count);
}  // namespace utl
