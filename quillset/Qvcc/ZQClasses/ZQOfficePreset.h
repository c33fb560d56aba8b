// The presets of the simplified (office) view: one record per preset and the
// set of one settings model, with the custom presets, export and order files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/RecordMerge.h"
#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQOfficeCtlInfo;

// Preset origins.
enum ZQOfficePresetOrigin : int32_t {
  kPresetUnknown = 0,
  kPresetFactory = 1,
  kPresetCustom = 2,
  kPresetServer = 3,
};

// One setting of a preset: a settings key, the value to apply and whether
// the setting is shown (and applied) with the preset.
struct ZQOfficePresetSetting {
  String key;
  String value;
  bool visible = false;

  bool operator==(const ZQOfficePresetSetting& o) const {
    return key == o.key && value == o.value && visible == o.visible;
  }
};

class ZQOfficePreset {
 public:
  ZQOfficePreset(const String& title, const String& id, const String& description, int32_t origin,
                 const String& iconName)
      : m_strTitle(title), m_strId(id), m_strDescription(description), m_strIconName(iconName), m_iOrigin(origin) {}
  virtual ~ZQOfficePreset() = default;

  // Factory texts go through the translation table; others stay as stored.
  String GetDisplayTitle() const;
  String GetDisplayDescription() const;
  // Appends (key, value) of every visible setting, in order.
  void GetVisibleSettings(std::vector<StringPair>& out) const;
  void SetSettings(const std::vector<ZQOfficePresetSetting>& settings);

  String m_strTitle;
  String m_strId;
  String m_strDescription;
  String m_strIconName;
  int32_t m_iOrigin;
  std::vector<ZQOfficePresetSetting> m_vSettings;
  // A custom preset of the file that the load refused (a setting's
  // constraint in force): it keeps its id and place in the file and is
  // neither listed nor applied.
  bool m_bHeldBack = false;
};

class ZQOfficePresetInfo {
 public:
  explicit ZQOfficePresetInfo(ZQOfficeCtlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQOfficePresetInfo() { Clear(); }
  ZQOfficePresetInfo(const ZQOfficePresetInfo&) = delete;
  ZQOfficePresetInfo& operator=(const ZQOfficePresetInfo&) = delete;

  // 1 "FACTORY", 2 "CUSTOM", 3 "SERVER" (exact); 0 for any other text.
  static int32_t ParseOrigin(const String& text);
  // "UNKNOWN" for any number but 1, 2 and 3.
  static String OriginToText(int32_t origin);

  void Clear();
  // Append the presets (owned by the set; none held back); 0 when the list
  // then holds one. Const from a const set.
  ZQResult GetAllPresets(std::vector<const ZQOfficePreset*>& out) const;
  ZQResult GetAllPresets(std::vector<ZQOfficePreset*>& out);
  ZQResult GetFactoryPresets(std::vector<const ZQOfficePreset*>& out) const;
  ZQResult GetFactoryPresets(std::vector<ZQOfficePreset*>& out);
  ZQResult GetCustomPresets(std::vector<const ZQOfficePreset*>& out) const;
  ZQResult GetCustomPresets(std::vector<ZQOfficePreset*>& out);
  // Exact id; factory presets first. Null for an empty id or none.
  const ZQOfficePreset* FindPreset(const String& id) const;
  ZQOfficePreset* FindPreset(const String& id);
  int32_t GetPresetOrigin(const String& id) const;
  ZQResult GetPresetSettings(const String& id, std::vector<ZQOfficePresetSetting>& out) const;
  // Title ignoring case, custom presets first.
  ZQResult GetPresetIdByTitle(const String& title, String& id) const;
  // Id ignoring case, factory presets first.
  ZQResult GetPresetTitle(const String& id, bool translate, String& title) const;
  int FindCustomPresetIndex(const String& text, bool byTitle) const;

  // A factory preset keeps its id and must have one; others get a custom id.
  // Settings the model lacks are dropped, and so are logins and passwords
  // (ZQControlInfo::IsCredential), here, in UpdatePreset and in the files.
  ZQResult AddPreset(const String& title, const String& description, const std::vector<ZQOfficePresetSetting>& settings,
                     int32_t& origin, const String& iconName, const String& id);
  // A custom preset of the file that the load refused: kept, with its
  // settings as read (but logins and passwords), to be written in its place.
  ZQResult HoldBackPreset(const String& title, const String& description,
                          const std::vector<ZQOfficePresetSetting>& settings, const String& iconName, const String& id);
  // A new custom preset: ZQ_TITLE_EXISTS for a custom title in use unless
  // duplicates are allowed; ZQ_FAILED for origin FACTORY.
  ZQResult CreatePreset(const String& title, const String& description,
                        const std::vector<ZQOfficePresetSetting>& settings, bool allowDuplicateTitle, int32_t& origin,
                        const String& iconName, const String& id);
  ZQResult UpdatePreset(const String& id, const String& description,
                        const std::vector<ZQOfficePresetSetting>& settings);
  ZQResult RenamePreset(const String& id, const String& title);
  ZQResult DeletePreset(const String& id);
  // Sets the preset's visible settings on the model; booklet becomes 1 when
  // the applied list turns the booklet maker on.
  ZQResult ApplyPreset(const String& id, uint8_t& booklet, bool keepJobValues);

  void SetPresetOrder(const std::vector<String>& ids) { m_vOrder = ids; }
  void GetOrderedPresetIds(std::vector<String>& out) const;
  // Each replaces its file whole or leaves it as it was (ReplaceFileWithText).
  // The custom presets file and the order file are shared with every other
  // session: under the file's update lock each is read again and merged with
  // what this set last read from or wrote to it (RememberStored...), the
  // presets by id and the order by id's place, so that what another session
  // saved meanwhile stays while this set's own changes are written; the set
  // then holds what was written. A custom preset that both sessions made
  // under the same new id is kept twice: this set's takes the next free id.
  // A custom presets file that does not read (ReadCustomPresetsBytes) is
  // never written over: it is kept aside under another name, which keptAs
  // then holds, and the set is written as if there were no file.
  ZQResult SaveCustomPresets(const String& path, String* keptAs = nullptr);
  // The custom presets of a custom presets file's bytes, put into `into`'s
  // set as its load puts them; false for bytes that are no presets document
  // in UTF-8.
  static bool ReadCustomPresetsBytes(const std::string& bytes, ZQOfficeCtlInfo& into);
  ZQResult ExportCustomPresets(const String& path) const;
  ZQResult SavePresetOrder(const String& path);
  // The ids of an order file's bytes: one a line (CR LF or LF; a blank line
  // is an empty id), each read back as the writer escaped it.
  static std::vector<String> ReadOrderText(const std::string& bytes);
  // Take the custom presets, or the order, as they are now as what the file
  // held when it was read.
  void RememberStoredPresets(const String& path);
  void RememberStoredOrder(const String& path);
  // Writes watermark number n into the list's "*ZQ_WATERMARK" (0 also turns
  // "*ZQ_WATERMARK_FIRSTPAGEONLY" off); appends nothing.
  static void SetWatermarkKeys(KeyValuePairList& list, int n);

  String MakeCustomPresetId(const String& id);
  int32_t GetNextCustomNumber() const { return m_iNextCustom; }

 private:
  void AdjustFactoryPageSize(const String& id, String& value) const;
  // Moves the next custom number past the id's.
  void NoteCustomId(const String& id);
  ZQResult WritePresets(const String& path) const;
  // One custom preset's element as the presets file holds it.
  String PresetElement(const ZQOfficePreset& p) const;

  std::vector<std::unique_ptr<ZQOfficePreset>> m_vFactory;
  std::vector<std::unique_ptr<ZQOfficePreset>> m_vCustom;
  ZQOfficeCtlInfo* m_pOwner;
  std::vector<String> m_vOrder;
  int32_t m_iNextCustom = 1;
  String m_storedPresetsPath, m_storedOrderPath;
  zqn_ap_internal_framework::StoredRecords m_storedPresets;
  std::vector<String> m_storedOrder;
};
