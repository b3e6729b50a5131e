#include "browser/document_save.h"

#include <string>

#include "platform/core/ending_file.h"
#include "platform/core/file_handle.h"
#include "platform/core/file_names.h"
#include "platform/core/file_system.h"
#include "platform/core/replacing_write.h"
#include "platform/core/unique_handle.h"

namespace brw {

namespace {

constexpr std::uint32_t shareAll = win::FILE_SHARE_READ | win::FILE_SHARE_WRITE;

bool CopyBytes(const win::UniqueHandle& from, win::HANDLE to) {
  char buffer[64 * 1024];
  // A copy goes no further than the largest file the suite handles.
  win::ReadingBound bound(win::FileKind::AnyFile);
  for (;;) {
    std::uint32_t read = 0;
    if (!win::ReadFile(from.Get(), buffer, sizeof buffer, &read)) return false;
    if (read == 0) return true;
    if (!bound.Take(read)) return false;
    std::uint32_t written = 0;
    if (!win::WriteFile(to, buffer, read, &written) || written != read) return false;
  }
}

// Saving over a read-only file replaced it before too.
bool CommitOver(win::ReplacingWrite& to, std::string_view target) {
  const std::uint32_t attributes = win::GetFileAttributes(target);
  if (!to.InPlace() && attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY) &&
      !win::SetFileAttributes(target, attributes & ~win::FILE_ATTRIBUTE_READONLY))
    return false;
  return to.Commit();
}

// A source read once: a second read would find nothing, or other bytes.
bool SaveReadBytes(std::string_view source, const std::string* readBytes, std::string_view target) {
  if (readBytes == nullptr || win::SameNamedFile(source, target)) return false;
  const auto path = win::NativeName(target);
  if (!path) return false;
  win::ReplacingWrite to(*path);
  return to.Ready() && to.WriteAll(*readBytes) && CommitOver(to, target);
}

}  // namespace

bool SaveDocumentCopy(std::string_view source, std::string_view target, const std::string* readBytes) {
  if (source.empty() || target.empty()) return false;
  // A FIFO: its bytes came once.
  if (!win::IsRegularFile(source) && win::IsEndingFile(source)) return SaveReadBytes(source, readBytes, target);
  const win::UniqueHandle from(win::OpenEndingFile(source, win::GENERIC_READ, shareAll));
  if (!from.IsOpen()) return false;
  {
    // Any name of the same file counts: a case variant, a link.
    const win::UniqueHandle existing(win::CreateFile(target, win::GENERIC_READ, shareAll, win::OPEN_EXISTING));
    if (existing.IsOpen() && win::SameFile(from.Get(), existing.Get())) return false;
  }

  const auto path = win::NativeName(target);
  if (!path) return false;
  win::ReplacingWrite to(*path);
  if (!to.Ready()) return false;
  if (!CopyBytes(from, to.Handle())) return false;
  return CommitOver(to, target);
}

}  // namespace brw
