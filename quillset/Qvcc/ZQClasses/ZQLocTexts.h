// The (key, text) list of the texts a model gives the settings it makes
// itself. Pairs of texts that live as long as the process wait as two
// pointers and become copies only when the list is first read, so a model
// whose list no one reads copies none of them. Every read, and every change
// through the list itself, sees the pairs in the order they were added. A
// read may make the copies: like the rest of the model, the list is used by
// one thread at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "framework/String.h"

class ZQLocTexts {
 public:
  typedef std::vector<StringPair> List;
  typedef List::iterator iterator;
  typedef List::const_iterator const_iterator;
  typedef StringPair value_type;

  ZQLocTexts() = default;
  ZQLocTexts(const ZQLocTexts& o) : m_list(o.Read()) {}
  ZQLocTexts& operator=(const ZQLocTexts& o) {
    if (this != &o) *this = o.Read();
    return *this;
  }
  ZQLocTexts& operator=(List list) {
    ClearWaiting();
    m_list = std::move(list);
    return *this;
  }
  ZQLocTexts& operator=(std::initializer_list<StringPair> list) { return *this = List(list); }

  // Adds (key, text) where both live as long as the process and never change.
  void AddFixed(const String& key, const String& text) {
    if (m_uWaiting == m_uWaitingRoom) MoveWaiting(m_uWaiting ? 2 * std::size_t(m_uWaiting) : kFirstRoom);
    m_pWaiting[m_uWaiting++] = Waiting{&key, &text};
  }

  const List& Read() const {
    if (m_uWaiting) Copy();
    return m_list;
  }
  List& Change() {
    if (m_uWaiting) Copy();
    return m_list;
  }
  operator const List&() const { return Read(); }
  operator List&() { return Change(); }

  void push_back(const StringPair& p) { Change().push_back(p); }
  void push_back(StringPair&& p) { Change().push_back(std::move(p)); }
  void clear() {
    ClearWaiting();
    m_list.clear();
  }
  std::size_t size() const { return m_list.size() + m_uWaiting; }
  bool empty() const { return size() == 0; }
  // Room for the copies: the list's own and that of the waiting pairs.
  std::size_t capacity() const { return m_list.capacity() + m_uWaitingRoom - m_uWaiting; }
  void reserve(std::size_t n) {
    if (n > size() && m_uWaiting + (n - size()) > m_uWaitingRoom) MoveWaiting(m_uWaiting + (n - size()));
  }
  void shrink_to_fit() {
    m_list.shrink_to_fit();
    if (m_uWaiting < m_uWaitingRoom) MoveWaiting(m_uWaiting);
  }
  const_iterator begin() const { return Read().begin(); }
  const_iterator end() const { return Read().end(); }
  iterator begin() { return Change().begin(); }
  iterator end() { return Change().end(); }
  bool operator==(const ZQLocTexts& o) const { return Read() == o.Read(); }
  bool operator!=(const ZQLocTexts& o) const { return !(*this == o); }

 private:
  // The usual count of the waiting pairs: those of a description without
  // the maker's keywords.
  static constexpr std::size_t kFirstRoom = 12;
  struct Waiting {
    const String* key;
    const String* text;
  };

  // The waiting pairs into room for n of them (none: no room).
  [[gnu::noinline]] void MoveWaiting(std::size_t n) {
    std::unique_ptr<Waiting[]> room(n ? new Waiting[n] : nullptr);
    std::copy(m_pWaiting.get(), m_pWaiting.get() + m_uWaiting, room.get());
    m_pWaiting = std::move(room);
    m_uWaitingRoom = static_cast<std::uint32_t>(n);
  }
  void ClearWaiting() const {
    m_pWaiting.reset();
    m_uWaiting = m_uWaitingRoom = 0;
  }
  // The waiting pairs become copies at the end of the list, which is then
  // exactly as long as it needs to be; their room goes.
  void Copy() const {
    if (m_list.capacity() < m_list.size() + m_uWaiting) m_list.reserve(m_list.size() + m_uWaiting);
    for (std::uint32_t i = 0; i < m_uWaiting; ++i) m_list.emplace_back(*m_pWaiting[i].key, *m_pWaiting[i].text);
    ClearWaiting();
  }

  mutable List m_list;
  mutable std::unique_ptr<Waiting[]> m_pWaiting;
  mutable std::uint32_t m_uWaiting = 0;
  mutable std::uint32_t m_uWaitingRoom = 0;
};
