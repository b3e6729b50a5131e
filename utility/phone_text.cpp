/*
 * Splits a phone text at its last two dashes into country, area and number, and rebuilds it in
 * international, national or local form. SplitPhoneViews does the split as views into the input
 * and records a missing '+' or '0' as a flag. URISPLITPHONE turns flags and views into strings,
 * and the other routines build on it. Some of them fill a missing country and area from arguments
 * or the process defaults.
 */
#include "utility/phone_text.h"

#include "platform/core/blank_trim.h"
#include "utility/same_text.h"

namespace utl {
namespace {

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

// Used where the area follows a country, where the national '0' is not written.
void DropLeadingZero(std::string& area) {
  if (!area.empty() && area[0] == '0') area.erase(0, 1);
}

// cl::TrimOf(text, " "), inline: the split trims five times a phone.
std::string_view Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin != end && text[begin] == ' ') ++begin;
  while (end != begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

}  // namespace

PhoneViews SplitPhoneViews(std::string_view phone) {
  PhoneViews parts;
  const std::string_view text = Trim(phone);
  if (text.empty()) return parts;

  const auto lastDash = text.rfind('-');
  if (lastDash == std::string_view::npos) {
    // Without a dash the whole text is the number, with no area or country.
    parts.number = text.substr(0, NumberLimit);
    return parts;
  }
  // The last dash splits off the number, so '420-603-12-34' takes '34' as the number and '12' as
  // the area.
  parts.number = Trim(text.substr(lastDash + 1)).substr(0, NumberLimit);
  const std::string_view rest = Trim(text.substr(0, lastDash));
  if (rest.empty()) return parts;

  const auto areaDash = rest.rfind('-');
  if (areaDash != std::string_view::npos) {
    parts.area = Trim(rest.substr(areaDash + 1)).substr(0, AreaLimit);
    const std::string_view countryPart = Trim(rest.substr(0, areaDash));
    // An empty country, as in '-0603-123456', leaves the area untouched, its zero included.
    if (!countryPart.empty()) {
      // After a country the area's national '0' is dropped: '420-0603-123456' gives country '420'
      // with countryPlus, area '603' and number '123456'.
      if (!parts.area.empty() && parts.area[0] == '0') parts.area.remove_prefix(1);
      // URIINTERNATIONALSTATE, then cut.
      if (countryPart[0] != '+') parts.countryPlus = true;
      parts.country = countryPart.substr(0, CountryLimit - parts.countryPlus);
    }
  } else {
    // URINATIONALPREFIX of the area, then cut.
    if (rest[0] != '0') parts.areaZero = true;
    // '603-123456' gives area '603' with areaZero, which URISPLITPHONE turns into '0603'.
    parts.area = rest.substr(0, AreaLimit - parts.areaZero);
  }
  return parts;
}

PhoneParts URISPLITPHONE(std::string_view phone) {
  const PhoneViews views = SplitPhoneViews(phone);
  PhoneParts parts;
  if (views.countryPlus) parts.country = '+';
  parts.country.append(views.country);
  if (views.areaZero) parts.area = '0';
  parts.area.append(views.area);
  parts.number = views.number;
  return parts;
}

std::string URIFULLPHONE(std::string_view phone, std::string_view country, std::string_view area) {
  PhoneParts parts = URISPLITPHONE(phone);
  if (parts.country.empty())
    parts.country = Cut(country.empty() ? std::string_view(URIGETDEFAULTCOUNTRY()) : country,
                        CountryLimit);
  // The added '+' can push a six-character country past the limit, hence the second cut.
  parts.country = Cut(URIINTERNATIONALSTATE(parts.country), CountryLimit);
  if (parts.area.empty())
    parts.area = Cut(area.empty() ? std::string_view(URIGETDEFAULTCITY()) : area, AreaLimit);
  // URIFULLPHONE('123456', '420', '0603') gives '+420-603-123456'.
  DropLeadingZero(parts.area);
  return parts.country + "-" + parts.area + "-" + parts.number;
}

std::string URIINTERNATIONALPHONE(std::string_view phone) {
  PhoneParts parts = URISPLITPHONE(phone);
  // Nothing here is cut or stripped, so '603-123456' keeps its area's '0' and gives the default
  // country followed by '-0603-123456'.
  if (parts.country.empty()) parts.country = URIGETDEFAULTCOUNTRY();
  if (parts.area.empty()) parts.area = URIGETDEFAULTCITY();
  return URIINTERNATIONALSTATE(parts.country) + "-" + parts.area + "-" + parts.number;
}

std::string URINATIONALPHONE(std::string_view phone) {
  PhoneParts parts = URISPLITPHONE(phone);
  if (parts.area.empty()) parts.area = URIGETDEFAULTCITY();
  return URINATIONALPREFIX(parts.area) + "-" + parts.number;
}

std::string URIMUNICIPALPHONE(std::string_view phone) { return URISPLITPHONE(phone).number; }

std::string URINATIONALPREFIX(std::string_view area) {
  if (area.empty() || area[0] == '0') return std::string(area);
  return "0" + std::string(area);
}

std::string URIINTERNATIONALSTATE(std::string_view country) {
  if (country.empty() || country[0] == '+') return std::string(country);
  return "+" + std::string(country);
}

bool URICOMPARECITY(std::string_view phone, std::string_view country, std::string_view area) {
  // Unlike URIFULLPHONE, no argument or default fills a part the phone lacks.
  const PhoneParts parts = URISPLITPHONE(phone);
  return SameText(URIINTERNATIONALSTATE(parts.country), country) &&
         SameText(URINATIONALPREFIX(parts.area), area);
}

}  // namespace utl
