/*
 * Computes a CRC over a named file's bytes with the loaded CRC table, reading 32 KB blocks through
 * a shared-read handle and feeding each block to one register in order. A missing table, a failed
 * open, a failed read or a read the bound refuses each throws.
 */
#include "utility/file_crc.h"

#include <array>

#include "platform/core/ending_file.h"
#include "platform/core/file_handle.h"
#include "platform/core/unique_handle.h"
#include "utility/bk_exception.h"
#include "utility/crc32.h"
#include "platform/core/ending_file.h"

namespace utl {

namespace {

constexpr std::uint32_t BlockSize = 32768;

win::UniqueHandle OpenForReading(std::string_view name) {
  win::UniqueHandle handle(
      win::OpenEndingFile(name, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE));
  if (!handle.IsOpen()) throw xIOOpen(name);
  return handle;
}

}  // namespace

std::uint32_t FileCRC(std::uint8_t kind, std::string_view name) {
  const tCRCator* crc = CRCator();
  if (!crc) throw xInternal("CRC table not loaded");
  const win::UniqueHandle file = OpenForReading(name);
  std::array<std::uint8_t, BlockSize> block;
  // An empty file returns this start value unchanged.
  std::uint32_t reg = CRCStart;
  win::ReadingBound bound(win::FileKind::AnyFile);
  for (;;) {
    std::uint32_t got = 0;
    if (!win::ReadFile(file.Get(), block.data(), BlockSize, &got) || !bound.Take(got)) throw xIORead(name);
    crc->Add(kind, block.data(), got, reg);
    // A short read marks the end; a file that is an exact multiple of the block size ends after
    // one further read of 0 bytes.
    if (got < BlockSize) break;
  }
  return reg;
}

}  // namespace utl
