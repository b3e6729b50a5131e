#pragma once

#include <string>
#include <string_view>

namespace html {

// A local path from a URL: each valid "%XX" decoded once; a URL with "/"
// loses its "file:" scheme (in any case), "|" becomes ":" and "/" becomes "\".
// The name keeps its case: the file lookup tries it as written first.
// A file URL names an absolute path: "file:///c|/x" gives "c:\x",
// "file:///tmp/x" (also "file:/tmp/x", "file://localhost/tmp/x") "\tmp\x".
std::string UrlToPath(std::string_view url);

// As UrlToPath; a result beginning with "\" gets root put in front, unless
// it came from a file URL.
std::string UrlToPathWithRoot(std::string_view url, std::string_view root);

}  // namespace html
