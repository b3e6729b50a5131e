#pragma once

// Files whose POSIX ACL keeps a user out (setfacl of the acl package), and a
// check that a rewrite kept it.

#include <filesystem>
#include <optional>
#include <string>

namespace cl::testing {

// Whether files in DIR keep an ACL: setfacl on a probe file there, removed
// after. False only when the file system refuses ACLs ("not supported").
bool AccessListsKept(const std::filesystem::path& dir);

// Keeps user nobody out of the file by an ACL entry, though its mode lets
// everyone read it, and gives it a user attribute "user.brannik.tag" as well.
// False when setfacl fails.
bool KeepNobodyOut(const std::string& path);

// The file's ACL and user attribute as one text (getfacl's entries, then the
// attribute's value), to compare before and after a rewrite.
std::string AccessListOf(const std::string& path);

// Whether user nobody may open the file for reading, asked of a child that
// takes that user's id; nullopt when this process cannot (not privileged).
std::optional<bool> NobodyCanRead(const std::string& path);

}  // namespace cl::testing
