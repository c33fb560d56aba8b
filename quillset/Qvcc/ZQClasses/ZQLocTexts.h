// The (key, text) list of the texts a model gives the settings it makes
// itself. Pairs of texts that live as long as the process wait as two
// pointers and become copies only when the list is first read, so a model
// whose list no one reads copies none of them. Every read, and every change
// through the list itself, sees the pairs in the order they were added. A
// read may make the copies: like the rest of the model, the list is used by
// one thread at a time.
#pragma once

#include <cstddef>
#include <initializer_list>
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
    m_waiting.clear();
    m_list = std::move(list);
    return *this;
  }
  ZQLocTexts& operator=(std::initializer_list<StringPair> list) { return *this = List(list); }

  // Adds (key, text) where both live as long as the process and never change.
  void AddFixed(const String& key, const String& text) {
    if (m_waiting.capacity() == 0) m_waiting.reserve(kFirstRoom);
    m_waiting.emplace_back(&key, &text);
  }

  const List& Read() const {
    if (!m_waiting.empty()) Copy();
    return m_list;
  }
  List& Change() {
    if (!m_waiting.empty()) Copy();
    return m_list;
  }
  operator const List&() const { return Read(); }
  operator List&() { return Change(); }

  void push_back(const StringPair& p) { Change().push_back(p); }
  void push_back(StringPair&& p) { Change().push_back(std::move(p)); }
  void clear() {
    m_waiting = Waiting();
    m_list.clear();
  }
  std::size_t size() const { return m_list.size() + m_waiting.size(); }
  bool empty() const { return size() == 0; }
  // Room for the copies: the list's own and that of the waiting pairs.
  std::size_t capacity() const { return m_list.capacity() + m_waiting.capacity() - m_waiting.size(); }
  void reserve(std::size_t n) {
    if (n > size()) m_waiting.reserve(m_waiting.size() + (n - size()));
  }
  void shrink_to_fit() {
    m_list.shrink_to_fit();
    m_waiting.shrink_to_fit();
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
  typedef std::vector<std::pair<const String*, const String*>> Waiting;

  // The waiting pairs become copies at the end of the list, which is then
  // exactly as long as it needs to be; their room goes.
  void Copy() const {
    if (m_list.capacity() < m_list.size() + m_waiting.size()) m_list.reserve(m_list.size() + m_waiting.size());
    for (const auto& w : m_waiting) m_list.emplace_back(*w.first, *w.second);
    m_waiting = Waiting();
  }

  mutable List m_list;
  mutable Waiting m_waiting;
};
