// The simulated registry's keys and values.
#include "platform/winsim/SystemState.h"

namespace winsim {

// Keeps registry keys as a tree in which a key owns its subkeys and named values, found by linear
// search without regard to case. Find and Create split a backslash path and descend one level per
// part through Child and CreateChild. Nothing here takes a lock.
RegValue RegValue::Text(const WString& text) {
  RegValue v;
  v.type = Type::String;
  v.strings = {text};
  return v;
}

RegValue RegValue::Expand(const WString& text) {
  RegValue v;
  v.type = Type::ExpandString;
  v.strings = {text};
  return v;
}

RegValue RegValue::Multi(const std::vector<WString>& strings) {
  RegValue v;
  v.type = Type::MultiString;
  v.strings = strings;
  return v;
}

RegValue RegValue::Number(DWORD value) {
  RegValue v;
  v.type = Type::Dword;
  v.number = value;
  return v;
}

namespace {

// Empty parts are dropped, so "\Software\\App\" gives Software and App, and an empty path gives
// none. A forward slash is an ordinary character.
std::vector<WString> SplitKeyPath(const WString& path) {
  std::vector<WString> parts;
  WString cur;
  for (char16_t c : path) {
    if (c == u'\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

RegKey* RegKey::Child(const WString& name) {
  for (RegKey& k : m_children)
    if (EqualNoCase(k.m_name, name)) return &k;
  return nullptr;
}

const RegKey* RegKey::Child(const WString& name) const {
  // The cast is harmless because the other overload only reads.
  return const_cast<RegKey*>(this)->Child(name);
}

// An existing key keeps its contents and the spelling it was first created with.
RegKey* RegKey::CreateChild(const WString& name) {
  if (RegKey* k = Child(name)) return k;
  m_children.emplace_back(name);
  return &m_children.back();
}

bool RegKey::RemoveChild(const WString& name) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (EqualNoCase(it->m_name, name)) {
      // The whole subtree goes with the key, so pointers into it become invalid.
      m_children.erase(it);
      return true;
    }
  }
  return false;
}

// An empty path finds the key itself; the first missing level ends the search with null.
RegKey* RegKey::Find(const WString& path) {
  RegKey* k = this;
  for (const WString& part : SplitKeyPath(path)) {
    k = k->Child(part);
    if (!k) return nullptr;
  }
  return k;
}

const RegKey* RegKey::Find(const WString& path) const {
  return const_cast<RegKey*>(this)->Find(path);
}

// Missing levels are added on the way, so it never returns null.
RegKey* RegKey::Create(const WString& path) {
  RegKey* k = this;
  for (const WString& part : SplitKeyPath(path)) k = k->CreateChild(part);
  return k;
}

const RegValue* RegKey::Value(const WString& name) const {
  for (const auto& v : m_values)
    if (EqualNoCase(v.first, name)) return &v.second;
  return nullptr;
}

void RegKey::SetValue(const WString& name, const RegValue& value) {
  for (auto& v : m_values) {
    if (EqualNoCase(v.first, name)) {
      // Replaces type and data together but keeps the name's first spelling.
      v.second = value;
      return;
    }
  }
  m_values.emplace_back(name, value);
}

bool RegKey::RemoveValue(const WString& name) {
  for (auto it = m_values.begin(); it != m_values.end(); ++it) {
    if (EqualNoCase(it->first, name)) {
      m_values.erase(it);
      return true;
    }
  }
  return false;
}

// Returns copies in creation order, so a caller can remove subkeys while going through the list.
std::vector<WString> RegKey::SubkeyNames() const {
  std::vector<WString> out;
  for (const RegKey& k : m_children) out.push_back(k.m_name);
  return out;
}

std::vector<WString> RegKey::ValueNames() const {
  std::vector<WString> out;
  for (const auto& v : m_values) out.push_back(v.first);
  return out;
}

}  // namespace winsim
