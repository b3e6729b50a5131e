#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace html {

// Character references, resolved into the document's code page 1250.
//
// One rule serves names and numbers alike, by the Unicode character named:
// 9 gives a space, 10 a line end, 32-159 the document's own byte, 160-255
// the code page 1250 byte or "?" when it has none; above 255 only a
// character code page 1250 holds resolves. Anything else stays as written.

// The character of a named reference of HTML 4 (exact, case-sensitive name),
// or nullopt for a name not in the list or a character left as written.
std::optional<char> EntityCharacter(std::string_view name);

// The character of a numeric reference (decimal or hexadecimal alike), or
// nullopt for a value left as written.
std::optional<char> NumericCharacter(std::int32_t value);

}  // namespace html
