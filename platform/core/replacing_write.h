#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/extended_attributes.h"
#include "platform/core/file_handle.h"

namespace win {

// Gives a file new contents as a whole: the bytes go into a new file beside
// the file the name leads to (through symbolic links, which stay), and that
// file takes the old one's place in one rename once it is complete. Until
// then the old file stays whole; a write that is never committed, or whose
// process is killed, leaves nothing behind.
//
// The new file is unnamed (O_TMPFILE) where the file system allows it. Else
// it is named ".<name>.~<pid>-<n>" beside the target (made with O_EXCL, so
// never through a link someone put there), and the next replacing write of
// that file removes such names of processes that no longer exist. Either is
// made open to its owner alone and given the rights of the file it replaces
// (mode, owner, and the extended attributes, the POSIX ACL among them) before
// it takes the name; where those cannot be given, the write fails.
//
// A target that is no regular file (a device, a FIFO) is never renamed over:
// the bytes are written into it directly, and their failure is the write's.
// The path a native name leads to through symbolic links (a dangling link
// leads to the name it holds): where a replacing write puts the new file, and
// where a file kept beside a file belongs. nullopt with the last error for a
// loop of links or an unreadable one.
[[nodiscard]] std::optional<std::string> LinkTarget(const std::string& nativePath);

// The rights of a side file's new file: those of the user's file, open as
// this handle.
struct BesideFile {
  HANDLE userFile;
};

class ReplacingWrite {
 public:
  // Which handles on the old file keep the replacement out: any, for a writer
  // that would have opened the old file exclusively; or only those that deny
  // writing, as creating a file anew under another handle is on Windows.
  enum class Refused { ByAnyHandle, ByHandlesDenyingWrites };

  // A native path; a name that does not exist yet (or a dangling link) gets a
  // new file. Ready() is false, with the last error, when nothing can be
  // written there.
  explicit ReplacingWrite(const std::string& nativePath, Refused refused = Refused::ByHandlesDenyingWrites);
  // A file the system keeps beside a user's file, at a native path derived
  // from that file's name: whatever entry the path holds is replaced (a link
  // there, never what it leads to), and the new file takes the user's file's
  // rights. A directory, device or FIFO there refuses (5).
  ReplacingWrite(const std::string& sidePath, BesideFile beside);
  ~ReplacingWrite();
  ReplacingWrite(const ReplacingWrite&) = delete;
  ReplacingWrite& operator=(const ReplacingWrite&) = delete;

  bool Ready() const { return fd_ >= 0; }
  // The new file, open for reading and writing; in place, the target itself,
  // open for writing.
  HANDLE Handle() const { return fd_; }
  bool InPlace() const { return inPlace_; }
  // The file the name led to.
  const std::string& Target() const { return target_; }

  // Writes all of the bytes at the handle's position; false with the last
  // error (112 for a full disk) when any of them could not be written.
  [[nodiscard]] bool WriteAll(std::string_view bytes);

  // The read-only attribute the new file takes the target's place with; in
  // place nothing changes.
  [[nodiscard]] bool SetReadOnly(bool readOnly);

  // Flushes the new file and renames it over the target; false with the last
  // error when that fails, the old file then whole and the new one gone. A
  // read-only target refuses (5), as does one that a handle holds open as
  // the constructor's Refused says (32). In place: the close of the target.
  [[nodiscard]] bool Commit();

 private:
  enum class Unnamed { Made, Unsupported, Failed };
  void MakeNewFile(const struct stat* rights, const ExtendedAttributes* attributes);
  Unnamed MakeUnnamed(const std::string& directory, mode_t mode);
  bool MakeNamed(mode_t mode);
  bool LinkUnnamed(std::string& linked);

  std::string target_;
  std::string named_;  // the new file's name in the named form
  int fd_ = -1;
  Refused refused_;
  bool inPlace_ = false;
  bool committed_ = false;
};

}  // namespace win
