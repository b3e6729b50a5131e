#include "platform/core/profile_file.h"

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/core/ending_file.h"
#include "platform/core/file_names.h"
#include "platform/core/file_sharing.h"
#include "platform/core/last_error.h"
#include "platform/core/places.h"
#include "platform/core/profile_text.h"
#include "platform/core/replacing_write.h"

namespace win {
namespace {

std::optional<std::string> ProfilePath(std::string_view fileName) {
  if (fileName.find_first_of("\\/:") == std::string_view::npos)
    return NativeName(GetWindowsDirectory() + "\\" + std::string(fileName));
  return NativeName(fileName);
}

bool Fail(int errnoValue, const std::string& path) {
  SetLastErrorForName(errnoValue, path);
  return false;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName) {
  const auto path = ProfilePath(fileName);
  if (!path) return std::string(defaultValue);
  const auto text = ReadEndingNativeFile(*path, FileKind::Profile);
  if (!text) return std::string(defaultValue);
  return ProfileValue(*text, section, key).value_or(std::string(defaultValue));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  const auto name = ProfilePath(fileName);
  if (!name) return false;
  const auto path = LinkTarget(*name);
  if (!path) return false;

  struct stat st {};
  if (stat(path->c_str(), &st) == 0) {
    // A read-only file stays unwritten, as on Windows, whoever we are; so
    // does one that reads as no profile: a device, a FIFO, or (below) a file
    // past the bound, whose rewrite would lose what it holds.
    if (!(st.st_mode & S_IWUSR) || !S_ISREG(st.st_mode)) return Fail(EACCES, *path);
  } else if (errno != ENOENT) {
    return Fail(errno, *path);
  }
  // Each write reads the whole file and replaces it: another writer's change
  // made in between would be lost.
  UpdateHold hold(*path);
  if (!hold.Held()) return false;
  std::string text;
  if (!hold.Made()) {
    const auto current = ReadEndingNativeFile(*path, FileKind::Profile);
    if (!current) return false;
    text = *current;
    // Every program of the suite rewrites its settings when it ends; a key
    // that already holds the value leaves the file alone.
    if (ProfileValue(text, section, key) == value) return true;
  }
  const std::string updated = WithProfileValue(text, section, key, value);

  ReplacingWrite file(*path);
  const bool written = file.Ready() && file.WriteAll(updated) && file.Commit();
  if (!written) hold.Abandon();
  return written;
}

}  // namespace win
