// The elements of a document's head: its title, base, meta data, background
// sound and scripts, each handed to the result or the host's callbacks.

#include <string>
#include <string_view>

#include "html/parse/html_parser_impl.h"

namespace html {

// Reads a script body up to its end tag or the end of input. Without an OnScript handler the
// tokens are only skipped, so a script's text never lands in the document.
void THtmlParser::DoScript() {
  if (!options_.OnScript) {
    do
      Tok.NextScriptToken();
    while (Sym() != ScriptEndSy && Sym() != EofSy);
    return;
  }
  // Sets the tokenizer's InScript for as long as the handler branch runs, and clears it on every
  // way out, a throwing handler included.
  struct TScriptFlag {
    THtmlTokenizer& tok;
    explicit TScriptFlag(THtmlTokenizer& t) : tok(t) { tok.InScript = true; }
    ~TScriptFlag() { tok.InScript = false; }
  } flag(Tok);
  const TAttribute* language = FindAttribute(Attrs(), LanguageSy);
  const std::string languageText = language ? language->StrValue : std::string();
  std::string script;
  script.reserve(32500);
  // Line ends become \r\n, so "if (a<b)" and "x();" on two lines reach the handler as "if
  // (a<b)\r\nx();".
  for (Tok.NextScriptToken(); Sym() != ScriptEndSy && Sym() != EofSy; Tok.NextScriptToken())
    script += Sym() == EolSy ? std::string_view("\r\n") : std::string_view(Tok.TokenText());
  options_.OnScript(options_.Sender, languageText, script);
}

void THtmlParser::DoTitle() {
  result_.TitleText.clear();
  Tok.Next();
  // Takes text tokens up to the first other token, which is left current. An earlier title is
  // dropped even when this one is empty.
  while (Sym() == TextSy) {
    result_.TitleText += Tok.TokenText();
    Tok.Next();
  }
}

void THtmlParser::DoBase() {
  if (const TAttribute* href = FindAttribute(Attrs(), HrefSy)) result_.BaseHref = href->StrValue;
  if (const TAttribute* target = FindAttribute(Attrs(), TargetSy)) result_.BaseTarget = target->StrValue;
  Tok.Next();
}

void THtmlParser::DoSound() {
  const TAttribute* src = FindAttribute(Attrs(), SrcSy);
  if (options_.OnSound && src) {
    const TAttribute* loop = FindAttribute(Attrs(), LoopSy);
    // A missing LOOP counts as 1, and without SRC there is no call at all.
    options_.OnSound(options_.Sender, src->StrValue, loop ? loop->IntValue : 1, false);
  }
  Tok.Next();
}

void THtmlParser::DoMeta() {
  if (options_.OnMeta) {
    auto value = [&](HtmlSymbol code) {
      const TAttribute* a = FindAttribute(Attrs(), code);
      return a ? a->StrValue : std::string();
    };
    options_.OnMeta(options_.Sender, value(HttpEqvSy), value(NameSy), value(ContentSy));
  }
  Tok.Next();
}

}  // namespace html
