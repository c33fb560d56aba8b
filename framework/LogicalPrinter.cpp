/*
 * Holds a logical printer's settings both as typed members and as a map of texts, and converts
 * them from and to the client library's key lists. LoadAttributes decodes a list through
 * CLPAttributeList, sets the members and fills m_attributes and the two imposition maps;
 * ExportAttributes turns the maps back into a new list, which the caller frees with
 * FreeExportedAttributes. The typed setters write a member together with its map entry to keep the
 * two in step. SetTemplate records the template files, whose number later decides which template
 * word ExportSettings adds.
 */
#include "framework/LogicalPrinter.h"

#include <cstring>

#include <wx/intl.h>

#include "framework/ApplicationProcessor.h"
#include "framework/KeyList.h"
#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

namespace {

String FromCodePage(const char* text) {
  return text ? String(qvtext::FromSystemCodePage(text)) : String();
}

bool IsYes(const String& value) { return CmpNoCaseChars(value, L"yes") == 0; }

const char* YesNo(bool flag) { return flag ? "yes" : "no"; }

// The system code page as a converter, for values without a byte-order mark.
class SystemCodePageConv : public wxMBConv {
 public:
  // With a null dst this only reports the length needed, so callers can size a buffer first. The
  // terminator is counted only when srcLen is wxNO_LEN: "abc" then gives 4, but 3 when its length
  // is passed.
  size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                 size_t srcLen = wxNO_LEN) const override {
    std::string bytes = srcLen == wxNO_LEN ? std::string(src) : std::string(src, srcLen);
    wxString text;
    if (!qvtext::DecodeCodePage(bytes, qvtext::SystemCodePage(), text)) return wxCONV_FAILED;
    std::wstring w = text.ToStdWstring();
    if (srcLen == wxNO_LEN) w.push_back(L'\0');
    if (dst) {
      // A short buffer fails as a whole; nothing is written to it in part.
      if (dstLen < w.size()) return wxCONV_FAILED;
      std::memcpy(dst, w.data(), w.size() * sizeof(wchar_t));
    }
    return w.size();
  }
  // Mirrors ToWChar, but lengths here are in bytes, so a character that the code page encodes in
  // two bytes counts twice.
  size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                   size_t srcLen = wxNO_LEN) const override {
    wxString text = srcLen == wxNO_LEN ? wxString(src) : wxString(src, srcLen);
    std::string bytes;
    if (!qvtext::EncodeCodePage(text, qvtext::SystemCodePage(), bytes)) return wxCONV_FAILED;
    if (srcLen == wxNO_LEN) bytes.push_back('\0');
    if (dst) {
      if (dstLen < bytes.size()) return wxCONV_FAILED;
      std::memcpy(dst, bytes.data(), bytes.size());
    }
    return bytes.size();
  }
  wxMBConv* Clone() const override { return new SystemCodePageConv(); }
};

const SystemCodePageConv& SystemConv() {
  // Built on the first call and kept until the program ends, so the reference can be passed around
  // freely.
  static const SystemCodePageConv conv;
  return conv;
}

}  // namespace

// Decodes keys from the system code page and values through the given converter. A null key
// becomes an entry with an empty key instead of being skipped, so entry i matches item i of the
// list until FindOrAdd appends more.
CLPAttributeList::CLPAttributeList(const CorvaneKeyList* list, const wxMBConv& converter,
                                   const String& serverName) {
  if (!list || list->count <= 0 || !list->names) return;
  IServerSession* session = nullptr;
  if (!serverName.empty()) {
    CProcessSingleton<CApplicationProcessor>::Use processor;  // never made here
    if (processor) session = processor->FindServerSession(serverName);
  }
  for (int32_t i = 0; i < list->count; ++i) {
    const char* key = list->names[i];
    const char* value = list->values ? list->values[i] : nullptr;
    Entry e;
    e.key = FromCodePage(key);
    if (!value) {
      // Must come before the other branches, which read the value as a C string.
      e.value = String();
    } else if (session && key && session->IsUtf8Key(key)) {
      // Keys that the session reports as UTF-8 bypass the converter. Without a server name there
      // is no session, and every non-null value goes through the converter.
      e.value = String(std::string(value));
    } else {
      e.value = String::FromNarrow(value, std::strlen(value), converter);
    }
    e.selected = list->flags ? list->flags[i] != 0 : false;
    entries.push_back(e);
  }
}

CLPAttributeList::~CLPAttributeList() { FreeArrays(); }

// Frees the key and value texts but just the array of nested pointers, since ToArrays leaves those
// pointers null. The reset at the end lets the destructor run after an earlier call without
// freeing twice.
void CLPAttributeList::FreeArrays() {
  for (int32_t i = 0; i < m_arrays.size; ++i) {
    if (m_arrays.keys) delete[] m_arrays.keys[i];
    if (m_arrays.values) delete[] m_arrays.values[i];
  }
  delete[] m_arrays.keys;
  delete[] m_arrays.values;
  delete[] m_arrays.flags;
  delete[] m_arrays.nested;
  m_arrays = Arrays();
}

// An exact, case-sensitive search; with duplicate keys the first entry wins.
int CLPAttributeList::IndexOf(const String& key) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].key == key) return static_cast<int>(i);
  return -1;
}

// The reference is into a vector, so a later call that appends an entry can invalidate it. Copy
// the value out or finish with it first.
CLPAttributeList::Entry& CLPAttributeList::FindOrAdd(const String& key) {
  int i = IndexOf(key);
  if (i >= 0) return entries[static_cast<std::size_t>(i)];
  Entry e;
  e.key = key;
  entries.push_back(e);
  return entries.back();
}

void CLPAttributeList::SetValue(const String& key, const String& value, bool selected) {
  Entry& e = FindOrAdd(key);
  e.value = value;
  e.selected = selected;
}

void CLPAttributeList::SetNumber(const String& key, int32_t number, bool selected) {
  SetValue(key, IntToString(number), selected);
}

// The arrays belong to this object and are reused by later calls. Each call frees and rewrites the
// texts, so pointers taken from an earlier result must not be kept.
const CLPAttributeList::Arrays& CLPAttributeList::ToArrays() {
  int32_t n = static_cast<int32_t>(entries.size());
  if (n > m_arrays.size) {
    FreeArrays();
    m_arrays.keys = new char*[n]();
    m_arrays.values = new char*[n]();
    m_arrays.flags = new unsigned char[n]();
    m_arrays.nested = new CorvaneKeyList*[n]();
    m_arrays.size = n;
  }
  for (int32_t i = 0; i < n; ++i) {
    // Slots are null after allocation, and delete[] accepts null, so the first fill needs no
    // special case.
    delete[] m_arrays.keys[i];
    delete[] m_arrays.values[i];
    m_arrays.keys[i] = nullptr;
    m_arrays.values[i] = nullptr;
    DuplicateToCharArray(&m_arrays.keys[i], qvtext::ToSystemCodePage(entries[i].key));
    if (!entries[i].noValue)
      DuplicateToCharArray(&m_arrays.values[i], qvtext::ToSystemCodePage(entries[i].value));
    m_arrays.flags[i] = entries[i].selected ? 1 : 0;
  }
  return m_arrays;
}

CImposeTemplate& CImposeTemplate::operator=(const CImposeTemplate& other) {
  flag = other.flag;
  useTemplate = other.useTemplate;
  displayName = other.displayName;
  templateFilePath = other.templateFilePath;
  secondFilePath = other.secondFilePath;
  return *this;
}

// The flag setters are called so that m_attributes starts with their "yes" or "no" texts. Path,
// queue mode and hidden state go into the members alone; their map entries appear once a setter or
// a load writes them.
CLogicalPrinter::CLogicalPrinter(const String& path, int32_t queueMode, bool hidden)
    : m_path(path), m_queueMode(queueMode), m_hidden(hidden) {
  SetAllowCustom(false);
  SetUserOverrides(false);
  SetUseImposition(false);
  SetPublic(true);
  m_templateChanged = false;
}

CLogicalPrinter::CLogicalPrinter(const CLogicalPrinter& other) : m_queueMode(kQueueNotSet) {
  Assign(other);
}

// Sets the typed members first, then copies list entries into m_attributes without replacing
// existing ones. The order matters: a listed "YES" for AllowCustom sets the flag, the setter
// stores "yes", and the later copy leaves that spelling alone.
void CLogicalPrinter::LoadAttributes(const CorvaneKeyList* list, bool mergeSelected) {
  CLPAttributeList attrs(list, SystemConv(), String());
  // An unrecognized queue word leaves the mode at kQueueNotSet, because no setter runs for it.
  m_queueMode = kQueueNotSet;
  String queue = attrs.FindOrAdd("LP queue name").value;
  if (queue == "print")
    SetQueueMode(kQueuePrint);
  else if (queue == "hold")
    SetQueueMode(kQueueHold);
  else if (queue == "print and hold")
    SetQueueMode(kQueuePrintAndHold);
  else if (queue == "process and hold")
    SetQueueMode(kQueueProcessAndHold);
  m_hidden = IsYes(attrs.FindOrAdd("LP hidden").value);
  m_notes = attrs.FindOrAdd("lp notes1").value;
  SetAllowCustom(IsYes(attrs.FindOrAdd("AllowCustom").value));
  SetUserOverrides(IsYes(attrs.FindOrAdd("UserOverrides").value));
  SetUseImposition(IsYes(attrs.FindOrAdd("UseImposition").value));
  SetPublic(IsYes(attrs.FindOrAdd("LP public").value));

  // In this mode, unselected entries stay out of m_attributes, apart from the first key starting
  // with "Custom". That one is added when the map holds the translated "PageSize" key: of
  // unselected CustomA and CustomB, in that order, just CustomA gets in.
  if (mergeSelected) {
    std::vector<std::size_t> customs;
    for (std::size_t i = 0; i < attrs.entries.size(); ++i) {
      const CLPAttributeList::Entry& e = attrs.entries[i];
      if (e.selected && !m_attributes.count(e.key)) m_attributes[e.key] = e.value;
      if (e.key.StartsWith("Custom")) customs.push_back(i);
    }
    String pageSize = wxGetTranslation("PageSize");
    if (m_attributes.count(pageSize) && !customs.empty()) {
      const CLPAttributeList::Entry& e = attrs.entries[customs.front()];
      if (!m_attributes.count(e.key)) m_attributes[e.key] = e.value;
    }
  } else {
    // The first of several entries with the same key wins, since later ones find it present.
    for (const CLPAttributeList::Entry& e : attrs.entries)
      if (!m_attributes.count(e.key)) m_attributes[e.key] = e.value;
  }

  // Goes back to the raw list because CLPAttributeList does not carry child lists over. A matching
  // key with a null child empties its settings map, while a list without that key leaves the map
  // as it was.
  if (!list || list->count <= 0 || !list->names) return;
  for (int32_t i = 0; i < list->count; ++i) {
    String key = FromCodePage(list->names[i]);
    const CorvaneKeyList* nested = list->children ? list->children[i] : nullptr;
    if (key == "impose info")
      LoadSettingsList(nested, m_imposeSettings);
    else if (key == "impose info vdp")
      LoadSettingsList(nested, m_imposeVdpSettings);
  }
}

// Replaces the whole target map; here the last of several equal keys wins. Both imposition lists
// write the display name into m_template, so the one read later decides it.
void CLogicalPrinter::LoadSettingsList(const CorvaneKeyList* list,
                                       std::map<String, String>& target) {
  CLPAttributeList attrs(list, SystemConv(), String());
  target.clear();
  for (const CLPAttributeList::Entry& e : attrs.entries) {
    if (e.key == "TmplDispName") m_template.displayName = e.value;
    target[e.key] = e.value;
  }
}

// An entry in the settings map overrides the template's own flag, even when it says "no"; the flag
// counts only when there is no entry.
bool CLogicalPrinter::UsesTemplate() const {
  auto it = m_imposeSettings.find("UseTemplate");
  if (it != m_imposeSettings.end()) return IsYes(it->second);
  return m_template.useTemplate;
}

// Any value other than the word ZQImpTemplateFile is returned unchanged. For that word the path is
// built from the printer's path: with m_path "q1" it is "/not-scsi0/lp/q1/ZQImpTemplateFile". The
// word is compared ignoring case.
String CLogicalPrinter::GetTemplateFilePath() const {
  auto it = m_imposeSettings.find("*ZQImpTemplateFile");
  if (it == m_imposeSettings.end()) return String();
  if (CmpNoCaseChars(it->second, L"ZQImpTemplateFile") != 0) return it->second;
  return "/not-scsi0/lp/" + m_path + "/" + "ZQImpTemplateFile";
}

// A mode outside the four cases is still stored, and its map entry becomes an empty text rather
// than being removed.
void CLogicalPrinter::SetQueueMode(int32_t mode) {
  m_queueMode = mode;
  const char* word = "";
  switch (mode) {
    case kQueueHold: word = "hold"; break;
    case kQueueProcessAndHold: word = "process and hold"; break;
    case kQueuePrint: word = "print"; break;
    case kQueuePrintAndHold: word = "print and hold"; break;
    default: break;
  }
  m_attributes["LP queue name"] = word;
}

// ExportAttributes reads this member to choose the flags of the exported entries, and takes the
// text from the map, so both must change together.
void CLogicalPrinter::SetAllowCustom(bool flag) {
  m_allowCustom = flag;
  m_attributes["AllowCustom"] = YesNo(flag);
}

void CLogicalPrinter::SetUserOverrides(bool flag) {
  m_userOverrides = flag;
  m_attributes["UserOverrides"] = YesNo(flag);
}

void CLogicalPrinter::SetUseImposition(bool flag) {
  m_useImposition = flag;
  m_attributes["UseImposition"] = YesNo(flag);
}

void CLogicalPrinter::SetPublic(bool flag) {
  m_public = flag;
  m_attributes["LP public"] = YesNo(flag);
}

void CLogicalPrinter::Unhide() {
  m_hidden = false;
  m_attributes["LP hidden"] = "no";
}

void CLogicalPrinter::SetPath(const String& path) {
  m_path = path;
  m_attributes["LP path"] = path;
}

void CLogicalPrinter::SetNotes(const String& notes) {
  m_notes = notes;
  m_attributes["lp notes1"] = notes;
}

// A missing key and an empty value look the same to the caller.
String CLogicalPrinter::GetAttribute(const String& key) const {
  auto it = m_attributes.find(key);
  return it == m_attributes.end() ? String() : it->second;
}

// Writes the map alone; typed members change through their own setters. Presence is checked first
// because operator[] would insert the key.
bool CLogicalPrinter::SetAttribute(const String& key, const String& value) {
  bool present = m_attributes.count(key) != 0;
  m_attributes[key] = value;
  return present;
}

// Existing keys are blanked, not erased: from {A=1, B=2}, lists that give A the value 5 leave A=5
// and an empty B, which ExportAttributes then sends with a null value.
void CLogicalPrinter::SetAttributesFromLists(const std::vector<String>& keys,
                                             const std::vector<String>& values) {
  for (auto& a : m_attributes) a.second.clear();
  if (keys.empty() || keys.size() != values.size()) return;
  for (std::size_t i = 0; i < keys.size(); ++i) m_attributes[keys[i]] = values[i];
}

void CLogicalPrinter::GetAttributeLists(std::vector<String>& keys,
                                        std::vector<String>& values) const {
  keys.clear();
  values.clear();
  for (const auto& a : m_attributes) {
    keys.push_back(a.first);
    values.push_back(a.second);
  }
}

// The settings map decides here, so without a "UseTemplate" entry the result is false whatever
// m_template says. The display name, in contrast, falls back to m_template.
void CLogicalPrinter::GetTemplate(CImposeTemplate& out) const {
  out = m_template;
  auto use = m_imposeSettings.find("UseTemplate");
  out.useTemplate = use != m_imposeSettings.end() && IsYes(use->second);
  auto name = m_imposeSettings.find("TmplDispName");
  if (name != m_imposeSettings.end()) out.displayName = name->second;
}

void CLogicalPrinter::SetTemplate(const CImposeTemplate& t) {
  // Keyed by path, so the same path given twice counts as one file. A template in use gives one
  // entry, while two different paths without a template give two; ExportSettings depends on that
  // count.
  std::map<String, String> files;
  if (!t.templateFilePath.empty())
    files[t.templateFilePath] = t.useTemplate ? "ZQImpTemplateFile" : "ImpFile";
  if (!t.useTemplate && !files.count(t.secondFilePath)) files[t.secondFilePath] = "ImpFile";
  m_templateFiles = files;
  m_imposeSettings["UseTemplate"] = YesNo(t.useTemplate);
  m_imposeVdpSettings["UseTemplate"] = YesNo(t.useTemplate);
  m_imposeSettings["TmplDispName"] = t.displayName;
  m_imposeVdpSettings["TmplDispName"] = t.displayName;
  m_template = t;
  m_templateChanged = true;
}

// Updates the name in all three places that hold it, but leaves m_templateChanged alone, unlike
// SetTemplate.
void CLogicalPrinter::SetTemplateDisplayName(const String& name) {
  m_template.displayName = name;
  m_imposeVdpSettings["TmplDispName"] = name;
  m_imposeSettings["TmplDispName"] = name;
}

// The maps must be copied before the setters run, because the setters then write the typed values
// over the copied texts. The copy therefore has entries such as "LP path" even when the source's
// map lacks them.
void CLogicalPrinter::Assign(const CLogicalPrinter& other) {
  m_template = other.m_template;
  m_templateChanged = other.m_templateChanged;
  m_attributes = other.m_attributes;
  m_imposeSettings = other.m_imposeSettings;
  m_imposeVdpSettings = other.m_imposeVdpSettings;
  m_templateFiles = other.m_templateFiles;
  m_hidden = other.m_hidden;
  SetPath(other.m_path);
  SetNotes(other.m_notes);
  SetQueueMode(other.m_queueMode);
  SetUseImposition(other.m_useImposition);
  SetUserOverrides(other.m_userOverrides);
  SetPublic(other.m_public);
  SetAllowCustom(other.m_allowCustom);
}

namespace {
// Allocates the same way as BuildKeyList, so FreeKeyList can release the result. Slots that a
// caller leaves unset stay null or 0.
CorvaneKeyList* NewKeyList(std::size_t n) {
  CorvaneKeyList* list = new CorvaneKeyList();
  std::memset(list, 0, sizeof *list);
  list->count = static_cast<int32_t>(n);
  if (n) {
    list->names = new char*[n]();
    list->values = new char*[n]();
    list->flags = new unsigned char[n]();
    list->children = new CorvaneKeyList*[n]();
  }
  return list;
}
}  // namespace

// Adds the template word to the caller's map itself, so it stays there after the export and
// GetTemplateFilePath sees it. One template file gives "ZQImpTemplateFile", two give "ImpFile",
// and an existing entry is left as it is. Empty settings give null, meaning no child list.
CorvaneKeyList* CLogicalPrinter::ExportSettings(std::map<String, String>& settings) const {
  if (m_templateFiles.size() == 1 && !settings.count("*ZQImpTemplateFile"))
    settings["*ZQImpTemplateFile"] = "ZQImpTemplateFile";
  else if (m_templateFiles.size() == 2 && !settings.count("*ZQImpTemplateFile"))
    settings["*ZQImpTemplateFile"] = "ImpFile";
  if (settings.empty()) return nullptr;
  CorvaneKeyList* list = NewKeyList(settings.size());
  std::size_t i = 0;
  for (const auto& s : settings) {
    DuplicateToCharArray(&list->names[i], qvtext::ToSystemCodePage(s.first));
    DuplicateToCharArray(&list->values[i], qvtext::ToSystemCodePage(s.second));
    ++i;
  }
  return list;
}

CorvaneKeyList* CLogicalPrinter::ExportAttributes() {
  // Both keys must exist before the list is sized, since their entries carry the child lists and
  // the arrays have exactly one slot per map entry.
  if (!m_attributes.count("impose info")) m_attributes["impose info"] = String();
  if (!m_attributes.count("impose info vdp")) m_attributes["impose info vdp"] = String();
  CorvaneKeyList* list = NewKeyList(m_attributes.size());
  std::size_t i = 0;
  for (const auto& a : m_attributes) {
    const String& key = a.first;
    DuplicateToCharArray(&list->names[i], qvtext::ToSystemCodePage(key));
    bool special = key == "impose info" || key == "impose info vdp" || key == "lp notes1";
    // Other empty attributes keep a null value and flag 0; these three are sent with an empty text
    // instead.
    if (!a.second.empty() || special) {
      DuplicateToCharArray(&list->values[i], qvtext::ToSystemCodePage(a.second));
      // With m_allowCustom false, "num copies" gets 0 and the other entries written here get 1;
      // with it true, they all get 0.
      list->flags[i] = (key == "num copies" || m_allowCustom) ? 0 : 1;
    }
    if (key == "impose info")
      list->children[i] = ExportSettings(m_imposeSettings);
    else if (key == "impose info vdp")
      list->children[i] = ExportSettings(m_imposeVdpSettings);
    ++i;
  }
  return list;
}

// Takes the pointer by value, so the caller's copy is not nulled and must not be used again.
void FreeExportedAttributes(CorvaneKeyList* list) { FreeKeyList(&list); }

}  // namespace zqn_ap_internal_framework
