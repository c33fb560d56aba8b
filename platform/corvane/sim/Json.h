// A small JSON reader for the simulated server's fixture files. Objects keep
// their member order; lookups of missing members give a shared null value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "corvane/cxp_export.h"

namespace corvanesim {

class CXP_API Json {
 public:
  enum Type { kNull, kBool, kNumber, kString, kArray, kObject };

  Json() = default;
  static Json MakeString(const std::string& s);
  static Json MakeNumber(double n);
  static Json MakeBool(bool b);
  static Json MakeObject();
  static Json MakeArray();

  Type type() const { return m_type; }
  bool IsNull() const { return m_type == kNull; }
  bool IsObject() const { return m_type == kObject; }
  bool IsArray() const { return m_type == kArray; }
  bool IsString() const { return m_type == kString; }

  // Member or element; the shared null value when missing.
  const Json& operator[](const std::string& key) const;
  const Json& operator[](std::size_t index) const;
  const Json* Find(const std::string& key) const;
  // A member to change in place, or null.
  Json* FindMutable(const std::string& key);
  bool Has(const std::string& key) const { return Find(key) != nullptr; }
  // Elements of an array, or members of an object.
  std::size_t Size() const;
  const std::vector<Json>& Elements() const { return m_elements; }
  const std::vector<std::pair<std::string, Json>>& Members() const { return m_members; }
  std::vector<Json>& MutableElements() { return m_elements; }
  std::vector<std::pair<std::string, Json>>& MutableMembers() { return m_members; }

  // A string as it stands, a number in its shortest decimal form, a bool as
  // "true"/"false"; `fallback` for null, arrays and objects.
  std::string Str(const std::string& fallback = std::string()) const;
  long long Int(long long fallback = 0) const;
  double Number(double fallback = 0) const;
  bool Bool(bool fallback = false) const;

  // Builders for run-time state.
  Json& Set(const std::string& key, Json value);
  void Append(Json value);
  bool Remove(const std::string& key);

  static bool Parse(const std::string& text, Json& out, std::string& error);
  static bool Load(const std::string& path, Json& out, std::string& error);

 private:
  friend class JsonParser;
  Type m_type = kNull;
  bool m_bool = false;
  double m_number = 0;
  std::string m_text;
  std::vector<Json> m_elements;
  std::vector<std::pair<std::string, Json>> m_members;
};

}  // namespace corvanesim
