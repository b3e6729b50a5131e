/*
 * Stores a rectangle in the settings file as four comma-separated integers and reads it back, and
 * lists the file's section names by scanning its lines for bracketed headers.
 */
#include "browser/bk_wini_file.h"

#include <optional>

#include "platform/core/ending_file.h"
#include "platform/core/in_out_error.h"
#include "platform/core/int_text.h"
#include "platform/core/last_error.h"
#include "platform/core/profile_file.h"
#include "platform/core/short_string.h"
#include "utility/short_strings.h"

namespace brw {

void tBKWiniFile::WriteRect(std::string_view section, std::string_view ident, const cl::TRect& rect) {
  // The text has the order Left,Top,Right,Bottom, which ReadRect expects when it splits it.
  WriteString(section, ident,
              std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," + std::to_string(rect.Right) + "," +
                  std::to_string(rect.Bottom));
}

cl::TRect tBKWiniFile::ReadRect(std::string_view section, std::string_view ident,
                                const cl::TRect& defaultRect) const {
  // The first three fields are cut at commas and the fourth is whatever remains. If any field is
  // not an integer, the whole default comes back. For example, "10,20,300,400" gives
  // Rect(10,20,300,400), while "10,20,x,400" gives defaultRect.
  std::string rest = ReadString(section, ident, "");
  std::int32_t fields[4];
  for (int i = 0; i < 4; ++i) {
    std::string field;
    if (i < 3) {
      auto cut = utl::STRCUTBTO(',', rest);
      field = std::move(cut.head);
      rest = std::move(cut.rest);
    } else {
      field = rest;
    }
    const auto value = cl::TryStrToInt(field);
    if (!value) return defaultRect;
    fields[i] = *value;
  }
  return cl::Rect(fields[0], fields[1], fields[2], fields[3]);
}

void tBKWiniFile::ReadSections(cl::TStrings& strings) const {
  // As far as a settings file can go; the file is opened denying none, for
  // another program may hold it open for writing.
  const auto text = win::ReadEndingFile(FileName(), win::FileKind::Profile);
  if (!text) throw cl::EInOutError(win::GetLastError());

  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Each line is cut to ShortString::MaxLength before it is trimmed. A header whose closing
    // bracket lies past the cut is skipped. The size test also skips an empty "[]".
    const std::string trimmed = utl::STRTRIM(line.substr(0, ShortString::MaxLength));
    if (trimmed.size() > 2 && trimmed.front() == '[' && trimmed.back() == ']')
      strings.Add(std::string_view(trimmed).substr(1, trimmed.size() - 2));
  }
}

}  // namespace brw
