#pragma once

#include <string>

namespace html {

class TSectionBase;

// The section's class name, without the component's namespace.
std::string SectionKind(const TSectionBase& section);
// Only the lines of a text section: "start+ln@indent" separated by blanks.
std::string DumpLines(const TSectionBase& section);

}  // namespace html
