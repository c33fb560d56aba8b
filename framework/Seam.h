// Plug-in points between layers: a lower layer calls what a higher layer
// (the composition root, or a test) installed. One implementation per seam,
// or one per key for a keyed seam; setting returns the one it replaces, so a
// caller can put the previous one back. Set and called on the main thread.
#pragma once

#include <map>
#include <utility>

namespace qv {

template <class T>
class Seam {
 public:
  // Installs `value` (an empty one uninstalls) and returns what it replaces.
  T Set(T value) { return std::exchange(m_value, std::move(value)); }
  const T& Get() const { return m_value; }
  explicit operator bool() const { return static_cast<bool>(m_value); }
  // Calls the installed function; only when one is installed.
  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return m_value(std::forward<Args>(args)...);
  }

 private:
  T m_value{};
};

template <class Key, class T>
class KeyedSeam {
 public:
  T Set(const Key& key, T value) {
    T previous = Get(key);
    if (value)
      m_values[key] = std::move(value);
    else
      m_values.erase(key);
    return previous;
  }
  // The one installed for the key; an empty one for none.
  T Get(const Key& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? T{} : it->second;
  }

 private:
  std::map<Key, T> m_values;
};

}  // namespace qv
