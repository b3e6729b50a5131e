/*
 * Decides whether a path leads to a regular file or a FIFO, and reads such a file whole within a
 * byte bound set for each kind of file. ReadEndingNativeFile checks by name, opens without
 * waiting, checks the descriptor again and then calls ReadToEnd. ReadEndingFile leaves both checks
 * to CreateFile with FILE_FLAG_ENDING_ONLY. ReadToEnd refuses a regular file already over the
 * bound and counts every chunk against a ReadingBound, so a FIFO or a growing file also stops at
 * the bound.
 */
#include "platform/core/ending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/file_names.h"
#include "platform/core/last_error.h"
#include "platform/core/open_without_waiting.h"
#include "platform/core/posix_retry.h"
#include "platform/core/unique_handle.h"

namespace win {

namespace {

// Whether the descriptor is open on an ending file; false with last error 2
// when not.
bool DescriptorEnds(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  if (IsEndingFileMode(st.st_mode)) return true;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

// Reads the descriptor to its end within the bound. A file already past it
// is not read at all, so that a sparse file of gigabytes costs nothing.
std::optional<std::string> ReadToEnd(int fd, FileKind kind) {
  const std::uint64_t bound = ReadBoundsOf(kind).bytes;
  struct stat st {};
  // Only a regular file's size says what reading it will give, so the early refusal applies to it
  // alone; anything else is judged by the counted loop.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > bound) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return std::nullopt;
  }
  ReadingBound taken(kind);
  std::string text;
  char buffer[8192];
  for (;;) {
    const auto n = RetryOnInterrupt([&] { return read(fd, buffer, sizeof buffer); });
    if (n < 0) {
      SetLastErrorFromErrno(errno);
      return std::nullopt;
    }
    // A read of 0 bytes is the end: end of file, or a FIFO whose writers have all closed.
    if (n == 0) return text;
    // The chunk that crosses the bound is dropped. With a bound of 10000, the first 8192 bytes are
    // kept, and the second chunk of 8192 fails because only 1808 bytes are left.
    if (!taken.Take(static_cast<std::uint64_t>(n))) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool IsEndingFileMode(unsigned mode) { return S_ISREG(mode) || S_ISFIFO(mode); }

bool IsEndingNativeFile(const std::string& nativePath) {
  struct stat st {};
  if (stat(nativePath.c_str(), &st) != 0) {
    SetLastErrorForName(errno, nativePath);
    return false;
  }
  if (IsEndingFileMode(st.st_mode)) return true;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

bool IsEndingFile(std::string_view name) {
  const auto path = NativeName(name);
  return path && IsEndingNativeFile(*path);
}

bool IsRegularFile(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  struct stat st {};
  if (stat(path->c_str(), &st) != 0) {
    SetLastErrorForName(errno, *path);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

HANDLE OpenEndingFile(std::string_view name, std::uint32_t access, std::uint32_t share) {
  return CreateFile(name, access, share, OPEN_EXISTING, FILE_FLAG_ENDING_ONLY);
}

bool ReadingBound::Take(std::uint64_t bytes) noexcept {
  // left_ drops to zero, so after one failure any further nonzero Take fails as well.
  if (bytes > left_) {
    left_ = 0;
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  left_ -= bytes;
  return true;
}

std::optional<std::string> ReadEndingNativeFile(const std::string& nativePath, FileKind kind) {
  if (!IsEndingNativeFile(nativePath)) return std::nullopt;
  // Opening without waiting keeps a FIFO with no writer from blocking the open.
  const int fd = OpenWithoutWaiting(nativePath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorForName(errno, nativePath);
    return std::nullopt;
  }
  std::optional<std::string> text;
  // The descriptor is checked again, because the name may have changed between the stat above and
  // the open.
  if (DescriptorEnds(fd)) text = ReadToEnd(fd, kind);
  // The last error of a failure stays.
  const std::uint32_t error = GetLastError();
  close(fd);
  SetLastError(error);
  return text;
}

std::optional<std::string> ReadEndingFile(std::string_view name, FileKind kind) {
  // UniqueHandle closes the handle on every return path, after ReadToEnd has used it.
  const UniqueHandle file(OpenEndingFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
  if (!file.IsOpen()) return std::nullopt;
  return ReadToEnd(file.Get(), kind);
}

}  // namespace win
