/*
 * Drives FrameParse and IsFrameDocument, which read a document from a file, buffer, string list or
 * stream and, when a FRAMESET comes before any body content, call a TFrameSetBuilder for each set
 * and frame. TRecordingSet implements the builder by appending to one shared log string, so a
 * whole tree reads as a single line in call order; the child sets it creates write to the same log
 * and are owned by their parent. Other checks look at the head data gathered in TFrameDocumentInfo
 * and at the meta, sound, script and include handlers the parse calls.
 */
#include "html/frames/frame_parse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/in_out_error.h"
#include "platform/core/memory_stream.h"
#include "platform/core/test_support/temp_directory.h"

namespace html {

namespace {

// Writes the tree as the parser builds it: "[ROWS|COLS ...]" for a set,
// "f:SRC" for a frame, "/" for the end of a set.
class TRecordingSet : public TFrameSetBuilder {
 public:
  // log_ is held by reference, so the string must outlive the recording set and all its children.
  explicit TRecordingSet(std::string& log) : log_(log) {}

  // Opens a set in the log; the closing "]" comes from EndFrameSet, so a set without ROWS or COLS
  // logs as "[" alone and a set that is never ended leaves its bracket open.
  void ParseFrameDimensions(const TAttributeList& attributes) override {
    const TAttribute* rows = FindAttribute(attributes, RowsSy);
    const TAttribute* cols = FindAttribute(attributes, ColsSy);
    log_ += "[";
    if (rows) log_ += "R=" + rows->StrValue;
    if (cols) log_ += "C=" + cols->StrValue;
  }
  TFrameSetBuilder& AddChildSet() override {
    // Children sit in unique_ptrs, so each returned reference stays valid as the vector grows.
    children_.push_back(std::make_unique<TRecordingSet>(log_));
    return *children_.back();
  }
  void AddFrame(const TAttributeList& attributes, const std::string& fileName,
                const TFrameDocumentInfo&) override {
    const TAttribute* src = FindAttribute(attributes, SrcSy);
    log_ += " f:" + (src ? src->StrValue : std::string("-"));
    // The name passed here is that of the document being parsed, not the frame's source.
    lastFileName = fileName;
  }
  void EndFrameSet(const TFrameDocumentInfo& info) override {
    log_ += "]";
    // Taken at the end of the set, so it holds the title read by then.
    lastTitle = info.Title;
  }

  std::string lastFileName;
  std::string lastTitle;

 private:
  std::string& log_;
  std::vector<std::unique_ptr<TRecordingSet>> children_;
};

TDocumentSource Buffer(const std::string& text) {
  return TDocumentSource::FromBuffer(text.data(), static_cast<std::int32_t>(text.size()));
}

class TTempFile {
 public:
  // dir_ is declared before name_, so the directory exists when Write runs; both go away with the
  // TTempFile.
  explicit TTempFile(const std::string& content) : name_(dir_.Write("document", content)) {}
  const std::string& Name() const { return name_; }

 private:
  const cl::testing::TempDirectory dir_;
  const std::string name_;
};

TEST(FrameParse, FrameDocumentIsOneWhoseFrameSetComesBeforeBodyContent) {
  struct Case {
    const char* input;
    bool frames;
  };
  // A title, META, plain text, B, A or SCRIPT may come before the FRAMESET; P, BODY, H1, IMG or
  // TABLE first makes an ordinary document, a FRAMESET inside a SCRIPT doesn't count, and empty
  // input has none.
  const Case cases[] = {
      {"<TITLE>t</TITLE><META NAME=x CONTENT=y>some text<FRAMESET ROWS=*><FRAME></FRAMESET>", true},
      {"<HTML><HEAD></HEAD><FRAMESET>", true},
      {"<P><FRAMESET ROWS=*>", false},
      {"<BODY><FRAMESET>", false},
      {"<H1>x</H1><FRAMESET>", false},
      {"<IMG SRC=a.gif><FRAMESET>", false},
      {"<TABLE><FRAMESET>", false},
      {"<B>bold</B><A HREF=x>link</A><FRAMESET>", true},
      {"<SCRIPT>document.write('<P>')</SCRIPT><FRAMESET>", true},
      {"<SCRIPT><FRAMESET></SCRIPT><P>", false},
      {"plain text only", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFrameDocument(Buffer(c.input), {}), c.frames) << c.input;
}

TEST(FrameParse, NestedSetsAreBuiltInDocumentOrder) {
  const std::string doc =
      "<FRAMESET ROWS=\"50%,*\"><FRAME SRC=a.htm><FRAMESET COLS=\"1*,2*\"><FRAME SRC=b.htm>"
      "<FRAME SRC=c.htm></FRAMESET></FRAMESET>";
  std::string log;
  TRecordingSet set(log);
  TFrameDocumentInfo info;
  EXPECT_TRUE(FrameParse(Buffer(doc), set, {}, "C:\\docs\\top.htm", info));
  // The inner set logs inside the outer brackets because it is opened and ended before the outer
  // set ends.
  EXPECT_EQ(log, "[R=50%,* f:a.htm[C=1*,2* f:b.htm f:c.htm]]");
  // a.htm is the last frame added to the top set, and it was given the parsed document's name as
  // passed in.
  EXPECT_EQ(set.lastFileName, "C:\\docs\\top.htm");
}

TEST(FrameParse, NoFramesContentAndScriptsHideNoFrames) {
  struct Case {
    const char* input;
    const char* tree;
  };
  // Everything between NOFRAMES and its end tag is skipped, FRAME tags included.
  const Case cases[] = {
      {"<FRAMESET ROWS=*,*><NOFRAMES><FRAME SRC=hidden.htm><P>old</NOFRAMES><FRAME SRC=a.htm></FRAMESET>",
       "[R=*,* f:a.htm]"},
      {"<NOFRAMES><FRAMESET><FRAME SRC=x></NOFRAMES><FRAMESET><FRAME SRC=y></FRAMESET>", "[ f:y]"},
      {"<FRAMESET COLS=*,*><FRAME SRC=a.htm><SCRIPT>x='<FRAME SRC=s>'</SCRIPT><FRAME SRC=b.htm></FRAMESET>",
       "[C=*,* f:a.htm f:b.htm]"},
      // A second top-level set goes into the same set.
      {"<FRAMESET ROWS=*><FRAME SRC=a></FRAMESET><FRAMESET COLS=*><FRAME SRC=b></FRAMESET>",
       "[R=* f:a][C=* f:b]"},
      // Input that ends inside the set still ends it.
      {"<FRAMESET ROWS=*,*><FRAME SRC=a><FRAMESET><FRAME SRC=b>", "[R=*,* f:a[ f:b]]"},
      // Body content ends the parse.
      {"<FRAMESET><FRAME SRC=a></FRAMESET><BODY><FRAMESET><FRAME SRC=z></FRAMESET>", "[ f:a]"},
  };
  for (const Case& c : cases) {
    std::string log;
    TRecordingSet set(log);
    TFrameDocumentInfo info;
    EXPECT_TRUE(FrameParse(Buffer(c.input), set, {}, "f.htm", info)) << c.input;
    EXPECT_EQ(log, c.tree) << c.input;
  }
}

TEST(FrameParse, HeadElementsReachInfoAndHandlers) {
  const std::string doc =
      "<TITLE>Brannik &amp; co</TITLE><BASE HREF=\"C:\\web\\\" TARGET=main>"
      "<META HTTP-EQUIV=Refresh CONTENT=\"5;url=next.htm\"><BGSOUND SRC=a.wav LOOP=3>"
      "<SCRIPT LANGUAGE=js>a=1\r\nb=2</SCRIPT><FRAMESET><FRAME SRC=a></FRAMESET>";
  std::vector<std::string> calls;
  cl::TObject viewer;
  cl::TObject frameSet;
  TFrameParseHandlers handlers;
  handlers.Sender = &viewer;
  handlers.MetaSender = &frameSet;
  // A META with HTTP-EQUIV passes the equiv with an empty name; the meta handler gets MetaSender
  // while the sound and script handlers get Sender.
  handlers.Meta = [&](cl::TObject* sender, const std::string& eqv, const std::string& name,
                      const std::string& content) {
    EXPECT_EQ(sender, &frameSet);
    calls.push_back("meta " + eqv + "|" + name + "|" + content);
  };
  handlers.Sound = [&](cl::TObject* sender, const std::string& src, std::int32_t loops, bool terminate) {
    EXPECT_EQ(sender, &viewer);
    calls.push_back("sound " + src + " " + std::to_string(loops) + (terminate ? " stop" : ""));
  };
  handlers.Script = [&](cl::TObject* sender, const std::string& language, const std::string& script) {
    EXPECT_EQ(sender, &viewer);
    calls.push_back("script " + language + ":" + script);
  };
  std::string log;
  TRecordingSet set(log);
  TFrameDocumentInfo info;
  EXPECT_TRUE(FrameParse(Buffer(doc), set, handlers, "f.htm", info));
  EXPECT_EQ(info.Title, "Brannik & co");
  EXPECT_EQ(set.lastTitle, "Brannik & co");
  EXPECT_EQ(info.BaseHref, "C:\\web\\");
  EXPECT_EQ(info.BaseTarget, "main");
  // Calls come in document order; LOOP=3 gives three loops without a stop, and the script text
  // keeps its CR LF.
  EXPECT_EQ(calls, (std::vector<std::string>{"meta Refresh||5;url=next.htm", "sound a.wav 3",
                                             "script js:a=1\r\nb=2"}));
  EXPECT_EQ(log, "[ f:a]");
}

TEST(FrameParse, DocumentWithoutFrameSetParsesNothing) {
  std::string log;
  TRecordingSet set(log);
  TFrameDocumentInfo info;
  // Without a frame set nothing is built and the result is false, but the title read before the
  // body still reaches info.
  EXPECT_FALSE(FrameParse(Buffer("<TITLE>x</TITLE><P>text"), set, {}, "f.htm", info));
  EXPECT_EQ(log, "");
  EXPECT_EQ(info.Title, "x");
}

TEST(FrameParse, EverySourceKindReadsTheSameDocument) {
  const std::string doc = "<TITLE>t</TITLE>\r\n<FRAMESET COLS=\"30%,*\">\r\n<FRAME SRC=a.htm>\r\n"
                          "<FRAME SRC=b.htm>\r\n</FRAMESET>\r\n";
  const TTempFile file(doc);
  cl::TMemoryStream stream;
  stream.WriteBuffer(doc.data(), static_cast<std::int32_t>(doc.size()));  // left at its end: read from the start
  cl::TStringList lines;
  lines.SetText(doc);
  // The same text from four kinds of source must give the same tree.
  const TDocumentSource sources[] = {TDocumentSource::File(file.Name()), Buffer(doc),
                                     TDocumentSource::FromStrings(lines), TDocumentSource::FromStream(stream)};
  for (const TDocumentSource& source : sources) {
    // IsFrameDocument reads each source before FrameParse reads it again, so every kind, the
    // stream included, is read twice from its start.
    EXPECT_TRUE(IsFrameDocument(source, {})) << int(source.Kind);
    std::string log;
    TRecordingSet set(log);
    TFrameDocumentInfo info;
    EXPECT_TRUE(FrameParse(source, set, {}, "f.htm", info)) << int(source.Kind);
    EXPECT_EQ(log, "[C=30%,* f:a.htm f:b.htm]") << int(source.Kind);
  }
}

TEST(FrameParse, FailuresKeepWhatWasBuiltAndOnlyMissingFilesRaise) {
  // "<!" without its end is the tokenizer's parse error.
  const std::string broken = "<FRAMESET><FRAME SRC=a></FRAMESET> text <!-- never closed";
  const TTempFile file(broken);
  for (const TDocumentSource& source : {Buffer(broken), TDocumentSource::File(file.Name())}) {
    std::string log;
    TRecordingSet set(log);
    TFrameDocumentInfo info;
    // The tokenizer error ends the parse, yet the set finished before it stays and the result is
    // still true.
    EXPECT_TRUE(FrameParse(source, set, {}, "f.htm", info));
    EXPECT_EQ(log, "[ f:a]");
    EXPECT_FALSE(IsFrameDocument(TDocumentSource::FromBuffer("<!-- x", 6), {}));
  }
  // A handler that fails in the middle of a set: the set was never finished.
  TFrameParseHandlers failing;
  failing.Script = [](cl::TObject*, const std::string&, const std::string&) {
    throw cl::Exception("script failed");
  };
  std::string log;
  TRecordingSet set(log);
  TFrameDocumentInfo info;
  const std::string doc = "<FRAMESET><FRAME SRC=a><SCRIPT>x</SCRIPT><FRAME SRC=b></FRAMESET>";
  // From a buffer the handler's exception is caught and the result is false; the log lacks the
  // closing bracket of the set the script stood in.
  EXPECT_FALSE(FrameParse(Buffer(doc), set, failing, "f.htm", info));
  EXPECT_EQ(log, "[ f:a");
  const TTempFile scripted(doc);
  // Read from a file, the same exception reaches the caller; the cast discards the result inside
  // EXPECT_THROW.
  EXPECT_THROW(static_cast<void>(FrameParse(TDocumentSource::File(scripted.Name()), set, failing, "f.htm", info)),
               cl::Exception);

  const cl::testing::TempDirectory dir;
  // The parent folder doesn't exist, so the file can't be opened.
  const std::string missing = dir / "no_such_dir/none.htm";
  EXPECT_THROW(IsFrameDocument(TDocumentSource::File(missing), {}), cl::EInOutError);
  EXPECT_THROW(static_cast<void>(FrameParse(TDocumentSource::File(missing), set, {}, "f", info)), cl::EInOutError);
}

TEST(FrameParse, IncludesAreReadInPlaceOfTheirComment) {
  TFrameParseHandlers handlers;
  // Only the "frames" command yields text; any other gives an empty string.
  handlers.Include = [](cl::TObject*, const std::string& command, cl::TStrings&) {
    return command == "frames" ? std::string("<FRAMESET><FRAME SRC=inc.htm></FRAMESET>") : std::string();
  };
  const std::string doc = "<!--#frames-->";
  // The include is expanded before the frame test, so a document that is only an include comment
  // counts as a frame document.
  EXPECT_TRUE(IsFrameDocument(Buffer(doc), handlers));
  std::string log;
  TRecordingSet set(log);
  TFrameDocumentInfo info;
  EXPECT_TRUE(FrameParse(Buffer(doc), set, handlers, "f.htm", info));
  EXPECT_EQ(log, "[ f:inc.htm]");
}

}  // namespace

}  // namespace html
