// A list that most of its holders leave empty.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// One pointer until the first entry, then the vector it reads as. The vector
// is never held empty.
template <class T>
class ZQLazyList {
 public:
  ZQLazyList() = default;
  ZQLazyList(const ZQLazyList& o) { *this = o; }
  ZQLazyList(ZQLazyList&&) noexcept = default;
  // The source is read through its vector conversion, so an empty list arrives as the shared empty
  // vector and the overload below releases the storage here instead of allocating.
  ZQLazyList& operator=(const ZQLazyList& o) { return *this = static_cast<const std::vector<T>&>(o); }
  ZQLazyList& operator=(ZQLazyList&&) noexcept = default;
  ZQLazyList& operator=(const std::vector<T>& entries) {
    if (entries.empty())
      m_pEntries.reset();
    else if (m_pEntries)
      *m_pEntries = entries;
    else
      m_pEntries = std::make_unique<std::vector<T>>(entries);
    return *this;
  }
  ZQLazyList& operator=(std::initializer_list<T> entries) { return *this = std::vector<T>(entries); }
  // The reference is to the list's own vector, or to the shared empty one while there are no
  // entries. Take it again after a change, since push_back on an empty list starts a different
  // vector.
  operator const std::vector<T>&() const { return m_pEntries ? *m_pEntries : None(); }

  void push_back(const T& entry) {
    if (!m_pEntries) m_pEntries = std::make_unique<std::vector<T>>();
    m_pEntries->push_back(entry);
  }
  void clear() { m_pEntries.reset(); }
  bool empty() const { return !m_pEntries; }
  std::size_t size() const { return m_pEntries ? m_pEntries->size() : 0; }
  // Needs a list with entries: the pointer is followed unchecked, and it is null while the list is
  // empty.
  T& operator[](std::size_t i) { return (*m_pEntries)[i]; }
  const T& operator[](std::size_t i) const { return (*m_pEntries)[i]; }
  T* begin() { return m_pEntries ? m_pEntries->data() : nullptr; }
  T* end() { return m_pEntries ? m_pEntries->data() + m_pEntries->size() : nullptr; }
  const T* begin() const { return m_pEntries ? m_pEntries->data() : nullptr; }
  const T* end() const { return m_pEntries ? m_pEntries->data() + m_pEntries->size() : nullptr; }

 private:
  static const std::vector<T>& None() {
    // Never deleted, so references handed out for empty lists stay valid even while other statics
    // are destroyed at exit.
    static const std::vector<T>* const kNone = new std::vector<T>;
    return *kNone;
  }

  std::unique_ptr<std::vector<T>> m_pEntries;
};

template <class T>
bool operator==(const ZQLazyList<T>& a, const std::vector<T>& b) {
  return static_cast<const std::vector<T>&>(a) == b;
}
