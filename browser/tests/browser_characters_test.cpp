#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/tests/browser_form_fixture.h"
#include "platform/gui/clipboard.h"

namespace t = cl::testing;

namespace {

struct Reference {
  const char* written;
  const char* shown;  // code page 1250
};

// Named, decimal and hexadecimal references to characters code page 1250
// holds, then ones it lacks and malformed ones, which stay as written.
const Reference references[] = {
    {"&rsquo;", "\x92"},   {"&ndash;", "\x96"},       {"&mdash;", "\x97"},      {"&hellip;", "\x85"},
    {"&euro;", "\x80"},    {"&trade;", "\x99"},       {"&scaron;", "\x9a"},     {"&ldquo;", "\x93"},
    {"&#8211;", "\x96"},   {"&#x27;", "'"},           {"&#X201E;", "\x84"},     {"&#x201c", "\x93"},
    {"&eacute;", "\xe9"},  {"&#150;", "\x96"},        {"&#233;", "\xe9"},       {"&yen;", "?"},
    {"&ge;", "&ge;"},      {"&alpha;", "&alpha;"},    {"&#8805;", "&#8805;"},   {"&#x3B1;", "&#x3B1;"},
    {"&#x;", "&#x;"},      {"&#xq;", "&#xq;"},        {"&#x8;", "&#x8;"},       {"&Ndash;", "&Ndash;"},
};

}  // namespace

// Each reference in the page's title and text, through the program's own
// parser: the window's caption and what Copy takes from the viewer.
TEST_F(BrowserFormTest, CharactersThatCodePage1250HoldsShowAndOtherReferencesStayAsWritten) {
  docs_.Write("first.htm", "<title>First</title>First");
  form_ = std::make_unique<brw::TBrowserForm>(nullptr, std::vector<std::string>{Doc("browser"), Doc("first.htm")});
  form_->Show();
  t::ProcessEvents();
  brw::TBrowserForm& form = *form_;
  ASSERT_EQ(form.Caption(), "First");
  int n = 0;
  for (const Reference& reference : references) {
    SCOPED_TRACE(reference.written);
    const std::string name = "page" + std::to_string(++n) + ".htm";
    docs_.Write(name, std::string("<title>R") + reference.written + "s</title><p>x " + reference.written + " y");
    form.OpenDocument(Doc(name));
    t::ProcessEvents();
    EXPECT_EQ(form.Caption(), std::string("R") + reference.shown + "s");
    form.BBtn_SelectAllClick();
    cl::Clipboard().Clear();
    form.BBtn_CopyClick();
    EXPECT_EQ(cl::Clipboard().AsText(), std::string("x ") + reference.shown + " y\r\n");
  }
}
