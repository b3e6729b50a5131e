/*
 * Checks the code page 1250 conversions. All 256 bytes survive both round trips through Unicode.
 * Single bytes map to the expected characters, and undefined bytes are carried as C1 controls.
 * Conversion out of UTF-16 substitutes one question mark per unmappable character, while
 * conversion out of UTF-8 fails as a whole.
 */
#include "platform/core/cp1250.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1250, EveryByteComesBackThroughUtf16AndUtf8) {
  std::string all;
  // All 256 values, NUL included, so the string carries embedded zeros that the round trips must
  // keep.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(win::Utf16ToCp1250(win::Cp1250ToUtf16(all)), all);
  EXPECT_EQ(win::Utf8ToCp1250(win::Cp1250ToUtf8(all)), all);
  int defined = 0;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(win::UnicodeToCp1250(win::Cp1250ToUnicode(byte)), byte) << b;
    // A bool adds as 0 or 1. Of 256 bytes, 251 defined leaves exactly five undefined: the five
    // that the next test maps to C1 controls.
    defined += win::Cp1250Defines(byte);
  }
  EXPECT_EQ(defined, 251);
}

TEST(Cp1250, BytesMapToTheirUnicodeCharactersAndTheUndefinedOnesToC1Controls) {
  struct Case { unsigned char byte; char16_t ch; };
  const Case cases[] = {{0x8A, u'Š'}, {0x9A, u'š'}, {0x8D, u'Ť'}, {0x9E, u'ž'}, {0xC8, u'Č'},
                        {0xE8, u'č'}, {0xF8, u'ř'}, {0xF9, u'ů'}, {0xEC, u'ě'}, {0xB3, u'ł'},
                        {0x80, u'€'}, {0xFF, u'˙'}, {0x81, u'\u0081'}, {0x83, u'\u0083'},
                        {0x88, u'\u0088'}, {0x90, u'\u0090'}, {0x98, u'\u0098'}};
  for (const auto& c : cases) {
    EXPECT_EQ(win::Cp1250ToUnicode(c.byte), c.ch) << int(c.byte);
    // Defined exactly when the character lies outside 0x80 to 0x9F, so each undefined byte maps to
    // the C1 control of its own value.
    EXPECT_EQ(win::Cp1250Defines(c.byte), c.ch < 0x80 || c.ch >= 0xA0) << int(c.byte);
  }
}

TEST(Cp1250, UnmappableCharactersBecomeOneQuestionMarkEach) {
  struct Case { std::u16string text; std::string cp1250; };
  const Case cases[] = {
      {u"a\u00F1b\u4E2D", "a?b?"},                     // ñ and 中 are not in 1250
      {u"x\U0001F600y", "x?y"},                         // a surrogate pair is one character
      {std::u16string{u'a', 0xD800, u'b', 0xDC00}, "a?b?"},  // lone surrogates
  };
  for (const auto& c : cases) EXPECT_EQ(win::Utf16ToCp1250(c.text), c.cp1250) << c.cp1250;
}

TEST(Cp1250, Utf8NamesOutsideTheCodePageAreRejected) {
  EXPECT_EQ(win::Utf8ToCp1250("p\xC5\x99\xC3\xADli\xC5\xA1"), "p\xF8\xEDli\x9A");  // příliš
  // Unlike the UTF-16 path there is no question-mark fallback here: an unmappable character or a
  // malformed sequence makes the whole conversion fail.
  EXPECT_FALSE(win::Utf8ToCp1250("\xE4\xB8\xAD"));  // 中
  EXPECT_FALSE(win::Utf8ToCp1250("\xC3"));          // cut short
  EXPECT_FALSE(win::Utf8ToCp1250("\xC0\xAF"));      // overlong
  EXPECT_FALSE(win::Utf8ToCp1250("\xFF"));
}

}  // namespace
