/*
 * Drives the HTML and plain-text parsers from strings, string lists, streams and files, and checks
 * what they build. It inspects the sections in a LayoutFixture's root cell, along with the anchor
 * names, forms, image maps, tables and host callbacks they fill. Small helpers turn a cell into
 * text: Structure prints one line per section, Runs prints a section's font runs, PlainLines
 * gathers plain-text lines, and Visible shows image and control marks. HtmlParserTest parses into
 * one fixture per test, while table-driven tests build a fresh LayoutFixture per case.
 * DrawnDocumentTest lays the parsed document out, draws it on the fixture's canvas and reads
 * pixels back.
 */
#include "html/parse/html_parser.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "html/document/block_sections.h"
#include "html/parse/document_parser.h"
#include "html/forms/form_control_builder.h"
#include "html/forms/edit_control_obj.h"
#include "html/forms/list_controls.h"
#include "html/document/list_items.h"
#include "html/document/preformated.h"
#include "html/document/preformated_lines.h"
#include "html/document/table.h"
#include "html/testing/document_dump.h"
#include "html/testing/layout_fixture.h"
#include "platform/core/memory_stream.h"
#include "platform/core/mul_div.h"
#include "platform/core/test_support/temp_directory.h"

namespace html {

namespace {


// Each ImageMark character becomes [img] and each ControlMark becomes [ctl], so an image between a
// and b reads "a[img]b".
std::string Visible(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == TSection::ImageMark)
      out += "[img]";
    else if (c == TSection::ControlMark)
      out += "[ctl]";
    else
      out += c;
  }
  return out;
}

// One line per section: kind, then for text sections level/justify, list
// marker and text. Empty plain text sections are left out: the parser makes
// many and they take no room.
std::string Structure(const TCell& cell) {
  std::ostringstream out;
  for (const auto& s : cell) {
    const auto* text = dynamic_cast<const TSection*>(s.get());
    // Only sections whose kind is exactly TSection are skipped this way; empty preformatted
    // sections and list items still print a line.
    if (text && SectionKind(*s) == "TSection" && text->Buff.empty() && text->Images.Count() == 0) continue;
    out << SectionKind(*s);
    if (text) {
      // Justify is printed as a number. The CENTER and ALIGN=right cases below show 1, 2 and 3 as
      // left, centred and right.
      out << " " << text->ListLevel << "/" << int(text->Justify);
      // Number and style are printed back to back, so "#5i" is item 5 in style i and
      // "#21474836471" is item 2147483647 in style 1.
      if (text->ListType == ListKind::Numbered) out << " #" << text->ListNumb << text->NumberStyle();
      if (text->ListType == ListKind::Bulleted && text->NoBullet()) out << " nobullet";
      out << " \"" << Visible(text->Buff) << "\"";
    }
    out << "\n";
  }
  return out.str();
}

// The lines of plain text of a document, in order.
std::vector<std::string> PlainLines(const TCell& cell) {
  std::vector<std::string> lines;
  // Only TPreFormatedLines sections count, so HTML sections and tables add nothing.
  for (const auto& s : cell)
    if (const auto* text = dynamic_cast<const TPreFormatedLines*>(s.get()))
      for (int i = 0; i < text->LineCount(); ++i) lines.emplace_back(text->Line(i));
  return lines;
}

// The runs of a text section: "start:relsize[b][i][u][s][pre][sub|sup][link]".
std::string Runs(const TSection& section) {
  std::ostringstream out;
  for (const auto& run : section.Fonts) {
    const TMyFont& f = *run->RunFont;
    // tellp() is zero only before the first run, which keeps a space off the front: two runs read
    // "0:12 6:12b".
    out << (out.tellp() > 0 ? " " : "") << run->StartPos << ":" << f.RelSize;
    if (f.Style() & cl::fsBold) out << "b";
    if (f.Style() & cl::fsItalic) out << "i";
    if (f.Style() & cl::fsUnderline) out << "u";
    if (f.Style() & cl::fsStrikeOut) out << "s";
    if (f.UsesPreFont) out << "pre";
    // ScriptMode 1 prints as sub and 2 as sup; any other value adds nothing.
    if (run->ScriptMode == 1) out << "sub";
    if (run->ScriptMode == 2) out << "sup";
    // Only a run whose Link has a non-empty Url gets its address in brackets.
    if (!run->Link->Url.empty()) out << "[" << run->Link->Url << "]";
  }
  return out.str();
}

class HtmlParserTest : public ::testing::Test {
 protected:
  // Feeds the whole string through HtmlParseBuffer into the fixture's root cell, with the test's
  // names, options and result.
  void Parse(const std::string& html) {
    HtmlParseBuffer(f.root, names, html.data(), static_cast<int32_t>(html.size()), options, result);
  }
  std::string Structure() const { return html::Structure(f.root); }
  // The text sections holding text, in document order.
  std::vector<const TSection*> Texts() const {
    // Preformatted sections are included too, so TextWith finds PRE text through this list.
    std::vector<const TSection*> out;
    for (const auto& s : f.root)
      if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) out.push_back(t);
    return out;
  }
  const TSection& TextWith(std::string_view text) const {
    for (const TSection* t : Texts())
      if (t->Buff.find(text) != std::string::npos) return *t;
    // On a miss the test is marked failed with the structure printed, and a static empty section
    // is returned so the caller's reads still have an object.
    ADD_FAILURE() << "no section holds " << text << "\n" << Structure();
    static const TSection none(0, Justification::Left, nullptr, TMyFont());
    return none;
  }

  // f holds the root cell parsed into, names receives anchor names with their sections as objects,
  // options carries the handlers a test sets, and result takes the title and base.
  LayoutFixture f;
  cl::TStringList names;
  THtmlParseOptions options;
  THtmlParseResult result;
};

TEST_F(HtmlParserTest, ParagraphAlignmentAppliesToItsSectionOnly) {
  Parse("<P ALIGN=center>a<P>b<P ALIGN=right><P>c");
  // a keeps the alignment of its own P, and b's plain P goes back to left.
  EXPECT_EQ(TextWith("a").Justify, Justification::Center);
  EXPECT_EQ(TextWith("b").Justify, Justification::Left);
  // Of two P in a row the last one's alignment counts.
  EXPECT_EQ(TextWith("c").Justify, Justification::Left);
}

TEST_F(HtmlParserTest, TextIsJoinedAndWhiteSpaceFolded) {
  Parse("Hello   <B>bold</B>\n  world&amp;co");
  ASSERT_EQ(Texts().size(), 1u);
  // The runs of spaces and the line end fold to one space, and &amp; becomes &.
  EXPECT_EQ(Texts()[0]->Buff, "Hello bold world&co");
  // "Hello " is six characters, so bold starts at 6; "bold" ends at 10, where plain text resumes
  // at size 12.
  EXPECT_EQ(Runs(*Texts()[0]), "0:12 6:12b 10:12");
}

TEST_F(HtmlParserTest, StylesAndScriptsMakeRuns) {
  Parse("a<I>b<U>c</U></I><S>d</S><STRIKE>e</STRIKE><SUB>f</SUB><SUP>g</SUP>h<STRONG><EM>i</EM></STRONG>");
  // Each tag holds one character, so the runs start at 0 through 9. SUB and SUP text drops to size
  // 9, STRONG with EM gives bold italic, and S and STRIKE both strike out.
  EXPECT_EQ(Runs(*Texts()[0]), "0:12 1:12i 2:12iu 3:12s 4:12s 5:9sub 6:9sup 7:12 8:12bi 9:12");
}

TEST_F(HtmlParserTest, BodyAttributesSetTheDocumentColoursAndDropEarlierText) {
  Parse("<TITLE>My &amp; page</TITLE>before<BODY TEXT=red LINK=#00FF00 BGCOLOR=navy BACKGROUND=bg.gif BGCOLOR=x>"
        "after<P><BODY TEXT=blue>more");
  EXPECT_EQ(result.TitleText, "My & page");
  // Text before the first BODY is dropped, so "after" is the first text section, and its first run
  // already has the body's text colour.
  EXPECT_EQ(f.root.DefaultTextColor, 0x0000FFu | cl::PaletteRelative);
  EXPECT_EQ(f.root.DefaultLinkColor, 0x00FF00u | cl::PaletteRelative);
  EXPECT_EQ(f.root.BackgroundColor, 0x800000u | cl::PaletteRelative);
  EXPECT_EQ(f.root.BgImageName, "bg.gif");
  ASSERT_EQ(Texts().size(), 2u);
  // The second BODY comes after a finished section: ignored.
  EXPECT_EQ(Texts()[0]->Buff, "after");
  EXPECT_EQ(Texts()[1]->Buff, "more");
  EXPECT_EQ(Texts()[0]->Fonts[0]->RunFont->Color(), 0x0000FFu | cl::PaletteRelative);
}

TEST_F(HtmlParserTest, AnAnchorBeforeBodyStillNamesALiveSection) {
  Parse("<A NAME=top>x</A><BODY>y");
  // The name is stored upper-cased. Its object points to the section holding y because BODY
  // dropped the section with x.
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names[0], "TOP");
  const auto* named = static_cast<const TSection*>(static_cast<const TSectionBase*>(names.Objects(0)));
  bool found = false;
  for (const auto& s : f.root) found = found || s.get() == named;
  EXPECT_TRUE(found);
  EXPECT_EQ(named->Buff, "y");

  // In a cell only the names of the dropped text move; earlier ones stay.
  LayoutFixture g;
  cl::TStringList cellNames;
  const std::string html = "<A NAME=a>x<TABLE><TD><A NAME=b>p<A NAME=c>q<BODY>r</TABLE>";
  HtmlParseBuffer(g.root, cellNames, html.data(), static_cast<int32_t>(html.size()), options, result);
  // a names the section of x, which stays. b and c named p and q, which BODY dropped inside the
  // cell, so both now point to the section of r.
  ASSERT_EQ(cellNames.Count(), 3);
  const std::string expected[] = {"x", "r", "r"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<const TSection*>(static_cast<const TSectionBase*>(cellNames.Objects(i)))->Buff,
              expected[i])
        << i;
}

TEST_F(HtmlParserTest, AControlBeforeBodyKeepsItsSection) {
  Parse("<INPUT NAME=q>x<BODY>y");
  ASSERT_EQ(f.root.Forms.size(), 1u);
  ASSERT_EQ(f.root.Forms[0]->Controls.size(), 1u);
  // Unlike plain text before BODY, the section holding the control and x is kept, and y gets a new
  // one.
  EXPECT_EQ(Structure(), "TSection 0/1 \"[ctl]x\"\nTSection 0/1 \"y\"\n");
}

TEST_F(HtmlParserTest, TextAfterBodyEndIsIgnored) {
  Parse("<BODY>a</BODY>b<P>c");
  // Both b and c after </BODY> are ignored.
  EXPECT_EQ(Structure(), "TSection 0/1 \"a\"\n");
}

TEST_F(HtmlParserTest, BaseAndHandlersSeeTheirAttributes) {
  std::string meta, sound, script;
  options.OnMeta = [&](cl::TObject*, const std::string& e, const std::string& n, const std::string& c) {
    meta += e + "|" + n + "|" + c + ";";
  };
  options.OnSound = [&](cl::TObject*, const std::string& src, int32_t loop, bool terminate) {
    sound += src + "/" + std::to_string(loop) + (terminate ? "t" : "") + ";";
  };
  options.OnScript = [&](cl::TObject*, const std::string& language, const std::string& text) {
    script += language + ":" + text + ";";
  };
  // The third BGSOUND has no SRC and makes no call. The second lacks LOOP and reports 1.
  Parse("<BASE HREF=\"http://x/\" TARGET=main><META HTTP-EQUIV=refresh CONTENT=5><META NAME=a>"
        "<BGSOUND SRC=a.wav LOOP=3><BGSOUND SRC=b.wav><BGSOUND>"
        "<SCRIPT LANGUAGE=js>if (a<b)\nx();</SCRIPT>after");
  EXPECT_EQ(result.BaseHref, "http://x/");
  EXPECT_EQ(result.BaseTarget, "main");
  // The fields come as http-equiv|name|content, with missing attributes empty.
  EXPECT_EQ(meta, "refresh||5;|a|;");
  EXPECT_EQ(sound, "a.wav/3;b.wav/1;");
  // The line end in the script arrives as \r\n and the < stays as text; the last ; is the lambda's
  // separator.
  EXPECT_EQ(script, "js:if (a<b)\r\nx();;");
  // Script text never reaches the document, so the first text section holds only "after".
  EXPECT_EQ(Texts()[0]->Buff, "after");
}

TEST_F(HtmlParserTest, ScriptsWithoutHandlerAreSkipped) {
  Parse("a<SCRIPT>document.write('<B>x</B>');</SCRIPT>b");
  // Without OnScript the whole script, tags included, is skipped, so a and b join in one plain
  // run.
  EXPECT_EQ(Texts()[0]->Buff, "ab");
  EXPECT_EQ(Runs(*Texts()[0]), "0:12");
}

TEST_F(HtmlParserTest, FontSizesAreRelativeToTheBaseFont) {
  // Together the cases give sizes 1 to 7 as 8, 10, 12, 14, 18, 24 and 36, with 3 as the base.
  // SIZE=+2 is 5 (18), SIZE=9 clamps to 7 (36) and SIZE=-5 clamps to 1 (8). BIG adds one step and
  // SMALL takes one away, each clamped at the ends.
  struct Case {
    const char* html;
    int32_t relSize;
  } const cases[] = {
      {"<FONT SIZE=+2>x", 18}, {"<FONT SIZE=9>x", 36},        {"<FONT SIZE=-5>x", 8},  {"<FONT SIZE=2>x", 10},
      {"<FONT SIZE=-1>x", 10}, {"<BASEFONT SIZE=5><FONT SIZE=+1>x", 24}, {"<BIG>x", 14},
      {"<SMALL>x", 10},        {"<BIG><BIG><BIG><BIG><BIG>x", 36},      {"<SMALL><SMALL><SMALL>x", 8},
      // A relative size at the edge of the number range still counts from the base.
      {"<FONT SIZE=+2147483647>x", 36}, {"<FONT SIZE=-2147483648>x", 8},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case means the last section and its last run hold this case's x.
    LayoutFixture fresh;
    cl::TStringList n;
    const std::string html = c.html;
    HtmlParseBuffer(fresh.root, n, html.data(), static_cast<int32_t>(html.size()), options, result);
    const auto* text = dynamic_cast<const TSection*>(fresh.root[fresh.root.Count() - 1]);
    ASSERT_NE(text, nullptr) << c.html;
    EXPECT_EQ(text->Fonts[text->Fonts.Count() - 1]->RunFont->RelSize, c.relSize) << c.html;
  }
}

TEST_F(HtmlParserTest, FontFaceAndColour) {
  // FACE lists several names; the first, with its spaces trimmed, is used. COLOR=#FF0000 compares
  // as 0x0000FF with PaletteRelative, just as TEXT=red does.
  Parse("<FONT FACE=\" Arial , Helvetica\" COLOR=#FF0000>a</FONT>b<FONT>c</FONT>d");
  const TSection& s = *Texts()[0];
  EXPECT_EQ(s.Fonts[0]->RunFont->Name(), "Arial");
  EXPECT_EQ(s.Fonts[0]->RunFont->Color(), 0x0000FFu | cl::PaletteRelative);
  // b after </FONT> is back to the document's default font name.
  EXPECT_EQ(s.Fonts[1]->RunFont->Name(), f.root.DefaultFontName);
  // <FONT> without attributes pushes a font its end tag pops: d stays plain.
  EXPECT_EQ(s.Fonts[s.Fonts.Count() - 1]->RunFont->Name(), f.root.DefaultFontName);
  EXPECT_EQ(Visible(s.Buff), "abcd");
}

TEST_F(HtmlParserTest, BaseFontAfterTheFirstSectionOnlyMovesTheBase) {
  Parse("a<P><BASEFONT SIZE=5>b<FONT SIZE=+1>c");
  // BASEFONT SIZE=5 leaves b's run at 12. The +1 after it counts from 5, which gives size 6, or
  // 24.
  EXPECT_EQ(TextWith("b").Fonts[0]->RunFont->RelSize, 12);
  const TSection& c = TextWith("c");
  EXPECT_EQ(c.Fonts[c.Fonts.Count() - 1]->RunFont->RelSize, 24);
}

TEST_F(HtmlParserTest, EndTagsPopOnlyWhatTheirStartTagPushed) {
  struct Case {
    std::string html;
    const char* runs;  // of the section holding "z"
  } cases[] = {
      // 30 FONTs: the ones that found the stack full pushed nothing, and
      // their end tags leave the red FONT alone.
      {"", ""},
      // SMALL at the smallest size pushes nothing; its end tag keeps SIZE=1.
      {"<FONT SIZE=1><SMALL>x</SMALL>z", "0:8"},
      // A BIG at the largest size pushed nothing either.
      {"<FONT SIZE=7><BIG>x</BIG>z", "0:36"},
      // A stray end tag of another kind pops nothing.
      {"<FONT SIZE=5>x</TT></BIG></H1>z", "0:18"},
      // Crossed tags: each end tag removes its own font.
      {"<FONT SIZE=5><TT>x</FONT>y</TT>z", "0:10pre 2:12"},
  };
  // Fill case 0: 24 more FONTs fill the stack, 6 find it full, then 30 ends.
  cases[0].html = "<FONT COLOR=red SIZE=7>";
  // One red SIZE=7 FONT and then 30 SIZE=2 FONTs: x is size 2 (10) at 0, and after 30 end tags z
  // at 1 is the red size 7 again (36).
  for (int i = 0; i < 30; ++i) cases[0].html += "<FONT SIZE=2>";
  cases[0].html += "x";
  for (int i = 0; i < 30; ++i) cases[0].html += "</FONT>";
  cases[0].html += "z";
  cases[0].runs = "0:10 1:36";
  // Each case gets a fresh fixture, and only the last section, the one holding z, is checked.
  for (const Case& c : cases) {
    LayoutFixture fresh;
    cl::TStringList n;
    HtmlParseBuffer(fresh.root, n, c.html.data(), static_cast<int32_t>(c.html.size()), options, result);
    const auto* text = dynamic_cast<const TSection*>(fresh.root[fresh.root.Count() - 1]);
    ASSERT_NE(text, nullptr) << c.html;
    EXPECT_EQ(Runs(*text), c.runs) << c.html;
  }
}

TEST_F(HtmlParserTest, TheRedFontSurvivesExcessFontEnds) {
  // The end tags that find no font of their own leave the red FONT, so z is still red.
  std::string html = "<FONT COLOR=red>";
  for (int i = 0; i < 30; ++i) html += "<FONT>";
  for (int i = 0; i < 30; ++i) html += "</FONT>";
  html += "z";
  Parse(html);
  const TSection& s = TextWith("z");
  EXPECT_EQ(s.Fonts[s.Fonts.Count() - 1]->RunFont->Color(), 0x0000FFu | cl::PaletteRelative);
}

TEST_F(HtmlParserTest, LinksUnderlineAndCarryTheirTarget) {
  Parse("a<A HREF=x.htm TARGET=f>b</A>c<A NAME=n1>d<A HREF=y.htm>e<A HREF=z.htm>g</A>");
  const TSection& s = *Texts()[0];
  // d follows the named anchor without a new run, so it continues c's plain run at 2. A new A HREF
  // ends the previous link, so g at 5 links to z.htm. The last </A> opens a plain run at 6, the
  // buffer's end.
  EXPECT_EQ(Runs(s), "0:12 1:12u[x.htm] 2:12 4:12u[y.htm] 5:12u[z.htm] 6:12");
  EXPECT_EQ(s.Fonts[1]->Link->Target, "f");
  // Link runs take the document's link colour and an underline.
  EXPECT_EQ(s.Fonts[1]->RunFont->Color(), f.root.DefaultLinkColor | cl::PaletteRelative);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names[0], "N1");
  // The NAME anchor is stored upper-cased and points at the section that holds d.
  EXPECT_EQ(names.Objects(0), static_cast<const cl::TObject*>(&s));
}

TEST_F(HtmlParserTest, BreaksKeepAlignmentAndEmptyLines) {
  Parse("<DIV ALIGN=right>a<BR><BR CLEAR=all>b</DIV>c");
  // The first BR ends a, and the second makes a line holding one space. All three lines keep the
  // DIV's right justification (3), and c after </DIV> is left (1).
  EXPECT_EQ(Structure(), "TSection 0/3 \"a\"\nTSection 0/3 \" \"\nTSection 0/3 \"b\"\nTSection 0/1 \"c\"\n");
  // CLEAR=all marks the section that follows the BR.
  EXPECT_EQ(TextWith("b").ClearMode, ClearSide::All);
}

TEST_F(HtmlParserTest, CenterNestsAndRestoresAlignment) {
  Parse("<CENTER>a<DIV ALIGN=left>b</DIV>c</CENTER>d");
  // DIV ALIGN=left inside CENTER makes b left. </DIV> restores the centring for c, and </CENTER>
  // gives left for d.
  EXPECT_EQ(Structure(), "TSection 0/2 \"a\"\nTSection 0/1 \"b\"\nTSection 0/2 \"c\"\nTSection 0/1 \"d\"\n");
}

TEST_F(HtmlParserTest, SelectReadsItsOptionsWithoutCuttingThem) {
  const std::string longText(120, 'x');
  const std::string longValue(100, 'v');
  // Text before the first OPTION is not an option, the trailing space of "One " is trimmed, and an
  // empty OPTION adds none. A 120-character text and a 100-character value are kept whole.
  Parse("<FORM ACTION=go METHOD=post><SELECT NAME=s>skipped<OPTION VALUE=1>One <OPTION SELECTED>Two"
        "<OPTION></OPTION><OPTION VALUE=" + longValue + ">" + longText + "</SELECT>after");
  ASSERT_EQ(f.root.Forms.size(), 1u);
  EXPECT_EQ(f.root.Forms[0]->Action, "go");
  EXPECT_EQ(f.root.Forms[0]->Method, "post");
  ASSERT_EQ(f.root.Forms[0]->Controls.size(), 1u);
  const auto& control = dynamic_cast<const TComboFormControlObj&>(*f.root.Forms[0]->Controls[0]);
  EXPECT_EQ(control.ControlName, "s");
  ASSERT_EQ(control.Options.size(), 3u);
  EXPECT_EQ(control.Options[0].Text, "One");
  EXPECT_EQ(control.Options[0].Option.OptionValue, "1");
  EXPECT_FALSE(control.Options[0].Option.Selected);
  EXPECT_EQ(control.Options[1].Text, "Two");
  EXPECT_EQ(control.Options[1].Option.OptionValue, "");
  EXPECT_TRUE(control.Options[1].Option.Selected);
  EXPECT_EQ(control.Options[2].Text, longText);
  EXPECT_EQ(control.Options[2].Option.OptionValue, longValue);
  // Filled from the options once they are read: the selected one is current.
  EXPECT_EQ(control.Combo().Items().Count(), 3);
  // ItemIndex 1 is Two, the SELECTED option.
  EXPECT_EQ(control.Combo().ItemIndex(), 1);
  EXPECT_EQ(Visible(Texts()[0]->Buff), "[ctl]after");
}

TEST_F(HtmlParserTest, TextAreaKeepsItsLinesAsWritten) {
  // Inside TEXTAREA, tags stay as written, entities are decoded and empty lines are kept. The end
  // tag is still found in lower case with a space before its >.
  Parse("<TEXTAREA NAME=t>line <B>one</B>\n&lt;two\n\nlast</textarea >after");
  ASSERT_EQ(f.root.Forms.size(), 1u);  // a control without a form opens one
  const auto& control = dynamic_cast<const TTextAreaFormControlObj&>(*f.root.Forms[0]->Controls[0]);
  EXPECT_EQ(control.InitialLines, (std::vector<std::string>{"line <B>one</B>", "<two", "", "last"}));
  EXPECT_EQ(control.Memo().Lines(), control.InitialLines);
  EXPECT_EQ(Visible(Texts()[0]->Buff), "[ctl]after");
}

TEST_F(HtmlParserTest, FormsGroupTheirControls) {
  // a, outside any form, gets a form of its own; the FORM makes the second and d after </FORM> a
  // third. The hidden input counts as a control but not in VisibleCount.
  Parse("<INPUT NAME=a><FORM ACTION=x><INPUT TYPE=hidden NAME=b><INPUT NAME=c></FORM><INPUT NAME=d>");
  ASSERT_EQ(f.root.Forms.size(), 3u);
  EXPECT_EQ(f.root.Forms[0]->Controls.size(), 1u);
  EXPECT_EQ(f.root.Forms[1]->Controls.size(), 2u);
  EXPECT_EQ(f.root.Forms[1]->VisibleCount, 1);
  EXPECT_EQ(f.root.Forms[2]->Controls[0]->ControlName, "d");
}

TEST_F(HtmlParserTest, InputsStandInTheTextByTheirKind) {
  struct Case {
    std::string html;
    std::string text;
    bool image;  // the control is carried by an image
  };
  // hidden, in either case, leaves nothing in the text. image, in either case, becomes an image
  // linked to its control. Any other type, known or not, stands as a control mark.
  const Case cases[] = {
      {"a<INPUT TYPE=hidden NAME=h VALUE=1>b", "ab", false},
      {"a<INPUT TYPE=HIDDEN NAME=h>b", "ab", false},
      {"a<INPUT TYPE=image SRC=map.gif NAME=m>b", "a[img]b", true},
      {"a<INPUT TYPE=Image SRC=map.gif>b", "a[img]b", true},
      {"a<INPUT TYPE=text>b", "a[ctl]b", false},
      {"a<INPUT TYPE=frob>b", "a[ctl]b", false},
  };
  for (const Case& c : cases) {
    LayoutFixture doc;
    HtmlParseBuffer(doc.root, names, c.html.data(), static_cast<int32_t>(c.html.size()), options, result);
    // The fixture is fresh per case, and the lone control gets a form of its own.
    ASSERT_EQ(doc.root.Forms.size(), 1u) << c.html;
    ASSERT_EQ(doc.root.Forms[0]->Controls.size(), 1u) << c.html;
    const TSection& s = dynamic_cast<const TSection&>(*doc.root[0]);
    EXPECT_EQ(Visible(s.Buff), c.text) << c.html;
    EXPECT_EQ(s.FormControls.Count(), c.text.find("[ctl]") != std::string::npos ? 1 : 0) << c.html;
    EXPECT_EQ(doc.root.AllControls->Count(), 1) << c.html;
    if (c.image) {
      ASSERT_EQ(s.Images.Count(), 1) << c.html;
      EXPECT_EQ(s.Images[0]->ImageFormControl, doc.root.Forms[0]->Controls[0].get()) << c.html;
    }
  }
}

TEST_F(HtmlParserTest, AFormKeepsFourCharactersOfItsMethod) {
  // METHOD=postal keeps its first four characters. The second form, opened by the INPUT after
  // </FORM>, has Get.
  Parse("<FORM METHOD=postal TARGET=right ACTION=a.cgi ENCTYPE=text/plain><INPUT></FORM><INPUT>");
  ASSERT_EQ(f.root.Forms.size(), 2u);
  EXPECT_EQ(f.root.Forms[0]->Method, "post");
  EXPECT_EQ(f.root.Forms[0]->Target, "right");
  EXPECT_EQ(f.root.Forms[0]->EncType, "text/plain");
  EXPECT_EQ(f.root.Forms[1]->Method, "Get");
}

TEST_F(HtmlParserTest, ABuilderMakesTheControls) {
  // Wraps the default builder and logs each call, so the log shows one Create with the symbol's
  // code and then one AddOption per option, in order.
  struct Builder : TFormControlBuilder {
    std::string log;
    std::unique_ptr<TFormControlObj> Create(HtmlSymbol code, TSectionList& document, TCell* cell,
                                            const TAttributeList& attributes) override {
      log += "create" + std::to_string(code) + ";";
      return TFormControlBuilder::Create(code, document, cell, attributes);
    }
    void AddOption(TFormControlObj& control, TSelectOption option) override {
      log += "option " + option.Text + ";";
      TFormControlBuilder::AddOption(control, std::move(option));
    }
  } builder;
  options.Controls = &builder;
  Parse("<SELECT><OPTION>a<OPTION>b</SELECT>");
  // The options reach the builder after the control is created, in document order.
  EXPECT_EQ(builder.log, "create110;option a;option b;");
}

TEST_F(HtmlParserTest, MapsJoinTheDocumentAtTheirEnd) {
  // Text inside a MAP is dropped, so "after" is the first text. The MAP left open at the end does
  // not reach ImageMaps, and map names are upper-cased.
  Parse("<MAP NAME=nav><AREA HREF=a.htm COORDS=\"0,0,9,9\">text<B>x</B><AREA NOHREF SHAPE=circ COORDS=5,5,3></MAP>"
        "after<MAP NAME=open><AREA HREF=b COORDS=1,1,2,2>");
  ASSERT_EQ(f.root.ImageMaps.size(), 1u);
  EXPECT_EQ(f.root.ImageMaps[0]->MapId, "NAV");
  EXPECT_EQ(f.root.ImageMaps[0]->RegionUrls.Count(), 2);
  EXPECT_EQ(Texts()[0]->Buff, "after");
}

TEST_F(HtmlParserTest, ImagesStandInTheText) {
  // Out-of-range WIDTH and HEIGHT still leave one image, marked in the text between a and b.
  Parse("a<IMG SRC=x.gif WIDTH=2000000000 HEIGHT=-5>b");
  const TSection& s = *Texts()[0];
  EXPECT_EQ(Visible(s.Buff), "a[img]b");
  ASSERT_EQ(s.Images.Count(), 1);
}

TEST_F(HtmlParserTest, UnknownAndMisplacedTagsAreIgnored) {
  // HTML and HEAD add nothing, and LI, DD and OPTION outside their context and the unknown BLINK
  // are ignored, so the four letters join one section.
  Parse("<HTML><HEAD></HEAD><LI>a<DD>b<OPTION>c<BLINK>d</BLINK></HTML>");
  EXPECT_EQ(Structure(), "TSection 0/1 \"abcd\"\n");
}

TEST_F(HtmlParserTest, AnUnclosedCommentEndsEveryEntryPointQuietlyAndKeepsTheTextBeforeIt) {
  struct Case {
    std::string html;
    std::string structure;
  };
  const std::string long150(150, 'l');
  // Each case ends in an unclosed comment or declaration. The text before it is kept, and for the
  // table the cell's text stays in the cell.
  const Case cases[] = {
      {"<B>bold</B> tail words<!-- unclosed", "TSection 0/1 \"bold tail words\"\n"},
      {"a " + long150 + "<!DOCTYPE", "TSection 0/1 \"a " + long150 + "\"\n"},
      {"<PRE>pre  " + long150 + "<!-- x", "TPreFormated 0/1 \"pre  " + long150 + "\"\n"},
      {"<TABLE><TR><TD>cell text<!-- x", "ThtmlTable\n"},
  };
  // Entry 0 parses a buffer, 1 a string list, 2 a memory stream and 3 a file in a temporary
  // directory; all four must give the same structure.
  auto parse = [&](const std::string& html, int entry, LayoutFixture& into) {
    if (entry == 0) HtmlParseBuffer(into.root, names, html.data(), static_cast<int32_t>(html.size()), options, result);
    if (entry == 1) {
      cl::TStringList lines;
      lines.SetText(html);
      HtmlParseStrings(into.root, names, lines, options, result);
    }
    if (entry == 2) {
      cl::TMemoryStream stream;
      stream.Write(html.data(), static_cast<int32_t>(html.size()));
      HtmlParseStream(into.root, names, stream, options, result);
    }
    if (entry == 3) {
      const cl::testing::TempDirectory temp;
      HtmlParseFile(into.root, names, temp.Write("comment.htm", html), options, result);
    }
  };
  for (const auto& c : cases)
    for (int entry = 0; entry < 4; ++entry) {
      LayoutFixture doc;
      parse(c.html, entry, doc);
      EXPECT_EQ(html::Structure(doc.root), c.structure) << c.html << " entry " << entry;
      if (c.structure == "ThtmlTable\n") {
        const auto& table = dynamic_cast<const ThtmlTable&>(*doc.root[doc.root.Count() - 1]);
        ASSERT_EQ(table.Rows.size(), 1u);
        // The table has one row, and its cell keeps the text read before the comment.
        EXPECT_EQ(html::Structure(*table.Rows[0]->Cells[0]->Cell), "TSection 0/1 \"cell text\"\n") << entry;
      }
    }
  // Readers that gather text over several tokens keep theirs too.
  Parse("<SELECT><OPTION>first<OPTION>second<!-- x");
  // Both options survive, the second with its text ending at the comment.
  const auto& select = dynamic_cast<const TComboFormControlObj&>(*f.root.Forms[0]->Controls[0]);
  ASSERT_EQ(select.Options.size(), 2u);
  EXPECT_EQ(select.Options[1].Text, "second");
  LayoutFixture area;
  const std::string textArea = "<TEXTAREA>one\ntwo<!-- x";
  HtmlParseBuffer(area.root, names, textArea.data(), static_cast<int32_t>(textArea.size()), options, result);
  const auto& lines = dynamic_cast<const TTextAreaFormControlObj&>(*area.root.Forms[0]->Controls[0]);
  // The text area keeps both lines read before the comment.
  EXPECT_EQ(lines.InitialLines, (std::vector<std::string>{"one", "two"}));
  LayoutFixture title;
  const std::string titled = "<TITLE>The title<!-- x";
  HtmlParseBuffer(title.root, names, titled.data(), static_cast<int32_t>(titled.size()), options, result);
  EXPECT_EQ(result.TitleText, "The title");
}

TEST_F(HtmlParserTest, AMissingFileFailsAfterTheCleanup) {
  // Both missing files throw cl::Exception, the plain-text one included.
  EXPECT_THROW(HtmlParseFile(f.root, names, "/nonexistent/x.htm", options, result), cl::Exception);
  EXPECT_THROW(TextParseFile(f.root, names, "/nonexistent/x.txt"), cl::Exception);
  // The failed parse released the parser: the next one runs.
  Parse("ok");
  EXPECT_EQ(Texts()[0]->Buff, "ok");
}

TEST_F(HtmlParserTest, AParseFromAHandlerIsRefusedAndTheOuterGoesOn) {
  std::string inner;
  // The handler tries a second parse while the outer one runs. That parse throws EParserBusy,
  // which is caught here, and the outer parse goes on.
  options.OnMeta = [&](cl::TObject*, const std::string&, const std::string&, const std::string&) {
    LayoutFixture other;
    cl::TStringList n;
    THtmlParseResult r;
    const std::string text = "<B>inner</B>";
    try {
      HtmlParseBuffer(other.root, n, text.data(), static_cast<int32_t>(text.size()), THtmlParseOptions(), r);
      inner = "ran";
    } catch (const EParserBusy&) {
      inner = "refused";
    }
  };
  Parse("<TITLE>outer</TITLE><META NAME=x>a<B>b</B>");
  EXPECT_EQ(inner, "refused");
  EXPECT_EQ(result.TitleText, "outer");
  // The outer parse finished its title and its runs: a, bold b, and the plain run at the buffer's
  // end.
  EXPECT_EQ(Runs(*Texts()[0]), "0:12 1:12b 2:12");
}

TEST_F(HtmlParserTest, AnExceptionFromAHandlerKeepsWhatWasBuilt) {
  options.OnMeta = [](cl::TObject*, const std::string&, const std::string&, const std::string&) {
    throw cl::Exception("handler failed");
  };
  // The META handler throws, and the exception reaches the caller. first, second and anchor a stay
  // in place, and "never" is not read.
  EXPECT_THROW(Parse("<A NAME=a>first<P>second<META NAME=x>never"), cl::Exception);
  EXPECT_EQ(TextWith("first").Buff, "first");
  EXPECT_EQ(TextWith("second").Buff, "second");
  EXPECT_EQ(names.Count(), 1);
}

TEST_F(HtmlParserTest, HundredThousandNestedDivsParseWithinTheNestingLimit) {
  std::string html;
  html.reserve(1500000);
  // Builds 100000 nested DIVs. deep keeps their centring, after comes back to left past 100000 end
  // tags, and the layout returns a positive value.
  for (int i = 0; i < 100000; ++i) html += "<DIV ALIGN=center>";
  html += "deep";
  for (int i = 0; i < 100000; ++i) html += "</DIV>";
  html += "after";
  Parse(html);
  EXPECT_EQ(TextWith("deep").Justify, Justification::Center);
  EXPECT_EQ(TextWith("after").Justify, Justification::Left);
  EXPECT_EQ(f.Layout(400) > 0, true);
}

TEST_F(HtmlParserTest, PlainTextIsTakenAsItStands) {
  cl::TStringList lines;
  lines.SetText("a <B>b</B> &amp; <!-- c\n<!DOCTYPE x> d\n\n\tend <!-- open");
  // Plain text keeps tags, entities and comments literally, and the tab in the last line runs to
  // column 8.
  TextParseStrings(f.root, names, lines);
  const std::vector<std::string> texts = PlainLines(f.root);
  // An empty line holds one space, as an empty preformatted line does; so
  // does the line after the last line end.
  EXPECT_EQ(texts, (std::vector<std::string>{"a <B>b</B> &amp; <!-- c", "<!DOCTYPE x> d", " ",
                                              "        end <!-- open", " "}));
  // root[1] is read as the first text section; its run uses the preformatted font at size 10.
  const auto* first = dynamic_cast<const TSection*>(f.root[1]);
  EXPECT_TRUE(first->Fonts[0]->RunFont->UsesPreFont);
  EXPECT_EQ(first->Fonts[0]->RunFont->RelSize, 10);
}

TEST_F(HtmlParserTest, PlainTextFileAndLongLines) {
  const cl::testing::TempDirectory temp;
  // \r\n splits the lines like \n, and the 500-character line is kept whole.
  TextParseFile(f.root, names, temp.Write("plain.txt", std::string(500, 'q') + "\r\nnext"));
  EXPECT_EQ(PlainLines(f.root), (std::vector<std::string>{std::string(500, 'q'), "next"}));
}

}  // namespace

namespace {

TEST_F(HtmlParserTest, TwoParagraphTagsGiveOneSpace) {
  // Two P in a row give one TParagraphSpace, and </P> adds none; the third P adds the second
  // space.
  Parse("a<P><P></P>b<P>c");
  EXPECT_EQ(Structure(), "TSection 0/1 \"a\"\nTParagraphSpace\nTSection 0/1 \"b\"\nTParagraphSpace\n"
                         "TSection 0/1 \"c\"\n");
}

TEST_F(HtmlParserTest, HeadingsGetSpacesAndTheirFont) {
  // H2 puts a heading space before and after, and makes Title bold at size 18, centred by ALIGN.
  // H7 is not a heading size, so plain keeps 12 but still gets its spaces, and </H> ends it.
  Parse("<H2 ALIGN=center>Title</H2>text<H7>plain</H>");
  EXPECT_EQ(Structure(), "THeadingSpace\nTSection 0/2 \"Title\"\nTHeadingSpace\nTSection 0/1 \"text\"\n"
                         "THeadingSpace\nTSection 0/1 \"plain\"\nTHeadingSpace\n");
  EXPECT_EQ(Runs(TextWith("Title")), "0:18b");
  EXPECT_EQ(Runs(TextWith("text")), "0:12");
  EXPECT_EQ(Runs(TextWith("plain")), "0:12");
  const THeadingSpace* first = nullptr;
  for (int i = 0; i < f.root.Count() && !first; ++i) first = dynamic_cast<const THeadingSpace*>(f.root[i]);
  ASSERT_NE(first, nullptr);
  // The first heading space carries the heading's level, 2.
  EXPECT_EQ(first->Level, 2);
}

TEST_F(HtmlParserTest, AnyListEndClosesTheInnermostList) {
  // </UL> closes the inner OL, so c is at level 1 in the UL. The second </UL> closes the UL, and d
  // is at level 0. "#11" is item 1 in style 1.
  Parse("<UL><LI>a<OL><LI>b</UL>c</UL>d");
  EXPECT_EQ(Structure(), "TUListItem 1/1 \"a\"\nTOListItem 2/1 #11 \"b\"\nTSection 1/1 \"c\"\n"
                         "TSection 0/1 \"d\"\n");
}

TEST_F(HtmlParserTest, OrderedListsTakeStartAndType) {
  // A START below 0 or not a number falls back to 1, while START=0 is kept. At 2147483647 the next
  // item repeats the number. PLAIN drops the bullet, MENU lists like UL, DD sits one level below
  // DT, and each BLOCKQUOTE adds a level.
  struct Case {
    const char* html;
    const char* items;
  } const cases[] = {
      {"<OL START=5 TYPE=i><LI>a<LI>b</OL>", "TOListItem 1/1 #5i \"a\"\nTOListItem 1/1 #6i \"b\"\n"},
      {"<OL START=-1><LI>a</OL>", "TOListItem 1/1 #11 \"a\"\n"},
      {"<OL START=x TYPE=A><LI>a</OL>", "TOListItem 1/1 #1A \"a\"\n"},
      {"<OL START=0><LI><P>a</OL>", "TOListItem 1/1 #01 \"a\"\n"},
      // The numbering stops at the largest number instead of wrapping round.
      {"<OL START=2147483647><LI>a<LI>b</OL>", "TOListItem 1/1 #21474836471 \"a\"\nTOListItem 1/1 #21474836471 \"b\"\n"},
      {"<UL PLAIN><LI>a</UL><MENU><LI>b</MENU>", "TUListItem 1/1 nobullet \"a\"\nTUListItem 1/1 \"b\"\n"},
      {"<DL><DT>term<DD>text</DL>", "TDListItem 0/1 \"term\"\nTDListItem 1/1 \"text\"\n"},
      {"<BLOCKQUOTE>q<BLOCKQUOTE>r</BLOCKQUOTE></BLOCKQUOTE>", "TSection 1/1 \"q\"\nTSection 2/1 \"r\"\n"},
  };
  for (const Case& c : cases) {
    LayoutFixture fresh;
    cl::TStringList n;
    const std::string html = c.html;
    HtmlParseBuffer(fresh.root, n, html.data(), static_cast<int32_t>(html.size()), options, result);
    EXPECT_EQ(html::Structure(fresh.root), c.items) << c.html;
  }
}

TEST_F(HtmlParserTest, ListItemsTakeTheStylesInForce) {
  // B before UL is still in force for the item's text.
  Parse("<B><UL><LI>a</UL>");
  EXPECT_EQ(Runs(TextWith("a")), "0:12b");
}

TEST_F(HtmlParserTest, CenterInAListKeepsTheFollowingItems) {
  // CENTER inside an item gives b a centred section at the list's level, and the next LI still
  // makes a list item.
  Parse("<UL><LI>a<CENTER>b</CENTER><LI>c</UL>");
  EXPECT_EQ(Structure(), "TUListItem 1/1 \"a\"\nTSection 1/2 \"b\"\nTUListItem 1/1 \"c\"\n");
}

TEST_F(HtmlParserTest, RulesAndPages) {
  Parse("a<HR SIZE=4 WIDTH=2000000000 ALIGN=left>b<PAGE>c");
  // HR and PAGE each get a section of their own between the text.
  EXPECT_EQ(Structure(), "TSection 0/1 \"a\"\nTHorzLine\nTSection 0/1 \"b\"\nTPage\nTSection 0/1 \"c\"\n");
  const auto& rule = dynamic_cast<const THorzLine&>(*f.root[1]);
  EXPECT_EQ(rule.RuleSize, 4);
  // WIDTH is capped at 32000, and ALIGN=left gives RuleAlign 1.
  EXPECT_EQ(rule.RuleWidth, 32000);
  EXPECT_EQ(rule.RuleAlign, 1);
}

TEST_F(HtmlParserTest, PreKeepsItsTextAndIgnoresBlockTags) {
  // Inside PRE, TABLE and B add no sections, &lt; decodes and a bare < stays. H1 is ignored, but
  // BR and line ends each start a new TPreFormated. After </PRE>, f is a normal section.
  Parse("<PRE>a<TABLE>b  &lt; x < y <B>c</B>\n<H1>d<BR>\ne</PRE>f");
  EXPECT_EQ(Structure(), "TPreFormated 0/1 \"ab  < x < y c\"\nTPreFormated 0/1 \"d\"\nTPreFormated 0/1 \"e\"\n"
                         "TSection 0/1 \"f\"\n");
  // "ab  < x < y " is 12 characters, so the bold c starts at 12 and the plain pre run at 13; pre
  // runs are size 10.
  EXPECT_EQ(Runs(TextWith("ab")), "0:10pre 12:10bpre 13:10pre");
  EXPECT_EQ(Runs(TextWith("f")), "0:12");
}

TEST_F(HtmlParserTest, TabsInPreformattedTextRunToTheNextMultipleOfEight) {
  struct Case {
    const char* text;  // one line
    const char* expected;
  };
  // Each tab moves to the next multiple of 8. After "1234567" the column is 7, so one space; after
  // "12345678" it is already 8, so a full 8 spaces.
  const Case cases[] = {
      {"\tx", "        x"},
      {"a\tb", "a       b"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"\t\tx", "                x"},
      {"ab\t\tc\td", "ab              c       d"},
      {"&lt;\tx", "<       x"},       // an entity is one column
      {"a<B>b</B>\tc", "ab      c"},  // tags take none
      {"a<3\tx", "a<3     x"},
  };
  for (const auto& c : cases) {
    LayoutFixture doc;
    // The second line checks that a tab at the start of a new line counts from column 0 again.
    const std::string html = std::string("<PRE>") + c.text + "\n\tnext</PRE>";
    HtmlParseBuffer(doc.root, names, html.data(), static_cast<int32_t>(html.size()), options, result);
    std::vector<std::string> lines;
    for (const auto& s : doc.root)
      if (const auto* t = dynamic_cast<const TPreFormated*>(s.get())) lines.push_back(t->Buff);
    EXPECT_EQ(lines, (std::vector<std::string>{c.expected, "        next"})) << c.text;

    LayoutFixture plain;
    cl::TStringList text;
    text.SetText(std::string(c.text) + "\n\tnext");
    TextParseStrings(plain.root, names, text);
    lines = PlainLines(plain.root);
    ASSERT_GE(lines.size(), 2u) << c.text;  // and the empty line after the last line end
    EXPECT_EQ(lines[1], "        next");
    // Plain text keeps & and < literally, so its first line matches the HTML result only when
    // neither appears.
    if (std::string_view(c.text).find_first_of("&<") == std::string_view::npos) {
      EXPECT_EQ(lines[0], c.expected);
    }
  }
}

TEST_F(HtmlParserTest, LongPreformattedAndPlainTextLinesAreKeptWhole) {
  std::string line;
  while (line.size() < 45000) line += "col" + std::to_string(line.size()) + " ";
  const std::string html = "<PRE>" + line + "\nnext</PRE>";
  Parse(html);
  EXPECT_EQ(TextWith("col0 ").Buff, line);
  LayoutFixture plain;
  cl::TStringList text;
  text.SetText(line + "\nnext");
  TextParseStrings(plain.root, names, text);
  ASSERT_GE(PlainLines(plain.root).size(), 2u);
  EXPECT_EQ(PlainLines(plain.root)[0], line);
  EXPECT_EQ(PlainLines(plain.root)[1], "next");
  // Laid out as one line, however wide.
  f.Layout(300);
  const TSection& laid = TextWith("col0 ");
  ASSERT_EQ(laid.Lines.size(), 1u);
  EXPECT_EQ(laid.Lines[0].Ln, static_cast<int32_t>(line.size()));
}

TEST_F(HtmlParserTest, PreFontSizesAndControls) {
  Parse("<PRE><FONT SIZE=7>big</FONT> <SELECT><OPTION>o</SELECT>x<MAP NAME=m></MAP>y\n<PAGE>z</PRE>");
  // SIZE=7 in PRE gives 30, not 36. SELECT leaves a control mark and MAP adds nothing. The line
  // end before PAGE leaves a one-space line before the TPage.
  EXPECT_EQ(Structure(), "TPreFormated 0/1 \"big [ctl]xy\"\nTPreFormated 0/1 \" \"\nTPage\n"
                         "TPreFormated 0/1 \"z\"\n");
  // "big" is 3 characters, so the plain pre run after </FONT> starts at 3.
  EXPECT_EQ(Runs(TextWith("big")), "0:30pre 3:10pre");
  EXPECT_EQ(f.root.ImageMaps.size(), 1u);
}

TEST_F(HtmlParserTest, TableCellsWithoutRowsStartARow) {
  // A TD with no TR starts a row, and ALIGN=right gives b justification 3. The TR starts the
  // second row, and TH centres and bolds h.
  Parse("<TABLE BORDER><TD>a<TD ALIGN=right>b<TR><TH>h</TABLE>after");
  ASSERT_EQ(Structure(), "ThtmlTable\nTSection 0/1 \"after\"\n");
  // The table is second to last because "after" follows it.
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 2]);
  ASSERT_EQ(table.Rows.size(), 2u);
  ASSERT_EQ(table.Rows[0]->Count(), 2);
  EXPECT_EQ(html::Structure(*table.Rows[0]->Cells[0]->Cell), "TSection 0/1 \"a\"\n");
  EXPECT_EQ(html::Structure(*table.Rows[0]->Cells[1]->Cell), "TSection 0/3 \"b\"\n");
  const TCell& th = *table.Rows[1]->Cells[0]->Cell;
  EXPECT_EQ(html::Structure(th), "TSection 0/2 \"h\"\n");
  for (const auto& s : th)
    if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) {
      EXPECT_EQ(Runs(*t), "0:12b");
    }
  // BORDER without a value still sets Border.
  EXPECT_TRUE(table.Border);
  // Bold of TH does not leak out of the table.
  EXPECT_EQ(Runs(TextWith("after")), "0:12");
}

TEST_F(HtmlParserTest, TextBetweenCellsGoesBeforeTheTable) {
  // Text inside a table but outside a cell moves before the table, in order. The later TR's
  // VALIGN=bottom and ALIGN=center pass to its cells unless a cell sets its own, so x has VAlign 0
  // from VALIGN=top and y has 2.
  Parse("<TABLE><TR>stray<TD>in</TD> more <TR VALIGN=bottom ALIGN=center><TD VALIGN=top>x<TD>y</TABLE>");
  EXPECT_EQ(Structure(), "TSection 0/1 \"stray\"\nTSection 0/1 \"more \"\nThtmlTable\n");
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 1]);
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_EQ(table.Rows[1]->Cells[0]->VAlign, 0);
  EXPECT_EQ(table.Rows[1]->Cells[1]->VAlign, 2);
  EXPECT_EQ(html::Structure(*table.Rows[1]->Cells[1]->Cell), "TSection 0/2 \"y\"\n");
}

TEST_F(HtmlParserTest, NegativeSpacingsAndHSpaceGetTheirOwnRules) {
  struct Case {
    const char* attributes;
    int32_t spacing, padding, tableHSpace;
  };
  // A negative CELLSPACING becomes 2, or 4 with BORDER, and a negative CELLPADDING becomes 1. A
  // negative HSPACE gives its size capped at 20, so -7 is 7 and -99999999 is 20. The BORDER case,
  // with no HSPACE, expects 5.
  const Case cases[] = {
      {"CELLSPACING=-3 CELLPADDING=-2 HSPACE=-7", 2, 1, 7},
      {"BORDER CELLSPACING=-3", 4, 1, 5},
      {"CELLSPACING=7 CELLPADDING=3 HSPACE=-99999999", 7, 3, 20},
      {"CELLSPACING=-2147483648 CELLPADDING=-99999 HSPACE=-2147483648", 2, 1, 20},
  };
  for (const auto& c : cases) {
    LayoutFixture doc;
    const std::string html = std::string("<TABLE ") + c.attributes + "><TR><TD>a</TABLE>";
    HtmlParseBuffer(doc.root, names, html.data(), static_cast<int32_t>(html.size()), options, result);
    const auto* table = dynamic_cast<const ThtmlTable*>(doc.root[doc.root.Count() - 1]);
    ASSERT_NE(table, nullptr) << c.attributes;
    EXPECT_EQ(table->CellSpacing, c.spacing) << c.attributes;
    EXPECT_EQ(table->CellPadding, c.padding) << c.attributes;
    EXPECT_EQ(table->HSpace, c.tableHSpace) << c.attributes;
  }
  // Image HSPACE follows the same cap in and out of PRE: -7 is 7, -30 and the smallest int32 are
  // 20, and 12 stays.
  const struct {
    const char* hspace;
    int32_t expected;
  } images[] = {{"-7", 7}, {"-30", 20}, {"12", 12}, {"-2147483648", 20}};
  for (const auto& image : images) {
    for (const bool pre : {false, true}) {
      LayoutFixture doc;
      const std::string html =
          std::string(pre ? "<PRE>" : "") + "a<IMG SRC=x.gif HSPACE=" + image.hspace + " ALIGN=left>b";
      HtmlParseBuffer(doc.root, names, html.data(), static_cast<int32_t>(html.size()), options, result);
      const TSection* text = nullptr;
      for (const auto& s : doc.root)
        if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && t->Images.Count() > 0) text = t;
      ASSERT_NE(text, nullptr) << image.hspace;
      EXPECT_EQ(text->Images[0]->HSpace, image.expected) << image.hspace << (pre ? " in PRE" : "");
    }
  }
}

TEST_F(HtmlParserTest, CaptionsAndSpansAreRead) {
  // ALIGN=bottom puts the caption below the table, spans are capped at 1000 and WIDTH at 32000,
  // and such a table still lays out.
  Parse("<TABLE><CAPTION ALIGN=bottom>cap</CAPTION><TR><TD COLSPAN=2000000000 ROWSPAN=5000 WIDTH=99999>a"
        "</TABLE>");
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 1]);
  EXPECT_FALSE(table.CaptionOnTop);
  EXPECT_EQ(html::Structure(*table.Caption->Cell), "TSection 0/2 \"cap\"\n");
  const TCellObj& cell = *table.Rows[0]->Cells[0];
  EXPECT_EQ(cell.ColSpan, 1000);
  EXPECT_EQ(cell.RowSpan, 1000);
  EXPECT_EQ(cell.WidthAttr, 32000);
  EXPECT_GT(f.Layout(600), 0);
}

TEST_F(HtmlParserTest, FontsPushedInACellArePoppedAtTheNextCell) {
  // The second TD drops the size 7 font and link pushed in the first, and </TABLE> drops the rest,
  // so b and c are plain 12.
  Parse("<TABLE><TD><FONT SIZE=7><A HREF=x>a<TD>b</TABLE>c");
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 2]);
  const TCell& second = *table.Rows[0]->Cells[1]->Cell;
  for (const auto& s : second)
    if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) {
      EXPECT_EQ(Runs(*t), "0:12");
    }
  EXPECT_EQ(Runs(TextWith("c")), "0:12");
}

TEST_F(HtmlParserTest, EndTagsInsideATableLeaveTheFontsInForceWhereItStarts) {
  // The stray </FONT> in the cell must not take the size 5 font, or the
  // cell's size 7 font would outlive the table.
  Parse("<FONT SIZE=5><TABLE><TD></FONT><FONT SIZE=7>x</TABLE>y</FONT>z");
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 2]);
  for (const auto& s : *table.Rows[0]->Cells[0]->Cell)
    if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) {
      EXPECT_EQ(Runs(*t), "0:36");
    }
  // y keeps the size 5 font from before the table, 18, and z after its </FONT> is back to 12.
  EXPECT_EQ(Runs(TextWith("yz")), "0:18 1:12");
}

TEST_F(HtmlParserTest, DeepTablesStopAtTheNestingLimit) {
  std::string html;
  // Builds 5000 nested tables. The walk below follows the first table in each first cell and
  // counts the levels.
  for (int i = 0; i < 5000; ++i) html += "<TABLE><TR><TD>";
  html += "deep";
  for (int i = 0; i < 5000; ++i) html += "</TD></TR></TABLE>";
  html += "after";
  Parse(html);
  EXPECT_EQ(Texts().back()->Buff, "after");
  int depth = 0;
  const TCell* cell = &f.root;
  while (cell) {
    const ThtmlTable* table = nullptr;
    for (const auto& s : *cell)
      if ((table = dynamic_cast<const ThtmlTable*>(s.get()))) break;
    if (!table || table->Rows.empty() || table->Rows[0]->Cells.empty()) break;
    ++depth;
    cell = table->Rows[0]->Cells[0]->Cell.get();
  }
  // Nesting stops at MaxNestingDepth, and "after" still lands in the root as the last text.
  EXPECT_EQ(depth, MaxNestingDepth);
  EXPECT_GT(f.Layout(600), 0);
}

TEST_F(HtmlParserTest, AnExceptionInsideATableKeepsTheTableAndItsAnchors) {
  options.OnMeta = [](cl::TObject*, const std::string&, const std::string&, const std::string&) {
    throw cl::Exception("handler failed");
  };
  // The handler throws inside the cell. The table is already in the root with its one row, and the
  // anchor points into the cell.
  EXPECT_THROW(Parse("<TABLE><TR><TD><A NAME=in>cell<META NAME=x>"), cl::Exception);
  ASSERT_EQ(names.Count(), 1);
  ASSERT_EQ(Structure(), "ThtmlTable\n");
  const auto& table = dynamic_cast<const ThtmlTable&>(*f.root[f.root.Count() - 1]);
  ASSERT_EQ(table.Rows.size(), 1u);
  const TCell& cell = *table.Rows[0]->Cells[0]->Cell;
  bool found = false;
  for (const auto& s : cell) found = found || s.get() == static_cast<const TSectionBase*>(names.Objects(0));
  EXPECT_TRUE(found);
}

}  // namespace

namespace {

class DrawnDocumentTest : public HtmlParserTest {
 protected:
  // Paints a white background, lays the document out at width and draws it into a rectangle of
  // that width, 400 pixels high.
  void Draw(const std::string& html, int32_t width = 300) {
    Parse(html);
    f.Canvas().FillRect({0, 0, 600, 400}, cl::clWhite);
    f.Layout(width);
    f.root.Draw(f.Canvas(), {0, 0, width, 400}, 0, 0, width);
  }
  // Masks off the high byte so pixels compare with plain colours.
  cl::TColor Pixel(int x, int y) { return f.Canvas().GetPixel(x, y) & 0xFFFFFF; }
  // Counts the pixels of colour in the half-open rectangle from x1 to x2 and y1 to y2.
  int Count(cl::TColor colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }
};

TEST_F(DrawnDocumentTest, BodyColourAndAlignmentsReachTheScreen) {
  Draw("<BODY TEXT=red><CENTER>ab</CENTER><P ALIGN=right>cd<P>ef", 200);
  const LineRec& centred = TextWith("ab").Lines.at(0);
  const LineRec& right = TextWith("cd").Lines.at(0);
  const LineRec& left = TextWith("ef").Lines.at(0);
  // At width 200 the figures fit an "ab" 16 pixels wide: (200 - 16) / 2 = 92 for the centred line,
  // and 200 - 16 = 184, within one pixel, for the right one.
  EXPECT_EQ(centred.DrawX, 92);
  EXPECT_NEAR(right.DrawX, 184, 1);
  EXPECT_EQ(left.DrawX, 0);
  // cd's line lies at least one line height plus 14 below ab's.
  EXPECT_GE(right.DrawY, centred.DrawY + LayoutFixture::LineHeight + 14);  // the paragraph space
  // A pixel just inside each line is the body's red, and one just before it is white.
  EXPECT_EQ(Pixel(93, centred.DrawY + 6), cl::clRed);
  EXPECT_EQ(Pixel(90, centred.DrawY + 6), cl::clWhite);
  EXPECT_EQ(Pixel(185, right.DrawY + 6), cl::clRed);
  EXPECT_EQ(Pixel(182, right.DrawY + 6), cl::clWhite);
  EXPECT_EQ(Pixel(1, left.DrawY + 6), cl::clRed);
}

TEST_F(DrawnDocumentTest, ListItemsAreIndentedWithTheirMarkers) {
  Draw("<UL><LI>a</UL><OL><LI>b</OL><UL PLAIN><LI>c</UL>");
  for (const char* text : {"a", "b", "c"}) {
    const LineRec& line = TextWith(text).Lines.at(0);
    // All three item texts start at x 35, whatever their marker.
    EXPECT_EQ(line.DrawX, 35) << text;
    EXPECT_EQ(Pixel(36, line.DrawY + 6), cl::clBlack) << text;
  }
  // Everything left of the text is the marker: not white.
  const int bullet = 34 * 16 - Count(cl::clWhite, 0, TextWith("a").Lines[0].DrawY, 34, TextWith("a").Lines[0].DrawY + 16);
  const int number = 34 * 16 - Count(cl::clWhite, 0, TextWith("b").Lines[0].DrawY, 34, TextWith("b").Lines[0].DrawY + 16);
  const int none = 34 * 16 - Count(cl::clWhite, 0, TextWith("c").Lines[0].DrawY, 34, TextWith("c").Lines[0].DrawY + 16);
  EXPECT_GT(bullet, 0);
  EXPECT_GT(number, 0);
  EXPECT_EQ(none, 0);
}

TEST_F(DrawnDocumentTest, ARuleIsDrawnAcrossTheWidth) {
  Draw("a<HR COLOR=blue SIZE=4>b", 300);
  const TSectionBase* rule = nullptr;
  for (const auto& s : f.root)
    if (dynamic_cast<const THorzLine*>(s.get())) rule = s.get();
  ASSERT_NE(rule, nullptr);
  // y is a row inside the 4-pixel rule, found from its placed top and the space around it.
  const int y = rule->PlacedY + (rule->FlowHeight - 4) / 2 + 1;
  // The rule covers x 12 and 150 but not 5 or 295 near the edges.
  EXPECT_EQ(Pixel(150, y), cl::clBlue);
  EXPECT_EQ(Pixel(12, y), cl::clBlue);
  EXPECT_EQ(Pixel(5, y), cl::clWhite);
  EXPECT_EQ(Pixel(295, y), cl::clWhite);
  // a is placed above the rule and b below it.
  EXPECT_LT(TextWith("a").Lines[0].DrawY, rule->PlacedY);
  EXPECT_GE(TextWith("b").Lines[0].DrawY, rule->PlacedY + rule->FlowHeight);
}

TEST_F(DrawnDocumentTest, TableCellsShowTheirBackgroundAndText) {
  Draw("<TABLE BORDER=1 CELLPADDING=4><TR><TD BGCOLOR=#00FF00>xx</TD><TD>y</TD></TR></TABLE>");
  const auto* table = dynamic_cast<const ThtmlTable*>(f.root[1]);
  ASSERT_NE(table, nullptr);
  // More than 100 lime pixels show that the cell's background is drawn.
  EXPECT_GT(Count(cl::clLime, 0, 0, 300, 100), 100);
  // The text of the first cell stands on the green.
  const TSection* xx = nullptr;
  for (const auto& s : *table->Rows[0]->Cells[0]->Cell)
    if (const auto* t = dynamic_cast<const TSection*>(s.get()); t && !t->Buff.empty()) xx = t;
  ASSERT_NE(xx, nullptr);
  const LineRec& line = xx->Lines.at(0);
  EXPECT_EQ(Pixel(line.DrawX + 1, line.DrawY + 6), cl::clBlack);
  // Two pixels left of the text lie in the cell padding, which is still green.
  EXPECT_EQ(Pixel(line.DrawX - 2, line.DrawY + 6), cl::clLime);
}

TEST_F(DrawnDocumentTest, PreformattedLinesDoNotWrap) {
  const std::string line(100, 'm');
  // At width 200 the 100-character line stays one line of length 100, and next is placed below it.
  Draw("<PRE>" + line + "\nnext</PRE>", 200);
  const TSection& first = TextWith("mmm");
  ASSERT_EQ(first.Lines.size(), 1u);
  EXPECT_EQ(first.Lines[0].Ln, 100);
  EXPECT_GT(TextWith("next").Lines.at(0).DrawY, first.Lines[0].DrawY);
}

}  // namespace

namespace {

TEST_F(HtmlParserTest, TheViewersParseStepReachesTheEntryPoints) {
  std::string meta, include;
  TParseRequest request;
  request.Document = &f.root;
  request.NameList = &names;
  request.Source = TParseRequest::FromBuffer;
  const std::string html = "<TITLE>t</TITLE><BASE HREF=b TARGET=g><META NAME=n CONTENT=c><!--#inc a=1-->z";
  // With FromBuffer the buffer goes through ParseDocument, and the request's callbacks stand in
  // for the parse options.
  request.Buffer = html;
  request.OnMeta = [&](const std::string& e, const std::string& n, const std::string& c) { meta = e + n + c; };
  // The include handler gets the comment's command and parameters and returns markup in buffer.
  // That markup is parsed in the comment's place, so "inc" joins z as "incz".
  request.OnInclude = [&](cl::TObject*, const std::string& command, cl::TStrings* params, std::string& buffer) {
    include = command + params->Text();
    buffer = "<B>inc</B>";
  };
  const TParseResult parsed = ParseDocument(request);
  EXPECT_EQ(parsed.Title, "t");
  EXPECT_EQ(parsed.Base, "b");
  EXPECT_EQ(parsed.BaseTarget, "g");
  EXPECT_EQ(meta, "nc");
  // Only the first three characters, the command, are checked.
  EXPECT_EQ(include.substr(0, 3), "inc");
  EXPECT_EQ(Texts().back()->Buff, "incz");

  LayoutFixture text;
  request.Document = &text.root;
  // ftText makes the same request parse as plain text, so the tags stay literal.
  request.Kind = ftText;
  const std::string plain = "<B>x</B>\nline";
  request.Buffer = plain;
  ParseDocument(request);
  const std::vector<std::string> lines = PlainLines(text.root);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "<B>x</B>");
  EXPECT_EQ(lines[1], "line");
}

}  // namespace

}  // namespace html
