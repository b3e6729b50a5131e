/*
 * Tests SaveDocumentCopy on regular files. A copy replaces the target whole and leaves no
 * temporary file with '.~' in its name. Refused saves, with an empty or missing source, a target
 * that is the source by name, by letter case or by hard link, or a target in a missing directory,
 * return false and change no file. A read-only target is still replaced, and a file already named
 * target.htm.~0 is left untouched. Where the file system keeps ACLs, the replaced file keeps the
 * access list it had.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "browser/document_save.h"
#include "platform/core/test_support/access_lists.h"
#include "platform/core/test_support/temp_directory.h"

using brw::SaveDocumentCopy;

TEST(DocumentSave, TheCopyReplacesTheTargetWhole) {
  const cl::testing::TempDirectory dir;
  std::string big(200 * 1024 + 7, '\0');
  // Since 7 and 251 share no factor, i * 7 % 251 runs through every byte value 0 to 250, NULs
  // included, with period 251; with the odd length 204807, a copy cut short, shifted or stopped at
  // a NUL differs from the source.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  dir.Write("doc.htm", big);
  ASSERT_TRUE(SaveDocumentCopy(dir / "doc.htm", dir / "copy.htm"));
  EXPECT_EQ(dir.Read("copy.htm"), big);

  dir.Write("old.htm", "old contents that are longer than the new ones");
  dir.Write("small.htm", "new");
  ASSERT_TRUE(SaveDocumentCopy(dir / "small.htm", dir / "old.htm"));
  // The new content is shorter, so any tail of the old contents left behind would show here.
  EXPECT_EQ(dir.Read("old.htm"), "new");

  // Nothing of the way there stays behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().string().find(".~"), std::string::npos) << entry.path();
    ++files;
  }
  // doc.htm, copy.htm, old.htm and small.htm; any leftover temporary file would raise the count.
  EXPECT_EQ(files, 4);
}

TEST(DocumentSave, RefusedSavesLeaveTheTargetAlone) {
  const cl::testing::TempDirectory dir;
  dir.Write("doc.htm", "the document");
  dir.Write("target.htm", "keep me");
  ASSERT_EQ(link((dir / "doc.htm").c_str(), (dir / "hardlink.htm").c_str()), 0);
  struct Case {
    std::string source;
    std::string target;
    std::string file;
    std::string content;
  } const cases[] = {
      {"", dir / "target.htm", "target.htm", "keep me"},
      {dir / "missing.htm", dir / "target.htm", "target.htm", "keep me"},
      {dir / "doc.htm", dir / "doc.htm", "doc.htm", "the document"},
      {dir / "doc.htm", dir / "DOC.HTM", "doc.htm", "the document"},
      {dir / "doc.htm", dir / "hardlink.htm", "doc.htm", "the document"},
      {dir / "hardlink.htm", dir / "doc.htm", "doc.htm", "the document"},
  };
  // Each of these is refused and leaves the named file as it was; DOC.HTM counts as doc.htm even
  // where names differ by case, and a hard link counts as its source in either direction.
  for (const auto& c : cases) {
    EXPECT_FALSE(SaveDocumentCopy(c.source, c.target)) << c.source << " -> " << c.target;
    EXPECT_EQ(dir.Read(c.file), c.content) << c.source << " -> " << c.target;
  }
  EXPECT_FALSE(SaveDocumentCopy(dir / "doc.htm", dir / "missing/copy.htm"));
  // A refused save into a missing directory must not create that directory.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

TEST(DocumentSave, ReadOnlyTargetsAndStaleTemporaryFiles) {
  const cl::testing::TempDirectory dir;
  dir.Write("doc.htm", "new");
  dir.Write("target.htm", "old");
  chmod((dir / "target.htm").c_str(), 0444);
  // The name target.htm.~0 is already taken by another file; the save must neither overwrite nor
  // remove it, and must leave no target.htm.~1 behind.
  dir.Write("target.htm.~0", "someone else's");
  ASSERT_TRUE(SaveDocumentCopy(dir / "doc.htm", dir / "target.htm"));
  EXPECT_EQ(dir.Read("target.htm"), "new");
  EXPECT_EQ(dir.Read("target.htm.~0"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "target.htm.~1"));
}

// A copy saved over a file whose ACL keeps a user out that its mode lets in:
// that user reads none of the copy, and the ACL stays as it was.
TEST(DocumentSave, TheCopyKeepsTheAccessListOfTheFileItReplaces) {
  const cl::testing::TempDirectory dir;
  if (!cl::testing::AccessListsKept(dir.Path())) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  dir.Write("doc.htm", "the document");
  const std::string target = dir.Write("target.htm", "old"), open = dir.Write("open.htm", "old");
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  // open.htm gets the same mode but no ACL and serves as the check's control: its mode alone lets
  // the user in.
  ASSERT_EQ(chmod(open.c_str(), 0644), 0);
  ASSERT_TRUE(cl::testing::KeepNobodyOut(target));
  const std::string before = cl::testing::AccessListOf(target);
  ASSERT_TRUE(SaveDocumentCopy(dir / "doc.htm", target));
  EXPECT_EQ(dir.Read("target.htm"), "the document");
  EXPECT_EQ(cl::testing::AccessListOf(target), before);
  // NobodyCanRead gives no value when it has no answer, and then both checks are skipped.
  if (const auto readable = cl::testing::NobodyCanRead(open)) {
    EXPECT_TRUE(*readable);  // the check itself sees what the mode allows
    EXPECT_EQ(cl::testing::NobodyCanRead(target), false);
  }
}
