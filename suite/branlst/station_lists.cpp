/*
 * Parses each station list at most once per three-digit code, reading the file "BKlst.NNN" from
 * the list directory on first request and keeping the result under the mutex until Forget empties
 * the cache. A missing or unparsable file is cached as a null list, so it is not read again until
 * Forget. Codes scans the directory for list names without touching the cache. LoadedStationLists
 * gives the one shared instance.
 */
#include "suite/branlst/station_lists.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/ending_file.h"
#include "platform/core/file_names.h"

namespace {

constexpr std::uint16_t maxCode = 999;

std::string FileName(std::uint16_t code) {
  char extension[8];
  // Zero-padded to three digits: code 7 gives "BKlst.007". List only calls this with codes up to
  // 999.
  std::snprintf(extension, sizeof extension, ".%03u", static_cast<unsigned>(code));
  return ListDirectory() + "BKlst" + extension;
}

std::optional<std::string> ReadFile(const std::string& systemName) {
  return win::ReadEndingFile(systemName, win::FileKind::StationList);
}

}  // namespace

std::shared_ptr<const StationList> StationLists::List(std::uint16_t code) {
  // Codes past 999 would need four digits and name no list file; they are refused before the cache
  // is touched.
  if (code > maxCode) return nullptr;
  const std::lock_guard lock(mutex_);
  const auto found = lists_.find(code);
  if (found != lists_.end()) return found->second;
  const auto text = ReadFile(FileName(code));
  std::optional<StationList> parsed = text ? ParseStationList(*text) : std::nullopt;
  auto list = parsed ? std::make_shared<const StationList>(std::move(*parsed)) : nullptr;
  // A failed read or parse is stored as null too, so later calls answer from the cache instead of
  // rereading.
  lists_.emplace(code, list);
  return list;
}

std::vector<std::uint16_t> StationLists::Codes() const {
  std::vector<std::uint16_t> codes;
  const auto native = win::NativeName(ListDirectory());
  if (!native) return codes;
  std::error_code error;
  // The error_code overload ends the walk on an unreadable directory and keeps the codes found so
  // far, instead of throwing.
  for (std::filesystem::directory_iterator it(*native, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Names must be exactly nine characters: "BKlst." in any letter case plus three characters,
    // which the next line requires to be digits.
    if (name.size() != 9 || !win::SameNameIgnoringCase(name.substr(0, 6), "BKlst.")) continue;
    if (!std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    codes.push_back(static_cast<std::uint16_t>(std::stoi(name.substr(6))));
  }
  std::sort(codes.begin(), codes.end());
  // Case-insensitive matching lets "bklst.007" and "BKLST.007" both give 7, so duplicates are
  // removed after sorting.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

void StationLists::Forget() {
  const std::lock_guard lock(mutex_);
  lists_.clear();
}

StationLists& LoadedStationLists() {
  static StationLists lists;
  return lists;
}
