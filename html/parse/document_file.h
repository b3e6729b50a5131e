#pragma once

#include <cstdint>
#include <string>

#include "platform/core/reading_bounds.h"

namespace html {

// Far beyond any document; only a file that never stops growing, or a FIFO
// whose writer never stops, reaches it, and ends there.
inline constexpr std::uint64_t DocumentByteLimit = win::ReadBoundsOf(win::FileKind::Document).bytes;

// A document file's bytes, read to its end (or the bound) in one go, so that
// the look at its start and the load share them: a FIFO gives its bytes only
// once. Raises cl::EInOutError with the last error when the file cannot be
// opened or read; a name that leads to a device counts as missing (2).
std::string ReadDocumentFile(const std::string& fileName);

}  // namespace html
