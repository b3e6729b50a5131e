#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/core/test_support/endless_fifo.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/scoped_scheduler.h"
#include "platform/core/test_support/stand_in_x_server.h"
#include "platform/core/test_support/unused_x_display.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/x_server.h"
#include "platform/gui/window_system.h"
#include "platform/gui/x_server_probe.h"

namespace {

// Display servers that answer on the names given, devices that open, and
// a note of who was asked.
struct FakeProbes {
  // Each set holds the names for which that kind of probe answers true; a name outside it gets
  // false.
  std::set<std::string> x11{};
  std::set<std::string> wayland{};
  std::set<std::string> frameBuffers{};  // "" for linuxfb's default
  std::set<std::string> drm{};           // "" for any card
  // Mutable because Probes() is const and its lambdas insert through that const this; entries read
  // as kind and name, e.g. "x11 :0" or "fb /dev/fb1".
  mutable std::set<std::string> asked{};

  // Each predicate captures this and its set by reference, so this FakeProbes must outlive the
  // probes it returns. With x11 = {":0"}, the x11 probe answers ":0" with true and ":99" with
  // false.
  cl::WindowSystemProbes Probes() const {
    const auto probe = [this](const char* kind, const std::set<std::string>& answering) {
      return [this, kind, &answering](const std::string& name) {
        asked.insert(std::string(kind) + " " + name);
        return answering.count(name) == 1;
      };
    };
    // Positional, so the order must follow the probe fields x11, wayland, frameBuffer and drm that
    // the later tests call by name.
    return {probe("x11", x11), probe("wayland", wayland), probe("fb", frameBuffers), probe("drm", drm)};
  }
};

// The plugin names a case gets when it lists none, as if Qt had all of these installed.
const std::set<std::string> installed = {"xcb", "wayland", "wayland-egl", "offscreen", "minimal",
                                         "vnc", "linuxfb", "eglfs",       "minimalegl"};

// Only an empty plugin set is replaced, so a case that lists plugins, like {"offscreen"}, stands
// for a Qt that lacks every other one.
cl::WindowSystemEnvironment With(cl::WindowSystemEnvironment environment) {
  if (environment.plugins.empty()) environment.plugins = installed;
  return environment;
}

// Each case pairs an environment with the names its fake probes answer to and whether a platform
// should start. In "xcb named, its display silent", ":99" is not in x11 = {":0"}, so the result is
// false.
TEST(WindowSystem, OnlyAPlatformShownToStartIsTaken) {
  struct Case {
    const char* name;
    cl::WindowSystemEnvironment environment;
    FakeProbes probes;
    bool reachable;
  } const cases[] = {
      {"nothing named", {}, {}, false},
      {"an X display that answers", {.display = ":0"}, {.x11 = {":0"}}, true},
      {"an X display nobody serves", {.display = ":99"}, {.x11 = {":0"}}, false},
      {"xcb named, its display silent", {.platform = "xcb", .display = ":99"}, {.x11 = {":0"}}, false},
      {"xcb with options, its display answers", {.platform = "xcb:nograb", .display = ":1"}, {.x11 = {":1"}}, true},
      {"xcb in capitals", {.platform = "XCB", .display = ":1"}, {.x11 = {":1"}}, true},
      {"xcb without a display", {.platform = "xcb", .waylandDisplay = "w"}, {.wayland = {"w"}}, false},
      {"a Wayland display outside a Wayland session", {.waylandDisplay = "wayland-1"},
       {.wayland = {"wayland-1"}}, true},
      {"a Wayland session on its default socket", {.sessionType = "wayland"}, {.wayland = {""}}, true},
      {"a Wayland compositor silent, X answers", {.display = ":0", .waylandDisplay = "w"}, {.x11 = {":0"}}, true},
      {"a Wayland compositor silent, no X", {.display = ":9", .waylandDisplay = "w"}, {}, false},
      {"Wayland named, its compositor silent", {.platform = "wayland", .waylandDisplay = "w"}, {}, false},
      {"a connection handed over by the compositor", {.platform = "wayland-egl", .waylandSocket = true}, {},
       true},
      {"offscreen", {.platform = "offscreen"}, {}, true},
      {"a name no plugin answers to", {.platform = "bogus", .display = ":0"}, {.x11 = {":0"}}, false},
      {"a name no plugin answers to, then X", {.platform = "bogus;xcb", .display = ":0"}, {.x11 = {":0"}}, true},
      {"X answers but Qt has no plugin for it", {.display = ":0", .plugins = {"offscreen"}}, {.x11 = {":0"}},
       false},
      {"Wayland answers but Qt has no plugin for it", {.waylandDisplay = "w", .plugins = {"xcb"}},
       {.wayland = {"w"}}, false},
      {"offscreen without its plugin", {.platform = "offscreen", .plugins = {"xcb"}}, {}, false},
      {"a frame buffer that answers", {.platform = "linuxfb:fb=/dev/fb1"}, {.frameBuffers = {"/dev/fb1"}}, true},
      {"a frame buffer that is missing", {.platform = "linuxfb:fb=/dev/nonexistent"},
       {.frameBuffers = {"", "/dev/fb1"}}, false},
      {"the default frame buffer", {.platform = "linuxfb:size=800x600"}, {.frameBuffers = {""}}, true},
      {"the default frame buffer missing", {.platform = "linuxfb"}, {}, false},
      {"a frame buffer on DRM", {.platform = "linuxfb", .frameBufferOnDrm = true}, {.drm = {""}}, true},
      {"a frame buffer on DRM without a card", {.platform = "linuxfb", .frameBufferOnDrm = true},
       {.frameBuffers = {""}}, false},
      {"eglfs without a DRM card", {.platform = "eglfs"}, {}, false},
      {"eglfs with a DRM card", {.platform = "eglfs"}, {.drm = {""}}, true},
      {"eglfs on the card its configuration names", {.platform = "eglfs", .eglfsDevice = "/dev/dri/card1"},
       {.drm = {"/dev/dri/card1"}}, true},
      {"eglfs, the card its configuration names missing", {.platform = "eglfs", .eglfsDevice = "/dev/dri/card1"},
       {.drm = {""}}, false},
      {"eglfs on X", {.platform = "eglfs", .display = ":0", .eglfsIntegration = "eglfs_x11"}, {.x11 = {":0"}},
       true},
      {"eglfs on an unknown integration", {.platform = "eglfs", .eglfsIntegration = "eglfs_viv"}, {.drm = {""}},
       false},
      // Qt takes a platform whose plugin loads and ends the process when it
      // has no screen: the list goes no further.
      {"a missing frame buffer before offscreen", {.platform = "linuxfb:fb=/dev/nonexistent;offscreen"}, {}, false},
      {"a platform whose needs are unknown", {.platform = "minimalegl"}, {.drm = {""}}, false},
      {"fallbacks, the last one starts", {.platform = "wayland;xcb;offscreen", .display = ":9"}, {}, true},
      {"fallbacks, none starts", {.platform = "wayland;xcb", .display = ":9"}, {}, false},
      {"fallbacks, X starts", {.platform = "wayland;xcb", .display = ":0"}, {.x11 = {":0"}}, true},
  };
  // The probes are built anew for each case from that case's own FakeProbes, so no answers carry
  // over between cases.
  for (const Case& c : cases)
    EXPECT_EQ(cl::WindowSystemReachable(With(c.environment), c.probes.Probes()), c.reachable) << c.name;
}

// A program that cannot start tells the person why: each platform tried
// and what it lacked.
TEST(WindowSystem, WhereNoneStartsTheReasonNamesWhatWasTried) {
  // why is the exact text expected in the reason; where several platforms are tried they are
  // joined by "; " in the order they were tried, Wayland before X.
  struct Case {
    cl::WindowSystemEnvironment environment;
    const char* why;
  } const cases[] = {
      {{}, "DISPLAY is not set"},
      {{.display = ":99"}, "no X server answers on display :99"},
      {{.display = ":99", .waylandDisplay = "w"},
       "no Wayland compositor answers on w; no X server answers on display :99"},
      {{.platform = "bogus"}, "Qt has no platform plugin named \"bogus\""},
      {{.platform = "linuxfb:fb=/dev/fb7"}, "the frame buffer /dev/fb7 does not open"},
      {{.platform = "eglfs", .eglfsDevice = "/dev/dri/card3"}, "the DRM card /dev/dri/card3 does not open"},
  };
  // Probes that answer nothing, so every case fails and the reason is always filled in.
  const FakeProbes none;
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(cl::WindowSystemReachable(With(c.environment), none.Probes(), &why));
    EXPECT_EQ(why, c.why);
  }
}

// offscreen, minimal and vnc are named with a display and a Wayland socket set, yet no probe may
// run: asked must stay empty.
TEST(WindowSystem, PlatformsThatNeedNothingAskNothing) {
  const FakeProbes probes;
  for (const char* platform : {"offscreen", "minimal", "vnc"}) {
    EXPECT_TRUE(cl::WindowSystemReachable(With({.platform = platform, .display = ":0", .waylandDisplay = "w"}),
                                          probes.Probes()));
  }
  EXPECT_TRUE(probes.asked.empty());
}

// Reads the real environment, so it holds only where the offscreen and xcb plugins are installed.
TEST(WindowSystem, TheInstalledPluginsAreFoundByTheirNames) {
  const std::set<std::string> plugins = cl::CurrentWindowSystemEnvironment().plugins;
  EXPECT_EQ(plugins.count("offscreen"), 1u);
  EXPECT_EQ(plugins.count("xcb"), 1u);
  EXPECT_EQ(plugins.count("bogus"), 0u);
}

// Real probes: an unused X display, an empty display name, a compositor name nobody serves and
// missing device paths must each give false.
TEST(WindowSystem, NoDisplayServerOrDeviceAnswersWhereNoneIs) {
  const cl::WindowSystemProbes probes = cl::SystemProbes();
  EXPECT_FALSE(probes.x11(cl::testing::UnusedXDisplay()));
  EXPECT_FALSE(probes.x11(""));
  EXPECT_FALSE(probes.wayland("brannik-no-such-compositor"));
  EXPECT_FALSE(probes.frameBuffer("/dev/nonexistent"));
  // A device that opens but is no frame buffer.
  EXPECT_FALSE(probes.frameBuffer("/dev/null"));
  EXPECT_FALSE(probes.drm("/dev/nonexistent"));
}

// The file eglfs's configuration is read from is read through the door like
// every other: a FIFO or a device there does not hold the program before Qt
// starts. In a child, whose deadline ends a reader that waits.
TEST(WindowSystem, TheEglfsConfigurationIsReadLikeEveryFile) {
  // The directory holds the FIFOs and the file for the cases below.
  const cl::testing::TempDirectory dir;
  const std::string config = "{\"device\": \"/dev/dri/card7\"}\n";
  const std::string idle = dir / "idle.json";
  // A FIFO with no writer: opening it to read would wait for one.
  ASSERT_EQ(mkfifo(idle.c_str(), 0600), 0);
  // Per the case name below, a FIFO that keeps giving the configuration and never ends.
  const cl::testing::EndlessFifo endless(dir.Path() / "endless.json", config);
  struct Case {
    const char* name;
    std::string file;
    std::string device;
  } const cases[] = {
      {"a file", dir.Write("kms.json", config), "/dev/dri/card7"},
      {"a FIFO nobody writes", idle, ""},
      {"a FIFO that never ends", endless.Path().string(), ""},
      {"a device", "/dev/zero", ""},
  };
  // Only the plain file yields its device; the FIFOs and /dev/zero must yield an empty device and
  // still return in time.
  for (const Case& c : cases) {
    // The child sets the variable eglfs reads its configuration path from, then exits with 2 if
    // the device read differs; the 20 bounds its run, and a child killed at that deadline shows as
    // signalled.
    const int status = cl::testing::RunInChild(
        [&] {
          setenv("QT_QPA_EGLFS_KMS_CONFIG", c.file.c_str(), 1);
          if (cl::CurrentWindowSystemEnvironment().eglfsDevice != c.device) _exit(2);
        },
        20);
    EXPECT_FALSE(WIFSIGNALED(status)) << c.name << ": the reader waited past the deadline";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": another device";
  }
}

constexpr std::uint32_t AwaitMs = 10000;

// A server that takes the connection and never answers does not hold the
// caller past the deadline, and is not asked again for a while.
TEST(WindowSystem, AnXServerThatNeverAnswersIsGivenUpAndRemembered) {
  cl::testing::StandInXServer server(cl::testing::StandInXServer::Manner::Silent);
  ASSERT_FALSE(server.Display().empty());
  // made(n) waits until the server has seen n connections in all, so an unchanged count shows that
  // no new connection was made.
  const auto made = [&](int n) { return server.Await([n](int connections, int) { return connections == n; }, AwaitMs); };
  // The clock starts at 1000000 ms, and Advance moves it by hand.
  cl::testing::ScopedScheduler scheduler(1000000);
  EXPECT_FALSE(cl::XServerConnection::Open(server.Display(), 200).Answers());
  EXPECT_TRUE(made(1));
  // After 29000 ms the silent display is still remembered, so Open answers false without
  // connecting; after 2000 more, 31000 in all, it connects again.
  scheduler.Advance(29000);
  EXPECT_FALSE(cl::XServerConnection::Open(server.Display(), 200).Answers());
  EXPECT_TRUE(made(1)) << "a silent display is not asked again at once";
  scheduler.Advance(2000);
  EXPECT_FALSE(cl::XServerConnection::Open(server.Display(), 200).Answers());
  EXPECT_TRUE(made(2)) << "nor for ever";
}

// A bare X server refuses connections while it resets after its last client
// left: a display that hangs up is asked again until it answers, within 2 s
// of the layer's clock.
TEST(WindowSystem, AnXServerThatRefusesAtFirstIsAskedAgainUntilItAnswers) {
  // The server refuses its first 3 connections, so the fourth, made >= 4, is the one that answers.
  cl::testing::StandInXServer server(cl::testing::StandInXServer::Manner::Accepting, 3);
  ASSERT_FALSE(server.Display().empty());
  cl::testing::ScopedScheduler scheduler(1000000);
  const cl::XServerConnection connection = cl::XServerConnection::Open(server.Display(), 3000);
  EXPECT_TRUE(connection.Answers());
  // The retries are counted on the scheduler's clock: fewer than 2000 ms may pass from the start
  // at 1000000.
  EXPECT_LT(scheduler.MonotonicMs() - 1000000, 2000u);
  EXPECT_TRUE(server.Await([](int made, int) { return made >= 4; }, AwaitMs));
}

TEST(WindowSystem, AnXServerThatKeepsRefusingIsGivenUpAfterTwoSeconds) {
  cl::testing::StandInXServer server(cl::testing::StandInXServer::Manner::Accepting,
                                     cl::testing::StandInXServer::RefusingAll);
  ASSERT_FALSE(server.Display().empty());
  cl::testing::ScopedScheduler scheduler(1000000);
  // Every connection is refused, so Open gives up once 2000 ms have passed, even with 3000
  // allowed; the upper bound of 2100 shows it stops near that mark.
  EXPECT_FALSE(cl::XServerConnection::Open(server.Display(), 3000).Answers());
  const std::uint64_t waited = scheduler.MonotonicMs() - 1000000;
  EXPECT_GE(waited, 2000u);
  EXPECT_LT(waited, 2100u);
  EXPECT_TRUE(server.Await([](int made, int) { return made > 10; }, AwaitMs)) << "asked again meanwhile";
}

// Where nobody listens, no server is about to answer.
TEST(WindowSystem, ADisplayNobodyServesIsNotWaitedFor) {
  cl::testing::ScopedScheduler scheduler(1000000);
  // With no listener the connect fails at once, so the clock must still read its starting 1000000.
  EXPECT_FALSE(cl::XServerConnection::Open(cl::testing::UnusedXDisplay(), 3000).Answers());
  EXPECT_EQ(scheduler.MonotonicMs(), 1000000u);
}

// A hung server whose queue of connections is full is silent, like one that
// takes them and never answers: libxcb would wait in its connect for ever.
// In a child, so that a probe that waits ends by the child's deadline.
TEST(WindowSystem, AnXServerWhoseQueueIsFullIsGivenUpAndRemembered) {
  // Exit codes start at 2 so that each names a failed step apart from 0, which the child returns
  // when all steps pass.
  enum Step { NoServer = 2, Answered, NotRemembered, NotAskedAgain };
  const int status = cl::testing::RunInChild(
      [] {
        cl::testing::StandInXServer server(cl::testing::StandInXServer::Manner::Full);
        if (server.Display().empty()) _exit(NoServer);
        cl::testing::ScopedScheduler scheduler(1000000);
        if (cl::XServerConnection::Open(server.Display(), 200).Answers()) _exit(Answered);
        // The server now takes connections, yet the next Open must still answer false from the
        // remembered silence without connecting.
        server.TakeConnections();
        if (cl::XServerConnection::Open(server.Display(), 200).Answers()) _exit(NotRemembered);
        // 31000 ms is past the time a silent display is remembered, as the silent-server test
        // shows, so the display is asked again and now answers.
        scheduler.Advance(31000);
        if (!cl::XServerConnection::Open(server.Display(), 3000).Answers()) _exit(NotAskedAgain);
      },
      20);
  ASSERT_FALSE(WIFSIGNALED(status)) << "the probe waited past the deadline";
  ASSERT_TRUE(WIFEXITED(status));
  // FAIL() returns from the test, so no case runs on into the next.
  switch (WEXITSTATUS(status)) {
    case 0:
      break;
    case NoServer:
      FAIL() << "no stand-in server";
    case Answered:
      FAIL() << "a full server answered";
    case NotRemembered:
      FAIL() << "a full server is not remembered as silent";
    case NotAskedAgain:
      FAIL() << "the server, taking connections now, is not asked again after half a minute";
    default:
      FAIL() << "the child ended with " << WEXITSTATUS(status);
  }
}

// A server whose last client leaves resets itself and refuses connections
// meanwhile: the probe's connection stays open while the probes live (the
// caller keeps them until Qt has connected), and goes with them.
TEST(WindowSystem, TheProbesHoldTheirXConnectionWhileTheyLive) {
  cl::testing::StandInXServer server(cl::testing::StandInXServer::Manner::Accepting);
  ASSERT_FALSE(server.Display().empty());
  // open(n) waits on the server's second count, the connections still open, unlike made above,
  // which counts all that were made.
  const auto open = [&](int n) { return server.Await([n](int, int connections) { return connections == n; }, AwaitMs); };
  {
    const cl::WindowSystemProbes probes = cl::SystemProbes();
    ASSERT_TRUE(probes.x11(server.Display()));
    // A copy must share the connection and open no second one: the count stays at 1.
    const cl::WindowSystemProbes copy = probes;
    EXPECT_TRUE(open(1)) << "held by the probes";
  }
  // Once both the probes and their copy are gone, the connection is closed.
  EXPECT_TRUE(open(0)) << "let go with them";
}

TEST(WindowSystemOnAnXServer, TheServerQtRunsOnAnswers) {
  // The GUI application must exist before asking whether Qt runs on X; without X the test is
  // skipped.
  cl::testing::EnsureGuiTestApplication();
  if (!cl::testing::OnAnXServer()) GTEST_SKIP() << "Qt does not run on X";
  const cl::WindowSystemEnvironment environment = cl::CurrentWindowSystemEnvironment();
  EXPECT_TRUE(cl::SystemProbes().x11(environment.display));
  EXPECT_TRUE(cl::WindowSystemReachable(environment, cl::SystemProbes()));
}

}  // namespace
