#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win {

// A file's extended attributes by name, its POSIX access ACL
// ("system.posix_acl_access") among them: what a file that takes another's
// place must carry on for those the ACL lets in or keeps out.
class ExtendedAttributes {
 public:
  // Those of the file at a native path (not through a link there), or of an
  // open file; nullopt with errno when they cannot be read. A file system
  // without extended attributes gives none.
  [[nodiscard]] static std::optional<ExtendedAttributes> OfPath(const std::string& nativePath);
  [[nodiscard]] static std::optional<ExtendedAttributes> OfHandle(int fd);

  bool Empty() const { return entries_.empty(); }

  // Gives the open file exactly these: each attribute set (one it holds
  // already with that value is left alone), and an access ACL it holds that
  // these lack (one inherited from its directory's default ACL) removed, so
  // its mode alone says who may use it. False with errno when any of that
  // fails.
  [[nodiscard]] bool GiveTo(int fd) const;

 private:
  explicit ExtendedAttributes(std::vector<std::pair<std::string, std::string>> entries)
      : entries_(std::move(entries)) {}

  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace win
