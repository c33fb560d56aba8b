// Key texts to values, for the look-up of a setting by its key on every change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

// Open addressing over a power-of-two table with linear probing, at most
// three quarters full; a removal moves the rest of its run back, so no slot
// is left marked as deleted. A value carries its key: KeyOf(value) gives the
// key's text, which stays where it is while the value is in the index. A slot
// holds the value, the key's hash and its length, no copy of the text. A
// word with one bit for each key's hash (its top six bits) turns most keys
// that the index does not hold away before their slot is read.
template <typename Value, typename KeyOf>
class ZQKeyIndex {
 public:
  // Room for n keys without growing.
  void reserve(std::size_t n) {
    std::size_t capacity = kMinCapacity;
    while (!Fits(n, capacity)) capacity *= 2;
    if (capacity > m_vSlots.size()) Rebuild(capacity);
  }

  // False, and nothing changed, when the value's key is there already.
  bool emplace(const Value& value) { return emplace(value, Hash(KeyOf()(value))); }
  // The same with the key's Hash worked out already.
  bool emplace(const Value& value, std::uint32_t h) {
    if (!Fits(m_uCount + 1, m_vSlots.size())) Rebuild(m_vSlots.empty() ? kMinCapacity : 2 * m_vSlots.size());
    const std::wstring_view key = KeyOf()(value);
    std::size_t i = FindSlot(key, h);
    if (m_vSlots[i].size) return false;
    m_vSlots[i] = Slot{h, static_cast<std::uint32_t>(key.size() + 1), value};
    ++m_uCount;
    m_uSeen |= Bit(h);
    return true;
  }

  // The number of keys removed (0 or 1).
  std::size_t erase(std::wstring_view key) {
    if (m_vSlots.empty()) return 0;
    const std::size_t mask = m_uMask;
    std::size_t hole = FindSlot(key, Hash(key));
    if (!m_vSlots[hole].size) return 0;
    // Each later slot of the run moves into the hole unless its own start
    // lies cyclically after the hole and not after the slot.
    for (std::size_t j = (hole + 1) & mask; m_vSlots[j].size; j = (j + 1) & mask) {
      const std::size_t home = m_vSlots[j].hash & mask;
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      m_vSlots[hole] = m_vSlots[j];
      hole = j;
    }
    m_vSlots[hole] = Slot();
    --m_uCount;
    return 1;
  }

  // The key's value, or null.
  const Value* find(std::wstring_view key) const { return find(key, Hash(key)); }
  // The same with the key's Hash worked out already.
  const Value* find(std::wstring_view key, std::uint32_t hash) const {
    // A removal leaves its bit: the word only ever turns a key away that
    // is not held.
    if (!(m_uSeen & Bit(hash))) return nullptr;
    const Slot& s = m_vSlots[FindSlot(key, hash)];
    return s.size ? &s.value : nullptr;
  }

  std::size_t size() const { return m_uCount; }

  static std::uint32_t Hash(std::wstring_view key) { return ZQTextHash(key.data(), key.size()); }

 private:
  // A free slot has size 0; a used one the key's length plus one.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t size = 0;
    Value value{};
  };

  // A small model's few dozen keys stay under half full, so that a key it
  // does not hold (most of the fixed keys the model looks up) ends its probe
  // within a slot or two.
  static constexpr std::size_t kMinCapacity = 32;

  static bool Fits(std::size_t count, std::size_t capacity) { return 4 * count <= 3 * capacity; }
  static std::uint64_t Bit(std::uint32_t h) { return std::uint64_t(1) << (h >> 26); }

  // The key's slot, or the free slot that ends its run.
  std::size_t FindSlot(std::wstring_view key, std::uint32_t h) const {
    const std::size_t mask = m_uMask;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = m_vSlots[i];
      if (!s.size) return i;
      if (s.hash == h && s.size == key.size() + 1 && ZQSameChars(KeyOf()(s.value).data(), key.data(), key.size()))
        return i;
    }
  }

  void Rebuild(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(m_vSlots);
    const std::size_t mask = m_uMask = capacity - 1;
    for (const Slot& s : old) {
      if (!s.size) continue;
      std::size_t i = s.hash & mask;
      while (m_vSlots[i].size) i = (i + 1) & mask;
      m_vSlots[i] = s;
    }
  }

  std::vector<Slot> m_vSlots;
  std::size_t m_uMask = 0;  // the table's size less one
  std::size_t m_uCount = 0;
  std::uint64_t m_uSeen = 0;  // Bit(hash) of every key emplaced
};
