// The browser program itself, started as a person starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/unused_x_display.h"

namespace {

// The outcome of one run: status is what RunInChild returns, read below as a wait status, and
// errors is everything the child wrote to standard error; -1 stays only if RunInChild never set
// it.
struct Ending {
  int status = -1;
  std::string errors;
};

// Runs the program on a page of dir in a child with no window system but the
// display given (none when nullopt), its standard error kept in a file.
Ending StartWithDisplay(const cl::testing::TempDirectory& dir, const std::optional<std::string>& display) {
  const std::string page = dir.Write("page.htm", "<p>Hello</p>");
  const std::string errors = dir / "stderr.txt";
  Ending ending;
  ending.status = cl::testing::RunInChild([&] {
    // Every variable that could lead the program to a window system is cleared first, so only the
    // DISPLAY set next decides what it finds.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
      unsetenv(name);
    if (display) setenv("DISPLAY", display->c_str(), 1);
    // BRANNIK_WINDIR points at the test's directory, so the program looks for its settings there
    // and not in the user's.
    setenv("BRANNIK_WINDIR", dir.Path().c_str(), 1);
    // Working in dir puts any core file where the test checks for it; the exit codes 120, 121 and
    // 122 tell which setup step failed in the child.
    if (chdir(dir.Path().c_str()) != 0) _exit(120);
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(121);
    // dup2 gives the new standard error no close-on-exec flag, so it survives execl although fd
    // has O_CLOEXEC; reaching _exit(122) means the program could not be started.
    execl(BRANNIK_BROWSER_PROGRAM, BRANNIK_BROWSER_PROGRAM, page.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  });
  // Read only after RunInChild has returned, so the file holds all the child wrote.
  ending.errors = dir.Read("stderr.txt");
  return ending;
}

TEST(BrowserProgram, WithoutAWindowSystemItSaysWhyAndEndsWithStatusOne) {
  const std::string unused = cl::testing::UnusedXDisplay();
  struct Case {
    const char* name;
    std::optional<std::string> display;
    std::string cause;
  } const cases[] = {
      {"no display set", std::nullopt, "DISPLAY is not set"},
      {"a display nobody serves", unused, "no X server answers on display " + unused},
  };
  for (const Case& c : cases) {
    const cl::testing::TempDirectory dir;
    const Ending ending = StartWithDisplay(dir, c.display);
    // Checked apart from the exit status so a crash reports its signal and not only a wrong
    // status.
    EXPECT_FALSE(WIFSIGNALED(ending.status)) << c.name << ": killed by signal " << WTERMSIG(ending.status);
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << c.name << ": status " << ending.status << ", said: " << ending.errors;
    EXPECT_EQ(ending.errors, "browser: No window system to show windows on: " + c.cause + "\n") << c.name;
    // A core file in the working directory would mean the program crashed instead of ending by
    // itself.
    EXPECT_FALSE(dir.Exists("core")) << c.name;
  }
}

}  // namespace
