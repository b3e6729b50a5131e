/*
 * Reads a whole document file into memory, up to DocumentByteLimit bytes, so that one read can
 * serve every consumer of its bytes. A name that IsEndingFile rejects, a failed open and a failed
 * read all raise EInOutError with the last error.
 */
#include "html/parse/document_file.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/ending_file.h"
#include "platform/core/file_stream.h"
#include "platform/core/in_out_error.h"
#include "platform/core/last_error.h"

namespace html {

std::string ReadDocumentFile(const std::string& fileName) {
  if (!win::IsEndingFile(fileName)) throw cl::EInOutError(win::GetLastError());
  std::unique_ptr<cl::TFileStream> file;
  try {
    file = std::make_unique<cl::TFileStream>(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
  } catch (const cl::EFOpenError&) {
    throw cl::EInOutError(win::GetLastError());
  }
  std::string bytes;
  std::array<char, 65536> block{};
  while (bytes.size() < DocumentByteLimit) {
    // The request never goes past what is left of the limit, so the loop stops exactly at
    // DocumentByteLimit; with 10 bytes left, only 10 are asked for, not 65536.
    const auto wanted = static_cast<std::int32_t>(std::min<std::uint64_t>(block.size(), DocumentByteLimit - bytes.size()));
    const std::int32_t n = file->Read(block.data(), wanted);
    if (n < 0) throw cl::EInOutError(win::GetLastError());
    // A read of zero bytes is the end of the file.
    if (n == 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace html
