/*
 * Shows one option value that combines a booklet type and a binding as two lists, and keeps the
 * cover flag and the book-cover keys in line with it. LoadValue carries the session's current
 * value into the lists; CommitValue turns the lists back into a value through GetSelectedIndex and
 * hands it to SetKeyValue, which writes it and then the keys that depend on it. Both directions
 * use the combined index 3 x type row + binding row of the shared tables. The Cover box takes part
 * in choosing the value, so it has to be set before a write.
 */
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"

#include <algorithm>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

const wchar_t kCoverEnabledKey[] = L"*ZQBookCoverEnabled";

// Only the named rows reach the list, so a list position is not a table row. Without a Nested
// Saddle row, Perfect sits at position 1 but stays in row 2; selections are therefore looked up by
// name.
wxArrayString Translated(const std::vector<String>& names) {
  wxArrayString out;
  for (const String& n : names) out.Add(Translate(n));
  return out;
}

}  // namespace

int NewBookletWindowId(QVUISession* session) {
  if (session && session->GetResourceManager()) return int(session->GetResourceManager()->NewControlID());
  return wxWindow::NewControlId();
}

QVUIBMMaker::QVUIBMMaker(int instance, wxWindow* parent, const String& key, const String& label, long style) {
  const bool compact = (style & qvui::kStyleLabelBeside) != 0;
  CreateWithLabel(instance, parent, key, label,
                  compact ? style : (style | qvui::kStyleNoLabel) & ~long(qvui::kStyleLabelBeside));
  // The tables must be built before CreateWindows, which fills both lists from them. Without a
  // model no row is built from printer options.
  if (const ZQControlInfo* model = GetModel()) {
    m_bVersion4 = model->m_iBMVersion >= 40;
    std::vector<String> options;
    model->GetOptionKeys(GetKey(), options);
    m_tables.Build(options);
  }
  CreateWindows(style);
}

void QVUIBMMaker::CreateWindows(long style) {
  const bool compact = (style & qvui::kStyleLabelBeside) != 0;
  QVUISession* s = GetSession();
  // The type list shares the control's own id, while the binding list and the Cover box get new
  // ones.
  m_pTypeChoice = new wxChoice(this, GetId(), wxDefaultPosition, wxDefaultSize, Translated(m_tables.TypeNames()));
  m_pTypeChoice->SetName("typeChoice");
  const int bindingId = NewBookletWindowId(s);
  m_pBindingChoice =
      new wxChoice(this, bindingId, wxDefaultPosition, wxDefaultSize, Translated(m_tables.BindingNames()));
  m_pBindingChoice->SetName("bindingChoice");
  qvui::ReportFocusAsOwn(m_pTypeChoice);
  qvui::ReportFocusAsOwn(m_pBindingChoice);
  m_pCoverCheck = MakeKept<wxCheckBox>(this, NewBookletWindowId(s), Translate("Cover"), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "check");
  SetInner(m_pTypeChoice);
  // A list without a name of its own is read by the entry it shows.
  if (GetCaption().empty()) qvui::SetReaderName(m_pTypeChoice, Translate("Booklet Type"));
  qvui::SetReaderName(m_pBindingChoice, Translate("Binding"));
  // The native traversal does not move between the two lists inside the
  // control: Tab from the type list and Shift+Tab from the binding list
  // cross between them here.
  auto cross = [](wxWindow* to, bool forward) {
    return [to, forward](wxKeyEvent& e) {
      // The ShiftDown test lets plain Tab through when forward is true and Shift+Tab when it is
      // false. Where the binding list is hidden, the shown-on-screen test fails and the key goes
      // on to normal handling.
      if (e.GetKeyCode() == WXK_TAB && e.ShiftDown() != forward && !e.ControlDown() && !e.AltDown() &&
          to->IsShownOnScreen() && to->IsEnabled()) {
        to->SetFocus();
        return;
      }
      e.Skip();
    };
  };
  m_pTypeChoice->Bind(wxEVT_KEY_DOWN, cross(m_pBindingChoice, true));
  m_pBindingChoice->Bind(wxEVT_KEY_DOWN, cross(m_pTypeChoice, false));
  // Its windows take ids of their own (the resource manager's), so the control
  // claims no id range beyond its own.
  wxSizer* target = GetMainSizer();
  if (compact) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_pTypeChoice, 0, wxBOTTOM, FromDIP(2));
    column->Add(m_pBindingChoice, 0, wxLEFT, FromDIP(6));
    target->Add(column, 0);
  } else {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* typeLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Booklet Type") + Translate(":"));
    typeLabel->SetForegroundColour(*wxWHITE);
    column->Add(typeLabel, 0);
    column->Add(m_pTypeChoice, 0, wxTOP, FromDIP(4));
    auto* bindingLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Binding") + Translate(":"));
    bindingLabel->SetForegroundColour(*wxWHITE);
    column->Add(bindingLabel, 0, wxTOP, FromDIP(10));
    // The hidden list still holds the binding: SetBindingSelection moves it and GetSelectedIndex
    // reads it as in the compact form.
    m_pBindingChoice->Hide();
    target->Add(column, 0);
  }
  target->Add(m_pCoverCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(4));
}

String QVUIBMMaker::Read(const wchar_t* key) {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

String QVUIBMMaker::CurrentValue() {
  String value;
  ReadCurrentValue(value);
  return value;
}

// The division drops the binding and the remainder drops the type: index 7 is type row 2 and
// binding row 1. An index outside 0 to 11 gives an empty key.
String QVUIBMMaker::GetTypeKey(int index) const {
  return index >= 0 && index < 12 ? m_tables.Types()[index / 3].key : String();
}

String QVUIBMMaker::GetBindingKey(int index) const {
  return index >= 0 && index < 12 ? m_tables.Bindings()[index % 3].key : String();
}

// ---- shown value ----------------------------------------------------------------------

void QVUIBMMaker::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  if (!m_pTypeChoice) return;
  // The extra item is always the last one. It goes before the search, so that a reload neither
  // finds the old text nor stacks up a second item.
  if (m_unlisted) {
    m_pTypeChoice->Delete(m_pTypeChoice->GetCount() - 1);
    m_unlisted = false;
  }
  const int type = m_pTypeChoice->FindString(Translate(m_tables.GetTypeName(value)));
  if (type != wxNOT_FOUND) {
    m_pTypeChoice->SetSelection(type);
  } else if (const ZQControlInfo* model = GetModel(); model && !value.empty() && !IsEmptyString(value)) {
    // Only a value missing from the printer's own options gets an item of its own; CommitValue
    // relies on m_unlisted to leave such a value alone.
    std::vector<String> offered;
    model->GetOptionKeys(GetKey(), offered);
    if (std::find(offered.begin(), offered.end(), value) == offered.end()) {
      m_pTypeChoice->SetSelection(m_pTypeChoice->Append(model->ShownValueText(GetKey(), value, -1)));
      m_unlisted = true;
    }
  }
  const int binding = m_pBindingChoice->FindString(Translate(m_tables.GetBindingName(value, false)));
  if (binding != wxNOT_FOUND) m_pBindingChoice->SetSelection(binding);
}

// The text here is the option value itself, not a translated name. Only the extra option differs:
// its text stands for the empty value, and ValueToDisplay maps it back.
bool QVUIBMMaker::DisplayToValue(const String& text, String& value) {
  if (HasExtraOption() && text == GetExtraOptionText()) {
    value.clear();
    return true;
  }
  value = text;
  return true;
}

bool QVUIBMMaker::ValueToDisplay(const String& value, String& text) {
  text = value.empty() && HasExtraOption() ? GetExtraOptionText() : value;
  return true;
}

// Answers the table's untranslated name, so callers can compare it with "Saddle" whatever the
// language. No selection, or an item that matches no type row, gives an empty name.
String QVUIBMMaker::ShownTypeName() const {
  if (!m_pTypeChoice || m_pTypeChoice->GetSelection() == wxNOT_FOUND) return String();
  const wxString shown = m_pTypeChoice->GetStringSelection();
  for (const bmctl::BookletRow& r : m_tables.Types())
    if (!r.name.empty() && Translate(r.name) == shown) return r.name;
  return String();
}

int QVUIBMMaker::GetSelectedIndex() {
  // With type row 2 (Perfect) and binding row 1 the result is 3 x 2 + 1 = 7. If the Cover box is
  // shown and ticked and the printer has 1-up Perfect, the type row becomes 3 and the result 10.
  const int type = m_tables.TypeRowForName(ShownTypeName(), IsCoverShown(), IsCoverChecked());
  int binding = -1;
  if (m_pBindingChoice && m_pBindingChoice->GetSelection() != wxNOT_FOUND) {
    const wxString shown = m_pBindingChoice->GetStringSelection();
    for (const bmctl::BookletRow& r : m_tables.Bindings())
      if (!r.name.empty() && Translate(r.name) == shown) binding = m_tables.BindingRowForName(r.name);
  }
  // A binding list without a selection keeps the current value's binding:
  // a type change never writes an empty value.
  if (type >= 0 && binding < 0) binding = m_tables.BindingRowForName(m_tables.GetBindingName(CurrentValue(), false));
  return type < 0 || binding < 0 ? -1 : 3 * type + binding;
}

void QVUIBMMaker::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  String text;
  if (index >= 0) ValueToDisplay(m_tables.ValueFromIndex(index), text);
  out = text;
}

// ---- queries ----------------------------------------------------------------------------

bool QVUIBMMaker::IsSaddle() { return bmctl::BookletTables::IsSaddleValue(CurrentValue()); }
bool QVUIBMMaker::IsNestedSaddle() { return GetTypeName(CurrentValue()) == L"Nested Saddle"; }
bool QVUIBMMaker::IsOneUpPerfect() { return GetTypeName(CurrentValue()) == L"1-up Perfect"; }
bool QVUIBMMaker::IsPerfectKind() {
  const String name = GetTypeName(CurrentValue());
  return name == L"Perfect" || name == L"1-up Perfect";
}
bool QVUIBMMaker::IsTopBinding() { return GetBindingName(CurrentValue(), false) == L"Top Binding"; }
bool QVUIBMMaker::IsRightBinding() { return GetBindingName(CurrentValue(), false) == L"Right Binding"; }
// 1-up Perfect counts as having its cover on whatever the stored flag says.
bool QVUIBMMaker::IsCoverEnabled() { return IsOneUpPerfect() || Read(kCoverEnabledKey) == L"True"; }
bool QVUIBMMaker::CanHaveCover() { return m_tables.CanHaveCover(CurrentValue()); }
bool QVUIBMMaker::IsCoverChecked() const { return m_pCoverCheck && m_pCoverCheck->GetValue(); }
bool QVUIBMMaker::IsCoverShown() const { return m_pCoverCheck && m_pCoverCheck->IsShown(); }

bool QVUIBMMaker::HasCover() {
  // An unticked box decides only while it is shown; when it is hidden, the value alone answers.
  if (IsCoverShown() && !IsCoverChecked()) return false;
  const String value = CurrentValue();
  return bmctl::BookletTables::IsSaddleValue(value) || GetTypeName(value) == L"1-up Perfect";
}

// Setting the box from code sends no event, so this does not start a commit. The box and the
// session's flag change together here, and later steps read either one.
void QVUIBMMaker::SetCoverEnabled(bool on) {
  if (m_pCoverCheck) m_pCoverCheck->SetValue(on);
  if (QVUISession* session = GetSession())
    session->ApplyChange(QVUISession::Change::Alone(kCoverEnabledKey, on ? L"True" : L"False"));
}

int QVUIBMMaker::GetBindingSelection() const {
  if (!m_pBindingChoice) return -1;
  return m_pBindingChoice->GetSelection();
}

// Moves the list only: wxChoice sends no event for a selection made in code, so nothing is written
// until the value is committed. A position outside the list is ignored.
void QVUIBMMaker::SetBindingSelection(int position) {
  if (m_pBindingChoice && position >= 0 && position < int(m_pBindingChoice->GetCount()))
    m_pBindingChoice->SetSelection(position);
}

// Indexes 9 to 11 are the 1-up Perfect row. For these the call also writes the cover flag to the
// session, so it is more than a conversion; lower indexes return the value untouched.
String QVUIBMMaker::NormalizeValue(const String& value) {
  const int index = IndexFromValue(value);
  if (index < 9) return value;
  SetCoverEnabled(true);
  return ValueFromIndex(index);
}

String QVUIBMMaker::AdjustForCover(const String& value) const { return m_tables.AdjustForCover(value, IsCoverChecked()); }

// SetKeyValue does not move the lists, hence the LoadValue after it. A successful write also
// stores the value it replaced, so after a change from A to B this goes back to A and a second
// call returns to B.
void QVUIBMMaker::RestoreLastValue() {
  if (m_szLastValue.empty()) return;
  SetKeyValue(m_szLastValue);
  LoadValue();
}

// Empty rows are copied too, so that positions still match index / 3 and index % 3. The texts are
// appended to what the vectors already hold, and keyForm affects the bindings only.
void QVUIBMMaker::CopyTableTexts(std::vector<String>& types, std::vector<String>& bindings, bool keyForm) const {
  for (const bmctl::BookletRow& r : m_tables.Types()) types.push_back(r.name);
  for (const bmctl::BookletRow& r : m_tables.Bindings()) bindings.push_back(keyForm ? r.key : r.name);
}

String QVUIBMMaker::DefaultCoverSide(bool front) {
  const bool oneUp = IsOneUpPerfect();
  const ZQControlInfo* model = GetModel();
  return model ? qvchange::CoverSideDefault(*model, front, oneUp) : String(front ? L"Side1" : L"Side2");
}

// Which keys are written depends on the current value through IsOneUpPerfect, so a new booklet
// value has to be in the session before this call.
void QVUIBMMaker::WriteCoverKeys(bool coverOn, bool setSides) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const std::vector<qvchange::FollowUp> writes =
      qvchange::BookletCoverKeys(*model, coverOn, setSides, IsOneUpPerfect());
  QVSessionFrame* frame = GetFrame();
  QVUISession* session = GetSession();
  if (!session) return;
  // One pick's cover keys, published together.
  qvchange::ChangeSink::Batch batch = session->BeginChange();
  // The batch must stay alive through this loop. The job overview gets the value read back from
  // the model after each change, not the one that was asked for.
  for (const qvchange::FollowUp& step : writes) {
    session->ApplyChange(QVUISession::Change::Alone(step.key, step.value));
    if (frame) {
      String now;
      model->GetCurrentValue(step.key, now);
      frame->UpdateJobOverview(step.key, now);
    }
  }
}

wxBitmap QVUIBMMaker::GetLayoutBitmap() {
  // The index is 0 to 11 even for a value that names no type, which counts as Saddle, so there is
  // always a picture number.
  const int index = IndexFromValue(CurrentValue());
  const int number = bmctl::LayoutPictureNumber(index, m_bVersion4, IsCoverEnabled());
  // Its table size in window pixels, drawn at the window's content scale.
  return QVBuiltinImages::BitmapForWindow(QVBuiltinImages::GetPngBundle(number), this);
}

// ---- loading and committing ----------------------------------------------------------

bool QVUIBMMaker::LoadValue() {
  // Loading can write as well: a 1-up Perfect value turns the session's cover flag on.
  String value = CurrentValue();
  // Only a Saddle value below version 40 leaves the cover to the person, so only then is the box
  // shown and filled from the stored flag alone.
  const bool saddleBelow4 = !m_bVersion4 && bmctl::BookletTables::IsSaddleValue(value);
  if (m_pCoverCheck) {
    m_pCoverCheck->SetValue(saddleBelow4 ? Read(kCoverEnabledKey) == L"True" : IsCoverEnabled());
    m_pCoverCheck->Show(saddleBelow4);
  }
  const int index = IndexFromValue(value);
  if (index >= 9) {
    SetCoverEnabled(true);
    value = ValueFromIndex(index);
  }
  String text;
  ValueToDisplay(value, text);
  // Both marks make CommitValue refuse while the lists are being filled, so showing a value cannot
  // write it back.
  m_showing = true;
  SetUpdating(true);
  SetValueText(text);
  SetUpdating(false);
  m_showing = false;
  Layout();
  return true;
}

// A type that implies a cover state sets the box first, and the second call then writes that same
// state. For Saddle below version 40 the state is -1, so the box keeps what the person ticked and
// that is written.
void QVUIBMMaker::ApplyTypeCover(const String& typeName) {
  const int state = bmctl::CoverStateForTypeName(typeName, m_bVersion4);
  if (state >= 0) SetCoverEnabled(state == 1);
  if (!typeName.empty()) SetCoverEnabled(IsCoverChecked());
}

ZQResult QVUIBMMaker::CommitValue() {
  if (m_showing || IsUpdating()) return ZQ_FAILED;
  // The job's unlisted value stays until a type is picked; a choice that
  // shows no type writes none.
  if (m_unlisted && m_pTypeChoice && m_pTypeChoice->GetSelection() == static_cast<int>(m_pTypeChoice->GetCount()) - 1)
    return ZQ_FAILED;
  if (GetSelectedIndex() < 0) return ZQ_FAILED;
  wxString shown;
  GetValueText(shown);
  String value;
  DisplayToValue(shown, value);
  const String old = CurrentValue();
  // An unchanged value still goes on when the visible Cover box differs from the stored flag;
  // otherwise ticking the box alone would never be written.
  if (value == old) {
    if (!IsCoverShown()) return ZQ_FAILED;
    if (IsCoverChecked() == (Read(kCoverEnabledKey) == L"True")) return ZQ_FAILED;
  }
  const String selected = ShownTypeName();
  // This has to come before SetKeyValue, which adjusts the value by the state of the Cover box.
  ApplyTypeCover(selected);
  const ZQResult result = SetKeyValue(value);
  // The cover flag was written ahead of the value, so when the write fails the rule of the old
  // type is applied again.
  if (result < 0) {
    ApplyTypeCover(GetTypeName(old));
    return result;
  }
  if (m_pCoverCheck) m_pCoverCheck->Show(selected == L"Saddle" && !m_bVersion4);
  // The job holds a type now: the unlisted value's item goes.
  if (m_unlisted && m_pTypeChoice) {
    m_pTypeChoice->Delete(m_pTypeChoice->GetCount() - 1);
    m_unlisted = false;
  }
  Layout();
  return selected.empty() ? ZQ_FAILED : result;
}

// Puts the cover keys back to defaults, through the container if there is one, else from the
// model, where a key without a default is skipped. The cover-off keys are written last, so they
// have the final word over those defaults.
void QVUIBMMaker::ResetCoverKeys() {
  const std::vector<String> keys = {L"*ZQBookFrCover", L"*ZQBookBkCover", L"*ZQBookCoverTray", L"*ZQCoverSizePCMID"};
  if (auto* container = dynamic_cast<QVUIContainer*>(FindContainer())) {
    container->ApplyKeyValues(keys);
  } else if (const ZQControlInfo* model = GetModel()) {
    for (const String& key : keys) {
      String value;
      if (model->GetPPDDefault(key, value) >= 0) GetSession()->ApplyChange(QVUISession::Change::Alone(key, value));
    }
  }
  WriteCoverKeys(false, true);
}

ZQResult QVUIBMMaker::SetKeyValue(const String& requested) {
  const ZQControlInfo* model = GetModel();
  if (!model) return ZQ_FAILED;
  // Everything below compares and writes the adjusted value, which may differ from the requested
  // one.
  const String value = AdjustForCover(requested);
  m_bTypeChanged = false;
  String old;
  // Without a readable old value the type does not count as changed, and m_szLastValue keeps what
  // it had.
  const bool hadOld = model->GetCurrentValue(GetKey(), old) >= 0;
  if (hadOld && old != value) m_bTypeChanged = bmctl::TypeChanges(old, value);
  const ZQResult result = QVUIBaseControl::SetKeyValue(value);
  if (result < 0) {
    m_bTypeChanged = false;
    return result;
  }
  // The cover entries belong to the previous type, so they are reset only after a write that
  // succeeded and changed the type.
  if (m_bTypeChanged) {
    if (QVUISession* s = GetSession()) s->ResetBookletCoverEntry(true);
    GetSession()->States().ResetMixedMediaEntries(-1, false);
  }
  if (hadOld && !old.empty()) m_szLastValue = old;
  // CanHaveCover reads the current value, so it answers for the value just written. The cover
  // sides are set again on a type change and on every Saddle write.
  if (CanHaveCover())
    WriteCoverKeys(IsCoverChecked(), m_bTypeChanged || bmctl::BookletTables::IsSaddleValue(value));
  else
    SetCoverEnabled(false);
  if (!IsCoverEnabled()) ResetCoverKeys();
  return result;
}

// Brings the cover keys and the box in line with a value that is already in the session; the
// booklet value itself is not written here.
void QVUIBMMaker::WriteWithValue() {
  const String value = CurrentValue();
  // The value seen is remembered, so a repeated call with the same value leaves setSides false.
  const bool changed = value != m_szLastValue;
  if (changed) m_szLastValue = value;
  if (CanHaveCover()) {
    const int state = bmctl::CoverStateForTypeName(GetTypeName(value), m_bVersion4);
    if (state >= 0) SetCoverEnabled(state == 1);
    WriteCoverKeys(IsCoverChecked(), changed);
  } else {
    SetCoverEnabled(false);
  }
  if (m_pCoverCheck) {
    m_pCoverCheck->Enable(CanHaveCover());
    m_pCoverCheck->Show(!m_bVersion4 && bmctl::BookletTables::IsSaddleValue(value));
  }
  if (!IsCoverEnabled()) ResetCoverKeys();
}

void QVUIBMMaker::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  if (m_pTypeChoice) m_pTypeChoice->Enable(enable);
  if (m_pBindingChoice) m_pBindingChoice->Enable(enable);
  // Enabling the control does not enable the box for a type that cannot have a cover, such as
  // Nested Saddle.
  if (m_pCoverCheck) m_pCoverCheck->Enable(enable && CanHaveCover());
}
