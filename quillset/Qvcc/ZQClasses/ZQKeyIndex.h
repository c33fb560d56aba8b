// Key texts to values, for the look-up of a setting by its key on every change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

// Open addressing over a power-of-two table with linear probing, at most
// three quarters full; a removal moves the rest of its run back, so no slot
// is left marked as deleted. A value carries its key: KeyOf(value) gives the
// key's text, which stays where it is while the value is in the index. A slot
// holds the value, the key's hash and its length, no copy of the text. A
// word with one bit for each key's hash (its top six bits) turns most keys
// that the index does not hold away before their slot is read. With
// FirstInPlace the first table (kMinCapacity slots) is the index's own, so a
// small index takes nothing from the heap.
template <typename Value, typename KeyOf, bool FirstInPlace = false>
class ZQKeyIndex {
  struct Slot;
  static_assert(!FirstInPlace || std::is_trivially_destructible<Value>::value, "the first table is never destroyed");

 public:
  ZQKeyIndex() = default;
  ZQKeyIndex(const ZQKeyIndex& o)
      : m_uCapacity(o.m_uCapacity), m_uMask(o.m_uMask), m_uCount(o.m_uCount), m_uSeen(o.m_uSeen) {
    if (!o.m_pSlots) return;
    m_pSlots = Table(m_uCapacity);
    std::copy(o.m_pSlots, o.m_pSlots + m_uCapacity, m_pSlots);
  }
  ZQKeyIndex(ZQKeyIndex&& o) noexcept
      : m_uCapacity(o.m_uCapacity), m_uMask(o.m_uMask), m_uCount(o.m_uCount), m_uSeen(o.m_uSeen) {
    if (o.m_pSlots != o.First()) {
      m_pSlots = o.m_pSlots;
    } else if (o.m_pSlots) {
      m_pSlots = Table(m_uCapacity);
      std::copy(o.m_pSlots, o.m_pSlots + m_uCapacity, m_pSlots);
    }
    o.m_pSlots = nullptr;
    o.m_uCapacity = o.m_uMask = o.m_uCount = 0;
    o.m_uSeen = 0;
  }
  ZQKeyIndex& operator=(const ZQKeyIndex&) = delete;
  ZQKeyIndex& operator=(ZQKeyIndex&&) = delete;
  ~ZQKeyIndex() { Release(m_pSlots); }

  // Room for n keys without growing.
  void reserve(std::size_t n) {
    std::size_t capacity = kMinCapacity;
    while (!Fits(n, capacity)) capacity *= 2;
    if (capacity > m_uCapacity) Rebuild(capacity);
  }

  // False, and nothing changed, when the value's key is there already.
  bool emplace(const Value& value) { return emplace(value, Hash(KeyOf()(value))); }
  // The same with the key's Hash worked out already.
  bool emplace(const Value& value, std::uint32_t h) {
    if (!Fits(m_uCount + 1, m_uCapacity)) Rebuild(m_uCapacity ? 2 * m_uCapacity : kMinCapacity);
    const std::wstring_view key = KeyOf()(value);
    std::size_t i = FindSlot(key, h);
    if (m_pSlots[i].size) return false;
    m_pSlots[i] = Slot{h, static_cast<std::uint32_t>(key.size() + 1), value};
    ++m_uCount;
    m_uSeen |= Bit(h);
    return true;
  }

  // emplace of a value whose key the caller knows the index does not hold:
  // its slot is the free one that ends its run, found without comparing keys.
  void EmplaceAbsent(const Value& value, std::uint32_t h) {
    if (!Fits(m_uCount + 1, m_uCapacity)) Rebuild(m_uCapacity ? 2 * m_uCapacity : kMinCapacity);
    const std::size_t mask = m_uMask;
    std::size_t i = h & mask;
    while (m_pSlots[i].size) i = (i + 1) & mask;
    m_pSlots[i] = Slot{h, static_cast<std::uint32_t>(KeyOf()(value).size() + 1), value};
    ++m_uCount;
    m_uSeen |= Bit(h);
  }

  // The number of keys removed (0 or 1).
  std::size_t erase(std::wstring_view key) {
    if (!m_pSlots) return 0;
    const std::size_t mask = m_uMask;
    std::size_t hole = FindSlot(key, Hash(key));
    if (!m_pSlots[hole].size) return 0;
    // Each later slot of the run moves into the hole unless its own start
    // lies cyclically after the hole and not after the slot.
    for (std::size_t j = (hole + 1) & mask; m_pSlots[j].size; j = (j + 1) & mask) {
      const std::size_t home = m_pSlots[j].hash & mask;
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      m_pSlots[hole] = m_pSlots[j];
      hole = j;
    }
    m_pSlots[hole] = Slot();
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
    const Slot& s = m_pSlots[FindSlot(key, hash)];
    return s.size ? &s.value : nullptr;
  }
  // find for an index that most look-ups miss: the word's test inline, the
  // probe out of line, so that a key turned away costs its caller a load and
  // a bit test, without the probe's frame.
  const Value* FindMostlyMissing(std::wstring_view key, std::uint32_t hash) const {
    if (!(m_uSeen & Bit(hash))) return nullptr;
    return Probe(key, hash);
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

  // FindMostlyMissing past the word's test.
  [[gnu::noinline]] const Value* Probe(std::wstring_view key, std::uint32_t hash) const {
    const Slot& s = m_pSlots[FindSlot(key, hash)];
    return s.size ? &s.value : nullptr;
  }

  // The key's slot, or the free slot that ends its run.
  std::size_t FindSlot(std::wstring_view key, std::uint32_t h) const {
    const std::size_t mask = m_uMask;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = m_pSlots[i];
      if (!s.size) return i;
      if (s.hash == h && s.size == key.size() + 1 && ZQSameChars(KeyOf()(s.value).data(), key.data(), key.size()))
        return i;
    }
  }

  // The index's own table while it is free and large enough, else the heap's.
  Slot* Table(std::size_t capacity) {
    if (FirstInPlace && capacity <= kMinCapacity && m_pSlots != First()) {
      Slot* const first = First();
      for (std::size_t i = 0; i < kMinCapacity; ++i) new (first + i) Slot();
      return first;
    }
    return new Slot[capacity];
  }
  void Release(Slot* slots) {
    if (slots != First()) delete[] slots;
  }
  // Made when first taken: an index that takes nothing writes nothing.
  Slot* First() { return FirstInPlace ? std::launder(reinterpret_cast<Slot*>(m_first)) : nullptr; }

  void Rebuild(std::size_t capacity) {
    Slot* const old = m_pSlots;
    const std::size_t oldCapacity = m_uCapacity;
    m_pSlots = Table(capacity);
    m_uCapacity = capacity;
    const std::size_t mask = m_uMask = capacity - 1;
    for (std::size_t k = 0; k < oldCapacity; ++k) {
      const Slot& s = old[k];
      if (!s.size) continue;
      std::size_t i = s.hash & mask;
      while (m_pSlots[i].size) i = (i + 1) & mask;
      m_pSlots[i] = s;
    }
    Release(old);
  }

  Slot* m_pSlots = nullptr;
  std::size_t m_uCapacity = 0;
  std::size_t m_uMask = 0;  // the table's size less one
  std::size_t m_uCount = 0;
  std::uint64_t m_uSeen = 0;  // Bit(hash) of every key emplaced
  alignas(Slot) unsigned char m_first[FirstInPlace ? kMinCapacity * sizeof(Slot) : 1];
};
