// A replacement's status results read true on success, as the layer's do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/test_support/temp_directory.h"
#include "utility/raw_handles.h"
#include "utility/replacement_file.h"

namespace {

// Reads the whole file in binary, so bytes come back exactly as written.
std::string Contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplacementFile, CommitAndSetReadOnlyAreTrueOnSuccessAndFalseWhenNothingCouldBeMade) {
  cl::testing::TempDirectory dir;
  const std::string name = dir.Write("kept.txt", "old");
  {
    utl::ReplacementFile file(name);
    ASSERT_TRUE(file.Ready());
    // WRITEHANDLE returns false on success, the reverse of SetReadOnly and Commit here.
    ASSERT_FALSE(utl::WRITEHANDLE(file.File(), "new", 3));
    EXPECT_TRUE(file.SetReadOnly(false));
    EXPECT_TRUE(file.Commit());
  }
  // The name holds the new content once the committed object has gone out of scope.
  EXPECT_EQ(Contents(name), "new");

  // The parent directory is missing, so nothing can be made, and each status reads false.
  utl::ReplacementFile nowhere((dir.Path() / "missing" / "x.txt").string());
  EXPECT_FALSE(nowhere.Ready());
  EXPECT_FALSE(nowhere.SetReadOnly(true));
  EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
