/*
 * Shows a print range as one choice among three rows with text fields and the radios of the key's
 * options, and turns that choice into units, ranges and a key value. Loading fills the row the job
 * calls for, or else the option or text of the key; RenewFieldStates then decides which rows can
 * be used and empties the fields of the others. Leaving a field checks its range once the new
 * focus is known, and CommitValue has a RangeBinder work out what to write. While the updating
 * flag is set, CommitValue does nothing, so code that fills the controls sets it first.
 */
#include "quillset/ui/controls/QVUIPageRange.h"

#include <algorithm>

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uitext/Translate.h"

using qvui::RangeRow;

QVUIPageRange::QVUIPageRange(int instance, wxWindow* parent, const String& key, long style) {
  CreateWithLabel(instance, parent, key, Translate("Print Range"), style | qvui::kStyleNoLabel);
  std::vector<String> options;
  GetOptions(options, false);
  wxStaticBoxSizer* box = CreateStaticBoxSizer();
  const wxString labels[3] = {Translate("Pages") + Translate(":"), Translate("Records") + Translate(":"),
                              Translate("Sheets") + Translate(":")};
  // Only the first radio made gets wxRB_GROUP, whether it is an option or a row. The later ones
  // join its group, so that options, rows and the hidden button exclude one another.
  bool first = true;
  for (int row = 0; row < 3; ++row) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // An option shares the line of the row with the same index: with one option, Pages has an
    // option radio before it and the other two lines have none. Options past the third get no
    // radio.
    if (std::size_t(row) < options.size()) {
      auto* option = MakeKept<wxRadioButton>(box->GetStaticBox(), wxID_ANY, MnemonicsEscaped(options[std::size_t(row)]),
                                       wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0, wxDefaultValidator,
                                       "radioButton");
      first = false;
      m_optionRadios.push_back(option);
      line->Add(option, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    }
    auto* radio = MakeKept<wxRadioButton>(box->GetStaticBox(), wxID_ANY, labels[row], wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    first = false;
    // A row takes the digits, "," and "-" (IsValidPrintRange); any other
    // character typed stays in sight and the check names the range not
    // valid, so that "1-3;5" never becomes "1-35" without a word.
    auto* field = new CNTextCtrl(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(FromDIP(150), -1));
    // Each row's radio is at least as wide as the Records label plus 30 DIP for the button itself;
    // a longer translated label keeps its own best width.
    radio->SetMinSize(wxSize(std::max(radio->GetBestSize().x, GetTextExtent(labels[1]).x + FromDIP(30)), -1));
    line->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
    box->Add(line, 0, wxTOP | wxBOTTOM | wxLEFT | wxRIGHT, FromDIP(6));
    m_rowRadios[row] = radio;
    m_rowFields[row] = field;
    // The event is skipped after the check so that the native text control also learns that it has
    // lost the focus.
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      OnKillFocus(e);
      e.Skip();
    });
  }
  // A radio group of the toolkit always has one button on: a hidden last one
  // of the group stands for "no row chosen".
  m_noRow = new wxRadioButton(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "radioButton");
  m_noRow->Hide();
  auto* hint = MakeKept<wxStaticText>(
      box->GetStaticBox(), wxID_ANY,
      Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."),
      wxDefaultPosition, wxDefaultSize, 0, "staticText");
  hint->Wrap(FromDIP(300));
  box->Add(hint, 0, wxALL, FromDIP(6));
  m_mainSizer->Add(box, 0, wxALL, FromDIP(2));
  SetInner(m_rowFields[0]);
  // Rows the job has no use for are hidden, not left out, so the row arrays hold three valid
  // pointers and the loops over them need no null test.
  const bool records = GetSession() && GetSession()->GetServer() && GetSession()->GetServer()->JobFlags()[1];
  const bool sheets = GetSession() && GetSession()->IsNUpRangeSupported();
  m_rowRadios[1]->Show(records);
  m_rowFields[1]->Show(records);
  m_rowRadios[2]->Show(sheets);
  m_rowFields[2]->Show(sheets);
  // No row until a value chooses one.
  ClearRadios();
  RenewFieldStates();
  RefreshState();
}

bool QVUIPageRange::IsVariableData() const {
  QVUISession* s = GetSession();
  return s && s->IsVDPImposeJobSelection();
}

bool QVUIPageRange::IsLocked() const {
  QVUISession* s = GetSession();
  return s && s->IsPrintRangeLocked();
}

// None covers both a chosen option and the hidden button, so callers that must tell these apart
// look at the option radios too.
RangeRow QVUIPageRange::SelectedRow() const {
  if (m_rowRadios[0]->GetValue()) return RangeRow::Pages;
  if (m_rowRadios[1]->GetValue()) return RangeRow::Records;
  if (m_rowRadios[2]->GetValue()) return RangeRow::Sheets;
  return RangeRow::None;
}

// The hidden button goes on first. It takes the group's selection away from whichever radio had
// it, so the calls with false that follow find nothing left to turn off.
void QVUIPageRange::ClearRadios() {
  m_noRow->SetValue(true);
  for (wxRadioButton* r : m_optionRadios) r->SetValue(false);
  for (wxRadioButton* r : m_rowRadios) r->SetValue(false);
}

// Sets which rows can be chosen and leaves one field at most open for typing. The previous
// updating state is put back at the end, because LoadValue may call this with the flag already
// set.
void QVUIPageRange::RenewFieldStates() {
  const bool was = IsUpdating();
  SetUpdating(true);
  const bool vdp = IsVariableData();
  const bool locked = IsLocked();
  const ZQControlInfo* model = GetModel();
  // Pages is for jobs that are neither variable data nor locked, Records for variable data alone,
  // and Sheets for a locked range or a booklet from version 30 on. A locked job without variable
  // data thus has Sheets only.
  const bool enabled[3] = {!vdp && !locked, vdp,
                           locked || (model && model->m_iBMVersion >= 30 && model->IsBookletOn(-1))};
  for (int row = 0; row < 3; ++row) {
    const bool on = IsEnabled() && enabled[row];
    m_rowRadios[row]->Enable(on);
    const bool selected = m_rowRadios[row]->GetValue() && on;
    m_rowFields[row]->Enable(selected);
    // A row that is not selected, or cannot be used now, loses its text, so a range typed under
    // Pages is gone after a switch to Sheets. ChangeValue sends no text event, unlike SetValue.
    if (!selected) m_rowFields[row]->ChangeValue(wxString());
  }
  SetUpdating(was);
}

// Expects a row from 0 to 2. The field is not enabled here: a caller runs RenewFieldStates
// afterwards, and the radio must be on by then or that call would empty the text just set.
void QVUIPageRange::SetRowText(int row, const String& text) {
  ClearRadios();
  m_rowFields[row]->ChangeValue(text);
  m_rowRadios[row]->SetValue(true);
}

void QVUIPageRange::EnableItems(bool enable) {
  // The base comes first, as RenewFieldStates reads IsEnabled to decide on the rows.
  QVUIBaseControl::EnableItems(enable);
  RenewFieldStates();
}

bool QVUIPageRange::LoadValue() {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  // These jobs keep their range under the unit keys, and the output units are asked before the
  // input units. Output "Records" with an empty range does not go on to the input side; it falls
  // through to the key's own value.
  if (IsVariableData() || IsLocked()) {
    String out, in, range;
    model->GetCurrentValue(L"*ZQOutPrintUnits", out);
    model->GetCurrentValue(L"*ZQInpPrintUnits", in);
    int row = -1;
    if (out == L"Sheets") {
      model->GetCurrentValue(L"*ZQOutPrintRange", range);
      // Sheets is chosen even when its range is empty, whereas Records needs a range to be chosen.
      row = 2;
    } else if (out == L"Records") {
      model->GetCurrentValue(L"*ZQOutPrintRange", range);
      row = range.empty() ? -1 : 1;
    } else if (in == L"Records") {
      model->GetCurrentValue(L"*ZQInpPrintRange", range);
      row = range.empty() ? -1 : 1;
    }
    if (row >= 0) {
      SetUpdating(true);
      SetRowText(row, range);
      RenewFieldStates();
      SetUpdating(false);
      return true;
    }
  }
  String value;
  // The value is read before anything is cleared, so a failed read leaves the control as it was.
  if (!ReadCurrentValue(value)) return false;
  SetUpdating(true);
  for (CNTextCtrl* f : m_rowFields) f->ChangeValue(wxString());
  ClearRadios();
  SetUpdating(false);
  ApplyValueText(value);
  RenewFieldStates();
  return true;
}

void QVUIPageRange::SetValueText(const wxString& text) {
  ClearRadios();
  // The option labels were escaped for mnemonics when the radios were made, so they are stripped
  // again before the comparison.
  for (wxRadioButton* r : m_optionRadios)
    if (MnemonicsStripped(r->GetLabel()) == text) {
      r->SetValue(true);
      return;
    }
  String value;
  DisplayToValue(text, value);
  if (!value.empty()) {
    // Text that names no option is a range, and the job decides its row: variable data comes
    // before a locked range, and "1-5" on an ordinary job goes to Pages.
    const int row = IsVariableData() ? 1 : IsLocked() ? 2 : 0;
    m_rowFields[row]->ChangeValue(text);
    m_rowRadios[row]->SetValue(true);
  }
  RenewFieldStates();
}

// A chosen row answers with its field's text, even when that is empty; the options are asked only
// when no row is on. With the hidden button on, the result is empty.
void QVUIPageRange::GetValueText(wxString& out) {
  for (int row = 0; row < 3; ++row)
    if (m_rowRadios[row]->GetValue()) {
      out = m_rowFields[row]->GetValue();
      return;
    }
  for (wxRadioButton* r : m_optionRadios)
    if (r->GetValue()) {
      out = MnemonicsStripped(r->GetLabel());
      return;
    }
  out.clear();
}

// A typed range such as "1, 4, 5-20" is no option of the key, so text the base does not know
// stands for itself and the conversion succeeds. ValueToDisplay does the same the other way round.
bool QVUIPageRange::DisplayToValue(const String& text, String& value) {
  if (!QVUIBaseControl::DisplayToValue(text, value)) value = text;
  return true;
}

bool QVUIPageRange::ValueToDisplay(const String& value, String& text) {
  if (!QVUIBaseControl::ValueToDisplay(value, text)) text = value;
  return true;
}

ZQResult QVUIPageRange::CommitValue() {
  if (IsUpdating()) return 0;
  QVUISession* session = GetSession();
  if (!session || !GetModel()) return 0;
  String value;
  GetStoredValue(value);
  // A refused range writes nothing (the focus check reports it), nor does a
  // row chosen with nothing typed yet while the job holds no range.
  const qvui::PrintRangeWrite w = RangeBinding().Commit(SelectedRow(), IsLocked(), value);
  if (!w.writes) return 0;
  // The units and ranges of both sides travel in the same change as the key's value, so that they
  // are not committed apart from it.
  QVUISession::Change change = MakeChange(w.keyValue);
  change.before = {{L"*ZQInpPrintUnits", w.inputUnits},
                   {L"*ZQOutPrintUnits", w.outputUnits},
                   {L"*ZQInpPrintRange", w.inputRange},
                   {L"*ZQOutPrintRange", w.outputRange}};
  // An empty value counts also unchanged: its units and ranges tell the change.
  change.counts = w.keyValue.empty() ? QVUISession::Change::kAlways : QVUISession::Change::kIfDiffers;
  return CommitChange(change);
}

qvui::RangeBinder QVUIPageRange::RangeBinding() const { return qvui::RangeBinder(GetModel(), GetKey()); }

bool QVUIPageRange::ValidateValue() {
  wxString text;
  GetValueText(text);
  return qvui::RangeBinder::Accepts(SelectedRow(), String(text));
}

bool QVUIPageRange::Validate(wxWindow** focusOnFailure) {
  // While the error prompt is open the control is pending, so a second check in that time is
  // refused without another prompt.
  if (IsPending()) return false;
  if (ValidateValue()) {
    // An emptied row asks for no range: the control shows what the job
    // holds then (its option, All Pages), not a chosen row with nothing in it.
    wxString text;
    GetValueText(text);
    if (SelectedRow() != RangeRow::None && text.empty() && !m_optionRadios.empty()) LoadValue();
    return true;
  }
  // A row of None falls back to the Pages field, so there is a field to return to in each case.
  CNTextCtrl* field = m_rowFields[SelectedRow() == RangeRow::Records ? 1 : SelectedRow() == RangeRow::Sheets ? 2 : 0];
  if (focusOnFailure) *focusOnFailure = field;
  SetPending(true);
  qvos::ShowPrompt(qvui::RangeBinder::RefusalMessage(), Translate("Error"), wxOK | wxICON_ERROR, this);
  SetPending(false);
  // The control's tab is brought to the front first, since a field on a hidden page cannot take
  // the focus.
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  field->SetFocus();
  field->SelectAll();
  return false;
}

void QVUIPageRange::OnRadioButton(wxCommandEvent& event) {
  // The fields are renewed before the focus moves, because the chosen row's field was disabled
  // until now and a disabled window cannot take the focus.
  RenewFieldStates();
  event.Skip();
  const RangeRow row = SelectedRow();
  if (row != RangeRow::None) m_rowFields[row == RangeRow::Pages ? 0 : row == RangeRow::Records ? 1 : 2]->SetFocus();
}

void QVUIPageRange::OnKillFocus(wxFocusEvent& event) {
  // No check is made in summary mode or while the parent is hidden, when a prompt would concern a
  // field that is not in view.
  if (IsSummaryMode() || !GetParent() || !GetParent()->IsShown()) return;
  if (!dynamic_cast<wxTextCtrl*>(event.GetEventObject())) return;
  // The toolkit names the new focus only once it has arrived.
  CallAfter([this] {
    // A native choice on GTK keeps the focus where the toolkit does not
    // name it: where its native widget holds it.
    wxWindow* next = KeyboardFocusWindow();
    if (!next || IsPending()) return;
    // Nothing is checked on the way to Cancel; a range the row would refuse
    // gives way to the job's, so that a Cancel that leaves the window open
    // leaves the row showing what the job holds.
    if (next->GetId() == ID_DIALOG_CANCEL) {
      if (!ValidateValue()) LoadValue();
      return;
    }
    // Moving to another radio or field of this control is still part of entering the range, so the
    // check waits until the focus leaves the control.
    for (wxRadioButton* r : m_rowRadios)
      if (next == r) return;
    for (wxRadioButton* r : m_optionRadios)
      if (next == r) return;
    for (CNTextCtrl* f : m_rowFields)
      if (next == f) return;
    Validate(nullptr);
  });
}
