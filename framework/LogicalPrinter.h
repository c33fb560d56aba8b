// Logical printers of a print server (named queues with a target, job-setting
// attributes, yes/no properties and an imposition template), read from the
// client library's attribute lists and exported back to them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "corvane/types.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

// The framework's copy of a client-library attribute list.
class CLPAttributeList {
 public:
  struct Entry {
    String key;
    String value;
    bool selected = false;
    bool noValue = false;
  };
  struct Arrays {
    char** keys = nullptr;
    char** values = nullptr;
    unsigned char* flags = nullptr;
    CorvaneKeyList** nested = nullptr;
    int32_t size = 0;
  };

  // Keys from the system code page; values as UTF-8 when they start with the
  // UTF-8 byte-order mark, else with the converter. A null list gives none.
  CLPAttributeList(const CorvaneKeyList* list, const wxMBConv& converter,
                   const String& serverName);
  ~CLPAttributeList();
  CLPAttributeList(const CLPAttributeList&) = delete;
  CLPAttributeList& operator=(const CLPAttributeList&) = delete;

  int IndexOf(const String& key) const;
  Entry& FindOrAdd(const String& key);
  void SetValue(const String& key, const String& value, bool selected);
  void SetNumber(const String& key, int32_t number, bool selected);
  // Narrow copies (system code page) of every entry; null values for entries
  // that have none.
  const Arrays& ToArrays();

  std::vector<Entry> entries;

 private:
  void FreeArrays();
  Arrays m_arrays;
};

enum QueueMode : int32_t {
  kQueueHold = 0,
  kQueueProcessAndHold = 1,
  kQueuePrint = 2,
  kQueuePrintAndHold = 3,
  kQueueNotSet = 4,
};

class CImposeTemplate {
 public:
  CImposeTemplate() = default;
  // Copies the flag, use template, display name and both file paths.
  CImposeTemplate(const CImposeTemplate& other) { *this = other; }
  CImposeTemplate& operator=(const CImposeTemplate& other);

  uint8_t flag = 0;
  uint32_t number = 0;
  bool useTemplate = false;
  String displayName;
  String templateFilePath;
  String secondFilePath;
  String text1;
  String text2;
};

class CLogicalPrinter {
 public:
  CLogicalPrinter(const String& path, int32_t queueMode, bool hidden);
  CLogicalPrinter(const CLogicalPrinter& other);
  CLogicalPrinter& operator=(const CLogicalPrinter& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~CLogicalPrinter() = default;

  void LoadAttributes(const CorvaneKeyList* list, bool mergeSelected);
  void LoadSettingsList(const CorvaneKeyList* list, std::map<String, String>& target);

  const String& GetPath() const { return m_path; }
  bool UsesTemplate() const;
  const String& GetTemplateDisplayName() const { return m_template.displayName; }
  String GetTemplateFilePath() const;

  void SetQueueMode(int32_t mode);
  void SetAllowCustom(bool flag);
  void SetUserOverrides(bool flag);
  void SetUseImposition(bool flag);
  void SetPublic(bool flag);
  void Unhide();
  void SetPath(const String& path);
  void SetNotes(const String& notes);
  const String& GetNotes() const { return m_notes; }

  int32_t GetQueueMode() const { return m_queueMode; }
  bool IsQueueModeSet() const { return m_queueMode != kQueueNotSet; }
  bool GetAllowCustom() const { return m_allowCustom; }
  bool GetUserOverrides() const { return m_userOverrides; }
  bool GetUseImposition() const { return m_useImposition; }
  bool IsPublic() const { return m_public; }
  bool IsHidden() const { return m_hidden; }
  bool IsTemplateChanged() const { return m_templateChanged; }

  String GetQueueName() const { return GetAttribute("LP queue name"); }
  String GetAttribute(const String& key) const;
  // True when the key was present.
  bool SetAttribute(const String& key, const String& value);
  void SetAttributesFromLists(const std::vector<String>& keys, const std::vector<String>& values);
  void GetAttributeLists(std::vector<String>& keys, std::vector<String>& values) const;
  const std::map<String, String>& GetAttributes() const { return m_attributes; }
  const std::map<String, String>& GetImposeSettings() const { return m_imposeSettings; }
  const std::map<String, String>& GetImposeVdpSettings() const { return m_imposeVdpSettings; }

  void GetTemplate(CImposeTemplate& out) const;
  void SetTemplate(const CImposeTemplate& imposeTemplate);
  void SetTemplateDisplayName(const String& name);
  std::map<String, String> GetTemplateFiles() const { return m_templateFiles; }

  void Assign(const CLogicalPrinter& other);
  bool IsSamePath(const CLogicalPrinter& other) const { return m_path == other.m_path; }
  bool IsDifferentPath(const CLogicalPrinter& other) const { return !IsSamePath(other); }

  // The printer as a client-library attribute list; free it with
  // FreeExportedAttributes.
  CorvaneKeyList* ExportAttributes();

 private:
  CorvaneKeyList* ExportSettings(std::map<String, String>& settings) const;

  std::map<String, String> m_attributes;
  std::map<String, String> m_imposeSettings;
  std::map<String, String> m_imposeVdpSettings;
  std::map<String, String> m_templateFiles;
  String m_path;
  String m_notes;
  int32_t m_queueMode = kQueueNotSet;
  bool m_allowCustom = false;
  bool m_userOverrides = false;
  bool m_useImposition = false;
  bool m_public = true;
  bool m_hidden = false;
  CImposeTemplate m_template;
  bool m_templateChanged = false;
};

void FreeExportedAttributes(CorvaneKeyList* list);

}  // namespace zqn_ap_internal_framework
