/*
 * Tests for the HTML tokenizer that feed it inputs and compare the tokens it gives with expected
 * lists. The shared table runs through the buffer, file and stream sources, and also through the
 * string-list source, whose result must match the buffer source. Other tests cover single
 * features: preformatted line ends, reads across 250-byte stream blocks and the 2000-byte file
 * buffer, the attribute list, include comments, and the text-area and script readers. Each test
 * opens a source and sets any flags before Start or GetCh reads the first character, then calls
 * Next or one of the special readers.
 */
#include "html/parse/html_tokenizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "html/parse/document_file.h"
#include "platform/core/in_out_error.h"
#include "platform/core/memory_stream.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/watchdog.h"
#include "tokenizer_harness.h"

namespace html {

namespace {

// One table row. The name labels a failure, the input is tokenized whole, and the expected tokens
// must match in order, ending with eof.
struct Case {
  const char* name;
  std::string input;
  std::vector<Tok> expected;
};

// The end-of-document token. Every expected list in this file ends with it.
const Tok eof{EofSy, "", {}};

// Built once on first call as a function-local static, so the two table-driven tests share one
// copy.
const std::vector<Case>& Cases() {
  // Some worked cases. 250 x's come out as runs of 100, 100 and 50. "&#1234567" keeps only six
  // digits in the reference text, and the seventh starts the next token. "&abcdefgh" ends the name
  // after seven letters, so "h" is separate. In the expected attribute strings, the code comes
  // before "=", the value after it, and after "/" the number read from the value ("50%" gives 50,
  // "5px" gives 0).
  static const std::vector<Case> cases = {
      {"named entities split text", "a&lt;b",
       {{TextSy, "a", {}}, {TextSy, "<", {}}, {TextSy, "b", {}}, eof}},
      {"entity names are case-sensitive", "&LT;", {{TextSy, "&LT;", {}}, eof}},
      {"numeric references", "&#65;|&#9;|&#8;|&#300;|&#1234567",
       {{TextSy, "A", {}}, {TextSy, "|", {}}, {TextSy, " ", {}}, {TextSy, "|", {}},
        {TextSy, "&#8;", {}}, {TextSy, "|", {}}, {TextSy, "&#300;", {}}, {TextSy, "|", {}},
        {TextSy, "&#123456", {}}, {TextSy, "7", {}}, eof}},
      {"entity without semicolon, unknown and over-long names", "&nbsp x&copyx;&abcdefgh& b",
       {{TextSy, "\xa0", {}}, {TextSy, " x", {}}, {TextSy, "&copyx;", {}},
        {TextSy, "&abcdefg", {}}, {TextSy, "h", {}}, {TextSy, "&", {}}, {TextSy, " b", {}}, eof}},
      {"entities come out in code page 1250",
       "&eacute;&Agrave;&szlig;&yuml;&sup2;&times;&quot;&amp;&#233;&#200;&#150;",
       {{TextSy, "\xe9", {}}, {TextSy, "?", {}}, {TextSy, "\xdf", {}}, {TextSy, "?", {}},
        {TextSy, "?", {}}, {TextSy, "\xd7", {}}, {TextSy, "\"", {}}, {TextSy, "&", {}},
        {TextSy, "\xe9", {}}, {TextSy, "?", {}}, {TextSy, "\x96", {}}, eof}},
      {"references to characters that code page 1250 holds",
       "&rsquo;&ndash;&mdash;&hellip;&euro;&trade;&Scaron;&bdquo;&bull;&#8211;&#x27;&#X2014;&#x41&#x9;",
       {{TextSy, "\x92", {}}, {TextSy, "\x96", {}}, {TextSy, "\x97", {}}, {TextSy, "\x85", {}},
        {TextSy, "\x80", {}}, {TextSy, "\x99", {}}, {TextSy, "\x8a", {}}, {TextSy, "\x84", {}},
        {TextSy, "\x95", {}}, {TextSy, "\x96", {}}, {TextSy, "'", {}}, {TextSy, "\x97", {}},
        {TextSy, "A", {}}, {TextSy, " ", {}}, eof}},
      {"references to characters it lacks stay as written",
       "&ge;&alpha;&OElig;&#8805;&#x3b1;&#x8;&#xA5;&Rsquo;",
       {{TextSy, "&ge;", {}}, {TextSy, "&alpha;", {}}, {TextSy, "&OElig;", {}}, {TextSy, "&#8805;", {}},
        {TextSy, "&#x3b1;", {}}, {TextSy, "&#x8;", {}}, {TextSy, "?", {}}, {TextSy, "&Rsquo;", {}}, eof}},
      {"malformed hexadecimal references",
       "&#x;&#xg|&#X1234567|&thetasym;",
       {{TextSy, "&#x;", {}}, {TextSy, "&#x", {}}, {TextSy, "g|", {}}, {TextSy, "&#X123456", {}},
        {TextSy, "7|", {}}, {TextSy, "&thetasy", {}}, {TextSy, "m;", {}}, eof}},
      {"heading level and attribute", "<H2 ALIGN=center>x",
       {{HSy, "h2", {"66=center/0"}}, {TextSy, "x", {}}, eof}},
      {"heading without a valid level", "<h7>", {{HSy, "h0", {}}, eof}},
      {"end tag of a tag without end symbol", "</BR>", {{UnknownTagSy, "", {}}, eof}},
      {"a < before no letter is text", "<3>",
       {{TextSy, "<", {}}, {TextSy, "3>", {}}, eof}},
      {"bare border and percentages", "<TABLE BORDER><TD WIDTH=\"50%\"><TD width=50%>",
       {{TableSy, "", {"85=/1"}}, {TDSy, "", {"89=50%/50"}}, {TDSy, "", {"89=50%/50"}}, eof}},
      {"attributes after a stray slash are skipped", "<IMG SRC=a.gif / ALT=x>",
       {{ImageSy, "", {"64=a.gif/0"}}, eof}},
      {"number reader stops at percent", "<FRAMESET ROWS=50%,*>",
       {{FrameSetSy, "", {"109=50%/50"}}, eof}},
      {"quoted values, entities, unknown names",
       "<A HREF=\"x&amp;y\" TARGET='_top' onclick=go() NAME = \"  n  \" class=z data-x>",
       {{ASy, "", {"62=x&y/0", "145=_top/0", "166=go()/0", "63=n/0", "59=z/0", "59=/0"}}, eof}},
      {"signed and unit numbers", "<FONT SIZE=+2 COLOR=#FF0000><HR WIDTH=5px SIZE=-1>",
       {{FontSy, "", {"104=+2/2", "118=#FF0000/0"}}, {HRSy, "", {"89=5px/0", "104=-1/-1"}}, eof}},
      {"quoted values drop line ends and keep >", "<IMG ALT=\"a\r\nb\" SRC='c>d'>",
       {{ImageSy, "", {"65=ab/0", "64=c>d/0"}}, eof}},
      {"unterminated quote runs to the end", "<IMG ALT=\"abc", {{ImageSy, "", {"65=abc/0"}}, eof}},
      {"comments vanish inside text", "a<!-- x -- >b<!---->c<!DOCTYPE html>d<!-- a-b -->e",
       {{TextSy, "abcde", {}}, eof}},
      {"byte 26 ends the document", "ab\x1a<b>cd", {{TextSy, "ab", {}}, eof}},
      {"white space and line ends fold to one blank", "a \r\n\t b\n\rc\rd",
       {{TextSy, "a b c d", {}}, eof}},
      {"> outside a tag is text, control characters are other characters",
       "a>b\x01" "c >= d->e >",
       {{TextSy, "a>b", {}}, {OtherCharSy, "\x01", {}}, {TextSy, "c >= d->e >", {}}, eof}},
      {"a space reference", "a&#32;b&#32;&#32;c",
       {{TextSy, "a", {}}, {TextSy, " ", {}}, {TextSy, "b", {}}, {TextSy, " ", {}}, {TextSy, " ", {}},
        {TextSy, "c", {}}, eof}},
      {"> alone and after a tag", "><B>>x</B>>", {{TextSy, ">", {}}, {BSy, "", {}}, {TextSy, ">x", {}},
                                                 {BEndSy, "", {}}, {TextSy, ">", {}}, eof}},
      {"text runs stop at 100 characters", std::string(250, 'x'),
       {{TextSy, std::string(100, 'x'), {}}, {TextSy, std::string(100, 'x'), {}},
        {TextSy, std::string(50, 'x'), {}}, eof}},
      {"< at the end is text", "a<", {{TextSy, "a", {}}, {TextSy, "<", {}}, eof}},
      {"empty end tag", "</>x", {{UnknownTagSy, "", {}}, {TextSy, "x", {}}, eof}},
      {"only attribute-bearing start tags collect attributes",
       "<B CLASS=x><CENTER ALIGN=left><DIV ALIGN=left></FONT SIZE=2><META NAME=m>",
       {{BSy, "", {}}, {CenterSy, "", {}}, {DivSy, "", {"66=left/0"}}, {FontEndSy, "", {}},
        {MetaSy, "", {"63=m/0"}}, eof}},
      {"tags and end tags", "<HTML><Body BGCOLOR=white></BODY></html><BLINK>",
       {{HtmlSy, "", {}}, {BodySy, "", {"73=white/0"}}, {BodyEndSy, "", {}}, {HtmlEndSy, "", {}},
        {UnknownTagSy, "", {}}, eof}},
      {"entity split across a stream block", std::string(248, 'x') + "&amp;y",
       {{TextSy, std::string(100, 'x'), {}}, {TextSy, std::string(100, 'x'), {}},
        {TextSy, std::string(48, 'x'), {}}, {TextSy, "&", {}}, {TextSy, "y", {}}, eof}},
      {"CR LF split across a stream block", std::string(249, 'x') + "\r\ny",
       {{TextSy, std::string(100, 'x'), {}}, {TextSy, std::string(100, 'x'), {}},
        {TextSy, std::string(49, 'x') + " y", {}}, eof}},
      {"a document of exactly one stream block", std::string(249, 'x') + ">",
       {{TextSy, std::string(100, 'x'), {}}, {TextSy, std::string(100, 'x'), {}},
        {TextSy, std::string(49, 'x') + ">", {}}, eof}},
      {"a tag across a stream block", std::string(245, 'x') + "<a href=\"x y\" target=_top>z",
       {{TextSy, std::string(100, 'x'), {}}, {TextSy, std::string(100, 'x'), {}},
        {TextSy, std::string(45, 'x'), {}}, {ASy, "", {"62=x y/0", "145=_top/0"}}, {TextSy, "z", {}}, eof}},
      {"an over-long tag name is no tag's", "<" + std::string(200, 'b') + " ALT=x>y",
       {{UnknownTagSy, "", {}}, {TextSy, "y", {}}, eof}},
      {"comments vanish inside names and values",
       "<IM<!-- c -->G AL<!---->T=a<!-- c -->b SRC=\"c<!-- d -->e\">",
       {{ImageSy, "", {"65=ab/0", "64=ce/0"}}, eof}},
      {"unquoted values keep & and end at a blank or >", "<IMG ALT=a&amp;b SRC=c>",
       {{ImageSy, "", {"65=a&amp;b/0", "64=c/0"}}, eof}},
      {"empty document", "", {eof}},
  };
  // A reference to the static, so it stays valid for the whole run.
  return cases;
}

// Every case goes through all three byte sources, so block and buffer boundaries on one source
// cannot differ from another. The failure message names the case and the source.
TEST(HtmlTokenizer, ByteSourcesGiveTheTabledTokens) {
  for (const auto& c : Cases())
    for (const Kind kind : {Kind::Buffer, Kind::File, Kind::Stream})
      EXPECT_EQ(TokenizeAs(kind, c.input), c.expected) << c.name << " via " << KindName(kind);
}

// The string-list source must give the same tokens as a buffer holding the text the list itself
// joins from its lines.
TEST(HtmlTokenizer, StringsSourceReadsLinesEndedByCr) {
  for (const auto& c : Cases()) {
    cl::TStringList lines;
    lines.SetText(c.input);
    EXPECT_EQ(TokenizeAs(Kind::Strings, c.input), TokenizeAs(Kind::Buffer, lines.Text())) << c.name;
  }
  // Without folding into the table: "a&amp;" gives "a" and "&", and its line end becomes the blank
  // " ". The next line gives B and then "b ", its own line end folded into the run.
  cl::TStringList lines;
  lines.Add("a&amp;");
  lines.Add("<B>b");
  THtmlTokenizer tokenizer;
  tokenizer.OpenStrings(lines);
  tokenizer.Start();
  EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{TextSy, "a", {}}, {TextSy, "&", {}}, {TextSy, " ", {}},
                                                {BSy, "", {}}, {TextSy, "b ", {}}, eof}));
}

// With InPre, blanks stay as they are and each line end becomes one CR. Tracing the input: "\r\n"
// after "a  " gives "\r", "\n\r" after b gives "\r", the lone "\r" after c and the "\n" after d
// each give "\r", and the two CRs after e stay two.
TEST(HtmlTokenizer, PreformattedTextKeepsBlanksAndOneCrPerLineEnd) {
  const std::string input = "a  \r\nb\n\rc\rd\ne\r\r";
  for (const Kind kind : {Kind::Buffer, Kind::Stream}) {
    THtmlTokenizer tokenizer;
    cl::TMemoryStream stream;
    stream.WriteBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    // The stream is rewound because OpenStream reads from the current position, as the test below
    // shows.
    stream.SetPosition(0);
    // Set before Start so the first token is already read in preformatted mode.
    tokenizer.InPre = true;
    if (kind == Kind::Buffer)
      tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    else
      tokenizer.OpenStream(stream);
    tokenizer.Start();
    EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{TextSy, "a  \rb\rc\rd\re\r\r", {}}, eof})) << KindName(kind);
  }
}

// With 249 x's, the CR is the last byte of the first 250-byte block and the LF is the first byte
// of the next. The pair must still fold to a single "\r".
TEST(HtmlTokenizer, CrLfAcrossAStreamBlockIsOneLineEnd) {
  const std::string input = std::string(249, 'x') + "\r\ny";
  cl::TMemoryStream stream;
  stream.WriteBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  stream.SetPosition(0);
  THtmlTokenizer tokenizer;
  tokenizer.InPre = true;
  tokenizer.OpenStream(stream);
  tokenizer.Start();
  const auto tokens = Drain(tokenizer);
  // Four tokens: runs of 100, 100 and 49 x's plus "\ry", then eof. The assertion keeps the index
  // below in range.
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[2].text, std::string(49, 'x') + "\ry");
}

TEST(HtmlTokenizer, LineEndsAndEntitiesAcrossEveryBlockBoundaryComeOutWhole) {
  // Around the 250-byte stream blocks and the 2000-byte file buffer.
  for (const std::size_t at : {249u, 250u, 499u, 1999u, 2000u}) {
    for (const char* tail : {"\r\ny", "\n\ry", "&eacute;y"}) {
      const std::string input = std::string(at, 'x') + tail;
      // Line-end tails fold to one CR, and the entity tail gives the same byte the table expects
      // for &eacute;.
      const std::string expected = std::string(at, 'x') + (tail[0] == '&' ? "\xe9y" : "\ry");
      for (const Kind kind : {Kind::Buffer, Kind::File, Kind::Stream}) {
        THtmlTokenizer tokenizer;
        cl::TMemoryStream stream;
        stream.WriteBuffer(input.data(), static_cast<std::int32_t>(input.size()));
        stream.SetPosition(0);
        // A fresh temporary file per pass; it is written for every source but only opened for the
        // file kind.
        const cl::testing::TempDirectory temp;
        const std::string name = temp.Write("blocks", input);
        tokenizer.InPre = true;
        if (kind == Kind::Buffer) tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
        if (kind == Kind::File) tokenizer.OpenFile(name);
        if (kind == Kind::Stream) tokenizer.OpenStream(stream);
        tokenizer.Start();
        std::string text;
        // The token texts are joined so the check ignores where the 100-character runs split.
        for (const auto& tok : Drain(tokenizer)) text += tok.text;
        tokenizer.Close();
        EXPECT_EQ(text, expected) << at << " via " << KindName(kind);
      }
    }
  }
}

// Position 4 skips "junk", so the first token is the B tag.
TEST(HtmlTokenizer, StreamIsReadFromItsCurrentPosition) {
  cl::TMemoryStream stream;
  stream.WriteBuffer("junk<b>abc", 10);
  stream.SetPosition(4);
  THtmlTokenizer tokenizer;
  tokenizer.OpenStream(stream);
  tokenizer.Start();
  EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{BSy, "", {}}, {TextSy, "abc", {}}, eof}));
}

// P collects ALIGN, while B and the end tag of P collect nothing and leave the list as it was. All
// three tokens therefore show the single "left" attribute.
TEST(HtmlTokenizer, OtherTagsKeepTheLastAttributeList) {
  const std::string input = "<P ALIGN=left><B CLASS=x></P>t";
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  // Each pass checks the current token and then Next advances, so the loop covers P, B and /P and
  // leaves the text token current.
  for (int i = 0; i < 3; ++i, tokenizer.Next()) {
    ASSERT_EQ(tokenizer.AttributeList().Count(), 1) << i;
    EXPECT_EQ(tokenizer.AttributeList()[0]->StrValue, "left");
  }
  EXPECT_EQ(tokenizer.CurrentSymbol(), TextSy);
  // TakeAttributeList moves the list out and leaves the tokenizer's list empty.
  const TAttributeList kept = tokenizer.TakeAttributeList();
  EXPECT_EQ(kept.Count(), 1);
  EXPECT_EQ(tokenizer.AttributeList().Count(), 0);
}

// A BR token clears ParagraphSpaceAdded, and a B token leaves it set.
TEST(HtmlTokenizer, ParagraphSpaceIsClearedOnlyByTokensThatTakeIt) {
  const std::string input = "<B><BR>";
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  // Set after Start, because Start already read the first token, and only the token read by the
  // next call must act on it.
  tokenizer.ParagraphSpaceAdded = true;
  tokenizer.Next();  // BR
  EXPECT_FALSE(tokenizer.ParagraphSpaceAdded);
  const std::string bold = "<I><B>";
  // The same tokenizer is reopened on a second buffer; the flag is set again after the new Start.
  tokenizer.OpenBuffer(bold.data(), static_cast<std::int32_t>(bold.size()));
  tokenizer.Start();
  tokenizer.ParagraphSpaceAdded = true;
  tokenizer.Next();  // B
  EXPECT_TRUE(tokenizer.ParagraphSpaceAdded);
}

TEST(HtmlTokenizer, InputEndingInsideACommentGivesItsTextThenRaises) {
  // What was read before the open comment comes out whole, then EofSy; the
  // error comes with the read past that end.
  enum class Reader { Next, TextArea, Script };
  // Each case names the reader used for every token and whether InPre is on.
  struct Case {
    std::string input;
    Reader reader;
    bool pre;
    std::vector<Tok> expected;
  };
  const std::string run100(100, 'r');
  // Whatever is read before the unclosed "<!--" or "<!" comes out whole, including a full run of
  // 100 and an attribute value cut at the comment.
  const Case cases[] = {
      {"<!-- open", Reader::Next, false, {eof}},
      {"x<!DOCTYPE", Reader::Next, false, {{TextSy, "x", {}}, eof}},
      {"a<!-- b -- c", Reader::Next, false, {{TextSy, "a", {}}, eof}},
      {"<!--#include x=\"y", Reader::Next, false, {eof}},
      {"<B>bold</B> tail words<!-- unclosed", Reader::Next, false,
       {{BSy, "", {}}, {TextSy, "bold", {}}, {BEndSy, "", {}}, {TextSy, " tail words", {}}, eof}},
      {run100 + "s<!-- x", Reader::Next, false, {{TextSy, run100, {}}, {TextSy, "s", {}}, eof}},
      {"pre  kept\r<!DOCTYPE", Reader::Next, true, {{TextSy, "pre  kept\r", {}}, eof}},
      {"<IMG ALT=\"a<!-- x", Reader::Next, false, {{ImageSy, "", {"65=a/0"}}, eof}},
      {"area\rline<!-- x", Reader::TextArea, false,
       {{TextSy, "area", {}}, {EolSy, "", {}}, {TextSy, "line", {}}, eof}},
      {"var a;<!-- x", Reader::Script, false, {{TextSy, "var a;", {}}, eof}},
  };
  for (const auto& c : cases) {
    THtmlTokenizer tokenizer;
    // A handler that returns empty text leaves an include comment as a plain comment, so
    // "<!--#include" behaves like any open comment.
    tokenizer.IncludeHandler = [](cl::TObject*, const std::string&, cl::TStrings&) { return std::string(); };
    tokenizer.InPre = c.pre;
    tokenizer.OpenBuffer(c.input.data(), static_cast<std::int32_t>(c.input.size()));
    auto next = [&] {
      if (c.reader == Reader::TextArea) tokenizer.NextTextAreaToken();
      if (c.reader == Reader::Script) tokenizer.NextScriptToken();
      if (c.reader == Reader::Next) tokenizer.Next();
    };
    // GetCh and the chosen reader stand in for Start, so the first token is also read by that
    // reader.
    tokenizer.GetCh();
    next();
    const std::vector<Tok> tokens = Drain(tokenizer, next);
    EXPECT_EQ(tokens, c.expected) << c.input;
    // The read past EofSy must throw. ADD_FAILURE runs only if it returns normally.
    try {
      next();
      ADD_FAILURE() << c.input;
    } catch (const EParseError& e) {
      EXPECT_EQ(e.Message(), "Open Comment at End of HTML File") << c.input;
    }
  }
}

TEST(HtmlTokenizer, MissingFileRaisesInOutError) {
  // OpenFile itself throws on a path that does not exist, before any token is read.
  THtmlTokenizer tokenizer;
  EXPECT_THROW(tokenizer.OpenFile("/nonexistent/brannik/none.htm"), cl::EInOutError);
}

// A FIFO whose writer never stops ends at the bound, with every byte read
// before it given as text.
TEST(HtmlTokenizer, AFileThatNeverEndsEndsAtTheDocumentBound) {
  const cl::testing::TempDirectory temp;
  const cl::testing::EndlessFifo fifo(temp.Path() / "endless.htm", std::string(4096, 'x'));
  const cl::testing::Watchdog watchdog("a tokenizer on a FIFO without end", 120, 1024);
  THtmlTokenizer tokenizer;
  tokenizer.OpenFile(fifo.Path().string());
  tokenizer.Start();
  // The sum of token text lengths must equal DocumentByteLimit exactly, so no byte before the
  // bound is lost or added. The input is all x's, so every token must be text.
  std::uint64_t bytes = 0;
  bool onlyText = true;
  for (; tokenizer.CurrentSymbol() != EofSy; tokenizer.Next()) {
    onlyText = onlyText && tokenizer.CurrentSymbol() == TextSy;
    bytes += tokenizer.TokenText().size();
  }
  EXPECT_TRUE(onlyText);
  EXPECT_EQ(bytes, DocumentByteLimit);
}

// The handler's returned text is tokenized where the include comment stood. The "<!--#nested-->"
// inside that text is dropped like a plain comment, so "inc" and "!" join into one run.
TEST(HtmlTokenizer, IncludeTextIsReadInPlaceOfTheComment) {
  THtmlTokenizer tokenizer;
  cl::TObject viewer;
  std::string command;
  std::vector<std::string> params;
  cl::TObject* sender = nullptr;
  int calls = 0;
  tokenizer.IncludeSender = &viewer;
  tokenizer.IncludeHandler = [&](cl::TObject* from, const std::string& cmd, cl::TStrings& list) {
    ++calls;
    sender = from;
    command = cmd;
    params.clear();
    for (int i = 0; i < list.Count(); ++i) params.push_back(list[i]);
    return std::string("<B>inc<!--#nested-->!</B>");
  };
  const std::string input = "a<!--#include file=\"x.htm\" virtual=y -->b";
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{TextSy, "a", {}}, {BSy, "", {}}, {TextSy, "inc!", {}},
                                                {BEndSy, "", {}}, {TextSy, "b", {}}, eof}));
  EXPECT_EQ(calls, 1);  // includes do not nest
  EXPECT_EQ(sender, &viewer);
  EXPECT_EQ(command, "include");
  // Parameter names come back upper-cased with their values quoted: virtual=y becomes VIRTUAL="y".
  EXPECT_EQ(params, (std::vector<std::string>{"FILE=\"x.htm\"", "VIRTUAL=\"y\""}));
}

// With no handler, or a handler that returns empty text, the include vanishes like a comment, and
// "a" and "b" join into one run "ab".
TEST(HtmlTokenizer, IncludeWithoutHandlerOrTextIsAComment) {
  const std::string input = "a<!--#include x=1-->b";
  for (const bool withHandler : {false, true}) {
    THtmlTokenizer tokenizer;
    if (withHandler)
      tokenizer.IncludeHandler = [](cl::TObject*, const std::string&, cl::TStrings&) { return std::string(); };
    tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    tokenizer.Start();
    EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{TextSy, "ab", {}}, eof}));
  }
}

// Calls the given reader through the member pointer, then records the symbol and text without
// attributes, stopping after EofSy. The current token at entry is not recorded. The guard of 1000
// ends a reader that never reaches EofSy, so the comparison fails instead of hanging.
std::vector<Tok> DrainWith(THtmlTokenizer& tokenizer, void (THtmlTokenizer::*next)()) {
  std::vector<Tok> out;
  for (int guard = 0; guard < 1000; ++guard) {
    (tokenizer.*next)();
    out.push_back({tokenizer.CurrentSymbol(), tokenizer.TokenText(), {}});
    if (tokenizer.CurrentSymbol() == EofSy) break;
  }
  return out;
}

// The unquoted last value ends at "-->", so "n=1-->" gives N="1", not a value with dashes. Each
// echo is replaced by "i", giving "aibic".
TEST(HtmlTokenizer, UnquotedLastIncludeValueEndsAtTheClosingDashes) {
  std::vector<std::string> params;
  THtmlTokenizer tokenizer;
  tokenizer.IncludeHandler = [&](cl::TObject*, const std::string&, cl::TStrings& list) {
    for (int i = 0; i < list.Count(); ++i) params.push_back(list[i]);
    return std::string("i");
  };
  const std::string input = "a<!--#echo n=1-->b<!--#echo v=x-->c";
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  EXPECT_EQ(Drain(tokenizer), (std::vector<Tok>{{TextSy, "aibic", {}}, eof}));
  EXPECT_EQ(params, (std::vector<std::string>{"N=\"1\"", "V=\"x\""}));
}

// After Start the TEXTAREA tag is current. The reader keeps leading blanks, gives EolSy for CR LF,
// reports "<b" as UnknownTagSy with its text, and still decodes entities. The end tag matches in
// mixed case and leaves " >" as text.
TEST(HtmlTokenizer, TextAreaReaderKeepsLinesAndEndsAtItsEndTag) {
  const std::string input = "<TEXTAREA ROWS=3>  line 1\r\n<b>&amp;x</TextArea >";
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  ASSERT_EQ(tokenizer.CurrentSymbol(), TextAreaSy);
  EXPECT_EQ(DrainWith(tokenizer, &THtmlTokenizer::NextTextAreaToken),
            (std::vector<Tok>{{TextSy, "  line 1", {}}, {EolSy, "", {}}, {UnknownTagSy, "<b", {}},
                              {TextSy, ">", {}}, {TextSy, "&", {}}, {TextSy, "x", {}},
                              {TextAreaEndSy, "</TextArea", {}}, {TextSy, " >", {}}, eof}));
}

// The would-be tag "<abc" ends both at the real end of input and at byte 26, which the table shows
// ends a document.
TEST(HtmlTokenizer, TextAreaEndTagCheckStopsAtTheEndOfInput) {
  for (const std::string input : {"<TEXTAREA><abc", "<TEXTAREA><abc\x1a" "def"}) {
    THtmlTokenizer tokenizer;
    tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    tokenizer.Start();
    EXPECT_EQ(DrainWith(tokenizer, &THtmlTokenizer::NextTextAreaToken),
              (std::vector<Tok>{{UnknownTagSy, "<abc", {}}, eof}));
  }
  // A very long would-be tag keeps the token at its capacity.
  const std::string input = "<TEXTAREA><" + std::string(400, 'a');
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  tokenizer.NextTextAreaToken();
  // 400 letters after "<" exceed tokenCapacity, so the token text stops at that capacity.
  EXPECT_EQ(tokenizer.TokenText().size(), THtmlTokenizer::tokenCapacity);
}

// "</SCRIPT" followed by a blank stays an unknown tag with " >" as text. The later "</script>"
// ends the script, and its token text includes the ">".
TEST(HtmlTokenizer, ScriptReaderEndsOnlyAtAnExactEndTag) {
  const std::string input = "<SCRIPT LANGUAGE=x>if (a<b) f();\r\n</SCRIPT ></script>";
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.Start();
  ASSERT_EQ(tokenizer.CurrentSymbol(), ScriptSy);
  // The script tag's first attribute has the LANGUAGE code.
  EXPECT_EQ(tokenizer.AttributeList()[0]->Code, LanguageSy);
  EXPECT_EQ(DrainWith(tokenizer, &THtmlTokenizer::NextScriptToken),
            (std::vector<Tok>{{TextSy, "if (a", {}}, {UnknownTagSy, "<b", {}}, {TextSy, ") f();", {}},
                              {EolSy, "", {}}, {UnknownTagSy, "</SCRIPT", {}}, {TextSy, " >", {}},
                              {ScriptEndSy, "</script>", {}}, eof}));
}

// InScript is set before Start. DrainWith skips the current token, so the first token recorded is
// the one after it. That token is the "<" that opens the comment, kept as text, and it shows the
// comment was not removed.
TEST(HtmlTokenizer, InScriptLeavesCommentsInTheText) {
  const std::string input = "a<!-- b -->";
  THtmlTokenizer tokenizer;
  tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
  tokenizer.InScript = true;
  tokenizer.Start();
  EXPECT_EQ(DrainWith(tokenizer, &THtmlTokenizer::NextScriptToken).front(),
            (Tok{UnknownTagSy, "<", {}}));
}

}  // namespace

}  // namespace html

namespace html {

// Every name of the tag and attribute tables, in either case, gives its code,
// and a name one letter longer or shorter is no name.
TEST(HtmlTokenizer, EveryTagAndAttributeNameGivesItsCode) {
  // Each tag maps to its start-tag code and end-tag code.
  struct Tag {
    const char* name;
    int start, end;  // end -1: its end tag is unknown
  } const tags[] = {
      {"HTML", 0, 10}, {"TITLE", 1, 11}, {"BODY", 2, 12}, {"HEAD", 3, 13}, {"B", 6, 7}, {"I", 8, 9},
      {"H", 15, 16}, {"EM", 17, 18}, {"STRONG", 19, 20}, {"U", 21, 22}, {"CITE", 24, 26}, {"VAR", 25, 27},
      {"TT", 29, 33}, {"CODE", 30, 34}, {"KBD", 31, 35}, {"SAMP", 32, 36}, {"OL", 37, 38}, {"UL", 40, 41},
      {"DIR", 42, 43}, {"MENU", 44, 45}, {"DL", 46, 47}, {"A", 60, 61}, {"ADDRESS", 50, 51},
      {"BLOCKQUOTE", 52, 53}, {"PRE", 54, 55}, {"CENTER", 57, 58}, {"TABLE", 75, 76}, {"TD", 77, 78},
      {"TH", 81, 82}, {"CAPTION", 90, 91}, {"FORM", 99, 100}, {"TEXTAREA", 106, 107}, {"SELECT", 110, 111},
      {"OPTION", 112, 113}, {"FONT", 116, 117}, {"SUB", 122, 123}, {"SUP", 124, 125}, {"BIG", 128, 129},
      {"SMALL", 130, 131}, {"P", 4, 5}, {"MAP", 133, 134}, {"FRAMESET", 142, 143}, {"NOFRAMES", 146, 147},
      {"SCRIPT", 152, 153}, {"DIV", 155, 156}, {"S", 157, 158}, {"STRIKE", 159, 160}, {"TR", 79, 80},
      {"LI", 39, -1}, {"BR", 14, -1}, {"HR", 23, -1}, {"DD", 48, -1}, {"DT", 49, -1}, {"IMG", 56, -1},
      {"BASE", 28, -1}, {"BUTTON", 93, -1}, {"INPUT", 94, -1}, {"SELECTED", 114, -1}, {"BASEFONT", 120, -1},
      {"AREA", 135, -1}, {"FRAME", 144, -1}, {"PAGE", 150, -1}, {"BGSOUND", 164, -1}, {"WRAP", 167, -1},
      {"META", 169, -1},
  };
  // Returns the first token's symbol as an int to compare with the table's plain numbers.
  const auto symbolOf = [](const std::string& input) {
    THtmlTokenizer tokenizer;
    tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    tokenizer.Start();
    return static_cast<int>(tokenizer.CurrentSymbol());
  };
  for (const Tag& tag : tags) {
    std::string lower = tag.name;
    // Every tag name here is capital letters only, so shifting each letter by 'a' - 'A' gives its
    // lower case.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    for (const std::string& name : {std::string(tag.name), lower}) {
      EXPECT_EQ(symbolOf("<" + name + ">"), tag.start) << name;
      EXPECT_EQ(symbolOf("</" + name + ">"), tag.end < 0 ? UnknownTagSy : tag.end) << name;
      // One letter more must match no tag.
      EXPECT_EQ(symbolOf("<" + name + "Q>"), UnknownTagSy) << name;
      if (name.size() > 1) {
        // NE, not UnknownTagSy, because a shortened name can be another tag. "TH" shortened is
        // "H", the heading tag with code 15. Single-letter names are skipped, since removing their
        // letter leaves no name.
        EXPECT_NE(symbolOf("<" + name.substr(1) + ">"), tag.start) << name;
      }
    }
  }
  struct Attribute {
    const char* name;
    int code;
  } const attributes[] = {
      {"HREF", 62}, {"NAME", 63}, {"SRC", 64}, {"ALT", 65}, {"ALIGN", 66}, {"TEXT", 70}, {"BGCOLOR", 73},
      {"LINK", 72}, {"BACKGROUND", 74}, {"COLSPAN", 83}, {"ROWSPAN", 84}, {"BORDER", 85}, {"CELLPADDING", 86},
      {"CELLSPACING", 87}, {"VALIGN", 88}, {"WIDTH", 89}, {"START", 92}, {"VALUE", 95}, {"TYPE", 96},
      {"CHECKBOX", 97}, {"RADIO", 98}, {"METHOD", 101}, {"ACTION", 102}, {"CHECKED", 103}, {"SIZE", 104},
      {"MAXLENGTH", 105}, {"COLS", 108}, {"ROWS", 109}, {"MULTIPLE", 115}, {"SELECTED", 114}, {"FACE", 119},
      {"COLOR", 118}, {"TRANSP", 121}, {"CLEAR", 126}, {"ISMAP", 127}, {"BORDERCOLOR", 132}, {"USEMAP", 139},
      {"SHAPE", 136}, {"COORDS", 137}, {"NOHREF", 138}, {"HEIGHT", 140}, {"PLAIN", 141}, {"TARGET", 145},
      {"NORESIZE", 148}, {"SCROLLING", 149}, {"HSPACE", 151}, {"LANGUAGE", 154}, {"FRAMEBORDER", 161},
      {"MARGINWIDTH", 162}, {"MARGINHEIGHT", 163}, {"LOOP", 165}, {"ONCLICK", 166}, {"WRAP", 167},
      {"NOSHADE", 168}, {"HTTP-EQUIV", 170}, {"CONTENT", 171}, {"ENCTYPE", 172},
  };
  // P collects attributes, so each input holds the exact name, the name with S added, and the name
  // without its first letter. For HREF that is HREF=x HREFS=y REF=z. The expression attribute.name
  // + 1 skips the first character.
  for (const Attribute& attribute : attributes) {
    const std::string input = std::string("<P ") + attribute.name + "=x " + attribute.name + "S=y " +
                              (attribute.name + 1) + "=z>";
    THtmlTokenizer tokenizer;
    tokenizer.OpenBuffer(input.data(), static_cast<std::int32_t>(input.size()));
    tokenizer.Start();
    ASSERT_EQ(tokenizer.AttributeList().Count(), 3) << attribute.name;
    EXPECT_EQ(tokenizer.AttributeList()[0]->Code, attribute.code) << attribute.name;
    EXPECT_EQ(tokenizer.AttributeList()[1]->Code, UnknownAttrSy) << attribute.name;
    // The shortened name only has to miss this code. It may still be another attribute.
    EXPECT_NE(tokenizer.AttributeList()[2]->Code, attribute.code) << attribute.name;
  }
}

// The names of markup and of Latin-1 give their characters; the same names
// cut short or run on do not.
TEST(HtmlTokenizer, EveryLatin1EntityNameGivesItsCharacter) {
  // The 96 names are listed in order, so the i-th must give the same character as the numeric
  // reference 160 + i. For example, nbsp matches &#160; and yuml matches &#255;.
  const std::vector<std::string> latin1 = {
      "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
      "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
      "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
      "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
      "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
      "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
      "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
      "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
      "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
      "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
  // The count check makes the indexes cover 160 through 255 exactly.
  ASSERT_EQ(latin1.size(), 96u);
  for (std::size_t i = 0; i < latin1.size(); ++i) {
    EXPECT_EQ(TokenizeAs(Kind::Buffer, "&" + latin1[i] + ";"),
              (std::vector<Tok>{{TextSy, TokenizeAs(Kind::Buffer, "&#" + std::to_string(160 + i) + ";")[0].text, {}},
                                eof}))
        << latin1[i];
    // Only names under six letters get a "q" added. Their run-on form stays below the seven
    // letters at which the table's over-long names are cut.
    if (latin1[i].size() < 6) {
      EXPECT_EQ(TokenizeAs(Kind::Buffer, "&" + latin1[i] + "q;")[0].text, "&" + latin1[i] + "q;") << latin1[i];
    }
  }
  // The four markup names decode, while the cut name "am" and the run-on name "ampx" stay as
  // written.
  EXPECT_EQ(TokenizeAs(Kind::Buffer, "&amp;&lt;&gt;&quot;&am;&ampx;"),
            (std::vector<Tok>{{TextSy, "&", {}}, {TextSy, "<", {}}, {TextSy, ">", {}}, {TextSy, "\"", {}},
                              {TextSy, "&am;", {}}, {TextSy, "&ampx;", {}}, eof}));
}

}  // namespace html
