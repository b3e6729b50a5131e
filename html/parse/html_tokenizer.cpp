/*
 * Turns a document into a sequence of HTML symbols for the parser, reading from a file, a memory
 * buffer, a string list or a stream, and splicing in the text the include handler returns.
 * Characters pass through ReadSourceChar, which buffers each kind of source; then GetChBasic,
 * which folds line ends into '\r', turns tabs into blanks and keeps one pushed-back character;
 * then GetChSkipping, which drops comments and declarations. Next then tries a tag, an entity and
 * a text run, in that order. One of the Open calls must come before Start, which reads the first
 * character and the first token. TEXTAREA and SCRIPT content is read instead through their own
 * token functions. Tag and attribute names are uppercased and looked up in fixed name indexes.
 */
#include "html/parse/html_tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "html/parse/document_file.h"
#include "html/parse/entities.h"
#include "html/parse/name_index.h"
#include "html/document/html_common.h"
#include "platform/core/ending_file.h"
#include "platform/core/in_out_error.h"
#include "platform/core/last_error.h"

namespace html {

namespace {

// Every reader returns this character once its source is used up; Next then sees it as the current
// character and ends the input.
constexpr char eofChar = 26;
// Streams are read in chunks of this many bytes, and a shorter chunk means the stream has ended.
constexpr std::size_t streamLineSize = 250;

// The symbols one tag name gives: start for the opening form and end for the "</name>" form.
struct TagSymbols {
  HtmlSymbol start;
  HtmlSymbol end;  // UnknownTagSy for tags without an end symbol
};

using TagIndex = TNameIndex<TagSymbols, 8>;

// Every name once, so the one match is the first.
constexpr std::array<TagIndex::Entry, 65> tagList = {{
    {"HTML", {HtmlSy, HtmlEndSy}},         {"TITLE", {TitleSy, TitleEndSy}},
    {"BODY", {BodySy, BodyEndSy}},         {"HEAD", {HeadSy, HeadEndSy}},
    {"B", {BSy, BEndSy}},                  {"I", {ISy, IEndSy}},
    {"H", {HSy, HEndSy}},                  {"EM", {EmSy, EmEndSy}},
    {"STRONG", {StrongSy, StrongEndSy}},   {"U", {USy, UEndSy}},
    {"CITE", {CiteSy, CiteEndSy}},         {"VAR", {VarSy, VarEndSy}},
    {"TT", {TTSy, TTEndSy}},               {"CODE", {CodeSy, CodeEndSy}},
    {"KBD", {KbdSy, KbdEndSy}},            {"SAMP", {SampSy, SampEndSy}},
    {"OL", {OLSy, OLEndSy}},               {"UL", {ULSy, ULEndSy}},
    {"DIR", {DirSy, DirEndSy}},            {"MENU", {MenuSy, MenuEndSy}},
    {"DL", {DLSy, DLEndSy}},               {"A", {ASy, AEndSy}},
    {"ADDRESS", {AddressSy, AddressEndSy}}, {"BLOCKQUOTE", {BlockQuoteSy, BlockQuoteEndSy}},
    {"PRE", {PreSy, PreEndSy}},            {"CENTER", {CenterSy, CenterEndSy}},
    {"TABLE", {TableSy, TableEndSy}},      {"TD", {TDSy, TDEndSy}},
    {"TH", {THSy, THEndSy}},               {"CAPTION", {CaptionSy, CaptionEndSy}},
    {"FORM", {FormSy, FormEndSy}},         {"TEXTAREA", {TextAreaSy, TextAreaEndSy}},
    {"SELECT", {SelectSy, SelectEndSy}},   {"OPTION", {OptionSy, OptionEndSy}},
    {"FONT", {FontSy, FontEndSy}},         {"SUB", {SubSy, SubEndSy}},
    {"SUP", {SupSy, SupEndSy}},            {"BIG", {BigSy, BigEndSy}},
    {"SMALL", {SmallSy, SmallEndSy}},      {"P", {PSy, PEndSy}},
    {"MAP", {MapSy, MapEndSy}},            {"FRAMESET", {FrameSetSy, FrameSetEndSy}},
    {"NOFRAMES", {NoFramesSy, NoFramesEndSy}}, {"SCRIPT", {ScriptSy, ScriptEndSy}},
    {"DIV", {DivSy, DivEndSy}},            {"S", {SSy, SEndSy}},
    {"STRIKE", {StrikeSy, StrikeEndSy}},   {"TR", {TRSy, TREndSy}},
    {"LI", {LISy, UnknownTagSy}},          {"BR", {BRSy, UnknownTagSy}},
    {"HR", {HRSy, UnknownTagSy}},          {"DD", {DDSy, UnknownTagSy}},
    {"DT", {DTSy, UnknownTagSy}},          {"IMG", {ImageSy, UnknownTagSy}},
    {"BASE", {BaseSy, UnknownTagSy}},      {"BUTTON", {ButtonSy, UnknownTagSy}},
    {"INPUT", {InputSy, UnknownTagSy}},    {"SELECTED", {SelectedSy, UnknownTagSy}},
    {"BASEFONT", {BaseFontSy, UnknownTagSy}}, {"AREA", {AreaSy, UnknownTagSy}},
    {"FRAME", {FrameSy, UnknownTagSy}},    {"PAGE", {PageSy, UnknownTagSy}},
    {"BGSOUND", {BgSoundSy, UnknownTagSy}}, {"WRAP", {WrapSy, UnknownTagSy}},
    {"META", {MetaSy, UnknownTagSy}},
}};
constexpr TagIndex tagNames{tagList};

using AttributeIndex = TNameIndex<HtmlSymbol, 7>;

constexpr std::array<AttributeIndex::Entry, 57> attributeList = {{
    {"HREF", HrefSy},           {"NAME", NameSy},
    {"SRC", SrcSy},             {"ALT", AltSy},
    {"ALIGN", AlignSy},         {"TEXT", TextSy},
    {"BGCOLOR", BGColorSy},     {"LINK", LinkSy},
    {"BACKGROUND", BackgroundSy}, {"COLSPAN", ColSpanSy},
    {"ROWSPAN", RowSpanSy},     {"BORDER", BorderSy},
    {"CELLPADDING", CellPaddingSy}, {"CELLSPACING", CellSpacingSy},
    {"VALIGN", VAlignSy},       {"WIDTH", WidthSy},
    {"START", StartSy},         {"VALUE", ValueSy},
    {"TYPE", TypeSy},           {"CHECKBOX", CheckBoxSy},
    {"RADIO", RadioSy},         {"METHOD", MethodSy},
    {"ACTION", ActionSy},       {"CHECKED", CheckedSy},
    {"SIZE", SizeSy},           {"MAXLENGTH", MaxLengthSy},
    {"COLS", ColsSy},           {"ROWS", RowsSy},
    {"MULTIPLE", MultipleSy},   {"SELECTED", SelectedSy},
    {"FACE", FaceSy},           {"COLOR", ColorSy},
    {"TRANSP", TranspSy},       {"CLEAR", ClearSy},
    {"ISMAP", IsMapSy},         {"BORDERCOLOR", BorderColorSy},
    {"USEMAP", UseMapSy},       {"SHAPE", ShapeSy},
    {"COORDS", CoordsSy},       {"NOHREF", NoHrefSy},
    {"HEIGHT", HeightSy},       {"PLAIN", PlainSy},
    {"TARGET", TargetSy},       {"NORESIZE", NoResizeSy},
    {"SCROLLING", ScrollingSy}, {"HSPACE", HSpaceSy},
    {"LANGUAGE", LanguageSy},   {"FRAMEBORDER", FrameBorderSy},
    {"MARGINWIDTH", MarginWidthSy}, {"MARGINHEIGHT", MarginHeightSy},
    {"LOOP", LoopSy},           {"ONCLICK", OnClickSy},
    {"WRAP", WrapSy},           {"NOSHADE", NoShadeSy},
    {"HTTP-EQUIV", HttpEqvSy},  {"CONTENT", ContentSy},
    {"ENCTYPE", EncTypeSy},
}};
constexpr AttributeIndex attributeNames{attributeList};

// Only the start tags of these kinds keep their attributes; GetTag reads and drops the attributes
// of every other tag and of every end tag.
bool IsAttributeBearing(HtmlSymbol sym) {
  switch (sym) {
    case BodySy: case PSy: case BRSy: case HSy: case HRSy: case BaseSy: case OLSy:
    case ULSy: case ImageSy: case ASy: case MapSy: case AreaSy: case TableSy: case TDSy:
    case TRSy: case THSy: case CaptionSy: case InputSy: case FormSy: case TextAreaSy:
    case SelectSy: case OptionSy: case FontSy: case BaseFontSy: case FrameSetSy:
    case FrameSy: case ScriptSy: case DivSy: case BgSoundSy: case WrapSy: case MetaSy:
      return true;
    default:
      return false;
  }
}

// Tokens whose arrival makes Next clear ParagraphSpaceAdded.
bool TakesParagraphSpace(HtmlSymbol sym) {
  switch (sym) {
    case BRSy: case HSy: case HRSy: case ImageSy: case TextSy: case TableSy:
    case InputSy: case TextAreaSy: case SelectSy:
      return true;
    default:
      return false;
  }
}

// These helpers test ASCII only, so the results do not depend on the locale, and no byte above 127
// counts as a letter or a digit.
char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }
bool IsUpperLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsDigit(ch) || (AsciiUpper(ch) >= 'A' && AsciiUpper(ch) <= 'F'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace

// Sources

void THtmlTokenizer::ResetState(TSourceKind kind) {
  // Close drops any earlier source first, so one tokenizer can be opened again on a new source.
  Close();
  // savedSourceKind_ is the source that ReadSourceChar goes back to once an included text is used
  // up.
  sourceKind_ = savedSourceKind_ = kind;
  pushedBackChar_ = -1;
  commentOpen_ = false;
  currentIsTab_ = false;
  endedInComment_ = false;
  endDelivered_ = false;
  InScript = false;
  ParagraphSpaceAdded = false;
  attributeList_.ClearAndFree();
  tokenText_.clear();
  currentSymbol_ = EofSy;
  headingLevel_ = 0;
  // Until Start reads the first character, the tokenizer looks as if its input has ended.
  currentChar_ = currentCharUpper_ = eofChar;
}

void THtmlTokenizer::OpenFile(const std::string& fileName) {
  ResetState(SourceFile);
  // These are the same checks as in ReadDocumentFile: a name that IsEndingFile rejects, or an open
  // that fails, becomes EInOutError with the last error.
  if (!win::IsEndingFile(fileName)) throw cl::EInOutError(win::GetLastError());
  try {
    file_ = std::make_unique<cl::TFileStream>(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
  } catch (const cl::EFOpenError&) {
    throw cl::EInOutError(win::GetLastError());
  }
  fileName_ = fileName;
}

void THtmlTokenizer::OpenBuffer(const char* buffer, std::int32_t size) {
  ResetState(SourceBuffer);
  pos_ = buffer;
  // A null buffer or a size of zero or less gives an empty range, so the first read already
  // returns eofChar.
  end_ = buffer && size > 0 ? buffer + size : buffer;
}

void THtmlTokenizer::OpenStrings(const cl::TStrings& strings) {
  ResetState(SourceStrings);
  strings_ = &strings;
}

void THtmlTokenizer::OpenStream(cl::TStream& stream) {
  ResetState(SourceStream);
  stream_ = &stream;
}

void THtmlTokenizer::Start() {
  GetCh();
  Next();
}

void THtmlTokenizer::Close() {
  file_.reset();
  fileName_.clear();
  fileBytesRead_ = 0;
  fileEnded_ = false;
  pos_ = end_ = nullptr;
  strings_ = nullptr;
  nextLine_ = 0;
  stream_ = nullptr;
  currentLine_.clear();
  includeText_.clear();
  includePos_ = 0;
}

char THtmlTokenizer::ReadFileChar() {
  // Refills fileBuffer_ once pos_ reaches end_, asking for no more than what is left of
  // DocumentByteLimit; pos_ and end_ then point into the new bytes.
  if (pos_ >= end_) {
    if (!file_ || fileEnded_) return eofChar;
    // A read of nothing (at the bound) answers 0: the file ends there.
    const auto wanted =
        static_cast<std::int32_t>(std::min<std::uint64_t>(fileBuffer_.size(), DocumentByteLimit - fileBytesRead_));
    const std::int32_t n = file_->Read(fileBuffer_.data(), wanted);
    if (n < 0) throw cl::EInOutError(win::GetLastError());
    if (n == 0) {
      // fileEnded_ keeps any later call from reading the file again after its end.
      fileEnded_ = true;
      return eofChar;
    }
    fileBytesRead_ += static_cast<std::uint64_t>(n);
    pos_ = fileBuffer_.data();
    end_ = pos_ + n;
  }
  return *pos_++;
}

char THtmlTokenizer::ReadLineChar() {
  if (pos_ >= end_) {
    // Each string becomes one line with '\r' appended, so it ends in a line break. Past the last
    // string, every refill is a one-character line holding eofChar.
    if (sourceKind_ == SourceStrings) {
      if (strings_ && nextLine_ < strings_->Count()) {
        currentLine_ = strings_->Get(nextLine_++);
        currentLine_ += '\r';
      } else {
        currentLine_.assign(1, eofChar);
      }
    } else {
      // A failed stream read counts as empty. A chunk shorter than streamLineSize gets eofChar
      // appended: a 100-byte stream gives one line of 101 characters ending in eofChar, while a
      // full 250-byte chunk gets none and the next read decides.
      currentLine_.resize(streamLineSize);
      std::int32_t n = stream_ ? stream_->Read(currentLine_.data(), streamLineSize) : 0;
      if (n < 0) n = 0;
      currentLine_.resize(static_cast<std::size_t>(n));
      if (currentLine_.size() < streamLineSize) currentLine_ += eofChar;
    }
    pos_ = currentLine_.data();
    end_ = pos_ + currentLine_.size();
  }
  return *pos_++;
}

char THtmlTokenizer::ReadSourceChar() {
  switch (sourceKind_) {
    case SourceFile:
      return ReadFileChar();
    case SourceBuffer:
      return pos_ < end_ ? *pos_++ : eofChar;
    case SourceStrings:
    case SourceStream:
      return ReadLineChar();
    case SourceInclude:
      // Once the included text is used up, it is released and reading goes on from the source it
      // interrupted.
      if (includePos_ < includeText_.size()) return includeText_[includePos_++];
      sourceKind_ = savedSourceKind_;
      includeText_.clear();
      includeText_.shrink_to_fit();
      includePos_ = 0;
      return ReadSourceChar();
  }
  return eofChar;
}

// Characters

void THtmlTokenizer::GetChBasic() {
  char ch;
  if (pushedBackChar_ >= 0) {
    ch = static_cast<char>(pushedBackChar_);
    pushedBackChar_ = -1;
  } else {
    ch = ReadSourceChar();
  }
  // Every line end, whether "\n", "\r", "\n\r" or "\r\n", becomes a single '\r'. The character
  // read ahead is pushed back when it does not complete the pair, so "\n\n" still gives two line
  // ends.
  if (ch == '\n' || ch == '\r') {
    const char following = ReadSourceChar();
    if (ch == '\n') {
      if (following != '\r') pushedBackChar_ = static_cast<unsigned char>(following);
      ch = '\r';
    } else if (following != '\n') {
      pushedBackChar_ = static_cast<unsigned char>(following);
    }
  }
  // Tabs are delivered as blanks, and currentIsTab_ records that the character was a tab.
  currentIsTab_ = ch == '\t';
  if (currentIsTab_) ch = ' ';
  SetCurrent(ch);
  // Reaching the end while a comment is open throws; GetChSlow turns that into an ordinary end of
  // input.
  if (ch == eofChar && commentOpen_) throw EParseError("Open Comment at End of HTML File");
}

void THtmlTokenizer::GetChSlow() {
  // Calls made while a comment is open let the error pass up to the outermost call.
  if (commentOpen_) {
    GetChSkipping();
    return;
  }
  // The outermost reader: the end inside a comment becomes the end of input
  // here, so that the token being read keeps what it has collected.
  try {
    GetChSkipping();
  } catch (const EParseError&) {
    // Leaves the reader as if the input had simply ended, and records for EndOfInput that it ended
    // inside a comment.
    commentOpen_ = false;
    pushedBackChar_ = -1;
    currentIsTab_ = false;
    SetCurrent(eofChar);
    endedInComment_ = true;
  }
}

void THtmlTokenizer::EndOfInput() {
  currentSymbol_ = EofSy;
  // After input that ended inside a comment, the first EofSy is delivered as usual, and asking for
  // any token after it throws the open-comment error.
  if (!endedInComment_) return;
  if (endDelivered_) throw EParseError("Open Comment at End of HTML File");
  endDelivered_ = true;
}

void THtmlTokenizer::GetChSkipping() {
  // Loops because one comment or declaration can be followed straight away by another "<!".
  bool again;
  do {
    again = false;
    GetChBasic();
    // Inside a script, "<" is always delivered as it is, so comment markers reach the script text.
    // Outside one, any character after "<" other than "!" is pushed back.
    if (currentCharUpper_ != '<' || InScript) return;
    const char following = ReadSourceChar();
    if (following != '!') {
      pushedBackChar_ = static_cast<unsigned char>(following);
      return;
    }
    again = true;
    // commentOpen_ is saved and restored so that a nested call keeps the outer state, and while it
    // is set an end of input inside the comment throws from GetChBasic.
    const bool outerOpen = commentOpen_;
    commentOpen_ = true;
    GetChBasic();
    if (currentChar_ == '-') {
      GetChBasic();
      if (currentChar_ == '-') {
        GetChBasic();
        // "<!--#" calls the include handler, except inside text that is itself included, so
        // includes never nest. Any other "<!--" is a comment, and "<!" without two dashes is a
        // declaration skipped up to the next ">".
        if (IncludeHandler && currentChar_ == '#' && sourceKind_ != SourceInclude)
          DoInclude();
        else
          SkipComment();
      } else {
        SkipDeclaration();
      }
    } else {
      SkipDeclaration();
    }
    // currentChar_ is the closing ">" here; the next pass of the loop reads the character after
    // it.
    commentOpen_ = outerOpen;
  } while (again);
}

void THtmlTokenizer::SkipDeclaration() {
  while (currentChar_ != '>') GetChBasic();
}

// Ends at two or more dashes, optional blanks and line ends, and ">".
void THtmlTokenizer::SkipComment() {
  for (;;) {
    while (currentChar_ != '-') GetChBasic();
    GetChBasic();
    // A single dash does not end the comment. In "-- x -->", the first dashes and blank are
    // followed by "x", not ">", so the scan goes on to the later "-->".
    if (currentChar_ != '-') continue;
    while (currentChar_ == '-') GetChBasic();
    while (currentChar_ == ' ' || currentChar_ == '\r') GetChBasic();
    if (currentChar_ == '>') return;
  }
}

void THtmlTokenizer::DoInclude() {
  // The command is the letters after "#", kept in their written case; each attribute then goes to
  // the handler as name="value".
  GetChBasic();
  std::string command;
  while (IsUpperLetter(currentCharUpper_)) {
    command += currentChar_;
    GetChBasic();
  }
  cl::TStringList params;
  HtmlSymbol sym;
  std::string name, value;
  std::int32_t numValue;
  bool ended = false;
  while (!ended && GetAttribute(sym, name, value, numValue)) {
    // An unquoted last value runs into the closing "-->"; the dashes end the
    // comment rather than belong to the value.
    if (currentChar_ == '>' && value.size() >= 2 && value.ends_with("--")) {
      while (!value.empty() && value.back() == '-') value.pop_back();
      ended = true;
    }
    params.Add(name + "=\"" + value + "\"");
  }
  // When the closing dashes were not taken with a value, the rest of the comment is skipped up to
  // its "-->".
  if (!ended) SkipComment();
  std::string text = IncludeHandler(IncludeSender, command, params);
  // An empty result leaves reading where it was. Otherwise the text is read next, before the rest
  // of the current source.
  if (!text.empty()) {
    savedSourceKind_ = sourceKind_;
    sourceKind_ = SourceInclude;
    includeText_ = std::move(text);
    includePos_ = 0;
  }
}

void THtmlTokenizer::SkipWhiteSpace() {
  while (currentChar_ == ' ' || currentChar_ == '\r') GetCh();
}

void THtmlTokenizer::AppendToken(char ch) {
  // Characters past tokenCapacity are dropped, and the token keeps its first tokenCapacity
  // characters.
  if (tokenText_.size() < tokenCapacity) tokenText_ += ch;
}

// Tokens

void THtmlTokenizer::Next() {
  // A character that none of the token kinds takes, such as a control character other than '\r',
  // becomes a one-character OtherCharSy token.
  tokenText_.clear();
  if (currentChar_ == eofChar) {
    EndOfInput();
  } else if (!GetTag() && !GetEntity() && !GetText()) {
    currentSymbol_ = OtherCharSy;
    tokenText_.assign(1, currentChar_);
    GetCh();
  }
  // ParagraphSpaceAdded is set from outside and is cleared when the next token that takes
  // paragraph space arrives.
  if (ParagraphSpaceAdded && TakesParagraphSpace(currentSymbol_)) ParagraphSpaceAdded = false;
}

bool THtmlTokenizer::GetTag() {
  if (currentCharUpper_ != '<') return false;
  GetCh();
  bool endTag = false;
  if (currentChar_ == '/') {
    endTag = true;
    GetCh();
  } else if (!IsUpperLetter(currentCharUpper_)) {
    currentSymbol_ = TextSy;
    tokenText_ = "<";
    return true;
  }
  // A name that is not in tagNames stays UnknownTagSy, and only its first tokenCapacity letters
  // are compared.
  currentSymbol_ = UnknownTagSy;
  std::string name;
  while (IsUpperLetter(currentCharUpper_)) {
    if (name.size() < tokenCapacity) {
      name += currentCharUpper_;
      TakePlainRun(name, tokenCapacity - name.size(), [](char c) { return IsUpperLetter(AsciiUpper(c)); }, true);
    }
    GetCh();
  }
  if (const TagSymbols* entry = tagNames.Find(name)) currentSymbol_ = endTag ? entry->end : entry->start;
  SkipWhiteSpace();
  headingLevel_ = 0;
  // The digit after H gives headingLevel_, even after blanks: "<h3>" gives HSy with level 3. Every
  // other tag resets the level to 0.
  if ((currentSymbol_ == HSy || currentSymbol_ == HEndSy) && currentChar_ >= '1' && currentChar_ <= '6') {
    headingLevel_ = currentChar_ - '0';
    GetCh();
  }
  // Only a start tag of an attribute-bearing kind replaces attributeList_; after any other tag,
  // the list from the previous such tag stays as it was.
  const bool bearing = !endTag && IsAttributeBearing(currentSymbol_);
  // The attributes of the last list are used again, so that a tag costs no
  // allocation once tags of its size have been seen.
  if (bearing)
    while (attributeList_.Count() > 0) spareAttributes_.push_back(attributeList_.Extract(attributeList_.Count() - 1));
  HtmlSymbol sym;
  std::string attributeName, value;
  std::int32_t numValue;
  while (GetAttribute(sym, attributeName, value, numValue)) {
    // Attributes of tags that keep none are still read, so a ">" inside a quoted value does not
    // end the tag early.
    if (!bearing) continue;
    if (spareAttributes_.empty()) {
      attributeList_.Add(std::make_unique<TAttribute>(sym, value, numValue));
    } else {
      std::unique_ptr<TAttribute> attribute = std::move(spareAttributes_.back());
      spareAttributes_.pop_back();
      attribute->Code = sym;
      attribute->IntValue = numValue;
      attribute->StrValue = value;
      attributeList_.Add(std::move(attribute));
    }
  }
  while (currentChar_ != '>' && currentChar_ != eofChar) GetCh();
  if (currentChar_ == '>') GetCh();
  return true;
}

bool THtmlTokenizer::GetAttribute(HtmlSymbol& sym, std::string& name, std::string& value,
                                  std::int32_t& numValue) {
  // Returns false when no attribute name starts here. An unknown name gives UnknownAttrSy. A name
  // without "=" gives an empty value and numValue 0, except BORDER, which gives 1, so a bare
  // BORDER reads as 1.
  sym = UnknownAttrSy;
  SkipWhiteSpace();
  name.clear();
  if (!IsUpperLetter(currentCharUpper_)) return false;
  GetAttributeName(name);
  if (const HtmlSymbol* code = attributeNames.Find(name)) sym = *code;
  SkipWhiteSpace();
  value.clear();
  numValue = sym == BorderSy ? 1 : 0;
  if (currentChar_ != '=') return true;
  GetCh();
  SkipWhiteSpace();
  // Quoted values may hold anything, values that start with a sign or a digit are numbers, and any
  // other value runs to a blank, line end, ">" or the end of input.
  if (currentChar_ == '"' || currentChar_ == '\'')
    GetQuotedValue(value, numValue);
  else if (currentChar_ == '+' || currentChar_ == '-' || IsDigit(currentChar_))
    GetNumberValue(value, numValue);
  else
    GetUnquotedValue(value);
  return true;
}

void THtmlTokenizer::GetAttributeName(std::string& name) {
  // Names may contain "-", so that HTTP-EQUIV matches its entry.
  while (IsUpperLetter(currentCharUpper_) || currentChar_ == '-') {
    name += currentCharUpper_;
    TakePlainRun(name, std::string::npos, [](char c) { return IsUpperLetter(AsciiUpper(c)) || c == '-'; }, true);
    GetCh();
  }
}

void THtmlTokenizer::GetQuotedValue(std::string& value, std::int32_t& numValue) {
  // GetEntity overwrites currentSymbol_ and tokenText_, so both are saved here and restored at the
  // end. Line ends inside the value are dropped, entities are resolved and the value is trimmed. A
  // '%' that is the value's only '%' and its last character is ignored for the number: "50%" gives
  // numValue 50, while value keeps "50%".
  const HtmlSymbol savedSymbol = currentSymbol_;
  const std::string savedText = tokenText_;
  const char quote = currentChar_;
  GetCh();
  while (currentChar_ != quote && currentChar_ != eofChar) {
    if (currentChar_ == '\r') {
      GetCh();
    } else if (currentChar_ == '&') {
      GetEntity();
      value += tokenText_;
    } else {
      value += currentChar_;
      TakePlainRun(value, std::string::npos, [quote](char c) { return c != quote && c != eofChar && c != '&'; });
      GetCh();
    }
  }
  if (currentChar_ == quote) GetCh();
  value = TrimBlanks(value);
  std::string_view number = value;
  if (!number.empty() && number.back() == '%' && number.find('%') == number.size() - 1)
    number.remove_suffix(1);
  numValue = IntValueOf(number);
  currentSymbol_ = savedSymbol;
  tokenText_ = savedText;
}

void THtmlTokenizer::GetNumberValue(std::string& value, std::int32_t& numValue) {
  // Blanks between the number and a '%' are skipped, and the '%' is added after numValue is taken:
  // "=50 %" gives value "50%" and numValue from "50".
  if (currentChar_ == '+' || currentChar_ == '-') {
    value += currentChar_;
    GetCh();
  }
  while (currentChar_ != ' ' && currentChar_ != '\r' && currentChar_ != '%' &&
         currentChar_ != '>' && currentChar_ != eofChar) {
    value += currentChar_;
    TakePlainRun(value, std::string::npos, [](char c) { return c != ' ' && c != '%' && c != '>' && c != eofChar; });
    GetCh();
  }
  SkipWhiteSpace();
  numValue = IntValueOf(value);
  if (currentChar_ == '%') {
    value += '%';
    GetCh();
  }
}

void THtmlTokenizer::GetUnquotedValue(std::string& value) {
  while (currentChar_ != ' ' && currentChar_ != '\r' && currentChar_ != eofChar && currentChar_ != '>') {
    value += currentChar_;
    TakePlainRun(value, std::string::npos, [](char c) { return c != ' ' && c != eofChar && c != '>'; });
    GetCh();
  }
}

bool THtmlTokenizer::GetEntity() {
  if (currentChar_ != '&') return false;
  // The result is always a TextSy token, holding either the resolved character or the reference as
  // written when it does not resolve.
  currentSymbol_ = TextSy;
  tokenText_.clear();
  GetCh();
  // At most six digits or seven name characters: the value always fits, and
  // the token text is made only when it is no character.
  if (currentChar_ == '#') {
    GetCh();
    char hexMark = 0;
    if (currentChar_ == 'x' || currentChar_ == 'X') {
      hexMark = currentChar_;
      GetCh();
    }
    const auto writtenForm = [&](std::string_view digits, bool semicolon) {
      tokenText_ = "&#";
      if (hexMark) tokenText_ += hexMark;
      tokenText_ += digits;
      if (semicolon) tokenText_ += ';';
    };
    char digits[6];
    std::size_t count = 0;
    std::int32_t value = 0;
    while (hexMark ? IsHexDigit(currentChar_) : IsDigit(currentChar_)) {
      const char c = currentChar_;
      digits[count++] = c;
      value = hexMark ? value * 16 + (IsDigit(c) ? c - '0' : AsciiUpper(c) - 'A' + 10) : value * 10 + (c - '0');
      GetCh();
      // A seventh digit is never read. After six, the written form is returned as it stands, and
      // the rest is left for the next token: "&#1234567;" gives the text "&#123456" followed by
      // "7;".
      if (count == std::size(digits)) {
        writtenForm({digits, count}, false);
        return true;
      }
    }
    const bool semicolon = currentChar_ == ';';
    if (semicolon) GetCh();
    // With no digits, as in "&#;" or "&#x;", the reference is left as written, semicolon included.
    if (count > 0)
      if (const auto ch = NumericCharacter(value)) {
        tokenText_.assign(1, *ch);
        return true;
      }
    writtenForm({digits, count}, semicolon);
    return true;
  }
  char name[7];
  std::size_t length = 0;
  while (IsUpperLetter(currentCharUpper_) || IsDigit(currentChar_)) {
    name[length++] = currentChar_;
    GetCh();
    // A name that reaches seven characters is returned as written, and whatever follows stays for
    // the next token: "&nbsp123;" gives "&nbsp123", and then ";".
    if (length == std::size(name)) {
      tokenText_ = '&';
      tokenText_.append(name, length);
      return true;
    }
  }
  const bool semicolon = currentChar_ == ';';
  if (semicolon) GetCh();
  // The name keeps its written case for the lookup. An unresolved name keeps its semicolon, so
  // "&foo;" stays "&foo;".
  if (const auto ch = EntityCharacter({name, length})) {
    tokenText_.assign(1, *ch);
    return true;
  }
  tokenText_ = '&';
  tokenText_.append(name, length);
  if (semicolon) tokenText_ += ';';
  return true;
}

namespace {

// A character that text takes as it stands: no control character, no '&',
// no '<' (and so no line end or tab either).
bool IsTextChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 && u != '&' && u != '<';
}

}  // namespace

bool THtmlTokenizer::GetText() {
  tokenText_.clear();
  // A run stops at textRunLimit characters, at a control character other than '\r', or at "&" or
  // "<".
  while (tokenText_.size() < textRunLimit) {
    const auto ch = static_cast<unsigned char>(currentChar_);
    // A '>' outside a tag is text, as common in running text ("a->b", ">=").
    if (ch <= 12 || (ch >= 14 && ch <= 31) || ch == '&' || ch == '<') break;
    // Outside preformatted text, every run of blanks and line ends becomes one blank; inside it,
    // blanks and line ends are kept as they are.
    if (InPre || (ch != ' ' && ch != '\r')) {
      tokenText_ += currentChar_;
      // The characters that would each go the same way come over in one
      // piece; outside preformatted text a single blank between two of them
      // too, as folding keeps it as it is.
      const std::string_view span = PlainSpan();
      const std::size_t limit = std::min(span.size(), textRunLimit - tokenText_.size());
      std::size_t n = 0;
      if (InPre) {
        while (n < limit && IsTextChar(span[n])) ++n;
      } else {
        const auto isWordChar = [](char c) { return c != ' ' && IsTextChar(c); };
        // A blank in the span is taken only when a word character follows it, so two blanks in a
        // row stop the piece there and the blank branch folds them.
        while (n < limit && (isWordChar(span[n]) || (span[n] == ' ' && n + 1 < span.size() && isWordChar(span[n + 1]))))
          ++n;
      }
      tokenText_.append(span.data(), n);
      SkipPlain(n);
      GetCh();
    } else {
      tokenText_ += ' ';
      SkipWhiteSpace();
    }
  }
  // An empty run means the current character is one that GetText never takes, and Next then makes
  // it an OtherCharSy.
  if (tokenText_.empty()) return false;
  currentSymbol_ = TextSy;
  return true;
}

// TEXTAREA and SCRIPT

void THtmlTokenizer::NextTextAreaToken() {
  // TEXTAREA content has no tags except its own end. Each line end is an EolSy, entities are
  // resolved, and a "<" taken with what follows it up to a blank, line end or ">" is UnknownTagSy
  // unless it reads "</textarea" in any case. The ">" itself stays the current character.
  tokenText_.clear();
  if (currentChar_ == eofChar) {
    EndOfInput();
  } else if (currentChar_ == '\r') {
    currentSymbol_ = EolSy;
    GetCh();
  } else if (currentChar_ == '<') {
    tokenText_ = "<";
    GetCh();
    // Also stops at the end of the input, so "<abc" at the very end ends.
    while (currentChar_ != ' ' && currentChar_ != '\r' && currentChar_ != '>' && currentChar_ != eofChar) {
      AppendToken(currentChar_);
      GetCh();
    }
    currentSymbol_ = EqualsIgnoreCase(tokenText_, "</textarea") ? TextAreaEndSy : UnknownTagSy;
  } else if (currentChar_ == '&') {
    GetEntity();
  } else {
    while (tokenText_.size() < textRunLimit && currentChar_ != '\r' && currentChar_ != eofChar &&
           currentChar_ != '&' && currentChar_ != '<') {
      tokenText_ += currentChar_;
      GetCh();
    }
    currentSymbol_ = TextSy;
  }
}

void THtmlTokenizer::NextScriptToken() {
  tokenText_.clear();
  if (currentChar_ == eofChar) {
    EndOfInput();
  } else if (currentChar_ == '\r') {
    currentSymbol_ = EolSy;
    GetCh();
  } else if (currentChar_ == '<') {
    tokenText_ = "<";
    GetCh();
    // At most seven '/' or letter characters are taken after "<", just enough for "/script", and
    // the ">" is consumed only right after them, so "</SCRIPT>" in any case gives ScriptEndSy.
    for (int n = 0; n < 7 && (currentChar_ == '/' || IsUpperLetter(currentCharUpper_)); ++n) {
      tokenText_ += currentChar_;
      GetCh();
    }
    if (currentChar_ == '>') {
      tokenText_ += '>';
      GetCh();
    }
    currentSymbol_ = EqualsIgnoreCase(tokenText_, "</script>") ? ScriptEndSy : UnknownTagSy;
  } else {
    // Script text runs stop at textRunLimit, a line end or "<". Unlike in TEXTAREA, "&" is kept as
    // written.
    while (tokenText_.size() < textRunLimit && currentChar_ != '\r' && currentChar_ != eofChar &&
           currentChar_ != '<') {
      tokenText_ += currentChar_;
      GetCh();
    }
    currentSymbol_ = TextSy;
  }
}

}  // namespace html
