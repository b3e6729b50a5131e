/*
 * String helpers that keep their results within ShortString::MaxLength. Padding, centring,
 * doubling, appending and substitution pass their output through Cut, while the pieces taken out
 * of a given string are never longer than it. When the marker character is missing, the cut,
 * delete and copy helpers return the whole input. Case changes and case-insensitive comparisons
 * touch only ASCII letters, so bytes above 127 pass through unchanged.
 */
#include "utility/short_strings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/blank_trim.h"
#include "platform/core/short_string.h"

namespace utl {

namespace {

constexpr auto npos = std::string_view::npos;

// Truncates to ShortString::MaxLength; the padding, doubling, appending and substitution helpers
// below end with it, so their results never exceed that length.
std::string Cut(std::string s) {
  if (s.size() > ShortString::MaxLength) s.resize(ShortString::MaxLength);
  return s;
}

// Blanks to pad s up to width, never beyond the 255-character limit.
std::size_t PadCount(std::size_t length, std::int32_t width) {
  // Example: length 3 at width 8 gives 5 blanks; width 2 or width -2 gives 0.
  const std::int64_t wanted = std::min<std::int64_t>(width, ShortString::MaxLength);
  return wanted > static_cast<std::int64_t>(length) ? static_cast<std::size_t>(wanted) - length : 0;
}

// Uses the first occurrence of each character. When ch1 and ch2 are the same, p1 equals p2 and the
// test fails, as it also does when the first ch2 comes before the first ch1; the callers then
// return s unchanged.
bool BothInOrder(std::string_view s, char ch1, char ch2, std::size_t& p1, std::size_t& p2) {
  p1 = s.find(ch1);
  p2 = s.find(ch2);
  return p1 != npos && p2 != npos && p1 < p2;
}

}  // namespace

// Compares bytes as unsigned with memcmp; on a common prefix the shorter string sorts first, so
// "ab" comes before "abc". The result is folded to -1, 0 or 1.
int STRCMP(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  // memcmp is skipped for an empty side, whose data pointer may be null.
  const int c = common ? std::memcmp(a.data(), b.data(), common) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// An empty prefix matches any s, and an s shorter than the prefix never matches.
bool STRBEGIN(std::string_view prefix, std::string_view s) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(prefix[i]) != AsciiLower(s[i])) return false;
  return true;
}

// Both inputs are copied because the pattern gets the subject's tail spliced in and the subject
// gets '?' marks before the final exact comparison. Example: pattern "AB*" with subject "abxyz"
// lowers the head to "ab" and appends "xyz", so "abxyz" equals the subject.
bool STRWLDCMP(std::string_view s, std::string_view pattern) {
  std::string subject(s);
  std::string pat(pattern);
  // "*" takes the subject's own tail, so only the part before it is compared,
  // lower-cased; the subject is never lower-cased.
  if (const std::size_t star = pat.find('*'); star != std::string::npos) {
    std::string head = STRLWR(std::string_view(pat).substr(0, star));
    // A star at or past the subject's end adds nothing: subject "ab" with pattern "ab*" compares
    // "ab" with "ab" and matches.
    if (star < subject.size()) head += subject.substr(star);
    pat = std::move(head);
  }
  // Each '?' of the pattern is copied into the same place in the subject, so "a?c" matches "abc".
  // The lengths must still agree, so "a?" does not match "abc".
  if (const std::size_t first = pat.find('?'); first != std::string::npos) {
    const std::size_t end = std::min(subject.size(), pat.size());
    for (std::size_t i = first; i < end; ++i)
      if (pat[i] == '?') subject[i] = '?';
  }
  return subject == pat;
}

// Counts the leading characters the two strings share, case-sensitively: "abcd" and "abxy" give 2,
// and an empty side gives 0.
int STRWEQCMP(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return static_cast<int>(i);
}

// Only an s exactly as long as the field matches, so any zero bytes in the field count as part of
// it.
bool CMPID(std::span<const char> field, std::string_view s) {
  return s.size() == field.size() && std::equal(field.begin(), field.end(), s.begin());
}

// Zero-fills the whole field first, then copies at most field.size() characters. A longer s is
// cut, and an s as long as the field leaves no zero byte.
void FILLID(std::span<char> field, std::string_view s) {
  std::fill(field.begin(), field.end(), '\0');
  const std::size_t n = std::min(field.size(), s.size());
  std::copy_n(s.begin(), n, field.begin());
}

std::string STRLBO(std::string_view s) { return std::string(cl::TrimStartOf(s, cl::Spaces)); }

std::string STRTBO(std::string_view s) { return std::string(cl::TrimEndOf(s, cl::Spaces)); }

std::string STRTRIM(std::string_view s) { return STRTBO(STRLBO(s)); }

// Removes every blank, including those inside the text.
std::string STRABO(std::string_view s) { return STRDELCHR(' ', s); }

// Collapses each run of blanks to one, since a blank is kept only after a non-blank or at the
// start: "a   b" becomes "a b".
std::string STRRBO(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != ' ' || i == 0 || s[i - 1] != ' ') out += s[i];
  return out;
}

// Drops leading blanks and zeros, including blanks mixed in among the zeros: "  007" gives "7", "
// 000" gives "0", and an empty or all-blank input gives "".
std::string STRLZO(std::string_view s) {
  const std::string unblanked = STRLBO(s);
  const std::size_t first = unblanked.find_first_not_of(" 0");
  if (first != std::string::npos) return unblanked.substr(first);
  return !unblanked.empty() && unblanked[0] == '0' ? "0" : "";
}

// Turns only the leading blanks into zeros: "  12" becomes "0012", and blanks after the first
// other character stay.
std::string STRLB0(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c != ' ') break;
    c = '0';
  }
  return out;
}

// Splits at the first ch, which belongs to neither part, and each part loses its blanks next to
// the cut. Without ch, s comes back whole and untrimmed, with an empty second part.
CutResult STRCUTBTO(char ch, std::string_view s) {
  const std::size_t p = s.find(ch);
  if (p == npos) return {std::string(s), std::string()};
  return {STRTBO(s.substr(0, p)), STRLBO(s.substr(p + 1))};
}

// n is clamped to 0..size, so a negative n gives an empty first part and an n past the end gives
// an empty second part.
CutResult STRCUTBTL(std::int32_t n, std::string_view s) {
  const std::size_t at = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, s.size()));
  return {STRTBO(s.substr(0, at)), STRLBO(s.substr(at))};
}

// Drops everything before the first ch but keeps ch itself; STRDELBTW drops ch as well.
std::string STRDELBTO(char ch, std::string_view s) {
  const std::size_t p = s.find(ch);
  return std::string(p == npos ? s : s.substr(p));
}

std::string STRDELBTW(char ch, std::string_view s) {
  const std::size_t p = s.find(ch);
  return std::string(p == npos ? s : s.substr(p + 1));
}

// Drops everything after the last ch, keeping ch; STRDELETW drops ch too.
std::string STRDELETO(char ch, std::string_view s) {
  const std::size_t p = s.rfind(ch);
  return std::string(p == npos ? s : s.substr(0, p + 1));
}

std::string STRDELETW(char ch, std::string_view s) {
  const std::size_t p = s.rfind(ch);
  return std::string(p == npos ? s : s.substr(0, p));
}

// Removes what lies between the first ch1 and the first ch2, keeping both markers: "a(bc)d" with
// '(' and ')' gives "a()d". STRDELFTW also removes the markers, giving "ad".
std::string STRDELFTO(char ch1, char ch2, std::string_view s) {
  std::size_t p1, p2;
  if (!BothInOrder(s, ch1, ch2, p1, p2)) return std::string(s);
  return std::string(s.substr(0, p1 + 1)) + std::string(s.substr(p2));
}

std::string STRDELFTW(char ch1, char ch2, std::string_view s) {
  std::size_t p1, p2;
  if (!BothInOrder(s, ch1, ch2, p1, p2)) return std::string(s);
  return std::string(s.substr(0, p1)) + std::string(s.substr(p2 + 1));
}

// Copies up to the first ch, without it; STRCPYBTW includes ch.
std::string STRCPYBTO(char ch, std::string_view s) {
  const std::size_t p = s.find(ch);
  return std::string(p == npos ? s : s.substr(0, p));
}

std::string STRCPYBTW(char ch, std::string_view s) {
  const std::size_t p = s.find(ch);
  return std::string(p == npos ? s : s.substr(0, p + 1));
}

// Copies only what follows the last ch.
std::string STRCPYETO(char ch, std::string_view s) {
  const std::size_t p = s.rfind(ch);
  return std::string(p == npos ? s : s.substr(p + 1));
}

std::string STRCPYETW(char ch, std::string_view s) {
  // From the first marker, not the last: callers take the tail of a path this way.
  const std::size_t p = s.find(ch);
  return std::string(p == npos ? s : s.substr(p));
}

// Copies what lies strictly between the first ch1 and the first ch2: "a(bc)d" gives "bc".
// STRCPYFTW keeps the markers, giving "(bc)".
std::string STRCPYFTO(char ch1, char ch2, std::string_view s) {
  std::size_t p1, p2;
  if (!BothInOrder(s, ch1, ch2, p1, p2)) return std::string(s);
  return std::string(s.substr(p1 + 1, p2 - p1 - 1));
}

std::string STRCPYFTW(char ch1, char ch2, std::string_view s) {
  std::size_t p1, p2;
  if (!BothInOrder(s, ch1, ch2, p1, p2)) return std::string(s);
  return std::string(s.substr(p1, p2 - p1 + 1));
}

// Only ASCII letters change, whatever the locale.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string STRUPR(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
  return out;
}

std::string STRLWR(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

// Pads on the right only; an s longer than width is not shortened to width, only to
// ShortString::MaxLength.
std::string STRLEFT(std::string_view s, std::int32_t width) {
  return Cut(std::string(s) + std::string(PadCount(s.size(), width), ' '));
}

// Example: "42" at width 5 gives "   42". An s at least width long comes back unchanged, even past
// 255 characters.
std::string STRRIGHT(std::string_view s, std::int32_t width) {
  // Blanks go in front, so a width beyond 255 cuts s itself off.
  const std::int64_t pad = static_cast<std::int64_t>(width) - static_cast<std::int64_t>(s.size());
  if (pad <= 0) return std::string(s);
  const auto blanks = static_cast<std::size_t>(std::min<std::int64_t>(pad, ShortString::MaxLength));
  return Cut(std::string(blanks, ' ') + std::string(s));
}

// Example: "ab" at width 7 gets 3 blanks in front and 2 behind; at width 6 it gets 3 in front and
// 1 behind. An s at least width long comes back unchanged.
std::string STRCNTR(std::string_view s, std::int32_t width) {
  if (static_cast<std::int64_t>(s.size()) >= width) return std::string(s);
  // The left side gets one blank more than the even split.
  const std::int64_t lead = (static_cast<std::int64_t>(width) - static_cast<std::int64_t>(s.size())) / 2 + 1;
  std::string out(static_cast<std::size_t>(std::min<std::int64_t>(lead, ShortString::MaxLength)), ' ');
  out += s;
  out = Cut(std::move(out));
  out.append(PadCount(out.size(), width), ' ');
  return out;
}

// Keeps the first n/4 - 1 characters, three dots and the last n - n/4 - 2 characters, which totals
// exactly n. Example: a 20-character s at n = 10 keeps 1 leading character, "..." and the last 6.
// For n from 4 to 7 no leading character remains.
std::string STRSHRNK(std::string_view s, std::int32_t n) {
  if (static_cast<std::int64_t>(s.size()) <= n) return std::string(s);
  // Too narrow for text around the dots: as many dots as fit.
  if (n < 4) return std::string(static_cast<std::size_t>(std::max(n, 0)), '.');
  const std::size_t k = static_cast<std::size_t>(n / 4);
  const std::size_t tail = static_cast<std::size_t>(n) - k - 2;
  return std::string(s.substr(0, k - 1)) + "..." + std::string(s.substr(s.size() - tail));
}

// Keeps the first n - 3 characters and adds three dots, so the result is n long: "abcdefg" at n =
// 5 gives "ab...". Below n = 3 only dots remain, and none for a negative n.
std::string STRTRUNC(std::string_view s, std::int32_t n) {
  if (static_cast<std::int64_t>(s.size()) <= n) return std::string(s);
  if (n < 3) return std::string(static_cast<std::size_t>(std::max(n, 0)), '.');
  return std::string(s.substr(0, static_cast<std::size_t>(n) - 3)) + "...";
}

// Doubles each ch: "a'b" with a quote as ch gives "a''b".
std::string STRDBLCHAR(std::string_view s, char ch) {
  std::string out;
  for (const char c : s) {
    out += c;
    if (c == ch) out += ch;
  }
  return Cut(std::move(out));
}

std::string STRREPL(char from, char to, std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

std::string STRDELCHR(char ch, std::string_view s) {
  std::string out(s);
  std::erase(out, ch);
  return out;
}

// Appends ch unless s already ends with it. At ShortString::MaxLength characters, the added ch is
// cut off again.
std::string STRACC(std::string_view s, char ch) {
  if (!s.empty() && s.back() == ch) return std::string(s);
  return Cut(std::string(s) + ch);
}

// Removes a single trailing ch, not a run of them.
std::string STRDCC(std::string_view s, char ch) {
  if (!s.empty() && s.back() == ch) return std::string(s.substr(0, s.size() - 1));
  return std::string(s);
}

// Replaces every occurrence of name, found ignoring the case of ASCII letters, with value: "Dear
// %NAME%" with name "%name%" and value "Bob" gives "Dear Bob". An empty name only cuts s to the
// maximum length.
std::string STRSUBPAR(std::string_view s, std::string_view name, std::string_view value) {
  std::string result = Cut(std::string(s));
  if (name.empty()) return result;
  const std::string lowerName = STRLWR(name);
  // The search goes on behind each inserted value, so a value that holds the
  // name (or forms it with its surroundings) is not replaced again.
  std::size_t from = 0;
  for (;;) {
    // The whole result is lowered afresh on each pass; lowering keeps the length, so p indexes
    // result directly.
    const std::size_t p = STRLWR(result).find(lowerName, from);
    if (p == std::string::npos) break;
    result.replace(p, name.size(), value);
    // After a cut, from may lie past the end; find then returns npos and the loop ends.
    result = Cut(std::move(result));
    from = p + value.size();
  }
  return result;
}

// Lists the members of a bit set as numbers and ranges, with element e at byte e/8, bit e%8 from
// the least significant. Example: bits 1, 3, 4, 5 and 9 give "1,3..5,9". count is clamped to
// 0..256, and a null set gives "".
std::string STRSET(const std::uint8_t* set, std::int32_t count) {
  if (!set) return std::string();
  const int limit = std::clamp(count, 0, 256);
  const auto in = [set](int e) { return (set[e >> 3] >> (e & 7)) & 1; };
  std::string text;
  char piece[16];
  for (int i = 0; i < limit; ++i) {
    if (!in(i)) continue;
    int last = i;
    while (last + 1 < limit && in(last + 1)) ++last;
    if (last == i)
      std::snprintf(piece, sizeof piece, "%d,", i);
    else
      std::snprintf(piece, sizeof piece, "%d..%d,", i, last);
    text += piece;
    i = last;
  }
  // Removes the comma after the last piece.
  if (!text.empty()) text.pop_back();
  return Cut(std::move(text));
}

// Subtracts the shorter string from the start of the longer one, character by character, adding
// 32, so equal characters become blanks. With equal lengths, a is subtracted from b. Example: "AB"
// and "ABC" give "  C", and dropping the leading blanks leaves "C".
std::string STRSUB(std::string_view a, std::string_view b) {
  const std::string_view minuend = a.size() > b.size() ? a : b;
  const std::string_view subtrahend = a.size() > b.size() ? b : a;
  std::string out(minuend);
  for (std::size_t i = 0; i < subtrahend.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(minuend[i]) -
                               static_cast<unsigned char>(subtrahend[i]) + 32);
  return STRLBO(out);
}

// Tab stops fall every width columns, counted from 1, so text after a tab starts at a column that
// is a multiple of width and each tab adds 1 to width blanks. With width 8, a tab at the start
// adds 7 blanks, and one after 7 characters adds 8. Output stops at ShortString::MaxLength, and a
// width below 1 counts as 1.
std::string EXPANDTABS(std::string_view s, std::int32_t width) {
  const std::int64_t w = std::max(width, 1);
  std::string out;
  for (const char c : s) {
    if (out.size() >= ShortString::MaxLength) break;
    if (c != '\t') {
      out += c;
      continue;
    }
    const std::int64_t column = static_cast<std::int64_t>(out.size()) + 1;
    const std::int64_t blanks = w - column % w;
    const std::int64_t room = static_cast<std::int64_t>(ShortString::MaxLength - out.size());
    out.append(static_cast<std::size_t>(std::min(blanks, room)), ' ');
  }
  return out;
}

}  // namespace utl
