/*
 * Checks the free helpers that frame loading relies on: expanding a link against a document
 * folder, base or server root, telling image and text files by extension, comparing names and
 * splitting off anchors, reading a FRAME tag, parsing a meta refresh, and building the error
 * document for a frame whose file can't load. Most tests are tables of inputs and expected outputs
 * walked in a loop, and each failure message names its case.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/frames/frame_attributes.h"
#include "html/frames/frame_error_document.h"
#include "html/frames/frame_source.h"
#include "html/parse/html_tokenizer.h"
#include "html/frames/meta_refresh.h"
#include "utility/path_names.h"

namespace html {

namespace {

// The attributes of the first tag of a text, as the tokenizer reads them.
TAttributeList TagAttributes(const std::string& tag) {
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(tag.data(), static_cast<std::int32_t>(tag.size()));
  tokenizer.Start();
  // Returned by value, so the list stays usable after the local tokenizer is gone.
  return tokenizer.TakeAttributeList();
}

TEST(FrameLinks, LinksExpandAgainstTheDocumentOrItsBase) {
  struct Case {
    const char* link;
    const char* base;
    const char* root;
    std::string expected;
  };
  // The cases show the rules: spaces around a link are trimmed, forward slashes become
  // backslashes, a file URL loses its scheme with "C|" read as "C:" and %20 as a space, a
  // backslash-rooted link is joined to the server root, and a base counts by its folder whether it
  // ends in a separator or names a file.
  const Case cases[] = {
      {"a.htm", "", "", "C:\\docs\\a.htm"},
      {"  a.htm  ", "", "", "C:\\docs\\a.htm"},
      {"Sub/B.htm", "", "", "C:\\docs\\Sub\\B.htm"},
      {"file:///C|/Docs/A%20B.htm", "", "", "C:\\Docs\\A B.htm"},
      {"\\pages\\a.htm", "", "C:\\www", "C:\\www\\pages\\a.htm"},
      // A path from the root stays one without a server root.
      {"\\pages\\a.htm", "", "", "\\pages\\a.htm"},
      {"/tmp/x.htm", "", "", "\\tmp\\x.htm"},
      // A file URL names an absolute path of this machine, never one under the root.
      {"file:///tmp/x.htm", "", "C:\\www", "\\tmp\\x.htm"},
      {"x.htm", "C:\\web\\", "", "C:\\web\\x.htm"},
      {"x.htm", "C:\\web\\index.htm", "", "C:\\web\\x.htm"},
      {"x.htm", "dospath", "", utl::FEXPAND("x.htm")},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    // Every case shares the document folder C:\docs\, so cases without a base or root expect a
    // path under it.
    const TLinkContext context{"C:\\docs\\", c.base, c.root};
    EXPECT_EQ(ExpandDocumentLink(c.link, context), c.expected) << c.link << " base " << c.base;
  }
}

TEST(FrameLinks, ImageAndTextFilesAreKnownByExtensionInAnyCase) {
  struct Case {
    const char* name;
    bool image;
    bool text;
  };
  // The extension is taken only from the last path component, so a dot in a folder name such as
  // dir.gif does not count, and letter case never matters.
  const Case cases[] = {
      {"a.gif", true, false},     {"A.JPG", true, false},     {"dir.x\\pic.JPEG", true, false},
      {"b.Bmp", true, false},     {"c.png", true, false},     {"read.TXT", false, true},
      {"page.htm", false, false}, {"dir.gif\\page", false, false}, {"noext", false, false},
      {"a.jpegx", true, false},   // the extension is cut to five characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsImageFileName(c.name), c.image) << c.name;
    EXPECT_EQ(IsTextFileName(c.name), c.text) << c.name;
  }
}

TEST(FrameLinks, FileNamesThatDifferInCaseAreDifferentFiles) {
  EXPECT_TRUE(SameFileName("/tmp/a.htm", "/tmp/a.htm"));
  EXPECT_FALSE(SameFileName("/tmp/a.htm", "/tmp/A.htm"));
  // SplitAnchor cuts at the first '#', so later '#' characters stay in the anchor; a bare anchor
  // gives an empty file and a name without '#' an empty anchor.
  EXPECT_EQ(SplitAnchor("page.htm#part#2").File, "page.htm");
  EXPECT_EQ(SplitAnchor("page.htm#part#2").Anchor, "#part#2");
  EXPECT_EQ(SplitAnchor("#top").File, "");
  EXPECT_EQ(SplitAnchor("page.htm").Anchor, "");
}

TEST(FrameLinks, FrameTagGivesNameSourceAndOptions) {
  const TLinkContext context{"C:\\docs\\", "", ""};
  const TFrameAttributes frame = ReadFrameAttributes(
      TagAttributes("<FRAME NAME=Main SRC=\" Sub/Page.htm#Part \" NORESIZE SCROLLING=no "
                    "MARGINWIDTH=3 MARGINHEIGHT=0>"),
      context, false);
  EXPECT_EQ(frame.TargetName, "Main");
  EXPECT_EQ(frame.SourceFile, "C:\\docs\\Sub\\Page.htm");
  EXPECT_EQ(frame.Anchor, "#Part");
  EXPECT_TRUE(frame.FixedSize);
  EXPECT_TRUE(frame.NoScrollBars);
  EXPECT_EQ(frame.MarginX, 3);
  EXPECT_EQ(frame.MarginY, 0);

  // Without NORESIZE, SCROLLING=no or margins, the frame is resizable, scrolls, and gets margins
  // of 10 and 5.
  const TFrameAttributes plain = ReadFrameAttributes(TagAttributes("<FRAME SCROLLING=auto>"), context, false);
  EXPECT_EQ(plain.SourceFile, "");
  EXPECT_EQ(plain.TargetName, "");
  EXPECT_FALSE(plain.FixedSize);
  EXPECT_FALSE(plain.NoScrollBars);
  EXPECT_EQ(plain.MarginX, 10);
  EXPECT_EQ(plain.MarginY, 5);

  // Documents the application supplies are asked for by the name as written.
  const TFrameAttributes requested = ReadFrameAttributes(TagAttributes("<FRAME SRC=\"Sub/Page.htm#x\">"), context, true);
  EXPECT_EQ(requested.SourceFile, "Sub/Page.htm");
  EXPECT_EQ(requested.Anchor, "#x");
}

TEST(FrameLinks, MetaRefreshNeedsADelayAndAUrl) {
  struct Case {
    const char* equiv;
    const char* content;
    int seconds;  // 0: no refresh
    const char* link;
  };
  const Case cases[] = {
      {"refresh", "5;url=next.htm", 5, "next.htm"},
      {"Refresh", " 10 ; URL= other.htm ", 10, "other.htm"},
      {"REFRESH", "1;Url=Sub/A.htm#x", 1, "Sub/A.htm#x"},
      {"refresh", "0;url=next.htm", 0, ""},
      {"refresh", "5", 0, ""},
      {"refresh", "5;next.htm", 0, ""},
      {"refresh", "x5;url=a", 0, ""},
      {"refresh", ";url=a", 0, ""},
      {"refresh", "99999999999;url=a", 0, ""},
      {"expires", "5;url=next.htm", 0, ""},
  };
  for (const Case& c : cases) {
    // The result tests false when there is no refresh: a zero delay, a missing "url=", a
    // non-numeric, empty or overflowing delay, or an equiv other than refresh all give none, while
    // the equiv's letter case and spaces around the parts don't matter.
    const auto refresh = ParseMetaRefresh(c.equiv, c.content);
    if (c.seconds == 0) {
      EXPECT_FALSE(refresh) << c.content;
    } else {
      // ASSERT ends the case before the empty result could be dereferenced.
      ASSERT_TRUE(refresh) << c.content;
      EXPECT_EQ(refresh->Seconds, c.seconds);
      EXPECT_EQ(refresh->Link, c.link);
    }
  }
}

TEST(FrameLinks, ErrorDocumentShowsTheNameEscapedAndCut) {
  EXPECT_EQ(FrameErrorDocument("C:\\docs\\a.htm"),
            "<p><img src=\"qw%&.bmp\" alt=\"Error\"> Can't load C:\\docs\\a.htm");
  EXPECT_EQ(FrameErrorDocument("/tmp/<b>&x.htm"),
            "<p><img src=\"qw%&.bmp\" alt=\"Error\"> Can't load /tmp/&lt;b&gt;&amp;x.htm");
  const std::string longDocument = FrameErrorDocument(std::string(300, 'a'));
  EXPECT_EQ(longDocument.size(), 255u);
  // An entity that would not fit whole is left out.
  const std::string prefix = FrameErrorDocument("");
  // The empty name gives the fixed prefix length p; p plus (253 - p) letters reach 253 characters,
  // and "&" would become the five-character "&amp;", ending at 258, past the 255 limit, so it is
  // dropped and the text ends at 253 with an 'a'.
  const std::string nearEnd = FrameErrorDocument(std::string(255 - prefix.size() - 2, 'a') + "&");
  EXPECT_EQ(nearEnd.size(), 253u);
  EXPECT_EQ(nearEnd.back(), 'a');
}

}  // namespace

}  // namespace html
