// Server presets: listing, reading their settings (the record readers and the
// splitter of a job's settings), saving, their imposition template files, and
// the device name of a logical printer.
#include <sys/stat.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "corvane/cxp10.h"
#include "platform/os/Folders.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "platform/os/Module.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const char* const kPreset = "preset";
const char* const kTemplateFile = "template file";
const char* const kDefaultTemplate = "DefTemplateOpt";

bool IsSizeKeyName(const String& key) {
  return key == "PageSize" || key == "ZQPrintSize" || key == "CustomPageSize" ||
         key == "CustomPrintSize";
}

// The canonical form of an existing path (symbolic links resolved), or empty.
String CanonicalPath(const String& path) {
  std::string narrow = LocalPathText(path);
  if (narrow.empty()) return String();
  char* resolved = realpath(narrow.c_str(), nullptr);
  if (!resolved) return String();
  String out = LocalPathFromText(resolved);
  std::free(resolved);
  return out;
}
}  // namespace

bool CComm_Corvane::IsImposeKey(const String& key) {
  return key.StartsWith("ZQImp") || key == "ImposeFile.JobFile" || key == "TmplDispName" ||
         key == "ZQBackCover" || key == "ZQCreepDir" || key == "ZQGangupStyle" ||
         key == "ZQFrontCover";
}

bool CComm_Corvane::IsSizeKey(const String& key) { return IsSizeKeyName(key); }

void CComm_Corvane::AlignPrintSizes(StringPairList& sizes) {
  String page = FindPairValue(sizes, "PageSize");
  if (!page.empty()) {
    if (page == "CustomPageSize0") page = "CustomPrintSize";
    SetPairValue(sizes, StringPair("ZQPrintSize", page));
  }
  String custom = FindPairValue(sizes, "CustomPageSize");
  if (!custom.empty()) SetPairValue(sizes, StringPair("CustomPrintSize", custom));
}

void CComm_Corvane::SplitImposeSettings(const StringPairList& pairs, StringPairList& job,
                                        StringPairList& impose) {
  StringPairList sizes;
  for (const StringPair& p : pairs) {
    if (IsImposeKey(p.key)) continue;
    job.push_back(p);
    if (IsSizeKeyName(p.key)) sizes.push_back(p);
  }
  AlignPrintSizes(sizes);
  impose.insert(impose.end(), sizes.begin(), sizes.end());
  for (const StringPair& p : pairs)
    if (IsImposeKey(p.key)) impose.push_back(p);
}

String CComm_Corvane::PresetJobValue(CServerTicket& t, const char* key, const char* value) {
  if (t.IsUtf8Attribute(key)) return FromUtf8(value);
  if (IsColourProfileKey(key)) return IccNameFromServerText(value, t.ServerConverter());
  String keyText = FromSystemText(key);
  if (IsSpdSizeNameKey(keyText) || ValueCarriesNames(keyText, FromUtf8(value)))
    return FromUtf8(value);
  return StringFromServerText(value, t.ServerConverter());
}

void CComm_Corvane::ReadPresetRecord(CServerTicket& t, const CorvaneKeyList* record,
                                     StringPairList& job, StringPairList* flaggedJob,
                                     StringPairList& impose, StringPairList* flaggedImpose,
                                     StringPairList& others) {
  if (!record || record->count <= 0) return;
  bool byFlag = flaggedJob != nullptr;
  for (int32_t i = 0; i < record->count; ++i) {
    const char* rawName = record->names ? record->names[i] : nullptr;
    const char* rawValue = record->values ? record->values[i] : nullptr;
    String entry = FromSystemText(rawName);
    const CorvaneKeyList* sub = record->children ? record->children[i] : nullptr;
    if (entry == "jobsettings" || entry == "imposesettings") {
      bool isJob = entry == "jobsettings";
      for (int32_t k = 0; sub && k < sub->count; ++k) {
        const char* key = sub->names ? sub->names[k] : nullptr;
        const char* value = sub->values ? sub->values[k] : nullptr;
        if (!key) continue;
        bool flagged = byFlag && sub->flags && sub->flags[k] != 0;
        if (isJob) {
          StringPair pair(FromUtf8(key), PresetJobValue(t, key, value));
          (flagged ? *flaggedJob : job).push_back(pair);
        } else {
          String v = !byFlag && t.IsUtf8Attribute(key) ? FromUtf8(value) : FromSystemText(value);
          (flagged ? *flaggedImpose : impose).emplace_back(FromSystemText(key), v);
        }
      }
      continue;
    }
    others.emplace_back(entry, FromSystemText(rawValue));
  }
}

void CComm_Corvane::ReadPresetSettings(CServerTicket& t, const String& /*name*/,
                                       StringPairList& job, StringPairList& impose,
                                       StringPairList& others, const CorvaneKeyList* record) {
  ReadPresetRecord(t, record, job, nullptr, impose, nullptr, others);
}

void CComm_Corvane::ReadPresetSettingsByFlag(CServerTicket& t, const String& /*name*/,
                                             StringPairList& job, StringPairList& flaggedJob,
                                             StringPairList& impose,
                                             StringPairList& flaggedImpose,
                                             StringPairList& others,
                                             const CorvaneKeyList* record) {
  ReadPresetRecord(t, record, job, &flaggedJob, impose, &flaggedImpose, others);
}

// ---------------------------------------------------------------------------
// Template files: only files inside an imposition-template folder go out

void CComm_Corvane::SetImposeTemplateFolders(const std::vector<String>& folders) {
  std::lock_guard<std::mutex> lock(m_templateLock);
  m_templateFolders = folders;
  m_templateFoldersSet = true;
}

std::vector<String> CComm_Corvane::ImposeTemplateFolders() const {
  std::lock_guard<std::mutex> lock(m_templateLock);
  if (m_templateFoldersSet) return m_templateFolders;
  // The library's own template folder and the user's preset-template folder.
  String library = qvos::ModuleFolderOf(reinterpret_cast<const void*>(&CanonicalPath));
  std::vector<String> folders;
  if (!library.empty()) folders.push_back(library + "/Impose3/template");
  if (!qvos::RoamingFolder().empty()) folders.push_back(qvos::RoamingFolder() + "/ImposePresetTemplates");
  return folders;
}

int CComm_Corvane::CheckTemplateFile(const String& path, std::string& narrow) const {
  String file = CanonicalPath(path);
  struct stat info;
  if (file.empty() || stat(LocalPathText(file).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return AP_ERROR_FILESYSTEM;
  for (const String& folder : ImposeTemplateFolders()) {
    String root = CanonicalPath(folder);
    if (root.empty()) continue;
    if (!root.EndsWith("/")) root += "/";
    if (file.StartsWith(root)) {
      narrow = LocalPathText(file);
      return AP_OK;
    }
  }
  return AP_ERROR_FILESYSTEM;
}

// ---------------------------------------------------------------------------
// Presets

int CComm_Corvane::BlockGetServerPresets(const String& name, std::vector<String>& names,
                                         int device) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  CClientRecord search;
  search.Add("is public?", "yes");
  if (device != 0) search.Add("device index", std::to_string(device));
  char** found = nullptr;
  CorvaneKeyList** records = nullptr;
  int32_t count = 0;
  int result = RESMAN_getResourcesWithSelectedAttributes(session.Get(), kPreset, search.Get(), &found,
                                                         &records, &count, 0);
  if (result != 0) {
    wxLogError("RESMAN_getResourcesWithSelectedAttributes failed");
    count = 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    if (found && found[i]) names.push_back(FromUtf8(found[i]));
    if (found) corvane_free(found[i]);
    if (records && records[i]) freeCorvaneAttributes(records[i]);
  }
  corvane_free(found);
  corvane_free(records);
  return result;
}

int CComm_Corvane::ReadServerPreset(const String& name, const String& preset, StringPairList& job,
                                    StringPairList* flaggedJob, StringPairList& impose,
                                    StringPairList* flaggedImpose, StringPairList& others) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  CorvaneKeyList* record = nullptr;
  std::string presetName = ToUtf8(preset);
  int result = RESMAN_getResourceSettings(session.Get(), kPreset, presetName.c_str(), &record, 0);
  if (result == 0 && record) {
    if (flaggedJob && flaggedImpose)
      ReadPresetSettingsByFlag(*t, name, job, *flaggedJob, impose, *flaggedImpose, others, record);
    else
      ReadPresetSettings(*t, name, job, impose, others, record);
  }
  if (record) freeCorvaneAttributes(record);
  return result;
}

int CComm_Corvane::BlockGetServerPresetSettings(const String& name, const String& preset,
                                                StringPairList& job, StringPairList& impose,
                                                StringPairList& others) {
  return ReadServerPreset(name, preset, job, nullptr, impose, nullptr, others);
}

int CComm_Corvane::BlockGetServerPresetSettings(const String& name, const String& preset,
                                                StringPairList& job, StringPairList& flaggedJob,
                                                StringPairList& impose,
                                                StringPairList& flaggedImpose,
                                                StringPairList& others) {
  return ReadServerPreset(name, preset, job, &flaggedJob, impose, &flaggedImpose, others);
}

int CComm_Corvane::DownloadPresetTemplate(const String& name, const String& preset,
                                          const String& localPath) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string presetName = ToUtf8(preset), local = LocalPathText(localPath);
  return RESMAN_getFileEx(session.Get(), kPreset, presetName.c_str(), local.c_str(), 1,
                          kTemplateFile, 0);
}

String CComm_Corvane::FindLogicalPrinterName(const String& name, const String& index) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return String();
  CorvaneSession session{};
  if (LP_openSession(t->Connection(), &session, nullptr, 0) != 0) return String();
  int32_t n = 0;
  LP_getNumLogicalPrinters(&session, &n, 0);
  CorvaneKeyList** lists = nullptr;
  char** names = nullptr;
  int32_t count = 0;
  String found;
  bool matched = false;
  if (LP_getLogicalPrinterAttributesList(&session, &lists, &names, &count, 0) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      const CorvaneKeyList* a = lists ? lists[i] : nullptr;
      String device;
      for (int32_t k = 0; !matched && a && k < a->count; ++k) {
        String key = FromSystemText(a->names ? a->names[k] : nullptr);
        String value = FromSystemText(a->values ? a->values[k] : nullptr);
        if (key.CmpNoCase("device name") == 0) device = value;
        if (key.CmpNoCase("device index") == 0 && value.CmpNoCase(index) == 0) {
          found = device;
          matched = true;
        }
      }
      if (lists && lists[i]) freeCorvaneAttributes(lists[i]);
    }
    corvane_free(lists);
    if (names) freeStringList(names, count);
  }
  LP_closeSession(&session, 0);
  return found;
}

int CComm_Corvane::SaveServerPreset(const String& name, const String& preset,
                                    const StringPairList& settings, int device) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  StringPairList job, impose;
  SplitImposeSettings(settings, job, impose);

  CClientRecord record;
  record.Add("resman description", "");
  CClientRecord* jobRecord = job.empty() ? nullptr : &record.AddNested("jobsettings", "");
  if (job.empty()) record.Add("jobsettings", "");
  std::size_t imposeEntry = record.Size();
  CClientRecord* imposeRecord = impose.empty() ? nullptr : &record.AddNested("imposesettings", "");
  if (impose.empty()) record.Add("imposesettings", "");
  record.Add("is public?", "yes");
  record.Add("is editable?", "yes");
  record.Add("is removable?", "yes");
  if (device != 0) {
    record.Add("device index", std::to_string(device));
    String printer = FindLogicalPrinterName(name, IntToString(device));
    if (printer.empty()) record.AddWithoutValue("device name");
    else record.Add("device name", ToUtf8(printer));
  }
  for (const StringPair& p : job) {
    std::string key = ToUtf8(p.key);
    bool utf8 = !IsColourProfileKey(key.c_str()) ||
                (!p.value.empty() && p.value.Find(wxUniChar(0xFEFF)) != wxNOT_FOUND);
    jobRecord->Add(key, utf8 ? ToUtf8(p.value) : ToSystemText(p.value));
  }
  String templatePath;
  bool hasTemplate = false;
  for (const StringPair& p : impose) {
    imposeRecord->Add(ToUtf8(p.key), ToUtf8(p.value));
    if (!hasTemplate && p.key == "ZQImposeTemplate" && !p.value.empty() &&
        p.value != kDefaultTemplate) {
      templatePath = p.value;
      hasTemplate = true;
      record.SetValue(imposeEntry, "1");
    }
  }

  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string presetName = ToUtf8(preset);
  // A template file that may not go out refuses the save before anything is written.
  std::string local;
  if (hasTemplate) {
    int check = CheckTemplateFile(templatePath, local);
    if (check != 0) return check;
  }
  int result = RESMAN_createResource(session.Get(), kPreset, presetName.c_str(), record.Get(), 0);
  if (result == CORVANE_E_EXISTS) {
    StringPairList oldJob, oldImpose, oldOthers;
    {
      CResourceSession second(t->Connection());
      CorvaneKeyList* existing = nullptr;
      if (second.Result() == 0 &&
          RESMAN_getResourceSettings(second.Get(), kPreset, presetName.c_str(), &existing, 0) ==
              0 &&
          existing)
        ReadPresetSettings(*t, name, oldJob, oldImpose, oldOthers, existing);
      if (existing) freeCorvaneAttributes(existing);
    }
    String oldTemplate = FindPairValue(oldImpose, "ZQImposeTemplate");
    result = RESMAN_editResourceSettings(session.Get(), kPreset, presetName.c_str(), record.Get(),
                                         0);
    int files = UpdatePresetTemplateFile(name, preset, templatePath, oldTemplate);
    if (result == 0) result = files;
    return result;
  }
  if (result == 0 && hasTemplate) {
    uint64_t fileId = 0;
    result = RESMAN_addFileEx(session.Get(), kPreset, presetName.c_str(), local.c_str(), 1,
                              kTemplateFile, &fileId, 0);
  }
  return result;
}

int CComm_Corvane::UpdatePresetTemplateFile(const String& name, const String& preset,
                                            const String& newTemplate,
                                            const String& oldTemplate) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string presetName = ToUtf8(preset);
  bool oldIsFile = !oldTemplate.empty() && oldTemplate != kDefaultTemplate;
  if (newTemplate == oldTemplate) return AP_OK;
  if (newTemplate.empty()) {
    return oldIsFile ? RESMAN_deleteFile(session.Get(), kPreset, presetName.c_str(), kTemplateFile, 0)
                     : AP_OK;
  }
  if (newTemplate == kDefaultTemplate) {
    return !oldTemplate.empty()
               ? RESMAN_deleteFile(session.Get(), kPreset, presetName.c_str(), kTemplateFile, 0)
               : AP_OK;
  }
  std::string local;
  int check = CheckTemplateFile(newTemplate, local);
  if (check != 0) return check;
  if (oldIsFile)
    return RESMAN_updateFileEx(session.Get(), kPreset, presetName.c_str(), kTemplateFile, 1,
                               local.c_str(), 0);
  uint64_t fileId = 0;
  return RESMAN_addFileEx(session.Get(), kPreset, presetName.c_str(), local.c_str(), 1,
                          kTemplateFile, &fileId, 0);
}

int CComm_Corvane::AddPresetTemplateFile(const String& name, const String& preset,
                                         const String& localPath) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string local;
  int check = CheckTemplateFile(localPath, local);
  if (check != 0) return check;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string presetName = ToUtf8(preset);
  uint64_t fileId = 0;
  return RESMAN_addFileEx(session.Get(), kPreset, presetName.c_str(), local.c_str(), 1,
                          kTemplateFile, &fileId, 0);
}

}  // namespace zqn_ap_internal_framework
