// BK appends whose process is killed on the way, and readers meanwhile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "branutl/bk_files.h"
#include "platform/core/test_support/killed_writes.h"
#include "platform/core/test_support/temp_directory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using cl::testing::HeldCall;

Bytes Data(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i + seed) * 2654435761u >> 13 | 1);
  return b;
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What a reader of another process takes the file for: the data the check
// holds for (those of a whole load), or "bad".
struct Reading {
  bool checked;
  Bytes loaded;
};

Reading Read(const ShortString& name, std::size_t length) {
  Reading r{};
  tBKHeader h;
  r.checked = !CHECKBKFILE(&name, &h);
  Bytes data(length);
  if (!LOADBKFILE(&name, &h, data.data(), static_cast<std::uint16_t>(length))) r.loaded = data;
  return r;
}

}  // namespace

// Killed anywhere, an append has taken effect whole or not at all: readers
// see the file as it was (or, once the new header is written, as it is), and
// the next append finds it so and leaves nothing beside it. Zeros leave the
// check, and so the header, as it was: for them only the size tells how far
// the append got, and all of them written is the append done.
TEST(BkKilledAppends, AnAppendKilledOnItsWayTakesEffectWholeOrNotAtAll) {
  const Bytes first = Data(30000, 1), next = Data(5, 3);
  const struct Kind {
    const char* what;
    Bytes appended;
  } kinds[] = {{"data", Data(20000, 2)}, {"zeros", Bytes(20000, 0)}};
  // Where the appender stops: held before a call and killed there, or killed
  // by the file-size limit with half its data written.
  enum class Stop { Held, HalfTheData };
  const struct Point {
    const char* where;
    Stop stop;
    HeldCall call;
    std::uint32_t count;
    bool tookEffect;        // for data
    bool zerosTookEffect;   // for zeros
  } points[] = {
      {"as the note beside the file is written", Stop::Held, HeldCall::Write, 80, false, false},
      {"as the note is flushed, before it takes its place", Stop::Held, HeldCall::Fsync, 0, false, false},
      {"at the data write", Stop::Held, HeldCall::Write, 20000, false, false},
      {"halfway through the data write", Stop::HalfTheData, HeldCall::Write, 0, false, false},
      {"at the header write", Stop::Held, HeldCall::Write, 32, false, true},
      {"as the note goes", Stop::Held, HeldCall::Unlink, 0, true, true},
  };
  for (const Kind& kind : kinds)
    for (const Point& p : points) {
      SCOPED_TRACE(std::string(kind.what) + ", killed " + p.where);
      const cl::testing::TempDirectory dir;
      const ShortString name = ShortString::From(dir / "data.bk");
      tBKHeader header;
      FILLBKHEADER(&header, false, 55, 32, 1);
      ASSERT_FALSE(SAVEBKFILE(&name, 0, &header, first.data(), static_cast<std::uint16_t>(first.size())));
      const Bytes& appended = kind.appended;
      const bool tookEffect = kind.appended.front() == 0 ? p.zerosTookEffect : p.tookEffect;
      const Bytes seen = tookEffect ? Joined(first, appended) : first;
      const Bytes unseen = tookEffect ? first : Joined(first, appended);
      // What no reader may take the file for: a longer one, and (unless its
      // check cannot tell) the other version.
      const auto readAsItShows = [&](const char* when) {
        const Reading now = Read(name, seen.size());
        EXPECT_TRUE(now.checked) << when;
        EXPECT_EQ(now.loaded, seen) << when;
        EXPECT_TRUE(Read(name, seen.size() + 1).loaded.empty()) << when;
        if (unseen.size() > seen.size() || kind.appended.front() != 0) {
          EXPECT_TRUE(Read(name, unseen.size()).loaded.empty()) << when;
        }
      };
      if (p.stop == Stop::Held) {
        cl::testing::WaitingChild appender([&](const cl::testing::WaitingChild::WaitHere& wait) {
          if (!cl::testing::HoldBefore(p.call, p.count, wait)) throw std::runtime_error("no trap");
          APPENDTOBKFILE(&name, appended.data(), static_cast<std::int32_t>(appended.size()));
        });
        if (!appender.Ready()) {
          ADD_FAILURE() << "the append never got there";
          continue;
        }
        readAsItShows("while the appender waits");
        appender.Stop();  // SIGKILL
      } else {
        const int status = cl::testing::RunInChild([&] {
          const rlimit noCore{0, 0};
          const rlim_t half = 32 + first.size() + appended.size() / 2;
          const rlimit fileSize{half, half};
          if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(3);
          APPENDTOBKFILE(&name, appended.data(), static_cast<std::int32_t>(appended.size()));
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        ASSERT_EQ(std::filesystem::file_size(dir / "data.bk"), 32 + first.size() + appended.size() / 2);
      }
      readAsItShows("killed");

      ASSERT_FALSE(APPENDTOBKFILE(&name, next.data(), static_cast<std::int32_t>(next.size())));
      const Reading later = Read(name, seen.size() + next.size());
      EXPECT_TRUE(later.checked) << "appended again after the kill";
      EXPECT_EQ(later.loaded, Joined(seen, next)) << "appended again after the kill";
      EXPECT_EQ(std::filesystem::file_size(dir / "data.bk"), 32 + seen.size() + next.size());
      std::vector<std::string> entries;
      for (const auto& [entry, content] : cl::testing::DirectoryContents(dir.Path().string()))
        entries.push_back(entry);
      EXPECT_EQ(entries, std::vector<std::string>{"data.bk"}) << "nothing left beside the file";
    }
}
