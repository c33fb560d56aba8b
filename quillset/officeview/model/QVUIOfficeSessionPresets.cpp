// Applying, keeping and storing the office view's presets.
#include <algorithm>

#include <wx/filename.h>
#include <wx/log.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"

namespace {

const wchar_t kOfficeCaption[] = L"Tolva Brisk Driver";

// The label's translation looked up without its "&"; unchanged without one.
String TranslateOfficeLabel(const String& label) {
  String plain = label;
  plain.Replace(L"&", L"");
  const String translated = Translate(plain);
  return translated == plain ? label : translated;
}

// Exact comparison, case included; the ids are treated as plain keys here, unlike titles, which
// this class compares without regard to case.
bool HasId(const std::vector<String>& ids, const String& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// A preset never carries a secret: the credentials (ZQControlInfo::IsCredential)
// leave the settings before the preset set sees them.
std::vector<ZQOfficePresetSetting> QVUIOfficeSession::WithoutSecrets(
    const std::vector<ZQOfficePresetSetting>& settings) const {
  const ZQControlInfo* model = Model();
  // The caller's list is left as it is, and the settings that remain keep their order.
  // SaveAsPreset, UpdatePreset and MergeImportedPresets all hand their settings through here
  // before the preset set gets them, so a new way of storing settings has to do the same.
  std::vector<ZQOfficePresetSetting> out;
  for (const ZQOfficePresetSetting& s : settings)
    if (!ZQControlInfo::IsCredentialOf(model, s.key)) out.push_back(s);
  return out;
}

// Appends to out without clearing it. ResetToJobSettings relies on this, since its list already
// holds the page size keys.
void QVUIOfficeSession::GetUserAuthKeys(std::vector<String>& out) {
  for (const wchar_t* k : {L"*ZQUserAuthName", L"*ZQUserAuthPwd", L"*QVUserAuthWindows", L"*QVUserAuthGuest",
                           L"*ZQAllow3rdPartyUserAuth"})
    out.push_back(k);
}

// Applies the preset and then puts the additional settings back to the values they had before, so
// the preset decides them only where the old value now conflicts. A value still refused after
// ResolveConflicts is named in one prompt, and its key is appended to keys. The return value is
// the preset set's own answer; conflicts met while restoring do not change it.
int32_t QVUIOfficeSession::ApplyPreset(const String& id, std::vector<String>& keys, bool keepJobValues) {
  if (!m_pOffice) return kFailed;
  KeyValuePairList additional;
  ZQOfficeControlGroups groups;
  // These values have to be read first, because both the reset and the preset below may overwrite
  // them.
  GetAdditionalSettingGroups(groups);
  for (const auto& g : groups)
    for (const UIControl& c : g.second) {
      String value;
      GetValue(c.key, value);
      additional.push_back(StringPair(c.key, value));
    }
  // Without keepJobValues the preset starts from the host's job entry. The argument true spares
  // the sign-in and accounting values from that reset.
  if (!keepJobValues) ResetToJobSettings(true);
  uint8_t booklet = 0;
  const int32_t result = m_pOffice->GetPresets()->ApplyPreset(id, booklet, keepJobValues);
  // Has to follow the preset, because the adjustment reads the current page size and cover tray,
  // which the preset may just have set.
  if (booklet) AdjustBookletSettings();
  // Only a preset that exists is recorded as the selected one.
  if (m_pOffice->GetPresets()->FindPreset(id)) SetSelectedPresetId(id);

  String names;
  for (const StringPair& p : additional) {
    int32_t r = m_pOffice->SetOfficeValue(p.key, p.value);
    if (IsConflict(r)) {
      // With ask false no dialog opens. ResolveConflicts applies the resolutions of hidden
      // settings only if no shown setting conflicts, and then tries the value once more; the list
      // of resolutions is not needed here.
      KeyValuePairList dropped;
      r = ResolveConflicts(p.key, p.value, dropped, false);
    }
    // Only a conflict is reported to the user; a value that fails for another reason is passed
    // over like one that was set.
    if (!IsConflict(r)) continue;
    String name;
    GetKeyDisplayName(p.key, name);
    // Two refused settings named A and B give "A, B". This one string fills both places for the
    // option in the message, so the user gets a single prompt however many settings were refused.
    if (!names.empty()) names += L", ";
    names += name;
    keys.push_back(p.key);
  }
  if (!names.empty()) {
    String title;
    GetPresetTitle(id, true, title);
    const String message = wxString::Format(
        Translate(L"One or more options in the [%s] preset have caused a conflict with the %s option.\n"
                  L"The current %s setting will be reset to the default value."),
        static_cast<const wxString&>(title), static_cast<const wxString&>(names),
        static_cast<const wxString&>(names));
    qvos::ShowPrompt(message, kOfficeCaption, wxOK | wxICON_EXCLAMATION, MainWindow());
  }
  // Only this kind of host is notified from here, whereas SetValue notifies whatever the host's
  // kind is.
  if (m_pSession && m_pSession->GetUIManager() && m_pSession->GetUIManager()->GetKind() == kHostDorAZ)
    m_pSession->NotifyHost(1, KeyValuePairList());
  return result;
}

// Sets the job back to the host's entry, except for keys that keep their present value. The two
// page size keys are left alone in every case, the sign-in and accounting keys only with
// keepUserSettings. Without a model nothing happens.
void QVUIOfficeSession::ResetToJobSettings(bool keepUserSettings) {
  ZQControlInfo* model = Model();
  if (!model) return;
  KeyValuePairList list = GetHostJobEntry();
  std::vector<String> dropped = {L"*PageSize", ZQControlInfo::GetCustomPageSizeKey()};
  if (keepUserSettings) {
    GetUserAuthKeys(dropped);
    String title;
    std::vector<UIControl> accounting;
    GetAccountingControls(title, accounting);
    for (const UIControl& c : accounting) dropped.push_back(c.key);
  }
  // A key taken out of the list is not reset but simply not set, which is how its present value
  // survives. The kept pairs stay in the entry's order.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const StringPair& p) { return HasId(dropped, p.key); }),
             list.end());
  KeyValuePairList mixed;
  model->CollectSettings(list, mixed, false);
  m_pSession->SetKeyValueList(list, false, true);
  model->SetMixedMediaInUse(-1, false);
}

// Returns the recorded preset's id if that preset still exists; otherwise it applies the first
// preset and returns that one's id. So a call can change the job's settings. An empty string means
// there is no office model, the presets could not be listed, or there are none.
String QVUIOfficeSession::EnsureSelectedPreset() {
  std::vector<ZQOfficePreset*> all;
  if (!m_pOffice || GetAllPresets(all) != 0 || all.empty()) return String();
  String selected;
  GetUIStateText(ZQOfficeCtlInfo::kSelectedPresetId, selected);
  if (!selected.empty())
    for (const ZQOfficePreset* p : all)
      if (p->m_strId == selected) return selected;
  const String first = all.front()->m_strId;
  KeyValuePairList jobValues;
  if (m_pSession) m_pSession->GetJobSettings(0, jobValues);
  // Replaced as a whole before the preset is applied; without a session the list becomes empty.
  m_pOffice->m_vPreferredValues = jobValues;
  std::vector<String> scratch;
  // With no recorded id the last argument is true and the job's values are kept. A recorded id
  // that matches no preset any more gives false, so ApplyPreset resets the job first. The keys in
  // conflict are not passed on, though the user still sees the prompt.
  ApplyPreset(first, scratch, selected.empty());
  return first;
}

// Creates the preset, stores the custom presets, then looks the preset up by title to learn its
// id, select it and add it to the order. Returns an empty id if creation fails. The answer does
// not tell whether the file was written.
String QVUIOfficeSession::SaveAsPreset(const String& title, const String& description,
                                       const std::vector<ZQOfficePresetSetting>& settings, bool allowDuplicate,
                                       int32_t origin) {
  String id;
  if (!m_pOffice) return id;
  int32_t o = origin;
  if (m_pOffice->GetPresets()->CreatePreset(title, description, WithoutSecrets(settings), allowDuplicate, o, String(),
                                            String()) != 0)
    return id;
  SaveCustomPresets();
  std::vector<ZQOfficePreset*> all;
  GetAllPresets(all);
  for (const ZQOfficePreset* p : all)
    if (p->m_strTitle.CmpNoCase(title) == 0) {
      id = p->m_strId;
      SetSelectedPresetId(id);
      break;
    }
  if (!id.empty()) {
    std::vector<String> order;
    GetPresetOrder(order);
    // An order of a, b becomes a, b, c for the new id c, and an id already listed is not added
    // twice. An empty order stays empty rather than starting with this one preset.
    if (!order.empty() && !HasId(order, id)) order.push_back(id);
    m_pOffice->GetPresets()->SetPresetOrder(order);
    SavePresetOrder();
  }
  return id;
}

// The file is written only after the set has accepted the change; otherwise the set's code is
// returned and the file stays as it was.
int32_t QVUIOfficeSession::UpdatePreset(const String& id, const String& description,
                                        const std::vector<ZQOfficePresetSetting>& settings) {
  if (!m_pOffice) return kFailed;
  const int32_t r = m_pOffice->GetPresets()->UpdatePreset(id, description, WithoutSecrets(settings));
  return r == 0 ? SaveCustomPresets() : r;
}

// Touches neither the recorded selection nor the order, as both hold ids and not titles.
// PresetTitleExists lets a caller check the new title beforehand.
int32_t QVUIOfficeSession::RenamePreset(const String& id, const String& title) {
  if (!m_pOffice) return kFailed;
  const int32_t r = m_pOffice->GetPresets()->RenamePreset(id, title);
  return r == 0 ? SaveCustomPresets() : r;
}

int32_t QVUIOfficeSession::DeletePreset(const String& id) {
  if (!m_pOffice) return kFailed;
  int32_t r = m_pOffice->GetPresets()->DeletePreset(id);
  if (r == 0) {
    r = SaveCustomPresets();
    // Done after a successful deletion even if saving the presets failed; r still reports that
    // failure.
    UpdatePresetOrder(id, true);
  }
  // If the recorded preset is no longer in the set, this call applies the first one left, so
  // deleting a preset can change the job's settings.
  if (EnsureSelectedPreset() == id) SetSelectedPresetId(String());
  return r;
}

// Ignores case, so "Draft" is taken when "DRAFT" exists. A list that cannot be read answers false,
// just as a free title does.
bool QVUIOfficeSession::PresetTitleExists(const String& title) const {
  std::vector<ZQOfficePreset*> all;
  if (!m_pOffice || GetAllPresets(all) != 0) return false;
  for (const ZQOfficePreset* p : all)
    if (p->m_strTitle.CmpNoCase(title) == 0) return true;
  return false;
}

int32_t QVUIOfficeSession::ReadPresetsFile(const String& path, std::vector<ZQBriskPresetTile>& records) {
  return m_pOffice ? m_pOffice->ReadPresetsFile(path, records) : kFailed;
}

// Reads all records before anything is changed, so an unreadable file leaves the presets alone.
// After the merge it saves, removes what the constraints forbid and saves again if needed. The
// result is that of the last save.
int32_t QVUIOfficeSession::ImportPresets(wxWindow* parent, const String& path) {
  if (!m_pOffice) return kFailed;
  std::vector<ZQBriskPresetTile> records;
  const int32_t read = ReadPresetsFile(path, records);
  if (read != 0) return read;
  // The custom presets before the import: only the ones it brought in or
  // replaced may be dropped for a constraint in force.
  std::vector<ZQOfficePreset*> before;
  GetCustomPresets(before);
  std::vector<std::pair<String, std::vector<ZQOfficePresetSetting>>> kept;
  // Copies of the ids and settings are kept, since the merge can change the very presets these
  // pointers lead to.
  for (const ZQOfficePreset* p : before) kept.push_back(std::make_pair(p->m_strId, p->m_vSettings));
  MergeImportedPresets(parent, records);
  // The merge saves only when it replaces a preset; newly created ones reach the file through this
  // call.
  int32_t result = SaveCustomPresets();
  std::vector<ZQOfficePreset*> custom;
  GetCustomPresets(custom);
  std::vector<String> invalid;
  for (const ZQOfficePreset* p : custom) {
    auto old = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == p->m_strId; });
    // A preset with the same id and equal settings was not touched by the import and stays, even
    // if it holds a constrained setting. One with a new id or changed settings goes on to the
    // check.
    if (old != kept.end() && old->second == p->m_vSettings) continue;
    std::vector<StringPair> pairs;
    for (const ZQOfficePresetSetting& s : p->m_vSettings) pairs.push_back(StringPair(s.key, s.value));
    if (m_pOffice->HasConstrainedSetting(pairs)) invalid.push_back(p->m_strId);
  }
  // The ids are collected first and the presets deleted afterwards, because deleting inside the
  // loop above could invalidate the pointers it walks over.
  for (const String& id : invalid) m_pOffice->GetPresets()->DeletePreset(id);
  // What was dropped from the set leaves the file too, so the file and the
  // set agree.
  if (!invalid.empty() && result == 0) result = SaveCustomPresets();
  // The order is written again only where an order file exists already; this step does not create
  // one.
  if (m_pSession && m_pSession->GetResourceManager() &&
      wxFileName::FileExists(m_pSession->GetResourceManager()->GetBriskPresetsOrderPath())) {
    std::vector<String> order;
    GetPresetOrder(order);
    SetPresetOrder(order);
  }
  return result;
}

// Tries to create a preset for each record. Where the title is taken, the user decides whether the
// existing preset gets the record's description and settings.
void QVUIOfficeSession::MergeImportedPresets(wxWindow* parent, const std::vector<ZQBriskPresetTile>& records) {
  if (!m_pOffice) return;
  // Silences the toolkit's log messages for as long as this object lives, which is until the
  // function returns.
  wxLogNull quiet;
  bool ask = true, replaceAll = false, lastReplace = false;
  for (const ZQBriskPresetTile& record : records) {
    int32_t origin = ZQOfficePresetInfo::ParseOrigin(record.type);
    const std::vector<ZQOfficePresetSetting> settings = WithoutSecrets(record.settings);
    const int32_t r = m_pOffice->GetPresets()->CreatePreset(record.title, record.description, settings, false, origin,
                                                            String(), String());
    if (r != kTitleExists) continue;
    bool replace = false;
    if (ask) {
      bool applyToAll = false;
      const String text = wxString::Format(TranslateOfficeLabel(L"The preset \"%s\" already exists."),
                                           static_cast<const wxString&>(record.title));
      const int answer = officeview::Dialogs().ShowPresetsWarning(parent, kOfficeCaption, text, applyToAll);
      // Cancel stops the merge without undoing it: presets created or replaced for earlier records
      // stay, and ImportPresets goes on to save them.
      if (answer == officeview::kAnswerCancel) break;
      if (answer == officeview::kAnswerYes) {
        replace = true;
        replaceAll = applyToAll;
        ask = !applyToAll;
      } else if (answer == officeview::kAnswerNo) {
        replaceAll = false;
        ask = !applyToAll;
      }
      lastReplace = replace;
    } else {
      // Reached only after an answer given for all. With three clashing records, Yes for all on
      // the first replaces the other two without asking, and No for all skips them.
      replace = replaceAll || lastReplace;
    }
    if (!replace) continue;
    String id;
    // The title serves only to find the preset, which is then updated under the id it already has.
    if (GetPresetIdByTitle(record.title, id) == 0 && !id.empty() &&
        m_pOffice->GetPresets()->UpdatePreset(id, record.description, settings) == 0)
      SaveCustomPresets();
  }
}

int32_t QVUIOfficeSession::ExportPresets(const String& path) const {
  return m_pOffice ? m_pOffice->GetPresets()->ExportCustomPresets(path) : kFailed;
}

// Without an office model out is left as it came, so callers pass an empty list and read that as
// no order.
void QVUIOfficeSession::GetPresetOrder(std::vector<String>& out) const {
  if (m_pOffice) m_pOffice->GetPresets()->GetOrderedPresetIds(out);
}

void QVUIOfficeSession::SetPresetOrder(const std::vector<String>& ids) {
  if (!m_pOffice) return;
  m_pOffice->GetPresets()->SetPresetOrder(ids);
  SavePresetOrder();
}

// Removing b from a, b, c leaves a, c, and adding b again gives a, c, b, as an added id goes to
// the end. Where no order exists, nothing is started or written.
void QVUIOfficeSession::UpdatePresetOrder(const String& id, bool remove) {
  if (id.empty() || !m_pOffice) return;
  std::vector<String> order;
  GetPresetOrder(order);
  if (order.empty()) return;
  if (remove)
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
  else if (!HasId(order, id))
    order.push_back(id);
  m_pOffice->GetPresets()->SetPresetOrder(order);
  SavePresetOrder();
}

int32_t QVUIOfficeSession::SaveCustomPresets() const {
  if (!m_pOffice || !m_pSession || !m_pSession->GetResourceManager()) return kFailed;
  const String path = m_pSession->GetResourceManager()->GetBriskCustomPresetsPath();
  if (path.empty()) return kFailed;
  // The presets the load held back are written in their places too.
  String keptAs;
  const int32_t saved = m_pOffice->GetPresets()->SaveCustomPresets(path, &keptAs);
  // The user learns the name of the file put aside even when the save itself failed, since saved
  // is not looked at here.
  if (!keptAs.empty())
    qvos::ShowPrompt(wxString::Format(Translate(L"The custom presets file %s could not be read. It was kept as %s, "
                                                L"and the presets are saved in a new file."),
                                      static_cast<const wxString&>(path), static_cast<const wxString&>(keptAs)),
                     kOfficeCaption, wxOK | wxICON_WARNING, MainWindow());
  return saved;
}

int32_t QVUIOfficeSession::SavePresetOrder() const {
  if (!m_pOffice || !m_pSession || !m_pSession->GetResourceManager()) return kFailed;
  const String path = m_pSession->GetResourceManager()->GetBriskPresetsOrderPath();
  return path.empty() ? kFailed : m_pOffice->GetPresets()->SavePresetOrder(path);
}

// A path is returned only if a file is there now, so an empty answer covers a missing file as well
// as a missing session, model or resource manager.
String QVUIOfficeSession::GetPresetsFilePath(bool factory) const {
  if (!m_pSession || !Model() || !m_pSession->GetResourceManager()) return String();
  const String path = factory ? Model()->GetBriskFactoryPresetsFilePath()
                              : m_pSession->GetResourceManager()->GetBriskCustomPresetsPath();
  return !path.empty() && wxFileName::FileExists(path) ? path : String();
}
