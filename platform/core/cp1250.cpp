/*
 * Converts between code page 1250 and Unicode through two tables built at compile time: toUtf16,
 * indexed by byte, and fromUtf16, the same pairs sorted by character so a binary search can find
 * the byte back. The static_assert proves the mapping is one to one, so any byte decoded and
 * encoded again comes back unchanged. Conversions from the code page never fail. Conversions
 * toward it differ: from UTF-16 a missing character becomes '?', while from UTF-8 the whole text
 * fails. UTF-8 is encoded by AppendUtf8 and decoded and checked by NextUtf8.
 */
#include "platform/core/cp1250.h"

#include <algorithm>
#include <utility>

namespace win {

namespace {

// Bytes 0x80..0xFF. The undefined ones stand for the C1 control of their value.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The lower half maps each byte to the character of the same value; the upper half comes from the
// table above.
constexpr std::array<char16_t, 256> toUtf16 = [] {
  std::array<char16_t, 256> table{};
  for (unsigned b = 0; b < 0x80; ++b) table[b] = static_cast<char16_t>(b);
  for (unsigned b = 0x80; b < 0x100; ++b) table[b] = upperHalf[b - 0x80];
  return table;
}();

// The same 256 entries ordered by character, for a binary search.
using Entry = std::pair<char16_t, unsigned char>;
// The sort orders pairs by character first; because the assert below proves the characters
// distinct, the byte never decides the order.
constexpr std::array<Entry, 256> fromUtf16 = [] {
  std::array<Entry, 256> table{};
  for (unsigned b = 0; b < 0x100; ++b) table[b] = {toUtf16[b], static_cast<unsigned char>(b)};
  std::sort(table.begin(), table.end());
  return table;
}();

// If two bytes shared a character, lower_bound would find only one of them, and the other could
// never be encoded back.
static_assert(std::adjacent_find(fromUtf16.begin(), fromUtf16.end(),
                                 [](const Entry& a, const Entry& b) { return a.first == b.first; }) ==
                  fromUtf16.end(),
              "every byte has a character of its own");

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The table holds only characters of the basic plane: three bytes at most.
void AppendUtf8(std::string& out, char16_t ch) {
  // A unit below 0x80 is its own single UTF-8 byte.
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    // Three bytes, e.g. 0x20AC: 0x20AC >> 12 = 2 gives 0xE2, (0x20AC >> 6) & 0x3F = 0x02 gives
    // 0x82, 0x20AC & 0x3F = 0x2C gives 0xAC.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Decodes one UTF-8 character at text[i], advancing i; nullopt when malformed.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra;
  char32_t ch;
  // An ASCII byte is consumed as it stands.
  if (lead < 0x80) { ++i; return lead; }
  // The lead's high bits give the number of continuation bytes, and its low bits start the value;
  // a continuation byte or a byte of 0xF8 or above in lead position falls to nullopt.
  if ((lead & 0xE0) == 0xC0) { extra = 1; ch = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; ch = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; ch = lead & 0x07; }
  else return std::nullopt;
  // The continuation bytes at i+1 .. i+extra must all lie inside the text; i + extra equal to the
  // size means the last one is missing.
  if (i + extra >= text.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(text[i + k]);
    if ((cont & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (cont & 0x3F);
  }
  // Rejects overlong forms (0xC0 0x80 decodes to 0 with one extra byte, below the minimum 0x80),
  // values past Unicode, and encoded surrogates.
  static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  if (ch < minimum[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  // i moves only on success; a failure ends the caller's whole conversion anyway.
  i += extra + 1;
  return ch;
}

}  // namespace

const std::array<char16_t, 256>& Cp1250ToUtf16Table() { return toUtf16; }

// The undefined bytes map to the C1 range 0x80..0x9F, which this test excludes; ASCII controls
// count as defined.
bool Cp1250Defines(unsigned char byte) {
  const char16_t ch = toUtf16[byte];
  return ch < 0x80 || ch >= 0xA0;
}

std::optional<unsigned char> UnicodeToCp1250(char32_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  // Every table character lies in the basic plane, so nothing above it has a byte; this also keeps
  // the cast below from dropping high bits.
  if (ch > 0xFFFF) return std::nullopt;
  const auto unit = static_cast<char16_t>(ch);
  // lower_bound compares by character alone; a miss lands on the next larger character or the end,
  // and both are rejected below.
  const auto it = std::lower_bound(fromUtf16.begin(), fromUtf16.end(), unit,
                                   [](const Entry& entry, char16_t wanted) { return entry.first < wanted; });
  if (it == fromUtf16.end() || it->first != unit) return std::nullopt;
  return it->second;
}

std::u16string Cp1250ToUtf16(std::string_view text) {
  // Each byte becomes exactly one UTF-16 unit, since every table entry is one basic-plane unit.
  std::u16string out(text.size(), u'\0');
  std::transform(text.begin(), text.end(), out.begin(),
                 [](char c) { return toUtf16[static_cast<unsigned char>(c)]; });
  return out;
}

std::string Utf16ToCp1250(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      out += static_cast<char>(unit);
      continue;
    }
    // A pair stands for one character, which no code page 1250 byte is.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out += static_cast<char>(UnicodeToCp1250(unit).value_or('?'));
  }
  return out;
}

std::string Cp1250ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each byte gives one to three UTF-8 bytes; the reservation covers only text that is all ASCII.
  for (const char c : text) AppendUtf8(out, toUtf16[static_cast<unsigned char>(c)]);
  return out;
}

std::optional<std::string> Utf8ToCp1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto ch = NextUtf8(text, i);
    // The first malformed sequence or missing character fails the whole text, and no partial
    // output is returned.
    if (!ch) return std::nullopt;
    const auto byte = UnicodeToCp1250(*ch);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace win
