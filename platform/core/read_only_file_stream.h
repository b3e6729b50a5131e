#pragma once

#include <cstdint>
#include <string>

#include "platform/core/stream.h"
#include "platform/core/unique_handle.h"

namespace cl {

// A file opened for reading with others denied writing, as the picture code
// opens pictures, through the door for ending files (a device counts as
// missing). Failing to open raises EFOpenError.
class TReadOnlyFileStream : public TStream {
 public:
  explicit TReadOnlyFileStream(const std::string& fileName);
  TReadOnlyFileStream(const TReadOnlyFileStream&) = delete;
  TReadOnlyFileStream& operator=(const TReadOnlyFileStream&) = delete;

  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;

 private:
  win::UniqueHandle handle_;
};

}  // namespace cl
