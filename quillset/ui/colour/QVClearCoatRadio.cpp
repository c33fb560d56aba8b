/*
 * Shows the clear-coat setting as a check box for "None", a radio button for each other option,
 * nested object-type boxes and a description. The check box works in reverse: unticked means
 * "None", ticked opens the radio buttons. Positions in `m_items` carry meaning: 0 is expected to
 * be the check box and 2 the option that governs the object types, while selection 4 means that at
 * least one object type is on. CreateSubControls adds the object-type boxes after construction.
 * User events pass through the enable methods, which reset or reload those boxes and then refresh
 * the description from GetSelection.
 */
#include "quillset/ui/colour/QVClearCoatRadio.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorantPanelParts.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uitext/Translate.h"

using namespace qvcolorant;

namespace {

wxString ClearCoatDescription(int position) {
  const wxString objects =
      Translate("Adds a layer of clear dry ink over the page(s) of the document based on the 'Clear' spot color "
                "defined within the document, and to selected object types. Use Tintpoint 'Clear Dry Ink' group "
                "to add additional names of Spot colors to be used for clear dry ink.");
  // The numbers are those of GetSelection: 4 extends the text of 2 because it is that option with
  // object types ticked. Both 0 and -1 fall to the general text.
  switch (position) {
    case 1: return Translate("Adds a layer of clear dry ink over the entire page(s) of the document.");
    case 2: return objects;
    case 3:
      return Translate("Ignores the 'Clear' spot color defined within the document, and ensures this spot color "
                       "is not printed. Does not apply clear dry ink.");
    case 4:
      return objects + "\n\n" +
             Translate("Automatically detects object elements within the document and adds a layer of clear dry "
                       "ink over the selected regions.");
    default:
      return Translate(
          "When selected, this feature allows the choice of how to apply clear dry ink to the printed output.");
  }
}

}  // namespace

QVClearCoatRadio::QVClearCoatRadio(int instance, wxWindow* parent, const String& key, long style)
    : m_instance(instance) {
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  std::vector<String> options;
  GetOptions(options, false);
  m_objectArea = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(1, 2, FromDIP(10), FromDIP(40));
  auto* optionColumn = new wxBoxSizer(wxVERTICAL);
  auto* itemBox = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  for (const String& display : options) {
    String value;
    DisplayToValue(display, value);
    if (value.CmpNoCase(L"None") == 0) {
      String label;
      ValueToDisplay(L"None", label);
      auto* box = MakeKept<wxCheckBox>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
      itemBox->Add(box, 0, wxLEFT, FromDIP(8));
      m_items.push_back(box);
    } else {
      String label;
      ValueToDisplay(value, label);
      // Only the first radio button opens the group; the later ones join it and exclude each
      // other. The check box stays outside, so it can be ticked along with any of them.
      auto* radio = MakeKept<wxRadioButton>(this, GetId(), MnemonicsEscaped(label), wxDefaultPosition, wxDefaultSize,
                                      first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
      first = false;
      itemBox->Add(PanelRow(radio, 0, wxALL, FromDIP(8)), 0, wxLEFT, FromDIP(16));
      m_items.push_back(radio);
      // The object types stand under the option that governs them.
      if (m_items.size() == 3) itemBox->Add(m_objectArea, 0, wxEXPAND);
    }
  }
  // Covers short option lists. The loop adds the area only on reaching three items, so the two
  // places exclude each other and the sizer never gets two parents.
  if (m_items.size() < 3) itemBox->Add(m_objectArea, 0, wxEXPAND);
  if (!m_items.empty()) SetInner(m_items.front());
  optionColumn->Add(itemBox, 0, wxEXPAND);
  grid->Add(optionColumn, 0, wxEXPAND);
  auto* descriptionColumn = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(
      new wxStaticBox(this, wxID_ANY, Translate("Description"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
      wxHORIZONTAL);
  m_description = MakeKept<wxStaticText>(box->GetStaticBox(), wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
  box->Add(m_description, 1, wxALL | wxEXPAND, FromDIP(5));
  descriptionColumn->Add(box, 1, wxEXPAND);
  grid->Add(descriptionColumn, 0, wxEXPAND);
  grid->Layout();
  AddSizer(grid, wxBOTTOM, FromDIP(2));
  ShowDescription(0);
  RefreshState();
}

bool QVClearCoatRadio::IsItemOn(int position) const {
  // Positions outside the list answer false, so callers may ask for item 0 even when there are no
  // items.
  if (position < 0 || std::size_t(position) >= m_items.size()) return false;
  if (auto* box = dynamic_cast<wxCheckBox*>(m_items[position])) return box->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[position])) return radio->GetValue();
  return false;
}

bool QVClearCoatRadio::IsItemEnabled(int position) const {
  // Asks for the item's own flag, whatever the state of its parent windows.
  return position >= 0 && std::size_t(position) < m_items.size() && m_items[position]->IsThisEnabled();
}

wxString QVClearCoatRadio::LabelOf(int position) const {
  if (position < 0 || std::size_t(position) >= m_items.size()) return wxString();
  return m_items[position]->GetLabel();
}

// Does no range check, so the caller must pass a valid position. Setting the value sends no event,
// so dependent controls have to be updated separately.
void QVClearCoatRadio::SelectItem(int position) {
  if (auto* box = dynamic_cast<wxCheckBox*>(m_items[position])) box->SetValue(true);
  if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[position])) radio->SetValue(true);
}

void QVClearCoatRadio::SelectIndex(int p) {
  if (p >= 0 && std::size_t(p) < m_items.size()) {
    if (p == 0) {
      if (auto* box = dynamic_cast<wxCheckBox*>(m_items[0])) box->SetValue(false);
      if (auto* radio = dynamic_cast<wxRadioButton*>(m_items[0])) radio->SetValue(false);
      bool any = false;
      // Switching off still leaves one radio button chosen: with none on, item 1 is taken, so
      // ticking the box again finds an option ready.
      for (std::size_t i = 1; i < m_items.size(); ++i) any = any || IsItemOn(int(i));
      if (!any && m_items.size() > 1) SelectItem(1);
    } else {
      // Any option other than 0 needs the check box ticked first, as GetSelection would otherwise
      // answer 0. Choosing 3 while the box is off ticks it and then selects item 3.
      if (!IsItemOn(0)) SelectItem(0);
      SelectItem(p);
    }
  }
  // Runs for positions outside the list as well: with four items, 4 changes no item but shows its
  // own description.
  ShowDescription(p);
}

void QVClearCoatRadio::SetValueText(const wxString& text) {
  int found = -1;
  // Labels were escaped for mnemonics when the items were made, so they are stripped before
  // comparing. The first match wins, and an unknown text leaves everything as it is.
  for (std::size_t i = 0; i < m_items.size() && found < 0; ++i)
    if (MnemonicsStripped(m_items[i]->GetLabel()).CmpNoCase(text) == 0) found = int(i);
  if (found < 0) return;
  SelectIndex(found);
  // Comes after the selection because the enabling reads items 0 and 2. Object-type values are
  // kept.
  EnableOptionItems(IsItemOn(0), false);
}

void QVClearCoatRadio::SetSelection(int index) {
  EnableOptionItems(IsItemOn(0), false);
  SelectIndex(index);
}

// The order of the checks matters. An unticked box wins over everything, then a stored object type
// of "True" gives 4 even though radio item 2 is the one that is on, and only then does the chosen
// radio button count. The answer is -1 when none is on.
int QVClearCoatRadio::GetSelection() {
  if (!m_items.empty() && !IsItemOn(0)) return 0;
  for (QVUICheckBox* box : m_objectTypes) {
    String value;
    if (box->GetStoredValue(value) && value.CmpNoCase(L"true") == 0) return 4;
  }
  for (std::size_t i = 1; i < m_items.size(); ++i)
    if (dynamic_cast<wxRadioButton*>(m_items[i]) && IsItemOn(int(i))) return int(i);
  return -1;
}

void QVClearCoatRadio::GetValueText(wxString& out) {
  const int p = GetSelection();
  out.clear();
  // The bound lets a position equal to the item count through, so that 4 passes with four items;
  // its label is then taken from item 2.
  if (p < 0 || std::size_t(p) > m_items.size()) return;
  wxString label = MnemonicsStripped(LabelOf(p == 4 ? 2 : p));
  std::vector<String> shown;
  if (const ZQControlInfo* model = GetModel()) model->GetOptionDisplayTexts(GetKey(), shown);
  // The check box may carry the main window's label, which need not be among the option's display
  // texts. The text at the same place in the list is then answered, for position 0 the first one.
  if (std::find(shown.begin(), shown.end(), String(label)) == shown.end() && std::size_t(p) < shown.size())
    label = shown[p];
  out = label;
}

bool QVClearCoatRadio::DisplayToValue(const String& text, String& value) {
  // Reverses ValueToDisplay for "None", whose label on the check box can differ from the option's
  // own display text.
  if (!m_items.empty() && dynamic_cast<wxCheckBox*>(m_items[0]) &&
      MnemonicsStripped(m_items[0]->GetLabel()).CmpNoCase(text) == 0) {
    value = L"None";
    return true;
  }
  return QVUIBaseControl::DisplayToValue(text, value);
}

bool QVClearCoatRadio::ValueToDisplay(const String& value, String& text) {
  if (value.CmpNoCase(L"None") != 0) return QVUIBaseControl::ValueToDisplay(value, text);
  // The label the main window gives the setting, else its display name.
  text.clear();
  QVUISession* session = GetSession();
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  auto* shown = frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*ZQClearCoat")) : nullptr;
  // This control may itself be the one found for the key; its own label is then not used.
  if (shown && shown != this) text = shown->GetControlLabel();
  if (text.empty() && session) session->GetKeyDisplayName(L"*ZQClearCoat", text);
  if (text.empty()) text = GetKey();
  return true;
}

void QVClearCoatRadio::CreateSubControls(const std::vector<String>& keys) {
  QVUIContainer* container = PanelContainer(this);
  static const wchar_t* const kObjects[] = {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat",
                                            L"*ZQSpotColorClearCoat"};
  for (const String& key : keys) {
    if (key.CmpNoCase(L"*ZQClearCoat") == 0) continue;
    // Keys outside the four object types are passed over without notice; the boxes follow the
    // order of `keys`.
    if (std::none_of(std::begin(kObjects), std::end(kObjects), [&key](const wchar_t* k) { return key.CmpNoCase(k) == 0; }))
      continue;
    auto* box = new QVUICheckBox(m_instance, this, key, qvui::kStyleNoLabel);
    box->Disable();
    // Nested under the option that governs them.
    m_objectArea->Add(box, 0, wxLEFT, FromDIP(32));
    m_objectTypes.push_back(box);
    if (container) container->Register(box);
  }
  Layout();
  // No reset here: building the boxes must leave the stored object types untouched.
  EnableOptionItems(IsItemOn(0), false);
}

void QVClearCoatRadio::EnableOptionItems(bool on, bool reset) {
  QVUISession* session = GetSession();
  // A read-only job among the selection disables the radio buttons even when the check box is
  // ticked. The check box itself is not touched here.
  const bool e = on && !(session && session->IsAnySelectedJobReadOnly());
  for (std::size_t i = 1; i < m_items.size(); ++i) m_items[i]->Enable(e);
  // Must follow the loop above, since it asks whether item 2 is enabled. With the box ticked and
  // item 2 chosen but a read-only job selected, item 2 is disabled and the object types close too.
  const bool objects = IsItemOn(0) && m_items.size() > 2 && IsItemOn(2) && IsItemEnabled(2);
  EnableObjectTypes(objects, reset);
}

void QVClearCoatRadio::EnableObjectTypes(bool enable, bool reset) {
  for (QVUICheckBox* box : m_objectTypes) {
    box->EnableItems(enable);
    // Written before LoadValue so that the box shows the new stored value. A reset also applies
    // when enabling, so the object types then start from "False".
    if (reset) box->SetKeyValue(L"False");
    box->LoadValue();
  }
  // Last, because GetSelection reads the stored object types that the loop may just have changed.
  ShowDescription(GetSelection());
}

void QVClearCoatRadio::ShowDescription(int position) {
  if (!m_description) return;
  wxString text = ClearCoatDescription(position);
  SplitTextIntoLines(m_description, text, FromDIP(300), false);
  m_description->SetLabel(text);
  // The wrapped text can take a different number of lines, so the panel is laid out again.
  Layout();
}

void QVClearCoatRadio::OnCheckBox(wxCommandEvent& event) {
  if (!m_items.empty() && event.GetEventObject() == m_items[0]) {
    // Toggling the check box either way resets all object types to "False".
    EnableOptionItems(IsItemOn(0), true);
  } else {
    // Events of the nested object-type boxes arrive here as well. Every box is committed, not just
    // the one clicked, before the description goes by the stored values.
    for (QVUICheckBox* box : m_objectTypes) box->CommitValue();
  }
  ShowDescription(GetSelection());
  event.Skip();
}

void QVClearCoatRadio::OnRadioButton(wxCommandEvent& event) {
  // Any radio choice clears the object types, but only item 2 opens them. Choosing item 3 leaves
  // them shut at "False" and GetSelection gives 3; choosing item 2 gives 2 until an object type is
  // ticked, then 4.
  EnableObjectTypes(m_items.size() > 2 && event.GetEventObject() == m_items[2], true);
  ShowDescription(GetSelection());
  // Lets the event travel on to further handlers.
  event.Skip();
}
