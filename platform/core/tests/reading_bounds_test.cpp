// Every kind of file the system reads has its bound in one table, and a
// reader of that kind stops there: a file of exactly the bound's bytes is
// read to its end, one byte more is refused with last error 223, and so is a
// FIFO that keeps flowing. Sparse files and the kit's FIFOs keep the tables
// small on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ending_file.h"
#include "platform/core/last_error.h"
#include "platform/core/profile_file.h"
#include "platform/core/reading_bounds.h"
#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/unique_handle.h"

namespace {

using cl::testing::TempDirectory;

constexpr std::uint32_t shareAll = win::FILE_SHARE_READ | win::FILE_SHARE_WRITE;

// A file of the bytes given that takes no room on disk but its start.
std::string Sparse(const TempDirectory& dir, const std::string& name, std::string_view start, std::uint64_t bytes) {
  const std::string path = dir.Write(name, start);
  EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(bytes)), 0);
  return path;
}

// Reads the file through the reading door as every streaming reader does,
// counting against the kind's bound and keeping nothing: the bytes read, or
// nullopt with the last error.
std::optional<std::uint64_t> Drain(const std::string& name, win::FileKind kind) {
  const win::UniqueHandle file(win::OpenEndingFile(name, win::GENERIC_READ, shareAll));
  if (!file.IsOpen()) return std::nullopt;
  win::ReadingBound bound(kind);
  std::vector<char> block(std::size_t{1} << 20);
  std::uint64_t total = 0;
  for (;;) {
    std::uint32_t read = 0;
    if (!win::ReadFile(file.Get(), block.data(), static_cast<std::uint32_t>(block.size()), &read)) return std::nullopt;
    if (read == 0) return total;
    if (!bound.Take(read)) return std::nullopt;
    total += read;
  }
}

TEST(ReadingBounds, EveryKindReadsAFileOfItsBoundAndRefusesOneByteMore) {
  const TempDirectory dir;
  for (const win::FileKind kind : win::AllFileKinds) {
    const std::string what(win::FileKindName(kind));
    SCOPED_TRACE(what);
    const std::uint64_t bytes = win::ReadBoundsOf(kind).bytes;
    const std::string under = Sparse(dir, "under", "", bytes), over = Sparse(dir, "over", "", bytes + 1);
    EXPECT_EQ(Drain(under, kind), bytes);
    win::SetLastError(0);
    EXPECT_EQ(Drain(over, kind), std::nullopt);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_TOO_LARGE);
    {
      const cl::testing::EndlessFifo fed(dir.Path() / "fed");
      win::SetLastError(0);
      EXPECT_EQ(Drain(fed.Path().string(), kind), std::nullopt);
      EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_TOO_LARGE);
    }
    // The whole-file reader takes the kinds read into memory whole (in a
    // child, so that the heap it grows is not this process's to keep); a
    // file past the bound is refused before a byte is read.
    if (bytes <= win::ReadBoundsOf(win::FileKind::Document).bytes) {
      const int status = cl::testing::RunInChild(
          [&] {
            const auto whole = win::ReadEndingFile(under, kind);
            _exit(whole && whole->size() == bytes ? 0 : 1);
          },
          120);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    win::SetLastError(0);
    EXPECT_EQ(win::ReadEndingFile(over, kind), std::nullopt);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_TOO_LARGE);
  }
}

// Each bound is at least fifty times the largest real file of its kind.
TEST(ReadingBounds, EveryBoundIsFiftyTimesTheLargestRealFileOfItsKind) {
  constexpr std::uint64_t KB = 1024, MB = KB * KB;
  struct Largest {
    win::FileKind kind;
    std::uint64_t bytes, entries;
  } const largest[] = {
      // A settings file of a few hundred keys; a network of a thousand
      // stations; every area code of a country.
      {win::FileKind::Profile, 64 * KB, 64 * KB},
      {win::FileKind::StationList, 160 * KB, 160 * KB},
      {win::FileKind::DualList, 64 * KB, 64 * KB},
      // Forty thousand entries of a save's longest lines.
      {win::FileKind::PhoneBook, 40000 * 160, 40000},
      {win::FileKind::BKFile, 4 * MB, 4 * MB},
      {win::FileKind::Document, MB, MB},
      {win::FileKind::AnyFile, 40 * MB, 40 * MB},
  };
  ASSERT_EQ(std::size(largest), win::AllFileKinds.size());
  for (const Largest& l : largest) {
    SCOPED_TRACE(std::string(win::FileKindName(l.kind)));
    EXPECT_GE(win::ReadBoundsOf(l.kind).bytes, 50 * l.bytes);
    EXPECT_GE(win::ReadBoundsOf(l.kind).entries, 50 * l.entries);
  }
  // A million entries of ordinary length, and every book a save writes.
  EXPECT_GE(win::PhoneBookEntryBound, 1000000u);
  EXPECT_GE(win::ReadBoundsOf(win::FileKind::PhoneBook).bytes, win::PhoneBookEntryBound * 160);
}

// The profile reader: a settings file of its bound is read, one byte more
// reads as no file at all.
TEST(ReadingBounds, AProfileOfItsBoundIsReadAndOneByteMoreReadsAsEmpty) {
  const TempDirectory dir;
  const std::uint64_t bytes = win::ReadBoundsOf(win::FileKind::Profile).bytes;
  const std::string head = "[s]\nk=v\n";
  const std::string under = Sparse(dir, "under.ini", head, bytes), over = Sparse(dir, "over.ini", head, bytes + 1);
  // In a child, so that the heap the read grows is not this process's to keep.
  const int status = cl::testing::RunInChild(
      [&] {
        if (win::GetPrivateProfileString("s", "k", "none", under) != "v") _exit(1);
        if (win::GetPrivateProfileString("s", "k", "none", over) != "none") _exit(2);
        _exit(0);
      },
      120);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
