// Every call of the suite that gives a user's file new contents by replacing
// it, met with a file whose ACL keeps a user out that its mode lets in.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "suite/brancfg/brancfg.h"
#include "brandlg/phone_book.h"
#include "branutl/bk_files.h"
#include "branutl/files.h"
#include "platform/core/string_list.h"
#include "platform/core/test_support/access_lists.h"
#include "platform/core/test_support/scoped_environment.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using cl::testing::TempDirectory;

ShortString S(const std::string& text) { return ShortString::From(text); }

const std::string book = "\"Name\", \"\", \"+420-2-100\", \"BKS\"\r\n";

struct Writer {
  const char* what;
  const char* file;  // its name in the folder
  const char* old;   // what it holds before (a book is saved as it was read)
  // The call on the file; true when it reports success.
  std::function<bool(const TempDirectory& dir)> run;
};

}  // namespace

// Each replacement keeps the old file's ACL and attributes: the user it kept
// out reads none of the new contents. (The browser's Save a copy meets the
// same file in browser_tests.)
TEST(ReplacedRights, EveryReplacingWriteKeepsTheAccessListOfTheFileItReplaces) {
  const TempDirectory probe;
  if (!cl::testing::AccessListsKept(probe.Path())) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  const Writer writers[] = {
      {"SAVEBKFILE", "data.bk", "old",
       [](const TempDirectory& dir) {
         tBKHeader header;
         FILLBKHEADER(&header, false, 55, 32, 1);
         const ShortString name = S(dir / "data.bk");
         return !SAVEBKFILE(&name, 0, &header, "new", 3);
       }},
      {"COPYFILE", "copy.txt", "old",
       [](const TempDirectory& dir) {
         const ShortString from = S(dir.Write("source.txt", "new")), to = S(dir / "copy.txt");
         return !COPYFILE(&from, &to);
       }},
      {"SAVEPHONEBOOK", "book.phn", book.c_str(),
       [](const TempDirectory& dir) {
         cl::TStringList list(true);
         const ShortString name = S(dir / "book.phn");
         return LOADPHONEBOOK(&name, &list, 0) == 0 && list.Count() == 1 && SAVEPHONEBOOK(&name, &list) == 0;
       }},
      {"CFGPUTSTRING (a profile write)", "brancfg.ini", "[Config]\r\n",
       [](const TempDirectory& dir) {
         // The suite's settings profile lives in the Windows directory the
         // environment names; the test's own folder stands in for it.
         const cl::testing::ScopedEnvironmentVariable windows("BRANNIK_WINDIR", dir.Path());
         const ShortString value = S("new");
         CFGPUTSTRING(7, &value);
         ShortString back;
         CFGGETSTRING(7, &back);
         return back.Str() == "new";
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    const TempDirectory dir;
    const std::string file = dir.Write(w.file, w.old), open = dir.Write("open", "old");
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(chmod(open.c_str(), 0644), 0);
    ASSERT_TRUE(cl::testing::KeepNobodyOut(file));
    const std::string before = cl::testing::AccessListOf(file);
    struct stat old, replaced;
    ASSERT_EQ(stat(file.c_str(), &old), 0);
    ASSERT_TRUE(w.run(dir));
    ASSERT_EQ(stat(file.c_str(), &replaced), 0);
    EXPECT_NE(replaced.st_ino, old.st_ino) << "not replaced";
    EXPECT_EQ(cl::testing::AccessListOf(file), before);
    if (const auto readable = cl::testing::NobodyCanRead(open)) {
      EXPECT_TRUE(*readable);  // the check itself sees what the mode allows
      EXPECT_EQ(cl::testing::NobodyCanRead(file), false);
    }
  }
}
