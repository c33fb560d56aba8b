/*
 * Builds and tears down one job's settings session and answers questions about its settings model.
 * The constructor borrows the model from the server, derives the host kind, then creates the
 * managers that depend on both; the destructor dismantles them and hands the model back at the
 * end. In between, the methods read or write that one shared model. A session that got no model
 * still constructs, and the methods that need one then do nothing or give a failed, hidden or
 * empty answer.
 */
#include "quillset/session/QVUISession.h"
#include "platform/os/Folders.h"

#include "quillset/session/QVControlKinds.h"

#include <algorithm>

#include <wx/filename.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"

QVUISession::QVUISession(QVServer* server, const int* hostMode, int32_t jobIndex, const String& name)
    : m_iJobIndex(jobIndex), m_pServer(server), m_strName(name) {
  if (m_pServer) m_pControlInfo = m_pServer->GetControlInfo(jobIndex);

  // A host that says "OPD" for a Brava printer gets the printer's own OPD kind;
  // the host's variable stays as it is.
  uint32_t mode = hostMode ? static_cast<uint32_t>(*hostMode) : 0;
  if (m_pControlInfo && m_pControlInfo->IsBravaPrinter() && mode == 1) mode = 2;
  m_pUIManager = std::make_unique<QVUIManager>(&mode);
  // GetHostKind reads the user-interface manager, so that manager has to exist by now; otherwise
  // the job manager would be built with the fallback kind.
  m_pJobManager = std::make_unique<JobManager>(m_pControlInfo, GetHostKind());

  // The configuration name must be settled before the resource manager is built from it below.
  // With neither a driver host nor a server it stays empty.
  if (IsDriverHost())
    m_pUIManager->GetKindPrefixedName(m_strConfigName, m_pControlInfo ? m_pControlInfo->m_strPPDName : String());
  else if (m_pServer)
    m_strConfigName = m_pServer->ServerData().m_szAppSessionID;
  const String userData = EnsureUserDataFolder();
  if (m_pServer) m_pServer->SetUserDataFolder(userData);
  m_pResourceManager = std::make_unique<QVResourceManager>(userData, m_strConfigName);
  m_pUIConfig = std::make_unique<QVUIConfig>();
  m_pNotificationCell = std::make_unique<void*>(nullptr);
  LoadUIConfiguration();
  // The main window's list shows the entries that are left.
  m_states.SetEntriesResetHook([this] {
    // The panel is looked up at each reset, not captured, because no main window exists while the
    // constructor runs.
    if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->RefreshEntries();
  });

  if (m_pControlInfo) {
    ZQMixedMediaInfo* mixedMedia = m_pControlInfo->GetMixedMediaInfo();
    m_pControlInfo->m_bMixedMediaBooklet = mixedMedia && mixedMedia->m_bBookletMixedMedia && IsOPDHost();
  }
}

// The order matters: the size constraints are removed while the model is still held, the session
// folder goes while the resource manager still exists, and the job manager, which was built on the
// model, is destroyed before the model is released.
QVUISession::~QVUISession() {
  if (m_pControlInfo && m_pControlInfo->GetPaperCatalogInfo())
    m_pControlInfo->RemovePageSizeConstraintsFromSizeNames();
  m_pUIConfig.reset();
  if (m_pResourceManager) m_pResourceManager->RemoveSessionFolder(m_iSessionIndex);
  m_pResourceManager.reset();
  m_pUIManager.reset();
  m_pJobManager.reset();
  m_pNotificationCell.reset();
  if (m_pServer && m_pControlInfo) m_pServer->ReleaseControlInfo(m_pControlInfo);
  m_pControlInfo = nullptr;
  m_pServer = nullptr;
}

String QVUISession::EnsureUserDataFolder() {
  QVLanguageFolders& folders = GetLanguageFolders();
  // Held across the test and the fill, so two sessions starting together cannot both write the
  // shared folder text. An empty result is not remembered: the next call asks again.
  std::lock_guard<std::recursive_mutex> hold(folders.Lock());
  if (!folders.userDataFolder.empty()) return folders.userDataFolder;
  folders.userDataFolder = qvos::UserDataFolder();
  return folders.userDataFolder;
}

QVSessionFrame* QVUISession::GetMainUI() const {
  // The cast yields null when the manager's window is of another type, so callers treat that like
  // having no window.
  return m_pUIManager ? dynamic_cast<QVSessionFrame*>(m_pUIManager->GetMainUI()) : nullptr;
}

int32_t QVUISession::GetHostKind() const { return m_pUIManager ? m_pUIManager->GetKind() : kHostOPDOther; }

void QVUISession::NotifyShownChanged(const String& key, bool shown) {
  if (QVSessionFrame* frame = GetMainUI()) frame->OnShownChanged(key, shown);
}

void QVUISession::NotifyLockedChanged(const String& key, bool locked) {
  if (QVSessionFrame* frame = GetMainUI()) frame->OnLockedChanged(key, locked);
}

int32_t QVUISession::GetKeyDisplayName(const String& key, String& text) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  // Status 1 still carries a usable text, so callers must not take every nonzero status for a
  // failure.
  const int32_t result = m_pControlInfo->GetKeyText(key, text);
  // 1: the mixed-media model's fixed English name.
  if (result == 1) text = Translate(text);
  return result;
}

namespace {

// The user-interface kind of a type code without a flag word of its own.
int32_t SessionUIKindOfType(uint32_t type) {
  // Indexed by type code, 0 to 33: code 4 gives kind 3, code 18 gives 20. Codes 1, 2, 3 and 7 hold
  // -1 because GetControlKind answers them before coming here; a code of 34 or more is returned
  // unchanged.
  static const int32_t kKinds[] = {
      0,  -1, -1, -1, 3,  25, 9,  -1, 51, 19, 6,  15, 22, 17, 12, 18, 16,
      17, 20, 24, 28, 26, 27, 29, 31, 32, 34, 66, 67, 35, 68, 69, 33, 70,
  };
  if (type == 0 || type >= sizeof kKinds / sizeof kKinds[0]) return static_cast<int32_t>(type);
  return kKinds[type];
}

}  // namespace

int32_t QVUISession::GetControlKind(const String& key) const {
  bool hidden = false;
  uint32_t type = 0;
  if (!m_pControlInfo || !m_pControlInfo->GetHiddenAndType(key, hidden, type) || hidden) return qvui::kKindHidden;
  // An explicit flag on the key beats the kind derived from its type. With several flags the first
  // test wins: check box, then radio button, then combo box.
  auto flagged = [&](int32_t otherwise) -> int32_t {
    if (m_pControlInfo->HasFlag(key, L"CheckBox")) return qvui::kKindCheckBox;
    if (m_pControlInfo->HasFlag(key, L"RadioButton")) return qvui::kKindRadio;
    if (m_pControlInfo->HasFlag(key, L"ComboBox")) return qvui::kKindCombo;
    return otherwise;
  };
  switch (type) {
    case 1: {
      int count = 0;
      // Exactly two options make radio buttons; three options, one option or a failed count make a
      // combo box, unless a flag says otherwise.
      const bool two = m_pControlInfo->GetOptionCount(key, count) >= 0 && count == 2;
      return flagged(two ? qvui::kKindRadio : qvui::kKindCombo);
    }
    case 2:
      return flagged(qvui::kKindCheckBox);
    case 3:
      return key == L"*ZQImageFrontX" || key == L"*ZQImageFrontY" || key == L"*ZQImageBackX" ||
                     key == L"*ZQImageBackY"
                 ? qvui::kKindUnitSize
                 : qvui::kKindSpin;
    case 7:
      return key == L"*ZQUserAuthName" && IsDriverHost() ? qvui::kKindWideEditText : qvui::kKindEditText;
    case 17:
      // A choice the description asks to show as radio buttons: kind 17
      // would make it a page-size list with its "Custom..." button.
      return qvui::kKindRadio;
    default:
      return SessionUIKindOfType(type);
  }
}

// Unlike GetControlKind, this ignores the hidden state: a hidden key of type 1 still answers true.
bool QVUISession::HasTypeCodeOne(const String& key) const {
  bool hidden = false;
  uint32_t type = 0;
  return m_pControlInfo && m_pControlInfo->GetHiddenAndType(key, hidden, type) && type == 1;
}

void QVUISession::ApplyDriverPrintSizeMapping(KeyValuePairList& list) const {
  if (!IsDriverHost()) return;
  auto find = [&list](const wchar_t* key) {
    return std::find_if(list.begin(), list.end(), [key](const StringPair& p) { return p.key == key; });
  };
  auto page = find(L"*PageSize");
  // A custom size without a page size pair is left alone. With both, ("*PageSize", x) and
  // ("*CustomPageSize", "612 792") become ("*ZQPrintSize", "CustomPrintSize") and
  // ("*CustomPrintSize", "612 792").
  if (page == list.end()) return;
  page->key = L"*ZQPrintSize";
  auto custom = find(L"*CustomPageSize");
  if (custom == list.end()) return;
  page->value = L"CustomPrintSize";
  custom->key = L"*CustomPrintSize";
}

// Both lists are edited in place, so the caller sees them without the filtered keys. A conflict
// needs at least two pairs to count.
bool QVUISession::GetFilteredKeyValues(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes) {
  if (!m_pControlInfo || !m_pControlInfo->CheckConstraints(conflicts, changes)) return false;
  if (m_vKeyFilter.empty()) return conflicts.size() > 1;
  auto filtered = [this](const StringPair& p) {
    return std::find(m_vKeyFilter.begin(), m_vKeyFilter.end(), p.key) != m_vKeyFilter.end();
  };
  changes.erase(std::remove_if(changes.begin(), changes.end(), filtered), changes.end());
  conflicts.erase(std::remove_if(conflicts.begin(), conflicts.end(), filtered), conflicts.end());
  // A conflict that lost its partner to the filter is completed with the first remaining change.
  // Conflicts A and B with B filtered and change C left become A and C, so the answer is true;
  // with no change left, A alone gives false.
  if (conflicts.size() < 2 && !changes.empty()) conflicts.push_back(changes.front());
  return conflicts.size() > 1;
}

void QVUISession::ApplyPageSizeList(const KeyValuePairList& list, int32_t /*job*/, bool check, bool /*convert*/) {
  if (!m_pControlInfo) return;
  auto page = std::find_if(list.begin(), list.end(), [](const StringPair& p) { return p.key == L"*PageSize"; });
  if (page == list.end()) return;
  // The flag is cleared even when the check below then rejects the size, and once more after the
  // settings went in.
  m_pControlInfo->SetOptionFlag(L"*PageSize", false);
  if (check && !m_pControlInfo->IsSettingApplicable(*page)) return;
  std::vector<StringPair> settings(list.begin(), list.end());
  // The whole list is applied, not just the page size pair; the check above looked at that pair
  // alone.
  m_pControlInfo->ApplyPageSizeSettings(settings);
  m_pControlInfo->SetOptionFlag(L"*PageSize", false);
}

// The editing state is remembered even without a model. Turning it off only disables the
// mixed-media key: the "True" written when it was turned on stays.
void QVUISession::SetImposeTemplateEditing(bool on) {
  m_bImposeEditing = on;
  if (!m_pControlInfo) return;
  const String key = m_pControlInfo->GetMixedMediaKey();
  if (key.empty()) return;
  if (on) {
    m_pControlInfo->SetCurrentValue(key, L"True");
    m_pControlInfo->SetEnabled(key, m_bMixedMediaAllowed);
  } else {
    m_pControlInfo->SetEnabled(key, false);
  }
}

KeyValuePairList QVUISession::GetJobEntry() const {
  if (!m_pServer) return KeyValuePairList();
  const std::vector<QVJob*>& jobs = m_pServer->Jobs();
  if (jobs.empty()) return KeyValuePairList();
  std::size_t index = 0;
  // A negative index or one past the end falls back to job 0: index 5 with three jobs reads the
  // first job. A null job record gives an empty list.
  if (m_iJobIndex >= 0 && static_cast<std::size_t>(m_iJobIndex) < jobs.size()) index = m_iJobIndex;
  return jobs[index] ? jobs[index]->m_szSettings : KeyValuePairList();
}


bool QVUISession::RefreshServerMasters() { return m_pServer && m_pControlInfo && m_pServer->RefreshMasters(m_pControlInfo); }

bool QVUISession::RefreshServerDeviceDefaults(int32_t device) {
  return m_pServer && m_pControlInfo && m_pServer->RefreshDeviceDefaults(m_pControlInfo, device);
}

// Without a model both outputs keep what the caller put in them, so initialise `constrained`
// before the call.
void QVUISession::CheckValueConstrained(const StringPair& keyValue, std::vector<StringPair>& changes,
                                        bool& constrained) {
  if (m_pControlInfo) m_pControlInfo->CheckValueConstrained(keyValue, changes, constrained);
}

// The file is read into a separate record on the same model, which the caller owns. Any nonzero
// read status discards it, as does a model without presets of its own.
std::unique_ptr<ZQJobTemplateInfo> QVUISession::ReadPresetsFileApart(const String& path) const {
  if (!m_pControlInfo || !m_pControlInfo->GetJobTemplateInfo()) return nullptr;
  auto file = std::make_unique<ZQJobTemplateInfo>(m_pControlInfo);
  if (file->ReadPresetsFile(path) != 0) return nullptr;
  return file;
}

void QVUISession::SetExpertDefaultsAvailable(bool available) {
  // Offline sessions, and models without the expert record, are left unchanged.
  if (m_pControlInfo && m_pControlInfo->IsOnline())
    if (ZQHuecraftExpertInfo* expert = m_pControlInfo->GetHuecraftExpertInfo()) expert->ApplyToAllKeys(available);
}
