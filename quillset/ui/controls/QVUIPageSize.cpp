/*
 * Extends an option list with a custom size: one item whose text shows the dimensions, while the
 * key's value stays the same custom option whatever the size. For that reason the size itself is
 * kept in m_customSize, its item in m_customIndex, and a changed text in a flag that
 * IsChangedValue reads. FillPageSizes finds the custom item and adds the button, SelectCustomSize
 * adds or renames the item and selects it, and CommitValue and WriteWithValue hand the option and
 * the size to the session. Code that calls SelectCustomSize sets m_customSize first, since the
 * recent list is fed from it.
 */
#include "quillset/ui/controls/QVUIPageSize.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

const wchar_t kRecentSizesSetting[] = L"UI/RecentCustomSizes";
constexpr std::size_t kRecentSizes = 5;

}  // namespace

QVUIPageSize::QVUIPageSize(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {
  FillPageSizes(true, qvui::kStyleItemBitmap | qvui::kStyleStateIcons);
}

// The option is the value the size list's key takes for a custom size; GetCustomSizeKey gives the
// key under which the dimensions are converted. Both must make the same distinction between
// "*PageSize" and other keys.
String QVUIPageSize::GetCustomSizeOption() const {
  return GetKey() == L"*PageSize" ? ZQControlInfo::GetCustomPageSizeOption() : String(L"CustomPrintSize");
}

String QVUIPageSize::GetCustomSizeKey() const {
  return GetKey() == L"*PageSize" ? ZQControlInfo::GetCustomPageSizeKey() : String(L"*CustomPrintSize");
}

std::vector<String> QVUIPageSize::ReadRecentSizes() {
  std::vector<String> sizes;
  // wxTOKEN_STRTOK drops empty tokens, so "a;;b" gives two sizes and an empty setting gives none.
  // Sizes past the fifth are ignored.
  wxStringTokenizer t(qvos::ReadUserSetting(kRecentSizesSetting), ";", wxTOKEN_STRTOK);
  while (t.HasMoreTokens() && sizes.size() < kRecentSizes) sizes.push_back(t.GetNextToken());
  return sizes;
}

// Joins the sizes as ReadRecentSizes splits them: three sizes become "a;b;c". A size must
// therefore not contain a semicolon itself.
void QVUIPageSize::WriteRecentSizes(const std::vector<String>& sizes) {
  wxString text;
  for (std::size_t i = 0; i < sizes.size() && i < kRecentSizes; ++i) text += (i ? ";" : "") + sizes[i];
  qvos::WriteUserSetting(kRecentSizesSetting, text);
}

String QVUIPageSize::LoadSizes() {
  const ZQControlInfo* model = GetModel();
  return model ? model->FormatCustomPageSize(-1) : String();
}

void QVUIPageSize::ApplySize(const String& size) {
  if (QVUISession* session = GetSession()) session->States().SetCustomPageSize(size);
}

// Opens nothing: it remembers the size as the user's last custom size. An empty or zero size is
// not stored, so the earlier one stays.
void QVUIPageSize::OpenCustomSize(const String& size) {
  if (size != L"0.00 0.00" && !size.empty()) qvos::WriteUserSetting("UI/LastCustomSize", size);
}

String QVUIPageSize::ToDisplay(const String& size) {
  String text;
  if (const ZQControlInfo* model = GetModel()) model->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), size, text, -1);
  return text;
}

// Finds the custom item anew after the list was filled, so what was known of the old item is
// dropped first, even when there is no combo or model to go on with.
void QVUIPageSize::FillPageSizes(bool addCustom, long fillStyle) {
  m_customTextSet = false;
  m_customSize.clear();
  m_customIndex = -1;
  CNComboBox* combo = GetComboBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  // The named sizes must be in place before DisplayToValue is called below, as it looks the text
  // up in them. Where there are named sizes, no button for free entry is added.
  m_named = model->Seldom().m_szCustomPageSizeMaps;
  if (!m_named.empty()) addCustom = false;
  // The custom item is the last one, or the last but one when an extra option follows it: of 8
  // items that is index 6 with the extra option and 7 without. An empty list gives a negative
  // index and is passed over.
  const int last = combo->GetCount() - (HasExtraOption() ? 2 : 1);
  if (last >= 0) {
    const wxString text = combo->GetString(last);
    String value;
    if (text.empty()) {
      combo->Delete(last);
    } else if (DisplayToValue(text, value) && model->IsPageSizeKey(StringPair(GetKey(), value))) {
      m_customIndex = last;
      m_customSize = FindPairValue(m_named, text);
      if (m_customSize.empty()) m_customSize = LoadSizes();
    }
  }
  // The button is made once; later fills find it and leave the layout alone.
  if (addCustom && !m_customButton) {
    m_customButton = MakeKept<wxButton>(this, wxID_ANY, Translate("Custom..."));
    m_customButton->SetName("customSize");
    // Each size list has a "Custom...": a reader hears the list's label with it.
    qvui::SetReaderNameInGroup(m_customButton, GetControlLabel());
    // The button stands beside the list.
    wxSizer* holder = combo->GetContainingSizer();
    int at = -1;
    if (holder)
      for (std::size_t i = 0; i < holder->GetItemCount(); ++i)
        if (holder->GetItem(i)->GetWindow() == combo) at = int(i);
    if (holder && at >= 0) {
      // The combo must leave its sizer before it can join the new row, as a window belongs to one
      // sizer at a time. The row goes in at the combo's old position, so the neighbours keep their
      // order.
      holder->Detach(combo);
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(combo, 0, wxALIGN_CENTER_VERTICAL);
      row->Add(m_customButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
      holder->Insert(std::size_t(at), row, 0, wxBOTTOM, FromDIP(2));
    } else {
      AddWindow(m_customButton, FromDIP(2));
    }
    if (GetKey() == L"*ZQPrintSize" && !model->HasCustomPrintSize()) m_customButton->Hide();
  }
  (void)fillStyle;
}

std::vector<String> QVUIPageSize::LeftOutTexts() {
  std::vector<String> texts;
  const ZQControlInfo* model = GetModel();
  for (const String& value : m_leftOut) {
    String text;
    if (model && model->ValueToDisplay(GetKey(), value, text) >= 0 && !text.empty()) texts.push_back(text);
  }
  return texts;
}

// Takes an option out of the list and remembers its value, so that SetItems keeps it out when the
// list is filled again. False means that nothing was removed.
bool QVUIPageSize::LeaveOutOption(const String& value) {
  CNComboBox* combo = GetComboBox();
  const ZQControlInfo* model = GetModel();
  String text;
  if (!combo || !model || model->ValueToDisplay(GetKey(), value, text) < 0 || text.empty()) return false;
  const int at = combo->FindString(text);
  // The text is compared once more, so that an inexact match does not cost another item its place.
  if (at < 0 || combo->GetString(at) != text) return false;
  // Read before the deletion, because the indexes behind the deleted item then move down by one.
  // With item 2 deleted, a selection of 4 becomes 3, a selection of 1 stays, and a selection of 2
  // becomes none.
  const int selected = combo->GetSelectionIndex();
  combo->Delete(at);
  // The custom item and the selection keep their items.
  if (m_customIndex == at) m_customIndex = -1;
  else if (m_customIndex > at) --m_customIndex;
  combo->SetSelection(selected == at ? -1 : selected > at ? selected - 1 : selected);
  if (std::find(m_leftOut.begin(), m_leftOut.end(), value) == m_leftOut.end()) m_leftOut.push_back(value);
  return true;
}

void QVUIPageSize::SetItems(const wxArrayString& texts, bool refit) {
  if (m_leftOut.empty()) {
    QVUIComboBox::SetItems(texts, refit);
    return;
  }
  // The texts are worked out anew from the stored values on each fill, so they match what the
  // model shows at that time.
  const std::vector<String> out = LeftOutTexts();
  wxArrayString kept;
  for (const wxString& t : texts)
    if (std::find(out.begin(), out.end(), String(t)) == out.end()) kept.Add(t);
  QVUIComboBox::SetItems(kept, refit);
}

// Makes the item with this text the custom one and selects it. An item that already has exactly
// this text is reused; otherwise the text goes into the recent list, replaces that of the present
// custom item, or becomes a new item, in that order.
void QVUIPageSize::SelectCustomSize(const String& text) {
  CNComboBox* combo = GetComboBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return;
  if (m_keepRecent) m_customIndex = combo->GetSelectionIndex();
  const int existing = combo->FindString(text);
  if (existing >= 0 && combo->GetString(existing) == text) m_customIndex = existing;
  m_customTextSet = false;
  if (!(m_customIndex >= 0 && combo->GetString(m_customIndex) == text)) {
    // The key's value does not change when only the dimensions do, so this flag is what lets the
    // new size count as a change.
    m_customTextSet = true;
    GetSession()->SetOptionText(GetKey(), GetCustomSizeOption(), text);
    wxString extra;
    // The extra option has to stay last. It is taken off and appended again when a new item comes
    // in: A, B, extra becomes A, B, custom, extra.
    const bool moveExtra = m_customIndex < 0 && HasExtraOption() && combo->GetCount() > 0;
    if (moveExtra) {
      extra = combo->GetString(combo->GetCount() - 1);
      combo->Delete(combo->GetCount() - 1);
    }
    if (m_keepRecent) {
      std::vector<String> recent = ReadRecentSizes();
      wxArrayString items;
      for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetString(i));
      int at = items.Index(text);
      if (at == wxNOT_FOUND) {
        // The newest size goes to the front. With five items already listed the new one makes six,
        // and the last of them is dropped; the stored sizes are cut to the same length.
        items.Insert(text, 0);
        recent.insert(recent.begin(), m_customSize);
        if (items.size() > kRecentSizes) items.RemoveAt(kRecentSizes);
        if (recent.size() > kRecentSizes) recent.resize(kRecentSizes);
        at = 0;
      }
      SetItems(items, false);
      WriteRecentSizes(recent);
      m_customIndex = at;
    } else if (m_customIndex >= 0) {
      combo->SetStringAndFit(m_customIndex, text, true);
    } else {
      m_customIndex = combo->Append(text, true);
    }
    if (moveExtra) combo->Append(extra, true);
  }
  combo->SetSelection(m_customIndex);
  // The dimensions are shown whole.
  const int wanted = combo->GetTextExtent(text).x + FromDIP(12);
  // The 24 DIP stand for the part of the face that is not text. At one pixel per DIP, a text of
  // 100 wants 112; a face of 130 offers 106, so the text width is raised to 136 and the parent
  // laid out again.
  if (wanted > combo->GetFace()->GetSize().x - FromDIP(24)) {
    combo->SetMinTextWidth(wanted + FromDIP(24));
    combo->SetMinSize(wxSize(-1, -1));
    combo->InvalidateBestSize();
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    if (GetParent()) GetParent()->Layout();
    combo->UpdateText();
  }
  combo->Refresh();
}

// Asking uses the flag up: the first call after a new custom text says changed, and the next one
// is left to the combo's own comparison.
bool QVUIPageSize::IsChangedValue(const String& value) {
  if (m_customTextSet) {
    m_customTextSet = false;
    return true;
  }
  return QVUIComboBox::IsChangedValue(value);
}

// Tries a named size first, then the options of the list, and last reads the text as dimensions. A
// named size also sets m_customSize, so this call can change the control.
bool QVUIPageSize::DisplayToValue(const String& text, String& value) {
  const String named = FindPairValue(m_named, text);
  if (!named.empty()) {
    m_customSize = named;
    value = GetCustomSizeOption();
    return true;
  }
  if (QVUIComboBox::DisplayToValue(text, value)) return true;
  const ZQControlInfo* model = GetModel();
  String size;
  if (model && model->DisplayToValue(GetCustomSizeKey(), text, size, false, 0) >= 0) value = GetCustomSizeOption();
  return value == GetCustomSizeOption();
}

bool QVUIPageSize::ValueToDisplay(const String& value, String& text) {
  if (value != GetCustomSizeOption()) return QVUIComboBox::ValueToDisplay(value, text);
  // The text argument also serves as input: if it starts with a digit it is taken as the size
  // itself, otherwise the model's size is used. The custom item is then renamed and selected, so
  // this is more than a conversion.
  String size = !text.empty() && wxIsdigit(text[0]) ? text : LoadSizes();
  OpenCustomSize(size);
  m_customSize = size;
  text = ToDisplay(size);
  SelectCustomSize(text);
  return true;
}

bool QVUIPageSize::LoadValue() {
  // The custom item's text is brought up to date first. That leaves the custom item selected
  // whatever the key holds, so the combo's own load has to come after it.
  if (m_customIndex != -1) {
    m_customSize = LoadSizes();
    SelectCustomSize(ToDisplay(m_customSize));
  }
  return QVUIComboBox::LoadValue();
}

ZQResult QVUIPageSize::CommitValue() {
  if (IsUpdating()) return 0;
  const int index = GetSelectedIndex();
  // The test for 0 or more is needed because both indexes are -1 when nothing is selected and
  // there is no custom item.
  if (index >= 0 && index == m_customIndex) return SetKeyValue(GetCustomSizeOption());
  // Without items left out the position names the option.
  if (!m_keepRecent && m_leftOut.empty()) return QVUIComboBox::CommitValue();
  wxString text;
  GetValueText(text);
  String value;
  if (!DisplayToValue(text, value)) return 0;
  // The size is handed over before the option that refers to it.
  if (value == GetCustomSizeOption()) ApplySize(m_customSize);
  return SetKeyValue(value);
}

// Acts only while the key holds the custom option. The size comes from the custom row if that is
// selected, else from the shown text if it reads as dimensions, else from the size last kept.
void QVUIPageSize::WriteWithValue() {
  String value;
  const ZQControlInfo* model = GetModel();
  if (model && ReadCurrentValue(value) && model->IsPageSizeKey(StringPair(GetKey(), value))) {
    wxString text;
    GetValueText(text);
    String size;
    // The custom row stands for the size it was given, not its rounded text.
    const int index = GetSelectedIndex();
    if (index >= 0 && index == m_customIndex && !m_customSize.empty())
      ApplySize(m_customSize);
    else if (model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), text, size, false, 0) >= 0 && !size.empty())
      ApplySize(size);
    else if (!m_customSize.empty())
      ApplySize(m_customSize);
  }
}

bool QVUIPageSize::RunCustomSize() {
  // The dialog works on a copy, so a Cancel leaves the present size untouched.
  String size = m_customSize;
  SetPending(true);
  const bool ok = EditCustomSize(size, false);
  SetPending(false);
  if (!ok) return false;
  m_customSize = size;
  SelectCustomSize(ToDisplay(size));
  // The container commits the custom item.
  wxCommandEvent changed(EVT_UICONTAINER_1, GetId());
  changed.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(changed);
  return true;
}

void QVUIPageSize::OnButton(wxCommandEvent& event) {
  if (m_customButton && event.GetEventObject() == m_customButton) {
    RunCustomSize();
    return;
  }
  QVUIComboBox::OnButton(event);
}

// Shows the other control's custom size here, provided its stored value is a custom size for this
// key as well. Nothing is committed by this call.
void QVUIPageSize::CopyCustomSizeFrom(QVUIPageSize* other) {
  const ZQControlInfo* model = GetModel();
  if (!other || !model) return;
  String value;
  other->GetStoredValue(value);
  if (!model->IsPageSizeKey(StringPair(GetKey(), value))) return;
  m_customSize = other->GetCustomSizeValue();
  SelectCustomSize(ToDisplay(m_customSize));
}
