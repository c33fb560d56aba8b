/*
 * Builds the preset editor: a column of setting rows, a preview column that repeats their values
 * as text, and a notice with a Save button while there are unsaved changes. The constructor makes
 * the row views once and hides them; UpdateSettings must run before rows appear, and it sorts the
 * views into the preset's own rows and the ones behind the "More..." switch. A change in a row
 * reaches OnSettingChanged through the view's signal, goes to the model, and then either touches
 * up the preview and notice or redraws all rows from the model. The model is the shared state, and
 * the queued commands report outward whether the settings still match the preset.
 */
#include "quillset/officeview/ui/OfficePresetEditPanel.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/officeview/ui/OfficePresetDialogs.h"
#include "quillset/officeview/ui/OfficePresetItemViews.h"
#include "quillset/officeview/ui/OfficePreviewPanel.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {
const long kPanelStyle = wxBORDER_NONE | wxTAB_TRAVERSAL;

// Returns a pointer into the list, so it lives no longer than the list does. Null means the key is
// absent, which callers keep apart from a key held with an empty value. With duplicate keys the
// first one wins.
const String* FindValue(const KeyValuePairList& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return &p.value;
  return nullptr;
}
}  // namespace

// ---- the list of settings ----------------------------------------------------------------

OfficeDriverPresetPreviewPanel::OfficeDriverPresetPreviewPanel(wxWindow* parent,
                                                               std::shared_ptr<OfficeDriverPresetsModel> model,
                                                               wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                               long style, const wxString& name)
    : m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, wxColour(242, 244, 245));
  auto* main = new wxBoxSizer(wxVERTICAL);
  m_page = new OfficeDriverPreviewPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(150)),
                                        kPanelStyle, "OfficeDriverPreviewPanel");
  main->Add(m_page, 0, wxEXPAND | wxALL, FromDIP(20));
  main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(10));
  main->Add(0, FromDIP(10));
  m_list = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL, "panel");
  officeui::SetColours(m_list, GetBackgroundColour());
  m_listSizer = new wxBoxSizer(wxVERTICAL);
  m_list->SetSizer(m_listSizer);
  main->Add(m_list, 1, wxEXPAND | wxLEFT, FromDIP(20));
  // A horizontal step of 0 turns sideways scrolling off, which is why the texts have to be fitted
  // to the width. Vertical steps are 10 pixels.
  m_list->SetScrollRate(0, 10);
  m_list->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  // The preset's settings, one text a row.
  qvui::SetReaderName(m_list, Translate(L"Settings"), qvui::ReaderRole::List);
  SetSizer(main);
  // Texts fitted before the page had its width are fitted again to it.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skipping lets the panel's own size handling lay out the sizer; without it the children would
    // keep their old places.
    event.Skip();
    // The refit waits until the sizing is done. Several size events may queue several calls; the
    // same width test in RefitRows makes the later ones return at once.
    if (GetClientSize().x != m_fittedWidth) CallAfter([this] { RefitRows(); });
  });
}

void OfficeDriverPresetPreviewPanel::RefitRows() {
  if (GetClientSize().x == m_fittedWidth) return;
  m_fittedWidth = GetClientSize().x;
  // Fits from the full texts, the map's key and valueText, and not from the labels: a label may
  // already be wrapped or cut, and could not grow back when the panel widens.
  for (auto& [caption, row] : m_rows) {
    SetFittedText(row.caption, caption);
    SetFittedText(row.value, row.valueText);
  }
  m_listSizer->Layout();
  m_list->FitInside();
}

OfficeDriverPresetPreviewPanel::~OfficeDriverPresetPreviewPanel() = default;

// Wraps the text to the panel's width less 30 DIP, the list's left border of 20 plus 10 spare: at
// 100% scaling a client width of 250 leaves 220. Before the panel has a width the room is
// negative, so the text goes in whole and the size handler fits it later. It measures with the
// control itself, so the control must exist first.
void OfficeDriverPresetPreviewPanel::SetFittedText(wxStaticText* control, const String& text) {
  const int room = GetClientSize().x - (FromDIP(20) + FromDIP(10));
  String shown = text;
  bool cut = false;
  if (room > 0) {
    HardBreakWrapper wrapper;
    wrapper.WrapText(OfficeWindowMeasurer(*control), text, room, -1, 1);
    shown = wrapper.GetWrappedText();
    cut = wrapper.IsTruncated();
  }
  // SetLabelText shows an ampersand as it is, where SetLabel would take it for a mnemonic.
  control->SetLabelText(shown);
  // Value controls are reused for new texts, so a tooltip left from an earlier cut text has to be
  // taken off again.
  if (cut)
    control->SetToolTip(text);
  else
    control->UnsetToolTip();
}

// The caption identifies the row: a known one gets its value replaced in place, a new one is
// appended at the bottom. The order of first calls is therefore the order on screen.
void OfficeDriverPresetPreviewPanel::SetSettingText(const String& caption, const String& text) {
  auto found = m_rows.find(caption);
  if (found != m_rows.end()) {
    found->second.valueText = text;
    SetFittedText(found->second.value, text);
    // A value that grows keeps its whole room; the column scrolls to it.
    found->second.value->InvalidateBestSize();
    m_listSizer->Layout();
    m_list->FitInside();
  } else {
    SettingTextRow row;
    row.row = new wxBoxSizer(wxVERTICAL);
    row.caption = new wxStaticText(m_list, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // The captions' grey, as dark as it must be to read on the page.
    row.caption->SetForegroundColour(qvpaint::ReadableText(wxColour(140, 140, 140), m_list->GetBackgroundColour()));
    SetFittedText(row.caption, caption);
    row.row->Add(row.caption, 0, wxBOTTOM, FromDIP(5));
    row.value = new wxStaticText(m_list, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    row.valueText = text;
    SetFittedText(row.value, text);
    row.row->Add(row.value, 0, wxRIGHT, FromDIP(5));
    m_listSizer->Add(row.row, 0, wxBOTTOM, FromDIP(10));
    // The map holds plain pointers and owns nothing; the texts belong to m_list and the row's
    // sizer to m_listSizer. Whoever destroys those must drop the entry too.
    m_rows[caption] = row;
    m_listSizer->Layout();
    m_list->FitInside();
  }
  // Only marks the page for repainting. OnSettingChanged calls this before it changes the model,
  // and the paint comes later from the event loop.
  m_page->Refresh(true);
}

void OfficeDriverPresetPreviewPanel::RemoveSettingText(const String& caption) {
  auto found = m_rows.find(caption);
  if (found == m_rows.end()) return;
  // The order matters: Clear(true) destroys the two texts, which removing the sizer alone would
  // leave behind in m_list. Remove then deletes the row's sizer, so the entry's pointers are dead
  // and it is erased next.
  found->second.row->Clear(true);
  m_listSizer->Remove(found->second.row);
  m_rows.erase(found);
  m_listSizer->Layout();
  m_list->FitInside();
}

void OfficeDriverPresetPreviewPanel::ClearSettingTexts() {
  // Deletes the nested row sizers along with their texts, so each pointer in m_rows is dead until
  // the map is cleared below.
  m_listSizer->Clear(true);
  m_listSizer->Layout();
  m_rows.clear();
}

// Null when the caption has no row. The control is destroyed by RemoveSettingText and
// ClearSettingTexts, so it should not be kept across an update.
wxStaticText* OfficeDriverPresetPreviewPanel::GetValueText(const String& caption) const {
  auto found = m_rows.find(caption);
  return found == m_rows.end() ? nullptr : found->second.value;
}

// Walks the sizer and looks each row up in the map, because the map does not record the order in
// which rows were added.
std::vector<String> OfficeDriverPresetPreviewPanel::GetCaptions() const {
  std::vector<String> out;
  for (wxSizerItem* item : m_listSizer->GetChildren())
    for (const auto& row : m_rows)
      if (row.second.row == item->GetSizer()) out.push_back(row.first);
  return out;
}

// ---- the editor -------------------------------------------------------------------------------

OfficeDriverPresetEditPanel::OfficeDriverPresetEditPanel(wxWindow* parent,
                                                         std::shared_ptr<OfficeDriverPresetsModel> model,
                                                         wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                         long style, const wxString& name)
    : m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, *wxWHITE);
  m_area = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
  officeui::SetColours(m_area, *wxWHITE);
  // One view per key, made once and reused for every preset. A key without settings or with a
  // control kind not listed here gets no view; GetView then returns null and UpdateRows passes
  // over it.
  if (m_model)
    for (const String& key : m_model->GetPresetControlKeys()) {
      std::shared_ptr<PresetControlSettings> d = m_model->GetPresetControlSettings(key);
      if (!d) continue;
      OfficeDriverPresetSettingsItemView* view = nullptr;
      switch (d->GetControlKind()) {
        case kPresetViewComboBox:
          view = new OfficeDriverPresetSettingsComboboxItemView(m_area, m_model, d, wxID_ANY);
          break;
        case kPresetViewRadioButtons:
          view = new OfficeDriverPresetSettingsRadioButtonItemView(m_area, m_model, d, wxID_ANY);
          break;
        case kPresetViewCheckBox:
          view = new OfficeDriverPresetSettingsCheckboxItemView(m_area, m_model, d, wxID_ANY);
          break;
        case kPresetViewWatermarks:
          view = new OfficeDriverPresetSettingsWatermarkItemView(m_area, m_model, d, wxID_ANY);
          break;
        default: break;
      }
      if (!view) continue;
      // Belongs to no sizer yet, so it stays hidden until UpdateRows gives it a place.
      view->Hide();
      view->GetChangeSignal().connect([this](const String& k, const String& v) { OnSettingChanged(k, v); });
      m_views[key] = view;
    }
  m_main = new wxBoxSizer(wxVERTICAL);

  // The notice while the settings differ from the preset.
  m_notice = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(40)), kPanelStyle, "panel");
  officeui::SetColours(m_notice, wxColour(255, 243, 209));
  auto* noticeSizer = new wxBoxSizer(wxVERTICAL);
  auto* noticeRow = new wxBoxSizer(wxHORIZONTAL);
  auto* noticeText = new wxStaticText(m_notice, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      "staticText");
  const String message = Translate(
      L"Preset settings are changed. Create, update and save custom presets by clicking on the \"Save\" button.");
  m_save = new wxButton(m_notice, wxID_ANY, Translate(L"Save"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "button");
  // At 100% scaling this is 3 * 180 + 4 * 20 = 620, less the button's width: a button 75 wide
  // leaves 545 for the message. The button is created first because its size is needed here.
  // Should no room be left, the message is shown unwrapped.
  const int room = 3 * (FromDIP(200) - FromDIP(20)) + 4 * FromDIP(20) - m_save->GetSize().x;
  HardBreakWrapper wrapper;
  wrapper.WrapText(OfficeWindowMeasurer(*noticeText), message, room);
  noticeText->SetLabelText(room > 0 ? wrapper.GetWrappedText() : message);
  noticeRow->Add(noticeText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(10));
  noticeRow->AddStretchSpacer();
  noticeRow->Add(m_save, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(10));
  noticeSizer->AddStretchSpacer();
  noticeSizer->Add(noticeRow, 0, wxEXPAND);
  noticeSizer->AddStretchSpacer();
  noticeSizer->Add(new DriverUIStaticLine(m_notice, false), 0, wxEXPAND);
  m_notice->SetSizer(noticeSizer);
  m_main->Add(m_notice, 0, wxEXPAND);
  const bool unsaved = m_model && m_model->HasUnsavedChanges();
  m_notice->Show(unsaved);
  NotifyChangeState(unsaved);

  // The rows and the switch, the list on the right.
  auto* content = new wxBoxSizer(wxHORIZONTAL);
  auto* areaSizer = new wxBoxSizer(wxVERTICAL);
  m_presetSizer = new wxBoxSizer(wxVERTICAL);
  m_moreSizer = new wxBoxSizer(wxVERTICAL);
  // Stands in when there is no model or it has no resource manager, so the bitmap calls need no
  // null case.
  OfficeDriverResourceManager none{String()};
  const OfficeDriverResourceManager& resources =
      m_model && m_model->GetResourceManager() ? *m_model->GetResourceManager() : none;
  m_switch = new DriverUIToggleButton(m_area, wxID_ANY, "show_hide_settings", Translate(L"More..."),
                                      Translate(L"Less settings"),
                                      officeui::GetScaledBitmap(resources, L"arrow_down.png", this),
                                      officeui::GetScaledBitmap(resources, L"arrow_up.png", this));
  areaSizer->Add(m_presetSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(20));
  areaSizer->Add(m_switch, 0, wxLEFT, FromDIP(150));
  areaSizer->Add(0, FromDIP(10));
  areaSizer->Add(m_moreSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(20));
  m_area->SetSizer(areaSizer);
  content->Add(m_area, 1, wxEXPAND);
  content->Add(new DriverUIStaticLine(this, true), 0, wxEXPAND);
  m_preview = new OfficeDriverPresetPreviewPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(250), -1),
                                                 kPanelStyle, "OfficeDriverPresetPreviewPanel");
  content->Add(m_preview, 0, wxEXPAND);
  m_main->Add(content, 1, wxEXPAND);
  SetSizer(m_main);
  m_area->SetScrollRate(0, 10);
  m_area->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  m_switch->Bind(wxEVT_CHECKBOX, &OfficeDriverPresetEditPanel::OnSwitch, this);
  m_save->Bind(wxEVT_BUTTON, &OfficeDriverPresetEditPanel::OnSaveClicked, this);
}

// Any result but Cancel is itself the command to queue, so the dialog's end codes and the office
// commands share one range of numbers.
void OfficeDriverPresetEditPanel::OnSaveClicked(wxCommandEvent&) {
  OfficeDriverCreatePresetDlg dialog(this, m_model, m_model ? m_model->GetCurrentPresetName() : String());
  const int result = dialog.ShowModal();
  if (result != wxID_CANCEL) QueueOfficeCommand(this, result);
}

OfficeDriverPresetEditPanel::~OfficeDriverPresetEditPanel() {
  // The views are child windows and outlive this destructor's body, being destroyed by the base
  // class. Their slots capture this panel, so they are cut first and no late signal can reach a
  // half destroyed object.
  for (auto& v : m_views) v.second->GetChangeSignal().disconnect_all_slots();
}

OfficeDriverPresetSettingsItemView* OfficeDriverPresetEditPanel::GetView(const String& key) const {
  auto found = m_views.find(key);
  return found == m_views.end() ? nullptr : found->second;
}

// Keys in row order, taken from the sizer and not from what is visible: rows folded away by the
// switch are listed as well.
static std::vector<String> KeysIn(const std::map<String, OfficeDriverPresetSettingsItemView*>& views, wxSizer* sizer) {
  std::vector<String> out;
  for (wxSizerItem* item : sizer->GetChildren())
    for (const auto& v : views)
      if (v.second == item->GetWindow()) out.push_back(v.first);
  return out;
}

std::vector<String> OfficeDriverPresetEditPanel::PresetRowKeys() const { return KeysIn(m_views, m_presetSizer); }
std::vector<String> OfficeDriverPresetEditPanel::OtherRowKeys() const { return KeysIn(m_views, m_moreSizer); }

// Changes visibility only. Callers must follow with FitInside and Layout, since sizers leave
// hidden rows out of their size.
void OfficeDriverPresetEditPanel::ShowOthers(bool show) {
  for (wxSizerItem* item : m_moreSizer->GetChildren())
    if (item->GetWindow()) item->GetWindow()->Show(show);
}

void OfficeDriverPresetEditPanel::UpdateSettings(bool keepExpandState) {
  // Hiding the rows takes the focus from a row's control; it goes back once the row shows again.
  wxWindow* focused = wxWindow::FindFocus();
  // Focus outside the rows is not disturbed by the update, so it is left alone.
  if (focused && !m_area->IsDescendant(focused)) focused = nullptr;
  UpdateRows(keepExpandState);
  // A row may end up behind the closed switch, and a control that is not on screen is not given
  // the focus.
  if (focused && focused->IsShownOnScreen() && wxWindow::FindFocus() != focused) focused->SetFocus();
}

void OfficeDriverPresetEditPanel::UpdateRows(bool keepExpandState) {
  for (auto& v : m_views) v.second->Hide();
  // Clear(false) detaches the views without destroying them. Both sizers are emptied before any
  // row is added, because a window may sit in one sizer only and a key can change sides when the
  // preset changes.
  m_presetSizer->Clear(false);
  m_moreSizer->Clear(false);
  m_preview->ClearSettingTexts();
  if (!m_model) return;
  const KeyValuePairList& changed = m_model->GetUnsavedChanges();
  std::shared_ptr<PresetData> preset = m_model->FindPresetData(m_model->GetCurrentPresetName());
  auto previewText = [&](const std::shared_ptr<PresetControlSettings>& d, const String& value) {
    String text = d->GetOptionText(value);
    // A value without an option text shows the first option's text instead; with no options at all
    // the text stays empty.
    if (text.empty() && !d->GetOptionKeys().empty()) text = d->GetOptionText(d->GetOptionKeys().front());
    m_preview->SetSettingText(d->GetLabel(), text);
  };
  wxWindow* previous = nullptr;
  // Puts each view behind the one shown before it, so Tab follows the screen and not the order of
  // creation. For rows A, B, C it moves B after A, then C after B; the chain runs on from the
  // preset's rows into the others.
  auto chain = [&](OfficeDriverPresetSettingsItemView* view) {
    if (previous) view->MoveAfterInTabOrder(previous);
    previous = view;
  };
  m_switch->Show(preset != nullptr);
  if (!preset) {
    // No preset to start from (the printer offers none): every setting of
    // the view, as the job holds it.
    QVUIOfficeSession* session = officeview::CurrentOfficeSession();
    for (const StringPair& c : m_model->GetDefaultValues()) {
      OfficeDriverPresetSettingsItemView* view = GetView(c.key);
      if (!view) continue;
      String value = c.value, held;
      // The default stays when there is no session, when the call returns a negative result, or
      // when the held value is empty.
      if (session && session->GetValue(c.key, held) >= 0 && !IsEmptyString(held)) value = held;
      m_presetSizer->Add(view, 0, wxEXPAND | wxBOTTOM, FromDIP(20));
      view->SetValue(value);
      view->Show();
      chain(view);
      previewText(view->GetDescription(), value);
    }
    m_notice->Hide();
    m_area->FitInside();
    m_main->Layout();
    Refresh();
    return;
  }
  for (const StringPair& s : preset->GetSettings()) {
    OfficeDriverPresetSettingsItemView* view = GetView(s.key);
    if (!view) continue;
    m_presetSizer->Add(view, 0, wxEXPAND | wxBOTTOM, FromDIP(20));
    // An unsaved change beats the preset's stored value: with "1" in the preset and "2" among the
    // changes, both the row and the preview show "2".
    const String* change = FindValue(changed, s.key);
    const String value = change ? *change : s.value;
    view->SetValue(value);
    view->Show();
    chain(view);
    previewText(view->GetDescription(), value);
  }
  bool hiddenChange = false;
  // The settings the preset does not hold. They enter the preview only when changed: with 10
  // defaults that have views, 4 of them in the preset and one of the rest changed, 6 rows go
  // behind the switch and the preview lists 5 texts.
  for (const StringPair& c : m_model->GetDefaultValues()) {
    OfficeDriverPresetSettingsItemView* view = GetView(c.key);
    if (!view || FindValue(preset->GetSettings(), c.key)) continue;
    m_moreSizer->Add(view, 0, wxEXPAND | wxBOTTOM, FromDIP(20));
    String value = c.value;
    if (const String* change = FindValue(changed, c.key)) {
      value = *change;
      hiddenChange = true;
      previewText(view->GetDescription(), value);
    }
    view->SetValue(value);
    view->Show();
    chain(view);
  }
  ShowOthers(false);
  const bool unsaved = m_model->HasUnsavedChanges();
  m_notice->Show(unsaved);
  NotifyChangeState(unsaved);
  // Either the switch stays as the user left it, or it opens only if a changed setting would
  // otherwise be out of sight.
  const bool open = keepExpandState ? m_switch->GetValue() : hiddenChange;
  m_switch->SetValue(open);
  ShowOthers(open);
  m_area->FitInside();
  m_main->Layout();
  Refresh();
  Update();
}

// Shows the new value in the preview first, then offers it to the model. The short path needs the
// model to accept it and report no further settings; otherwise the full update replaces the early
// text with what the model holds. The model is not tested for null because views, and so their
// signals, exist only when the constructor had one.
void OfficeDriverPresetEditPanel::OnSettingChanged(const String& key, const String& value) {
  std::shared_ptr<PresetControlSettings> d = m_model->GetPresetControlSettings(key);
  if (d) m_preview->SetSettingText(d->GetLabel(), d->GetOptionText(value));
  OfficeChangedSettings further;
  if (m_model->ChangeSetting(key, value, further) && further.empty()) {
    const bool unsaved = m_model->HasUnsavedChanges();
    m_notice->Show(unsaved);
    NotifyChangeState(unsaved);
    std::shared_ptr<PresetData> preset = m_model->FindPresetData(m_model->GetCurrentPresetName());
    const bool inPreset = preset && FindValue(preset->GetSettings(), key);
    // A setting outside the preset has a preview text only while it is changed. Once the model no
    // longer lists it among the unsaved changes, its text goes.
    if (d && !FindValue(m_model->GetUnsavedChanges(), key) && !inPreset) m_preview->RemoveSettingText(d->GetLabel());
    m_main->Layout();
    return;
  }
  // Refused, or other settings moved with it: every row shows the model's values.
  UpdateSettings(true);
}

// Sent after every check, not only when the state flips, so the receiver must accept the same
// command repeatedly.
void OfficeDriverPresetEditPanel::NotifyChangeState(bool changed) {
  QueueOfficeCommand(this, changed ? kOfficeSettingsDiffer : kOfficeSettingsMatch);
}

void OfficeDriverPresetEditPanel::OnSwitch(wxCommandEvent& event) {
  ShowOthers(m_switch->GetValue());
  m_area->FitInside();
  m_main->Layout();
  event.Skip();
}
