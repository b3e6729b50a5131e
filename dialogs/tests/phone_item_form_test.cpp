// The entry editor through EDITPHONEITEM, driven through its controls: what
// it shows of an entry, what OK stores, the uses the caller allows, and the
// country and area choosers on the Down arrow.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/disk.h"
#include "dialogs/tab_list_box.h"
#include "brandlg/editors.h"
#include "brandlg/phone_book.h"
#include "dialogs/tests/library_layout.h"
#include "dialogs/tests/phone_book_fixtures.h"
#include "dialogs/tests/file_bytes.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/virtual_keys.h"

namespace {

using cl::testing::Child;
using cl::testing::ModalDriver;
using dlg::tPhoneBookItem;

using dlg::testing::Entry;

// Joins the six fields of each entry into one string, with | between them and UseFor written as a
// decimal number, and compares the two strings, so a match means every text and the use came back
// unchanged.
bool SameBytes(const tPhoneBookItem& a, const tPhoneBookItem& b) {
  const auto fields = [](const tPhoneBookItem& e) {
    return e.Name.Str() + "|" + e.Company.Str() + "|" + e.Country.Str() + "|" + e.Area.Str() + "|" +
           e.Number.Str() + "|" + std::to_string(e.UseFor);
  };
  return fields(a) == fields(b);
}

// Reads the current text of the named edit on the form.
std::string Text(cl::TForm& form, const char* edit) { return Child<cl::TEdit>(form, edit).Text(); }

// Replaces an edit's text by typing it, as the user does.
void Type(cl::TForm& form, const char* name, const std::string& text) {
  // Focusing, selecting everything and pressing Delete empties the edit first, so the typed text
  // replaces the old text instead of adding to it.
  auto& edit = Child<cl::TEdit>(form, name);
  edit.SetFocus();
  edit.SelectAll();
  cl::testing::PressKey(edit, cl::VK_DELETE);
  for (const char ch : text) {
    // Virtual key codes for letters are the uppercase ASCII codes, so 'c' is sent as key 0x43
    // ('C') with 'c' as the character; other bytes are passed as they are.
    const char upper = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
    // The cast through unsigned char keeps a byte such as 0xE1 at 225 instead of sign-extending it
    // to a huge key code.
    cl::testing::PressKey(edit, static_cast<std::uint16_t>(static_cast<unsigned char>(upper)), 0, ch);
  }
}

// The driver waits for the form named PhoneItemForm, runs the action on it, and lives until
// EDITPHONEITEM returns; the tests read 1 as OK or Enter and 2 as Esc or a refusal.
std::uint16_t Edit(tPhoneBookItem& entry, std::uint8_t allowed, const std::function<void(cl::TForm&)>& action) {
  const ModalDriver driver("PhoneItemForm", action);
  return EDITPHONEITEM(dlg::testing::AsPassed(&entry), allowed);
}

class PhoneItemFormTest : public ::testing::Test {
 protected:
  // Every test needs a GUI application in place before any form can open.
  void SetUp() override { cl::testing::EnsureGuiTestApplication(); }
};

TEST_F(PhoneItemFormTest, TheEntryShowsInItsControls) {
  struct Case {
    const char* name;
    const char* sureName;
    const char* firstName;
  };
  // The surname is the text before the first blank and the first name is the rest: extra blanks
  // between the parts are dropped, and a leading blank leaves the surname empty.
  const Case cases[] = {{"Nov\xE1k Jan Ing.", "Nov\xE1k", "Jan Ing."},
                        {"Nov\xE1k", "Nov\xE1k", ""},
                        {"Nov\xE1k   Jan", "Nov\xE1k", "Jan"},
                        {" Jan", "", "Jan"}};
  for (const Case& c : cases) {
    // The country is given without a plus and is shown with one, as "+420".
    tPhoneBookItem entry = Entry(c.name, "Firma", "420", "2", "12345678", 1);
    const tPhoneBookItem before = entry;
    const auto result = Edit(entry, 0x0E, [&](cl::TForm& form) {
      EXPECT_EQ(Text(form, "EditSureName"), c.sureName) << c.name;
      EXPECT_EQ(Text(form, "EditName"), c.firstName) << c.name;
      EXPECT_EQ(Text(form, "EditCompany"), "Firma");
      EXPECT_EQ(Text(form, "EditState"), "+420");
      EXPECT_EQ(Text(form, "EditCity"), "2");
      EXPECT_EQ(Text(form, "EditPhone"), "12345678");
      // Typing into the phone edit before Esc shows that Esc throws away what was typed, not only
      // what was left untouched.
      Type(form, "EditPhone", "999");
      cl::testing::TypeKey(form, cl::VK_ESCAPE);
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(SameBytes(entry, before)) << "Esc leaves the entry as it was";
  }
}

// The texts come back byte for byte after OK with nothing edited. The name's
// first blank parts surname from first name, so the bytes other than the blank
// go into the surname, a share at a time that fits the name's 31 characters.
TEST_F(PhoneItemFormTest, EveryByteOfNameAndCompanyComesBackAfterOk) {
  // Bytes 1 to 255 without the blank make 254 bytes; at 27 a share, that is 9 full shares and a
  // last one of 11, so 10 entries are tried.
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != ' ') bytes += static_cast<char>(b);
  constexpr std::size_t share = 27;
  for (std::size_t at = 0; at < bytes.size(); at += share) {
    const std::string part = bytes.substr(at, share);
    // "a" + 27 bytes + "z" is a 29-byte surname, and " J" brings the name to 31. Blanks on both
    // sides of the share in the company check that inner blanks also come back.
    tPhoneBookItem entry = Entry("a" + part + "z J", "c " + part + " d", "+420", "2", "1", 1);
    const tPhoneBookItem before = entry;
    const auto result = Edit(entry, 0x0E, [](cl::TForm& form) { cl::testing::TypeKey(form, cl::VK_RETURN); });
    EXPECT_EQ(result, 1);
    // The first byte of the share, as a number, tells which share failed.
    EXPECT_TRUE(SameBytes(entry, before)) << "bytes from " << static_cast<int>(static_cast<unsigned char>(part[0]));
  }
}

TEST_F(PhoneItemFormTest, EnterStoresWhatWasTypedTrimmedAndCut) {
  tPhoneBookItem entry = Entry("Nov\xE1k Jan", "Firma", "+420", "2", "12345678", 1);
  const auto result = Edit(entry, 0x0E, [](cl::TForm& form) {
    // Leading and trailing blanks are trimmed from "  Dvorak ", but the stored name still joins
    // the surname, a blank and the empty first name.
    Type(form, "EditSureName", "  Dvorak ");
    Type(form, "EditName", "");
    // 70 characters are typed and only 63 are kept.
    Type(form, "EditCompany", std::string(70, 'c'));
    // " 421 " is trimmed and gets a plus, so it is stored as "+421".
    Type(form, "EditState", " 421 ");
    Type(form, "EditCity", "7");
    // Trimmed, this is 14 digits, and the stored number keeps the first 13.
    Type(form, "EditPhone", " 55512345678901 ");
    cl::testing::TypeKey(form, cl::VK_RETURN);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(entry.Name.Str(), "Dvorak ") << "an empty first name leaves a trailing blank";
  EXPECT_EQ(entry.Company.Str(), std::string(63, 'c'));
  EXPECT_EQ(entry.Country.Str(), "+421");
  EXPECT_EQ(entry.Area.Str(), "7");
  EXPECT_EQ(entry.Number.Str(), "5551234567890");
}

TEST_F(PhoneItemFormTest, OnlyTheUsesTheCallerAllowsAreShownAndStored) {
  struct Case {
    const char* what;
    std::uint8_t allowed, useFor;
    const char* click;  // a radio the user clicks, or null
    const char* checked;
    std::uint8_t stored;
  };
  // The allowed bits are 0x02 network, 0x04 fax and 0x08 SMS, and UseFor is 1, 2 or 3 for the same
  // uses. When the entry's use is not allowed, the first allowed radio is checked: with 0x0A and a
  // fax entry, network is chosen and 1 is stored.
  const Case cases[] = {
      {"only fax, an SMS entry", 0x04, 3, nullptr, "RBtnFAX", 2},
      {"only fax, a network entry", 0x04, 1, nullptr, "RBtnFAX", 2},
      {"only fax, the disabled SMS radio clicked", 0x04, 2, "RBtnSMS", "RBtnFAX", 2},
      {"network and SMS, a fax entry", 0x0A, 2, nullptr, "RBtnBrannik", 1},
      {"only SMS, no use yet", 0x08, 0, nullptr, "RBtnSMS", 3},
      {"all, no use yet", 0x0E, 0, nullptr, "RBtnBrannik", 1},
      {"all, fax clicked", 0x0E, 3, "RBtnFAX", "RBtnFAX", 2},
      {"all, SMS clicked", 0x0E, 1, "RBtnSMS", "RBtnSMS", 3},
  };
  const char* const radios[] = {"RBtnBrannik", "RBtnFAX", "RBtnSMS"};
  for (const Case& c : cases) {
    tPhoneBookItem entry = Entry("A B", "", "+420", "2", "1", c.useFor);
    const auto result = Edit(entry, c.allowed, [&](cl::TForm& form) {
      // Radio i stands for bit 2 << i, so the network, fax and SMS radios go with 0x02, 0x04 and
      // 0x08.
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Child<cl::TRadioButton>(form, radios[i]).Enabled(), (c.allowed & (2 << i)) != 0)
            << c.what << " " << radios[i];
      if (c.click) {
        auto& radio = Child<cl::TRadioButton>(form, c.click);
        // The click lands 5 pixels in and halfway down. On a disabled radio it changes nothing,
        // which the "disabled SMS radio clicked" case checks.
        cl::testing::Click(radio, 5, radio.Height() / 2);
      }
      for (const char* radio : radios)
        EXPECT_EQ(Child<cl::TRadioButton>(form, radio).Checked(), std::strcmp(radio, c.checked) == 0)
            << c.what << " " << radio;
      cl::testing::TypeKey(form, cl::VK_RETURN);
    });
    EXPECT_EQ(result, 1) << c.what;
    EXPECT_EQ(entry.UseFor, c.stored) << c.what;
  }
}

TEST_F(PhoneItemFormTest, WhatIsNoEntryIsRefusedWithoutAForm) {
  cl::TStringList other;
  // No driver is set up, so a refusal has to come back at once without any form opening. Both an
  // object that is not an entry and a null pointer give 2.
  EXPECT_EQ(EDITPHONEITEM(dlg::testing::AsPassed(&other), 0x0E), 2);
  EXPECT_EQ(EDITPHONEITEM(nullptr, 0x0E), 2);
}

// A calling program's own entry, built by the header, is edited in place;
// the library's entry is edited through the pointer a row holds.
TEST_F(PhoneItemFormTest, EntriesOfEitherOriginAreEditedInPlace) {
  ::tPhoneBookItem record = dlg::testing::Record("Nov\xE1k Jan", "Firma", "420", "2", "12345678", 1);
  // The same action is used for both kinds of entry. It checks the split name and the plus added
  // to the country, then stores a new number with Enter.
  const auto typed = [](cl::TForm& form) {
    EXPECT_EQ(Text(form, "EditSureName"), "Nov\xE1k");
    EXPECT_EQ(Text(form, "EditState"), "+420");
    Type(form, "EditPhone", "999");
    cl::testing::TypeKey(form, cl::VK_RETURN);
  };
  {
    const ModalDriver driver("PhoneItemForm", typed);
    EXPECT_EQ(EDITPHONEITEM(&record, 0x0E), 1);
  }
  EXPECT_EQ(dlg::testing::TextOf(record.Number), "999");
  EXPECT_EQ(dlg::testing::TextOf(record.Country), "+420");
  // After editing, the header-built record still has no library object attached.
  EXPECT_EQ(record.ClassPointer, nullptr);

  tPhoneBookItem entry = Entry("Nov\xE1k Jan", "Firma", "420", "2", "12345678", 1);
  {
    const ModalDriver driver("PhoneItemForm", typed);
    EXPECT_EQ(EDITPHONEITEM(dlg::testing::AsPassed(&entry), 0x0E), 1);
  }
  EXPECT_EQ(entry.Number.Str(), "999");
}

// The name is appended to dir as it stands, so dir must already end with a separator.
void WriteList(const std::string& dir, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(dir);
  WriteBytes(dir + name, std::vector<char>(text.begin(), text.end()));
}

TEST_F(PhoneItemFormTest, TheDownArrowOpensTheCountryAndAreaChoosersBelowTheirEdits) {
  // Only the scratch layout is written to, because the lists are overwritten here.
  ASSERT_TRUE(LibraryLayout::IsScratch()) << "the choosers would read another list directory";
  const std::string dir = dlg::GlobalDisk().ListDir();
  // Each line is a name, " # " and a code, ending in CRLF. The area list for a country is named
  // tto followed by the country's digits, so tto421.lst holds the areas of +421.
  WriteList(dir, "states.lst", "\xC8" "esko # +420\r\nSlovensko # +421\r\n");
  WriteList(dir, "tto421.lst", "Bratislava # 2\r\nKo\x9A" "ice # 55\r\n");
  tPhoneBookItem entry = Entry("A B", "", "+420", "2", "1", 1);
  const auto result = Edit(entry, 0x0E, [](cl::TForm& form) {
    auto& state = Child<cl::TEdit>(form, "EditState");
    auto& city = Child<cl::TEdit>(form, "EditCity");
    {
      const ModalDriver chooser("DualListForm", [&](cl::TForm& list) {
        // The chooser's top-left corner must sit exactly at the bottom-left corner of the country
        // edit, in screen coordinates.
        const cl::TPoint below = form.ClientToScreen({state.Left(), state.Top() + state.Height()});
        EXPECT_EQ(list.Left(), below.X);
        EXPECT_EQ(list.Top(), below.Y);
        auto& rows = Child<dlg::tTabListBox>(list, "List");
        // Row 0 holds +420, which matches the entry's country. Choosing row 1 and pressing Enter
        // puts +421 in the edit.
        EXPECT_EQ(rows.ItemIndex(), 0) << "the entry's country is preselected";
        rows.SetItemIndex(1);
        cl::testing::TypeKey(list, cl::VK_RETURN);
      });
      state.SetFocus();
      cl::testing::PressKey(state, cl::VK_DOWN);
    }
    EXPECT_EQ(state.Text(), "+421");
    {
      const ModalDriver chooser("DualListForm", [](cl::TForm& list) {
        auto& rows = Child<dlg::tTabListBox>(list, "List");
        // The area chooser reads the list of the country now in the edit (+421), not the entry's
        // stored +420. Row 0 matches area "2", and row 1 gives "55".
        ASSERT_EQ(rows.Count(), 2) << "the areas of the country now in the edit";
        EXPECT_EQ(rows.ItemIndex(), 0);
        rows.SetItemIndex(1);
        cl::testing::TypeKey(list, cl::VK_RETURN);
      });
      city.SetFocus();
      cl::testing::PressKey(city, cl::VK_DOWN);
    }
    EXPECT_EQ(city.Text(), "55");
    {
      // A double click where no row is chooses nothing; the edit keeps its text.
      const ModalDriver chooser("DualListForm", [](cl::TForm& list) {
        auto& rows = Child<dlg::tTabListBox>(list, "List");
        rows.SetItemIndex(-1);
        // The double click lands 5 pixels above the bottom of the list, below both rows, with no
        // row selected; Esc then closes the chooser.
        cl::testing::DoubleClick(rows, 20, rows.ClientHeight() - 5);
        cl::testing::TypeKey(list, cl::VK_ESCAPE);
      });
      cl::testing::PressKey(city, cl::VK_DOWN);
    }
    EXPECT_EQ(city.Text(), "55");
    // Enter stores the chosen country and area into the entry.
    cl::testing::TypeKey(form, cl::VK_RETURN);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(entry.Country.Str(), "+421");
  EXPECT_EQ(entry.Area.Str(), "55");
}

// A country or area list that never ends (a link to a device, a FIFO a child
// feeds without end) shows its chooser with no rows, at once and within
// bounded memory; the edit keeps its text.
TEST_F(PhoneItemFormTest, AListThatNeverEndsShowsItsChooserEmpty) {
  ASSERT_TRUE(LibraryLayout::IsScratch()) << "the choosers would read another list directory";
  const std::string dir = dlg::GlobalDisk().ListDir();
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    const char* list;
    const char* edit;
    const char* device;  // null: a FIFO fed zeros without end
  } const cases[] = {
      {"countries: a link to /dev/zero", "states.lst", "EditState", "/dev/zero"},
      {"countries: a link to /dev/urandom", "states.lst", "EditState", "/dev/urandom"},
      {"countries: a FIFO fed without end", "states.lst", "EditState", nullptr},
      {"areas: a link to /dev/zero", "tto420.lst", "EditCity", "/dev/zero"},
      {"areas: a link to /dev/urandom", "tto420.lst", "EditCity", "/dev/urandom"},
      {"areas: a FIFO fed without end", "tto420.lst", "EditCity", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + c.list;
    // create_symlink fails if the path already exists, and an earlier case may have left a list
    // there.
    std::filesystem::remove(path);
    std::optional<cl::testing::EndlessFifo> fed;
    if (c.device) {
      std::filesystem::create_symlink(c.device, path);
    } else {
      fed.emplace(path);
    }
    // The watchdog holds the case to the given limits for as long as the loop body runs.
    const cl::testing::Watchdog watchdog(c.what, 60, 2048);
    tPhoneBookItem entry = Entry("A B", "", "+420", "2", "1", 1);
    bool shown = false;
    // The entry's country is +420, so the area edit reads tto420.lst. The result is not checked;
    // only the chooser and the unchanged entry are.
    Edit(entry, 0x0E, [&](cl::TForm& form) {
      auto& edit = Child<cl::TEdit>(form, c.edit);
      {
        const ModalDriver chooser("DualListForm", [&](cl::TForm& list) {
          shown = true;
          // A list that never ends gives a chooser with no rows.
          EXPECT_EQ(Child<dlg::tTabListBox>(list, "List").Count(), 0);
          cl::testing::TypeKey(list, cl::VK_ESCAPE);
        });
        edit.SetFocus();
        cl::testing::PressKey(edit, cl::VK_DOWN);
      }
      cl::testing::TypeKey(form, cl::VK_ESCAPE);
    });
    // This confirms that the chooser actually opened and was not skipped.
    EXPECT_TRUE(shown);
    EXPECT_EQ(entry.Country.Str(), "+420");
    EXPECT_EQ(entry.Area.Str(), "2");
    // The feeder is stopped before its FIFO is removed, so the next case starts with nothing left
    // at that path.
    fed.reset();
    std::filesystem::remove(path);
  }
}

}  // namespace
