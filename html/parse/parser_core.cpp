/*
 * Builds a document's sections from tokenizer symbols. Each public entry runs RunParse: a guard
 * refuses a second parse while one runs, a THtmlParser is made over the document and name list,
 * the tokenizer source is opened, and HTML or plain text is parsed. DoBody loops on the current
 * symbol and hands it to DoCommonElements, DoBlockElement or a head-tag handler, each of which
 * must leave the tokenizer past what it used. Text collects in the open section_, which EndSection
 * moves into the current cell. Fonts form a stack that elements push and their end tags pop, while
 * bold, italic, underline and strike-out are bits in styles_.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "html/document/colors.h"
#include "html/document/map_item.h"
#include "html/parse/html_parser_impl.h"
#include "html/parse/parser_blocks.h"
#include "platform/core/ansi_case.h"

namespace html {

// The symbols handled by DoCommonElements; DoBody tests this set before block elements and head
// tags.
const SymbolSet ContentSymbols = Symbols({
    PSy, PEndSy, BSy, BEndSy, ISy, IEndSy, BRSy, HSy, HEndSy, EmSy, EmEndSy, StrongSy, StrongEndSy, USy,
    UEndSy, CiteSy, CiteEndSy, VarSy, VarEndSy, TTSy, TTEndSy, CodeSy, CodeEndSy, KbdSy, KbdEndSy, SampSy,
    SampEndSy, AddressSy, AddressEndSy, PreSy, ImageSy, ASy, AEndSy, TextSy, TableSy, InputSy, FormSy,
    FormEndSy, TextAreaSy, TextAreaEndSy, SelectSy, FontSy, FontEndSy, BaseFontSy, SubSy, SubEndSy, SupSy,
    SupEndSy, BigSy, BigEndSy, SmallSy, SmallEndSy, MapSy, PageSy, ScriptSy, SSy, SEndSy, StrikeSy, StrikeEndSy,
});

// Symbols that open a list through DoLists, unless Nested() holds, in which case the tag is only
// skipped.
const SymbolSet ListStarts = Symbols({OLSy, ULSy, DirSy, MenuSy, DLSy, BlockQuoteSy});

namespace {

// Indexed by HTML size 1 to 7; entry 0 is never read, since DoFont clamps sizes to 1..7 and
// ChangeSize searches from 1. ChangeSize finds the current index by matching RelSize, e.g. 12 is
// index 3, so BIG gives 14.
constexpr int32_t FontSizes[8] = {0, 8, 10, 12, 14, 18, 24, 36};
// Used instead of FontSizes when DoFont is called for preformatted text.
constexpr int32_t PreFontSizes[8] = {0, 7, 8, 10, 12, 15, 20, 30};
// Indexed by the tokenizer's heading level; level 0 maps to 12 and, unlike the others, is not made
// bold.
constexpr int32_t HeadingSizes[7] = {12, 24, 18, 15, 12, 10, 8};

// Upper bounds applied by Clamped to spans and to pixel sizes.
constexpr int32_t MaxSpan = 1000;
constexpr int32_t MaxPixels = 32000;

}  // namespace

// Attribute values that sizes are summed from: bounded where they are read,
// so no sum over a table or a line can overflow and no span can make the
// grid huge.
TAttributeList Clamped(const TAttributeList& attributes) {
  // A new list is built and the input is left as it is; StrValue is copied unchanged and only
  // IntValue is bounded. E.g. COLSPAN 5000 becomes 1000 and WIDTH -5 becomes 0, while a span gets
  // no lower bound.
  TAttributeList out;
  for (const auto& a : attributes) {
    int32_t value = a->IntValue;
    switch (a->Code) {
      case ColSpanSy:
      case RowSpanSy: value = std::min(value, MaxSpan); break;
      case WidthSy:
      case HeightSy:
      case BorderSy:
      case MarginWidthSy:
      case MarginHeightSy: value = std::clamp(value, 0, MaxPixels); break;
      // Their sign means something to the table and image (a negative
      // spacing or padding keeps the default, HSPACE counts by its size):
      // only the size is bounded here.
      case CellPaddingSy:
      case CellSpacingSy:
      case HSpaceSy: value = std::clamp(value, -MaxPixels, MaxPixels); break;
      default: break;
    }
    out.Add(std::make_unique<TAttribute>(a->Code, a->StrValue, value));
  }
  return out;
}

// Case-insensitive; any other value gives nullopt, which callers turn into the alignment they
// already have through value_or.
std::optional<Justification> AlignmentOf(const std::string& value) {
  const std::string v = cl::AnsiLowerCase(value);
  if (v == "left") return Justification::Left;
  if (v == "center") return Justification::Center;
  if (v == "right") return Justification::Right;
  return std::nullopt;
}

namespace {

// Maps an end tag to the start symbol that pushed its font, for PopFont; any other symbol comes
// back unchanged.
HtmlSymbol StartOf(HtmlSymbol end) {
  switch (end) {
    case TTEndSy: return TTSy;
    case CodeEndSy: return CodeSy;
    case KbdEndSy: return KbdSy;
    case SampEndSy: return SampSy;
    case BigEndSy: return BigSy;
    case SmallEndSy: return SmallSy;
    default: return end;
  }
}

// Shared by every parser in the process; exchange sets it and reports the old value in one step,
// so only one guard can win.
std::atomic<bool> parseRunning{false};

// Refuses a parse while another runs: the caller's parse keeps its state.
class TParseGuard {
 public:
  TParseGuard() {
    // When the flag was already set it stays set, and since the constructor throws, no destructor
    // clears it: the running parse keeps it.
    if (parseRunning.exchange(true)) throw EParserBusy("A document is already being parsed");
  }
  ~TParseGuard() { parseRunning = false; }
  TParseGuard(const TParseGuard&) = delete;
  TParseGuard& operator=(const TParseGuard&) = delete;
};

// The starting font: the document's default text colour at relative size 12, the same as
// FontSizes[3].
std::unique_ptr<TMyFont> BaseFontOf(const TSectionList& document) {
  auto font = std::make_unique<TMyFont>();
  font->UpdateFont(document, document.DefaultTextColor);
  font->SetRelSize(document, 12);
  return font;
}

}  // namespace

// controls_ refers to the caller's controls when given, else to the parser's own; the document
// itself is the first current cell.
THtmlParser::THtmlParser(TSectionList& document, cl::TStrings& nameList, const THtmlParseOptions& options,
                         THtmlParseResult& result)
    : document_(document),
      nameList_(nameList),
      options_(options),
      result_(result),
      controls_(options.Controls ? *options.Controls : defaultControls_),
      fonts_(BaseFontOf(document)),
      currentCell_(&document) {
  result_ = THtmlParseResult{};
  Tok.InPre = false;
  Tok.IncludeHandler = options.OnInclude;
  Tok.IncludeSender = options.Sender;
  // The first section exists before any tag, left aligned, with no link.
  section_ = std::make_unique<TSection>(0, Justification::Left, nullptr, fonts_.Top());
}

THtmlParser::~THtmlParser() {
  // What was built stays in the document, also when an exception ends the parse.
  try {
    // An exception from here is swallowed, since a destructor that throws while another exception
    // unwinds would end the program.
    EndSection();
  } catch (...) {
  }
  Tok.Close();
}

// Start loads the first symbol; DoBody at level 0 with no terminators runs until EofSy or the end
// of BODY.
void THtmlParser::ParseHtml() {
  Tok.Start();
  DoBody(0, SymbolSet());
}

// section_ is empty afterwards, so a second call adds nothing.
void THtmlParser::EndSection() {
  if (section_) Cell().AddSection(std::move(section_));
}

void THtmlParser::NewSection(int32_t level, Justification alignment) {
  section_ = std::make_unique<TSection>(level, alignment, Link(), fonts_.Top(), styles_);
  // SUB and SUP state does not carry into a new section.
  scriptState_ = 0;
}

void THtmlParser::ChangeFont() {
  // Without an open section there is nothing to change; the font stack and styles still hold the
  // new state for the next section.
  if (section_) section_->ChangeFont(document_, fonts_.Top(), styles_, scriptState_);
}

Justification THtmlParser::FindAlignment() const {
  // Only P, H and DIV honour ALIGN; an unknown value keeps the current alignment.
  if (Sym() == PSy || Sym() == HSy || Sym() == DivSy)
    if (const TAttribute* align = FindAttribute(Attrs(), AlignSy))
      return AlignmentOf(align->StrValue).value_or(currentAlignment_);
  return currentAlignment_;
}

void THtmlParser::DoBody(int32_t level, const SymbolSet& terminators) {
  // The loop ends on EofSy or BODY's end tag, and the Next after it consumes that symbol; a
  // terminator instead returns with it still current, for the caller to test. Every branch must
  // move the tokenizer on, else the loop would not end.
  while (Sym() != EofSy && Sym() != BodyEndSy) {
    const HtmlSymbol sym = Sym();
    if (ContentSymbols.test(sym)) {
      DoCommonElements(level);
      continue;
    }
    if (DoBlockElement(level, terminators)) continue;
    switch (sym) {
      case TitleSy: DoTitle(); break;
      case BodySy: DoBodyTag(); break;
      case BaseSy: DoBase(); break;
      case CenterSy:
      case DivSy: DoDivision(level, terminators); break;
      case BgSoundSy: DoSound(); break;
      case MetaSy: DoMeta(); break;
      default:
        if (terminators.test(sym)) return;
        // Symbols no handler claims are dropped here.
        Tok.Next();
        break;
    }
  }
  Tok.Next();
}

bool THtmlParser::DoBlockElement(int32_t level, const SymbolSet& terminators) {
  const HtmlSymbol sym = Sym();
  // A rule ends the open section; its attributes are clamped before the line is built.
  if (sym == HRSy) {
    EndSection();
    Cell().AddSection(NewHorzLine(Clamped(Attrs())));
  } else if (!ListStarts.test(sym)) {
    return false;
  } else if (!Nested()) {
    EndSection();
    DoLists(level + 1, sym, terminators);
  }
  // Every handled case consumes one symbol here, also a list tag skipped because Nested() holds.
  Tok.Next();
  return true;
}

void THtmlParser::DoBodyTag() {
  // Only a BODY seen before the current cell holds any section is read; later ones are skipped.
  if (Cell().Count() > 0) {
    Tok.Next();
    return;
  }
  // Text before BODY is dropped; anchors that named its section move to the
  // new one, and a section holding images or controls stays with them.
  std::unique_ptr<TSection> before = std::move(section_);
  for (const auto& a : Attrs()) {
    switch (a->Code) {
      case TextSy:
        if (const auto colour = ColorFromString(a->StrValue)) {
          // TEXT sets both the current font and the document default, so later fonts built from
          // the default share it; colour strings ColorFromString rejects are ignored.
          fonts_.Top().SetOwnColor(*colour | cl::PaletteRelative);
          document_.DefaultTextColor = *colour | cl::PaletteRelative;
        }
        break;
      case LinkSy:
        if (const auto colour = ColorFromString(a->StrValue)) {
          document_.DefaultLinkColor = *colour | cl::PaletteRelative;
          ownLinkColor_ = true;
        }
        break;
      case BGColorSy:
        if (const auto colour = ColorFromString(a->StrValue)) document_.SetBackgroundColor(*colour | cl::PaletteRelative);
        break;
      case BackgroundSy: document_.SetBackgroundName(a->StrValue); break;
      default: break;
    }
  }
  section_ = std::make_unique<TSection>(0, currentAlignment_, nullptr, fonts_.Top(), styles_);
  scriptState_ = 0;
  // The names given to the old section sit at the end of the list, so the walk stops at the first
  // entry that points elsewhere.
  if (before) {
    // The names given while it was the open section are the last ones; a
    // scan of the whole list would repeat at every BODY of every cell.
    for (int i = nameList_.Count(); i-- > 0 && nameList_.Objects(i) == before.get();)
      nameList_.PutObject(i, section_.get());
    // Otherwise the old section and its text are destroyed when before leaves scope.
    if (before->Images.Count() > 0 || before->FormControls.Count() > 0) Cell().AddSection(std::move(before));
  }
  Tok.Next();
}

void THtmlParser::DoDivision(int32_t level, const SymbolSet& terminators) {
  // A division inside a nested context is only skipped; its content is then read by the enclosing
  // loop.
  if (Nested()) {
    Tok.Next();
    return;
  }
  ++depth_;
  EndSection();
  // The outer alignment is restored after the division, so CENTER or ALIGN reaches only its own
  // content.
  const Justification saved = currentAlignment_;
  if (Sym() == CenterSy)
    currentAlignment_ = Justification::Center;
  else if (const TAttribute* align = FindAttribute(Attrs(), AlignSy))
    currentAlignment_ = AlignmentOf(align->StrValue).value_or(currentAlignment_);
  NewSection(level, currentAlignment_);
  Tok.Next();
  // The nested DoBody returns on either end tag, which stays current; it is consumed below only
  // when it is one, so an outer terminator is left for the outer caller.
  SymbolSet inner = terminators;
  inner.set(CenterEndSy);
  inner.set(DivEndSy);
  DoBody(level, inner);
  EndSection();
  currentAlignment_ = saved;
  NewSection(level, currentAlignment_);
  if (Sym() == CenterEndSy || Sym() == DivEndSy) Tok.Next();
  --depth_;
}

// An end tag clears its bit regardless of nesting: in <b><strong>x</strong> y, the y is not bold.
bool THtmlParser::SetStyle(HtmlSymbol symbol) {
  switch (symbol) {
    case BSy:
    case StrongSy: styles_ |= cl::fsBold; return true;
    case BEndSy:
    case StrongEndSy: styles_ &= ~cl::fsBold; return true;
    case ISy:
    case EmSy:
    case CiteSy:
    case VarSy: styles_ |= cl::fsItalic; return true;
    case IEndSy:
    case EmEndSy:
    case CiteEndSy:
    case VarEndSy: styles_ &= ~cl::fsItalic; return true;
    case USy: styles_ |= cl::fsUnderline; return true;
    case UEndSy: styles_ &= ~cl::fsUnderline; return true;
    case SSy:
    case StrikeSy: styles_ |= cl::fsStrikeOut; return true;
    case SEndSy:
    case StrikeEndSy: styles_ &= ~cl::fsStrikeOut; return true;
    default: return false;
  }
}

void THtmlParser::DoParagraph(int32_t level) {
  EndSection();
  // One paragraph space per run: the flag stays set until the tokenizer's Next clears it for a
  // token that takes the space.
  if (!Tok.ParagraphSpaceAdded) Cell().AddSection(NewParagraphSpace());
  // White space after the tag is skipped before Next, so it does not become text at the start of
  // the paragraph.
  Tok.SkipWhiteSpace();
  Justification alignment = FindAlignment();
  Tok.ParagraphSpaceAdded = true;
  Tok.Next();
  // A run of P and end-P tags collapses into one break; the last one's ALIGN wins.
  while (Sym() == PSy || Sym() == PEndSy) {
    alignment = FindAlignment();
    Tok.SkipWhiteSpace();
    Tok.ParagraphSpaceAdded = true;
    Tok.Next();
  }
  NewSection(level, alignment);
}

// Flush comes before a font or link change so the text before it keeps the old font; Ensure comes
// before anything that needs an open section. Returns false for symbols it does not handle, and
// never calls Next itself.
bool THtmlParser::DoInlineElement(HtmlSymbol sym, const TInlineTarget& target) {
  if (SetStyle(sym)) {
    target.Flush();
    ChangeFont();
    return true;
  }
  switch (sym) {
    case ImageSy:
      target.Ensure();
      section_->AddImage(Clamped(Attrs()), &Cell());
      return true;
    case ASy:
      target.Flush();
      DoAnchor();
      // A named anchor is filed upper-cased under the open section, which Ensure guarantees
      // exists.
      if (const TAttribute* name = FindAttribute(Attrs(), NameSy)) {
        target.Ensure();
        nameList_.AddObject(cl::AnsiUpperCase(name->StrValue), section_.get());
      }
      return true;
    case AEndSy:
      target.Flush();
      EndLink();
      return true;
    case InputSy:
      target.Ensure();
      AddFormControl(sym);
      return true;
    case SelectSy:
      target.Ensure();
      DoSelect(AddFormControl(sym));
      return true;
    case TextAreaSy:
      target.Ensure();
      DoTextArea(AddFormControl(sym));
      return true;
    case FormSy: DoForm(); return true;
    case FormEndSy: currentForm_ = nullptr; return true;
    case FontSy:
    case BaseFontSy:
      target.Flush();
      // DoFont returns true only when it pushed a font and changed something in it.
      if (DoFont(sym, target.InPre)) ChangeFont();
      return true;
    case FontEndSy:
      target.Flush();
      PopFont(FontSy);
      return true;
    case MapSy: DoMap(); return true;
    case ScriptSy: DoScript(); return true;
    default: return false;
  }
}

void THtmlParser::DoCommonElements(int32_t level) {
  const HtmlSymbol sym = Sym();
  // Outside preformatted text there is no pending text to flush, and Ensure opens a section at
  // this level.
  const TInlineTarget running{false, [] {}, [this, level] { EnsureSection(level); }};
  if (DoInlineElement(sym, running)) {
    Tok.Next();
    return;
  }
  switch (sym) {
    case PSy:
    // DoParagraph, DoPre and DoTable leave the next symbol current themselves, so no Next follows
    // them.
    case PEndSy: DoParagraph(level); return;
    case SubSy:
    case SupSy:
      EnsureSection(level);
      // 1 is subscript and 2 superscript; either end tag resets it to 0.
      scriptState_ = sym == SubSy ? 1 : 2;
      ChangeFont();
      break;
    case SubEndSy:
    case SupEndSy:
      scriptState_ = 0;
      ChangeFont();
      break;
    case BRSy: {
      // The alignment PadIfEmpty reports carries over to the section after the break, and that
      // section takes BR's CLEAR.
      const Justification alignment = section_ ? section_->PadIfEmpty() : currentAlignment_;
      EndSection();
      NewSection(level, alignment);
      section_->SetClear(Attrs());
      break;
    }
    case HSy:
      // With the font stack full, NotPushed is called instead of a push, and no heading space or
      // section is added.
      if (fonts_.Full()) {
        fonts_.NotPushed(HSy);
      } else {
        EndSection();
        fonts_.Push(HSy);
        const int32_t heading = Tok.HeadingLevel();
        TMyFont& font = fonts_.Top();
        font.SetRelSize(document_, HeadingSizes[heading]);
        if (heading > 0) font.SetStyle(font.Style() | cl::fsBold);
        Cell().AddSection(NewHeadingSpace(heading));
        NewSection(level, FindAlignment());
      }
      break;
    case HEndSy:
      // The closing space is added only when this end tag pops a heading font.
      if (fonts_.WillPop(HSy)) {
        EndSection();
        Cell().AddSection(NewHeadingSpace(Tok.HeadingLevel()));
      }
      fonts_.Pop(HSy);
      break;
    case TTSy:
    case CodeSy:
    case KbdSy:
    case SampSy:
      if (fonts_.Push(sym)) {
        SetPreFont(document_, fonts_.Top());
        ChangeFont();
      }
      break;
    case TTEndSy:
    case CodeEndSy:
    case KbdEndSy:
    case SampEndSy:
    case BigEndSy:
    case SmallEndSy:
      PopFont(StartOf(sym));
      break;
    case AddressSy:
      EndSection();
      // The font is made italic only when it was pushed; the new section starts either way.
      if (fonts_.Push(AddressSy)) fonts_.Top().SetStyle(fonts_.Top().Style() | cl::fsItalic);
      NewSection(level, currentAlignment_);
      break;
    case AddressEndSy:
      EndSection();
      fonts_.Pop(AddressSy);
      break;
    case PreSy: DoPre(level); return;
    case TextSy:
      EnsureSection(level);
      section_->AppendText(Tok.TokenText());
      break;
    case TableSy: DoTable(level); return;
    case BigSy:
    case SmallSy:
      if (ChangeSize(sym)) ChangeFont();
      break;
    case PageSy:
      EndSection();
      Cell().AddSection(NewPage());
      break;
    default: break;
  }
  Tok.Next();
}

void THtmlParser::DoAnchor() {
  const TAttribute* href = FindAttribute(Attrs(), HrefSy);
  if (!href) return;
  EndLink();
  const TAttribute* target = FindAttribute(Attrs(), TargetSy);
  url_.Assign(href->StrValue, target ? std::optional<std::string_view>(target->StrValue) : std::nullopt);
  inLink_ = true;
  if (fonts_.Push(ASy)) {
    TMyFont& font = fonts_.Top();
    font.SetStyle(font.Style() | cl::fsUnderline);
    // The document's LINK colour is its own; else links follow the default.
    if (ownLinkColor_) {
      font.SetOwnColor(document_.DefaultLinkColor | cl::PaletteRelative);
    } else {
      font.SetColor(document_.DefaultLinkColor | cl::PaletteRelative);
      font.OwnColor = false;
    }
  }
  if (section_) section_->ChangeFontAndLink(HrefSy, document_, fonts_.Top(), &url_, styles_, scriptState_);
}

void THtmlParser::EndLink() {
  if (!inLink_) return;
  url_.Clear();
  inLink_ = false;
  fonts_.Pop(ASy);
  if (section_) section_->ChangeFontAndLink(AEndSy, document_, fonts_.Top(), nullptr, styles_, scriptState_);
}

bool THtmlParser::DoFont(HtmlSymbol symbol, bool inPre) {
  int32_t size = 0;
  std::optional<HtmlColor> colour;
  std::string face;
  for (const auto& a : Attrs()) {
    switch (a->Code) {
      case SizeSy: {
        int64_t n = a->IntValue;
        // A value of more than one character that starts with a sign is relative to the base size;
        // the sum is taken in 64 bits before clamping to 1..7. E.g. base 3 with an IntValue of 2
        // gives 5.
        if (a->StrValue.size() > 1 && (a->StrValue[0] == '+' || a->StrValue[0] == '-')) n += baseFontSize_;
        size = static_cast<int32_t>(std::clamp<int64_t>(n, 1, 7));
        // The base size changes here even when the BASEFONT tag is refused further down.
        if (symbol == BaseFontSy) baseFontSize_ = size;
        break;
      }
      case ColorSy:
        if (symbol == FontSy) colour = ColorFromString(a->StrValue);
        break;
      case FaceSy:
        if (symbol == FontSy && !a->StrValue.empty()) {
          // At most 50 bytes are looked at, and only the first name before a comma is kept,
          // trimmed.
          std::string value = a->StrValue.substr(0, 50);
          value = TrimBlanks(value.substr(0, value.find(',')));
          if (!value.empty()) face = value;
        }
        break;
      default: break;
    }
  }
  // BASEFONT takes effect only in the document itself, before any section has been added.
  if (symbol == BaseFontSy && (currentCell_ != &document_ || document_.Count() > 0)) return false;
  if (!fonts_.Push(symbol)) return false;
  // The font stays pushed, so the matching end tag still has one to pop, but nothing changes.
  if (size == 0 && !colour && face.empty()) return false;
  TMyFont& font = fonts_.Top();
  if (colour) font.SetOwnColor(*colour | cl::PaletteRelative);
  if (size > 0) font.SetRelSize(document_, inPre ? PreFontSizes[size] : FontSizes[size]);
  if (!face.empty()) font.SetOwnName(face);
  return true;
}

bool THtmlParser::ChangeSize(HtmlSymbol symbol) {
  // Index 0 means RelSize matches no HTML size; BIG then fails, as it does at 36, and SMALL fails
  // at 8 or below.
  int index = 0;
  for (int i = 1; i <= 7 && index == 0; ++i)
    if (FontSizes[i] == fonts_.Top().RelSize) index = i;
  if (symbol == BigSy && index >= 1 && index <= 6) {
    ++index;
  } else if (symbol == SmallSy && index >= 2) {
    --index;
  } else {
    fonts_.NotPushed(symbol);
    return false;
  }
  if (!fonts_.Push(symbol)) return false;
  fonts_.Top().SetRelSize(document_, FontSizes[index]);
  return true;
}

void THtmlParser::DoMap() {
  // AREA tags are collected up to the end of MAP; a map that EofSy ends is dropped. The end tag
  // stays current for the caller's Next.
  auto map = std::make_unique<TMapItem>();
  if (const TAttribute* name = FindAttribute(Attrs(), NameSy)) map->MapId = cl::AnsiUpperCase(name->StrValue);
  Tok.Next();
  while (Sym() != MapEndSy && Sym() != EofSy) {
    if (Sym() == AreaSy) map->AddArea(Attrs());
    Tok.Next();
  }
  if (Sym() == MapEndSy) document_.ImageMaps.push_back(std::move(map));
}

namespace {

template <class Open>
void RunParse(TSectionList& document, cl::TStrings& nameList, const THtmlParseOptions& options,
              THtmlParseResult& result, bool html, Open open) {
  // The guard comes first, so a refused parse leaves the document untouched; the parser is built
  // outside the try, so its destructor adds the last section whether the parse ends normally or by
  // EParseError.
  TParseGuard guard;
  THtmlParser parser(document, nameList, options, result);
  try {
    open(parser.Tok);
    if (html)
      parser.ParseHtml();
    else
      parser.ParsePlainText();
  } catch (const EParseError&) {
    // Input that ends inside a comment: what was read stays.
  }
}

}  // namespace

void HtmlParseFile(TSectionList& document, cl::TStrings& nameList, const std::string& fileName,
                   const THtmlParseOptions& options, THtmlParseResult& result) {
  RunParse(document, nameList, options, result, true, [&](THtmlTokenizer& tok) { tok.OpenFile(fileName); });
}

void HtmlParseBuffer(TSectionList& document, cl::TStrings& nameList, const char* buffer, int32_t size,
                     const THtmlParseOptions& options, THtmlParseResult& result) {
  RunParse(document, nameList, options, result, true,
           [&](THtmlTokenizer& tok) { tok.OpenBuffer(buffer, size); });
}

void HtmlParseStrings(TSectionList& document, cl::TStrings& nameList, const cl::TStrings& strings,
                      const THtmlParseOptions& options, THtmlParseResult& result) {
  RunParse(document, nameList, options, result, true, [&](THtmlTokenizer& tok) { tok.OpenStrings(strings); });
}

void HtmlParseStream(TSectionList& document, cl::TStrings& nameList, cl::TStream& stream,
                     const THtmlParseOptions& options, THtmlParseResult& result) {
  RunParse(document, nameList, options, result, true, [&](THtmlTokenizer& tok) {
    // The stream is rewound first, since OpenStream reads from the current position.
    stream.Seek(0, cl::TSeekOrigin::soBeginning);
    tok.OpenStream(stream);
  });
}

void TextParseFile(TSectionList& document, cl::TStrings& nameList, const std::string& fileName) {
  // Plain text gets default options, and its result is discarded.
  const THtmlParseOptions options;
  THtmlParseResult result;
  RunParse(document, nameList, options, result, false, [&](THtmlTokenizer& tok) { tok.OpenFile(fileName); });
}

void TextParseStrings(TSectionList& document, cl::TStrings& nameList, const cl::TStrings& strings) {
  const THtmlParseOptions options;
  THtmlParseResult result;
  RunParse(document, nameList, options, result, false,
           [&](THtmlTokenizer& tok) { tok.OpenStrings(strings); });
}

}  // namespace html
