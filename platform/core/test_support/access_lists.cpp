/*
 * Test helpers that shut user nobody out of a file with an ACL entry and also tag the file with a
 * user attribute. They read both back as one comparable text, and they ask a child running as
 * nobody whether the file opens for reading. ACL work goes through setfacl and getfacl, run by Run
 * with stderr folded into the output.
 */
#include "platform/core/test_support/access_lists.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace cl::testing {
namespace {

constexpr const char* tagName = "user.brannik.tag";
constexpr const char* tagValue = "kept";

std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  // Each embedded ' becomes '\'' (close, escaped quote, reopen), so the shell receives the path
  // unchanged.
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command's output and whether it ended with status 0.
std::pair<std::string, bool> Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  // The shell exits with 127 when it cannot find the command, and that is reported as a missing
  // tool.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    throw std::runtime_error(command + ": not found (scripts/install-deps installs the acl package)");
  return {output, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

bool AccessListsKept(const std::filesystem::path& dir) {
  const std::string probe = (dir / "acl-probe").string();
  std::ofstream(probe).put('x');
  const auto [output, done] = Run("setfacl -m u:nobody:--- " + Quoted(probe));
  std::filesystem::remove(probe);
  // Any failure other than "not supported" is a setup error and is thrown rather than answered
  // with false.
  if (!done && output.find("not supported") == std::string::npos)
    throw std::runtime_error("setfacl failed: " + output);
  return done;
}

bool KeepNobodyOut(const std::string& path) {
  if (!Run("setfacl -m u:nobody:--- " + Quoted(path)).second) return false;
  // tmpfs before Linux 6.6 keeps no user attributes; the ACL is what counts.
  setxattr(path.c_str(), tagName, tagValue, 4, 0);
  return true;
}

std::string AccessListOf(const std::string& path) {
  // The header and numeric ids are left out, so the before and after texts differ only in their
  // entries.
  std::string text = Run("getfacl --omit-header --numeric --absolute-names " + Quoted(path)).first;
  std::array<char, 64> value{};
  const ssize_t n = getxattr(path.c_str(), tagName, value.data(), value.size());
  const std::string tag = n < 0 ? std::string("<none>") : std::string(value.data(), static_cast<std::size_t>(n));
  return text + tagName + "=" + tag;
}

std::optional<bool> NobodyCanRead(const std::string& path) {
  const passwd* nobody = getpwnam("nobody");
  // Only root can take nobody's ids.
  if (geteuid() != 0 || nobody == nullptr) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The file is reached through a handle that grants nothing, so that only
    // its own rights answer, not those of the folders above it.
    const int reach = open(path.c_str(), O_PATH | O_CLOEXEC);
    // The groups and the gid are dropped before the uid, which afterwards could no longer change
    // them. Dumpable is restored because the id change clears it and would close /proc/self/fd to
    // the new user.
    if (reach < 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 ||
        prctl(PR_SET_DUMPABLE, 1) != 0)
      _exit(2);
    const int fd = open(("/proc/self/fd/" + std::to_string(reach)).c_str(), O_RDONLY | O_NONBLOCK);
    // 0 means it opened and 1 means permission was refused; 2, for anything else, makes the parent
    // throw.
    _exit(fd >= 0 ? 0 : errno == EACCES ? 1 : 2);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
    throw std::runtime_error("cannot ask as user nobody");
  return WEXITSTATUS(status) == 0;
}

}  // namespace cl::testing
