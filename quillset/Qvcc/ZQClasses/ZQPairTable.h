// A list of (key, value) texts held compactly: all texts in one buffer, one
// byte a character while every character is below 256, else four.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "framework/String.h"

class ZQPairTable {
 public:
  ZQPairTable() = default;
  ZQPairTable(std::initializer_list<StringPair> pairs) { *this = pairs; }
  ZQPairTable& operator=(std::initializer_list<StringPair> pairs);
  ZQPairTable& operator=(const std::vector<StringPair>& pairs);

  void push_back(const StringPair& pair);
  void Append(const wchar_t* key, std::size_t keyLength, const wchar_t* value, std::size_t valueLength);

  std::size_t size() const { return m_vEnds.size() / 2; }
  bool empty() const { return m_vEnds.empty(); }
  std::size_t capacity() const { return m_vEnds.capacity() / 2; }
  void reserve(std::size_t pairs) { m_vEnds.reserve(2 * pairs); }
  void clear();
  void shrink_to_fit();

  String Key(std::size_t i) const { return Text(2 * i); }
  String Value(std::size_t i) const { return Text(2 * i + 1); }
  StringPair operator[](std::size_t i) const { return StringPair(Key(i), Value(i)); }
  // The value of the first pair of the key (the exact text), else empty.
  String Find(const String& key) const;
  std::vector<StringPair> ToVector() const;

  bool operator==(const ZQPairTable& o) const { return ToVector() == o.ToVector(); }
  bool operator!=(const ZQPairTable& o) const { return !(*this == o); }
  friend bool operator==(const ZQPairTable& a, const std::vector<StringPair>& b) { return a.ToVector() == b; }
  friend bool operator==(const std::vector<StringPair>& a, const ZQPairTable& b) { return b == a; }
  friend bool operator!=(const ZQPairTable& a, const std::vector<StringPair>& b) { return !(a == b); }

  // Pairs made as they are read.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = StringPair;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = StringPair;
    const_iterator(const ZQPairTable* table, std::size_t i) : m_pTable(table), m_i(i) {}
    StringPair operator*() const { return (*m_pTable)[m_i]; }
    const_iterator& operator++() {
      ++m_i;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
    bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

   private:
    const ZQPairTable* m_pTable;
    std::size_t m_i;
  };
  using iterator = const_iterator;
  using value_type = StringPair;
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  String Text(std::size_t index) const;
  bool SameText(std::size_t index, const wchar_t* text, std::size_t length) const;
  void AppendText(const wchar_t* text, std::size_t length);
  void Widen();
  wchar_t At(std::size_t i) const;
  std::size_t Count() const { return m_bWide ? m_chars.size() / sizeof(wchar_t) : m_chars.size(); }

  // Where each text ends: key and value of pair i at 2i and 2i + 1.
  std::vector<uint32_t> m_vEnds;
  // The characters: one byte each while all are below 256, then all as
  // wchar_t (the bytes of each in turn).
  std::vector<char> m_chars;
  bool m_bWide = false;
};

String FindPairValue(const ZQPairTable& list, const String& key);
