#pragma once

#include <string>
#include <string_view>

namespace brw {

// Saves a byte copy of the document's source file as target. The target is
// replaced only by a complete copy: the bytes go to a new file beside it,
// which then takes its name. A source that is no regular file (a FIFO) gave
// its bytes once, when the document was read: readBytes, those bytes, are
// saved instead, and without them the save is refused. Refused (false,
// target untouched) also when there is no source, it cannot be read, or
// target is the source file itself.
[[nodiscard]] bool SaveDocumentCopy(std::string_view source, std::string_view target, const std::string* readBytes = nullptr);

}  // namespace brw
