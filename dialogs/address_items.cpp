/*
 * Converts addresses between the shapes they arrive in or leave as: station rows, phone-book
 * entries, bare URLs and fixed address records, each address keyed by its URL. The factories build
 * items on the heap and hand them to the caller. tBKAddressList then takes ownership in Add and
 * files each item under its URL in a sorted list that ignores duplicates. Records round-trip
 * through ToRecord and LoadFromRecord, with the four extras kept trimmed and upper-cased, and a
 * blank extra kept as absent. Phone books are read entry by entry through ForEachPhoneBookEntry,
 * and written through tPhoneBookWriter with one Commit after the last entry.
 */
#include "dialogs/address_items.h"

#include <algorithm>

#include "dialogs/phone_book_file.h"
#include "platform/core/ansi_case.h"
#include "platform/core/blank_trim.h"
#include "platform/core/exception.h"
#include "platform/core/file_names.h"
#include "platform/core/short_string.h"
#include "utility/phone_text.h"
#include "utility/station_id.h"
#include "utility/station_url.h"

namespace dlg {
namespace {

// Returns the first n characters. Shorter text comes back whole, because substr clamps the count.
std::string Cut(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

// URLs are cut to the record field's length here, so ToRecord can later store them without losing
// characters.
constexpr std::size_t textLimit = ShortString::MaxLength;

std::string StationDescription(const tStationRecord& station, const tLocationRecord& location) {
  // The stored length byte is capped at the array size, so a length larger than the field never
  // reads past it.
  const std::string name(station.name, std::min<std::size_t>(station.nameLength, sizeof station.name));
  const std::string place(location.place, std::min<std::size_t>(location.placeLength, sizeof location.place));
  // The name and separator are cut to 41 characters before the place is added, so a long name
  // still leaves 24 characters for the place. For example, name "ALPHA" and place "BETA" give
  // "ALPHA, BETA".
  return Cut(Cut(name + ", ", 41) + place, 65);
}

}  // namespace

std::unique_ptr<tBKAddressItem> tBKAddressItem::FromStation(const tADRitem& row) {
  auto item = std::make_unique<tBKAddressItem>();
  item->Kind = KindStation;
  // Area and phone are capped at 6 and 13 characters, whatever the stored lengths say.
  const std::string area(row.Location.area, std::min<std::size_t>(row.Location.areaLength, 6));
  const std::string phone(row.Point.phone, std::min<std::size_t>(row.Point.phoneLength, 13));
  item->Url = Cut(utl::URISID2URL(row.Point.stationId, row.Country.View(), area, phone), textLimit);
  item->Description = StationDescription(row.Point, row.Location);
  item->UseFor = 1;
  return item;
}

std::unique_ptr<tBKAddressItem> tBKAddressItem::FromPhoneItem(const tPhoneBookItem& entry) {
  auto item = std::make_unique<tBKAddressItem>();
  item->Kind = KindPhone;
  item->UseFor = entry.UseFor;
  item->Url = Cut(utl::URIPHONE2URL(utl::URIUSEFOR2SCHEME(entry.UseFor), entry.Country.View(),
                                    entry.Area.View(), entry.Number.View()),
                  textLimit);
  item->Description = entry.Name.Str();
  // The company is appended only when it has characters, and the ", " only when a name precedes
  // it. So a nameless entry gives just the company.
  if (entry.Company.length) {
    if (!item->Description.empty()) item->Description += ", ";
    item->Description += entry.Company.Str();
  }
  return item;
}

std::unique_ptr<tBKAddressItem> tBKAddressItem::FromURL(std::string_view url) {
  auto item = std::make_unique<tBKAddressItem>();
  item->Url = Cut(url, textLimit);
  // The use-for value comes from the URL's scheme. The kind is a station URL only when the URL
  // yields a SID other than NullSid.
  item->UseFor = utl::URISCHEME2USEFOR(item->Url);
  const utl::tSID sid = utl::URIURL2SID(item->Url);
  if (utl::CMPSID(sid, utl::NullSid) != 0) {
    item->Kind = KindStationUrl;
    // The lookup fills these zeroed records; on failure they are left unused.
    tStationRecord station{};
    tLocationRecord location{};
    ShortString country{};
    // A station no list holds has no description: not even the ", " between
    // a name and a place it does not have.
    if (SIDCGETPOINTBYSID(sid, &station, &location, &country) == 0)
      item->Description = StationDescription(station, location);
  } else {
    item->Kind = KindPhone;
  }
  return item;
}

std::unique_ptr<tBKAddressItem> tBKAddressItem::FromRecord(const tAddressRecord& record) {
  auto item = std::make_unique<tBKAddressItem>();
  item->LoadFromRecord(record);
  return item;
}

// The copy constructor also carries over the tag and the extras.
std::unique_ptr<tBKAddressItem> tBKAddressItem::Copy() const { return std::make_unique<tBKAddressItem>(*this); }

void tBKAddressItem::ToRecord(tAddressRecord& record) const {
  record.Kind = Kind;
  record.Url.Assign(Url);
  record.Description.Assign(Description);
  record.UseFor = UseFor;
  record.Tag = Tag;
  // Absent extras are written as empty text, through Extra.
  record.Extra1.Assign(Extra(1));
  record.Extra2.Assign(Extra(2));
  record.Extra3.Assign(Extra(3));
  record.Extra4.Assign(Extra(4));
}

void tBKAddressItem::LoadFromRecord(const tAddressRecord& record) {
  Kind = record.Kind;
  Url = record.Url.Str();
  Description = record.Description.Str();
  UseFor = record.UseFor;
  Tag = record.Tag;
  // Extras pass through SetExtra, so they are trimmed and upper-cased again and a blank one
  // becomes absent.
  SetExtra(1, record.Extra1.View());
  SetExtra(2, record.Extra2.View());
  SetExtra(3, record.Extra3.View());
  SetExtra(4, record.Extra4.View());
}

std::optional<tPhoneBookItem> tBKAddressItem::ToPhoneItem() const {
  try {
    tPhoneBookItem entry;
    // Parsing may throw; the catch below turns any failure into no entry.
    const utl::PhoneParts phone = utl::URISPLITPHONE(utl::URIURL2PHONE(Url));
    entry.Country.Assign(phone.country);
    entry.Area.Assign(phone.area);
    entry.Number.Assign(phone.number);
    entry.UseFor = UseFor;
    const auto comma = Description.find(',');
    // The split happens only at the first comma, and only when the comma is not the first
    // character. "Ann, Acme" gives name "Ann" and company "Acme"; ",Acme" stays whole as the name;
    // later commas stay in the company.
    if (comma != std::string::npos && comma >= 1) {
      entry.Name.Assign(cl::TrimOf(std::string_view(Description).substr(0, comma), cl::Spaces));
      entry.Company.Assign(cl::TrimOf(std::string_view(Description).substr(comma + 1), cl::Spaces));
    } else {
      entry.Name.Assign(Description);
    }
    return entry;
  } catch (...) {
    // An address that gives no entry is none, whatever went wrong: the
    // export writes the entries of the others.
    return std::nullopt;
  }
}

// Only indexes 1 to 4 are stored; any other index is ignored. For example, " ab " is stored as
// "AB", and "   " is stored as absent.
void tBKAddressItem::SetExtra(int index, std::string_view text) {
  if (index < 1 || index > 4) return;
  std::string value = cl::AnsiUpperCase(cl::TrimOf(text, cl::Spaces));
  extras_[index - 1] = value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

// An index out of range and an absent extra both give empty text.
std::string tBKAddressItem::Extra(int index) const {
  if (index < 1 || index > 4) return {};
  return extras_[index - 1].value_or(std::string());
}

// Every tab ends an entry, and the rest is always added. So "a\tb\t" adds "a", "b" and "", and
// empty text adds one empty entry.
void tObjectList::SetTabbedText(std::string_view text) {
  Clear();
  std::size_t start = 0;
  for (;;) {
    const auto tab = text.find('\t', start);
    if (tab == std::string_view::npos) break;
    Add(text.substr(start, tab - start));
    start = tab + 1;
  }
  Add(text.substr(start));
}

tBKAddressList::tBKAddressList() {
  SetSorted(true);
  SetDuplicates(cl::TDuplicates::dupIgnore);
}

// A null item or a URL already present is refused, and the unique_ptr then destroys the item. The
// item is released only after AddObject returns, so a throw there still frees it.
bool tBKAddressList::Add(std::unique_ptr<tBKAddressItem> item) {
  if (!item || IndexOf(item->Url) >= 0) return false;
  AddObject(item->Url, item.get());
  item.release();
  return true;
}

// dynamic_cast gives null for a row whose object is not an address item.
tBKAddressItem* tBKAddressList::Item(int index) const { return dynamic_cast<tBKAddressItem*>(GetObject(index)); }

std::unique_ptr<tBKAddressList> tBKAddressList::FromPhoneBook(std::string_view fileName) {
  auto list = std::make_unique<tBKAddressList>();
  // Entries whose URL repeats one already added are dropped by Add.
  ForEachPhoneBookEntry(fileName, [&](tPhoneBookItem&& entry) { list->Add(tBKAddressItem::FromPhoneItem(entry)); });
  return list;
}

// The target's own IndexOf check skips repeated URLs. Each copy added is owned by the target
// afterwards.
void tBKAddressList::CopyTo(cl::TStringList& target) const {
  const cl::TStringsUpdate update(target);
  target.Clear();
  for (int i = 0; i < Count(); ++i) {
    const tBKAddressItem* item = Item(i);
    if (!item || target.IndexOf(item->Url) >= 0) continue;
    auto copy = item->Copy();
    target.AddObject(copy->Url, copy.get());
    copy.release();
  }
}

void tBKAddressList::CopyFrom(const cl::TStrings& source) {
  const cl::TStringsUpdate update(*this);
  Clear();
  // Source rows whose objects are not address items are skipped.
  for (int i = 0; i < source.Count(); ++i)
    if (const auto* item = dynamic_cast<const tBKAddressItem*>(source.Objects(i))) Add(item->Copy());
}

// Items that give no phone entry are left out. The book is committed once, after every entry has
// been written.
void tBKAddressList::SaveAsPhoneBook(std::string_view fileName) const {
  tPhoneBookWriter book(fileName);
  for (int i = 0; i < Count(); ++i)
    if (const tBKAddressItem* item = Item(i))
      if (const auto entry = item->ToPhoneItem()) book.Write(*entry);
  book.Commit();
}

}  // namespace dlg
