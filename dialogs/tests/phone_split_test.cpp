// The split of a phone text, which a phone book's load runs once a line, is
// cut from views of the text: it gives what the split as composed from the
// library's own phone forms gives, for every short text of the characters
// that matter to it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/blank_trim.h"
#include "utility/phone_text.h"

namespace {

// The split composed from the forms: cut, trimmed parts, the area's "0"
// dropped after a country, the country in its international form.
utl::PhoneParts Composed(std::string_view phone) {
  const auto cut = [](std::string_view text, std::size_t limit) { return std::string(text.substr(0, limit)); };
  utl::PhoneParts parts;
  const std::string_view text = cl::TrimOf(phone, " ");
  if (text.empty()) return parts;
  const auto lastDash = text.rfind('-');
  if (lastDash == std::string_view::npos) {
    parts.number = cut(text, utl::NumberLimit);
    return parts;
  }
  parts.number = cut(cl::TrimOf(text.substr(lastDash + 1), " "), utl::NumberLimit);
  const std::string_view rest = cl::TrimOf(text.substr(0, lastDash), " ");
  if (rest.empty()) return parts;
  const auto areaDash = rest.rfind('-');
  if (areaDash != std::string_view::npos) {
    parts.area = cut(cl::TrimOf(rest.substr(areaDash + 1), " "), utl::AreaLimit);
    const std::string_view countryPart = cl::TrimOf(rest.substr(0, areaDash), " ");
    if (!countryPart.empty()) {
      if (!parts.area.empty() && parts.area[0] == '0') parts.area.erase(0, 1);
      parts.country = cut(utl::URIINTERNATIONALSTATE(countryPart), utl::CountryLimit);
    }
  } else {
    parts.area = cut(rest, utl::AreaLimit);
    if (parts.area[0] != '0') parts.area = cut("0" + parts.area, utl::AreaLimit);
  }
  return parts;
}

TEST(PhoneSplit, EveryShortTextSplitsAsTheComposedFormsDo) {
  // Blanks, dashes, zeros and pluses are what the split looks at; a digit
  // and a letter stand for the rest.
  constexpr std::string_view alphabet = " -0+1a";
  std::size_t texts = 0;
  std::string text;
  const auto check = [&](const auto& self, std::size_t length) -> void {
    ++texts;
    const utl::PhoneParts split = utl::URISPLITPHONE(text), composed = Composed(text);
    ASSERT_TRUE(split.country == composed.country && split.area == composed.area && split.number == composed.number)
        << '"' << text << '"';
    if (length == 0) return;
    for (const char c : alphabet) {
      text.push_back(c);
      self(self, length - 1);
      text.pop_back();
    }
  };
  check(check, 7);
  // Long parts are cut: countries past their limit with and without a plus.
  for (const char* long_ : {"+1234567-12345678-123456789012345", "12345678-0123456789-1", " 0-00000000- 9 "}) {
    text = long_;
    check(check, 0);
  }
  EXPECT_GT(texts, 300000u);
}

}  // namespace
