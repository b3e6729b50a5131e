/*
 * Implements the string lists. TStrings builds its general operations (adding, searching,
 * exchanging, moving, text conversion, assignment) from the virtual primitives that a concrete
 * list supplies. TStringList supplies those primitives over a vector of text/object entries. Every
 * index it takes passes through Checked, and every object it drops passes through ReleaseObject,
 * which deletes it only when OwnsObjects is set. Sorted lists keep their order through the binary
 * search in Find, which AddObject and IndexOf use, and they refuse Put, positional inserts and
 * Move.
 */
#include "platform/core/string_list.h"

#include <algorithm>

#include "platform/core/ansi_case.h"

namespace cl {

namespace {

[[noreturn]] void IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// TStrings

void TStrings::Put(int index, std::string_view text) {
  // The object is read before Delete so the re-inserted entry keeps it, and it goes back at the
  // same index.
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, text, object);
}

int TStrings::Add(std::string_view text) { return AddObject(text, nullptr); }

int TStrings::AddObject(std::string_view text, TObject* object) {
  // The new index is the count before insertion: on a list of 3 the entry lands at index 3.
  const int index = Count();
  InsertObject(index, text, object);
  return index;
}

int TStrings::IndexOf(std::string_view text) const {
  // Linear and case-insensitive, so "ABC" finds "abc"; an empty list gives -1.
  for (int i = 0; i < Count(); ++i)
    if (AnsiCompareText(Get(i), text) == 0) return i;
  return -1;
}

// Compares pointers only; nullptr finds the first entry that has no object.
int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

void TStrings::AddStrings(const TStrings& source) {
  const TStringsUpdate update(*this);
  for (int i = 0; i < source.Count(); ++i) AddObject(source.Get(i), source.GetObject(i));
}

void TStrings::Assign(const TStrings& source) {
  // Returns early because Clear would otherwise empty the source before it was copied.
  if (&source == this) return;
  const TStringsUpdate update(*this);
  Clear();
  for (int i = 0; i < source.Count(); ++i) AddObject(source.Get(i), source.GetObject(i));
}

void TStrings::Exchange(int a, int b) {
  // Both slots are read before either is written, since Put(a) would otherwise overwrite textA
  // before it reached b.
  const std::string textA = Get(a), textB = Get(b);
  TObject* objectA = GetObject(a);
  TObject* objectB = GetObject(b);
  Put(a, textB);
  PutObject(a, objectB);
  Put(b, textA);
  PutObject(b, objectA);
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  const std::string text = Get(from);
  TObject* object = GetObject(from);
  const TStringsUpdate update(*this);
  Delete(from);
  InsertObject(to, text, object);
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    out += Get(i);
    out += "\r\n";
  }
  return out;
}

// "a\r\nb\n\nc" gives a, b, an empty line, c. A trailing end adds no empty entry, but "\n\r"
// counts as two ends.
void TStrings::SetText(std::string_view text) {
  const TStringsUpdate update(*this);
  Clear();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    Add(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
}

void TStrings::BeginUpdate() {
  // Only the change from 0 to 1 reports the update state, so nested brackets notify once.
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored at zero instead of driving the count
  // negative.
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

// TStringList

TStringList::~TStringList() {
  if (ownsObjects_)
    for (auto& entry : entries_) delete entry.object;
}

std::size_t TStringList::Checked(int index) const {
  // The single bounds gate: -1 or Count() throws EStringListError.
  if (index < 0 || index >= Count()) IndexError(index);
  return static_cast<std::size_t>(index);
}

void TStringList::ReleaseObject(TObject* object) const {
  if (ownsObjects_) delete object;
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

std::string TStringList::Get(int index) const { return entries_[Checked(index)].text; }

void TStringList::Put(int index, std::string_view text) {
  // New text could break the sorted order, so the change is refused rather than re-sorted.
  if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
  entries_[Checked(index)].text = std::string(text);
}

TObject* TStringList::GetObject(int index) const { return entries_[Checked(index)].object; }

void TStringList::PutObject(int index, TObject* object) {
  auto& entry = entries_[Checked(index)];
  // Storing the same pointer again must not release it, or an owning list would keep a deleted
  // object.
  if (entry.object != object) ReleaseObject(entry.object);
  entry.object = object;
}

TObject* TStringList::ExtractObject(int index) {
  auto& entry = entries_[Checked(index)];
  TObject* object = entry.object;
  // Clearing the slot leaves nothing for Delete, Clear or the destructor to release; the caller
  // owns the object now.
  entry.object = nullptr;
  return object;
}

void TStringList::InsertObject(int index, std::string_view text, TObject* object) {
  // index may equal Count(), which appends.
  if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
  if (index < 0 || index > Count()) IndexError(index);
  entries_.insert(entries_.begin() + index, Entry{std::string(text), object});
}

int TStringList::AddObject(std::string_view text, TObject* object) {
  // Unsorted lists append without a duplicate check; duplicates_ applies only when sorted.
  if (!sorted_) {
    entries_.push_back(Entry{std::string(text), object});
    return Count() - 1;
  }
  int index;
  if (Find(text, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError)
      throw EStringListError("String list does not allow duplicates");
    // dupAccept: before the equal entries already there, as the class library does.
  }
  // With dupAccept, adding "b" to a,b,b,c: Find gives 1, so the new "b" goes before both existing
  // ones.
  entries_.insert(entries_.begin() + index, Entry{std::string(text), object});
  return index;
}

void TStringList::SetCapacity(int capacity) {
  // Only grows the reservation; a capacity at or below Count() is ignored.
  if (capacity > Count()) entries_.reserve(static_cast<std::size_t>(capacity));
}

void TStringList::Delete(int index) {
  const std::size_t at = Checked(index);
  // The entry is erased before its object is released, so the list no longer shows it while the
  // object is deleted.
  TObject* object = entries_[at].object;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  ReleaseObject(object);
}

void TStringList::Clear() {
  // Swapping out first leaves the list empty before any object is deleted.
  std::vector<Entry> old;
  old.swap(entries_);
  for (auto& entry : old) ReleaseObject(entry.object);
}

int TStringList::IndexOf(std::string_view text) const {
  // Uses Compare, so CaseSensitive applies here, unlike the base IndexOf.
  if (!sorted_) {
    for (int i = 0; i < Count(); ++i)
      if (Compare(entries_[i].text, text) == 0) return i;
    return -1;
  }
  int index;
  return Find(text, index) ? index : -1;
}

void TStringList::Exchange(int a, int b) {
  std::swap(entries_[Checked(a)], entries_[Checked(b)]);
}

void TStringList::Move(int from, int to) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
  // After the erase, b indexes the shortened list: Move(0, 2) on a,b,c gives b,c,a.
  const std::size_t a = Checked(from), b = Checked(to);
  Entry entry = std::move(entries_[a]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(a));
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(b), std::move(entry));
}

bool TStringList::Find(std::string_view text, int& index) const {
  // Lower bound: equal entries pull high down. Finding b in a,b,b,c goes mid 2, high 2; mid 1,
  // high 1; mid 0, low 1, which is the first b.
  int low = 0, high = Count();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (Compare(entries_[mid].text, text) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  index = low;
  // low equals Count() when the text sorts after every entry, so the bounds test comes first.
  return low < Count() && Compare(entries_[low].text, text) == 0;
}

void TStringList::Sort() {
  // A stable sort keeps equal entries in their previous relative order.
  std::stable_sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
    return Compare(a.text, b.text) < 0;
  });
}

void TStringList::SetSorted(bool sorted) {
  // Sorts only when switching on; switching off keeps the current order.
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  caseSensitive_ = caseSensitive;
  // The order depends on case sensitivity, and Find relies on that order.
  if (sorted_) Sort();
}

}  // namespace cl
