#include "dialogs/phone_book_item.h"

#include <cstring>

#include "utility/phone_text.h"
#include "utility/station_url.h"

namespace dlg {
namespace {

// A field goes between quotes and the entry on one line: a quote in it would
// end the field and a line break the entry, so neither may stay. A quote
// becomes an apostrophe, a control (DEL too) a blank. Each character is
// mapped by selects without branches, so that the compiler maps many
// characters a step: a book's load and save map every character of every
// field.
char* MapField(char* out, std::string_view text) {
  const std::size_t n = text.size();
  const char* const in = text.data();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    const unsigned char blanked = c < 0x20 || c == 0x7F ? ' ' : c;
    out[i] = static_cast<char>(c == '"' ? '\'' : blanked);
  }
  return out + n;
}

void AppendField(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + text.size());
  MapField(out.data() + at, text);
}

// A field read as a save will write it: a control reads as the blank a save
// writes for it, so that a book loaded, saved and loaded again holds the same
// entries while the file stays free of controls, as peers read it. A book's
// line is read to 255 characters, so its fields take no memory of their own.
class ReadField {
 public:
  explicit ReadField(std::string_view text) {
    if (text.size() <= sizeof chars_) {
      view_ = {chars_, static_cast<std::size_t>(MapField(chars_, text) - chars_)};
    } else {
      long_.resize(text.size());
      MapField(long_.data(), text);
      view_ = long_;
    }
  }
  ReadField(const ReadField&) = delete;
  ReadField& operator=(const ReadField&) = delete;
  std::string_view View() const { return view_; }

 private:
  char chars_[255];
  std::string long_;
  std::string_view view_;
};

// ReadField into a fixed field, cut to its length.
template <std::size_t N>
void AssignField(FixedString<N>& field, std::string_view text) {
  text = text.substr(0, N);
  MapField(field.chars, text);
  field.length = static_cast<std::uint8_t>(text.size());
}

// A part of the split phone: its flag's character when set, then its view
// (together within the part's limit, and so within the field).
template <std::size_t N>
void AssignPart(FixedString<N>& field, bool flag, char c, std::string_view text) {
  std::size_t n = 0;
  if (flag) field.chars[n++] = c;
  text = text.substr(0, N - n);
  if (!text.empty()) std::memcpy(field.chars + n, text.data(), text.size());
  field.length = static_cast<std::uint8_t>(n + text.size());
}

std::string JoinedPhone(const utl::PhoneParts& parts) {
  std::string text;
  text.reserve(parts.country.size() + parts.area.size() + parts.number.size() + 2);
  text.append(parts.country).append(1, '-').append(parts.area).append(1, '-').append(parts.number);
  return text;
}

// The phone text as every reader splits it back. The split trims the blanks
// around each part, cuts it, and drops an area's "0" after a country, so a
// text with something it drops (a control written as a blank at a part's end,
// a blank left at the end of a cut part, the "0" itself) would read back as
// another entry and the next save would write another line. Each reader takes
// the split text as it takes the unsplit one, but for an area with two
// leading zeros after a country, which no text keeps from one load to the next.
std::string StablePhoneText(const tPhoneBookItem& item) {
  std::string text;
  text.reserve(item.Country.View().size() + item.Area.View().size() + item.Number.View().size() + 2);
  AppendField(text, item.Country.View());
  text += '-';
  AppendField(text, item.Area.View());
  text += '-';
  AppendField(text, item.Number.View());
  // Only the first round may lengthen the text (by the country's "+"); every
  // later one shortens it or leaves it as it is, which ends the loop.
  for (;;) {
    std::string split = JoinedPhone(utl::URISPLITPHONE(text));
    if (split == text) return text;
    text = std::move(split);
  }
}

}  // namespace

// A book's load takes four fields a line of a few to a few tens of
// characters each: a plain loop finds the closing quote sooner than a call
// that is fast only over long runs, and inlined, the field's view goes
// straight to the entry's fields.
[[gnu::always_inline]] inline std::string_view NextField(const char*& at, const char* const end) {
  while (at != end && *at == ' ') ++at;
  if (at != end && *at == '"') ++at;
  const char* const start = at;
  const char* close = start;
  while (close != end && *close != '"') ++close;
  const std::string_view field(start, static_cast<std::size_t>(close - start));
  // Without a closing quote the comma is looked for within the field itself.
  at = close != end ? close + 1 : start;
  const char* comma = at;
  while (comma != end && *comma != ',') ++comma;
  if (comma != end) at = comma + 1;
  while (at != end && *at == ' ') ++at;
  return field;
}

std::string_view TakeField(std::string_view& line) {
  const char* at = line.data();
  const char* const end = at + line.size();
  const std::string_view field = NextField(at, end);
  line = std::string_view(at, static_cast<std::size_t>(end - at));
  return field;
}

std::string TakeField(std::string& line) {
  std::string_view rest(line);
  std::string field(TakeField(rest));
  line.erase(0, line.size() - rest.size());
  return field;
}

tPhoneBookItem tPhoneBookItem::FromLine(std::string_view line) {
  tPhoneBookItem item;
  const char* at = line.data();
  const char* const end = at + line.size();
  AssignField(item.Name, NextField(at, end));
  AssignField(item.Company, NextField(at, end));
  const ReadField phoneText(NextField(at, end));
  const utl::PhoneViews phone = utl::SplitPhoneViews(phoneText.View());
  AssignPart(item.Country, phone.countryPlus, '+', phone.country);
  AssignPart(item.Area, phone.areaZero, '0', phone.area);
  AssignPart(item.Number, false, 0, phone.number);
  item.UseFor = utl::URISCHEME2USEFOR(NextField(at, end));
  if (item.UseFor == 0) item.UseFor = 1;
  return item;
}

void tPhoneBookItem::Assign(const tPhoneBookItem& source) {
  Reserved = source.Reserved;
  Taken = source.Taken;
  Name.Assign(source.Name.View());
  Company.Assign(source.Company.View());
  Country.Assign(source.Country.View());
  Area.Assign(source.Area.View());
  Number.Assign(source.Number.View());
  UseFor = source.UseFor;
}

std::string tPhoneBookItem::Line() const {
  std::string line;
  AppendLine(line);
  return line;
}

void tPhoneBookItem::AppendLine(std::string& out) const {
  out += '"';
  AppendField(out, Name.View());
  out += "\", \"";
  AppendField(out, Company.View());
  out += "\", \"";
  out += StablePhoneText(*this);
  out += "\", \"";
  AppendField(out, utl::URIUSEFOR2SCHEME(UseFor));
  out += "\"\r\n";
}

void tPhoneBookItem::SetUseForFromFlags(std::uint8_t flags) {
  if (flags & 0x02) UseFor = 1;
  else if (flags & 0x04) UseFor = 2;
  else if (flags & 0x08) UseFor = 3;
  else UseFor = 1;
}

void tPhoneBookItem::LimitUseFor(std::uint8_t flags) {
  const std::uint8_t bit = UseFor == 1 ? 0x02 : UseFor == 2 ? 0x04 : UseFor == 3 ? 0x08 : 0;
  if (!(flags & bit)) SetUseForFromFlags(flags);
}

}  // namespace dlg
