/*
 * Runs modal dialogs over settings that are written while the dialog is still open. The base class
 * leaves its controls to a hidden QVUIContainer and keeps the map of earlier values itself; OK
 * validates and announces the recorded keys, any other ending writes the map back. The conflict
 * dialog loads its content first, then builds its window from it, and may settle the conflict
 * during construction. ShowModal then hands out the stored answer without opening a window. Its
 * own OK and Cancel bypass the base's validation and write-back.
 */
#include "quillset/ui/containers/QVDlgContainer.h"

#include <wx/button.h>
#include <wx/dcclient.h>

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"

QVDlgContainer::QVDlgContainer(int instance, wxWindow* parent, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : UIDlgContainer(parent, title, pos, size, style), m_instance(instance) {
  // A child window of the dialog, so wxWidgets deletes it with the dialog and the destructor has
  // nothing to free. It stays hidden because it serves for bookkeeping and event routing, not for
  // display.
  m_settings = new QVUIContainer(instance, this);
  m_settings->Hide();
  SetContainer(m_settings);
}

QVDlgContainer::~QVDlgContainer() = default;

void QVDlgContainer::AddSettingControl(QVUIBase* control) { m_settings->Register(control); }

// Call this before the key is written: the container takes the value from the model, and without a
// model nothing is recorded.
void QVDlgContainer::RecordChangedKey(const String& key) { m_settings->RecordInitialValue(key, m_initial); }

void QVDlgContainer::SaveInitialValues() { m_settings->RecordControlValues(m_initial); }

void QVDlgContainer::MergeInitialValues(const qvui::InitialValueMap& other) {
  qvui::MergeInitialValues(other, m_initial);
}

// False without a model or session. The write-back can itself meet a conflict and open the
// conflict dialog on top of this one.
bool QVDlgContainer::RestoreInitialValues() { return m_settings->RestoreInitialValues(m_initial); }

std::vector<String> QVDlgContainer::GetRecordedKeys() const { return qvui::RecordedKeys(m_initial); }

void QVDlgContainer::CreateButtons(wxBoxSizer* sizer, int flags, int border) {
  // A throwaway control, created because AddOkCancelButtons is a member of QVUIBase. The buttons
  // get the dialog as parent, so they outlive it.
  auto* temporary = new QVUIBase;
  temporary->CreatePlain(m_instance, this, wxID_ANY, wxString());
  std::vector<wxWindow*> buttons = temporary->AddOkCancelButtons(this, sizer, flags, border);
  temporary->Destroy();
  // Added to the container's list but not through Register, so RouteControlEvent does not take a
  // button click for a changed setting.
  for (wxWindow* w : buttons)
    if (auto* panel = dynamic_cast<UIBase_X*>(w)) m_settings->AddControl(panel, true);
}

// For OK and Cancel, true means the dialog has already been ended here; for other ids it means
// that nothing was done. False keeps it open, either because the click went to closing a popup or
// because validation failed.
bool QVDlgContainer::CanEnd(int id) {
  if (id != ID_DIALOG_OK && id != ID_DIALOG_CANCEL) return true;
  if (ClosePopupsOnDialogButton(id)) return false;
  return EndWithButton(id);
}

// Ids other than OK take the Cancel road, and EndModal passes on the id that came in.
bool QVDlgContainer::EndWithButton(int id) {
  QVUISession* s = GetUISession(m_instance);
  QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
  if (id == ID_DIALOG_OK) {
    // Checked before anything is announced, so a failed validation leaves the dialog open with its
    // recorded values untouched.
    if (!m_settings->ValidateControls()) return false;
    if (s) {
      // The controls' writes are published; a record the dialog edits in
      // place is no write, so every recorded key is shown again in full,
      // and what hangs on it follows.
      const std::vector<String> keys = GetRecordedKeys();
      s->Changes().Mention(keys);
      for (const String& k : keys) s->UpdateDependentSettings(k);
    }
    if (frame) frame->UpdateJobOverview(String(), String());
    EndModal(ID_DIALOG_OK);
    return true;
  }
  // Tracking stays off across both the write-back and the OnValuesRestored hook. There is no
  // return between the two switches; adding one would leave tracking off after the dialog has
  // gone.
  if (frame) frame->EnablePresetTracking(false);
  RestoreInitialValues();
  OnValuesRestored();
  if (frame) frame->EnablePresetTracking(true);
  EndModal(id);
  return true;
}

void QVDlgContainer::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (event.GetEventType() == wxEVT_BUTTON && (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL)) {
    // Ended here once; the toolkit's standard handling does not run again.
    CanEnd(id);
    return;
  }
  // A control of this dialog outside the content container.
  if (!m_settings->RouteControlEvent(event)) event.Skip();
}

// ---- the conflict dialog ---------------------------------------------------------------

QVDlgConstraint::QVDlgConstraint(int instance, wxWindow* parent, const wxString& title, const String& pageSizeText,
                                 bool applyOnOK, bool hideOK)
    : QVDlgContainer(instance, parent, title), m_applyOnOK(applyOnOK), m_hideOK(hideOK) {
  // Without a session the content stays empty, and the window is built all the same.
  QVUISession* s = GetUISession(instance);
  if (s) m_content.LoadPending(*s, pageSizeText.empty() ? ReadPageSizeText() : pageSizeText);
  // Must follow the loading, since Build reads the content throughout. It runs inside the
  // constructor, so virtual calls made from it do not reach a class derived from this one.
  Build();
}

QVDlgConstraint::QVDlgConstraint(int instance, wxWindow* parent, const wxString& title,
                                 const std::vector<StringPair>& changes, const std::vector<StringPair>& rows)
    : QVDlgContainer(instance, parent, title), m_applyOnOK(true) {
  QVUISession* s = GetUISession(instance);
  if (s) m_content.LoadGiven(*s, changes, rows, ReadPageSizeText());
  Build();
}

// Prefers the text the main window's control shows, then falls back on the model's current value
// turned into display text. Empty without a session or model.
String QVDlgConstraint::ReadPageSizeText() const {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return String();
  if (QVSessionFrame* frame = s->GetMainUI()) {
    if (auto* page = dynamic_cast<UIBase_X*>(frame->FindControlForKey(L"*PageSize"))) {
      wxString text;
      page->GetValueText(text);
      if (!text.empty()) return text;
    }
  }
  String value, shown;
  model->GetCurrentValue(L"*PageSize", value);
  model->ValueToDisplayWithSize(L"*PageSize", value, shown, -1);
  return shown;
}

void QVDlgConstraint::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const wxString introText = m_content.IsSingleChange()
                                 ? Translate("Your current selection has caused a conflict.")
                                 : Translate("Your current selections have caused the following items to conflict "
                                             "with each other.");
  auto* intro = MakeKept<wxStaticText>(this, wxID_ANY, introText, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  const wxString okWords = Translate("To automatically resolve the conflicts as shown in the table below, click OK.");
  // The wider of the two sentences sets the scale for the texts below: a change value may take
  // half of it, a list cell a third. With 600 pixels that is 300 and 200, and neither limit drops
  // under 60 DIP.
  const int maxWidth = std::max(GetTextExtent(introText).x, GetTextExtent(okWords).x);
  sizer->Add(intro, 0, wxALL, FromDIP(10));

  // The headings over the user's change rows.
  auto* headingRow = new wxFlexGridSizer(2, 0, 0);
  headingRow->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Item"), wxDefaultPosition, wxDefaultSize, 0,
                                       "staticText"),
                0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(10));
  headingRow->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Current selection"), wxDefaultPosition,
                                       wxDefaultSize, 0, "staticText"),
                0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  sizer->Add(headingRow, 0, wxEXPAND | wxTOP, FromDIP(16));

  auto* box = new wxStaticBoxSizer(
      new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 0, FromDIP(5));
  for (const StringPair& row : m_content.ChangeRows()) {
    grid->Add(MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, row.key, wxDefaultPosition, wxDefaultSize, 0,
                               "staticText"),
              0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, FromDIP(4));
    const wxString value =
        wxControl::Ellipsize(row.value, wxClientDC(this), wxELLIPSIZE_END, std::max(maxWidth / 2, FromDIP(60)));
    grid->Add(MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, value, wxDefaultPosition, wxDefaultSize, 0,
                               "staticText"),
              0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, FromDIP(4));
  }
  // The rows above fill both grid columns, so this cell starts a new row in the first one.
  if (!m_content.ExtraChangeCell().empty())
    grid->Add(MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, m_content.ExtraChangeCell(), wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText"),
              0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, FromDIP(4));
  box->Add(grid, 0, wxALL, FromDIP(4));
  sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));

  // Governs both the sentence about OK and the button's enabled state, so the text does not offer
  // a click that is refused.
  const bool okShown = m_content.IsOkPossible() && m_content.IsValid() && !m_hideOK;
  if (okShown)
    sizer->Add(MakeKept<wxStaticText>(this, wxID_ANY, okWords, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
               wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  sizer->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("To return to the previous selection, click Cancel."),
                              wxDefaultPosition, wxDefaultSize, 0, "staticText"),
             0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));

  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_NO_SORT_HEADER | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  const wxString headings[3] = {Translate("Item"), Translate("Current selection"), Translate("New selection")};
  int widths[3];
  for (int c = 0; c < 3; ++c) {
    m_list->AppendColumn(headings[c]);
    widths[c] = GetTextExtent(headings[c]).x + FromDIP(16);
  }
  long row = 0;
  for (const qvui::ConflictItem& item : m_content.Items()) {
    m_list->InsertItem(row, item.name);
    m_list->SetItem(row, 1, item.current);
    m_list->SetItem(row, 2, item.proposed);
    const wxString cells[3] = {item.name, item.current, item.proposed};
    // A column grows to its widest cell, but a cell counts for no more than the limit. At 100 %
    // scaling and a limit of 200, a text 350 wide gives 200 + 16 = 216, and the rest of it is cut
    // off in the list.
    for (int c = 0; c < 3; ++c)
      widths[c] =
          std::max(widths[c], std::min(GetTextExtent(cells[c]).x, std::max(maxWidth / 3, FromDIP(60))) + FromDIP(16));
    ++row;
  }
  int total = FromDIP(8);
  for (int c = 0; c < 3; ++c) {
    m_list->SetColumnWidth(c, widths[c]);
    total += widths[c];
  }
  const std::size_t items = m_content.Items().size();
  if (items > 10) total += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  const int rowHeight = GetCharHeight() + FromDIP(8);
  // Two items get 4 rows, six get 7, and eleven or more get 11 and scroll. The minimum height
  // below adds one more row for the column headings.
  const int shownRows = items > 10 ? 11 : items >= 4 ? int(items) + 1 : 4;
  m_list->SetMinSize(wxSize(total, rowHeight * (shownRows + 1)));
  sizer->Add(m_list, 1, wxEXPAND | wxALL, FromDIP(10));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT, FromDIP(10));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  // An empty spacer that holds the dialog as wide as the list plus its 10 DIP border on both
  // sides.
  sizer->Add(total + FromDIP(20), 0);

  // Settled while still constructing, whatever m_applyOnOK says. The window is neither fitted nor
  // placed, because ShowModal will not show it.
  if (m_content.IsAutoResolve()) {
    m_autoApplied = ApplyChoices();
    // Cancelled at the mixed-media warning: answered as Cancel, never shown
    // empty.
    m_autoCancelled = !m_autoApplied;
    SetSizer(sizer);
    return;
  }
  SetSizerAndFit(sizer);
  // Found by id, so CreateButtons has to run first. A hidden OK is disabled as well, and OnCommand
  // refuses a disabled one.
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) {
    if (m_hideOK) ok->Hide();
    ok->Enable(okShown);
  }
  // Cancel always stays a way out.
  if (wxWindow* cancel = FindWindow(ID_DIALOG_CANCEL)) cancel->Enable(true);
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK))
    if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
  PlaceOnScreen();
}

int QVDlgConstraint::ShowModal() {
  if (m_autoApplied) return ID_DIALOG_OK;
  if (m_autoCancelled) return ID_DIALOG_CANCEL;
  return QVDlgContainer::ShowModal();
}

// Appends to the list and leaves what is already in it.
void QVDlgConstraint::GetChosenValues(std::vector<StringPair>& out) const {
  const std::vector<StringPair> chosen = m_content.GetChosenValues();
  out.insert(out.end(), chosen.begin(), chosen.end());
}

bool QVDlgConstraint::ApplyChoices() {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return false;
  qvui::ApplyChoiceHooks hooks;
  // Fills this dialog's own map of earlier values, which ResolveConflict later merges into the
  // enclosing settings dialog so that its Cancel can undo the resolution too.
  hooks.recordKey = [this](const String& key) { RecordChangedKey(key); };
  hooks.confirmMixedMediaOff = [this] {
    return qvos::ShowPrompt(Translate("All mixed media settings will be deleted!"), Translate("Warning"),
                            wxOK | wxCANCEL | wxICON_WARNING, this) == wxOK;
  };
  return qvui::ApplyChoices(*model, s, m_content.GetChosenValues(), hooks);
}

void QVDlgConstraint::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (event.GetEventType() == wxEVT_BUTTON && id == ID_DIALOG_OK) {
    if (ClosePopupsOnDialogButton(id)) return;
    wxWindow* ok = FindWindow(ID_DIALOG_OK);
    if (!ok || !ok->IsEnabled()) return;
    // When applying fails or the user declines the warning, the dialog stays open for another
    // choice. Without m_applyOnOK the click writes nothing, and the caller fetches the choices
    // with GetChosenValues.
    if (m_applyOnOK && !ApplyChoices()) return;
    EndModal(ID_DIALOG_OK);
    return;
  }
  if (event.GetEventType() == wxEVT_BUTTON && id == ID_DIALOG_CANCEL) {
    if (ClosePopupsOnDialogButton(id)) return;
    // Nothing was written by this dialog: nothing to give back.
    EndModal(ID_DIALOG_CANCEL);
    return;
  }
  QVDlgContainer::OnCommand(event);
}
