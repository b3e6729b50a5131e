#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace win {

// The kinds of named file the system reads, each with how far its reader
// goes before the file counts as endless (one that keeps growing, a FIFO
// that keeps flowing). Every bound lies at least fifty times above the
// largest file of its kind a user has, and is there to keep what a read
// builds in memory within reason; a load that passes it fails whole.
enum class FileKind {
  Profile,      // settings files: a few kilobytes
  StationList,  // a network's station lists: records of about 100 bytes
  DualList,     // country and area lists: pairs of short texts a line
  PhoneBook,    // a user's phone book: an entry a line
  BKFile,       // a program's data file: appends of at most 64 KB
  Document,     // a page the browser shows
  AnyFile,      // any file the file routines copy or sum: a position is 32 bits
};

struct ReadBounds {
  // Bytes read from the file in all.
  std::uint64_t bytes;
  // Entries (lines) a load builds; the bytes for a kind not read by lines.
  std::uint64_t entries;
};

// A phone book holds at most this many entries: a load builds an object and a
// key of about 400 bytes for each, so the bound keeps a book under a gigabyte
// in memory, while a million entries load whole.
inline constexpr std::uint64_t PhoneBookEntryBound = std::uint64_t{1} << 21;
// A book's line as any save writes it is under 160 bytes; a longer line is
// read to 255 characters and its rest passed over.
inline constexpr std::uint64_t PhoneBookLineBytes = 256;

constexpr ReadBounds ReadBoundsOf(FileKind kind) {
  constexpr std::uint64_t MB = std::uint64_t{1} << 20;
  switch (kind) {
    case FileKind::Profile: return {16 * MB, 16 * MB};
    case FileKind::StationList: return {16 * MB, 16 * MB};
    case FileKind::DualList: return {8 * MB, 8 * MB};
    case FileKind::PhoneBook: return {PhoneBookEntryBound * PhoneBookLineBytes, PhoneBookEntryBound};
    case FileKind::BKFile: return {256 * MB, 256 * MB};
    case FileKind::Document: return {64 * MB, 64 * MB};
    case FileKind::AnyFile: return {0x7FFFFFFF, 0x7FFFFFFF};
  }
  return {0, 0};
}

inline constexpr std::array AllFileKinds = {FileKind::Profile, FileKind::StationList, FileKind::DualList,
                                            FileKind::PhoneBook, FileKind::BKFile,      FileKind::Document,
                                            FileKind::AnyFile};

// The kind's name, for messages.
constexpr std::string_view FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Profile: return "profile";
    case FileKind::StationList: return "station list";
    case FileKind::DualList: return "country or area list";
    case FileKind::PhoneBook: return "phone book";
    case FileKind::BKFile: return "BK file";
    case FileKind::Document: return "document";
    case FileKind::AnyFile: return "any file";
  }
  return "";
}

}  // namespace win
