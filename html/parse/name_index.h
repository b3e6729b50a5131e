#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace html {

// A name of up to 16 bytes packed into two words, zero-padded, so that two
// names compare as two words. The names of markup hold no NUL byte, so the
// padding tells the lengths apart.
struct TPackedName {
  std::uint64_t Low = 0;
  std::uint64_t High = 0;
  bool operator==(const TPackedName&) const = default;

  static constexpr std::size_t Capacity = 16;

  // Only for names of 1 to Capacity bytes.
  static constexpr TPackedName Of(std::string_view name) {
    TPackedName packed;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(name[i]));
      if (i < 8)
        packed.Low |= byte << (8 * i);
      else
        packed.High |= byte << (8 * (i - 8));
    }
    return packed;
  }
};

// A fixed set of names and their values, found by one hash of the packed name
// and, as a rule, one compare of two words: no string is compared byte by
// byte. Built at compile time; Bits sets the table's 2^Bits slots, at least
// twice the names, so that probes stay short.
template <typename Value, unsigned Bits>
class TNameIndex {
 public:
  struct Entry {
    std::string_view Name;
    Value Val;
  };

  template <std::size_t N>
  consteval explicit TNameIndex(const std::array<Entry, N>& entries) {
    static_assert(2 * N <= slotCount, "the table is at most half full");
    for (const Entry& entry : entries) {
      if (entry.Name.empty() || entry.Name.size() > TPackedName::Capacity) throw "a name of 1 to 16 bytes";
      const TPackedName key = TPackedName::Of(entry.Name);
      std::size_t slot = SlotOf(key);
      while (slots_[slot].Used) {
        if (slots_[slot].Key == key) throw "every name once";
        slot = (slot + 1) & (slotCount - 1);
      }
      slots_[slot] = {key, entry.Val, true};
    }
  }

  // The value of the name (exact, case-sensitive), or null.
  constexpr const Value* Find(std::string_view name) const {
    if (name.empty() || name.size() > TPackedName::Capacity) return nullptr;
    const TPackedName key = TPackedName::Of(name);
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (slotCount - 1)) {
      const Slot& s = slots_[slot];
      if (!s.Used) return nullptr;
      if (s.Key == key) return &s.Val;
    }
  }

 private:
  static constexpr std::size_t slotCount = std::size_t{1} << Bits;

  struct Slot {
    TPackedName Key;
    Value Val{};
    bool Used = false;
  };

  static constexpr std::size_t SlotOf(const TPackedName& key) {
    const std::uint64_t mixed = (key.Low ^ (key.High * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> (64 - Bits));
  }

  std::array<Slot, slotCount> slots_{};
};

}  // namespace html
