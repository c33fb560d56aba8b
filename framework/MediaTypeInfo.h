// Per-device media types and column names, as the server adapter reads them at
// connection. Names and texts are pointers into the data-source manager's text
// pool (CDataMgr::InternText): stable while the manager lives, null for the
// empty text, shared between copies.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

namespace zqn_ap_internal_framework {

class CMediaTypeInfo {
 public:
  CMediaTypeInfo() = default;
  CMediaTypeInfo(const CMediaTypeInfo&) = default;
  CMediaTypeInfo& operator=(const CMediaTypeInfo&) = default;
  virtual ~CMediaTypeInfo() = default;

  void SetName(const String& name) { m_szName = name; }
  const String& GetName() const { return m_szName; }

  // Appends the pair when neither text is empty.
  void AddMediaType(const String& name, const String& id);
  // Sets both current pointers (null for empty texts); the lists are not read.
  void SetCurrent(const String& name, const String& id);
  // currentId := the id; the first pair with that id also sets currentName.
  void SelectByIdText(const String& id);
  // The first pair whose id text is the decimal id becomes current.
  void SelectById(int32_t id);

  int GetCount() const { return static_cast<int>(m_names.size()); }
  String GetNameAt(int index) const;
  // The id text read as a decimal integer (0 without digits); -1 past the end.
  int32_t GetIdAt(int index) const;
  String GetIdOfName(const String& name) const;
  String GetNameOfId(int32_t id) const;
  String GetCurrentName() const { return m_pCurrentName ? *m_pCurrentName : String(); }
  String GetCurrentId() const { return m_pCurrentId ? *m_pCurrentId : String(); }
  // The id paired with the first name equal to the current name, unsigned; 0 when none.
  uint32_t GetCurrentIdNumber() const;

 private:
  String m_szName;
  const String* m_pCurrentName = nullptr;
  const String* m_pCurrentId = nullptr;
  std::vector<const String*> m_names;
  std::vector<const String*> m_ids;
};

class CColumnInfoSrv {
 public:
  CColumnInfoSrv() = default;
  CColumnInfoSrv(const CColumnInfoSrv&) = default;
  CColumnInfoSrv& operator=(const CColumnInfoSrv&) = default;
  virtual ~CColumnInfoSrv() = default;

  // Kind "column", "static_sans_ppd_overlap" or "joblog" (exact); others are
  // ignored. An empty name appends a null entry.
  void AddColumn(const String& kind, const String& name);

  const std::vector<const String*>& GetColumns() const { return m_columns; }
  const std::vector<const String*>& GetStaticColumns() const { return m_staticColumns; }
  const std::vector<const String*>& GetJobLogColumns() const { return m_jobLogColumns; }

 private:
  std::vector<const String*> m_columns;
  std::vector<const String*> m_staticColumns;
  std::vector<const String*> m_jobLogColumns;
};

}  // namespace zqn_ap_internal_framework
