// How far a phone book's load goes, through the library's exports as a
// calling program uses them: a book of ordinary entries far larger than any
// user keeps loads whole and saves back the same; one line past the bound of
// entries, or one byte past the bound of bytes, loads nothing at all; and a
// save never writes a book that a load would refuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "brandlg/phone_book.h"
#include "dialogs/dual_list_file.h"
#include "dialogs/tests/file_bytes.h"
#include "dialogs/tests/phone_book_fixtures.h"
#include "platform/core/reading_bounds.h"
#include "platform/core/short_string.h"
#include "platform/core/string_list.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using cl::testing::TempDirectory;

ShortString S(const std::string& text) { return ShortString::From(text); }

// Lines as a save writes them, of the length of a real book's.
std::string OrdinaryBook(std::size_t entries) {
  static const char* const schemes[] = {"BKS", "FAX", "SMS"};
  std::string text;
  text.reserve(entries * 64);
  for (std::size_t i = 0; i < entries; ++i) {
    text += "\"Nov\xE1k Jan " + std::to_string(i % 1000) + "\", \"";
    if (i % 3) text += "Firma " + std::to_string(i % 5000) + " s.r.o.";
    text += "\", \"+420-" + std::to_string(2 + i % 700) + "-" + std::to_string(100000 + i % 900000) + "\", \"";
    text += schemes[i % 3];
    text += "\"\r\n";
  }
  return text;
}

std::string Text(const std::string& file) {
  const std::vector<char> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A caller's list that counts the rows it is given and keeps only the last
// one's entry, so that a book of millions of lines costs no memory of its
// length; it holds a row of its own beforehand. Its Count is what it says.
class CountingList : public cl::TStrings {
 public:
  std::uint64_t given = 0, count = 1;
  int Count() const override { return static_cast<int>(count + given); }
  std::string Get(int index) const override { return index == 0 ? "kept before" : ""; }
  cl::TObject* GetObject(int index) const override { return index >= 1 && last_ ? last_.get() : entry_.get(); }
  void PutObject(int, cl::TObject*) override {}
  void InsertObject(int, std::string_view, cl::TObject* object) override {
    last_.reset(object);
    ++given;
  }
  void Delete(int) override {}
  void Clear() override {}

 private:
  std::unique_ptr<cl::TObject> last_;
  std::unique_ptr<dlg::tPhoneBookItem> entry_ =
      std::make_unique<dlg::tPhoneBookItem>(dlg::testing::Entry("Nov\xE1k Jan", "", "+420", "2", "123456", 1));
};

TEST(PhoneBookBounds, AMillionEntryBookLoadsWholeAndSavesBackTheSame) {
  const TempDirectory dir;
  const std::string book = OrdinaryBook(1000000), path = dir / "million.phn", saved = dir / "saved.phn";
  Write(path, book);
  cl::TStringList list(true);
  const ShortString name = S(path), savedName = S(saved);
  ASSERT_EQ(LOADPHONEBOOK(&name, &list, 0), 0);
  ASSERT_EQ(list.Count(), 1000000);
  ASSERT_EQ(SAVEPHONEBOOK(&savedName, &list), 0);
  // The same bytes: a load of the saved book gives the same million entries.
  EXPECT_TRUE(Text(saved) == book);
}

// Empty lines are entries too: a book of exactly the bound of entries loads,
// one line more loads nothing and leaves the list as it was.
TEST(PhoneBookBounds, ABookPastTheBoundOfEntriesOrBytesLoadsNothing) {
  const TempDirectory dir;
  const std::string path = dir / "book.phn";
  const ShortString name = S(path);
  const auto bounds = win::ReadBoundsOf(win::FileKind::PhoneBook);
  struct Case {
    const char* what;
    std::function<void()> make;
    bool loads;
    std::uint64_t entries = 1;
  } const cases[] = {
      {"entries at the bound", [&] { Write(path, std::string(bounds.entries, '\n')); }, true, bounds.entries},
      {"one entry past it", [&] { Write(path, std::string(bounds.entries + 1, '\n')); }, false},
      {"one line of the bound's bytes",
       [&] {
         Write(path, "");
         ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(bounds.bytes)), 0);
       },
       true},
      {"one byte past it",
       [&] {
         Write(path, "");
         ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(bounds.bytes + 1)), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    CountingList rows;
    EXPECT_EQ(LOADPHONEBOOK(&name, &rows, 0), c.loads ? 0 : 1);
    EXPECT_EQ(rows.given, c.loads ? c.entries : 0);
  }
}

// A list of more entries than a load reads is refused whole, and the old
// book kept: every book a save writes loads whole.
TEST(PhoneBookBounds, ASaveWritesNoBookALoadWouldRefuse) {
  const TempDirectory dir;
  const std::string path = dir / "book.phn";
  const ShortString name = S(path);
  Write(path, "old\r\n");
  CountingList rows;
  rows.count = win::PhoneBookEntryBound + 1;
  EXPECT_EQ(SAVEPHONEBOOK(&name, &rows), 1);
  EXPECT_TRUE(Text(path) == "old\r\n");
}

}  // namespace

namespace {

// A country or area list of its bound is read whole; one byte more gives no
// pair and counts as an incomplete list.
TEST(DualListBounds, AListOfItsBoundIsReadAndOneByteMoreGivesNoPair) {
  const TempDirectory dir;
  const std::string path = dir / "areas.lst";
  const auto bytes = win::ReadBoundsOf(win::FileKind::DualList).bytes;
  for (const std::uint64_t size : {bytes, bytes + 1}) {
    SCOPED_TRACE(size);
    Write(path, "603#Praha\r\n");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    const dlg::DualListFile list = dlg::ReadDualListFile(path);
    EXPECT_EQ(list.complete, size == bytes);
    EXPECT_EQ(list.pairs.size(), size == bytes ? 1u : 0u);
  }
}

}  // namespace
