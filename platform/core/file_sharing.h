#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace win {

// Access and sharing between handles, of this process and of others, kept as
// open-file-description locks on marker bytes far beyond any file's data.
// Each handle holds read locks on the markers of its access and of what it
// denies; an open tests the markers it conflicts with for any lock held by
// another description. The locks are advisory.

// Takes the markers for the descriptor's access and sharing, then tests for
// conflicts; false (with last error 32) on a conflict. writeOnly tells that
// the descriptor was opened write-only, which holds no read locks.
[[nodiscard]] bool AcquireSharing(int fd, bool read, bool write, bool shareRead, bool shareWrite, bool writeOnly);

// Claims the file at a native path for deleting or renaming: every marker is
// write-locked, which succeeds only while no handle holds the file, and keeps
// new opens out (they fail with 32) until the claim ends, so no handle can
// appear between the check and the removal. Held() is true when some handle
// has the file open; the removal then fails with 32, as on Windows. Missing()
// is true when the name led to no regular file the claim could open: the name
// then belongs to nobody the claim knows of, and must not be removed, since it
// may already be the next holder's file.
class RemovalClaim {
 public:
  explicit RemovalClaim(const std::string& nativePath);
  ~RemovalClaim();
  RemovalClaim(const RemovalClaim&) = delete;
  RemovalClaim& operator=(const RemovalClaim&) = delete;

  bool Held() const { return held_; }
  bool Missing() const { return missing_; }

 protected:
  // Claims only what a replacement by a new file conflicts with.
  struct ForReplacement {};
  RemovalClaim(const std::string& nativePath, ForReplacement);

 private:
  void ClaimRepeatedly(const std::string& nativePath);
  [[nodiscard]] bool Claim(const std::string& nativePath);

  int fd_ = -1;
  bool held_ = false;
  bool missing_ = false;
  bool replacing_ = false;
};

// Claims a file for being replaced by a new file under its name (a replacing
// write): that is refused only while some handle denies writing, as creating
// a file anew is on Windows; handles that share writing keep reading the old
// file. New opens that would deny writing or write are kept out until the
// claim ends.
class ReplacementClaim : public RemovalClaim {
 public:
  explicit ReplacementClaim(const std::string& nativePath) : RemovalClaim(nativePath, ForReplacement{}) {}
};

// Holds the regular file at a native path (the end of any links) for one
// read, change and replace at a time among the writers that take this hold:
// an open-file-description write lock on a marker of its own, waited for. As
// the replace renames a new file over the name, the lock sits on a file that
// may lose the name while the hold is waited for; it is taken anew on the
// file that has the name then, so a hold always sits on the file the name
// leads to, and keeps it there until it ends. A missing name gets a new
// empty file (made with O_EXCL and O_NOFOLLOW) to hold, which Abandon()
// removes again. Held() is false, with the last error, where nothing can be
// held: no regular file there, or one this process may not write (5).
class UpdateHold {
 public:
  explicit UpdateHold(const std::string& nativePath);
  ~UpdateHold();
  UpdateHold(const UpdateHold&) = delete;
  UpdateHold& operator=(const UpdateHold&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Whether the hold made the file, which then held nothing before.
  bool Made() const { return made_; }
  // Removes the file the hold made, when the update that was to fill it failed.
  void Abandon();

 private:
  [[nodiscard]] bool Take();

  std::string path_;
  int fd_ = -1;
  bool made_ = false;
};

}  // namespace win
