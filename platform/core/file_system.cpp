/*
 * Gives the kernel's file-system calls over native paths: attributes, deleting, moving,
 * directories, the current directory and a removable-drive test. Each call that takes a name first
 * turns it into a native path with NativeName and gives up when that fails. POSIX failures are
 * reported through SetLastErrorForName. Deletes and moves take a RemovalClaim before unlinking or
 * renaming and keep it until the call returns, so no handle can open the file between the check
 * and the removal.
 */
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/file_names.h"
#include "platform/core/file_sharing.h"
#include "platform/core/last_error.h"
#include "platform/core/posix_retry.h"

namespace win {

namespace {

std::string LastComponent(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool FailFor(int errnoValue, const std::string& path, NameKind kind = NameKind::File) {
  SetLastErrorForName(errnoValue, path, kind);
  return false;
}

bool Refuse(std::uint32_t code) {
  SetLastError(code);
  return false;
}

}  // namespace

std::uint32_t GetFileAttributes(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (stat(path->c_str(), &st) != 0) {
    FailFor(errno, *path);
    return INVALID_FILE_ATTRIBUTES;
  }
  // stat follows links, so a link reports its target's attributes. A file without the owner's
  // write bit reads as read-only, and a name starting with a dot reads as hidden.
  std::uint32_t attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  const std::string last = LastComponent(*path);
  if (last.starts_with('.') && last != "." && last != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

bool SetFileAttributes(std::string_view name, std::uint32_t attributes) {
  const auto path = NativeName(name);
  if (!path) return false;
  struct stat st;
  if (stat(path->c_str(), &st) != 0) return FailFor(errno, *path);
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears every write bit, while clearing it adds back only the owner's. When
  // the mode would not change, chmod is skipped.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)
                                                : mode | S_IWUSR;
  if (mode == (st.st_mode & 07777)) return true;
  return chmod(path->c_str(), mode) == 0 || FailFor(errno, *path);
}

bool CopyAccessRights(std::string_view from, std::string_view to) {
  const auto source = NativeName(from);
  if (!source) return false;
  const auto target = NativeName(to);
  if (!target) return false;
  struct stat st;
  if (stat(source->c_str(), &st) != 0) return FailFor(errno, *source);
  // Only the permission bits are copied, and the owner's write bit is always added.
  return chmod(target->c_str(), (st.st_mode & 0777) | S_IWUSR) == 0 || FailFor(errno, *target);
}

bool DeleteFile(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  struct stat st;
  // lstat, not stat, so a link is deleted itself and never followed. A directory, and a regular
  // file without the owner's write bit, are refused with error 5.
  if (lstat(path->c_str(), &st) != 0) return FailFor(errno, *path);
  if (S_ISDIR(st.st_mode)) return Refuse(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return Refuse(ERROR_ACCESS_DENIED);
  // The claim lives until this function returns, past the unlink, so no handle can open the file
  // in between. A held file fails with 32.
  const RemovalClaim claim(*path);
  if (claim.Held()) return Refuse(ERROR_SHARING_VIOLATION);
  if (claim.Missing()) return FailFor(ENOENT, *path);
  return unlink(path->c_str()) == 0 || FailFor(errno, *path);
}

bool DeleteEmptyFile(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  struct stat st;
  if (lstat(path->c_str(), &st) != 0) return FailFor(errno, *path);
  if (!S_ISREG(st.st_mode)) return Refuse(ERROR_ACCESS_DENIED);
  const RemovalClaim claim(*path);
  if (claim.Held()) return Refuse(ERROR_SHARING_VIOLATION);
  if (claim.Missing()) return FailFor(ENOENT, *path);
  // The file is looked at again under the claim, since it may have grown or been replaced after
  // the first look. Only a regular file that is still empty is removed.
  if (lstat(path->c_str(), &st) != 0) return FailFor(errno, *path);
  if (!S_ISREG(st.st_mode) || st.st_size != 0) return Refuse(ERROR_ACCESS_DENIED);
  return unlink(path->c_str()) == 0 || FailFor(errno, *path);
}

namespace {

bool Move(std::string_view from, std::string_view to, bool replace) {
  const auto source = NativeName(from);
  if (!source) return false;
  const auto target = NativeName(to);
  if (!target) return false;
  struct stat st, tt;
  if (lstat(source->c_str(), &st) != 0) return FailFor(errno, *source);
  const RemovalClaim sourceClaim(*source);
  if (sourceClaim.Held()) return Refuse(ERROR_SHARING_VIOLATION);
  if (sourceClaim.Missing()) return FailFor(ENOENT, *source);
  // Same device and inode means the target names the source itself, as after a case-insensitive
  // match.
  const bool targetExists = lstat(target->c_str(), &tt) == 0;
  const bool sameEntry = targetExists && st.st_dev == tt.st_dev && st.st_ino == tt.st_ino;
  std::optional<RemovalClaim> targetClaim;
  if (targetExists && !sameEntry) {
    if (!replace || S_ISDIR(tt.st_mode)) return Refuse(ERROR_ALREADY_EXISTS);
    if (S_ISREG(tt.st_mode) && !(tt.st_mode & S_IWUSR)) return Refuse(ERROR_ACCESS_DENIED);
    targetClaim.emplace(*target);
    if (targetClaim->Held()) return Refuse(ERROR_SHARING_VIOLATION);
  }
  if (sameEntry) {
    // A change of case only: the last component as given.
    const auto slash = target->find_last_of('/');
    // For C:\Dir\README.TXT naming the existing /Dir/readme.txt, the part after the last \, / or :
    // is kept as typed, giving /Dir/README.TXT. With no separator the whole name is used.
    std::string given = Cp1250ToUtf8(to.substr(to.find_last_of("\\/:") + 1));
    const std::string renamed = slash == std::string::npos ? given : target->substr(0, slash + 1) + given;
    return rename(source->c_str(), renamed.c_str()) == 0 || FailFor(errno, renamed);
  }
  // Only a claimed target is replaced: one that appears meanwhile, or takes
  // the place of one that went away, is another's file and must survive.
  const bool replacesClaimed = targetClaim && !targetClaim->Missing();
  // A target the claim found, a claimed regular file or another non-directory entry, is
  // overwritten. Otherwise RENAME_NOREPLACE makes the rename fail with EEXIST if a newcomer took
  // the name.
  const int result = replacesClaimed
                         ? rename(source->c_str(), target->c_str())
                         : renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE);
  if (result == 0) return true;
  if (errno == EINVAL && !replacesClaimed) {
    // File systems without RENAME_NOREPLACE: the check above has to do.
    if (rename(source->c_str(), target->c_str()) == 0) return true;
  }
  // A replacement whose target a newcomer holds the name of: busy, as held.
  if (errno == EEXIST && replace) return Refuse(ERROR_SHARING_VIOLATION);
  return FailFor(errno, *target, NameKind::DirectoryOrRename);
}

}  // namespace

bool MoveFile(std::string_view from, std::string_view to) { return Move(from, to, false); }

bool MoveFileReplacing(std::string_view from, std::string_view to) { return Move(from, to, true); }

bool CreateDirectory(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  // The mode 0777 is narrowed by the process umask.
  return mkdir(path->c_str(), 0777) == 0 || FailFor(errno, *path, NameKind::DirectoryOrRename);
}

bool RemoveDirectory(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  return rmdir(path->c_str()) == 0 || FailFor(errno, *path);
}

std::optional<std::string> GetCurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) {
      SetLastErrorFromErrno(errno);
      return std::nullopt;
    }
    // The buffer doubles until the path fits: 4096, then 8192, and so on. The result is absent
    // when the path has no code page 1250 form.
    buffer.resize(buffer.size() * 2);
  }
  return SystemName(buffer.data());
}

bool SetCurrentDirectory(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  return chdir(path->c_str()) == 0 || FailFor(errno, *path);
}

bool IsOnRemovableDrive(std::string_view name) {
  const auto path = NativeName(name);
  if (!path) return false;
  std::string probe = path->empty() ? "." : *path;
  struct stat st;
  // Walks up to the nearest existing ancestor, so /media/usb/new/f tests /media/usb/new, then
  // /media/usb. A relative name with no slash falls back to the working directory.
  while (stat(probe.c_str(), &st) != 0) {
    const auto slash = probe.find_last_of('/');
    if (slash == std::string::npos) {
      probe = ".";
    } else {
      probe = slash == 0 ? "/" : probe.substr(0, slash);
    }
    if (probe == "." || probe == "/") {
      if (stat(probe.c_str(), &st) != 0) return false;
      break;
    }
  }
  // A partition's removable flag sits on its whole disk, one level up.
  const std::string device = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                             std::to_string(minor(st.st_dev));
  // For a device with major 8 and minor 1 this reads /sys/dev/block/8:1/removable, then the
  // parent's. A missing or unreadable flag counts as not removable.
  for (const char* flag : {"/removable", "/../removable"}) {
    std::ifstream in(device + flag);
    int removable = 0;
    if (in >> removable) return removable == 1;
  }
  return false;
}

}  // namespace win
