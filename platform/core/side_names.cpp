#include "platform/core/side_names.h"

#include <cstdint>

namespace win {

namespace {

constexpr std::size_t hashDigits = 16;

// FNV-1a: stable across processes, which must all find the same names.
std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::string HexDigits(std::uint64_t value) {
  std::string digits(hashDigits, '0');
  for (std::size_t i = hashDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 15];
  return digits;
}

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string SideName(std::string_view name, std::string_view tag, std::size_t room) {
  const std::string whole = "." + std::string(name) + ".~" + std::string(tag);
  if (whole.size() + room <= maxNameBytes) return whole;
  // ".<start>.~<hash>~<tag>": a hash digit, never the ".", stands before the
  // "~" and the tag, so no whole form of any name looks the same.
  const std::size_t fixed = 1 + 2 + hashDigits + 1 + tag.size() + room;
  std::size_t kept = fixed < maxNameBytes ? std::min(name.size(), maxNameBytes - fixed) : 0;
  // A UTF-8 character is kept whole or not at all.
  while (kept > 0 && kept < name.size() && ContinuesCharacter(name[kept])) --kept;
  return "." + std::string(name.substr(0, kept)) + ".~" + HexDigits(NameHash(name)) + "~" + std::string(tag);
}

}  // namespace win
