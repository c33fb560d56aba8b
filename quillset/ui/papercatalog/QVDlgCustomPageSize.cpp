/*
 * Runs the dialog in which a custom paper width and height are typed in a chosen unit. The two
 * number fields and the radio group are setting controls working on the session's keys, so the
 * constructors end in Construct, which builds the controls, saves the starting values and only
 * then writes a given start size. A change of unit passes from OnCommand to ApplyUnit, which
 * switches both fields and has UpdateRangeTexts rewrite the ranges. On OK, EndWithButton asks
 * ValidateSize first, and once the end is not refused it puts the unit setting back.
 */
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/uibase/controls/FloatSpin.h"

namespace {

// The radio group's style bit that puts its buttons in a column.

const ZQControlInfo* ModelOf(int instance) {
  // Null without a session, so the callers test the result before they use it.
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

}  // namespace

QVDlgCustomPageSize::QVDlgCustomPageSize(int instance, wxWindow* parent, const wxString& title,
                                         const String& initialSize, const StringPair& widthField,
                                         const StringPair& heightField, const StringPair& units, bool feedEdgeNote)
    : QVDlgContainer(instance, parent, wxString(), wxDefaultPosition,
                     wxWindow::FromDIP(wxSize(360, 230), parent),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_unitsKey(units.key),
      m_initialUnits(units.value) {
  // The unit members are set in the initialiser list because CreateUI, called from here, already
  // reads them.
  Construct(title, &initialSize, widthField, heightField, feedEdgeNote);
}

QVDlgCustomPageSize::QVDlgCustomPageSize(int instance, wxWindow* parent, const wxString& title,
                                         const StringPair& widthField, const StringPair& heightField,
                                         const StringPair& units, bool feedEdgeNote)
    : QVDlgContainer(instance, parent, wxString(), wxDefaultPosition,
                     wxWindow::FromDIP(wxSize(360, 230), parent),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_unitsKey(units.key),
      m_initialUnits(units.value) {
  // The null start size makes Construct skip its write, so the fields show what the model already
  // holds.
  Construct(title, nullptr, widthField, heightField, feedEdgeNote);
}

// The order matters: the controls are made first, the values are saved before the start size goes
// in, and the refresh comes after the write so that the fields show the new size.
void QVDlgCustomPageSize::Construct(const wxString& title, const String* initialSize, const StringPair& widthField,
                                    const StringPair& heightField, bool feedEdgeNote) {
  SetTitle(title);
  CreateUI(widthField, heightField, feedEdgeNote);
  SaveInitialValues();
  // After the values were saved, so that Cancel returns to the model's size;
  // into the record whose keys the fields edit.
  if (initialSize && !initialSize->empty())
    if (const ZQControlInfo* model = ModelOf(GetInstance())) {
      // The width key alone decides for both fields whether the print size or the page size is
      // written; an empty key counts as the page size.
      if (!widthField.key.empty() && widthField.key == model->GetCustomPrintWidthKey())
        GetUISession(GetInstance())->States().SetCustomPrintSize(*initialSize);
      else
        GetUISession(GetInstance())->States().SetCustomPageSize(*initialSize);
    }
  GetSettingsContainer()->RefreshAll();
  UpdateRangeTexts();
}

void QVDlgCustomPageSize::CreateUI(const StringPair& widthField, const StringPair& heightField, bool feedEdgeNote) {
  wxLogDebug("QVDlgCustomPageSize::CreateUI");
  const int instance = GetInstance();
  auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(dialogSizer);

  auto* dimensionsBox = new wxStaticBox(this, wxID_ANY, Translate("Dimensions"), wxDefaultPosition, wxDefaultSize, 0,
                                        "groupBox");
  auto* dimensions = new wxStaticBoxSizer(dimensionsBox, wxVERTICAL);
  // Measured on the same label text that makeField sets below; if the two differed, the borders
  // would line up the number boxes for the wrong labels.
  const int wW = GetTextExtent(qvui::MakeLabelText(widthField.value, 20, Translate(":"))).x;
  const int wH = GetTextExtent(qvui::MakeLabelText(heightField.value, 20, Translate(":"))).x;
  wxLogDebug("QVDlgCustomPageSize::CreateUI - maxWidth = %d", wW);
  wxLogDebug("QVDlgCustomPageSize::CreateUI - maxWidth1 = %d", wH);
  m_borders = qvpc::CustomSizeFieldBorders(wW, wH);

  const auto makeField = [&](const StringPair& field, wxStaticText*& range) {
    // Both fields start out in points; SelectUnit switches them to the caller's unit once the
    // layout is built.
    auto* f = new QVUIUnitSize(instance, dimensionsBox, field.key, 20, L"Point", L"Point");
    if (wxStaticText* label = f->GetLabelWindow()) {
      wxString text = qvui::MakeLabelText(field.value, 20, Translate(":"));
      // An ampersand in a label would otherwise be taken as a keyboard mnemonic and vanish from
      // the text.
      EscapeMnemonics(text);
      label->SetLabel(text);
    }
    f->SetNumberFormat("%.02f");
    AddSettingControl(f);
    // The decimal field's empty caption text would lie under the label.
    for (wxWindow* child : f->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child); text && text != f->GetLabelWindow() && text->GetLabel().empty())
        text->Hide();
    // Stays empty until UpdateRangeTexts fills it, and is a child of the field so that it moves
    // along with it.
    range = new wxStaticText(f, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    f->GetSizer()->Add(range, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(4));
    return f;
  };
  m_width = makeField(widthField, m_widthRange);
  wxLogDebug("QVDlgCustomPageSize::CreateUI - idWidth = %d", m_width->GetId());
  m_height = makeField(heightField, m_heightRange);
  // One width for both number boxes.
  const int boxWidth = std::max(m_width->GetSpin()->GetSize().x, m_height->GetSpin()->GetSize().x);
  m_width->GetSpin()->SetMinSize(wxSize(boxWidth, -1));
  m_height->GetSpin()->SetMinSize(wxSize(boxWidth, -1));

  auto* unitBox = new wxStaticBox(this, wxID_ANY, Translate("Unit"), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* unit = new wxStaticBoxSizer(unitBox, wxVERTICAL);
  m_units = new QVUIRadioButton(instance, unitBox, m_unitsKey, qvui::kStyleNoLabel | qvui::kStyleVerticalRadios);
  String shown;
  // The group works with display texts while the setting holds a value; a value with no display
  // text leaves the group's selection untouched.
  if (m_units->ValueToDisplay(m_initialUnits, shown)) m_units->SetValueText(shown);
  AddSettingControl(m_units);

  dimensions->AddSpacer(FromDIP(6));
  dimensions->Add(m_width, 0, wxLEFT, m_borders.first);
  dimensions->AddSpacer(FromDIP(10));
  dimensions->Add(m_height, 0, wxLEFT, m_borders.second);
  dimensions->AddSpacer(FromDIP(6));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(dimensions, 0, 0, 0);

  const int fieldHeight = m_width->GetBestSize().y;
  const int radioHeight = m_units->GetBestSize().y;
  const std::pair<int, int> spacers = qvpc::UnitColumnSpacers(fieldHeight, radioHeight);
  wxLogDebug("QVDlgCustomPageSize::CreateUI - iTotalHeight = %d", 2 * fieldHeight + 22);
  wxLogDebug("QVDlgCustomPageSize::CreateUI - iTop = %d", spacers.first);
  // A radio group taller than the dimensions column can give a negative spacer, which is raised to
  // 0.
  unit->AddSpacer(std::max(spacers.first, 0));
  unit->Add(m_units, 0, wxLEFT | wxRIGHT, FromDIP(4));
  unit->AddSpacer(std::max(spacers.second, 0));
  row->Add(unit, 0, wxEXPAND | wxLEFT, FromDIP(10));
  dialogSizer->Add(row, 0, wxALL, FromDIP(10));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // Created before the note but added to the sizer after it, so the buttons stand below the note.
  CreateButtons(buttons, wxLEFT, 10);
  if (feedEdgeNote) {
    m_note = new wxStaticText(this, wxID_ANY,
                              "*" + Translate("Feed edge is the side of the paper that goes into the printer and "
                                              "must be\nplaced in the tray correctly for the desired output."),
                              wxDefaultPosition, wxDefaultSize, 0, "staticText");
    dialogSizer->Add(m_note, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
  dialogSizer->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(10));
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) {
    SetDefaultItem(ok);
    if (auto* b = dynamic_cast<wxButton*>(ok)) b->SetDefault();
  }
  // The column takes the wider of the two rows, each counted with its left border: 180 + 20 and
  // 185 + 10 give 200.
  dimensions->SetMinSize(wxSize(std::max(m_width->GetBestSize().x + m_borders.first,
                                         m_height->GetBestSize().x + m_borders.second),
                                -1));
  m_width->SelectUnit(m_initialUnits);
  m_height->SelectUnit(m_initialUnits);
  // The number fields take Enter for themselves: it presses OK here.
  Bind(wxEVT_TEXT_ENTER, &QVDlgCustomPageSize::OnFieldEnter, this);
  dialogSizer->SetSizeHints(this);
  Fit();
}

// Rewrites both ranges from the limits of each field's key in the unit now shown, then fits the
// dialog to the new texts. Without a model the old texts stay.
void QVDlgCustomPageSize::UpdateRangeTexts() {
  const ZQControlInfo* model = ModelOf(GetInstance());
  if (!model) return;
  for (auto field : {std::make_pair(m_width, m_widthRange), std::make_pair(m_height, m_heightRange)}) {
    const qvui::SpinRange range = qvui::KeySpinRange(*model, field.first->GetKey());
    const auto shown = [&](long v) {
      // With "101.60 mm" the last blank is at 6, so Left(6) keeps "101.60"; a text without a blank
      // is kept whole.
      String text = field.first->FormatWithUnit(String::Format(L"%ld", v));
      // The unit's name goes once, after the range.
      const int blank = text.Find(' ', true);
      return blank == wxNOT_FOUND ? text : String(text.Left(blank));
    };
    // The unit's word as the fields' messages name it ("mm"), not its key.
    field.second->SetLabel(qvpc::RangeText(shown(range.minimum), shown(range.maximum)) +
                           field.first->ShownUnitWord());
    // The range text has changed its length, so the cached best size must go before the field is
    // laid out again.
    field.first->InvalidateBestSize();
    field.first->Layout();
  }
  if (wxSizer* sizer = GetSizer()) {
    sizer->SetSizeHints(this);
    Fit();
    Layout();
  }
  // The fields' own rows, now at their final size.
  for (QVUIUnitSize* field : {m_width, m_height}) field->Layout();
}

void QVDlgCustomPageSize::ApplyUnit() {
  wxString shown;
  m_units->GetValueText(shown);
  String unit;
  // With no button chosen, or a text that maps to no unit, the fields keep their present unit.
  if (shown.empty() || !m_units->DisplayToValue(shown, unit) || unit.empty()) return;
  for (QVUIUnitSize* field : {m_width, m_height}) {
    // The unit is switched before the value is loaded, so that the number appears in the new unit.
    field->SelectUnit(unit);
    field->LoadValue();
  }
  UpdateRangeTexts();
}

void QVDlgCustomPageSize::OnCommand(wxCommandEvent& event) {
  // The base class handles the event first; the fields are switched after that. The event comes
  // from a single button, hence the search for the control that owns it.
  QVDlgContainer::OnCommand(event);
  // The unit link: the fields follow the chosen unit.
  if (event.GetEventType() == wxEVT_RADIOBUTTON &&
      FindOwningControl(dynamic_cast<wxWindow*>(event.GetEventObject())) == m_units)
    ApplyUnit();
}

void QVDlgCustomPageSize::OnFieldEnter(wxCommandEvent& event) {
  wxWindow* ok = FindWindow(ID_DIALOG_OK);
  if (!ok || !ok->IsEnabled()) {
    event.Skip();
    return;
  }
  // OK's own road: the fields' checks first, a refused value keeps the dialog.
  CanEnd(ID_DIALOG_OK);
}

// Asks the fields first, then sends the check event to the window above the opener. The event
// starts with id 0, so when nobody handles it the size is accepted; only an id equal to the event
// type refuses it and shows the message.
bool QVDlgCustomPageSize::ValidateSize() {
  if (!GetSettingsContainer()->ValidateControls()) return false;
  wxWindow* opener = GetParent();
  wxWindow* above = opener ? opener->GetParent() : nullptr;
  // With no window above the opener there is nobody to ask.
  if (!above) return true;
  QVCatalogEvent check = MakeRisingEvent(QVEVT_CHECK_CUSTOM_SIZE, 0, opener);
  above->GetEventHandler()->ProcessEvent(check);
  if (check.GetId() != int(QVEVT_CHECK_CUSTOM_SIZE)) return true;
  qvos::ShowPrompt(Translate("Selected paper does not satisfy the aspect ratio constraint."), GetTitle(),
                   wxOK | wxICON_ERROR, nullptr);
  return false;
}

bool QVDlgCustomPageSize::EndWithButton(int id) {
  // A refused OK returns before the unit is put back, so the dialog stays open in the unit the
  // user picked.
  if (id == ID_DIALOG_OK && !ValidateSize()) return false;
  // Restore: the unit picked here never stays in the model.
  if (QVUISession* s = GetUISession(GetInstance()); s && !m_unitsKey.empty()) s->WriteValue(m_unitsKey, m_initialUnits);
  return QVDlgContainer::EndWithButton(id);
}
