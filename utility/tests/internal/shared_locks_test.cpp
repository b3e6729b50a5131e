// The lock waits and the unique-name countdown on a clock the test controls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/scheduler.h"
#include "utility/calendar.h"
#include "utility/number_texts.h"
#include "utility/shared_locks.h"
#include "utility/unique_names.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/scoped_scheduler.h"

namespace {

namespace fs = std::filesystem;

// Each test runs with StartSHRsrv called before it and StopSHRsrv after it. temp_ is declared
// before dir_, so it is built first and dir_ can read its path.
class SharedLocksOnAManualClock : public testing::Test {
 protected:
  void SetUp() override {
    utl::StartSHRsrv();
  }
  void TearDown() override {
    utl::StopSHRsrv();
  }

  // The tick counter starts 50 ms before it wraps; the wall clock at noon.
  cl::testing::ScopedScheduler clock_{0xFFFFFFFFull - 49, 1700000000 - 1700000000 % 86400 + 12 * 3600};
  const cl::testing::TempDirectory temp_;
  const fs::path dir_ = temp_.Path();
};

std::string Digits(std::uint64_t seed) { return utl::INTTOBASE32(8, seed); }

}  // namespace

TEST_F(SharedLocksOnAManualClock, LockWaitSleepsThroughTheWholeTimeoutAcrossACounterWrap) {
  const std::string lock = (dir_ / "subdir.smf").string();
  utl::Handle held = utl::noHandle;
  ASSERT_TRUE(utl::FlagFile(lock, held, 0));
  for (std::uint16_t timeout : {0, 1, 100, 1000}) {
    SCOPED_TRACE(timeout);
    const std::uint32_t start = win::GetTickCount();
    utl::Handle second = utl::noHandle;
    EXPECT_FALSE(utl::FlagFile(lock, second, timeout));
    // Time passes only by sleeping: a wait that spun would never end.
    const std::uint32_t waited = win::GetTickCount() - start;
    EXPECT_GT(waited, timeout);
    EXPECT_LE(waited, timeout + 6u);
  }
  EXPECT_FALSE(utl::CLOSEHANDLE(held));
}

TEST_F(SharedLocksOnAManualClock, UniqueNameCountsDownPastTheDigitsOfEveryEntry) {
  const std::uint64_t now = static_cast<std::uint64_t>(utl::NOWASNAMESEED());
  // Seeds now-3 to now are taken: odd seeds under ".abc", even seeds with no extension.
  for (std::uint64_t seed = now - 3; seed <= now; ++seed)
    std::ofstream(dir_ / (Digits(seed) + (seed % 2 ? ".abc" : "")));
  // Digits count as taken whatever the extension, so the first call gets now-4. The second call
  // gets now-5, because now-4.txt exists by then.
  EXPECT_EQ(fs::path(utl::UniqueFile((dir_ / "x.txt").string(), 100, false)).filename(),
            Digits(now - 4) + ".txt");
  EXPECT_EQ(fs::path(utl::UniqueFile((dir_ / "y.txt").string(), 100, false)).filename(),
            Digits(now - 5) + ".txt");
}

TEST_F(SharedLocksOnAManualClock, UniqueDirSkipsOnlyDirectoriesOfThatName) {
  const std::uint64_t now = static_cast<std::uint64_t>(utl::NOWASNAMESEED());
  for (std::uint64_t seed = now - 2; seed <= now; ++seed) fs::create_directory(dir_ / Digits(seed));
  // A file with the digits now-3 does not block a directory of that name.
  std::ofstream(dir_ / (Digits(now - 3) + ".txt"));
  EXPECT_EQ(fs::path(utl::UniqueDir((dir_ / "x").string(), 100, false)).filename(), Digits(now - 3));
  EXPECT_TRUE(fs::is_directory(dir_ / Digits(now - 3)));
  // After the call, no lock file is left in the directory.
  EXPECT_FALSE(fs::exists(dir_ / "subdir.smf"));
}
