// The chooser's phone-book page: one book of the configuration directory as
// rows sorted by the chosen key, and its upkeep.
#include "dialogs/chooser_phone_page.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "dialogs/address_items.h"
#include "dialogs/address_selection.h"
#include "dialogs/chooser_controls.h"
#include "dialogs/chooser_host.h"
#include "dialogs/chooser_menu_item.h"
#include "dialogs/chooser_rows.h"
#include "dialogs/chooser_settings.h"
#include "dialogs/disk.h"
#include "dialogs/glyph_strip.h"
#include "dialogs/input_query.h"
#include "dialogs/message_shortcuts.h"
#include "dialogs/name_format.h"
#include "dialogs/owned_rows.h"
#include "dialogs/phone_book.h"
#include "dialogs/phone_book_entry.h"
#include "dialogs/phone_item_form.h"
#include "dialogs/suite_texts.h"
#include "platform/core/ansi_case.h"
#include "platform/core/exception.h"
#include "platform/core/file_names.h"
#include "platform/core/file_stream.h"
#include "platform/core/find_file.h"
#include "platform/core/short_string.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/form.h"
#include "platform/gui/header.h"
#include "platform/gui/menu.h"
#include "platform/gui/owner_draw_list_box.h"
#include "platform/gui/speed_button.h"
#include "suite/brancfg/brancfg.h"
#include "suite/brangly/brangly.h"
#include "utility/file_operations.h"
#include "utility/path_names.h"
#include "utility/phone_text.h"
#include "utility/short_strings.h"
#include "utility/station_url.h"

namespace dlg {

namespace {

// Sort kinds run from 0 to LastPhoneSortKind. This count bounds the combo index and the saved
// setting.
constexpr int SortKinds = LastPhoneSortKind + 1;

// Builds the URL an entry has as an address. RefreshMarks upper-cases it to look it up in the
// selection.
std::string PhoneUrl(const tPhoneBookItem& entry) {
  return utl::URIPHONE2URL(utl::URIUSEFOR2SCHEME(entry.UseFor), entry.Country.View(), entry.Area.View(),
                           entry.Number.View());
}

}  // namespace

tPhonePage::tPhonePage(cl::TWinControl& page, const tDisk& disk, tChooserHost& host)
    : tChooserPage(disk, host) {
  // The sort choices and the book itself are filled in later, by Prepare.
  BuildControls(page);
}

void tPhonePage::BuildControls(cl::TWinControl& page) {
  MakeColumns(page, "numHeader", "numLBox", true);
  // Every combo is a drop-down list on the top row, with a hint from the suite texts.
  const auto combo = [&](const char* name, int left, int width, std::uint16_t hint) {
    auto* box = cl::Make<cl::TComboBox>(*this);
    box->SetName(name);
    box->SetParent(&page);
    box->SetBounds(left, 4, width, 21);
    box->SetStyle(cl::csDropDownList);
    box->SetShowHint(true);
    box->SetHint(SuiteText(hint));
    return box;
  };
  numCBoxFile_ = combo("numCBoxFile", 4, 180, 20579);
  // The book names are kept sorted, so later code finds a name with IndexOf rather than by its
  // position.
  numCBoxFile_->SetSorted(true);
  numCBoxSort_ = combo("numCBoxSort", 190, 150, 20580);
  numCBoxFile_->OnChange = [this](cl::TObject*) { PhoneBookChosen(); };
  numCBoxSort_->OnChange = [this](cl::TObject*) { SortChanged(); };
  const auto button = [&](const char* name, int left, std::uint16_t hint, const char* glyph,
                          std::function<void()> action) {
    auto* b = cl::Make<cl::TSpeedButton>(*this);
    b->SetName(name);
    b->SetParent(&page);
    b->SetBounds(left, 2, 24, 24);
    // The glyph library's picture and its disabled copy.
    b->Glyph().SetHandle(GLYPH(glyph));
    b->SetNumGlyphs(2);
    b->SetHint(SuiteText(hint));
    b->SetShowHint(true);
    // The action is moved into the click handler, which owns it for the button's life.
    b->OnClick = [action = std::move(action)](cl::TObject*) { action(); };
    return b;
  };
  // A button's book action that fails has told the user why, or was cancelled.
  numSBtnSave_ = button("numSBtnSave", 350, 20573, "BOOKSAVE", [this] { static_cast<void>(SaveBook()); });
  numSBtnNew_ = button("numSBtnNew", 376, 20577, "BOOKNEW", [this] { static_cast<void>(NewBook()); });
  numSBtnAdd_ = button("numSBtnAdd", 410, 20574, "ENTRYADD", [this] { AddEntry(); });
  numSBtnDup_ = button("numSBtnDup", 436, 20578, "ENTRYDUP", [this] { DuplicateEntry(); });
  numSBtnEdit_ = button("numSBtnEdit", 462, 20575, "ENTRYEDIT", [this] { EditEntry(); });
  numSBtnDel_ = button("numSBtnDel", 488, 20576, "ENTRYDEL", [this] { DeleteEntries(); });
}

// Menu actions run only while this page is the host's current page, so a shortcut pressed on
// another page does nothing here.
std::function<void()> tPhonePage::OnThisPage(std::function<void()> action) {
  return [this, action = std::move(action)] {
    if (host_.CurrentPage() == Index) action();
  };
}

void tPhonePage::BuildMenu(cl::TMenuItem& parent) {
  const auto add = [&](const char* name, std::uint16_t text, std::uint16_t key, std::function<void()> action) {
    // A key of 0 means no shortcut and no Alt modifier; 'L', for example, becomes Alt+L.
    return &AddMenuItem(parent, name, text, key, key != 0 ? cl::ssAlt : 0, OnThisPage(std::move(action)));
  };
  add("PMnu_Load", 20593, 'L', [this] { numCBoxFile_->SetFocus(); });
  // As the buttons: a failed book action has told the user why, or was cancelled.
  add("PMnu_numNew", 20594, 0, [this] { static_cast<void>(NewBook()); });
  // The save item is kept so SetChanged and UpdateButtons can enable it alongside the save button.
  // It stays null until BuildMenu runs, hence the null checks.
  saveItem_ = add("PMnu_numSave", 20595, 0, [this] { static_cast<void>(SaveBook()); });
  add("PMnu_Sort", 20596, 'S', [this] { numCBoxSort_->SetFocus(); });
  add("PMnu_numAdd", 20597, 0, [this] { AddEntry(); });
  add("PMnu_numDup", 20598, 0, [this] { DuplicateEntry(); });
  add("PMnu_numEdit", 20599, 0, [this] { EditEntry(); });
  add("PMnu_numDel", 20600, 0, [this] { DeleteEntries(); });
}

void tPhonePage::Prepare(const std::string& headerFile) {
  ApplyLayout(headerFile, HeaderBase);
  // Sort kinds 0-4 are the columns but the glyph's, 5-7 the use-for orders.
  for (int s = 0; s + 1 < header_->SectionCount(); ++s) numCBoxSort_->Items().Add(header_->SectionText(s));
  for (const std::uint16_t text : {20610, 20611, 20612}) numCBoxSort_->Items().Add(SuiteText(text));
  // The first sort kind is chosen before any book is opened, so the book loads sorted by it.
  numCBoxSort_->SetItemIndex(0);
  ShortString wanted{};
  // The remembered book name picks the book, and FillPhoneBookChoice falls back to the first one
  // found.
  CFGGETSTRING(tChooserSetting::PhoneBook, &wanted);
  FillPhoneBookChoice(wanted.Str());
  // A freshly opened book starts unchanged.
  SetChanged(false);
}

void tPhonePage::SetChanged(bool changed) {
  changed_ = changed;
  numSBtnSave_->SetEnabled(changed);
  if (saveItem_ != nullptr) saveItem_->SetEnabled(changed);
}

// An index of -1 (nothing chosen) clamps to 0, and anything past the last kind clamps to SortKinds
// - 1.
int tPhonePage::SortKind() const { return std::clamp(numCBoxSort_->ItemIndex(), 0, SortKinds - 1); }

void tPhonePage::UpdateButtons() {
  // Duplicating needs at least one row. The menu's save item mirrors the save button.
  numSBtnDup_->SetEnabled(list_->Count() > 0);
  if (saveItem_ != nullptr) saveItem_->SetEnabled(numSBtnSave_->Enabled());
}

// ---------------------------------------------------------------- books

void tPhonePage::FillPhoneBookChoice(const std::string& wanted) {
  cl::TStrings& names = numCBoxFile_->Items();
  names.Clear();
  for (const win::FindData& found : win::FindFiles(disk_.ConfigFile("*.phn")))
    names.Add(cl::AnsiUpperCase(found.name));
  const int found = names.IndexOf(cl::AnsiUpperCase(wanted));
  // If the wanted name is missing among three books, index 0 is chosen. With no books the index is
  // -1, the text is empty, and nothing is opened.
  numCBoxFile_->SetItemIndex(found >= 0 ? found : names.Count() > 0 ? 0 : -1);
  PhoneBookChosen();
}

bool tPhonePage::ChangesSettled() {
  if (!changed_) return true;
  // The user is asked only when there are changes. Answering 6 saves, and SaveBook's result then
  // decides whether the switch goes ahead.
  if (ConfirmText(20561) != 6) return true;  // No: the changes go
  return SaveBook();
}

void tPhonePage::PhoneBookChosen() {
  const std::string text = numCBoxFile_->Text();
  // The path is empty when no name is chosen. DIRNAMEOFF keeps the chosen text from naming any
  // other directory.
  const std::string path = text.empty() ? std::string() : disk_.ConfigFile(utl::DIRNAMEOFF(text));
  // The user is asked only when the path differs, ignoring case, so choosing the open book again
  // never prompts.
  if (!win::SameNameIgnoringCase(path, path_) && !ChangesSettled()) {
    // The changed book stays open, and so does its name in the choice.
    const int current = numCBoxFile_->Items().IndexOf(utl::DIRNAMEOFF(path_));
    numCBoxFile_->SetItemIndex(current);
    return;
  }
  OpenPhoneBook(path);
}

void tPhonePage::OpenPhoneBook(const std::string& path) {
  // An empty path or a missing file leaves the open book and its rows as they are.
  if (path.empty() || utl::FILENOTFOUND(path)) return;
  host_.ResetDrawCache();
  // Reopening the same book keeps its rows and only updates the buttons.
  if (!win::SameNameIgnoringCase(path, path_)) {
    cl::TStrings& rows = list_->Items();
    // The old rows and their entries are freed before path_ changes.
    ClearOwnedRows(rows);
    path_ = path;
    try {
      {
        // The update is scoped so it ends before the marks are refreshed.
        const cl::TStringsUpdate update(rows);
        LoadPhoneBook(path, rows, static_cast<std::uint8_t>(SortKind()));
      }
      // Inserted rows later take their keys in this kind, so they match the rows already shown.
      shownSortKind_ = SortKind();
      RefreshMarks();
    } catch (const cl::Exception&) {
      // A book that cannot be read leaves the page empty with no book open,
      // and the user told which book it was.
      const std::string book = utl::DIRNAMEOFF(path);
      // With path_ cleared, choosing the same book again retries it, and SaveBook asks for a new
      // name.
      path_.clear();
      ClearOwnedRows(rows);
      ShowError(cl::CannotOpenFileMessage(book));
    }
    SetChanged(false);
  }
  UpdateButtons();
}

void tPhonePage::SortChanged() {
  host_.ResetDrawCache();
  SortRows(SortKind());
}

void tPhonePage::SortRows(int kind) {
  cl::TStrings& rows = list_->Items();
  // Entries and their marks move to their new rows.
  struct Row {
    cl::TObject* object;
    bool marked;
  };
  const int focusedRow = list_->ItemIndex();
  // The focused row is remembered by its object, because its index changes when the rows are
  // rebuilt.
  const cl::TObject* focused = focusedRow >= 0 && focusedRow < rows.Count() ? rows.GetObject(focusedRow) : nullptr;
  std::vector<Row> moved;
  moved.reserve(static_cast<std::size_t>(rows.Count()));
  for (int i = 0; i < rows.Count(); ++i) moved.push_back({rows.GetObject(i), list_->Selected(i)});
  std::vector<cl::TObject*> marked;
  {
    const cl::TStringsUpdate update(rows);
    // Only the rows are cleared. The objects stay in moved and are added again under keys of the
    // new kind.
    rows.Clear();
    for (const Row& row : moved) {
      const tPhoneBookItem* entry = PhoneItemOf(row.object);
      // Rows that hold no entry get an empty key.
      const std::string key = entry ? PhoneItemKey(*entry, static_cast<std::uint8_t>(kind)) : std::string();
      rows.AddObject(key, row.object);
      if (row.marked) marked.push_back(row.object);
    }
  }
  // Maps each object to its new row; at() always finds one, since every object was added again. If
  // the focused entry moves from row 0 to row 3, row 3 becomes focused.
  std::unordered_map<const cl::TObject*, int> rowOf;
  for (int i = 0; i < rows.Count(); ++i) rowOf.emplace(rows.GetObject(i), i);
  if (focused != nullptr) list_->SetItemIndex(rowOf.at(focused));
  for (cl::TObject* object : marked) list_->SetSelected(rowOf.at(object), true);
  shownSortKind_ = kind;
  list_->Invalidate();
}

// ---------------------------------------------------------------- entries

void tPhonePage::DeleteEntries() {
  cl::TStrings& rows = list_->Items();
  bool deleted = false;
  // Deleting from the end keeps the indexes of the rows still to be visited unchanged.
  for (int i = rows.Count() - 1; i >= 0; --i) {
    if (!list_->Selected(i)) continue;
    DeleteOwnedRow(rows, i);
    deleted = true;
  }
  if (deleted) SetChanged(true);
  // The host's buttons are updated even when nothing was marked.
  host_.UpdateButtons();
}

bool tPhonePage::EditedValid(tPhoneBookItem& entry) {
  // The editor may offer only the network, fax and SMS uses that the host's mode allows.
  const auto allowed = static_cast<std::uint8_t>(host_.ModeFlags() & (ModeNetworkUse | ModeFaxUse | ModeSmsUse));
  // An entry counts only when the editor returns OK and the entry is valid.
  return EditPhoneItem(entry, allowed, disk_) == cl::mrOk && IsPhoneItemValid(entry);
}

void tPhonePage::InsertEntry(std::unique_ptr<tPhoneBookItem> entry, bool mark) {
  // The key uses the kind the rows are shown in, so the new row sorts with the others.
  const std::string key = PhoneItemKey(*entry, static_cast<std::uint8_t>(shownSortKind_));
  const int index = AddOwnedRow(list_->Items(), key, std::move(entry));
  // On a negative index the row is neither focused nor marked. The page is still marked as
  // changed.
  if (index >= 0) {
    list_->SetItemIndex(index);
    if (mark) list_->SetSelected(index, true);
  }
  SetChanged(true);
  RefreshMarks();
  host_.UpdateButtons();
}

void tPhonePage::AddEntry() {
  auto entry = std::make_unique<tPhoneBookItem>();
  // A new entry starts from the default country and city and a sample number, which the user
  // overwrites in the editor.
  entry->Country.Assign(utl::URIGETDEFAULTCOUNTRY());
  entry->Area.Assign(utl::URIGETDEFAULTCITY());
  entry->Number.Assign("12345678");
  entry->SetUseForFromFlags(host_.ModeFlags());
  if (EditedValid(*entry)) InsertEntry(std::move(entry), false);
}

void tPhonePage::DuplicateEntry() {
  const int focused = list_->ItemIndex();
  if (focused < 0 || focused >= list_->Count()) return;
  const tPhoneBookItem* source = PhoneItemOf(list_->Items().GetObject(focused));
  if (source == nullptr) return;
  // A failure discards the copy and reaches the user.
  auto copy = std::make_unique<tPhoneBookItem>();
  copy->Assign(*source);
  // The copy's uses are narrowed to those the host's mode allows.
  copy->LimitUseFor(host_.ModeFlags());
  if (EditedValid(*copy)) InsertEntry(std::move(copy), false);
}

void tPhonePage::EditEntry() {
  const int focused = list_->ItemIndex();
  if (focused < 0 || focused >= list_->Count()) return;
  cl::TStrings& rows = list_->Items();
  // The entry is still owned by its row here.
  tPhoneBookItem* entry = PhoneItemOf(rows.GetObject(focused));
  if (entry == nullptr) return;
  // The editor works on a copy: an edit left invalid changes nothing.
  tPhoneBookItem edited = *entry;
  if (!EditedValid(edited)) return;
  // The edited values go into the same object. Its row is then deleted, the object is taken over
  // by moved, and it is inserted again under its new key, marked.
  entry->Assign(edited);
  std::unique_ptr<tPhoneBookItem> moved(entry);
  rows.Delete(focused);
  InsertEntry(std::move(moved), true);
}

bool tPhonePage::WriteBook(const std::string& path, const std::string& fileName) {
  try {
    SavePhoneBook(path, list_->Items());
    return true;
  } catch (const cl::Exception&) {
    // A failed write tells the user which book it was; the caller keeps the page changed.
    ShowError(FormatName(SuiteText(20559), fileName));
    return false;
  }
}

bool tPhonePage::SaveBook() {
  // With no book open, saving goes through NewBook.
  if (path_.empty()) return NewBook();
  // A book that could not be written stays changed.
  if (!WriteBook(path_, utl::DIRNAMEOFF(path_))) return false;
  SetChanged(false);
  return true;
}

bool tPhonePage::NewBook() {
  const auto answer = InputQuery(SuiteText(20557), SuiteText(20558), "");
  // A cancelled dialog or a blank name gives false, with no message.
  if (!answer) return false;
  const std::string name = utl::STRTRIM(*answer);
  if (name.empty()) return false;
  // The trimmed name goes through FILENAME, gets ".phn" and is upper-cased, matching the names
  // FillPhoneBookChoice lists.
  const std::string fileName = cl::AnsiUpperCase(utl::FILENAME(name) + ".phn");
  const std::string path = disk_.ConfigFile(fileName);
  // Another book of that name is not overwritten.
  if (!utl::FILENOTFOUND(path)) {
    ShowError(FormatName(SuiteText(20559), fileName));
    return false;
  }
  // The current rows are written into the new book, which then becomes the open one.
  if (!WriteBook(path, fileName)) return false;
  cl::TStrings& names = numCBoxFile_->Items();
  if (names.IndexOf(fileName) < 0) names.Add(fileName);
  // The name is found again by IndexOf, because the sorted choice may have placed it anywhere.
  numCBoxFile_->SetItemIndex(names.IndexOf(fileName));
  path_ = path;
  SetChanged(false);
  return true;
}

void tPhonePage::SettleAtClose() {
  // The form closes either way; a save that fails has told the user.
  if (changed_ && ConfirmText(20561) == 6) static_cast<void>(SaveBook());
}

// ---------------------------------------------------------------- settings

void tPhonePage::LoadSettings() {
  // Each group of remembered settings stands alone: one that fails is passed
  // over with the rest of its group.
  try {
    const std::int32_t kind = CFGGETINTEGER(tChooserSetting::SortKind);
    // A remembered kind is used only if it falls within both SortKinds and the combo's choices.
    // The rows are re-sorted only when it differs from the kind shown.
    if (kind >= 0 && kind < SortKinds && kind < numCBoxSort_->Items().Count()) {
      numCBoxSort_->SetItemIndex(kind);
      if (kind != shownSortKind_) SortRows(kind);
    }
  } catch (...) {
    // The sort kind stays.
  }
  try {
    ShortString name{};
    CFGGETSTRING(tChooserSetting::PhoneBook, &name);
    // The remembered book is looked up upper-cased. PhoneBookChosen may then ask to save changes
    // to the open book.
    const int found = numCBoxFile_->Items().IndexOf(cl::AnsiUpperCase(name.Str()));
    if (found >= 0) {
      numCBoxFile_->SetItemIndex(found);
      PhoneBookChosen();
    }
    ApplyRowKey(*list_, CFGGETINTEGER(tChooserSetting::PhoneRow));
  } catch (...) {
    // The book open stays, with its focused row.
  }
}

void tPhonePage::SaveSettings() const {
  // The name is cut to ShortString's length before it is stored.
  const ShortString name = ShortString::From(numCBoxFile_->Text().substr(0, ShortString::MaxLength));
  CFGPUTSTRING(tChooserSetting::PhoneBook, &name);
  // The focused row is saved as an index, which is -1 when no row is focused.
  CFGPUTINTEGER(tChooserSetting::PhoneRow, list_->ItemIndex());
  CFGPUTINTEGER(tChooserSetting::SortKind, numCBoxSort_->ItemIndex());
}

// ---------------------------------------------------------------- rows

std::unique_ptr<tBKAddressItem> tPhonePage::AddressOfRow(const cl::TObject& row) const {
  // A row that holds no entry gives no address.
  if (const tPhoneBookItem* entry = PhoneItemOf(&row)) return tBKAddressItem::FromPhoneItem(*entry);
  return nullptr;
}

void tPhonePage::RefreshMarks() {
  // The set is built once, so each row needs a single look-up.
  const auto chosen = host_.Selection().UpperCaseUrls();
  const cl::TStrings& rows = list_->Items();
  for (int i = 0; i < rows.Count(); ++i)
    if (tPhoneBookItem* entry = PhoneItemOf(rows.GetObject(i)))
      entry->Taken = chosen.contains(cl::AnsiUpperCase(PhoneUrl(*entry))) ? 1 : 0;
  list_->Invalidate();
}

void tPhonePage::DrawRow(int index, cl::TRect rect) {
  cl::TCanvas& canvas = list_->ItemCanvas();
  // The background is filled even for a row that holds no entry.
  canvas.FillRect(rect);
  const tPhoneBookItem* entry = PhoneItemOf(list_->Items().GetObject(index));
  if (entry == nullptr) return;
  const cl::TColor normal = canvas.Font().Color();
  canvas.Font().Assign(host_.RowFont());
  // Entries already in the selection are drawn in gray text.
  canvas.Font().SetColor(entry->Taken ? cl::clGrayText : normal);
  // A clear brush keeps the column text from repainting the filled background.
  canvas.Brush().SetStyle(cl::TBrushStyle::bsClear);
  const std::string texts[] = {entry->Name.Str(), entry->Company.Str(), entry->Country.Str(), entry->Area.Str(),
                               entry->Number.Str()};
  // Columns 0 to 4 hold text. Column 5 gets the use-for glyph when ColumnRect gives it a place.
  for (int k = 0; k < 5; ++k) ColumnText(canvas, *header_, k, rect, texts[k]);
  if (const auto column = ColumnRect(*header_, 5, rect)) host_.Glyphs().DrawUseFor(canvas, entry->UseFor, column->Left, rect.Top);
}

}  // namespace dlg
