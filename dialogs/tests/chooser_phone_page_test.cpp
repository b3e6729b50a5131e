// The recipient chooser's phone-book page through _CHOOSESTATIONS, on small
// books made in the configuration directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brandlg/chooser.h"
#include "branutl/urls.h"
#include "chooser_fixture.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/check_box.h"
#include "platform/gui/label.h"
#include "platform/gui/menu.h"
#include "platform/gui/owner_draw_list_box.h"
#include "platform/gui/speed_button.h"
#include "platform/gui/virtual_keys.h"
#include "platform/core/reading_bounds.h"
#include "file_bytes.h"
#include "suite/brancfg/brancfg.h"

namespace {

using cl::testing::Child;
using cl::testing::ModalDriver;

// AllUses sets 0x02, 0x04 and 0x08, which SetUseForFromFlags maps to UseFor 1, 2 (fax) and 3
// (SMS), together with 0x01; BothPages goes in as the pages argument.
constexpr std::uint8_t BothPages = 0x03, AllUses = 0x01 | 0x02 | 0x04 | 0x08;

// The lines are in the exact form a save writes (quoted, comma and blank, CR LF), so a saved book
// can be compared with these strings byte for byte.
const std::string BookA = "\"Alfa Adam\", \"Firma\", \"+420-2-111\", \"FAX\"\r\n"
                          "\"Beta Bedrich\", \"\", \"+420-5-222\", \"SMS\"\r\n";
// Written as "b.phn" in lower case, it is still offered as B.PHN.
const std::string BookB = "\"Cyril\", \"\", \"+420-2-333\", \"FAX\"\r\n";

// Key 7 names the book the page opens; on close the page writes the open book's name back there.
void PutBook(const char* name) {
  const ShortString value = ShortString::From(name);
  CFGPUTSTRING(7, &value);
}

// Each accessor looks the control up on the running form by name, so it always sees the form's
// current state.
struct Page {
  cl::TForm& form;
  cl::TOwnerDrawListBox& Rows() { return Child<cl::TOwnerDrawListBox>(form, "numLBox"); }
  cl::TComboBox& Books() { return Child<cl::TComboBox>(form, "numCBoxFile"); }
  cl::TComboBox& Sort() { return Child<cl::TComboBox>(form, "numCBoxSort"); }
  cl::TSpeedButton& Button(const char* name) { return Child<cl::TSpeedButton>(form, name); }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < Rows().Count(); ++i) keys.push_back(Rows().Items().Get(i));
    return keys;
  }
  // The change handler is called directly after the index is set, as a user's pick would run it.
  void Choose(const std::string& book) {
    Books().SetItemIndex(Books().Items().IndexOf(book));
    Books().OnChange(&Books());
  }
  // Escape closes the chooser; with unsaved changes the close first asks whether to save.
  void Close() { cl::testing::TypeKey(form, cl::VK_ESCAPE); }
};

// Answers the next message box with the button named, and remembers it came.
struct Answer {
  // The driver is a member, so it answers boxes only while this Answer lives; tests use blocks to
  // end it before a later box comes.
  Answer(const char* button, std::string* text = nullptr)
      : driver("MessageForm", [this, button, text](cl::TForm& box) {
          came = true;
          if (text != nullptr) *text = Child<cl::TLabel>(box, "Message").Caption();
          Child<cl::TControl>(box, button).Click();
        }) {}
  // Declared before driver, so it is false before the driver that sets it exists.
  bool came = false;
  ModalDriver driver;
};

class PhonePageTest : public ChooserWorld {
 protected:
  void SetUp() override {
    ChooserWorld::SetUp();
    WriteFile(ConfigDir() / "A.PHN", BookA);
    WriteFile(ConfigDir() / "b.phn", BookB);
    // Every test starts with the two books on disk, A.PHN and b.phn.
    CFGPUTINTEGER(4, 1);
  }
  // Opens the chooser over one empty record (count 0, maxCount 1); the action runs once the form
  // shows and must close it, or _CHOOSESTATIONS does not return.
  void Run(std::function<void(Page&)> action, std::uint8_t mode = AllUses) {
    std::vector<tAddressRecord> records(1);
    const ModalDriver driver("MultiAddressForm", [&](cl::TForm& form) {
      Page page{form};
      action(page);
    });
    _CHOOSESTATIONS(records.data(), 0, 1, BothPages, mode);
  }
  // Bytes are taken as they are, so CR LF endings take part in the comparison.
  static std::string Book(const std::string& name) { return ReadText(ConfigDir() / name); }
  static std::string ReadText(const std::filesystem::path& file) {
    const std::vector<char> bytes = ReadBytes(file.string());
    return {bytes.begin(), bytes.end()};
  }
};

// "a.phn" as stored finds A.PHN; rewriting A.PHN and choosing it again still shows its two old
// rows, so the open book is not read again.
TEST_F(PhonePageTest, BooksAreFoundInAnyCaseAndTheOpenOneIsNotReloaded) {
  PutBook("a.phn");
  Run([&](Page& p) {
    EXPECT_EQ(p.Books().Text(), "A.PHN");
    ASSERT_EQ(p.Rows().Count(), 2);
    WriteFile(ConfigDir() / "A.PHN", BookB);
    p.Choose("A.PHN");
    EXPECT_EQ(p.Rows().Count(), 2);
    p.Choose("B.PHN");
    EXPECT_EQ(p.Rows().Count(), 1);
    p.Close();
  });
  // On close, the last book chosen is what key 7 holds.
  ShortString kept{};
  CFGGETSTRING(7, &kept);
  EXPECT_EQ(kept.Str(), "B.PHN");
}

// With no book, Save has no file to write to and asks for a name; Escape cancels the query.
TEST_F(PhonePageTest, WithoutBooksSaveAsksForANewNameFirst) {
  std::filesystem::remove(ConfigDir() / "A.PHN");
  std::filesystem::remove(ConfigDir() / "b.phn");
  bool asked = false;
  Run([&](Page& p) {
    EXPECT_EQ(p.Books().Items().Count(), 0);
    EXPECT_EQ(p.Rows().Count(), 0);
    const ModalDriver name("InputQueryForm", [&](cl::TForm& query) {
      asked = true;
      cl::testing::TypeKey(query, cl::VK_ESCAPE);
    });
    p.Button("numSBtnSave").Click();
    p.Close();
  });
  EXPECT_TRUE(asked);
}

// The typed name is upper-cased and given ".PHN"; a path before a slash is dropped, so
// "jinde/Seznam" gives SEZNAM.PHN.
TEST_F(PhonePageTest, ANewBookTakesTheUpperCaseNameAndNeverOverwritesAnother) {
  struct Case {
    const char* typed;
    const char* file;
  } const cases[] = {{"moje kniha", "MOJE KNIHA.PHN"}, {"jinde/Seznam", "SEZNAM.PHN"}};
  for (const Case& c : cases) {
    Run([&](Page& p) {
      const ModalDriver name("InputQueryForm", [&](cl::TForm& query) {
        Child<cl::TEdit>(query, "Edit").SetText(c.typed);
        cl::testing::TypeKey(query, cl::VK_RETURN);
      });
      p.Button("numSBtnNew").Click();
      EXPECT_EQ(p.Books().Text(), c.file);
      p.Close();
    });
    EXPECT_TRUE(std::filesystem::exists(ConfigDir() / c.file)) << c.file;
  }
  // "a" names the book A.PHN that is there: refused, the book stays.
  std::string told;
  Run([&](Page& p) {
    const ModalDriver name("InputQueryForm", [&](cl::TForm& query) {
      Child<cl::TEdit>(query, "Edit").SetText("a");
      cl::testing::TypeKey(query, cl::VK_RETURN);
    });
    // The error box is answered OK and its text kept; it must name the book that is there.
    const Answer error("OK", &told);
    // B.PHN is opened first, so the refused name is not that of the open book.
    p.Choose("B.PHN");
    p.Button("numSBtnNew").Click();
    EXPECT_TRUE(error.came);
    p.Close();
  });
  EXPECT_NE(told.find("A.PHN"), std::string::npos) << told;
  EXPECT_EQ(Book("A.PHN"), BookA);
}

// A delete enables Save; switching books then asks: NO leaves A.PHN whole, YES saves it without
// its first entry, Alfa Adam.
TEST_F(PhonePageTest, SwitchingBooksWithChangesAsksFirst) {
  struct Case {
    const char* answer;
    std::string bookAfter;
  } const cases[] = {{"NO", BookA}, {"YES", "\"Beta Bedrich\", \"\", \"+420-5-222\", \"SMS\"\r\n"}};
  for (const Case& c : cases) {
    WriteFile(ConfigDir() / "A.PHN", BookA);
    PutBook("A.PHN");
    Run([&](Page& p) {
      p.Rows().SetSelected(0, true);
      p.Button("numSBtnDel").Click();
      EXPECT_TRUE(p.Button("numSBtnSave").Enabled());
      const Answer question(c.answer);
      p.Choose("B.PHN");
      EXPECT_TRUE(question.came);
      EXPECT_EQ(p.Rows().Count(), 1);
      // The book switched to has no changes yet, so Save is disabled again.
      EXPECT_FALSE(p.Button("numSBtnSave").Enabled());
      p.Close();
    });
    EXPECT_EQ(Book("A.PHN"), c.bookAfter) << c.answer;
  }
}

TEST_F(PhonePageTest, ASaveThatFailsIsToldAndTheBookStaysChanged) {
  PutBook("A.PHN");
  // A read-only book makes the save fail.
  ASSERT_EQ(chmod((ConfigDir() / "A.PHN").c_str(), 0444), 0);
  std::string told;
  // Closing asks again (after the form's last action); No leaves the book.
  std::optional<Answer> question;
  Run([&](Page& p) {
    ASSERT_EQ(p.Rows().Count(), 2);
    p.Rows().SetSelected(1, true);
    p.Button("numSBtnDel").Click();
    ASSERT_TRUE(p.Button("numSBtnSave").Enabled());
    {
      const Answer error("OK", &told);
      p.Button("numSBtnSave").Click();
      EXPECT_TRUE(error.came);
    }
    EXPECT_TRUE(p.Button("numSBtnSave").Enabled());
    // Emplaced only now, this Answer catches the close's question and not the save error.
    question.emplace("NO");
    p.Close();
  });
  EXPECT_TRUE(question->came);
  EXPECT_NE(told.find("A.PHN"), std::string::npos) << told;
  chmod((ConfigDir() / "A.PHN").c_str(), 0644);
  // The failed save wrote nothing: the book still holds both entries.
  EXPECT_EQ(Book("A.PHN"), BookA);
}

TEST_F(PhonePageTest, ClosingWithChangesSavesOnYes) {
  PutBook("A.PHN");
  // It lives through the whole Run, so it answers the question asked on close.
  const Answer question("YES");
  Run([&](Page& p) {
    // Key 8, never written, reads 0: row 0 comes marked.
    p.Rows().SetSelected(0, false);
    // Row 1 is Beta Bedrich, so the saved book keeps only Alfa Adam's line.
    p.Rows().SetSelected(1, true);
    p.Button("numSBtnDel").Click();
    p.Close();
  });
  EXPECT_TRUE(question.came);
  EXPECT_EQ(Book("A.PHN"), "\"Alfa Adam\", \"Firma\", \"+420-2-111\", \"FAX\"\r\n");
}

TEST_F(PhonePageTest, ReSortingKeepsEveryEntryAndItsMark) {
  PutBook("A.PHN");
  Run([&](Page& p) {
    const std::vector<std::string> byName = p.Keys();
    ASSERT_EQ(byName.size(), 2u);
    // The mark follows the entry: after the sort by kind 7, Beta's SMS entry is first and the
    // marked Alfa moves to row 1.
    const std::string markedKey = byName[0];  // Alfa Adam
    p.Rows().SetSelected(0, true);
    // Kind 7: SMS numbers first.
    p.Sort().SetItemIndex(7);
    p.Sort().OnChange(&p.Sort());
    ASSERT_EQ(p.Rows().Count(), 2);
    EXPECT_NE(p.Keys(), byName);
    EXPECT_EQ(p.Rows().SelCount(), 1);
    EXPECT_FALSE(p.Rows().Selected(0));
    EXPECT_TRUE(p.Rows().Selected(1));
    p.Close();
  });
  // The sort kind chosen is kept under key 9.
  EXPECT_EQ(CFGGETINTEGER(9), 7);
}

TEST_F(PhonePageTest, StoredRowAndSortKindOutsideTheirRangesAreIgnored) {
  struct Case {
    std::int32_t row, kind;
    int expectedMarks, expectedKind;
  } const cases[] = {{1, 3, 1, 3}, {2, 8, 0, 0}, {-1, -1, 0, 0}};
  for (const Case& c : cases) {
    PutBook("A.PHN");
    CFGPUTINTEGER(8, c.row);
    CFGPUTINTEGER(9, c.kind);
    Run([&](Page& p) {
      EXPECT_EQ(p.Rows().SelCount(), c.expectedMarks) << c.row;
      EXPECT_EQ(p.Sort().ItemIndex(), c.expectedKind) << c.kind;
      p.Close();
    });
  }
}

// The entry editor driven through its controls: the use-for radios it shows,
// then typed texts and Enter.
struct EditorSeen {
  // Set by Editor before any typing, so it shows the state the editor opened with.
  bool sms = false, fax = false, faxEnabled = false;
};

// seen is held by reference and must outlive the driver; the radios are read before typing so they
// show the editor's starting state.
ModalDriver Editor(EditorSeen& seen, std::function<void(cl::TForm&)> typing) {
  return ModalDriver("PhoneItemForm", [&seen, typing = std::move(typing)](cl::TForm& editor) {
    seen.sms = Child<cl::TRadioButton>(editor, "RBtnSMS").Checked();
    seen.fax = Child<cl::TRadioButton>(editor, "RBtnFAX").Checked();
    seen.faxEnabled = Child<cl::TRadioButton>(editor, "RBtnFAX").Enabled();
    typing(editor);
    cl::testing::TypeKey(editor, cl::VK_RETURN);
  });
}

// Without 0x04 fax is not allowed, and the editor is expected to show its radio disabled.
constexpr std::uint8_t SmsOnly = 0x01 | 0x08;

TEST_F(PhonePageTest, AddingWithOnlySmsAllowedStartsWithSms) {
  PutBook("A.PHN");
  EditorSeen seen;
  // Closing asks about the added entry; NO leaves the book as it was.
  const Answer question("NO");
  Run([&](Page& p) {
    const ModalDriver editor = Editor(seen, [](cl::TForm& e) { Child<cl::TEdit>(e, "EditSureName").SetText("Nov\xE1k"); });
    p.Button("numSBtnAdd").Click();
    EXPECT_EQ(p.Rows().Count(), 3);
    EXPECT_TRUE(p.Button("numSBtnSave").Enabled());
    p.Rows().SetSelected(0, false);
    p.Close();
  }, SmsOnly);
  EXPECT_TRUE(seen.sms);
  EXPECT_FALSE(seen.faxEnabled);
}

// The defaults are the process's, set through libbranutl.so's exports: a new
// entry starts with them.
TEST_F(PhonePageTest, ANewEntryStartsWithTheDefaultsSetThroughTheUtilityLibrary) {
  PutBook("A.PHN");
  // The process's defaults are kept first and set back after the run, so later tests start from
  // them.
  ShortString country{}, area{};
  URIGETDEFAULTCOUNTRY(&country);
  URIGETDEFAULTCITY(&area);
  const ShortString slovakia = ShortString::From("+421"), bratislava = ShortString::From("2");
  URISETDEFAULTCOUNTRY(&slovakia);
  URISETDEFAULTCITY(&bratislava);
  std::string shownCountry, shownArea;
  Run([&](Page& p) {
    const ModalDriver editor("PhoneItemForm", [&](cl::TForm& e) {
      shownCountry = Child<cl::TEdit>(e, "EditState").Text();
      shownArea = Child<cl::TEdit>(e, "EditCity").Text();
      // Escape cancels the editor, so no entry is added.
      cl::testing::TypeKey(e, cl::VK_ESCAPE);
    });
    p.Button("numSBtnAdd").Click();
    p.Close();
  });
  // Set back before the checks, so a failing check does not change what later tests see.
  URISETDEFAULTCOUNTRY(&country);
  URISETDEFAULTCITY(&area);
  EXPECT_EQ(shownCountry, "+421");
  EXPECT_EQ(shownArea, "2");
}

TEST_F(PhonePageTest, ADuplicateOfAnEntryForAnotherUseTakesTheFirstAllowed) {
  PutBook("A.PHN");
  EditorSeen seen;
  const Answer question("NO");
  Run([&](Page& p) {
    // Row 0, Alfa Adam, is a fax number; the menu item runs the duplicate.
    p.Rows().SetItemIndex(0);
    const ModalDriver editor = Editor(seen, [](cl::TForm&) {});
    cl::TMenuItem* dup = p.form.PopupMenu()->Items().Find("PMnu_numDup");
    ASSERT_NE(dup, nullptr);
    dup->Click();
    // The duplicate adds a third row.
    EXPECT_EQ(p.Rows().Count(), 3);
    p.Close();
  }, SmsOnly);
  EXPECT_TRUE(seen.sms);
  EXPECT_FALSE(seen.fax);
}

TEST_F(PhonePageTest, AnEntryEditedToAnInvalidStateKeepsItsRowAndOldKey) {
  PutBook("A.PHN");
  EditorSeen seen;
  const Answer question("NO");
  Run([&](Page& p) {
    const std::vector<std::string> before = p.Keys();
    p.Rows().SetItemIndex(0);
    {
      const ModalDriver editor = Editor(seen, [](cl::TForm& e) {
        Child<cl::TEdit>(e, "EditSureName").SetText("Zulu");
        // An empty phone makes the edit invalid: the row and its key stay.
        Child<cl::TEdit>(e, "EditPhone").SetText("");
      });
      p.Button("numSBtnEdit").Click();
    }
    EXPECT_EQ(p.Keys(), before);
    // Keyed again from the entries: the entry itself is as it was.
    p.Sort().OnChange(&p.Sort());
    EXPECT_EQ(p.Keys(), before);
    EXPECT_FALSE(p.Button("numSBtnSave").Enabled());
    // A valid edit moves the entry to its new key, marked.
    {
      const ModalDriver editor = Editor(seen, [](cl::TForm& e) { Child<cl::TEdit>(e, "EditSureName").SetText("Zulu"); });
      p.Button("numSBtnEdit").Click();
    }
    ASSERT_EQ(p.Rows().Count(), 2);
    EXPECT_NE(p.Keys(), before);
    // "Zulu" sorts after Beta, so the edited entry moves to row 1, marked.
    EXPECT_TRUE(p.Rows().Selected(1));
    p.Close();
  });
}

}  // namespace

// A book past the bound of phone books leaves the page empty, and the user
// is told which book could not be opened.
TEST_F(PhonePageTest, ABookPastTheBoundIsNamedAndLeavesThePageEmpty) {
  // One line more than the phone-book bound.
  WriteFile(ConfigDir() / "BIG.PHN", std::string(win::PhoneBookEntryBound + 1, '\n'));
  PutBook("A.PHN");
  std::string told;
  Run([&](Page& p) {
    ASSERT_EQ(p.Rows().Count(), 2);
    {
      const Answer error("OK", &told);
      p.Choose("BIG.PHN");
      EXPECT_TRUE(error.came);
    }
    // The page ends up empty, without the rows of the book that was open before.
    EXPECT_EQ(p.Rows().Count(), 0);
    p.Close();
  });
  EXPECT_NE(told.find("BIG.PHN"), std::string::npos) << told;
}
