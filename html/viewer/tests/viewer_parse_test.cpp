/*
 * Loads documents through the real parser into a viewer fixture and checks the resulting section
 * list. One test checks that a script reaches the viewer's handler with its line break turned into
 * CR LF. The others change the viewer's default size, colours and faces after loading, then walk
 * each font run: colours and faces the document set itself must remain, and the rest must follow
 * the new defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/document/text_section.h"
#include "html/parse/document_parser.h"
#include "html/testing/viewer_fixture.h"
#include "platform/core/mul_div.h"

// The real parser behind a viewer: what the viewer hands it and what the
// viewer's later settings leave of what the document chose.
namespace html {

namespace {

// An empty subclass that gives these tests their own suite name over the shared viewer fixture.
class ViewerParseTest : public ViewerTest {};

TEST_F(ViewerParseTest, ScriptsReachTheViewersHandler) {
  std::string seen;
  viewer->Parser = ParseDocument;
  viewer->SetOnScript([&](cl::TObject* sender, const std::string& language, const char* script) {
    seen = (sender == viewer ? "viewer:" : "other:") + language + ":" + script;
  });
  LoadText("<SCRIPT LANGUAGE=js>a = 1;\nb()</SCRIPT>after");
  // The handler sees the viewer as sender, and the script's LF has become CR LF.
  EXPECT_EQ(seen, "viewer:js:a = 1;\r\nb()");
}

TEST_F(ViewerParseTest, NewDefaultsKeepTheColoursAndFacesTheDocumentSet) {
  viewer->Parser = ParseDocument;
  viewer->SetDefFontColor(cl::clBlack);
  viewer->SetDefHotSpotColor(cl::clBlue);
  // The colour name green is expected back as 0x008000 with the PaletteRelative flag set.
  const cl::TColor green = 0x008000 | cl::PaletteRelative;
  LoadText("<FONT COLOR=green FACE=Verdana>green <TT>tt</TT></FONT>plain <A HREF=x>link</A>"
           "<FONT COLOR=green><A HREF=y>default link</A></FONT><A HREF=z><FONT COLOR=green>green link</FONT></A>"
           "<PRE>pre</PRE>");
  // Each run: its text, then the colour and face it must have after the change.
  struct Expected {
    std::string text;
    bool ownColor;  // stays green
    const char* face;  // nullptr: the default face
  };
  const Expected expected[] = {{"green ", true, "Verdana"}, {"tt", true, nullptr}, {"plain ", false, nullptr},
                               {"link", false, nullptr},    {"default link", false, nullptr},
                               {"green link", true, nullptr}};
  auto check = [&](const char* step, cl::TColor text, cl::TColor link) {
    const TSectionList& doc = viewer->SectionList();
    const TSection* body = nullptr;
    const TSection* pre = nullptr;
    // Sorts the text sections that have buffer text into the preformatted one and the body one; a
    // later section of either kind replaces an earlier one.
    for (const auto& s : doc)
      if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty())
        (t->Preformatted() ? pre : body) = t;
    ASSERT_NE(body, nullptr) << step;
    ASSERT_NE(pre, nullptr) << step;
    for (const auto& e : expected) {
      const size_t at = body->Buff.find(e.text);
      ASSERT_NE(at, std::string::npos) << e.text;
      const TFontObj* run = body->Fonts.GetFontObjAt(static_cast<int32_t>(at));
      // A run counts as linked when its link has a non-empty URL. Linked runs without their own
      // colour follow the hot-spot default, and the rest follow the text default.
      const bool linked = !run->Link->Url.empty();
      EXPECT_EQ(run->RunFont->Color(), e.ownColor ? green : (linked ? link : text) | cl::PaletteRelative)
          << step << ": " << e.text;
      // The TT run takes the default preformatted face, and other runs without a FACE take the
      // default face.
      const std::string face = e.face ? e.face : e.text == "tt" ? doc.DefaultPreFontName : doc.DefaultFontName;
      EXPECT_EQ(run->RunFont->Name(), face) << step << ": " << e.text;
      // Size is the size slot scaled by the run's relative size over 12; for example, slot 20 with
      // RelSize 12 gives MulDiv(20, 12, 12) = 20.
      EXPECT_EQ(run->RunFont->Size(), win::MulDiv(doc.FontSizeSlot, run->RunFont->RelSize, 12)) << step;
    }
    EXPECT_EQ(pre->Fonts[0]->RunFont->Name(), doc.DefaultPreFontName) << step;
    EXPECT_EQ(pre->Fonts[0]->RunFont->Color(), text | cl::PaletteRelative) << step;
  };
  check("loaded", cl::clBlack, cl::clBlue);
  viewer->SetDefFontSize(20);
  check("size", cl::clBlack, cl::clBlue);
  viewer->SetDefFontColor(cl::clRed);
  check("text colour", cl::clRed, cl::clBlue);
  viewer->SetDefHotSpotColor(cl::clPurple);
  check("link colour", cl::clRed, cl::clPurple);
  viewer->SetDefFontName("Arial");
  viewer->SetDefPreFontName("Courier");
  check("faces", cl::clRed, cl::clPurple);
}

TEST_F(ViewerParseTest, ColoursTheBodySetStayWhenTheDefaultsChange) {
  viewer->Parser = ParseDocument;
  LoadText("<BODY TEXT=#00FF00 LINK=#FF0000>text <A HREF=x>link</A>");
  viewer->SetDefFontColor(cl::clBlack);
  viewer->SetDefHotSpotColor(cl::clBlue);
  const TSection* body = nullptr;
  for (const auto& s : viewer->SectionList())
    if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) body = t;
  ASSERT_NE(body, nullptr);
  // The BODY TEXT colour #00FF00 stays. LINK #FF0000 comes back in the colour's blue-green-red
  // order as 0x0000FF.
  EXPECT_EQ(body->Fonts.GetFontObjAt(0)->RunFont->Color(), 0x00FF00u | cl::PaletteRelative);
  EXPECT_EQ(body->Fonts.GetFontObjAt(static_cast<int32_t>(body->Buff.find("link")))->RunFont->Color(),
            0x0000FFu | cl::PaletteRelative);
}

}  // namespace

}  // namespace html
