// Texts a model's settings share: each distinct text is kept once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/String.h"

// Every holder of an equal text gets the same String, which lives (unchanged,
// at the same address) as long as the pool. The empty text is one String
// shared by every pool and held by none; so are the texts the model names
// itself (pane names, its settings' flag words, the usual default values, the
// master options' numbers): one process-wide table, built once and only read
// afterwards.
class ZQTextPool {
 public:
  ZQTextPool() = default;
  ~ZQTextPool() {
    if (m_pSlots != m_firstSlots) delete[] m_pSlots;
  }
  ZQTextPool(const ZQTextPool&) = delete;
  ZQTextPool& operator=(const ZQTextPool&) = delete;

  // A fixed text given as its own String is handed back without a look-up.
  const String& Intern(const String& text) { return IsFixed(text) ? text : Add(text, nullptr); }
  // The same, with a text that is not yet held taken over from `text`, which
  // is then left empty (else it is left as it is).
  const String& InternTaking(String& text) { return IsFixed(text) ? text : Add(text, &text); }
  // Intern and InternTaking for a text already known not to be a fixed String
  // itself (IsFixed).
  const String& InternOther(const String& text) { return Add(text, nullptr); }
  const String& InternOtherTaking(String& text) { return Add(text, &text); }
  // Made at the first call and never destroyed; inline, so that a call is
  // the test of the guard.
  static const String& Empty() {
    static const String* const kEmpty = new String;
    return *kEmpty;
  }
  // The no-value marker of the current code (see MakeEmptyString), fixed.
  static const String& NoValue();
  // The process-wide String equal to the text, or null when the text is not
  // one of the fixed texts.
  static const String* FindFixed(const String& text);
  // Whether the String is one of the fixed texts itself (not merely equal).
  // Before the table is made no String is one of them.
  static bool IsFixed(const String& text) {
    const FixedRange* r = s_pFixedRange.load(std::memory_order_acquire);
    return r && std::less_equal<const String*>()(r->begin, &text) && std::less<const String*>()(&text, r->end);
  }
  // ZQTextHash of the text, kept for a fixed text given itself.
  static std::uint32_t Hash(const String& text) {
    const FixedRange* r = s_pFixedRange.load(std::memory_order_acquire);
    if (r && std::less_equal<const String*>()(r->begin, &text) && std::less<const String*>()(&text, r->end))
      return r->hashes[&text - r->begin];
    return HashText(text);
  }
  // The fixed text of the number (ZQIntText), or null: the numbers from 0 to
  // the usual count of masters are fixed.
  static const String* FixedNumber(int32_t n);
  // The distinct texts this pool holds (the empty and the fixed texts not
  // counted).
  std::size_t Size() const { return m_uCount; }

 private:
  // The fixed texts' Strings (contiguous) and their hashes, published once
  // the table is made.
  struct FixedRange {
    const String* begin;
    const String* end;
    const std::uint32_t* hashes;
  };
  static inline std::atomic<const FixedRange*> s_pFixedRange{nullptr};
  friend class ZQFixedTextTable;

  static std::uint32_t HashText(const String& text);
  String& At(std::size_t index);
  const String& Add(const String& text, String* taken);
  void Grow();

  static constexpr std::size_t kFirstChunk = 4;
  // The texts in chunks of 4, 8, 16, ... Strings, each made when those before
  // it are full: a text never moves, and a pool of a few texts holds little.
  // The first chunk is the pool's own; the others are made as needed.
  String m_first[kFirstChunk];
  std::vector<std::unique_ptr<String[]>> m_chunks;
  std::size_t m_uCount = 0;
  // Open addressing over the texts: 0 is a free slot, otherwise index + 1.
  // The first table is the pool's own.
  static constexpr std::size_t kFirstSlots = 16;
  uint32_t* m_pSlots = nullptr;
  std::size_t m_uSlots = 0;
  uint32_t m_firstSlots[kFirstSlots] = {};
};

// A text the model names itself, kept in a function-local static: the fixed
// String when the table holds the text (which a pool then hands back without
// a look-up), else a String of its own.
class ZQFixedText {
 public:
  explicit ZQFixedText(const String& text) : m_pText(ZQTextPool::FindFixed(text)) {
    if (!m_pText) m_pText = &(m_own = text);
  }
  ZQFixedText(const ZQFixedText& o) : m_own(o.m_own), m_pText(o.m_pText == &o.m_own ? &m_own : o.m_pText) {}
  ZQFixedText& operator=(const ZQFixedText&) = delete;
  const String& str() const { return *m_pText; }
  operator const String&() const { return *m_pText; }

 private:
  String m_own;
  const String* m_pText;
};
