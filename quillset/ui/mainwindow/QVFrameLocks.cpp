// What the frame locks, shows and resets: Lock All, Show All, the VKR tab
// buttons, and the settings as the window found them for Cancel.
#include "quillset/ui/mainwindow/QVFrame.h"

#include <wx/button.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"

// Puts back the values recorded when the window opened, in two passes: the initial values of the
// changed keys first, then any current value that still differs.
void QVFrame::RestoreOpeningValues() {
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  qvui::InitialValueMap changed;
  for (const auto& entry : m_opening) {
    qvui::InitialValueMap now;
    qvui::RecordInitialValue(*model, entry.first, now);
    String current;
    model->GetCurrentValue(entry.first, current);
    // A key counts as changed if either its recorded initial value or its current value differs.
    // Unchanged keys are not written at all, and without changes the pages are not refreshed.
    if (now[entry.first] != entry.second || current != m_openingCurrent[entry.first]) changed.insert(entry);
  }
  if (changed.empty()) return;
  qvui::WriteInitialValues(*model, *session, changed);
  for (const auto& entry : changed) {
    const String& value = m_openingCurrent[entry.first];
    String current;
    // The value is read again because the first pass may already have restored it, and then a
    // second write is not needed.
    model->GetCurrentValue(entry.first, current);
    if (current == value) continue;
    // A value no option has (the mark of a value not set) goes back as it was.
    if (session->WriteValue(entry.first, value).status != 0) session->WriteValue(entry.first, value, true);
  }
  RefreshBuiltPages();
}

void QVFrame::LockAll(bool lock) {
  QVUISession* session = GetUISession(m_session);
  if (!session || !session->GetControlInfo()) return;
  // All keys are locked first and the number of copies is released after that; in the other order
  // the general lock would take it back.
  session->States().LockAllKeys(lock);
  if (lock)
    for (const wchar_t* key : {L"*num copies"}) session->States().LockKey(key, false);
  // The label names what the next click does, so it reads "Unlock All" once everything is locked.
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdLockAll)))
    button->SetLabel(TranslateLabel(lock ? L"Unlock All" : L"Lock All"));
  qvmain::TrackViewEvent(lock ? L"Lock All" : L"Unlock All", CurrentTabId());
  RefreshPageStates();
  if (m_container) m_container->SendHeaderCommand(kIdLockAll, lock);
}

void QVFrame::ShowAll(bool shown) {
  QVUISession* session = GetUISession(m_session);
  if (!session || !session->GetControlInfo()) return;
  session->States().ShowAllKeys(shown);
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdShowAll)))
    button->SetLabel(TranslateLabel(shown ? L"Hide All" : L"Show All"));
  // Nothing shown is nothing to accept.
  if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable(shown);
  RefreshPageStates();
  if (m_container) m_container->SendHeaderCommand(kIdShowAll, shown);
}

void QVFrame::RefreshPageStates() {
  if (m_container) m_container->RefreshAllPageStates();
}

void QVFrame::LockTab(int index, bool lock) {
  QVGroupPanel* page = GetPage(index);
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!page || !model) return;
  // The tab's own state and the state of each key on it are stored separately, so both are set. A
  // key that had a different lock of its own takes the tab's.
  session->States().LockTab(page->GetGroupName(), lock);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) session->States().LockKey(key, lock);
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ShowTab(int index, bool shown) {
  QVGroupPanel* page = GetPage(index);
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!page || !model) return;
  // HideTab takes the opposite sense of this method's flag: ShowTab(2, true) stores hidden as
  // false.
  session->States().HideTab(page->GetGroupName(), !shown);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) session->States().ShowKey(key, shown);
  // ShowAll(false) disables the accepting button, and showing a single tab is enough to enable it
  // again. Hiding a tab leaves the button alone.
  if (shown)
    if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable();
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ResetTab(int index) {
  QVGroupPanel* page = GetPage(index);
  const ZQControlInfo* model = Model();
  if (!page || !model) return;
  // The tab's lock and hidden state as the job carried them at load.
  const auto locked = m_openingTabLocks.find(page->GetGroupName());
  const auto hidden = m_openingTabHidden.find(page->GetGroupName());
  // A tab without a recorded state counts as unlocked and shown. One recorded as hidden gives
  // ShowTab(index, false).
  LockTab(index, locked != m_openingTabLocks.end() && locked->second);
  ShowTab(index, !(hidden != m_openingTabHidden.end() && hidden->second));
}
