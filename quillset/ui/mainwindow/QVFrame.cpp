#include "quillset/ui/mainwindow/QVFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/images/QVSkins.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/PrintActions.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUISpinCtrl.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

String& LibraryFolderSlot() {
  static String folder;
  return folder;
}

}  // namespace

void QVFrame::SetLibraryFolder(const String& folder) { LibraryFolderSlot() = folder; }
const String& QVFrame::GetLibraryFolder() { return LibraryFolderSlot(); }

QVFrame::QVFrame(int session, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxWindow::FromDIP(wxSize(750, 550), parent),
              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_session(session) {
  Bind(wxEVT_BUTTON, &QVFrame::OnButton, this);
  // The overview's double click on a job's name: that job alone is edited.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (event.GetId() != 0 || event.GetEventObject()) {
      event.Skip();
      return;
    }
    SelectOverviewJob(event.GetInt());
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (m_warningText && m_warningText->IsShown()) CallAfter([this] { RewrapPrintWarning(); });
  });
  // The tabs' letters, in the modal dialog and in a host's window alike: the
  // key comes up from the focused control, so a host's own keys (the focus
  // outside the frame) never reach it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (!HandleTabMnemonic(event)) event.Skip();
  });
}

QVFrame::~QVFrame() {
  m_writes.Reset();
  // One by one; a file that cannot be removed is reported and the next tried.
  for (const String& path : m_filesToDelete)
    if (wxFileExists(path) && !wxRemoveFile(path)) wxLogSysError("Cannot remove '%s'", static_cast<const wxString&>(path));
}

const ZQControlInfo* QVFrame::Model() const {
  QVUISession* session = GetUISession(m_session);
  return session ? session->GetControlInfo() : nullptr;
}

void QVFrame::SetTracker(std::unique_ptr<QVMSGTracker> tracker) { m_tracker = std::move(tracker); }

bool QVFrame::InitUnitNames(void*) {
  const ZQControlInfo* model = Model();
  if (!model) return true;
  const String key = model->GetCustomUnitsKey();
  QVUISession* session = GetUISession(m_session);
  session->SetOptionText(key, L"Inch", Translate(L"Inches"));
  session->SetOptionText(key, L"MM", Translate(L"Millimeters"));
  session->SetOptionText(key, L"Point", Translate(L"Points"));
  return true;
}

void QVFrame::AddKindEntries(const int32_t* kind) {
  m_kind = kind ? *kind : kHostOPD;
  QVUISession* session = Model() ? GetUISession(m_session) : nullptr;
  if (!session) return;
  for (const qvmain::FixedTab& tab : qvmain::FixedTabsForKind(m_kind))
    session->AddFixedTab(tab.iconId, Translate(tab.title), tab.first);
}

int QVFrame::BuildLayout(const int32_t* kind) {
  if (kind) m_kind = *kind;
  const ZQControlInfo* model = Model();
  if (model) {
    std::vector<String> keys;
    model->GetAllKeys(keys, false);
    for (const String& key : keys) {
      qvui::RecordInitialValue(*model, key, m_opening);
      model->GetCurrentValue(key, m_openingCurrent[key]);
    }
  }

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  m_pageColumn = right;

  m_container = std::make_unique<QVGroupContainer>(m_session);
  m_container->CreatePages(this, m_kind);
  for (QVGroupPanel* page : m_container->Pages())
    if (model) {
      m_openingTabLocks[page->GetGroupName()] = model->IsTabLocked(page->GetGroupName());
      m_openingTabHidden[page->GetGroupName()] = model->IsTabHidden(page->GetGroupName());
    }
  BuildToolStrip();
  CreateHeader(right);
  right->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND);
  for (QVGroupPanel* page : m_container->Pages()) right->Add(page, 1, wxEXPAND);
  // The Driver and DorAZ hosts show the job overview below the pages.
  const QVJobOverviewMaker& overviewMaker = GetJobOverviewMaker();
  if (overviewMaker && (m_kind == kHostDriver || m_kind == kHostDorAZ)) {
    QVUISession* session = GetUISession(m_session);
    QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
    m_overview = overviewMaker(m_session, this, config && config->m_jobOverview);
    if (m_overview) right->Add(m_overview->GetWindow(), 0, wxEXPAND);
  }
  CreateButtons(right);
  AssignToolMnemonics();
  body->Add(m_strip, 0, wxEXPAND);
  body->Add(right, 1, wxEXPAND);
  top->Add(body, 1, wxEXPAND);
  SetSizer(top);
  FillJobChoice();
  // A remembered page past the last one: the first page.
  const int initial = m_container->GetInitialIndex();
  SelectTab(GetPage(initial) ? initial : 0);
  ShowOverviewJobs();
  Layout();
  m_seenValues = m_openingCurrent;
  if (QVUISession* session = GetUISession(m_session))
    m_writes = session->Changes().Subscribe(
        [this](const std::vector<qvchange::SunkKey>& keys) { QueueWrittenKeys(keys); });
  return kMainUIReady;
}

void QVFrame::BuildToolStrip() {
  m_strip = new QVToolStrip(this);
  const ZQControlInfo* model = Model();
  for (int i = 0; i < GetTabCount(); ++i) {
    QVGroupPanel* page = GetPage(i);
    int32_t iconId = -1;
    if (model && model->GetGroupId(page->GetGroupName(), iconId) != 0) iconId = -1;
    // Normal, normal, selected, hover.
    std::vector<wxBitmap> icons;
    for (int state : {0, 1, 2, 3}) icons.push_back(SkinPicture(qvmain::TabIconFileName(iconId, state)));
    m_strip->AddTool(Translate(page->GetTitle()), icons);
  }
}

void QVFrame::AssignToolMnemonics() {
  m_mnemonics = qvmain::MnemonicTable();
  const ZQControlInfo* model = Model();
  if (!model || !m_strip) return;
  // The letters of the window's own controls (the header's, the button
  // row's) are theirs.
  std::function<void(wxWindow*)> reserve = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (child == m_strip || child->IsTopLevel() || dynamic_cast<QVGroupPanel*>(child)) continue;
      if (auto* control = dynamic_cast<wxControl*>(child)) m_mnemonics.Reserve(qvmain::MnemonicOf(control->GetLabel()));
      reserve(child);
    }
  };
  reserve(this);
  for (const bool fixed : {true, false})
    for (int i = 0; i < GetTabCount(); ++i) {
      QVGroupPanel* page = GetPage(i);
      wxButton* tool = m_strip->GetTool(i);
      if (!tool || qvmain::IsFixedTabGroup(page->GetGroupName()) != fixed) continue;
      const char preferred = model->GetGroupLetter(page->GetGroupName());
      const String title = Translate(page->GetTitle());
      const wchar_t letter = preferred ? m_mnemonics.Assign(static_cast<wchar_t>(preferred), title, i) : 0;
      if (letter) m_strip->SetTip(i, title + wxString::Format(" (Alt+%c)", letter));
    }
}

bool QVFrame::PageHasMnemonic(wchar_t letter) const {
  QVGroupPanel* page = GetPage(GetCurrentTab());
  if (!page || !letter) return false;
  const wchar_t upper = static_cast<wchar_t>(wxToupper(letter));
  std::function<bool(wxWindow*)> marks = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
      if (auto* control = dynamic_cast<wxControl*>(child))
        if (qvmain::MnemonicOf(control->GetLabel()) == upper) return true;
      if (marks(child)) return true;
    }
    return false;
  };
  return marks(page);
}

bool QVFrame::IsNoLockingVariant() const {
  QVUISession* session = GetUISession(m_session);
  return session && session->GetUIManager() && session->GetUIManager()->IsVPVariant();
}

wxBitmapBundle QVFrame::StatePicture(int index) {
  const wxBitmapBundle drawn = QVBuiltinImages::GetBundle(index);
  return drawn.IsOk() ? drawn : wxBitmapBundle::FromBitmap(GetBuiltinImages().GetBitmap(index));
}

wxBitmap QVFrame::SkinPicture(const wxString& fileName) const {
  const double scale = GetContentScaleFactor();
  const wxBitmap picture = LoadSkinBitmap(fileName, scale);
  if (!picture.IsOk() || scale <= 1.0 || scale > 8.0 || picture.GetScaleFactor() >= scale) return picture;
  // A skin without the twice as large file: the plain one enlarged smoothly.
  const int w = std::max(1, int(std::lround(picture.GetWidth() * scale)));
  const int h = std::max(1, int(std::lround(picture.GetHeight() * scale)));
  wxBitmap sharp(picture.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_HIGH));
  sharp.SetScaleFactor(scale);
  return sharp;
}

String QVFrame::CurrentTabId() const {
  QVGroupPanel* page = GetPage(GetCurrentTab());
  return page ? page->GetGroupName() : String();
}

void QVFrame::StoreWindowPlacement() {
  QVUISession* session = GetUISession(m_session);
  wxWindow* top = wxGetTopLevelParent(this);
  if (!session || !top || top == this) return;
  const wxRect r = top->GetRect();
  session->StoreWindowPlacement(r.x, r.y, r.width, r.height, m_overview && m_overview->IsExpanded(),
                                std::max(0, GetCurrentTab()));
}

int QVFrame::FindTabIndex(const String& group) const { return m_container ? m_container->FindPageIndex(group) : -1; }

void QVFrame::SelectTab(int index) {
  QVGroupPanel* page = GetPage(index);
  if (!page) return;
  if (index != GetCurrentTab()) {
    // The focus on the page that goes moves to the new tab's tool.
    QVGroupPanel* old = GetPage(GetCurrentTab());
    wxWindow* focus = FindFocus();
    const bool focusLeaves = old && focus && (focus == old || old->IsDescendant(focus));
    m_container->SetCurrentPage(index);
    if (focusLeaves && m_strip && m_strip->GetTool(index)) m_strip->GetTool(index)->SetFocus();
    qvmain::TrackSelectView(page->GetGroupName());
  }
  if (m_strip) m_strip->SetSelected(index);
  // Tab goes from the strip into the page it shows, then the header and the
  // buttons. The toolkit's Tab chain holds only the pages shown when it was
  // made: made again, it holds this one.
  if (m_strip) m_strip->MoveBeforeInTabOrder(GetPage(0));
  // The overview goes with the pages of settings.
  if (m_overview) {
    m_overview->GetWindow()->Show(page->ShowsJobOverview());
    m_overview->SetTabContainer(page);
    m_overview->UpdateTitle();
    m_overview->ReloadTable();
  }
  Layout();
  page->Layout();
}

void QVFrame::FocusCurrentTab() {
  if (m_strip && m_strip->GetTool(GetCurrentTab())) m_strip->GetTool(GetCurrentTab())->SetFocus();
}

namespace {

// The first shown, enabled window below `parent`, in Tab order, that takes
// the focus from the keyboard, other than `skip` and what it holds.
wxWindow* FirstKeyboardStop(wxWindow* parent, const wxWindow* skip) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child == skip || !child->IsShown() || !child->IsEnabled() || child->IsTopLevel()) continue;
    if (child->GetChildren().empty()) {
      if (child->AcceptsFocusFromKeyboard()) return child;
      continue;
    }
    if (wxWindow* inner = FirstKeyboardStop(child, skip)) return inner;
  }
  return nullptr;
}

// The value field of the first setting-bound control below `parent` that
// has one (its lock is not the value).
wxWindow* FirstSettingField(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (!child->IsShown() || !child->IsEnabled() || child->IsTopLevel()) continue;
    if (auto* control = dynamic_cast<QVUIBase*>(child)) {
      if (wxWindow* field = FirstKeyboardStop(control, control->GetLockIcon())) return field;
      continue;
    }
    if (wxWindow* inner = FirstSettingField(child)) return inner;
  }
  return nullptr;
}

}  // namespace

void QVFrame::FocusFirstControl() {
  QVGroupPanel* page = GetPage(GetCurrentTab());
  wxWindow* stop = page ? FirstSettingField(page) : nullptr;
  if (!stop && page) stop = FirstKeyboardStop(page, nullptr);
  if (stop)
    stop->SetFocus();
  else
    FocusCurrentTab();
}

bool QVFrame::HandleTabMnemonic(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (event.GetModifiers() != wxMOD_ALT || code >= 128 || !wxIsalpha(code)) return false;
  const auto letter = static_cast<wchar_t>(wxToupper(code));
  // The page's own letter goes before a tab's: the toolkit presses it.
  return !PageHasMnemonic(letter) && SelectByMnemonic(letter);
}

bool QVFrame::SelectByMnemonic(wchar_t letter) {
  const int tool = m_mnemonics.Find(letter);
  if (tool < 0) return false;
  SelectTab(tool);
  if (m_strip && m_strip->GetTool(tool)) m_strip->GetTool(tool)->SetFocus();
  return true;
}

void QVFrame::RebuildPage(int index) {
  QVGroupPanel* old = GetPage(index);
  if (!old || !m_pageColumn) return;
  QVGroupPanel* page = m_container->CreatePanel(this, StringPair(old->GetGroupName(), old->GetTitle()));
  page->SetTabButtons(m_kind == kHostVKR && old->GetGroupName().CmpNoCase(L"KDBasic") != 0);
  page->SetResetButton(qvmain::HasTabResetButton(m_kind));
  page->Hide();
  const bool shown = index == GetCurrentTab();
  wxWindow* focus = FindFocus();
  const bool focusLeaves = focus && (focus == old || old->IsDescendant(focus));
  m_pageColumn->Replace(old, page);
  m_container->ReplacePage(index, page);
  page->MoveAfterInTabOrder(old);
  old->Destroy();
  if (shown) {
    page->BuildPage();
    page->RefreshAllControls();
    page->Show();
  }
  if (focusLeaves && m_strip && m_strip->GetTool(index)) m_strip->GetTool(index)->SetFocus();
  Layout();
  page->Layout();
}

void QVFrame::RefreshBuiltPages() {
  if (m_container) m_container->RefreshAllPages();
  RefreshReprocessingNotice();
  // What a job choice or a preset wrote past the session is the base the
  // next write is told from.
  if (const ZQControlInfo* model = Model())
    for (auto& seen : m_seenValues) model->GetCurrentValue(seen.first, seen.second);
}

namespace {

// Closes, forcing, the dialogs that belong to `owner`, each one's own
// dialogs before it.
void CloseDialogsBelow(wxWindow* owner) {
  std::vector<wxWindow*> below;
  for (wxWindow* top : wxTopLevelWindows)
    if (top != owner && top->GetParent() == owner && dynamic_cast<wxDialog*>(top)) below.push_back(top);
  for (wxWindow* dialog : below) {
    CloseDialogsBelow(dialog);
    auto* box = static_cast<wxDialog*>(dialog);
    if (box->IsModal()) box->EndModal(wxID_CANCEL);
    box->Close(true);
  }
}

}  // namespace

void QVFrame::ShowConnectionLost() {
  if (!IsShownOnScreen() || !GetSizer()) return;
  // The settings dialog's own dialogs; an embedding host's stay its own.
  if (auto* box = dynamic_cast<QVDialogBox*>(wxGetTopLevelParent(this))) CloseDialogsBelow(box);
  CloseDialogsBelow(this);
  for (wxWindow* child : GetChildren())
    if (child->GetId() != ID_DIALOG_CANCEL) child->Hide();
  GetSizer()->Add(MakeKept<wxStaticText>(this, wxID_ANY, qvmain::ConnectionLostText(), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALL, FromDIP(5));  // a vertical sizer: no vertical alignment
  Layout();
}

bool QVFrame::OpenHelpFile(const String& path) { return qvmain::OpenHelpTarget(path, GetLibraryFolder()); }

void QVFrame::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_strip && source && m_strip->GetToolIndex(source) >= 0) {
    // The page shown keeps the focus while it refuses a value.
    QVGroupPanel* current = GetPage(GetCurrentTab());
    if (current && current->IsBuilt() && !current->ValidateControls()) return;
    SelectTab(m_strip->GetToolIndex(source));
    return;
  }
  switch (event.GetId()) {
    case kIdLockAll:
      if (source) LockAll(source->GetLabel() == TranslateLabel(L"Lock All"));
      return;
    case kIdShowAll:
      if (source) ShowAll(source->GetLabel() == TranslateLabel(L"Show All"));
      return;
    case kIdLockTab: case kIdShowTab: case kIdResetTab: {
      QVGroupPanel* page = GetPage(GetCurrentTab());
      const ZQControlInfo* model = Model();
      if (!page || !model) return;
      if (event.GetId() == kIdLockTab) LockTab(GetCurrentTab(), !model->IsTabLocked(page->GetGroupName()));
      else if (event.GetId() == kIdShowTab) ShowTab(GetCurrentTab(), model->IsTabHidden(page->GetGroupName()));
      else if (page->OnReset(source ? String(source->GetLabel()) : String()) && m_kind == kHostVKR)
        ResetTab(GetCurrentTab());
      return;
    }
    case kIdTabHelp:
      qvmain::TrackViewEvent(L"Help", CurrentTabId());
      if (QVOnlineHelp* help = GetOnlineHelp()) help->OpenOnlineHelp(this, m_session, L"color", L"OPD");
      return;
    case kIdPlan:
      if (!CheckPages()) return;
      [[fallthrough]];
    case kIdPrint: case kIdPrintActions: case ID_DIALOG_OK: {
      // A page that refuses its values is shown and the window stays.
      if (!ValidatePages()) return;
      for (int i = 0; i < GetTabCount(); ++i) if (GetPage(i) && GetPage(i)->ApplyWorkflowOnPrint()) break;
      StoreWindowPlacement();
      QVUISession* session = GetUISession(m_session);
      if (event.GetId() == kIdPrint) {
        qvmain::TrackViewEvent(L"Print", CurrentTabId());
        m_printChosen = true;
        // The caller prints what the job records hold.
        if (session) session->SaveJobs();
      } else if (event.GetId() == kIdPlan) {
        m_printChosen = m_planChosen = true;
        if (session) {
          session->SaveJobs();
          session->CopyJobListToServer();
        }
      } else if (event.GetId() == kIdPrintActions) {
        ShowPrintActionsMenu(*this);
      }
      event.Skip();
      return;
    }
    case ID_DIALOG_CANCEL:
      qvmain::TrackViewEvent(L"Cancel", CurrentTabId());
      StoreWindowPlacement();
      event.Skip();
      return;
    case kIdPreview:
      ShowTabPreview(this, PreviewJobId());
      return;
    case kIdHelp:
      qvmain::TrackViewEvent(L"Help", CurrentTabId());
      if (QVOnlineHelp* help = GetOnlineHelp()) {
        QVGroupPanel* page = GetPage(GetCurrentTab());
        help->OpenOnlineHelp(this, m_session, page ? page->GetGroupName() : String(), L"MacDriver");
      }
      return;
    default: event.Skip();
  }
}

// ---- what the session and the controls tell the window ----------------------
void QVFrame::OnShownChanged(const String& key, bool shown) {
  if (m_container) m_container->OnKeyShownChanged(key, shown);
}

void QVFrame::OnLockedChanged(const String& key, bool locked) {
  if (m_container) m_container->OnKeyLockedChanged(key, locked);
}

void QVFrame::ShowKeyOutsidePage(const String& key, int page) { QueueMention(key, nullptr, page); }

void QVFrame::EnableKeyControls(const String& key, bool enable) {
  if (m_container) m_container->EnableKeyControls(key, enable);
}

void QVFrame::SetKeyChoices(const String& key, const std::vector<String>& choices) {
  wxArrayString texts;
  for (const String& c : choices) texts.Add(c);
  if (m_container) m_container->SetKeyItems(key, texts);
}

QVSessionLayoutControls* QVFrame::GetLayoutControls() {
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i))
      if (QVSessionLayoutControls* layout = page->GetLayoutControls()) return layout;
  return nullptr;
}

QVDetailsControls* QVFrame::GetDetailsControls() const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i))
      if (QVDetailsControls* details = page->GetDetailsControls()) return details;
  return nullptr;
}

void QVFrame::QueueMention(const String& key, wxWindow* source, int skipPage) {
  // The control is an identity only from here on: it may be gone by the
  // time the key is shown.
  if (m_waitingKeys.Add({key, source ? FindOwningControl(source) : nullptr, skipPage, false, false}))
    CallAfter(&QVFrame::ShowKeysWhenIdle);
}

void QVFrame::QueueWrittenKeys(const std::vector<qvchange::SunkKey>& keys) {
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = Model();
  // A preset being applied keeps the preset choice away from what it writes;
  // while the booklet maker is open the choice waits for its end.
  const QVPresetsControl* presets = GetPresetsControl(*this);
  const bool lookAway = presets && presets->applying;
  const bool presetsWait = session && session->IsBookletMakerOpen();
  const QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  const bool detailsCellEdited = config && config->m_bSummaryEdit;
  bool schedule = false;
  for (const qvchange::SunkKey& k : keys) {
    // The session's sources are the controls' windows.
    wxWindow* window = k.source ? const_cast<wxWindow*>(static_cast<const wxWindow*>(k.source)) : nullptr;
    qvmain::ChangedKey change;
    change.key = k.key;
    change.source = window ? FindOwningControl(window) : nullptr;
    // A mention is shown in full, as the controls' own mentions are.
    if (k.mentioned) schedule = m_waitingKeys.Add({k.key, change.source, -1, false, false}) || schedule;
    if (detailsCellEdited) NoteDetailsKey(k.key);
    if (!k.written) continue;
    String value;
    if (model) model->GetCurrentValue(k.key, value);
    const auto seen = m_seenValues.find(k.key);
    const bool changed = seen == m_seenValues.end() || seen->second != value;
    m_seenValues[k.key] = value;
    // A person's change (a write with a source whose control tells the main
    // window): the overview shows the new value, never a secret, and the
    // preset choice looks at what it changed.
    const auto* control = dynamic_cast<const QVUIBaseControl*>(static_cast<const QVUIBase*>(change.source));
    if (k.source && (!control || control->IsMainWindowNotified())) {
      change.overview = true;
      change.overviewText = model && qvui::IsSecretSetting(*model, k.key) && !value.empty() ? String(qvui::kSecretMask) : value;
      if (changed && lookAway) m_noticeWaiting = true;
      change.presets = changed && !lookAway && !presetsWait;
    }
    change.written = true;
    schedule = m_waitingKeys.AddWritten(change) || schedule;
  }
  if (schedule) CallAfter(&QVFrame::ShowKeysWhenIdle);
}

void QVFrame::ShowWaitingKeys() { ShowKeys(true); }

void QVFrame::ShowKeysWhenIdle() { ShowKeys(false); }

void QVFrame::ShowKeys(bool byHand) {
  // A pass inside a pass is part of the outer one.
  if (!m_waitingKeys.InPass()) m_passByHand = byHand;
  m_waitingKeys.Pass(
      [this](const qvmain::ChangedKey& c) {
        // Every page's control of the key but the one that changed. A part
        // that shows by hand what its work wrote, while its guard holds, gets
        // the values alone; what it names gets the full refresh.
        auto* source = static_cast<QVUIBase*>(const_cast<void*>(c.source));
        if (m_container && c.written && m_passByHand)
          m_container->ShowWrittenValue(c.key, source);
        else if (m_container)
          m_container->UpdateKeyInOtherPages(c.key, source, c.skipPage);
        if (c.overview) UpdateJobOverview(c.key, c.overviewText);
      },
      [this](const std::vector<String>& keys) {
        m_noticeWaiting = false;
        RefreshPresets(keys);
      });
  if (m_noticeWaiting && !m_waitingKeys.InPass()) {
    m_noticeWaiting = false;
    RefreshReprocessingNotice();
  }
}

void QVFrame::NoteDetailsKey(const String& key) {
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i)) page->AddPendingKey(key);
}

void QVFrame::TrackEvent(const String& name, const std::map<String, String>& properties) {
  qvmain::ReportUsage(name, properties, {});
}

void QVFrame::RefreshPresets(const std::vector<String>& keys) {
  if (qvmain::ChangeTouchesPresets(keys))
    if (QVPresetsControl* presets = GetPresetsControl(*this))
      if (!presets->applying) presets->OnSettingsChanged();
  RefreshReprocessingNotice();
}

void QVFrame::SelectGroupTab(wxWindow* control) {
  for (wxWindow* w = control; w && m_container; w = w->GetParent()) {
    const int index = m_container->PageIndexOfWindow(w);
    if (index >= 0) return SelectTab(index);
  }
}

String QVFrame::GetBookletMakerHelpPath() const {
  return qvmain::BookletHelpPath(GetLibraryFolder(), GetLanguageFolders().GetLanguageCode(), m_kind == kHostDorAZ,
                                 [](const String& path) { return wxFileName::FileExists(path); });
}

void QVFrame::ShowBookletMakerHelp() {
  if (HasBookletMakerHelp() && OpenHelpFile(GetBookletMakerHelpPath())) return;
  if (QVOnlineHelp* help = GetOnlineHelp()) help->OpenOnlineHelp(this, m_session, String(), L"BookletMaker");
}

void QVFrame::OpenPaperCatalog(bool reset) {
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = Model();
  if (!session || !model) return;
  // Without a catalog record the order would go nowhere.
  if (model->GetPaperCatalogInfo()) {
    QVPaperCatalog catalog;
    session->LoadPaperCatalog(catalog, reset);
    std::vector<int> order;
    QVDlgPaperCatalog sorter(m_session, this, &catalog, order);
    session->SetPaperCatalogOrder(order);
  }
  // The catalog's lists take the order; nothing is written.
  QueueMention(L"*ZQPCMID", nullptr, -1);
}

void QVFrame::OpenMediaSelection(void* window, const String& key) {
  bool confirmed = false;
  if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->OpenMediaSelection(static_cast<wxWindow*>(window), key, confirmed);
}

QVSessionMediaPanel* QVFrame::GetMediaPanel() {
  if (!m_container) return nullptr;
  m_container->BuildMediaGroup();
  QVGroupPanel* page = GetPage(FindTabIndex(L"KDMedia"));
  return page ? page->GetMixedMediaPanel() : nullptr;
}

void* QVFrame::GetMixedMediaPanel(int index) {
  // The first built page from the index on that holds a panel; no page is
  // built for the question.
  if (!m_container) return nullptr;
  for (int i = std::max(index, 0); i < m_container->GetPageCount(); ++i)
    if (QVGroupPanel* page = m_container->GetPage(i))
      if (QVSessionMediaPanel* panel = page->GetMixedMediaPanel()) return panel;
  return nullptr;
}

wxWindow* QVFrame::FindControlForKey(const String& key) {
  return m_container ? m_container->FindControlForKey(key) : nullptr;
}

int32_t QVFrame::GetKeyLabel(const String& key, String& out) const {
  return m_container ? m_container->GetKeyLabel(key, out) : static_cast<int32_t>(0x80000000u);
}

int32_t QVFrame::ValueToDisplay(const String& key, const String& value, String& out, int job) {
  return m_container ? m_container->ValueToDisplay(key, value, out, job) : static_cast<int32_t>(0x80000000u);
}

bool QVFrame::ValidatePages() {
  QVGroupPanel* failing = nullptr;
  if (!m_container || m_container->ValidatePages(&failing)) {
    ApplyUIScopeChange(*this);
    return true;
  }
  SelectGroupTab(failing);
  return false;
}

namespace {

void CollectSpins(wxWindow* root, std::vector<QVUISpinCtrl*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* spin = dynamic_cast<QVUISpinCtrl*>(child)) out.push_back(spin);
    CollectSpins(child, out);
  }
}

}  // namespace

void QVFrame::KeepShownValues() {
  std::vector<QVUISpinCtrl*> spins;
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i); page && page->IsBuilt()) CollectSpins(page, spins);
  for (QVUISpinCtrl* spin : spins) {
    if (spin->IsPending() || !spin->GetSpin() || !spin->IsShownOnScreen()) continue;
    // The field's own check takes what it would take as it is left; a text
    // it would refuse is not checked, since the check would ask.
    if (!spin->NumberBinding().Read(spin->GetSpin()->GetTextValue(), false).accepted) continue;
    spin->Validate(nullptr);
  }
}

bool QVFrame::CheckPages() {
  QVGroupPanel* failing = nullptr;
  if (!m_container || m_container->ValidatePages2(&failing)) return true;
  SelectGroupTab(failing);
  return false;
}
