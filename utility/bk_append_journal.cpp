/*
 * Keeps a fixed-size note beside a BK file that records an append in progress: the size before it,
 * the appended length, and the header before and after. Encode lays out a magic, the two sizes as
 * little-endian words and both headers, then ends with an FNV-1a sum over them. Decode rejects any
 * note with the wrong magic, a mismatched sum or a negative size. WriteAppendJournal puts the
 * whole note in place through a replacing write, ReadAppendJournal opens it without following
 * links, and RemoveAppendJournal deletes it. Unfinished compares a file's current header and size
 * against the note.
 */
#include "utility/bk_append_journal.h"

#include <array>
#include <cstring>
#include <thread>

#include "platform/core/file_handle.h"
#include "platform/core/file_names.h"
#include "platform/core/last_error.h"
#include "platform/core/replacing_write.h"
#include "platform/core/side_names.h"
#include "utility/bk_exception.h"
#include "utility/file_operations.h"
#include "utility/owned_handle.h"
#include "utility/raw_handles.h"

namespace utl {

namespace {

constexpr char noteMagic[4] = {'B', 'K', 'a', 'j'};
// Magic, size before, length, the two headers; then a sum over all of them,
// so that a note torn by a killed process reads as no note.
constexpr std::size_t bodySize = sizeof noteMagic + 4 + 4 + 2 * sizeof(tBKHeader);
// Four more bytes follow the body to hold its sum.
constexpr std::size_t noteSize = bodySize + 4;
using NoteBytes = std::array<std::uint8_t, noteSize>;
constexpr std::string_view noteTag = "append";
// A reader holds a note only for one small read.
constexpr int removalAttempts = 1000;

void PutWord(std::uint8_t* at, std::uint32_t value) {
  // Stores the least significant byte first, so the note reads the same on any host; 0x01020304
  // becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetWord(const std::uint8_t* at) {
  std::uint32_t value = 0;
  // Reverses PutWord by starting from the last byte and shifting each earlier byte in below it.
  for (int i = 3; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// FNV-1a: a torn note is all it has to tell apart.
std::uint32_t BodySum(const NoteBytes& bytes) {
  std::uint32_t sum = 2166136261u;
  // Only the body is summed, never the stored sum at bodySize itself.
  for (std::size_t i = 0; i < bodySize; ++i) sum = (sum ^ bytes[i]) * 16777619u;
  return sum;
}

NoteBytes Encode(const AppendJournal& journal) {
  NoteBytes bytes{};
  std::uint8_t* at = bytes.data();
  std::memcpy(at, noteMagic, sizeof noteMagic);
  PutWord(at + 4, static_cast<std::uint32_t>(journal.sizeBefore));
  PutWord(at + 8, static_cast<std::uint32_t>(journal.length));
  std::memcpy(at + 12, &journal.before, sizeof(tBKHeader));
  std::memcpy(at + 12 + sizeof(tBKHeader), &journal.after, sizeof(tBKHeader));
  // The sum is taken only after every body field is in place.
  PutWord(at + bodySize, BodySum(bytes));
  return bytes;
}

bool Decode(const NoteBytes& bytes, AppendJournal& journal) {
  const std::uint8_t* at = bytes.data();
  // On a magic or sum mismatch, false comes back before any field of journal is touched.
  if (std::memcmp(at, noteMagic, sizeof noteMagic) != 0 || GetWord(at + bodySize) != BodySum(bytes)) return false;
  journal.sizeBefore = static_cast<std::int32_t>(GetWord(at + 4));
  journal.length = static_cast<std::int32_t>(GetWord(at + 8));
  std::memcpy(&journal.before, at + 12, sizeof(tBKHeader));
  std::memcpy(&journal.after, at + 12 + sizeof(tBKHeader), sizeof(tBKHeader));
  return journal.sizeBefore >= 0 && journal.length >= 0;
}

bool Same(const tBKHeader& a, const tBKHeader& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Missing(std::uint32_t error) {
  return error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool AppendJournal::Unfinished(const tBKHeader& header, std::int32_t size) const {
  // With sizeBefore 100 and length 20, the new header and a size of 120 or more mean the append
  // took effect.
  if (Same(header, after) && size >= sizeBefore + length) return false;
  // Any other header, such as one from a save made since, or a file now shorter than sizeBefore,
  // counts as not unfinished.
  return Same(header, before) && size >= sizeBefore;
}

std::optional<std::string> AppendJournalName(std::string_view name) {
  const auto native = win::NativeName(name);
  if (!native) return std::nullopt;
  const auto target = win::LinkTarget(*native);
  if (!target) return std::nullopt;
  const auto slash = target->rfind('/');
  // With no slash, the whole target is the file's name and no directory is kept.
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return win::SystemName(target->substr(0, start) + win::SideName(std::string_view(*target).substr(start), noteTag));
}

JournalFound ReadAppendJournal(std::string_view journalName, AppendJournal& journal) {
  OwnedHandle note(win::CreateFile(journalName, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE,
                                   win::OPEN_EXISTING, win::FILE_FLAG_REFUSE_LINK));
  // Only a missing file or path means no note; any other open failure, a refused link included,
  // reads as Unreadable.
  if (!note.Valid()) return Missing(win::GetLastError()) ? JournalFound::None : JournalFound::Unreadable;
  NoteBytes bytes{};
  std::int32_t count = noteSize;
  READHANDLECOND(note.Get(), bytes.data(), count);
  // A short read, from a note still being written or one left torn, counts as Unreadable.
  return count == static_cast<std::int32_t>(noteSize) && Decode(bytes, journal) ? JournalFound::Valid
                                                                                 : JournalFound::Unreadable;
}

void WriteAppendJournal(std::string_view journalName, const AppendJournal& journal, Handle file) {
  const auto path = win::NativeName(journalName);
  if (!path) throw xIOCreate(journalName);
  // A new file put in the name's place whole: a link someone put there is
  // replaced, never written through, and a reader sees no torn note.
  win::ReplacingWrite note(*path, win::BesideFile{file});
  if (!note.Ready()) throw xIOCreate(journalName);
  const NoteBytes bytes = Encode(journal);
  if (!note.WriteAll({reinterpret_cast<const char*>(bytes.data()), noteSize})) throw xIOWrite(journalName);
  if (!note.Commit()) throw xIOWrite(journalName);
}

bool RemoveAppendJournal(std::string_view journalName) {
  for (int attempt = 0; attempt < removalAttempts; ++attempt) {
    // A zero result from DELETEFILE means the note is gone.
    if (!DELETEFILE(journalName)) return true;
    const std::uint32_t error = win::GetLastError();
    if (Missing(error)) return true;
    // Only a sharing violation from a reader holding the note is retried, yielding between up to
    // removalAttempts tries.
    if (error != win::ERROR_SHARING_VIOLATION) return false;
    std::this_thread::yield();
  }
  return false;
}

}  // namespace utl
