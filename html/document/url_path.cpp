#include "html/document/url_path.h"

namespace html {

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// One pass: a decoded character is never looked at again, so "%2541" stays
// "%41". "%00" is left as written: a NUL would cut the path short.
std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0 && (high | low) != 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; }

bool IsDriveAt(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && LowerAscii(text[at]) >= 'a' && LowerAscii(text[at]) <= 'z' &&
         (text[at + 1] == ':' || text[at + 1] == '|');
}

// Deletes the first "file://" scheme, in any case, wherever it stands (or a
// "file:/" that begins the text) with what names this machine: what follows
// is an absolute path. A drive is kept as it stands ("file:///c|/x" is
// "c:\x"); a path from the root keeps its "/" ("file:///tmp/x", "file:/tmp/x"
// and "file://localhost/tmp/x" are "\tmp\x"). Returns whether one was deleted.
bool EraseFileScheme(std::string& path) {
  std::string lower = path;
  for (auto& ch : lower) ch = LowerAscii(ch);
  std::size_t at = lower.find("file:///");
  if (at == std::string::npos) at = lower.find("file://");
  if (at == std::string::npos && lower.starts_with("file:/")) at = 0;
  if (at == std::string::npos) return false;
  const std::string_view rest = std::string_view(lower).substr(at + 5);
  std::size_t length = 5;  // "file:"
  if (rest.starts_with("///") && IsDriveAt(rest, 3))
    length += 3;
  else if (rest.starts_with("//localhost/"))
    length += 11;
  else if (rest.starts_with("//"))
    length += 2;
  path.erase(at, length);
  return true;
}

struct TLocalPath {
  std::string path;
  bool fromFileUrl = false;
};

TLocalPath LocalPath(std::string_view url) {
  TLocalPath local{PercentDecode(url)};
  std::string& path = local.path;
  if (path.find('/') == std::string::npos) return local;
  // The name keeps the case the page wrote: a name that exists as written is
  // the file opened, and only one that does not is looked up case-blind.
  local.fromFileUrl = EraseFileScheme(path);
  for (auto& ch : path) {
    if (ch == '|') ch = ':';
    else if (ch == '/') ch = '\\';
  }
  return local;
}

}  // namespace

std::string UrlToPath(std::string_view url) { return LocalPath(url).path; }

// A file URL names a path of this machine, never one under the server's root.
std::string UrlToPathWithRoot(std::string_view url, std::string_view root) {
  TLocalPath local = LocalPath(url);
  if (!local.fromFileUrl && !local.path.empty() && local.path.front() == '\\') local.path.insert(0, root);
  return local.path;
}

}  // namespace html
