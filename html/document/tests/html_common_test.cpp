/*
 * Unit tests for the document helpers: URL-to-path conversion, colour parsing, the selection text
 * sinks, the owning free list, attribute lookup, link targets, small string and integer helpers,
 * and image-map hit testing. Most tests run a table of inputs through one call and stream the
 * input into the failure message, so a failing case names itself. The sink tests drive the sinks
 * through their shared SelTextCount base and through AddTextCR. The map tests build attribute
 * lists with the local Area helper and then pass them to AddArea before calling HitTest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/document/attributes.h"
#include "html/document/colors.h"
#include "html/document/free_list.h"
#include "html/document/html_common.h"
#include "html/document/map_item.h"
#include "html/document/selection_sinks.h"
#include "html/document/url_path.h"
#include "html/document/url_target.h"

namespace html {

namespace {

// The table fixes the decoding rules: a pair decodes wherever it stands, and its result is never
// decoded again ("%2541" gives "%" and then the plain "41"). A malformed or cut-off pair is copied
// as written and decoding continues. "%00" stays literal. Forward slashes become backslashes, "C|"
// becomes "C:", and letter case is kept throughout.
TEST(UrlToPath, DecodesEachPercentPairOnceAnywhereAndKeepsTheNamesCase) {
  struct Case {
    const char* url;
    const char* path;
  };
  const Case cases[] = {
      {"file:///C|/Docs/A%20B.htm", "C:\\Docs\\A B.htm"},
      {"Index.HTM", "Index.HTM"},
      {"%41bc/x", "Abc\\x"},       // a "%" in the first place decodes too
      {"%2541", "%41"},            // a decoded "%" is not decoded again
      {"a%zz%41/b", "a%zzA\\b"},   // a bad pair is kept and decoding goes on
      {"100%", "100%"},
      {"x%4", "x%4"},
      {"Dir/Page%41", "Dir\\PageA"},  // a pair that ends the text
      {"Page%2e", "Page."},
      {"%00x", "%00x"},            // no NUL inside a path
      {"http://file://Host/A.htm", "http:\\\\Host\\A.htm"},
      {"FILE:///d|/x", "d:\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlToPath(c.url), c.path) << c.url;
  // The root is joined only to a path that starts with "/"; a relative path comes back without it.
  EXPECT_EQ(UrlToPathWithRoot("/pages/a.htm", "C:\\www"), "C:\\www\\pages\\a.htm");
  EXPECT_EQ(UrlToPathWithRoot("pages/a.htm", "C:\\www"), "pages\\a.htm");
}

// A file URL may use the scheme in any case, one or three slashes, or the host "localhost", which
// is dropped. The drive may be written "C|" or "c:". Such a path is absolute, so the root is never
// prefixed to it.
TEST(UrlToPath, FileUrlsNameAbsolutePaths) {
  struct Case {
    const char* url;
    const char* path;
    const char* withRoot;  // under the root "C:\www"
  };
  const Case cases[] = {
      {"file:///tmp/X/Target.htm", "\\tmp\\X\\Target.htm", "\\tmp\\X\\Target.htm"},
      {"FILE:///tmp/Prog.EXE", "\\tmp\\Prog.EXE", "\\tmp\\Prog.EXE"},
      {"File://LocalHost/tmp/a.htm", "\\tmp\\a.htm", "\\tmp\\a.htm"},
      {"file:/tmp/a.htm", "\\tmp\\a.htm", "\\tmp\\a.htm"},
      {"file://localhost/tmp/a.htm", "\\tmp\\a.htm", "\\tmp\\a.htm"},
      {"file:///C|/Docs/a.htm", "C:\\Docs\\a.htm", "C:\\Docs\\a.htm"},
      {"file:///c:/docs/a.htm", "c:\\docs\\a.htm", "c:\\docs\\a.htm"},
      {"file://c|/docs/a.htm", "c:\\docs\\a.htm", "c:\\docs\\a.htm"},
      {"file:///tmp/a%20b.htm", "\\tmp\\a b.htm", "\\tmp\\a b.htm"},
      // Not file URLs: a path from the server's root, and a scheme that only ends in "file:".
      {"/pages/a.htm", "\\pages\\a.htm", "C:\\www\\pages\\a.htm"},
      {"profile:/x", "profile:\\x", "profile:\\x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlToPath(c.url), c.path) << c.url;
    EXPECT_EQ(UrlToPathWithRoot(c.url, "C:\\www"), c.withRoot) << c.url;
  }
}

// Results are in BGR order, so "#FF0000" (red first) gives 0x0000FF. A "#" may also stand between
// the digits: "12#3456" reads as R=12, G=34, B=56 and gives 0x563412. With more than six digits
// only the low 24 bits count, so "#80000005" keeps 000005 and gives 0x050000. Empty text, a lone
// "#", non-hex text and an inner space give no colour.
TEST(ColorFromString, ReadsNamesAndHexadecimalIntoBgrOrder) {
  struct Case {
    std::string text;
    std::optional<HtmlColor> color;
  };
  const std::vector<Case> cases = {
      {"red", 0x0000FF},
      {"Fuchsia", 0xFF00FF},
      {"#FF0000", 0x0000FF},
      {"00ff00", 0x00FF00},
      {"12#3456", 0x563412},
      {"FF123456", 0x563412},  // only the low 24 bits: never a system colour
      {"#80000005", 0x050000},
      {"#FFFFFFFFFF", 0xFFFFFF},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"xyz", std::nullopt},
      {"#12 34", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorFromString(c.text), c.color) << c.text;
}

// "ab" counts 2, "\x04" counts 0 and "c\x02" counts 1, for a total of 3.
TEST(SelectionSinks, CountingSkipsImageAndControlPlaceholders) {
  SelTextCount count;
  count.AddText("ab", 2);
  count.AddText("\x04", 1);
  count.AddText("c\x02", 2);
  EXPECT_EQ(count.Finish(), 3);
}

// Capacity 4 holds "abc" and a terminating zero, and Finish reports 4. The two bytes past the
// capacity keep their '#'.
TEST(SelectionSinks, BufferSinkStopsAtItsCapacity) {
  char buffer[6] = {'#', '#', '#', '#', '#', '#'};
  SelTextBuf sink(buffer, 4);
  AddTextCR(sink, "a\x04" "bcdef", 7);
  EXPECT_EQ(sink.Finish(), 4);
  EXPECT_EQ(std::string(buffer, 6), std::string("abc\0##", 6));
}

// A zero or negative size, including INT32_MIN, writes no byte at all, not even a terminator. Size
// 1 holds only the terminator, so Finish gives 1.
TEST(SelectionSinks, BufferSinkOfNoSizeWritesNothing) {
  for (const std::int32_t size : {0, -5, INT32_MIN}) {
    char guard[2] = {'#', '#'};
    SelTextBuf sink(guard, size);
    sink.AddText("abc", 3);
    EXPECT_EQ(sink.Finish(), 0);
    EXPECT_EQ(guard[0], '#');
  }
  char one = '#';
  SelTextBuf sink(&one, 1);
  sink.AddText("abc", 3);
  EXPECT_EQ(sink.Finish(), 1);
  EXPECT_EQ(one, '\0');
}

// Each AddTextCR call adds a line plus CR LF, 1002 bytes each, for 40080 in all. That is past
// 32,000. Finish counts one more than the text, and the callback receives all 40080 bytes ending
// in "x\r\n".
TEST(SelectionSinks, ClipBufferKeepsTextBeyondThirtyTwoThousandCharacters) {
  std::string clipboard;
  ClipBuffer sink([&](std::string_view text) { clipboard = std::string(text); });
  const std::string line(1000, 'x');
  for (int i = 0; i < 40; ++i) AddTextCR(sink, line.data(), static_cast<std::int32_t>(line.size()));
  EXPECT_EQ(sink.Finish(), 40 * 1002 + 1);
  EXPECT_EQ(clipboard.size(), 40u * 1002u);
  EXPECT_EQ(clipboard.substr(40 * 1002 - 3), "x\r\n");
}

// Runs with and without placeholders, short and long, copy alike whether
// they go whole or a character at a time, and a bounded buffer keeps the
// first characters only.
TEST(SelectionSinks, SinksDropPlaceholdersAndKeepTheRest) {
  const std::string longRun(300, 'y');
  const std::string runs[] = {"ab", "\x04", "c\x02d", longRun, "e\xE1" + longRun + "\x04f", "\x02\x02", "g"};
  std::string expected;
  for (const std::string& run : runs)
    for (const char ch : run)
      if (ch != 2 && ch != 4) expected += ch;
  std::string clipboard;
  // The second argument is a small value, kept so that the long runs below go well past it.
  ClipBuffer clip([&](std::string_view text) { clipboard = std::string(text); }, 4);
  SelTextCount counter;
  std::string bounded(11, '#');
  SelTextBuf buf(bounded.data(), static_cast<std::int32_t>(bounded.size()));
  for (const std::string& run : runs)
    for (SelTextCount* sink : {static_cast<SelTextCount*>(&clip), &counter, static_cast<SelTextCount*>(&buf)})
      sink->AddText(run.data(), static_cast<std::int32_t>(run.size()));
  // ClipBuffer's Finish reports the text length plus one, while the plain counter reports the text
  // length alone.
  EXPECT_EQ(clip.Finish(), static_cast<std::int32_t>(expected.size()) + 1);
  EXPECT_EQ(clipboard, expected);
  EXPECT_EQ(counter.Finish(), static_cast<std::int32_t>(expected.size()));
  // The bounded buffer is 11 bytes: it holds 10 characters plus the terminator, so c_str ends
  // after the first 10 expected characters.
  EXPECT_EQ(buf.Finish(), 11);
  EXPECT_EQ(std::string(bounded.c_str()), expected.substr(0, 10));
}

// Appends its id to the shared log when destroyed, so tests can read the order in which a list
// frees its items.
struct Tracked {
  Tracked(std::vector<int>* log, int id) : log_(log), id_(id) {}
  ~Tracked() { log_->push_back(id_); }
  std::vector<int>* log_;
  int id_;
};

// Delete frees at once, while Extract hands the item out of the list. When the scope ends, the
// local kept is destroyed before list, so 0 is logged ahead of 2 and 3, which the list frees in
// index order.
TEST(FreeList, FreesItsItemsInIndexOrder) {
  std::vector<int> freed;
  {
    TFreeList<Tracked> list;
    for (int i = 0; i < 4; ++i) list.Add(std::make_unique<Tracked>(&freed, i));
    list.Delete(1);
    EXPECT_EQ(freed, std::vector<int>{1});
    auto kept = list.Extract(0);
    EXPECT_EQ(list.Count(), 2);
    // After one Delete and one Extract only indexes 0 and 1 remain, so index 2 throws
    // cl::EListError.
    EXPECT_THROW(list.Items(2), cl::EListError);
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 0, 2, 3}));  // the extracted one went first
  TFreeList<Tracked> list;
  list.Add(std::make_unique<Tracked>(&freed, 7));
  ClearAndFree(list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(freed.back(), 7);
}

// An empty list and a missing code both give nullptr. When two attributes share a code, the
// earlier one wins.
TEST(Attributes, FindAttributeGivesTheFirstWithTheCode) {
  TAttributeList list;
  EXPECT_EQ(FindAttribute(list, HrefSy), nullptr);
  list.Add(std::make_unique<TAttribute>(NameSy, "n", 0));
  list.Add(std::make_unique<TAttribute>(HrefSy, "first", 0));
  list.Add(std::make_unique<TAttribute>(HrefSy, "second", 0));
  ASSERT_NE(FindAttribute(list, HrefSy), nullptr);
  EXPECT_EQ(FindAttribute(list, HrefSy)->StrValue, "first");
  EXPECT_EQ(FindAttribute(list, SrcSy), nullptr);
}

// nullopt leaves that field as it was, and Clear empties both fields.
TEST(UrlTarget, AssignReplacesOnlyTheGivenFields) {
  TUrlTarget link("a.htm", "main");
  link.Assign(std::nullopt, "side");
  EXPECT_EQ(link.Url, "a.htm");
  EXPECT_EQ(link.Target, "side");
  link.Assign("b.htm", std::nullopt);
  EXPECT_EQ(link.Url, "b.htm");
  EXPECT_EQ(link.Target, "side");
  link.Clear();
  EXPECT_TRUE(link.Url.empty() && link.Target.empty());
}

// TrimBlanks strips control characters as well as spaces and tabs from both ends, but keeps inner
// spaces. IntValueOf gives 0 for trailing text, an out-of-range value or a lone sign. The write to
// the last byte checks that the whole 70000-byte block is usable.
TEST(HtmlCommon, TrimBlanksAndIntegerValues) {
  EXPECT_EQ(TrimBlanks("\x01 a b\r\n "), "a b");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(IntValueOf("+12"), 12);
  EXPECT_EQ(IntValueOf("-7"), -7);
  EXPECT_EQ(IntValueOf("5px"), 0);
  EXPECT_EQ(IntValueOf("99999999999"), 0);
  EXPECT_EQ(IntValueOf("-"), 0);
  EXPECT_EQ(IntMin(3, -2), -2);
  EXPECT_EQ(IntMax(3, -2), 3);
  const auto block = AllocBlock(70000);
  EXPECT_EQ(block->BlockSize, 70000);
  block->Memory[69999] = 'x';
}

}  // namespace


namespace {

// Builds an area's attribute list from code and value pairs in the given order, each with 0 as the
// third constructor argument.
TAttributeList Area(std::initializer_list<std::pair<HtmlSymbol, const char*>> attributes) {
  TAttributeList list;
  for (const auto& [code, value] : attributes) list.Add(std::make_unique<TAttribute>(code, value, 0));
  return list;
}

// The first area added that contains the point decides. The circle (10,10) with radius 5 includes
// its edge, so (5,10) and (15,10) hit it, while (4,10) falls through to the rectangle. An area
// with no SHAPE acts as a rectangle from 0 to 20 inclusive, so (20,20) hits and (21,20) misses.
// The rectangle with three coordinates is not added, which leaves a count of 3.
TEST(MapItem, AreasHitInTheOrderAdded) {
  TMapItem map;
  map.AddArea(Area({{ShapeSy, "CIRCLE"}, {CoordsSy, "10, 10, 5"}, {HrefSy, "c.htm"}, {TargetSy, "f"}}));
  map.AddArea(Area({{CoordsSy, "0,0,20,20"}, {HrefSy, "r.htm"}}));
  map.AddArea(Area({{ShapeSy, "poly"}, {CoordsSy, "30,0,40,10,30,20"}, {HrefSy, "p.htm"}}));
  map.AddArea(Area({{ShapeSy, "rect"}, {CoordsSy, "1,2,3"}, {HrefSy, "few.htm"}}));  // too few
  EXPECT_EQ(map.RegionUrls.Count(), 3);
  struct Case {
    int x, y;
    const char* url;
  };
  const Case cases[] = {
      {10, 10, "c.htm"}, {5, 10, "c.htm"},  {15, 10, "c.htm"}, {10, 5, "c.htm"}, {10, 15, "c.htm"},
      {4, 10, "r.htm"},  {6, 6, "r.htm"},   {20, 20, "r.htm"}, {21, 20, nullptr}, {31, 10, "p.htm"},
      {38, 10, "p.htm"}, {39, 2, nullptr},  {41, 10, nullptr},
  };
  for (const auto& c : cases) {
    const auto link = map.HitTest(c.x, c.y);
    if (!c.url) {
      EXPECT_FALSE(link) << c.x << "," << c.y;
      continue;
    }
    ASSERT_TRUE(link) << c.x << "," << c.y;
    EXPECT_EQ(link->Url, c.url) << c.x << "," << c.y;
  }
  EXPECT_EQ(map.HitTest(10, 10)->Target, "f");
}

// Within one area's list the later attribute decides: the first area lists HREF then NOHREF and
// has no link, while the second lists NOHREF then HREF and keeps y.htm.
TEST(MapItem, NoHrefHidesALinkOnlyWhenAddedFirst) {
  TMapItem map;
  map.AddArea(Area({{HrefSy, "x.htm"}, {NoHrefSy, ""}, {CoordsSy, "0,0,9,9"}}));
  map.AddArea(Area({{NoHrefSy, ""}, {HrefSy, "y.htm"}, {CoordsSy, "0,0,19,19"}}));
  EXPECT_FALSE(map.HitTest(5, 5));  // the first area has no URL and decides
  ASSERT_TRUE(map.HitTest(15, 15));
  EXPECT_EQ(map.HitTest(15, 15)->Url, "y.htm");
}

}  // namespace

namespace {

// The shapes must be tested without wrapping 32-bit arithmetic. A circle at x = INT32_MIN with
// radius 5 takes INT32_MIN+5 on its edge but misses x = 1. A radius of INT32_MAX reaches
// (INT32_MAX,0) but not the far diagonal corner, and a negative radius hits nothing. For the
// square spanning the full range, the origin is inside and a point on its right edge is not.
TEST(MapItem, CoordinatesAtTheLimitsOfThirtyTwoBitsStillHitRight) {
  struct Case {
    const char* shape;
    const char* coords;
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {"circle", "-2147483648,0,5", 1, 0, false},
      {"circle", "-2147483648,0,5", -2147483647 - 1 + 5, 0, true},
      {"circle", "0,0,2147483647", 2147483647, 0, true},
      {"circle", "0,0,2147483647", 2147483647, 2147483647, false},
      {"circle", "2147483647,2147483647,-2147483648", -2147483647 - 1, 0, false},
      {"poly", "-2147483648,-2147483648,2147483647,-2147483648,2147483647,2147483647,-2147483648,2147483647", 0, 0,
       true},
      {"poly", "-2147483648,-2147483648,2147483647,-2147483648,2147483647,2147483647,-2147483648,2147483647",
       2147483647, 0, false},
      {"poly", "-2147483648,0,2147483647,0,0,2147483647", 5, 5, true},
      {"poly", "-2147483648,0,2147483647,0,0,2147483647", 5, -1, false},
  };
  for (const auto& c : cases) {
    TMapItem map;
    map.AddArea(Area({{ShapeSy, c.shape}, {CoordsSy, c.coords}, {HrefSy, "x.htm"}}));
    EXPECT_EQ(map.HitTest(c.x, c.y).has_value(), c.hit) << c.shape << " " << c.coords << " at " << c.x << "," << c.y;
  }
}

}  // namespace

}  // namespace html
