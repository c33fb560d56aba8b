/*
 * Hosts the Layout group on a tab page and passes the page's events on to it. MakePageGroup builds
 * the group and keeps its pointer; until then the overrides do the base page's work alone, which
 * is why they test the pointer. Validation, keys, units and media refresh combine the group's mode
 * pages with the base page, in an order that differs from method to method.
 */
#include "quillset/ui/tabs/QVLayoutPanel.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/tabs/QVLayoutTab.h"

QVLayoutPanel::QVLayoutPanel(int instance, wxWindow* parent, const StringPair& pane)
    : QVGroupPanel(instance, parent, pane.key, pane.value) {}

QVSessionLayoutControls* QVLayoutPanel::GetLayoutControls() { return m_layout; }

QVUIContainer* QVLayoutPanel::MakePageGroup(const std::vector<String>& keys) {
  // The page is the group's parent window and destroys it with its other children; m_layout is a
  // plain pointer that must not be deleted.
  m_layout = new QVLayoutControls(GetInstance(), this, keys);
  return m_layout;
}

bool QVLayoutPanel::ShowsSubGroup(const String& subGroup) {
  const ZQControlInfo* model = GetModel();
  // From booklet maker version 30 on, this sub-group is kept off the page; version 29 still shows
  // it.
  return !(model && model->m_iBMVersion >= 30 && subGroup == L"KDBookletMaker");
}

void QVLayoutPanel::OnPageBuilt() {
  if (m_layout) m_layout->ShowLayoutPanel(m_layout->GetCurrentLayout());
}

bool QVLayoutPanel::OnReset(const String& label) {
  if (!QVGroupPanel::OnReset(label)) return false;
  if (m_layout) {
    // The memories go before the sync, so that choosing a mode after a reset does not bring back
    // earlier settings.
    m_layout->ClearMemories();
    m_layout->SyncLayoutChoice();
  }
  return true;
}

bool QVLayoutPanel::ResetImposition() {
  if (m_layout) m_layout->ResetImposition();
  return true;
}

bool QVLayoutPanel::ValidateControls() {
  if (m_layout && !m_layout->ValidateModePages()) return false;
  return QVGroupPanel::ValidateControls();
}

void QVLayoutPanel::CollectKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectKeys(keys);
  if (m_layout) m_layout->AppendModeKeys(keys);
}

void QVLayoutPanel::CollectAllKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectAllKeys(keys);
  if (m_layout) m_layout->AppendModeKeys(keys, true);
}

void QVLayoutPanel::ApplyDisplayUnits() {
  if (m_layout) m_layout->ApplyModeUnits();
  QVGroupPanel::ApplyDisplayUnits();
}

void QVLayoutPanel::SetIgnoreControlEvents(bool ignore) {
  QVGroupPanel::SetIgnoreControlEvents(ignore);
  if (m_layout) m_layout->SetIgnoreControlEvents(ignore);
}

void QVLayoutPanel::RefreshMediaControls(bool notify) {
  if (!m_layout) {
    QVGroupPanel::RefreshMediaControls(notify);
    return;
  }
  // The page's media refresh is the Layout group's, over all its keys.
  m_layout->RestoreJobTemplates();
  // The base refresh is told not to notify, because FinishMediaRefresh receives the caller's wish.
  QVGroupPanel::RefreshMediaControls(false);
  m_layout->FinishMediaRefresh(notify);
}

QVGroupPanel* NewLayoutPage(int instance, wxWindow* parent, const StringPair& pane) {
  return new QVLayoutPanel(instance, parent, pane);
}

void InstallLayoutTab() { SetPageMaker(qvmain::PageClass::Layout, &NewLayoutPage); }
