#pragma once

#include <string>
#include <string_view>

namespace html {

// The document a frame shows when its file cannot be loaded: the picture
// for an unavailable image, then "Can't load " and the name, at most 255
// characters. The name is escaped, so it shows as written.
std::string FrameErrorDocument(std::string_view fileName);

// A file name as a document's author knows it: the expanded name with the
// separators the document wrote. A name written with "/" alone shows "/"
// ("/dev/zero", not the system's "\dev\zero"); any other keeps its form.
std::string ShownFileName(std::string_view expanded, std::string_view written);

}  // namespace html
