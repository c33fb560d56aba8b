/*
 * Hosts one setting's control, or the whole mixed-media panel, in a small popup window, and wraps
 * that window in a modal dialog. The popup builds its content from the key, loads the job's value,
 * and turns the control's notifications into closing, applying or staying open. Whatever was saved
 * or snapshotted on the way in is put back when the popup ends with something other than OK. The
 * dialog creates the popup, lets it work out size and position, starts its close watch before the
 * modal loop, and ends with the id that the popup's closing event carries. Content and mixed-media
 * panel are alternatives, so most methods test for a null pointer first.
 */
#include "quillset/ui/popup/QVUIPopup.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ListBox.h"

namespace {

// A function-local static is built on first use, so a factory can be set during static
// initialization whatever the order of the source files.
qv::Seam<PopupContentFactory>& Factory() {
  static qv::Seam<PopupContentFactory> factory;
  return factory;
}

const ZQControlInfo* ModelOf(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

// The server's version wins over the model's. With neither the result is 0, which fails the
// callers' test for 30 and gives the key ordinary content.
int BookletVersion(int instance) {
  QVUISession* s = GetUISession(instance);
  QVServer* server = s ? s->GetServer() : nullptr;
  if (server) return server->GetBookletMakerVersion();
  const ZQControlInfo* model = ModelOf(instance);
  return model ? model->m_iBMVersion : 0;
}

// A colorant control's rows: the clear-coat sub-panes of `KDImage`, else
// the colorant's own area sub-pane.
std::vector<String> ColorantKeys(int instance, const String& key) {
  std::vector<String> keys;
  const ZQControlInfo* model = ModelOf(instance);
  if (!model) return keys;
  for (const wchar_t* sub : {L"KDClearCoat", L"KDClearDryInk"}) {
    std::vector<String> found;
    // Both sub-panes may list the same key; it is kept once, in the order first found.
    model->GetSubGroupKeys(L"KDImage", sub, found);
    for (const String& k : found)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  // Drops 11 characters in front and 4 at the end: a 20-character key keeps the 5 from position 11
  // on, set between "KDColorant" and "Area". The length test guarantees at least one character in
  // the middle.
  if (keys.empty() && key.length() > 15)
    model->GetSubGroupKeys(L"KDColorant", L"KDColorant" + key.Mid(11, key.length() - 15) + L"Area", keys);
  return keys;
}

}  // namespace

PopupContentFactory QVUIPopup::SetContentFactory(PopupContentFactory factory) {
  return Factory().Set(std::move(factory));
}

QVUIPopup::QVUIPopup(int instance, wxWindow* parent, const String& key) : m_instance(instance) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  const ZQControlInfo* model = ModelOf(instance);
  const String mixedMediaKey = model ? model->GetMixedMediaKey() : String();
  // Without a model the mixed-media key is empty, and an empty key must not match it.
  if (!mixedMediaKey.empty() && key == mixedMediaKey) {
    // The mixed-media key is edited in the panel itself; a Cancel puts back
    // what it saves here.
    m_mixedMedia = new QVUIMixedMedia(instance, this, String(), false);
    m_mixedMedia->SaveInUseState();
    m_mixedMedia->SetScrollbars(10, 10, 0, 0);
    FitMixedMediaPanel();
    SetSize(m_mixedMedia->GetSize() + FromDIP(wxSize(10, 10)));
    Init();
    return;
  }
  if (BookletVersion(instance) >= 30 && key == L"*ZQRIPBooklet") {
    String name;
    if (QVUISession* s = GetUISession(instance)) s->GetKeyDisplayName(key, name);
    // The order is fixed: ApplyBookletChoice reads row 0 as off, row 1 as the booklet and row 2 as
    // the gang-up.
    wxArrayString items;
    items.push_back(Translate("None"));
    items.push_back(Translate("Booklet") + "...");
    items.push_back(Translate("Gang-up Print") + "...");
    m_content = new QVUIListBox(instance, this, key, name, items,
                                qvui::kStyleItemBitmap | qvui::kStyleStateIcons | qvui::kStyleAboveLeftBorder);
  } else if (Factory()) {
    m_content = Factory()(instance, this, key, qvui::kStyleItemBitmap | qvui::kStyleStateIcons);
    if (m_content && m_content->GetControlKind() == qvui::kKindClearCoat) m_content->CreateSubControls(ColorantKeys(instance, key));
    // A margin shows the unit of the main window's margin for the key.
    auto* margin = dynamic_cast<QVUIUnitSize*>(m_content);
    QVUISession* s = GetUISession(instance);
    QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
    auto* shown = frame ? dynamic_cast<QVUIUnitSize*>(frame->FindControlForKey(key)) : nullptr;
    // Both casts and both kinds are checked, since other unit-size controls share the class
    // without being margins.
    if (margin && shown && margin->GetControlKind() == qvui::kKindMargin &&
        shown->GetControlKind() == qvui::kKindMargin)
      margin->SetDisplayUnit(shown->GetDisplayUnit());
  }
  Init();
}

QVUIPopup::QVUIPopup(int instance, wxWindow* parent, const String& key, const wxArrayString& texts)
    : m_instance(instance) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_content = new QVUIListBox(instance, this, key, String(), texts, qvui::kStyleAboveLeftBorder);
  Init();
}

// Runs at the end of each constructor path. For the mixed-media panel m_content is still null, so
// only the event bindings are made.
void QVUIPopup::Init() {
  Bind(wxEVT_CHECKBOX, &QVUIPopup::OnControlNotify, this);
  Bind(wxEVT_CHOICE, &QVUIPopup::OnControlNotify, this);
  Bind(wxEVT_RADIOBUTTON, &QVUIPopup::OnControlNotify, this);
  Bind(wxEVT_TEXT, &QVUIPopup::OnControlNotify, this);
  Bind(wxEVT_LISTBOX, &QVUIPopup::OnControlNotify, this);
  Bind(wxEVT_BUTTON, &QVUIPopup::OnControlNotify, this);
  Bind(EVT_UICONTAINER_1, &QVUIPopup::OnControlNotify, this);
  // List item events come as wxListEvent, so a lambda hands them on as the command event they
  // derive from.
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { OnControlNotify(e); });
  if (!m_content) return;
  if (auto* list = dynamic_cast<QVUIListBox*>(m_content)) list->GetList()->m_bNotifyOnClick = false;
  if (m_content->GetSizer()) m_content->GetSizer()->SetSizeHints(m_content);
  // A list is left unsized here, because ComputeLayout measures it together with its label.
  if (!IsListContent()) FitToContent();
}

// Returns whether the fit changed the panel's size, so the old size is read before SetSizeHints
// resizes the window to its sizer's minimum.
bool QVUIPopup::FitMixedMediaPanel() {
  if (!m_mixedMedia || !m_mixedMedia->GetSizer()) return false;
  const wxSize before = m_mixedMedia->GetSize();
  m_mixedMedia->GetSizer()->SetSizeHints(m_mixedMedia);
  m_mixedMedia->Move(FromDIP(wxPoint(4, 4)));
  return m_mixedMedia->GetSize() != before;
}

bool QVUIPopup::HandleTick() {
  // A bold title is measured right only once the window is on the screen:
  // the first tick fits the panel again.
  if (m_mixedMedia && !m_refitted) {
    // Set before the refit, so it happens once for each popup however many ticks follow.
    m_refitted = true;
    RefitMixedMediaPanel();
  }
  return IsBusy();
}

// The panel is laid out again even at the same size, while popup and dialog are resized only after
// a change.
void QVUIPopup::RefitMixedMediaPanel() {
  const bool resized = FitMixedMediaPanel();
  if (m_mixedMedia) m_mixedMedia->Layout();
  if (!resized) return;
  SetSize(m_mixedMedia->GetSize() + FromDIP(wxSize(8, 8)));
  if (wxWindow* dialog = GetParent()) dialog->SetClientSize(GetSize());
}

bool QVUIPopup::IsListContent() const { return m_content && m_content->GetControlKind() == qvui::kKindListBox; }

bool QVUIPopup::IsBookletContent() const {
  return m_content && IsListContent() && m_content->GetKey() == L"*ZQRIPBooklet" && BookletVersion(m_instance) >= 30;
}

// Dismiss refuses to close while this is true.
bool QVUIPopup::IsBusy() const {
  if (m_mixedMedia) return m_mixedMedia->IsBusy();
  return m_content && m_content->IsPending();
}

bool QVUIPopup::CancelOnOutsideClick() { return qvui::PopupCancelsOnOutsideClick(m_content ? m_content->GetControlKind() : 0); }

void QVUIPopup::FitToContent() {
  if (!m_content) return;
  // The offset of 4 and the extra 8 belong together: they leave a border of 4 on each side, scaled
  // to the display.
  m_content->Move(FromDIP(wxPoint(4, 4)));
  const wxSize size = m_content->GetBestSize();
  m_content->SetSize(size);
  SetSize(size + FromDIP(wxSize(8, 8)));
}

int QVUIPopup::GetSelection() { return m_content ? m_content->GetSelectedIndex() : -1; }

void QVUIPopup::SelectIndex(int index) {
  if (m_content) m_content->SelectIndex(index);
}

void QVUIPopup::SetContentLabel(const String& text) {
  if (m_content && m_content->GetLabelWindow()) m_content->GetLabelWindow()->SetLabel(text);
}

void QVUIPopup::CollectContentKeys(wxArrayString& keys) {
  if (m_content) m_content->CollectKeys(keys);
  if (m_mixedMedia) keys.push_back(L"*ZQMMInUse");
}

// Snapshots what a Cancel must put back, then shows the job's value. The snapshot comes first, so
// it holds the values from before the control is loaded.
void QVUIPopup::LoadJobValue(int job) {
  if (!m_content) return;
  (void)job;
  if (m_content->GetLockIcon()) m_valueSet = m_content->IsValueSet();
  // Dismiss writes back whatever is in this list, so entries from an earlier load must go.
  m_before.clear();
  if (const ZQControlInfo* model = ModelOf(m_instance); model && qvui::PopupWritesAtOnce(m_content->GetControlKind())) {
    wxArrayString keys;
    m_content->CollectKeys(keys);
    // A control that reports no keys of its own is covered by its main key.
    if (keys.empty()) keys.push_back(m_content->GetKey());
    for (const wxString& k : keys) {
      String value;
      model->GetCurrentValue(k, value);
      m_before.emplace_back(k, value);
    }
  }
  if (IsBookletContent()) {
    String value;
    m_content->ReadCurrentValue(value);
    m_content->SelectIndex(qvui::BookletPopupIndex(IsEmptyString(value) ? String() : value));
  } else {
    m_content->LoadValue();
  }
  m_content->RefreshState();
  m_content->RefreshItems(false);
}

// Until the popup is armed, notifications are skipped on and cause no reaction here. After that,
// the control's kind, the sort of notice, its source and the validity of the value together decide
// what happens.
void QVUIPopup::OnControlNotify(wxCommandEvent& event) {
  if (!m_content || !IsArmed()) {
    event.Skip();
    return;
  }
  wxObject* source = event.GetEventObject();
  m_fromStateIcon = source && (source == m_content->GetLockIcon() || source == m_content->GetShowHideIcon());
  using qvui::PopupNotice;
  // Button is the fallback, so it also covers EVT_UICONTAINER_1.
  PopupNotice notice = PopupNotice::Button;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_CHECKBOX) notice = PopupNotice::CheckBox;
  else if (type == wxEVT_CHOICE) notice = PopupNotice::Choice;
  else if (type == wxEVT_RADIOBUTTON) notice = PopupNotice::Radio;
  else if (type == wxEVT_TEXT) notice = PopupNotice::Text;
  else if (type == wxEVT_LISTBOX || type == wxEVT_LIST_ITEM_SELECTED) notice = PopupNotice::List;
  switch (qvui::PopupReaction(m_content->GetControlKind(), notice, m_fromStateIcon, m_content->ValidateValue())) {
    case qvui::PopupAction::CloseOk:
      // Closing can still be refused: Dismiss returns early while the content is busy or fails
      // validation.
      Dismiss(GetParent(), ID_DIALOG_OK);
      break;
    case qvui::PopupAction::Apply:
      ApplyValue();
      break;
    case qvui::PopupAction::Stay:
      break;
  }
}

// Any id but OK counts as a Cancel. An early return leaves the popup open with its state
// untouched.
void QVUIPopup::Dismiss(wxWindow* owner, int id) {
  if (IsBusy()) return;
  if (id == ID_DIALOG_OK) {
    if (m_content && !m_content->Validate(nullptr)) return;
  } else if (m_content) {
    if (m_content->GetLockIcon()) m_content->SetValueSet(m_valueSet);
    // What the control wrote at once goes back too.
    if (QVUISession* session = GetUISession(m_instance))
      for (const auto& [key, value] : m_before) session->WriteValue(key, value);
    // Emptied once written back, so a second call cannot write the old values again.
    m_before.clear();
  }
  if (m_mixedMedia) {
    // The restore has to precede the copy, or a Cancel would carry the discarded edits into the
    // main panel.
    if (id != ID_DIALOG_OK) m_mixedMedia->RestoreInUseState();
    m_mixedMedia->CopyStateToMainPanel();
  }
  CNPopup::Dismiss(owner, id);
}

bool QVUIPopup::ApplyBookletChoice() {
  QVUISession* s = GetUISession(m_instance);
  QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
  QVSessionLayoutControls* layout = frame ? frame->GetLayoutControls() : nullptr;
  const int index = m_content->GetSelectedIndex();
  // Covers "None" at 0 and also -1, no selection; both turn the setting off without a dialog.
  if (index < 1) {
    // The write's own status is the answer.
    return m_content->SetKeyValue(L"False") >= 0;
  }
  if (!layout) return false;
  String before;
  // Read before the dialog runs, as the value to write back if it is cancelled.
  m_content->ReadCurrentValue(before);
  const int end = layout->RunDialogFromPopup(m_content, index == 1);
  if (end == ID_DIALOG_CANCEL) m_content->SetKeyValue(before);
  // An end other than OK or Cancel reports failure too, but leaves the key as the dialog left it.
  return end == ID_DIALOG_OK;
}

// Commits through a hidden container that lives on the stack for this call alone; the booklet list
// goes through its dialogs instead.
bool QVUIPopup::ApplyValue() {
  if (!m_content) return false;
  if (IsBookletContent()) return ApplyBookletChoice();
  QVUIContainer committer(m_instance, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0x80000);
  committer.Hide();
  return committer.CommitControl(m_content);
}

// Takes the wanted position in `point` and hands back the one that fits the display. The popup
// itself is resized here, so a caller can read its size afterwards.
void QVUIPopup::ComputeLayout(wxPoint& point, int anchorHeight) {
  if (!m_content && !m_mixedMedia) return;
  wxSize size;
  if (IsListContent()) {
    auto* list = static_cast<QVUIListBox*>(m_content);
    const wxString label = m_content->GetControlLabel() + Translate(":");
    const int labelWidth = label.empty() ? 0 : GetTextExtent(label).x;
    wxSize listSize(0, 0);
    list->FitToItems(listSize);
    // At 100% scaling, a list of 120 by 200 with a 90-wide label and a character height of 16
    // gives 128 by 224. The content then gets 120 by 216, without the border.
    size = wxSize(std::max(listSize.x, labelWidth) + FromDIP(8), GetCharHeight() + listSize.y + FromDIP(8));
    m_content->SetSize(size - FromDIP(wxSize(8, 8)));
    m_content->Move(FromDIP(wxPoint(4, 4)));
  } else {
    size = (m_mixedMedia ? m_mixedMedia->GetSize() : m_content->GetSize()) + FromDIP(wxSize(8, 8));
  }
  int display = wxDisplay::GetFromPoint(point);
  // A point outside all displays falls back to the first one, as wxNOT_FOUND is no valid display
  // index.
  if (display == wxNOT_FOUND) display = 0;
  const wxRect area = wxDisplay(unsigned(display)).GetClientArea();
  const qvui::PopupRect r = qvui::PlacePopup(point.x, point.y, size.x, size.y, anchorHeight,
                                             {area.x, area.y, area.width, area.height});
  point = wxPoint(r.x, r.y);
  SetSize(wxSize(r.width, r.height));
}

// ---- the dialog ----------------------------------------------------------------------

QVDlgPopup::QVDlgPopup(wxWindow* parent)
    : CUDialog(parent, wxID_ANY, "QVPopup", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "dialog") {
  Bind(wxEVT_ACTIVATE, &QVDlgPopup::OnActivate, this);
  Bind(EVT_CNPOPUP_CLOSED, &QVDlgPopup::OnPopupNotify, this);
  // Tab stays where it is.
  Bind(wxEVT_NAVIGATION_KEY, [](wxNavigationKeyEvent&) {});
  // Enter and Escape are the close watch's: the dialog's own handling would end
  // it without the popup's Cancel.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if (m_content && (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
      m_content->TakeKey(e);
      // The text field still sees Enter; the mixed-media panel does not, or
      // its list or a button would open an entry's dialog as the popup closes.
      if (key != WXK_ESCAPE && !m_content->GetMixedMediaPanel()) e.DoAllowNextEvent(), e.Skip();
      return;
    }
    e.Skip();
  });
}

// The popup is a child window of the dialog and is destroyed with it. False means the key produced
// neither a control nor a mixed-media panel, so there is nothing to show.
bool QVDlgPopup::CreateContent(int instance, const String& key) {
  m_content = new QVUIPopup(instance, this, key);
  return m_content->GetContent() || m_content->GetMixedMediaPanel();
}

bool QVDlgPopup::CreateListContent(int instance, const String& key, const wxArrayString& texts) {
  m_content = new QVUIPopup(instance, this, key, texts);
  return m_content->GetContent() != nullptr;
}

void QVDlgPopup::PositionAt(wxPoint& point, int anchorHeight) {
  if (m_choices) {
    PlaceChoices(point, anchorHeight);
    return;
  }
  if (!m_content) return;
  // Must come before the next two lines: it settles the popup's size and corrects `point`, and the
  // dialog takes over both.
  m_content->ComputeLayout(point, anchorHeight);
  SetClientSize(m_content->GetSize());
  Move(point);
}

int QVDlgPopup::ShowModal() {
  // The watch has to start first, because the modal call does not return until the dialog ends.
  if (m_content) m_content->StartWatching();
  return CUDialog::ShowModal();
}

void QVDlgPopup::OnActivate(wxActivateEvent& event) {
  if (m_choices) {
    OnChoicesActivate(event.GetActive());
    return;
  }
  if (m_content && event.GetActive()) m_content->RememberKeysAndFocus(event);
  else event.Skip();
}

// Clears the Enter mark as it reads it, so one key press is judged once. True only if the
// content's inner control is a text field without the focus; content without such a field closes
// on Enter.
bool QVDlgPopup::KeepOpenAfterEnter() {
  if (!m_content || !m_content->WasEndedByEnter()) return false;
  m_content->ClearEndedByEnter();
  QVUIBase* content = m_content->GetContent();
  auto* text = content ? dynamic_cast<wxTextCtrl*>(content->GetInnerControl()) : nullptr;
  // Enter closes a popup with a text field only when the field had it.
  return text && wxWindow::FindFocus() != text;
}

// An event from another object or a rejected Enter restarts the watch, so the popup can still be
// closed later.
void QVDlgPopup::OnPopupNotify(wxCommandEvent& event) {
  if (event.GetEventObject() != m_content || KeepOpenAfterEnter()) {
    if (m_content) m_content->StartWatching();
    return;
  }
  // EndModal is valid only in a running modal loop, hence the test.
  if (IsModal()) EndModal(event.GetId());
}
