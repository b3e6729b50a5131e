/*
 * Decides whether an HTML source is a frame document and reads its FRAMESET structure into a
 * TFrameSetBuilder. A TDocumentSource names a file, buffer, string list or stream. TSourceOpener
 * opens the matching tokenizer input and closes it when its scope ends. TFrameReader walks the
 * tokens: ScanForFrameSet only looks for a FRAMESET before body content, while ParseDocument also
 * collects TITLE and BASE into TFrameDocumentInfo and passes scripts, sounds and META tags to the
 * handlers. IsFrameDocument and FrameParse each run their read inside ReadGuarded, which decides
 * by source kind which exceptions reach the caller.
 */
#include "html/frames/frame_parse.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <vector>

#include "html/frames/frame_source.h"
#include "html/parse/document_file.h"

namespace html {

TDocumentSource TDocumentSource::File(std::string fileName) {
  TDocumentSource source;
  source.Kind = SourceFile;
  source.FileName = std::move(fileName);
  return source;
}

TDocumentSource TDocumentSource::FromBuffer(const char* buffer, std::int32_t size) {
  TDocumentSource source;
  source.Kind = SourceBuffer;
  source.Buffer = buffer;
  source.BufferSize = size;
  return source;
}

TDocumentSource TDocumentSource::FromStrings(const cl::TStrings& strings) {
  TDocumentSource source;
  source.Kind = SourceStrings;
  source.Strings = &strings;
  return source;
}

TDocumentSource TDocumentSource::FromStream(cl::TStream& stream) {
  TDocumentSource source;
  source.Kind = SourceStream;
  source.Stream = &stream;
  return source;
}

// Only a file source without Content is read. Pictures and text files are left to be read from
// disk by their one reader. Calling this again on the result reads nothing, because Content is
// then set.
TDocumentSource TDocumentSource::ReadOnce(TDocumentSource source) {
  if (source.Kind == SourceFile && !source.Content && !IsImageFileName(source.FileName) &&
      !IsTextFileName(source.FileName))
    source.Content = std::make_shared<const std::string>(ReadDocumentFile(source.FileName));
  return source;
}

namespace {

// Symbols that start body content: a document that reaches one of them
// before a FRAMESET is no frame document.
bool IsBodySymbol(HtmlSymbol sym) {
  switch (sym) {
    case BodySy: case PSy: case HSy: case HRSy: case OLSy: case ULSy: case DirSy:
    case MenuSy: case DLSy: case AddressSy: case BlockQuoteSy: case PreSy: case ImageSy:
    case TableSy: case FormSy:
      return true;
    default:
      return false;
  }
}

// An absent attribute gives an empty string, so the META handler always receives three strings.
std::string AttributeText(const TAttributeList& attributes, HtmlSymbol code) {
  const TAttribute* attribute = FindAttribute(attributes, code);
  return attribute ? attribute->StrValue : std::string();
}

// Closes the tokenizer's file whichever way the parse ends.
class TSourceOpener {
 public:
  TSourceOpener(THtmlTokenizer& tokenizer, const TDocumentSource& source) : tokenizer_(tokenizer) {
    switch (source.Kind) {
      case SourceFile:
        // When a source was read once (ReadOnce), the tokenizer reads the shared bytes, so the
        // file is not opened a second time.
        if (source.Content)
          tokenizer.OpenBuffer(source.Content->data(), static_cast<std::int32_t>(source.Content->size()));
        else
          tokenizer.OpenFile(source.FileName);
        break;
      case SourceBuffer:
        tokenizer.OpenBuffer(source.Buffer, source.BufferSize);
        break;
      case SourceStrings:
        tokenizer.OpenStrings(*source.Strings);
        break;
      case SourceStream:
        // The stream is rewound because an earlier read, such as the IsFrameDocument scan, may
        // have left it part way through.
        source.Stream->SetPosition(0);
        tokenizer.OpenStream(*source.Stream);
        break;
      default:
        // A throw from the constructor means the destructor never runs, so Close is not called on
        // a tokenizer that was never opened.
        throw cl::Exception("Unsupported document source");
    }
  }
  ~TSourceOpener() { tokenizer_.Close(); }
  TSourceOpener(const TSourceOpener&) = delete;
  TSourceOpener& operator=(const TSourceOpener&) = delete;

 private:
  THtmlTokenizer& tokenizer_;
};

class TFrameReader {
 public:
  TFrameReader(const TFrameParseHandlers& handlers, TFrameDocumentInfo& info)
      : handlers_(handlers), info_(info) {
    // The include handler is set before Start, so included text is tokenized with the document and
    // can bring in the FRAMESET.
    tokenizer_.IncludeHandler = handlers.Include;
    tokenizer_.IncludeSender = handlers.Sender;
  }

  THtmlTokenizer& Tokenizer() { return tokenizer_; }

  // Stops at the first deciding symbol: FRAMESET gives true, while end of input or body content
  // gives false. Scripts are stepped through with the script tokenizer, so markup inside them is
  // not taken for tags.
  bool ScanForFrameSet() {
    tokenizer_.Start();
    for (;;) {
      const HtmlSymbol sym = tokenizer_.CurrentSymbol();
      if (sym == EofSy || IsBodySymbol(sym)) return false;
      if (sym == FrameSetSy) return true;
      if (sym == ScriptSy) SkipScript();
      tokenizer_.Next();
    }
  }

  // Reports through parsed whether a FRAMESET has been read to its end, so
  // that a failure later on still counts what was built.
  void ParseDocument(TFrameSetBuilder& set, const std::string& fileName, bool& parsed) {
    tokenizer_.Start();
    for (;;) {
      const HtmlSymbol sym = tokenizer_.CurrentSymbol();
      if (sym == EofSy || IsBodySymbol(sym)) return;
      switch (sym) {
        case TitleSy:
          DoTitle();
          break;
        case BaseSy:
          DoBase();
          break;
        case FrameSetSy:
          // DoFrameSet leaves the FRAMESET end symbol current, and the next pass steps past it
          // through the default branch. A second top-level FRAMESET is read into the same builder.
          DoFrameSet(set, fileName);
          // Set only after DoFrameSet returns, so an exception thrown inside it leaves parsed as
          // it was.
          parsed = true;
          break;
        case NoFramesSy:
          SkipNoFrames();
          // SkipNoFrames and DoScript leave their end symbol current, so Next steps past it here.
          tokenizer_.Next();
          break;
        case ScriptSy:
          DoScript();
          tokenizer_.Next();
          break;
        case BgSoundSy:
          DoSound();
          break;
        case MetaSy:
          DoMeta();
          break;
        default:
          tokenizer_.Next();
          break;
      }
    }
  }

 private:
  // Reads one top-level FRAMESET up to its end symbol, which is left for
  // the caller, or the end of input. Nested sets are kept on a stack of
  // their own, not the call stack: hostile input nests without bound.
  void DoFrameSet(TFrameSetBuilder& top, const std::string& fileName) {
    // open holds the chain from the top set to the innermost set being filled; its back receives
    // frames and child sets.
    std::vector<TFrameSetBuilder*> open{&top};
    top.ParseFrameDimensions(tokenizer_.AttributeList());
    tokenizer_.Next();
    // FRAMESET levels past the depth limit still open; what they hold is
    // dropped, their end tags close nothing.
    std::size_t ignored = 0;
    for (;;) {
      const HtmlSymbol sym = tokenizer_.CurrentSymbol();
      if (sym == EofSy) break;
      TFrameSetBuilder& set = *open.back();
      switch (sym) {
        case FrameSetEndSy:
          // Example: with MaxFrameSetDepth 20, the 21st nested FRAMESET raises ignored to 1 and a
          // 22nd raises it to 2. Two end tags bring it back to 0 before any real set is closed.
          if (ignored > 0) {
            --ignored;
            break;
          }
          // The top set returns with its end symbol still current. Inner sets are closed and
          // popped.
          if (open.size() == 1) {
            top.EndFrameSet(info_);
            return;
          }
          set.EndFrameSet(info_);
          open.pop_back();
          break;
        case FrameSetSy:
          // open.size() counts the top set as 1, so a child is pushed only while fewer than 20
          // sets are open.
          if (ignored > 0 || open.size() >= static_cast<std::size_t>(MaxFrameSetDepth)) {
            ++ignored;
            break;
          }
          open.push_back(&set.AddChildSet());
          open.back()->ParseFrameDimensions(tokenizer_.AttributeList());
          break;
        case FrameSy:
          // FRAME tags inside an ignored level are dropped.
          if (ignored == 0) set.AddFrame(tokenizer_.AttributeList(), fileName, info_);
          break;
        case NoFramesSy:
          SkipNoFrames();
          break;
        case ScriptSy:
          DoScript();
          break;
        default:
          break;
      }
      // A skip or script read may have reached the end of input, so Next is not called past it.
      if (tokenizer_.CurrentSymbol() == EofSy) break;
      tokenizer_.Next();
    }
    // The end of input closes every open set, the innermost first.
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->EndFrameSet(info_);
  }

  void SkipNoFrames() {
    // The do-while steps at least once, so the NOFRAMES start symbol does not end the skip. The
    // end symbol is left current.
    do {
      tokenizer_.Next();
    } while (tokenizer_.CurrentSymbol() != NoFramesEndSy && tokenizer_.CurrentSymbol() != EofSy);
  }

  void SkipScript() {
    do {
      tokenizer_.NextScriptToken();
    } while (tokenizer_.CurrentSymbol() != ScriptEndSy && tokenizer_.CurrentSymbol() != EofSy);
  }

  // Without a Script handler the script is skipped. Otherwise the script tokens are joined, each
  // end of line becoming CR LF, and the handler receives them with the LANGUAGE attribute.
  void DoScript() {
    if (!handlers_.Script) {
      SkipScript();
      return;
    }
    // Read before the first NextScriptToken, while the SCRIPT tag's attributes are still current.
    const std::string language = AttributeText(tokenizer_.AttributeList(), LanguageSy);
    struct TScriptMode {
      THtmlTokenizer& tokenizer;
      explicit TScriptMode(THtmlTokenizer& t) : tokenizer(t) { tokenizer.InScript = true; }
      ~TScriptMode() { tokenizer.InScript = false; }
    } mode(tokenizer_);
    std::string script;
    for (;;) {
      tokenizer_.NextScriptToken();
      const HtmlSymbol sym = tokenizer_.CurrentSymbol();
      if (sym == ScriptEndSy || sym == EofSy) break;
      script += sym == EolSy ? std::string("\r\n") : tokenizer_.TokenText();
    }
    handlers_.Script(handlers_.Sender, language, script);
  }

  // A later TITLE replaces an earlier one. The title is all consecutive text tokens, and the first
  // non-text symbol is left current for ParseDocument.
  void DoTitle() {
    info_.Title.clear();
    tokenizer_.Next();
    while (tokenizer_.CurrentSymbol() == TextSy) {
      info_.Title += tokenizer_.TokenText();
      tokenizer_.Next();
    }
  }

  void DoBase() {
    const TAttributeList& attributes = tokenizer_.AttributeList();
    // An absent HREF or TARGET keeps the value an earlier BASE gave.
    if (const TAttribute* href = FindAttribute(attributes, HrefSy)) info_.BaseHref = href->StrValue;
    if (const TAttribute* target = FindAttribute(attributes, TargetSy)) info_.BaseTarget = target->StrValue;
    tokenizer_.Next();
  }

  void DoSound() {
    const TAttributeList& attributes = tokenizer_.AttributeList();
    const TAttribute* src = FindAttribute(attributes, SrcSy);
    if (handlers_.Sound && src) {
      const TAttribute* loop = FindAttribute(attributes, LoopSy);
      // A missing LOOP counts as 1. The last argument false asks for playing, not termination.
      handlers_.Sound(handlers_.Sender, src->StrValue, loop ? loop->IntValue : 1, false);
    }
    tokenizer_.Next();
  }

  void DoMeta() {
    if (handlers_.Meta) {
      const TAttributeList& attributes = tokenizer_.AttributeList();
      // META goes to MetaSender, not Sender.
      handlers_.Meta(handlers_.MetaSender, AttributeText(attributes, HttpEqvSy),
                     AttributeText(attributes, NameSy), AttributeText(attributes, ContentSy));
    }
    tokenizer_.Next();
  }

  // Both are references: the caller's handlers and info must outlive the reader. The two entry
  // functions keep all three on their own stack.
  const TFrameParseHandlers& handlers_;
  TFrameDocumentInfo& info_;
  THtmlTokenizer tokenizer_;
};

// Runs a read under the failure rules: a file source lets only the
// tokenizer's parse error go; the other sources end quietly on any failure.
template <typename Read>
void ReadGuarded(TSourceKind kind, Read&& read) {
  try {
    read();
  } catch (const EParseError&) {
  } catch (const std::exception&) {
    // The bare throw rethrows the caught exception, so a file's I/O error reaches the caller with
    // its own type.
    if (kind == SourceFile) throw;
  }
}

}  // namespace

bool IsFrameDocument(const TDocumentSource& source, const TFrameParseHandlers& handlers) {
  TFrameDocumentInfo info;
  // The scan copies only Sender and Include, so scripts, sounds and META are not acted on during
  // the check. Its info is thrown away.
  TFrameParseHandlers scanHandlers;
  scanHandlers.Sender = handlers.Sender;
  scanHandlers.Include = handlers.Include;
  TFrameReader reader(scanHandlers, info);
  bool result = false;
  ReadGuarded(source.Kind, [&] {
    // The opener lives inside the lambda, so the tokenizer is closed before ReadGuarded deals with
    // an exception.
    const TSourceOpener opener(reader.Tokenizer(), source);
    result = reader.ScanForFrameSet();
  });
  return result;
}

bool FrameParse(const TDocumentSource& source, TFrameSetBuilder& set,
                const TFrameParseHandlers& handlers, const std::string& fileName,
                TFrameDocumentInfo& info) {
  // Reset first, so nothing from an earlier document stays in info when this one has no TITLE or
  // BASE.
  info = TFrameDocumentInfo{};
  TFrameReader reader(handlers, info);
  bool parsed = false;
  ReadGuarded(source.Kind, [&] {
    const TSourceOpener opener(reader.Tokenizer(), source);
    reader.ParseDocument(set, fileName, parsed);
  });
  return parsed;
}

}  // namespace html
