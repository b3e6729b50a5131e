// A FIFO gives a document's bytes once: a copy of it is made from the bytes
// the document was read from, and never by opening the FIFO again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "browser/document_save.h"
#include "platform/core/test_support/temp_directory.h"

using brw::SaveDocumentCopy;

TEST(DocumentSave, AFifoSourceIsSavedFromTheBytesReadOrNotAtAll) {
  const cl::testing::TempDirectory dir;
  ASSERT_EQ(mkfifo((dir / "pipe.htm").c_str(), 0644), 0);
  dir.Write("old.htm", "old target");
  const std::string read = std::string("<p>read once</p>") + std::string(3, '\0') + "end";
  struct Case {
    const char* name;
    const std::string* bytes;
    std::string target;
    bool saved;
    std::string content;  // the target's afterwards
  } const cases[] = {
      {"the bytes read, to a new file", &read, "copy.htm", true, read},
      {"the bytes read, over a file", &read, "old.htm", true, read},
      {"nothing read", nullptr, "none.htm", false, "<missing>"},
      {"onto the FIFO itself", &read, "pipe.htm", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveDocumentCopy(dir / "pipe.htm", dir / c.target, c.bytes), c.saved);
    if (c.target != "pipe.htm") {
      EXPECT_EQ(dir.Read(c.target), c.content);
    }
  }
  struct stat st {};
  ASSERT_EQ(stat((dir / "pipe.htm").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // A regular source is copied from its file, whatever was read.
  dir.Write("doc.htm", "on disk");
  EXPECT_TRUE(SaveDocumentCopy(dir / "doc.htm", dir / "copy2.htm", &read));
  EXPECT_EQ(dir.Read("copy2.htm"), "on disk");
}
