/*
 * Splits, joins, normalizes and relativizes path texts in both backslash and slash forms, and
 * parses a leading size number off a text line. SplitPath is the one splitter. FSPLIT caps its
 * three parts to 67, 12 and 4 characters, and the DIRNAME family picks or joins its parts. FEXPAND
 * resolves "." and ".." through Normalize. It works either under a drive root with backslashes or
 * under "/" with slashes, and uses the current directory for a relative path. MAKEPATHABSOLUTE
 * joins a relative path to a base, and MAKEPATHRELATIVE uses it to express a path as seen from a
 * directory.
 */
#include "utility/path_names.h"

#include <algorithm>
#include <vector>

#include "platform/core/blank_trim.h"
#include "platform/core/environment.h"
#include "platform/core/file_system.h"

namespace utl {

namespace {

// ASCII only: a character outside a to z, including any code-page letter, stays as it is.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Any character before a colon counts as a drive, and 'C:' alone, of size 2, has one.
bool HasDrive(std::string_view path) { return path.size() > 1 && path[1] == ':'; }

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

// Resolves "." and ".." below root; the separator joins the components.
std::string Normalize(const std::string& root, std::string_view rest, char separator) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  // The loop runs one step past the last separator so the final component is taken, and an empty
  // rest yields one empty part, which is dropped. A '..' with nothing above it is dropped too.
  // Root 'C:\' with rest 'a\.\b\..\c\' keeps a and c and gives 'C:\a\c\'.
  while (pos <= rest.size()) {
    std::size_t end = pos;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const auto part = rest.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string result = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += separator;
    result += parts[i];
  }
  // A trailing separator survives only after at least one component, so the root's own separator
  // is never doubled.
  if (!parts.empty() && !rest.empty() && IsSeparator(rest.back())) result += separator;
  return result;
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The directory runs through the last colon or separator, and the name stops at the first dot of
// what follows, so 'C:\d\a.b.c' splits into 'C:\d\', 'a' and '.b.c'.
PathParts SplitPath(std::string_view path) {
  std::size_t dirEnd = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i] == ':' || IsSeparator(path[i])) dirEnd = i + 1;
  const auto rest = path.substr(dirEnd);
  const auto dot = rest.find('.');
  PathParts parts;
  parts.directory = std::string(path.substr(0, dirEnd));
  parts.name = std::string(rest.substr(0, dot));
  parts.extension = dot == std::string_view::npos ? std::string() : std::string(rest.substr(dot));
  return parts;
}

PathParts FSPLIT(std::string_view path) {
  PathParts parts = SplitPath(path);
  // Truncation only: a longer part loses its tail rather than failing.
  parts.directory.resize(std::min<std::size_t>(parts.directory.size(), 67));
  parts.name.resize(std::min<std::size_t>(parts.name.size(), 12));
  parts.extension.resize(std::min<std::size_t>(parts.extension.size(), 4));
  return parts;
}

std::string DIRNAME(std::string_view path) { return SplitPath(path).directory; }

std::string FILENAME(std::string_view path) { return SplitPath(path).name; }

// Unlike its siblings this goes through FSPLIT, so the extension, dot included, is at most four
// characters.
std::string FILEEXT(std::string_view path) { return FSPLIT(path).extension; }

std::string DIRNAMEOFF(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return parts.name + parts.extension;
}

std::string FILEEXTOFF(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return parts.directory + parts.name;
}

// '?' stands for no drive, and MAKEPATHABSOLUTE tests for it.
char DRIVENAME(std::string_view path) { return HasDrive(path) ? Upper(path[0]) : '?'; }

std::string DRIVEOFF(std::string_view path) {
  return std::string(HasDrive(path) ? path.substr(2) : path);
}

std::string DRIVEANDROOTOFF(std::string_view path) {
  std::string rest = DRIVEOFF(path);
  std::size_t n = 0;
  while (n < rest.size() && IsSeparator(rest[n])) ++n;
  return rest.substr(n);
}

// A leading separator is enough, while a drive needs a separator right after its colon, so 'C:x'
// is relative here.
bool ISPATHABSOLUTE(std::string_view path) {
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

bool ISWILDCARD(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string STREXT(std::int32_t n) {
  // Three digits with leading zeros: 7 gives '.007'.
  if (n < 0 || n > 999) return {};
  const char digits[] = {'.', char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)};
  return std::string(digits, 4);
}

std::string UnifyDirName(std::string_view directory) {
  std::string d(cl::TrimOf(directory, cl::Spaces));
  // An empty or all-space directory becomes a lone '\'.
  if (d.empty() || !IsSeparator(d.back())) d += '\\';
  for (char& c : d) c = Upper(c);
  return d;
}

std::string FEXPAND(std::string_view path) {
  // Anything after the colon is taken from the drive's root: 'c:a\..\b' becomes 'C:\b'.
  if (HasDrive(path)) {
    // The system's own form stays: drive, "\" and the resolved components.
    const std::string root = std::string(1, Upper(path[0])) + ":\\";
    return Normalize(root, path.substr(2), '\\');
  }
  // A rooted path without a drive is normalized with slashes; its leading separator makes an empty
  // first part, which Normalize drops.
  if (!path.empty() && IsSeparator(path[0])) return Normalize("/", path, '/');
  const auto current = win::GetCurrentDirectory();
  // A current directory that code page 1250 cannot name stays implicit.
  if (!current) return std::string(path);
  std::string joined = *current;
  // A '/' is joined even when the current directory holds backslashes, since Normalize splits on
  // both.
  if (joined.empty() || !IsSeparator(joined.back())) joined += '/';
  joined += path;
  return Normalize("/", joined, '/');
}

std::string GETENV(std::string_view name) {
  // A missing variable reads as empty.
  return Cut(win::GetEnvironmentVariable(name).value_or(std::string()), 255);
}

std::int32_t PARSEFILESIZE(std::string& line) {
  // The leading blanks go before any check, so line loses them even when the parse then fails.
  line.erase(0, line.size() - cl::TrimStartOf(line, cl::Spaces).size());
  const auto blank = line.find(' ');
  // The number must be followed by a blank, so a line holding only '123' gives -1.
  if (blank == std::string::npos) return -1;
  std::string digits;
  // Commas are dropped as group marks: '  1,234 a.txt' yields 1234 and leaves 'a.txt' in line.
  for (const char c : std::string_view(line).substr(0, blank))
    if (c != ',') digits += c;
  std::size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
  // A bare sign or an empty token is no number.
  if (i == digits.size()) return -1;
  std::int64_t value = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return -1;
    value = value * 10 + (digits[i] - '0');
    // Checking after each digit keeps the 64-bit accumulator far from overflow and the result
    // within int32.
    if (value > 0x7FFFFFFF) return -1;
  }
  std::string rest = line.substr(blank);
  rest.erase(0, rest.size() - cl::TrimStartOf(rest, cl::Spaces).size());
  line = rest;
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string MAKEPATHABSOLUTE(std::string_view base, std::string_view path) {
  // ISPATHABSOLUTE holds for both 'X:\...' and '\...', and the second test keeps only the drive
  // form, which is already complete.
  if (ISPATHABSOLUTE(path) && !IsSeparator(path[0])) return std::string(path);
  if (!path.empty() && IsSeparator(path[0])) {
    // A base without a drive (a native path) gives no drive to add.
    if (DRIVENAME(base) == '?') return std::string(path);
    return std::string(1, DRIVENAME(base)) + ":" + std::string(path);
  }
  std::string b(base);
  // The base's own style wins: slashes only when it has no backslash at all.
  const char separator = b.find('\\') == std::string::npos && b.find('/') != std::string::npos ? '/' : '\\';
  if (!b.empty() && IsSeparator(b.back())) b.pop_back();
  // Only leading steps up resolve; at the root they stop.
  const std::size_t rootEnd = HasDrive(b) ? 2 : 0;
  while (path.size() >= 3 && path[0] == '.' && path[1] == '.' && IsSeparator(path[2])) {
    path.remove_prefix(3);
    const auto last = b.find_last_of("\\/");
    // Base 'C:\a\b\' with '..\..\..\x' cuts to 'C:\a', then 'C:'; the third step finds no
    // separator, and the result is 'C:\x'.
    if (last != std::string::npos && last >= rootEnd) b.erase(last);
  }
  if (b.empty() || !IsSeparator(b.back())) b += separator;
  return b + std::string(path);
}

std::string MAKEPATHRELATIVE(std::string_view base, std::string_view directory, std::string_view path) {
  // Only the target's directory is compared, and the path's file name is appended at the end.
  const std::string target = ISPATHABSOLUTE(path) ? DIRNAME(path) : DIRNAME(MAKEPATHABSOLUTE(base, path));
  std::string_view d = directory, t = target;
  int common = 0;
  while (!d.empty() && !t.empty()) {
    const auto dEnd = d.find_first_of("\\/"), tEnd = t.find_first_of("\\/");
    // A last component without a separator ends the comparison.
    if (dEnd == std::string_view::npos || tEnd == std::string_view::npos) break;
    // Components compare ignoring ASCII case.
    if (!SameTextAscii(d.substr(0, dEnd), t.substr(0, tEnd))) break;
    d.remove_prefix(dEnd + 1);
    t.remove_prefix(tEnd + 1);
    ++common;
  }
  std::string result;
  // Fewer than two shared components, such as only the drive, leave the target absolute.
  if (common < 2) {
    result = target;
  } else {
    const char separator = directory.find('\\') == std::string_view::npos &&
                                   directory.find('/') != std::string_view::npos
                               ? '/'
                               : '\\';
    std::size_t left = 0;
    // Each separator left in d, plus a final component without one, is one step up. Directory
    // 'C:\a\b\' and path 'C:\a\c\f.txt' share 'C:' and 'a', leave 'b\' and 'c\', and give
    // '..\c\f.txt'.
    for (const char c : d) left += IsSeparator(c);
    if (!d.empty() && !IsSeparator(d.back())) ++left;
    for (std::size_t i = 0; i < left; ++i) result += std::string("..") + separator;
    result += t;
  }
  return result + DIRNAMEOFF(path);
}

}  // namespace utl
