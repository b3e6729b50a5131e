/*
 * Tests the trimming functions through case tables. Trim drops NUL, other control bytes and spaces
 * from both ends, while 0x7F and upper-half bytes count as text. TrimOf and its one-ended forms
 * drop only the characters given. Every result points into the input rather than into a copy.
 */
#include "platform/core/blank_trim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

TEST(BlankTrim, TrimDropsControlsAndSpacesAtBothEndsOnly) {
  struct Case {
    std::string_view text, trimmed;
  } const cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"  a b  ", "a b"},
      {"\t\x01x\x1F\r\n", "x"},
      {"a\tb", "a\tb"},
      // Bytes above the space are text, code page 1250 letters and 0x7F too.
      {" \x8A\x7F ", "\x8A\x7F"},
      {"\0a\0"sv, "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(cl::Trim(c.text), c.trimmed) << c.text;
}

TEST(BlankTrim, TrimOfDropsOnlyTheCharactersGiven) {
  struct Case {
    std::string_view text, blanks, trimmed;
  } const cases[] = {
      {"  a  ", " ", "a"},
      {"\t a \t", " ", "\t a \t"},
      {" \ta\t ", " \t", "a"},
      {"a\r", " \t", "a\r"},
      {"a\r", " \t\r", "a"},
      {"   ", " ", ""},
      {"", " ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cl::TrimOf(c.text, c.blanks), c.trimmed) << c.text;
}

TEST(BlankTrim, TrimStartOfAndTrimEndOfDropOneEndOnly) {
  struct Case {
    std::string_view text, start, end;
  } const cases[] = {
      {"  a b  ", "a b  ", "  a b"},
      {"\t a \t", "\t a \t", "\t a \t"},
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cl::TrimStartOf(c.text, cl::Spaces), c.start) << c.text;
    EXPECT_EQ(cl::TrimEndOf(c.text, cl::Spaces), c.end) << c.text;
  }
}

TEST(BlankTrim, TheResultIsAViewIntoTheText) {
  const std::string_view text = "  word  ";
  const std::string_view trimmed = cl::Trim(text);
  // Comparing pointers proves no copy was made: two leading spaces dropped means the view starts
  // at offset 2.
  EXPECT_EQ(trimmed.data(), text.data() + 2);
  EXPECT_EQ(cl::TrimOf(text, " ").data(), text.data() + 2);
}

}  // namespace
