#include "utility/station_url.h"

#include "utility/phone_text.h"
#include "utility/short_strings.h"

namespace utl {
namespace {

// Ids that a URL never names; the all-zero number plan 0x11FFF0 has a URL of
// its own.
constexpr tSID HiddenSids[] = {NullSid, 0x10FFD0, 0x12FFF0};
constexpr tSID ZeroPlanSid = 0x11FFF0;

}  // namespace

tURLvars URISPLIT(std::string_view url) {
  tURLvars parts;
  std::string rest(url);
  // Precedence by character, not by position: a blank wins over "#" and "?".
  for (const char delimiter : {' ', '#', '?'}) {
    const auto at = rest.find(delimiter);
    if (at == std::string::npos) continue;
    parts.delimiter = delimiter;
    parts.tail = rest.substr(at + 1);
    rest.erase(at);
    break;
  }
  // The scheme is lowered. Without "//" after it, the whole rest becomes the path and the host
  // stays empty.
  if (const auto colon = rest.find(':'); colon != std::string::npos) {
    parts.scheme = STRLWR(std::string_view(rest).substr(0, colon));
    rest.erase(0, colon + 1);
  }
  if (rest.starts_with("//")) {
    rest.erase(0, 2);
    const auto slash = rest.find('/');
    parts.host = rest.substr(0, slash);
    if (slash != std::string::npos) parts.path = rest.substr(slash);
  } else {
    parts.path = rest;
  }
  return parts;
}

tURLvars URISPLITBKSSCHEME(std::string_view url) {
  tURLvars parts = URISPLIT(url);
  std::string_view rest = parts.host;
  // The host above gives user "ann", phone "+1-2-3" and id text "12345AB". Without '@' there is no
  // user, and without ':' there is no id text.
  if (const auto at = rest.find('@'); at != std::string_view::npos) {
    parts.user = std::string(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  const auto colon = rest.find(':');
  parts.phone = std::string(rest.substr(0, colon));
  if (colon != std::string_view::npos) parts.sidText = std::string(rest.substr(colon + 1));
  return parts;
}

std::string URIEXPANDBKSSCHEME(std::string_view scheme, std::string_view user,
                               std::string_view phone, std::string_view path,
                               std::string_view tail, tSID sid, char delimiter) {
  // This id gets a fixed URL whatever the other arguments are.
  if (CMPSID(sid, ZeroPlanSid) == 0) return "BKS://+0-0-0";
  std::string url;
  if (!scheme.empty()) url.append(scheme).append("://");
  if (!STRTRIM(user).empty()) url.append(user).append("@");
  url += URIINTERNATIONALPHONE(phone);
  bool named = true;
  // CMPSID compares only code and number, so an id that matches a hidden one in those is left out
  // too.
  for (const tSID hidden : HiddenSids) named = named && CMPSID(sid, hidden) != 0;
  if (named) url.append(":").append(STRSID(sid));
  if (!path.empty()) url.append("/").append(path);
  // A delimiter of 0 drops the tail, even when the tail is not empty.
  if (delimiter != 0) url.append(1, delimiter).append(tail);
  return url;
}

std::string URISID2URL(tSID sid, std::string_view country, std::string_view area,
                       std::string_view phone) {
  return URIEXPANDBKSSCHEME("BKS", "", URIFULLPHONE(phone, country, area), "", "", sid, 0);
}

std::string URIPHONE2URL(std::string_view scheme, std::string_view country,
                         std::string_view area, std::string_view phone) {
  return URIEXPANDBKSSCHEME(scheme, "", URIFULLPHONE(phone, country, area), "", "", NullSid, 0);
}

std::string URIFULLPHONE2URL(std::string_view scheme, std::string_view phone) {
  return URIEXPANDBKSSCHEME(scheme, "", phone, "", "", NullSid, 0);
}

// Gives NullSid when there is no id text or it does not parse.
tSID URIURL2SID(std::string_view url) {
  return VALSID(URISPLITBKSSCHEME(url).sidText).value_or(NullSid);
}

// Rebuilds the URL from its own parts with NullSid, which is hidden, so the id is left out and the
// rest is kept.
std::string URIURL2SIDOFF(std::string_view url) {
  const tURLvars parts = URISPLITBKSSCHEME(url);
  // The split path keeps its "/", which the rebuild puts in front again.
  std::string_view path = parts.path;
  if (path.starts_with('/')) path.remove_prefix(1);
  return URIEXPANDBKSSCHEME(parts.scheme, parts.user, parts.phone, path, parts.tail, NullSid,
                            parts.delimiter);
}

std::string URIURL2PHONE(std::string_view url) { return URISPLITBKSSCHEME(url).phone; }

// A phone book's load reads a scheme a line: its first three letters are
// lowered once and compared with each scheme's (STRBEGIN of each, ignoring
// the case of ASCII letters).
std::uint8_t URISCHEME2USEFOR(std::string_view scheme) {
  static constexpr std::string_view schemes[] = {"bks", "fax", "sms"};
  // Only the first three letters count, so "BKSX" also gives 1; names shorter than three letters
  // give 0.
  if (scheme.size() < 3) return 0;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char a = lower(scheme[0]), b = lower(scheme[1]), c = lower(scheme[2]);
  for (std::uint8_t i = 0; i < 3; ++i)
    if (a == schemes[i][0] && b == schemes[i][1] && c == schemes[i][2]) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// The inverse of URISCHEME2USEFOR, in upper case; numbers outside 1 to 3 give an empty name.
std::string URIUSEFOR2SCHEME(std::uint8_t useFor) {
  switch (useFor) {
    case 1: return "BKS";
    case 2: return "FAX";
    case 3: return "SMS";
    default: return {};
  }
}

}  // namespace utl
