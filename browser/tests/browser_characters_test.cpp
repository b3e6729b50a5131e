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

// What Select all and Copy take from the window's document.
std::string CopiedText(brw::TBrowserForm& form) {
  form.BBtn_SelectAllClick();
  cl::Clipboard().Clear();
  form.BBtn_CopyClick();
  return cl::Clipboard().AsText();
}

}  // namespace

// Each reference in the page's title and text, through the program's own
// parser: the window's caption and what Copy takes from the viewer.
TEST_F(BrowserFormTest, CharactersThatCodePage1250HoldsShowAndOtherReferencesStayAsWritten) {
  docs_.Write("first.htm", "<title>First</title>First");
  brw::TBrowserForm& form = StartAsTheProgram({Doc("first.htm")});
  ASSERT_EQ(form.Caption(), "First");
  int n = 0;
  for (const Reference& reference : references) {
    SCOPED_TRACE(reference.written);
    const std::string name = "page" + std::to_string(++n) + ".htm";
    docs_.Write(name, std::string("<title>R") + reference.written + "s</title><p>x " + reference.written + " y");
    form.OpenDocument(Doc(name));
    t::ProcessEvents();
    EXPECT_EQ(form.Caption(), std::string("R") + reference.shown + "s");
    EXPECT_EQ(CopiedText(form), std::string("x ") + reference.shown + " y\r\n");
  }
}

namespace {

struct GreaterThan {
  const char* name;
  const char* page;     // the whole document
  const char* caption;  // the window's caption then
  const char* copied;   // what Select all + Copy gives
  const char* found;    // a text Find finds on the page
};

// A '>' outside a tag is common in manuals; it stays, wherever it stands.
const GreaterThan greaterThans[] = {
    {"running text", "<title>T</title><p>Perl >= 5.005, a->b, t1.b>2 <b>></b> x >= y AND x <= z>",
     "T", "Perl >= 5.005, a->b, t1.b>2 > x >= y AND x <= z>\r\n", "t1.b>2"},
    {"a < before no letter", "<title>T</title><3> and <=>", "T", "<3> and <=>\r\n", "<3>"},
    {"after quoted attribute values that hold one",
     "<title>T</title><a href=\"x>y.htm\">a->b</a> <font face='c>d'>e>f</font>", "T", "a->b e>f\r\n",
     "a->b e>f"},
    {"preformatted", "<title>T</title><pre>-update >/dev/null\n<b>></b>> x</pre>", "T",
     "-update >/dev/null\r\n>> x\r\n", ">/dev/null"},
    {"in the title", "<title>Perl >= 5.005 -> 6</title>text", "Perl >= 5.005 -> 6", "text\r\n", "text"},
    {"control characters stay out", "<title>T</title>a\x01>\x02" "b", "T", "a>b\r\n", "a>b"},
};

}  // namespace

TEST_F(BrowserFormTest, AGreaterThanSignOutsideATagShowsAndCopies) {
  docs_.Write("first.htm", "<title>First</title>First");
  brw::TBrowserForm& form = StartAsTheProgram({Doc("first.htm")});
  int n = 0;
  for (const GreaterThan& c : greaterThans) {
    SCOPED_TRACE(c.name);
    const std::string name = "gt" + std::to_string(++n) + ".htm";
    docs_.Write(name, c.page);
    form.OpenDocument(Doc(name));
    t::ProcessEvents();
    EXPECT_EQ(form.Caption(), c.caption);
    EXPECT_EQ(CopiedText(form), c.copied);
    Active().SetSelLength(0);
    EXPECT_TRUE(Active().FindText(c.found, true));
    EXPECT_EQ(Active().SectionList().SelTo - Active().SelStart(), static_cast<int32_t>(std::string(c.found).size()));
  }
}
