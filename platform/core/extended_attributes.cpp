/*
 * Copies a file's extended attributes. OfPath or OfHandle lists the attribute names and reads each
 * value, and GiveTo writes the set onto another open file. Both readers go through Read, which
 * splits the NUL-separated name list and fetches each value with ReadSized; ReadSized asks again
 * when a list or value grows between its sizing call and its read. A file system without extended
 * attributes gives an empty set rather than a failure. GiveTo sets each attribute, skipping those
 * the target already holds with the same value, and removes an access ACL the set lacks.
 */
#include "platform/core/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>

namespace win {

namespace {

constexpr const char* accessAcl = "system.posix_acl_access";

bool Unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// Reads into a buffer sized by asking first, again while the answer grows
// between the two calls. nullopt with errno on failure.
std::optional<std::string> ReadSized(const std::function<ssize_t(char*, std::size_t)>& read) {
  for (;;) {
    // A zero-sized call only reports the size needed.
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const ssize_t n = read(buffer.data(), buffer.size());
    if (n >= 0) {
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
    // ERANGE means the data grew after the sizing call, so the loop sizes again; any other error
    // leaves errno for the caller.
    if (errno != ERANGE) return std::nullopt;
  }
}

using Entries = std::vector<std::pair<std::string, std::string>>;

std::optional<Entries> Read(const std::function<ssize_t(char*, std::size_t)>& list,
                            const std::function<ssize_t(const char*, char*, std::size_t)>& get) {
  const auto names = ReadSized(list);
  if (!names) {
    // Listing unsupported (ENOTSUP or ENOSYS) gives an empty set, not a failure.
    if (Unsupported(errno)) return Entries();
    return std::nullopt;
  }
  Entries entries;
  std::string_view rest = *names;
  while (!rest.empty()) {
    // The names come NUL-separated: "a\0bc\0" yields "a", then "bc". When no NUL is left, find
    // gives npos and the name is the whole rest.
    const std::string name(rest.substr(0, rest.find('\0')));
    // min keeps the step inside the view when the last name has no trailing NUL.
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    // Consecutive NULs give empty names, which are skipped.
    if (name.empty()) continue;
    const auto value = ReadSized([&](char* buffer, std::size_t size) { return get(name.c_str(), buffer, size); });
    if (!value) {
      // Gone since the listing.
      if (errno == ENODATA) continue;
      return std::nullopt;
    }
    entries.emplace_back(name, *value);
  }
  return entries;
}

}  // namespace

std::optional<ExtendedAttributes> ExtendedAttributes::OfPath(const std::string& nativePath) {
  // The l-variants read the attributes of a link itself, not of its target.
  auto entries = Read([&](char* buffer, std::size_t size) { return llistxattr(nativePath.c_str(), buffer, size); },
                      [&](const char* name, char* buffer, std::size_t size) {
                        return lgetxattr(nativePath.c_str(), name, buffer, size);
                      });
  if (!entries) return std::nullopt;
  return ExtendedAttributes(std::move(*entries));
}

std::optional<ExtendedAttributes> ExtendedAttributes::OfHandle(int fd) {
  auto entries = Read([&](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); },
                      [&](const char* name, char* buffer, std::size_t size) {
                        return fgetxattr(fd, name, buffer, size);
                      });
  if (!entries) return std::nullopt;
  return ExtendedAttributes(std::move(*entries));
}

bool ExtendedAttributes::GiveTo(int fd) const {
  bool acl = false;
  for (const auto& entry : entries_) {
    const std::string& name = entry.first;
    const std::string& value = entry.second;
    // Records whether the set carries an access ACL, which decides the removal after the loop.
    acl = acl || name == accessAcl;
    // A label the system gave the new file already needs no right to set.
    const auto held =
        ReadSized([&](char* buffer, std::size_t size) { return fgetxattr(fd, name.c_str(), buffer, size); });
    // An equal value is left alone, so attributes the target already has need no right to set.
    if (held && *held == value) continue;
    if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  // ENODATA means there was no ACL to remove, and an unsupported error means the file system can
  // hold none; both count as success.
  if (!acl && fremovexattr(fd, accessAcl) != 0 && errno != ENODATA && !Unsupported(errno)) return false;
  return true;
}

}  // namespace win
