/*
 * Tests the clock, time, hook, environment and path functions. ScopedScheduler installs a fake
 * clock for as long as it lives, and GetTickCount, Sleep, GetLocalTime and PumpMessages all follow
 * that clock. The environment and path tests set variables, check the lookups, and then unset or
 * restore them.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include "platform/core/environment.h"
#include "platform/core/message_hooks.h"
#include "platform/core/places.h"
#include "platform/core/test_support/scoped_scheduler.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using namespace win;
using cl::testing::TempDirectory;

TEST(Scheduler, TickCounterIsTheInstalledClockTruncatedTo32Bits) {
  {
    // The fake clock starts 10 ms below 2^32, so the tick counter reads 0xFFFFFFF6. Advancing it
    // by 15 gives 2^32 + 5, which truncates to 5.
    cl::testing::ScopedScheduler clock((std::uint64_t(1) << 32) - 10);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF6u);
    clock.Advance(15);
    EXPECT_EQ(GetTickCount(), 5u);  // wrapped like Windows' counter
    // Sleep advances the installed clock instead of waiting, so 5 + 100 gives 105.
    Sleep(100);
    EXPECT_EQ(GetTickCount(), 105u);
  }
  // The system's clock is back once the guard ends.
  const auto a = GetTickCount();
  Sleep(20);
  // On the real clock at least 20 ms pass. Unsigned subtraction keeps the difference right even if
  // the counter wraps in between.
  EXPECT_GE(GetTickCount() - a, 20u);
}

TEST(Scheduler, LocalTimeFollowsTheInstalledWallClock) {
  // With the zone set to UTC, local time equals the installed wall clock.
  setenv("TZ", "UTC", 1);
  tzset();
  cl::testing::ScopedScheduler clock(0, 951782400);  // 29 February 2000 0:00 UTC
  // 23:59:59.999 is 86,399,999 ms, so the time stays on the same leap day, one millisecond before
  // it ends.
  clock.Advance(((23 * 60 + 59) * 60 + 59) * 1000 + 999);
  const SystemTime t = GetLocalTime();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.milliseconds, 999);
}

TEST(MessageHooks, PumpAndBeepRunTheInstalledHooks) {
  int pumped = 0, beeped = 0;
  SetMessagePumpHook([&] { ++pumped; });
  SetBeepHook([&] { ++beeped; });
  PumpMessages();
  MessageBeep();
  SetMessagePumpHook(nullptr);
  SetBeepHook(nullptr);
  EXPECT_EQ(pumped, 1);
  EXPECT_EQ(beeped, 1);
  // Without a GUI the pump sleeps through the scheduler.
  const cl::testing::ScopedScheduler clock;
  // With the hooks cleared, the pump sleeps on the installed clock, which started at 0, so the
  // counter moves forward.
  PumpMessages();
  EXPECT_GT(GetTickCount(), 0u);
}

TEST(Environment, ExactNameFirstThenAnyCase) {
  setenv("BRANNIK_TEST_VAR", "exact", 1);
  setenv("brannik_test_var", "lower", 1);
  setenv("Brannik_Other", "\xC4\x8D", 1);  // č in UTF-8
  EXPECT_EQ(GetEnvironmentVariable("BRANNIK_TEST_VAR"), "exact");
  EXPECT_EQ(GetEnvironmentVariable("brannik_test_var"), "lower");
  // No variable matches the exact name, so the any-case lookup finds Brannik_Other, and its two
  // UTF-8 bytes come back as the one byte expected.
  EXPECT_EQ(GetEnvironmentVariable("BRANNIK_OTHER"), "\xE8");
  EXPECT_EQ(GetEnvironmentVariable("BRANNIK_UNSET_VAR"), std::nullopt);
  unsetenv("BRANNIK_TEST_VAR");
  unsetenv("brannik_test_var");
  unsetenv("Brannik_Other");
}

TEST(Places, WindowsDirectoryFollowsTheEnvironmentAndIsMade) {
  TempDirectory dir;
  setenv("BRANNIK_WINDIR", (dir / "win").c_str(), 1);
  // BRANNIK_WINDIR overrides the location, and the folder is created if it is missing. Without it,
  // the folder is brannik inside XDG_CONFIG_HOME, with missing parents created too.
  EXPECT_EQ(GetWindowsDirectory(), dir / "win");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "win"));
  unsetenv("BRANNIK_WINDIR");
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", (dir / "cfg/deep").c_str(), 1);
  EXPECT_EQ(GetWindowsDirectory(), dir / "cfg/deep/brannik");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "cfg/deep/brannik"));
  // The caller's XDG_CONFIG_HOME is put back, or unset if there was none.
  if (oldXdg) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

TEST(Places, ModuleFileNameIsTheRunningProgram) {
  EXPECT_EQ(GetModuleFileName(), std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace
