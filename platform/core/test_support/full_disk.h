#pragma once

// A full disk for tests of what a write leaves behind. Both are meant for a
// forked child: the mount is private to its namespace and goes with it.

#include <string>

namespace cl::testing {

// Mounts a tmpfs of SIZE (64 KB unless told, as mount's "size=" reads it) on
// DIR in a private mount namespace; false where the process may not (then a
// file-size limit is the usual stand-in). A larger one holds files whose
// flushes would cost a test seconds on a disk.
bool MountSmallFileSystem(const std::string& dir, const std::string& size = "64k");
// Writes FILE until the file system holding it has no byte left.
void FillFileSystem(const std::string& file);

}  // namespace cl::testing
