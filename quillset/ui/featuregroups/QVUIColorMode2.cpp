/*
 * Shows the colour mode and carries a change of process colorants through to the settings that
 * depend on it. RefreshControls decides whether the mode can be used; OnControlUpdated reacts to
 * the colorants and, for a user's change, writes the spot-only default and a matching output
 * profile before the session updates its curves and profiles. Controls are looked up in the main
 * window first, then in this group.
 */
#include "quillset/ui/featuregroups/QVUIColorMode2.h"

#include <vector>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

using namespace qvcolourgroup;

namespace {

const wchar_t kProcessColorants[] = L"*ZQProcessNColorants";
const wchar_t kSpotOnly[] = L"*ZQProcessColorantsSpotOnly";

}  // namespace

QVUIColorMode2::QVUIColorMode2(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  m_mode = MakeSettingControl(this, this, kColorMode, kRowStyle);
  if (!m_mode) return;
  Register(m_mode);
  m_mode->LoadValue();
  GetMainSizer()->Add(m_mode, 1, wxEXPAND | wxLEFT, FromDIP(16));
}

void QVUIColorMode2::RefreshControls(bool enable) {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  QVUIBase* mode = MainWindowControl(session, kColorMode);
  if (!mode) mode = m_mode;
  if (session->GetHostKind() == kHostVKR) {
    // In VKR the whole group is off, and the mode is disabled separately because it may be the
    // main window's control.
    QVGroupControls::RefreshControls(false);
    if (mode) mode->EnableItems(false);
    return;
  }
  if (!mode) return;
  // Stays false when the group is being disabled, since the model is then not asked.
  bool on = false;
  if (enable) model->IsEnabled(kColorMode, on);
  mode->EnableItems(enable && on && !AnySelectedJobReadOnly());
}

void QVUIColorMode2::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  auto shown = [&](const wchar_t* key) -> QVUIBase* {
    QVUIBase* found = MainWindowControl(session, key);
    return found ? found : FindControlByKey(key);
  };
  if (control->GetKey() == kProcessColorants) {
    String colorants;
    model->GetCurrentValue(kProcessColorants, colorants);
    // Updates that don't come from the user write nothing, so a plain refresh leaves the job's
    // profile and spot-only setting alone.
    if (byUser) {
      if (shown(kSpotOnly)) {
        String value;
        model->GetPPDDefault(kSpotOnly, value);
        // The default that follows the person's colorants: the write alone.
        QVUISession::Change change = QVUISession::Change::Alone(kSpotOnly, value);
        change.valueOnly = true;
        session->ApplyChange(change);
      }
      // Must come before the two session updates, so that they work with the new profile.
      UpdateOutputProfile(colorants);
      session->UpdateCurveAdjust(true, true);
      session->UpdateOutputProfiles(true, true);
    }
    if (QVUIBase* mode = shown(kColorMode)) mode->EnableItems(true);
  } else if (control->GetKey() == kColorMode) {
    // With no colorants control in either place, nothing else here would enable the mode after an
    // update.
    if (!shown(kProcessColorants)) control->EnableItems(true);
  }
}

void QVUIColorMode2::UpdateOutputProfile(const String& colorants) {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!session || !model) return;
  session->UpdatePaperCatalogDependents(kOutProfile);
  String profile;
  if (const ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo()) profile = expert->GetSavedValue(kOutProfile);
  // The saved expert value wins; the current value serves when there is none.
  if (profile.empty()) model->GetCurrentValue(kOutProfile, profile);
  // "DEFAULT_MEDIA", in any letter case, is kept as it is; any other profile gives way to the
  // server's default for these colorants.
  if (profile.CmpNoCase(L"DEFAULT_MEDIA") != 0) {
    std::vector<String> items;
    String serverDefault;
    QVServer* server = session->GetServer();
    if (server && server->GetProfileList(colorants, items, serverDefault) == 0 && !serverDefault.empty()) {
      std::vector<StringPair> pairs;
      model->GetOutputProfileList(pairs);
      for (const StringPair& pair : pairs)
        if (pair.value == serverDefault) {
          profile = pair.key;
          break;
        }
    }
  }
  // The profile that follows the person's colorants: the write alone.
  session->ApplyChange(QVUISession::Change::Alone(kOutProfile, profile));
}
