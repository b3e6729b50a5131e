#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// Code page 1250 <-> Unicode, for Qt's edge and for file names: one table
// each way in which every byte comes back. The five bytes the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 controls of
// the same value, so that a caller's text survives a trip through Qt.

// The UTF-16 unit of every byte.
const std::array<char16_t, 256>& Cp1250ToUtf16Table();

// The Unicode character of a byte.
inline char16_t Cp1250ToUnicode(unsigned char byte) { return Cp1250ToUtf16Table()[byte]; }

// Whether the code page gives the byte a character of its own, which the
// five undefined bytes lack (a font shows them as '?').
bool Cp1250Defines(unsigned char byte);

// The byte of a Unicode character, or nullopt when code page 1250 has none.
std::optional<unsigned char> UnicodeToCp1250(char32_t ch);

// Whole texts. A character the code page lacks becomes '?', once for a
// surrogate pair, and so does a lone surrogate.
std::u16string Cp1250ToUtf16(std::string_view text);
std::string Utf16ToCp1250(std::u16string_view text);

// UTF-8 forms, for the kernel layer's file names. Utf8ToCp1250 returns nullopt
// when the text is no valid UTF-8 or holds a character code page 1250 lacks,
// so that such a name can be treated as invisible.
std::string Cp1250ToUtf8(std::string_view text);
std::optional<std::string> Utf8ToCp1250(std::string_view text);

}  // namespace win
