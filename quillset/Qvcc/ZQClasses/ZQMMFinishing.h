// Finishing knowledge of one job's mixed media: which settings are finishing
// keys of the staple, punch and fold sub-groups, the job's own finishing, the
// finishing set of a document entry, the half Z-fold size pairs and the
// finishing constraint groups of the printer description.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

class ZQControlInfo;

enum ZQFinishKind : int32_t {
  FinishKindNone = 0,
  FinishKindSetFlag = 1,
  FinishKindStaple = 2,
  FinishKindFold = 3,
  FinishKindPunch = 4,
};

// (key, value) items of one "*ZQFinishConstraints" attribute, as read.
typedef std::vector<StringPair> ZQMMFinishConstraintGroup;

class ZQMMFinishing {
 public:
  // True when a finishing key was found; binds the model either way. The
  // finishing only reads the model.
  bool Init(const ZQControlInfo* model);
  void SetDefaultFinishSettings(const std::vector<StringPair>& settings);
  std::vector<StringPair> GetDefaultFinishSettings() const;
  // The entry's settings; at index 0 also the job's finishing pairs (but
  // "*FinishSet") that the entry lacks. An assertion and an empty list for a
  // bad index.
  std::vector<StringPair> GetFinishSettings(const ZQMMEntryList& entries, int32_t index) const;
  String GetSubGroupOfKey(const String& key) const;
  int32_t GetFinishKind(const String& key) const;
  bool GetFinishType(const String& key, const String& option, int32_t* type) const;
  String GetFinishSetKey(const String& key, int32_t number) const;
  static String GetStapleSetKey(int32_t number);
  static String GetFoldSetKey(int32_t number);
  static String GetPunchSetKey(int32_t number);
  bool GetFinishSubGroups(std::vector<StringPair>& out) const;
  bool GetKeysInSubGroup(const String* subGroup, std::vector<StringPair>& out) const;
  void GetAllFinishKeys(std::vector<String>& keys) const;
  bool GetZFoldSheetSize(const String* size, String& partner, bool& isFolded) const;
  // Width and height in thousandths of a point, from "w h" in points or a
  // size name of the model.
  void GetSheetDimensions(const String& sheet, int32_t& height, int32_t& width) const;
  // The first document entry whose page range holds the page, counted with
  // the content-less inserts before it; -1 when none.
  int32_t FindDocumentEntryForPage(const String& page, const ZQMMEntryList& entries, int32_t count) const;
  String GetInsertPositionInEntry(int32_t index, const ZQMMEntryList& entries) const;
  bool IsOptionConstrained(const String& key, const String& option) const { return false; }
  void ParseFinishConstraints();
  // Result flags: 1 no "SheetCount"; 4/8 above the most / below the fewest
  // sheets; 16/32 page height above / below; 64/128 page width above / below;
  // 256 short-edge fed where long edge is wanted, 512 the reverse; 1024 sheets
  // of mixed sizes. True when the groups were checked.
  bool CheckFinishConstraints(const std::vector<StringPair>& request, int32_t& flags) const;
  bool HasMixedSheetSizes(const String& range, const std::vector<StringPair>& request, bool zFold) const;
  static bool IsBeyondLimit(const StringPair& pair, const String& key, int64_t number, bool maximum);

  std::vector<String> m_aSubGroups;
  std::map<String, std::vector<String>> m_mapSubGroupKeys;
  std::vector<StringPair> m_vJobFinishSettings;
  std::vector<StringPair> m_vZFoldSizes;  // (folded size, unfolded size)
  std::vector<ZQMMFinishConstraintGroup> m_vConstraintGroups;
  std::vector<String> m_aZFoldOptions;

 private:
  void BuildZFoldSizes();

  const ZQControlInfo* m_pControlInfo = nullptr;  // not owned
};
