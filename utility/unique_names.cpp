#include "utility/unique_names.h"

#include <unordered_set>

#include "platform/core/ansi_case.h"
#include "platform/core/file_handle.h"
#include "platform/core/find_file.h"
#include "platform/core/last_error.h"
#include "platform/core/string_list.h"
#include "utility/bk_exception.h"
#include "utility/calendar.h"
#include "utility/file_operations.h"
#include "utility/number_texts.h"
#include "utility/owned_handle.h"
#include "utility/path_names.h"
#include "utility/raw_handles.h"
#include "utility/shared_locks.h"

namespace utl {

namespace {

constexpr std::uint16_t TextFileLockTimeout = 10000;

enum class Kind { file, directory };

// The directory's lock, held from construction to destruction. The lock file
// is deleted on release; when someone else already holds it again the deletion
// fails, which is no failure of the operation.
class DirectoryLock {
 public:
  DirectoryLock(const std::string& directory, std::uint16_t timeout)
      : path_(directory + DIRNAMEOFF(SHRsrv().LockFileName())) {
    if (!FlagFile(path_, handle_, timeout, LinkAtName::Refused))
      throw xInternal::CreateFmt("Unable to lock directory using FlagFile=%s in %d ms",
                                 path_.c_str(), static_cast<int>(timeout));
  }
  ~DirectoryLock() {
    // A destructor has no one to tell; a flag left behind is stale to the next lock.
    static_cast<void>(CLOSEHANDLE(handle_));
    static_cast<void>(DELETEANYWAY(path_));
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  std::string path_;
  Handle handle_ = noHandle;
};

void EnsureDirectory(const std::string& directory, bool makeDirectory) {
  if (DIREXISTS(directory)) return;
  if (!makeDirectory) throw xInternal::CreateFmt("Directory \"%s\" must exist", directory.c_str());
  if (MAKEDIRECTORY(directory))
    throw xInternal::CreateFmt("Unable to MakeDirectory(%s)", directory.c_str());
}

// The eight digits of every entry, whatever its extension, upper-cased: read
// once a call, so each candidate costs one lookup here and one exclusive create.
std::unordered_set<std::string> TakenDigits(const std::string& directory) {
  std::unordered_set<std::string> taken;
  for (const std::string& entry : win::DirectoryNames(directory))
    taken.insert(cl::AnsiUpperCase(std::string_view(entry).substr(0, entry.find('.'))));
  return taken;
}

// True when made; false when the name is taken. A new file stays open in
// MADE, exclusively.
bool Make(Kind kind, const std::string& candidate, OwnedHandle& made) {
  if (kind == Kind::file) {
    // Made only when new: even a lock that failed to exclude cannot give
    // two callers one name.
    made.Close();
    made.Slot() = win::CreateFile(candidate, win::GENERIC_READ | win::GENERIC_WRITE, 0, win::CREATE_NEW);
    if (made.Valid()) return true;
    if (win::GetLastError() == win::ERROR_FILE_EXISTS) return false;
    throw xInternal::CreateFmt("Attempt to exclusive open a new unique file \"%s\" failed",
                               candidate.c_str());
  }
  // Only directories block a directory name, but nothing can be made over
  // an entry of exactly that name either.
  if (!MAKEDIRECTORY(candidate)) return true;
  if (DIREXISTS(candidate) || !win::FindFiles(candidate).empty()) return false;
  throw xInternal::CreateFmt("Attempt to make new unique directory \"%s\" failed", candidate.c_str());
}

std::string Unique(Kind kind, std::string_view name, std::uint16_t timeout, bool makeDirectory,
                   OwnedHandle& made) {
  const std::string ext = FILEEXT(name);
  const std::string directory = DIRNAME(FEXPAND(name));
  EnsureDirectory(directory, makeDirectory);
  const DirectoryLock lock(directory, timeout);
  const std::unordered_set<std::string> taken =
      kind == Kind::file ? TakenDigits(directory) : std::unordered_set<std::string>();
  std::uint64_t seed = static_cast<std::uint64_t>(NOWASNAMESEED());
  for (;; --seed) {
    const std::string digits = INTTOBASE32(8, seed);
    if (taken.contains(digits)) continue;
    const std::string candidate = directory + digits + ext;
    if (Make(kind, candidate, made)) return candidate;
  }
}

}  // namespace

std::string UniqueFile(std::string_view name, std::uint16_t timeout, bool makeDirectory) {
  OwnedHandle made;
  return Unique(Kind::file, name, timeout, makeDirectory, made);
}

std::string UniqueDir(std::string_view name, std::uint16_t timeout, bool makeDirectory) {
  OwnedHandle none;
  return Unique(Kind::directory, name, timeout, makeDirectory, none);
}

std::string UniqueTextFile(std::string_view name, const std::vector<std::string>& lines,
                           const cl::TStrings* list) {
  // Written through the handle that made it: the name may be another's by now.
  OwnedHandle file;
  const std::string made = Unique(Kind::file, name, TextFileLockTimeout, false, file);
  try {
    std::string text;
    auto add = [&text](const std::string& line) {
      if (!line.empty()) text += cl::AnsiUpperCase(line) + "\r\n";
    };
    for (const std::string& line : lines) add(line);
    if (list)
      for (int i = 0; i < list->Count(); ++i) add(list->Get(i));
    if (WRITEHANDLE(file.Get(), text.data(), static_cast<std::int32_t>(text.size()))) throw xIOWrite(made);
  } catch (...) {
    // Removed while still held: once closed, the name may be another's file.
    static_cast<void>(win::DeleteOpenFile(made, file.Get()));  // the write's failure is the one raised
    throw;
  }
  if (file.Close()) {
    // The descriptor is gone either way: a claimed removal is the best left.
    static_cast<void>(DELETEANYWAY(made));
    throw xIOWrite(made);
  }
  return made;
}

}  // namespace utl
