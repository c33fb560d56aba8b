/*
 * Builds one colorant control with the other keys as its sub-controls, and sets whether the main
 * window's clear coat can be used. The constructor does the building; RefreshControls looks the
 * control up by key instead of using the member.
 */
#include "quillset/ui/featuregroups/QVUIClearCoat.h"

#include <vector>

#include <wx/sizer.h>

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

using namespace qvcolourgroup;

QVUIClearCoat::QVUIClearCoat(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                             const String& colorantKey, bool separator)
    : QVGroupControls(instance, parent, name) {
  // An empty colorant key means clear coat, which is how CreateClearCoatGroup asks for it.
  const String key = colorantKey.empty() ? String(L"*ZQClearCoat") : colorantKey;
  m_colorant = MakeSettingControl(this, this, key, kRowStyle);
  // Without the control the group stays empty, and GetColorantControl returns null.
  if (!m_colorant) return;
  Register(m_colorant);
  m_colorant->CreateSubControls(keys);
  GetMainSizer()->Add(m_colorant, 1, wxEXPAND | wxLEFT, FromDIP(16));
  GetMainSizer()->Add(0, FromDIP(18));
  if (separator) AddSeparator(this, GetMainSizer());
}

void QVUIClearCoat::RefreshControls(bool) {
  QVUISession* session = GetSession();
  QVUIBase* clearCoat = MainWindowControl(session, L"*ZQClearCoat");
  if (!clearCoat) return;
  clearCoat->EnableItems(session->GetHostKind() != kHostVKR && !AnySelectedJobReadOnly());
}
QVGroupControls* CreateClearCoatGroup(int instance, wxWindow* parent, const String& name,
                                      const std::vector<String>& keys) {
  // Runs before the constructor turns the same keys into controls.
  DisableKeysInVKR(instance, keys);
  return FinishGroup(new QVUIClearCoat(instance, parent, name, keys, String(), true));
}
