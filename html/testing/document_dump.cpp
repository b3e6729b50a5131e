/*
 * Renders sections as short strings for test comparisons: a section's demangled class name, with
 * the html namespace stripped, and the line records of a text section.
 */
#include "html/testing/document_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "html/document/text_section.h"

namespace html {

std::string DumpLines(const TSectionBase& section) {
  std::ostringstream out;
  // Sections other than TSection yield an empty string.
  if (const auto* text = dynamic_cast<const TSection*>(&section))
    for (const LineRec& line : text->Lines)
      out << (out.tellp() > 0 ? " " : "") << line.Start << "+" << line.Ln << "@" << line.LineIndent;
  return out.str();
}

std::string SectionKind(const TSectionBase& section) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, released with std::free by the unique_ptr.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(section).name(), nullptr, nullptr, &status),
                                              std::free);
  // If demangling fails, the mangled name is returned as it is.
  if (status != 0 || !name) return typeid(section).name();
  // The component's own classes go by their bare names.
  const std::string_view full(name.get());
  constexpr std::string_view own = "html::";
  // "html::TSection" becomes "TSection"; names from other namespaces keep their prefix.
  return std::string(full.starts_with(own) ? full.substr(own.size()) : full);
}

}  // namespace html
