/*
 * Implements the controls that offer a key's options as a list box, a choice, an N-up combo with
 * page order buttons, a mailbox list and a combo with a description. Constructors create the child
 * windows, and most finish with RefreshState. Display text and stored value are kept apart, with
 * DisplayToValue bridging them where a control needs the value. The N-up and mailbox controls
 * change their own selection under the updating flag, so that their handlers do not take it for a
 * user's change. Commits that succeed refresh dependent parts, such as the order buttons or the
 * punch description.
 */
#include "quillset/ui/controls/QVUIChoices.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/KeptSize.h"

// ---- list box ----------------------------------------------------------------------

QVUIListBox::QVUIListBox(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  std::vector<String> options;
  GetOptions(options, NeedsExtraOption());
  Build(options);
  RefreshState();
}

QVUIListBox::QVUIListBox(int instance, wxWindow* parent, const String& key, const String& label,
                         const wxArrayString& texts, long style) {
  // The texts come from the caller here, so no options are read from the model.
  CreateWithLabel(instance, parent, key, label, style);
  std::vector<String> options(texts.begin(), texts.end());
  Build(options);
}

void QVUIListBox::Build(const std::vector<String>& texts) {
  int widest = FromDIP(80);
  for (const String& t : texts) widest = std::max(widest, GetTextExtent(t).x + FromDIP(24));
  // Shows between one and eight rows: an empty list still gets one, and twelve options get eight,
  // leaving the rest to scrolling.
  const int rows = std::max<int>(1, std::min<int>(int(texts.size()), 8));
  const int height = rows * (GetCharHeight() + FromDIP(6)) + FromDIP(4);
  m_list = new CNListBox(this, wxID_ANY, wxDefaultPosition, wxSize(widest, height));
  m_list->SetName("listBox");
  m_list->m_bNotifyOnClick = false;
  for (const String& t : texts) m_list->Append(t);
  m_list->Rebuild(-1);
  SetInner(m_list);
  AddWindow(m_list, FromDIP(2));
}

void QVUIListBox::SetValueText(const wxString& text) {
  // Exact text only: a list shows what the model calls the option.
  int at = -1;
  for (std::size_t i = 0; i < m_list->m_items.size(); ++i)
    if (m_list->m_items[i].m_strText == text) {
      at = int(i);
      break;
    }
  SelectIndex(at);
}

void QVUIListBox::GetValueText(wxString& out) {
  const int at = m_list->GetSelection();
  out = at >= 0 ? m_list->GetString(at) : wxString();
}

void QVUIListBox::SelectIndex(int index) {
  // An index outside the list clears the selection instead of reaching the list box.
  m_list->SetSelection(index >= 0 && index < int(m_list->GetItemCount()) ? index : wxNOT_FOUND);
  m_list->Refresh();
}

int QVUIListBox::GetSelectedIndex() { return m_list->GetSelection(); }

void QVUIListBox::RefreshItems(bool) {
  const ZQControlInfo* model = GetModel();
  if (!model || GetKey().empty()) return;
  for (std::size_t i = 0; i < m_list->m_items.size(); ++i) {
    String value;
    DisplayToValue(m_list->m_items[i].m_strText, value);
    // Stays false when the text has no value, so such an item remains enabled.
    bool constrained = false;
    if (!value.empty()) model->IsOptionConstrained(StringPair(GetKey(), value), constrained);
    m_list->SetItemEnabled(int(i), !constrained);
  }
  const int selection = m_list->GetSelection();
  m_list->Rebuild(selection);
  m_list->Refresh();
}

// Grows the list to show its rows without the eight-row limit of Build. The size is added to, not
// replaced: with 12 items of height 20 the list needs 244, and an incoming height of 10 becomes
// 254. The list's new width also includes the width passed in.
void QVUIListBox::FitToItems(wxSize& size) {
  const int rows = int(m_list->GetItemCount());
  const wxSize own(m_list->GetSize().x, rows * m_list->GetItemHeight() + 4);
  size.x += own.x;
  size.y += own.y;
  m_list->SetSize(wxSize(size.x - 1, own.y));
}

// ---- choice -----------------------------------------------------------------------

QVUIChoice::QVUIChoice(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  std::vector<String> options;
  GetOptions(options, false);
  wxArrayString texts;
  // Keeps the options' order, so a selection index is also an option index.
  for (const String& o : options) texts.push_back(o);
  m_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts, wxBORDER_NONE);
  m_choice->SetName("choice");
  qvui::ReportFocusAsOwn(m_choice);
  SetInner(m_choice);
  AddWindow(m_choice, FromDIP(2));
  RefreshState();
}

bool QVUIChoice::SelectText(const wxString& text) {
  // The search ignores case. An unknown text returns false and leaves the earlier selection
  // standing.
  const int at = m_choice->FindString(text, false);
  if (at == wxNOT_FOUND) return false;
  m_choice->SetSelection(at);
  return true;
}

void QVUIChoice::SetValueText(const wxString& text) { SelectText(text); }

void QVUIChoice::GetValueText(wxString& out) { out = m_choice->GetStringSelection(); }

void QVUIChoice::SelectIndex(int index) { m_choice->SetSelection(index); }

int QVUIChoice::GetSelectedIndex() { return m_choice->GetSelection(); }

// ---- N-up ---------------------------------------------------------------------------

QVUINUp::QVUINUp(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style | qvui::kStyleDeferItems) {
  // The base class was built with kStyleDeferItems because the box lists page counts computed from
  // the option keys, not the options themselves.
  const ZQControlInfo* model = GetModel();
  std::vector<String> options;
  if (model) model->GetOptionKeys(key, options);
  m_combinations = qvui::ComputeNUpCombinations(options);
  std::vector<String> items = qvui::NUpCountItems(m_combinations);
  if (NeedsExtraOption()) {
    SetHasExtraOption(true);
    // The extra option must stay last, since LoadValue selects it as the item at GetCount() - 1.
    items.push_back(GetExtraOptionText());
  }
  FillItems(items);
  const bool inDriver = model && FindPairValue(model->m_szZQSpecialOptions, L"*ZQHandleNupInDriver") == L"True" &&
                        FindPairValue(model->m_szZQSpecialOptions, L"*BookletMaker2") == L"True";
  // The order buttons are left out only when both special options are True. Other methods ask
  // HasOrderButtons or test m_orderLabel before relying on them.
  if (!inDriver) {
    m_orderLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Page Order") + Translate(":"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_orderLabel, 0, wxBOTTOM, FromDIP(2));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    static const char* const kTexts[4] = {"Left Horizontal", "Left Vertical", "Right Horizontal", "Right Vertical"};
    for (int i = 0; i < 4; ++i) {
      // The loop index ties together picture 34 + i, tooltip i and order i, so button 2 shows
      // picture 36 and stands for "Right Horizontal". Reordering one of these alone would mismatch
      // them.
      const wxBitmap picture = GetBuiltinImages().GetBitmap(34 + i);
      const wxSize size = picture.IsOk() ? picture.GetSize() + FromDIP(wxSize(6, 6)) : FromDIP(wxSize(30, 30));
      auto* button = new CUBitmapButton(this, wxID_ANY, picture, size);
      button->SetName("PageOrder");
      button->SetToolTip(Translate(kTexts[i]));
      m_orders.push_back(button);
      row->Add(button, 0, wxRIGHT, FromDIP(2));
    }
    column->Add(row, 0, 0, 0);
    m_mainSizer->Add(column, 0, wxTOP, FromDIP(6));
    m_mainSizer->AddSpacer(FromDIP(2));
  }
}

void QVUINUp::SelectOrder(int order) {
  // An order out of range becomes -1, which releases the buttons; CommitValue later replaces it
  // with order 0.
  m_order = order >= 0 && order < int(m_orders.size()) ? order : -1;
  for (std::size_t i = 0; i < m_orders.size(); ++i) m_orders[i]->SetPressed(int(i) == m_order);
}

// Tries the base conversion first, and accepts an empty result only for the extra option. Other
// texts are treated as a page count and combined with the selected order into a value.
bool QVUINUp::DisplayToValue(const String& text, String& value) {
  // The extra option, or a text that is an option's own display text.
  if (QVUIComboBox::DisplayToValue(text, value) &&
      (!value.empty() || (HasExtraOption() && text == GetExtraOptionText())))
    return true;
  // A plain count (offered without an order) keeps its own keyword.
  String plain;
  const int count = qvui::NUpCountIndex(text);
  // Each count index owns four bits, one per order: index 2 uses bits 8 to 11. If those are zero,
  // no order is offered for that count, and the keyword without an order is looked up.
  if (count > 0 && !(m_combinations.bits >> (count * 4) & 0xFu)) {
    for (const String& o : KeyBinding().Keywords())
      if (qvui::NUpCountIndex(o) == count && qvui::NUpOrderIndex(o) < 0) {
        plain = o;
        break;
      }
  }
  // Without order buttons the order passed is 0; plain stays empty unless a keyword without an
  // order was found.
  value = qvui::NUpValue(text, HasOrderButtons() ? m_order : 0, HasOrderButtons(), plain);
  return true;
}

bool QVUINUp::LoadValue() {
  String value;
  if (!ReadCurrentValue(value)) return false;
  if (IsEmptyString(value)) value.clear();
  // CommitValue returns at once while this flag is set, so restoring the box cannot write the
  // value back. Both the early exit and the normal path must clear it.
  SetUpdating(true);
  // 1UP is mapped to order 0 here instead of going through NUpOrderIndex.
  if (HasOrderButtons()) SelectOrder(value == L"1UP" ? 0 : qvui::NUpOrderIndex(value));
  // The plain or the extended box, whichever the host gave.
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) {
    SetUpdating(false);
    return false;
  }
  // Stays -1, meaning no selection, when an empty value has no extra option or the value yields no
  // count text.
  int select = -1;
  if (value.empty()) {
    if (HasExtraOption()) select = combo->GetCount() - 1;
  } else {
    const String count = qvui::NUpCountTextOfValue(value);
    if (!count.empty()) select = combo->FindString(count);
  }
  combo->SetSelection(select);
  combo->Refresh();
  SetUpdating(false);
  UpdateButtons();
  if (QVUISession* s = GetSession()) s->UpdateTonegradeRange();
  RefreshState();
  return true;
}

ZQResult QVUINUp::CommitValue() {
  if (IsUpdating()) return 0;
  // The value may need an order, so the first one is pressed when none is selected. This has to
  // precede DisplayToValue, which reads m_order.
  if (HasOrderButtons() && m_order < 0) SelectOrder(0);
  wxString text;
  GetValueText(text);
  String value;
  DisplayToValue(text, value);
  const ZQResult status = SetKeyValue(value);
  // A negative status means failure, and the dependent controls are then left as they were.
  if (status >= 0) {
    if (QVUISession* s = GetSession()) s->UpdateTonegradeRange();
    UpdateButtons();
  }
  return status;
}

void QVUINUp::UpdateButtons() {
  // A disabled control skips this block, so its order buttons are not switched back on. The print
  // range controls are updated in either case.
  if (IsEnabled() && HasOrderButtons()) {
    wxString text;
    GetValueText(text);
    const int count = qvui::NUpCountIndex(text);
    const bool rowOn = count >= 1;
    if (m_orderLabel) m_orderLabel->Enable(rowOn);
    for (int i = 0; i < int(m_orders.size()); ++i) {
      // A button is enabled only if the selected count is offered in that order.
      m_orders[std::size_t(i)]->Enable(rowOn && m_combinations.Has(count, i));
      m_orders[std::size_t(i)]->Refresh();
    }
  }
  if (QVUISession* s = GetSession()) s->UpdatePrintRangeControls();
}

void QVUINUp::EnableItems(bool enable) {
  QVUIComboBox::EnableItems(enable);
  if (m_orderLabel) m_orderLabel->Enable(enable);
  for (CUBitmapButton* b : m_orders) b->Enable(enable);
  // Runs after the blanket enabling above, so that orders not offered for the current count are
  // switched off again.
  UpdateButtons();
  if (GetHostKind() == kHostVKR) {
    const bool shown = IsKeyShown();
    if (GetInnerBox()) GetInnerBox()->Enable(shown && enable);
    // Keeps the result of UpdateButtons: a button already disabled there stays disabled even when
    // the key is shown.
    for (CUBitmapButton* b : m_orders) b->Enable(shown && b->IsEnabled());
  }
}

void QVUINUp::OnButton(wxCommandEvent& event) {
  for (std::size_t i = 0; i < m_orders.size(); ++i) {
    if (m_orders[i] != event.GetEventObject()) continue;
    // The order must be set before the event moves on, because the commit builds its value from
    // m_order.
    SelectOrder(int(i));
    // The container commits the new order.
    event.Skip();
    return;
  }
  QVUIComboBox::OnButton(event);
}

// ---- mailboxes -----------------------------------------------------------------------

QVUIMailBoxNum::QVUIMailBoxNum(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  const int cw = GetCharWidth(), ch = GetCharHeight();
  int width = 12 * cw;
  const int height = 10 * ch + 10;
  String extra;
  if (NeedsExtraOption()) {
    extra = GetExtraOptionText();
    SetHasExtraOption(true);
    width = std::max(width, GetTextExtent(L"  " + extra + L"  ").x);
  }
  QVUISession* s = GetSession();
  QVServer* server = s ? s->GetServer() : nullptr;
  m_namesShown = server && server->IsMailboxNameSupported();
  // Replaces the narrow width, including any widening for the extra option, to make room for
  // mailbox names.
  if (m_namesShown) width = 72 * cw;
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  width += scrollBar;
  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, height), wxLC_REPORT | wxLC_NO_HEADER,
                          wxDefaultValidator, "listCtrl");
  m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
  KeyValuePairList names;
  const ZQControlInfo* model = GetModel();
  if (m_namesShown && s && model && model->FindControl(L"*ZQMailboxNum")) s->GetMailboxNames(names);
  const String colon = Translate(": ");
  int widestName = 0;
  // Items 0 to 99 are the mailboxes, so a row's position is its number. The extra option, if
  // present, takes row 100, where SetValueText looks for it.
  for (int i = 0; i < 100; ++i) {
    const String name = std::size_t(i) < names.size() ? names[std::size_t(i)].value : String();
    if (!name.empty()) widestName = std::max(widestName, GetTextExtent(name).x);
    m_list->InsertItem(i, qvui::MailboxItemText(i, name, m_namesShown, colon));
  }
  if (!extra.empty()) m_list->InsertItem(100, extra);
  m_list->SetToolTip(L"(0-99)");
  SetInner(m_list);
  AddWindow(m_list, FromDIP(2));
  const int w = m_list->GetSize().x;
  // The column fills the list beside the scroll bar unless a name needs more. With a list 500
  // wide, a scroll bar of 17 and a name of 490, 507 exceeds 500 and the column sizes itself to its
  // contents.
  if (m_namesShown && w < widestName + scrollBar)
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
  else
    m_list->SetColumnWidth(0, w - scrollBar);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &QVUIMailBoxNum::OnItemSelected, this);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) {
    e.Skip();
    // Deferred until the current event is done, so the container reads a settled selection.
    if (!IsUpdating()) CallAfter(&QVUIMailBoxNum::TellContainer);
  });
  RefreshState();
}

std::vector<int> QVUIMailBoxNum::GetSelectedItems() const {
  std::vector<int> out;
  for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    out.push_back(int(i));
  return out;
}

void QVUIMailBoxNum::DeselectAll() {
  // Walks a copy of the selected rows, so clearing their state does not disturb the iteration.
  for (int i : GetSelectedItems()) m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
}

void QVUIMailBoxNum::TellContainer() {
  // A list's selection is no command of its own: the container hears it as
  // the control's change.
  wxCommandEvent changed(EVT_UICONTAINER_1, GetId());
  changed.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(changed);
}

void QVUIMailBoxNum::OnItemSelected(wxListEvent& event) {
  event.Skip();
  // Selections made by the code itself also raise this event; without this check, the corrections
  // below would re-enter the handler.
  if (IsUpdating()) return;
  CallAfter(&QVUIMailBoxNum::TellContainer);
  const int clicked = int(event.GetIndex());
  // MailboxSelection decides which rows may stay selected together after the click. The list is
  // rewritten only if that differs from what it shows.
  const std::vector<int> wanted = qvui::MailboxSelection(clicked, GetSelectedItems(), m_list->GetItemCount());
  if (wanted == GetSelectedItems()) return;
  SetUpdating(true);
  DeselectAll();
  for (int i : wanted) m_list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  SetUpdating(false);
}

int QVUIMailBoxNum::SelectNumberItem(const String& text) {
  for (int i = 0; i < m_list->GetItemCount(); ++i) {
    if (!qvui::MailboxItemMatches(m_list->GetItemText(i), text, m_namesShown)) continue;
    m_list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return i;
  }
  return -1;
}

void QVUIMailBoxNum::SetValueText(const wxString& text) {
  // Restores the earlier state at the end instead of clearing it, so a call made within a larger
  // update does not end that update early.
  const bool wasUpdating = IsUpdating();
  SetUpdating(true);
  DeselectAll();
  String value;
  DisplayToValue(text, value);
  int first = -1;
  if (value.empty()) {
    // More than 100 items means the extra option exists, and it stands for the empty value.
    if (m_list->GetItemCount() > 100) first = SelectNumberItem(m_list->GetItemText(100));
  } else {
    for (int n : qvui::MailboxNumbersOfValue(value)) {
      const int at = SelectNumberItem(wxString::Format("%d", n));
      // Remembers the first number that has a row, so the list scrolls there; if none is found, it
      // scrolls to the top.
      if (first < 0) first = at;
    }
  }
  m_list->EnsureVisible(first >= 0 ? first : 0);
  SetUpdating(wasUpdating);
}

void QVUIMailBoxNum::GetValueText(wxString& out) { out = qvui::MailboxValueText(GetSelectedItems()); }

// ---- combo with a description ----------------------------------------------------------

QVUIComboBoxWithTextCtl::QVUIComboBoxWithTextCtl(int instance, wxWindow* parent, const String& key, long style,
                                                 bool beside)
    : QVUIComboBox(instance, parent, key, style), m_beside(beside) {
  m_description = MakeKept<wxStaticText>(this, wxID_ANY, wxString());
  m_description->SetName("description");
  if (beside) {
    AddWindow(m_description, 0);
  } else {
    m_mainSizer->Add(m_description, 0, wxBOTTOM, 0);
    if (GetSizer()) GetSizer()->SetSizeHints(this);
  }
}

void QVUIComboBoxWithTextCtl::SetDescription(const wxString& text, const wxString& tip, int wrapWidth) {
  if (!m_description) return;
  wxString shown = text;
  // A width of -1 leaves the text unwrapped.
  if (wrapWidth != -1 && !shown.empty()) WrapTextToWidth(m_description, shown, wrapWidth, 0);
  m_description->SetLabel(shown);
  m_description->SetToolTip(tip);
  // A description below the box can change the control's height, so its size and the parent's
  // layout are redone. One beside the box skips this.
  if (!m_beside && !shown.empty()) {
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    if (GetParent() && GetParent()->GetSizer()) GetParent()->Layout();
  }
}

QVUIPunchHoleType::QVUIPunchHoleType(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBoxWithTextCtl(instance, parent, key, style, false), m_descriptionOff(IsSummaryMode()) {}

bool QVUIPunchHoleType::LoadValue() {
  const bool ok = QVUIComboBoxWithTextCtl::LoadValue();
  if (ok) UpdateDescription();
  return ok;
}

ZQResult QVUIPunchHoleType::CommitValue() {
  const ZQResult status = QVUIComboBoxWithTextCtl::CommitValue();
  // The description is built from the stored value, so it is refreshed only after the commit has
  // succeeded.
  if (status >= 0) UpdateDescription();
  return status;
}

void QVUIPunchHoleType::UpdateDescription() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // These early returns leave the present description unchanged.
  if (m_descriptionOff || !model || !s || !s->GetServer()) return;
  if (FindPairValue(model->m_szZQSpecialOptions, L"*ZQShowMultiPunchDescription") != L"True") return;
  // Stays empty for other values, so that the SetDescription call below clears a text left from an
  // earlier choice.
  String description, value;
  GetStoredValue(value);
  if (value == L"MultiPunch" || value == L"DoubleMultiPunch") {
    KeyValuePairList pairs;
    // The lookup name is the value plus a suffix: MultiPunch asks the server for the text of
    // MultiPunch_Desc.
    pairs.push_back(StringPair(String(), value + L"_Desc"));
    std::vector<String> texts;
    s->GetServerDisplayTexts(pairs, texts, false);
    if (!texts.empty() && !texts.front().empty()) description = texts.front();
  }
  const wxString lang = wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage());
  const bool cjk = lang == "zh" || lang == "zh_CN" || lang == "zh_TW" || lang == "ja" || lang == "ja_JP";
  // The same text serves as label and tooltip, with a narrower wrap width for Chinese and Japanese
  // systems.
  SetDescription(description, description, cjk ? 260 : 280);
}
