/*
 * Tests tHeaderManager, which builds header layouts of captions and widths from numbered texts
 * starting at a base number, and keeps the widths a user sets in a file that several base numbers
 * share. Each test gives a manager a file in a temporary directory and a text table as its
 * TextSource. HeaderSections reads a layout and StoreHeaderWidths writes widths that a later
 * manager on the same file reads back. WidthAt and KeyAt read the file's bytes directly to check
 * its layout: a 32-byte head, then one 1158-byte record per base number. The last test applies
 * layouts to a real THeader widget.
 */
#include "dialogs/header_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/core/exception.h"
#include "platform/core/test_support/interleaving.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/gui/header.h"
#include "platform/gui/test_support/gui_test.h"
#include "file_bytes.h"

namespace {

using dlg::tHeaderManager;

// A 2-byte key, then 17 × 17 four-byte widths: 2 + 4 · 289 = 1158.
constexpr std::size_t recordSize = 1158;

// A number missing from the table yields an empty string, as for the missing base text in
// NoLayoutWithoutTheBaseText.
dlg::TextSource Texts(std::map<std::uint16_t, std::string> table) {
  return [table = std::move(table)](std::uint16_t n) {
    const auto found = table.find(n);
    return found == table.end() ? std::string() : found->second;
  };
}

// The offset skips the head, the earlier records and the key, then indexes 17 sections per header.
// For example, record 1, header 0, section 0 gives 32 + 1158 + 2 = 1192. memcpy reads the value in
// host byte order without needing alignment.
std::int32_t WidthAt(const std::vector<char>& file, std::size_t record, int h, int s) {
  std::int32_t width = 0;
  std::memcpy(&width, file.data() + 32 + record * recordSize + 2 + 4 * (17 * h + s), 4);
  return width;
}

// The key is the first two bytes of its record, so the record order in the file can be checked.
std::uint16_t KeyAt(const std::vector<char>& file, std::size_t record) {
  std::uint16_t key = 0;
  std::memcpy(&key, file.data() + 32 + record * recordSize, 2);
  return key;
}

// A text is "width|caption" with spaces trimmed. With no bar or no usable width, the default width
// is 10 per caption character: "Name" gives 40 and 40 x's give 400. The caption is cut to 31
// characters.
TEST(HeaderManager, CaptionTable) {
  cl::testing::TempDirectory dir;
  const tHeaderManager manager(dir / "p.hdr", 0x4000,
                               Texts({{0x4000, " 120 | Name "},
                                      {0x4001, "Name"},
                                      {0x4002, "abc|Name"},
                                      {0x4003, std::string(40, 'x')},
                                      // Header 1: its section 0 is text 0x4010.
                                      {0x4010, "55|Phone"}}));
  const auto row = manager.HeaderSections(0);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].width, 120);
  EXPECT_EQ(row[0].caption, "Name");
  EXPECT_EQ(row[1].width, 40);
  EXPECT_EQ(row[2].width, 40);
  EXPECT_EQ(row[2].caption, "Name");
  EXPECT_EQ(row[3].caption, std::string(31, 'x'));
  // The default width counts the caption before it is cut.
  EXPECT_EQ(row[3].width, 400);
  // Header 1 starts 16 texts after the base number, which is one past the 16 sections of header 0.
  const auto second = manager.HeaderSections(1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].width, 55);
  // Header numbers outside 0 to 16 give an empty row, not an exception.
  EXPECT_TRUE(manager.HeaderSections(17).empty());
  EXPECT_TRUE(manager.HeaderSections(-1).empty());
}

// Only an optional sign and digits count as a width. A double sign, a missing number, trailing
// letters, hex, or a value above the int32 maximum of 2147483647 falls back to the caption's
// default, 3 characters × 10 = 30.
TEST(HeaderManager, WidthBeforeTheBarIsReadAsASignedDecimalInteger) {
  struct Case {
    const char* text;
    std::int32_t width;
    const char* caption;
  };
  const Case cases[] = {
      {"+7|Abc", 7, "Abc"},
      {" +12 |Abc", 12, "Abc"},
      {"-3|Abc", -3, "Abc"},
      {"+-7|Abc", 30, "Abc"},
      {"+|Abc", 30, "Abc"},
      {"7x|Abc", 30, "Abc"},
      {"0x10|Abc", 30, "Abc"},
      {"99999999999|Abc", 30, "Abc"},
      {"|Abcd", 40, "Abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cl::testing::TempDirectory dir;
    const tHeaderManager manager((dir / "p.hdr"), 0x4000, Texts({{0x4000, c.text}}));
    const auto row = manager.HeaderSections(0);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].width, c.width);
    EXPECT_EQ(row[0].caption, c.caption);
  }
}

// The 32 texts split 16 and 16, so header 1 begins with C16 at 0x4010.
TEST(HeaderManager, SixteenCaptionsAtMostPerHeader) {
  std::map<std::uint16_t, std::string> table;
  for (int n = 0; n < 32; ++n) table[0x4000 + n] = "10|C" + std::to_string(n);
  cl::testing::TempDirectory dir;
  const tHeaderManager manager(dir / "p.hdr", 0x4000, Texts(table));
  const auto first = manager.HeaderSections(0);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(first.back().caption, "C15");
  EXPECT_EQ(manager.HeaderSections(1).front().caption, "C16");
}

// A layout is built only when its base text exists; the later text at 0x4001 alone gives nothing.
TEST(HeaderManager, NoLayoutWithoutTheBaseText) {
  cl::testing::TempDirectory dir;
  const tHeaderManager manager(dir / "p.hdr", 0x4000, Texts({{0x4001, "10|A"}}));
  EXPECT_TRUE(manager.HeaderSections(0).empty());
}

// Three managers write in turn to one file, and in the second round each overwrites its own record
// rather than adding one, so the file keeps exactly three records in the order of first use. For
// key 0x4000 the stored width is 0x40 + 1 = 65.
TEST(HeaderManager, ThreeKeysShareOneFile) {
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  const std::uint16_t keys[] = {0x4000, 0x4100, 0x4200};
  auto textsFor = [](std::uint16_t key) { return Texts({{key, "10|A"}, {std::uint16_t(key + 1), "20|B"}}); };
  for (int round = 0; round < 2; ++round)
    for (const auto key : keys) {
      tHeaderManager manager(file, key, textsFor(key));
      const std::int32_t widths[] = {key / 0x100 + round, 7};
      EXPECT_NO_THROW(manager.StoreHeaderWidths(widths, 0));
      // Header 17 is out of range, so the store is refused with cl::Exception.
      EXPECT_THROW(manager.StoreHeaderWidths(widths, 17), cl::Exception);
    }
  const auto bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), 32 + 3 * recordSize);
  EXPECT_EQ(bytes[0], 'B');
  // Bytes 0 and 13 of the head are checked against the values the library writes.
  EXPECT_EQ(bytes[13], 32);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(KeyAt(bytes, i), keys[i]);
    EXPECT_EQ(WidthAt(bytes, i, 0, 0), keys[i] / 0x100 + 1);
  }
  for (const auto key : keys) {
    const tHeaderManager manager(file, key, textsFor(key));
    const auto row = manager.HeaderSections(0);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].width, key / 0x100 + 1);
    EXPECT_EQ(row[1].width, 7);
  }
}

// Removing one byte leaves a 1157-byte tail. If that tail were kept, the next record would be
// misaligned. The file ending at exactly two whole records shows the tail was cut and record 0
// rewritten before 0x4200 was appended.
TEST(HeaderManager, PartialRecordIsCutBeforeAppending) {
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  { tHeaderManager manager(file, 0x4100, Texts({{0x4100, "10|A"}})); }
  auto bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), 32 + recordSize);
  bytes.pop_back();  // 32 + 1157: the record of 0x4100 is no longer whole
  WriteBytes(file, bytes);
  {
    tHeaderManager manager(file, 0x4100, Texts({{0x4100, "10|A"}}));
    const std::int32_t widths[] = {99};
    manager.StoreHeaderWidths(widths, 0);
  }
  { tHeaderManager other(file, 0x4200, Texts({{0x4200, "10|A"}})); }
  bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), 32 + 2 * recordSize);
  EXPECT_EQ(KeyAt(bytes, 0), 0x4100);
  EXPECT_EQ(WidthAt(bytes, 0, 0, 0), 99);
  EXPECT_EQ(KeyAt(bytes, 1), 0x4200);
  const tHeaderManager again(file, 0x4100, Texts({{0x4100, "10|A"}}));
  EXPECT_EQ(again.HeaderSections(0)[0].width, 99);
}

// A file whose head does not match is not read: the layout shows the text's width of 10, and the
// file is rewritten with the library's own head and a single record.
TEST(HeaderManager, ForeignFileIsReplaced) {
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  WriteBytes(file, std::vector<char>(32 + recordSize, 'Z'));
  {
    const tHeaderManager manager(file, 0x4000, Texts({{0x4000, "10|A"}}));
    EXPECT_EQ(manager.HeaderSections(0)[0].width, 10);
  }
  const auto bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), 32 + recordSize);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'K');
  EXPECT_EQ(KeyAt(bytes, 0), 0x4000);
}

// The header file is the library's own: a link at its name (put there by
// another user, or left by a copy of a configuration) is replaced by a header
// file of its own, and the file it leads to is never written, a header file
// included; a dangling link makes nothing where it points.
TEST(HeaderManager, ALinkAtTheFilesNameIsReplacedAndWhatItLeadsToStaysAsItWas) {
  cl::testing::TempDirectory dir;
  { tHeaderManager elsewhere(dir / "other.hdr", 0x4000, Texts({{0x4000, "55|A"}})); }
  dir.Write("notes.txt", "the user's own notes\n");
  struct Case {
    const char* what;
    const char* leadsTo;
  } const cases[] = {
      {"a link to another file", "notes.txt"},
      {"a link to another header file", "other.hdr"},
      {"a dangling link", "missing.hdr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir / "p.hdr";
    std::filesystem::create_symlink(c.leadsTo, file);
    // The directory is snapshotted before the run. Afterwards everything except p.hdr must match,
    // so no link target changed and no file appeared where the dangling link pointed.
    const auto targetBefore = cl::testing::DirectoryContents(dir.Path().string());
    {
      tHeaderManager manager(file, 0x4000, Texts({{0x4000, "10|A"}}));
      EXPECT_EQ(manager.HeaderSections(0)[0].width, 10);  // not the widths the link leads to
      const std::int32_t widths[] = {77};
      manager.StoreHeaderWidths(widths, 0);
    }
    ASSERT_FALSE(std::filesystem::is_symlink(file));
    const auto bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 32 + recordSize);
    EXPECT_EQ(WidthAt(bytes, 0, 0, 0), 77);
    auto after = cl::testing::DirectoryContents(dir.Path().string());
    EXPECT_EQ(after.erase("p.hdr"), 1u);
    auto before = targetBefore;
    before.erase("p.hdr");
    EXPECT_EQ(after, before);
    // The link's replacement is removed so that the next case can put a new link at the same name.
    std::filesystem::remove(file);
  }
}

// A new header file whose first write fails is removed again, but only while
// it is still held: once closed, its name may be another program's file,
// which stays where it is.
TEST(HeaderManager, AFailedNewFileGoesAndAFileThatTookItsNameOnceItWasClosedStays) {
  // The child reports which path it took through its exit status.
  enum Outcome { leftAlone, renamedOver, trapRefused };
  const std::string others = "another program's file\n";
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  const std::string spare = dir / "spare";
  dir.Write("spare", others);
  const int status = cl::testing::RunInChild([&] {
    // No byte can be written: the header's write fails.
    signal(SIGXFSZ, SIG_IGN);
    // With a file size limit of zero, any write that would grow a file fails. Ignoring SIGXFSZ
    // keeps the process alive so that the failure reaches the manager.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    // The first use of the name after the new file's handle is closed: the
    // other program renames its file over the new one.
    const auto acted = cl::testing::RenameOverOnceClosed(file, spare);
    if (!acted) _exit(trapRefused);
    { const tHeaderManager manager(file, 0x4000, Texts({{0x4000, "10|A"}})); }
    _exit(*acted ? renamedOver : leftAlone);
  });
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == trapRefused) GTEST_SKIP() << "no seccomp trap here";
  // If another file took the name after the handle closed, the manager must leave it with its own
  // content.
  if (WEXITSTATUS(status) == renamedOver) {
    ASSERT_TRUE(std::filesystem::exists(file)) << "the other program's file was removed";
    const auto bytes = ReadBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), others);
  } else {
    ASSERT_EQ(WEXITSTATUS(status), leftAlone);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the failed new file stayed";
  }
}

// -5 and 2001 fall outside the accepted range and are ignored. 44 is ignored too because it comes
// after the zero.
TEST(HeaderManager, StoredWidthsOutsideTheRangeKeepDefaults) {
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  auto texts = Texts({{0x4000, "10|A"}, {0x4001, "20|B"}, {0x4002, "30|C"}, {0x4003, "40|D"}});
  {
    tHeaderManager manager(file, 0x4000, texts);
    const std::int32_t widths[] = {-5, 2001, 0, 44};
    manager.StoreHeaderWidths(widths, 0);
  }
  const tHeaderManager manager(file, 0x4000, texts);
  const auto row = manager.HeaderSections(0);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].width, 10);
  EXPECT_EQ(row[1].width, 20);
  // A zero keeps this section and the later ones at their defaults.
  EXPECT_EQ(row[2].width, 30);
  EXPECT_EQ(row[3].width, 40);
}

}  // namespace

namespace {

// The defaulted == lets EXPECT_EQ compare whole rows of what a header shows.
struct Shown {
  std::string caption;
  std::int32_t width;
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> SectionsOf(const cl::THeader& header) {
  std::vector<Shown> shown;
  for (int s = 0; s < header.SectionCount(); ++s) shown.push_back({header.SectionText(s), header.SectionWidth(s)});
  return shown;
}

TEST(HeaderManager, ApplyToHeaderKeepsTheLeftLayoutsWidthsAndShowsTheOther) {
  // Creates the GUI test application so that the THeader widgets below can be made.
  cl::testing::EnsureGuiTestApplication();
  cl::testing::TempDirectory dir;
  const std::string file = dir / "p.hdr";
  // Header 0: Name, Place; header 1 (texts from 0x4000 + 16): Number.
  auto texts = Texts({{0x4000, "100|Name"}, {0x4001, "Place"}, {0x4010, "70|Number"}});
  cl::THeader header(nullptr);
  {
    tHeaderManager manager(file, 0x4000, texts);
    // The second argument names the layout whose widths are taken from the header; the third names
    // the layout to show. "Place" has no width, so it shows 5 × 10 = 50.
    manager.ApplyToHeader(header, 0, 0);
    EXPECT_EQ(SectionsOf(header), (std::vector<Shown>{{"Name", 100}, {"Place", 50}}));
    header.SetSectionWidth(1, 80);
    // The width 80 dragged in layout 0 is kept in the manager while layout 1 is shown.
    manager.ApplyToHeader(header, 0, 1);
    EXPECT_EQ(SectionsOf(header), (std::vector<Shown>{{"Number", 70}}));
    manager.ApplyToHeader(header, 1, 0);
    EXPECT_EQ(SectionsOf(header), (std::vector<Shown>{{"Name", 100}, {"Place", 80}}));
    // Refused: the header stays as it is.
    EXPECT_THROW(manager.ApplyToHeader(header, 0, 17), cl::Exception);
    EXPECT_THROW(manager.ApplyToHeader(header, 0, -1), cl::Exception);
    EXPECT_EQ(SectionsOf(header), (std::vector<Shown>{{"Name", 100}, {"Place", 80}}));
    // A layout to keep that does not exist keeps nothing; the other shows.
    header.SetSectionWidth(0, 90);
    // Layout 17 does not exist, so the dragged 90 is dropped and layout 0 shows its kept 100.
    manager.ApplyToHeader(header, 17, 0);
    EXPECT_EQ(SectionsOf(header), (std::vector<Shown>{{"Name", 100}, {"Place", 80}}));
    header.SetSectionWidth(0, 120);
    // StoreHeaderWidths writes the header's current widths, 120 and 80, to the file for layout 0.
    EXPECT_NO_THROW(manager.StoreHeaderWidths(header, 0));
    EXPECT_THROW(manager.StoreHeaderWidths(header, 17), cl::Exception);
  }
  // The dragged widths come back from the file with the next manager.
  tHeaderManager again(file, 0x4000, texts);
  cl::THeader fresh(nullptr);
  again.ApplyToHeader(fresh, 0, 0);
  EXPECT_EQ(SectionsOf(fresh), (std::vector<Shown>{{"Name", 120}, {"Place", 80}}));
}

}  // namespace
