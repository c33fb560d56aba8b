// The library's key/value records and the caller's lists they go into.
#pragma once

#include "hestor/Hestor.h"

namespace hestor {

// Base of the library's records.
class ZQObject {
 public:
  ZQObject() = default;
  virtual ~ZQObject() = default;
  ZQObject(const ZQObject&) = delete;
  ZQObject& operator=(const ZQObject&) = delete;
};

// One key/value pair, read by the caller in place (see ZQKeyValView).
class ZQKeyVal : public ZQObject {
 public:
  // Both texts start empty; longer texts are cut to fit.
  void SetKey(const QVChar16* key);
  void SetValue(const QVChar16* value);
  const QVChar16* Key() const { return m_key; }
  const QVChar16* Value() const { return m_value; }

 private:
  QVChar16 m_key[ZQ_KEY_UNITS] = {};
  QVChar16 m_value[ZQ_VALUE_UNITS] = {};
};

// A new record with both texts, or null when it cannot be created.
ZQKeyVal* NewRecord(const QVChar16* key, const QVChar16* value);

// Appends a record; false (the record is left to the caller) when no node
// can be had: no memory, or a list whose nodes-per-block is not positive.
bool Append(ZQKeyValList* list, ZQKeyVal* record);
// Appends a record or destroys it.
void AppendOrDestroy(ZQKeyValList* list, ZQKeyVal* record);
// Empties a list: every record is destroyed and every node block freed.
void Empty(ZQKeyValList* list);

}  // namespace hestor
