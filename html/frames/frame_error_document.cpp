/*
 * Builds the HTML a frame shows for a file it cannot load, escaping the name and cutting the whole
 * to ShortString::MaxLength. It also gives the name with the separators its document wrote.
 */
#include "html/frames/frame_error_document.h"

#include "platform/core/short_string.h"

namespace html {

namespace {

// The picture name never exists, so the viewer draws its unavailable-image mark.
constexpr std::string_view errorPrefix = "<p><img src=\"qw%&.bmp\" alt=\"Error\"> Can't load ";

std::string_view Escaped(char ch) {
  switch (ch) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    default: return {};
  }
}

}  // namespace

std::string ShownFileName(std::string_view expanded, std::string_view written) {
  std::string shown(expanded);
  // Written "dir/a.htm" turns expanded "C:\dir\a.htm" into "C:/dir/a.htm"; a written name with any
  // backslash leaves the expanded name unchanged.
  if (written.find('/') != std::string_view::npos && written.find('\\') == std::string_view::npos)
    for (char& ch : shown)
      if (ch == '\\') ch = '/';
  return shown;
}

std::string FrameErrorDocument(std::string_view fileName) {
  std::string document(errorPrefix);
  for (const char ch : fileName) {
    const std::string_view entity = Escaped(ch);
    // What the character adds: 1 when it is copied, else the entity's size, such as 5 for "&amp;".
    const std::size_t length = entity.empty() ? 1 : entity.size();
    // Cut between characters, never inside an entity.
    if (document.size() + length > ShortString::MaxLength) break;
    if (entity.empty()) document += ch;
    else document += entity;
  }
  return document;
}

}  // namespace html
