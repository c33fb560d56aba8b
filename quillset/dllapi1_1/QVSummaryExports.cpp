// The settings-summary exports: a host shows a read-only summary of a job's
// settings in a window of its own, refreshes it and deletes it. Each takes
// the registry lock; only panels these calls made are accepted back.
#include <map>
#include <mutex>

#include <wx/window.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVSummaryData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace {

typedef std::lock_guard<std::recursive_mutex> Hold;

// The panels handed out, with their sessions; a pointer not among them is
// never dereferenced.
std::map<QVSummaryUI*, int>& Panels() {
  static std::map<QVSummaryUI*, int> panels;
  return panels;
}

// The session's answers for a summary of its settings: a key's own control
// shows it, except check boxes and radio buttons.
class SessionSummarySource : public QVSummarySource {
 public:
  explicit SessionSummarySource(const QVUISession& session) : m_session(session) {}
  void GetControlOptions(const String& key, std::vector<String>& options) const override {
    const auto kind = static_cast<uint32_t>(m_session.GetControlKind(key));
    const qvmain::ControlFamily family = qvmain::FactoryEntryFor(kind, key, 0x101, false).family;
    if (family == qvmain::ControlFamily::None || family == qvmain::ControlFamily::CheckBox ||
        family == qvmain::ControlFamily::Radio)
      return;
    options.push_back(key);
  }
  void GetKeyDisplayName(const String& option, String& text) const override {
    if (m_session.GetKeyDisplayName(option, text) != 0 || text.empty()) text = option;
  }

 private:
  const QVUISession& m_session;
};

// The shown settings of the model's groups (no fixed or common panes), each
// with its display name.
KeyValuePairList VisibleKeyTexts(const QVUISession& session, const ZQControlInfo& model) {
  KeyValuePairList keys;
  std::vector<StringPair> groups;
  model.GetVisibleGroups(groups, false);
  for (const StringPair& g : groups) {
    if (g.key.CmpNoCase(L"common") == 0) continue;
    std::vector<String> groupKeys;
    model.GetGroupKeys(g.key, groupKeys, false);
    for (const String& key : groupKeys) {
      bool shown = true;
      if (model.IsShown(key, shown) == 0 && !shown) continue;
      String text;
      if (session.GetKeyDisplayName(key, text) != 0 || text.empty()) text = key;
      keys.emplace_back(key, text);
    }
  }
  return keys;
}

// Filled as the UI manager fills a summary panel; made here whatever main
// window the host runs.
QVSummaryUI* MakePanel(int index, wxWindow* parent, const KeyValueArray* array) {
  QVUISession* session = GetCtrlData().GetSession(index);
  QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!config || !model) return nullptr;
  if (array && (!array->pairs || array->count == 0)) return nullptr;
  auto* panel = new QVSummaryUI(index, parent, false, -1);
  if (array) {
    KeyValuePairList list;
    SummaryArrayToList(array, list, false);
    FillSummaryFromList(*panel, list, config->m_summaryGroupHeaderWidth);
  } else {
    // The model holds the job's settings; the job's own list comes first.
    KeyValuePairList values;
    session->GetJobSettings(0, values);
    const KeyValuePairList keys = VisibleKeyTexts(*session, *model);
    for (const StringPair& k : keys) {
      String value;
      if (model->GetCurrentValue(k.key, value) == 0 && !IsEmptyString(value)) values.emplace_back(k.key, value);
    }
    FillSummaryFromSession(*panel, SessionSummarySource(*session), *model, *config, keys, values);
  }
  return panel;
}

}  // namespace

QV_EXPORT int32_t QV1_1CreateSummaryUI(uint64_t serverIndex, void* parent, const QVJobRecord* job, int32_t hostMode,
                                       const KeyValueArray* pairs, void** panel) {
  Hold hold(GetCtrlData().Lock());
  if (panel) *panel = nullptr;
  if (!parent || !panel) return 1;
  QVCtrlData& data = GetCtrlData();
  const int index = data.BeginSession(serverIndex, &hostMode);
  if (index < 0) return 1;
  data.PrepareSession(index, job, false);
  QVSummaryUI* made = MakePanel(index, static_cast<wxWindow*>(parent), pairs);
  if (!made) {
    data.DeleteSession(index);
    return 1;
  }
  Panels()[made] = index;
  made->Bind(wxEVT_DESTROY, [made](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == made) Panels().erase(made);
    e.Skip();
  });
  *panel = static_cast<wxWindow*>(made);
  return 0;
}

QV_EXPORT int32_t QV1_1UpdateSummaryUI(uint64_t serverIndex, void* panel, const KeyValueArray* pairs) {
  Hold hold(GetCtrlData().Lock());
  QVSummaryUI* found = nullptr;
  for (const auto& entry : Panels())
    if (static_cast<wxWindow*>(entry.first) == static_cast<wxWindow*>(panel)) found = entry.first;
  if (!found) return 1;
  if (pairs) return QVUIManager::UpdateSummaryUI(found, pairs) ? 0 : 1;
  // The server's job 0 as it is now.
  QVServer* server = GetServerManager().GetServer(serverIndex);
  if (!server) return 1;
  QVChar16* id = nullptr;
  KeyValueArray* values = nullptr;
  server->GetJobKeyValues(0, &id, &values);
  const bool updated = values && QVUIManager::UpdateSummaryUI(found, values);
  zqsdm::SDMFreeTyped(id);
  zqsdm::SDMFreeTyped(values);
  return updated ? 0 : 1;
}

QV_EXPORT int32_t QV1_1DeleteSummaryUI(void* panel) {
  Hold hold(GetCtrlData().Lock());
  for (const auto& entry : Panels()) {
    if (static_cast<wxWindow*>(entry.first) != static_cast<wxWindow*>(panel)) continue;
    QVSummaryUI* found = entry.first;
    const int index = entry.second;
    Panels().erase(found);
    found->Destroy();
    GetCtrlData().DeleteSession(index);
    return 0;
  }
  return 1;
}
