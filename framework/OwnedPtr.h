// The sole owner of one object, deleted with the owner: std::unique_ptr's
// use (get, reset, release, moves in and out of a std::unique_ptr) with a
// plain pointer inside. A class that holds many records of different types
// by pointer uses it for its members: each std::unique_ptr<T> member makes
// every file that includes the class's header instantiate the whole of
// std::unique_ptr<T> (its tuple and deleter), this only a few members.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

template <class T>
class OwnedPtr {
  template <class U>
  using IfConvertible = std::enable_if_t<std::is_convertible<U*, T*>::value, int>;

 public:
  OwnedPtr() noexcept = default;
  OwnedPtr(std::nullptr_t) noexcept {}
  explicit OwnedPtr(T* object) noexcept : m_p(object) {}
  template <class U, IfConvertible<U> = 0>
  OwnedPtr(std::unique_ptr<U>&& other) noexcept : m_p(other.release()) {}
  OwnedPtr(OwnedPtr&& other) noexcept : m_p(other.release()) {}
  OwnedPtr(const OwnedPtr&) = delete;
  ~OwnedPtr() { Delete(m_p); }

  OwnedPtr& operator=(OwnedPtr&& other) noexcept {
    reset(other.release());
    return *this;
  }
  template <class U, IfConvertible<U> = 0>
  OwnedPtr& operator=(std::unique_ptr<U>&& other) noexcept {
    reset(other.release());
    return *this;
  }
  OwnedPtr& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  OwnedPtr& operator=(const OwnedPtr&) = delete;

  // Hands the object on to a std::unique_ptr.
  operator std::unique_ptr<T>() && noexcept { return std::unique_ptr<T>(release()); }

  T* get() const noexcept { return m_p; }
  T* operator->() const noexcept { return m_p; }
  T& operator*() const noexcept { return *m_p; }
  explicit operator bool() const noexcept { return m_p != nullptr; }
  T* release() noexcept {
    T* object = m_p;
    m_p = nullptr;
    return object;
  }
  void reset(T* object = nullptr) noexcept {
    T* old = m_p;
    m_p = object;
    Delete(old);
  }
  void swap(OwnedPtr& other) noexcept { std::swap(m_p, other.m_p); }

  friend bool operator==(const OwnedPtr& a, std::nullptr_t) noexcept { return !a.m_p; }
  friend bool operator==(std::nullptr_t, const OwnedPtr& a) noexcept { return !a.m_p; }
  friend bool operator!=(const OwnedPtr& a, std::nullptr_t) noexcept { return a.m_p != nullptr; }
  friend bool operator!=(std::nullptr_t, const OwnedPtr& a) noexcept { return a.m_p != nullptr; }

 private:
  static void Delete(T* object) noexcept {
    static_assert(sizeof(T) > 0, "OwnedPtr deletes a complete type only");
    delete object;
  }

  T* m_p = nullptr;
};
