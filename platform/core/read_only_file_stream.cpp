/*
 * Reads a file opened through OpenEndingFile with only reading shared. Read and Seek pass straight
 * to ReadFile and SetFilePointer and give -1 on failure; Write writes nothing and SetSize throws.
 */
#include "platform/core/read_only_file_stream.h"

#include "platform/core/ending_file.h"

namespace cl {

TReadOnlyFileStream::TReadOnlyFileStream(const std::string& fileName)
    : handle_(win::OpenEndingFile(fileName, win::GENERIC_READ, win::FILE_SHARE_READ)) {
  if (!handle_.IsOpen()) throw EFOpenError("Cannot open file " + fileName);
}

std::int32_t TReadOnlyFileStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  std::uint32_t done = 0;
  // Near the end of the file, done can be less than count.
  if (!win::ReadFile(handle_.Get(), buffer, static_cast<std::uint32_t>(count), &done)) return -1;
  return static_cast<std::int32_t>(done);
}

std::int32_t TReadOnlyFileStream::Write(const void*, std::int32_t) { return 0; }

std::int64_t TReadOnlyFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  // soEnd, or any other origin, maps to method 2.
  const int method = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? 1 : 2;
  std::int64_t position = -1;
  if (!win::SetFilePointer(handle_.Get(), offset, method, &position)) return -1;
  return position;
}

void TReadOnlyFileStream::SetSize(std::int64_t) { throw EWriteError("Stream write error"); }

}  // namespace cl
