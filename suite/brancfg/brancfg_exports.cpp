/*
 * Exported calls store integers, strings, font items and page layouts in the suite's configuration
 * profile, under keys formed from a kind and a number. Each profile access runs inside ExportGuard
 * or ExportGuardVoid. Readers set a default first, so a missing, unreadable or malformed entry
 * leaves that default. Strings are escaped and quoted on write and unescaped on read. Numeric
 * entries are comma-separated integers checked by ReadIntegers. Writers drop Write's result.
 */
#include <charconv>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/export_guard.h"
#include "suite/brancfg/brancfg.h"
#include "suite/brancfg/cfg_profile.h"

namespace {

std::string KeyName(std::string_view kind, std::uint8_t key) {
  // The uint8_t is promoted to int, so ("Font", 2) gives "Font2", not a character.
  return std::string(kind) + std::to_string(key);
}

// A profile line cannot hold a line break, so CR, LF and the escape character
// itself are stored as %0D, %0A and %25.
std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '%' || c == '\r' || c == '\n') {
      char code[4];
      // "%%%02X" writes '%' and two uppercase hex digits, so '\n' becomes "%0A"; code holds those
      // three characters and the terminator.
      std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned value = 0;
    // A '%' is decoded only when two hex digits follow and both parse; "%zz" or a '%' near the end
    // stays literal.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr ==
            text.data() + i + 3) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Comma-separated integers; nullopt unless there are exactly count of them.
std::optional<std::vector<std::int32_t>> ReadIntegers(std::string_view text, std::size_t count) {
  std::vector<std::int32_t> values;
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view field = text.substr(0, comma);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // An empty field, a value beyond int32 or trailing text rejects the whole list, as in "1,,2"
    // or "1x".
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
      return std::nullopt;
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// Given by CFGDEFAULTPAGELAYOUT for every id, and by CFGGETPAGELAYOUT when the stored entry is
// missing or not six integers.
constexpr tPageLayout defaultLayout{20, 20, 20, 20, 210, 297};

}  // namespace

BRANNIK_EXPORT std::int32_t CFGGETINTEGER(std::uint8_t key) {
  return ExportGuard<std::int32_t>(0, [&] {
    const auto text = CfgProfile().Read(KeyName("Integer", key));
    if (!text) return 0;
    // A value that is not exactly one integer, such as "12,3" or "abc", gives 0.
    const auto values = ReadIntegers(*text, 1);
    return values ? values->front() : 0;
  });
}

BRANNIK_EXPORT void CFGPUTINTEGER(std::uint8_t key, std::int32_t value) {
  // The published call answers nothing: a file that cannot be written keeps
  // its old values, which the next read gives.
  ExportGuardVoid([&] { static_cast<void>(CfgProfile().Write(KeyName("Integer", key), std::to_string(value))); });
}

BRANNIK_EXPORT void CFGGETSTRING(std::uint8_t key, ShortString* value) {
  if (!value) return;
  // Cleared before reading, so a missing key leaves an empty string.
  value->length = 0;
  ExportGuardVoid([&] {
    if (const auto text = CfgProfile().Read(KeyName("String", key))) value->Assign(Unescape(*text));
  });
}

BRANNIK_EXPORT void CFGPUTSTRING(std::uint8_t key, const ShortString* value) {
  ExportGuardVoid([&] {
    const std::string text = value ? value->Str() : std::string();
    // Answers nothing, as CFGPUTINTEGER.
    static_cast<void>(CfgProfile().Write(KeyName("String", key), "\"" + Escape(text) + "\""));
  });
}

// Kept as "face, size, style"; there is no call to store one.
BRANNIK_EXPORT void CFGGETFONTITEM(std::uint8_t fontId, tCfgFontItem* item) {
  if (!item) return;
  std::string face = "MS Sans Serif";
  std::int32_t size = 8, style = 0;
  ExportGuardVoid([&] {
    const auto text = CfgProfile().Read(KeyName("Font", fontId));
    if (!text) return;
    // The face is the text before the first comma: "Arial, 10, 1" gives face "Arial", size 10 and
    // style 1.
    const std::size_t comma = text->find(',');
    if (comma == std::string::npos) return;
    const auto values = ReadIntegers(std::string_view(*text).substr(comma + 1), 2);
    // The face, size and style change only after both integers parse, so any malformed part leaves
    // all three defaults.
    if (!values) return;
    std::string_view name = std::string_view(*text).substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // At most 31 bytes of the face are kept.
    face = std::string(name.substr(0, 31));
    size = (*values)[0];
    style = (*values)[1];
  });
  *item = tCfgFontItem{};
  item->faceLength = static_cast<std::uint8_t>(face.size());
  face.copy(item->face, face.size());
  item->size = size;
  // Only the low four bits of style are kept: 0x13 becomes 3.
  item->style = static_cast<std::uint8_t>(style & 0x0F);
}

// The id is ignored; every layout has the same default.
BRANNIK_EXPORT void CFGDEFAULTPAGELAYOUT(std::uint8_t /*layoutId*/, tPageLayout* layout) {
  if (layout) *layout = defaultLayout;
}

BRANNIK_EXPORT void CFGGETPAGELAYOUT(std::uint8_t layoutId, tPageLayout* layout) {
  if (!layout) return;
  *layout = defaultLayout;
  ExportGuardVoid([&] {
    if (const auto text = CfgProfile().Read(KeyName("PageLayout", layoutId))) {
      if (const auto v = ReadIntegers(*text, 6))
        *layout = {(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]};
    }
  });
}

BRANNIK_EXPORT void CFGPUTPAGELAYOUT(std::uint8_t layoutId, const tPageLayout* layout) {
  if (!layout) return;
  ExportGuardVoid([&] {
    const tPageLayout l = *layout;
    // Answers nothing, as CFGPUTINTEGER.
    static_cast<void>(CfgProfile().Write(KeyName("PageLayout", layoutId),
                                         std::to_string(l.left) + "," + std::to_string(l.right) + "," +
                                             std::to_string(l.top) + "," + std::to_string(l.bottom) + "," +
                                             std::to_string(l.width) + "," + std::to_string(l.height)));
  });
}
