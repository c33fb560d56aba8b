/*
 * Builds the window in which a watermark's text, font, size, angle, colour and offset are edited
 * directly in a ZQWatermark record, beside a preview that draws from that record. A change in a
 * field arrives in OnCommand, which finds the owning field and hands it to OnControlEvent; the
 * code attached to the field by AddField picks the case that writes the record and asks for a
 * redraw. The other way, RefreshAll and the Load methods put the record's values into the fields
 * with m_fromRecord set, so that filling a field does not write back. The sliders and the
 * preview's angle and position events join the same two paths. The device flags must be read
 * before the layout is built, and the layout before anything is loaded.
 */
#include "quillset/ui/presets/QVDlgWatermark.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/presets/WatermarkDialogRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/NumberBinder.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/presets/QVWMPreview.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

using namespace qvwmdlg;

namespace {

constexpr int kAttributeCode = 0x5701;  // the field-code record's type
constexpr int kTextLength = 50;

// The label a field shows, set after the control made one from its key; a
// reader names the field by it too.
void Relabel(QVUIBase* control, const wxString& label, long style) {
  // The caption keeps the plain label, which GetControlLabel and the reader use. Only the visible
  // text gets the colon and the escaping, since wxStaticText takes an ampersand in its label as a
  // mnemonic mark.
  control->SetCaption(label);
  if (wxStaticText* text = control->GetLabelWindow()) {
    wxString shown = qvui::MakeLabelText(label, style, Translate(":"));
    EscapeMnemonics(shown);
    text->SetLabel(shown);
  }
  // SpinField calls Relabel before its spin is made, so it names the spin for the reader itself
  // afterwards.
  if (wxWindow* inner = control->GetInnerControl()) qvui::SetReaderName(inner, label);
}

// The editor's fields are setting-bound controls used as edit fields over
// the record: they neither read nor write the settings model.
class TextField : public QVUIEditText {
 public:
  TextField(int instance, wxWindow* parent, const wxString& label)
      : QVUIEditText(instance, parent, L"Text", qvui::kStyleLabelBeside) {
    Relabel(this, label, qvui::kStyleLabelBeside);
    GetText()->SetMaxLength(kTextLength);
  }
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  ZQResult SetKeyValue(const String&) override { return 0; }
  // Any text passes here. A blank one is held back by OnControlEvent, which disables the OK button
  // for it.
  bool Validate(wxWindow**) override { return true; }
};

class ChoiceField : public QVUIComboBox {
 public:
  ChoiceField(int instance, wxWindow* parent, const String& key, const wxString& label,
              const std::vector<String>& options)
      : QVUIComboBox(instance, parent, key, label, options, qvui::kStyleLabelBeside) {}
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  ZQResult SetKeyValue(const String&) override { return 0; }
  // The list stays as the dialog passed it to the constructor; a reload leaves it alone.
  void ReloadOptions() override {}
};

// A number field that keeps m_held, the last number shown or read, next to the text in the spin.
// The text may be half typed or no number at all, and m_held is then what the record gets and what
// LoadValue shows again.
class SpinField : public QVUISpinCtrl {
 public:
  // The base is told to defer its spin, so that MakeSpin runs here with this field's own style
  // before the range, width and tip are set. With wrap set, a step past one end continues at the
  // other; the size and angle fields use this, the darkness and colour fields do not.
  SpinField(int instance, wxWindow* parent, const String& key, const wxString& label, long style, int minimum,
            int maximum, bool wrap)
      : QVUISpinCtrl(instance, parent, key, style, DeferSpin{}), m_min(minimum), m_max(maximum), m_label(label) {
    if (!label.empty()) Relabel(this, label, style);
    CNSpinCtrl* spin = MakeSpin(wxSP_ARROW_KEYS);
    spin->SetRange(minimum, maximum);
    // The width is measured on the longer end of the range plus a sign, where negatives are
    // allowed, and two spare digits: -90 to 90 measures "90-99", and 7 to 600 measures "60099".
    const wxString widest = wxString::Format("%d", std::max(std::abs(minimum), std::abs(maximum)));
    spin->SetInitialSize(wxSize(spin->GetTextExtent(widest + (minimum < 0 ? "-" : "") + "99").x + FromDIP(20) +
                                    spin->GetArrowsBestSize().x,
                                -1));
    spin->UnsetToolTip();
    spin->SetToolTip(qvui::FormatRangeText(minimum, maximum));
    AddWindow(spin, 2);
    qvui::SetReaderName(spin, GetControlLabel());
    if (wrap) {
      spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { Wrap(e, true); });
      spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { Wrap(e, false); });
    }
  }
  // The field shows the number the record holds again (after a text that
  // is no number).
  bool LoadValue() override {
    SelectIndex(m_held);
    return true;
  }
  // A refusal names the field as the person sees it: its label, or for a
  // field without one (Angle, Darkness) its group's title.
  String GetControlLabel() const override {
    if (!m_label.empty()) return String(m_label);
    // The cast finds the group because the builders create their fields as children of the group's
    // static box, not of the dialog.
    if (auto* box = dynamic_cast<wxStaticBox*>(GetParent())) return String(box->GetLabelText());
    return QVUISpinCtrl::GetControlLabel();
  }
  // The record's number when the field was entered; a text refused when it
  // is left (its first digits went into the record as they were typed) puts
  // it back, into the record too.
  void RememberEnteredValue() override { m_entered = m_held; }
  // GetSelectedIndex itself moves m_held to the number in the text, so m_held is set back last.
  // The spin's text is rewritten only when it gives another number than the entered one.
  void RestoreEnteredValue() override {
    if (GetSelectedIndex() != m_entered) GetSpin()->SetValue(wxString::Format("%d", m_entered));
    m_held = m_entered;
  }
  ZQResult CommitValue() override { return 0; }
  ZQResult SetKeyValue(const String&) override { return 0; }
  void ReloadControl() override {}
  void SelectIndex(int index) override {
    // A value outside the range is pulled to the nearer end before it is held and shown: a font
    // size of 3 becomes 7, and 900 becomes 600.
    m_held = std::clamp(index, m_min, m_max);
    QVUISpinCtrl::SelectIndex(m_held);
  }
  // The number the record takes: the one typed, held to the range (the
  // field's check then shows and says the same when it is left); the last
  // one while the text is no number.
  int GetSelectedIndex() override {
    long value = m_min;
    qvui::RangeCheck check = qvui::RangeCheck::InRange;
    qvui::ParseIntegerInRange(GetSpin()->GetTextValue(), m_min, m_max, false, value, &check);
    // Reading has a side effect: a readable text replaces m_held. A text that is no number leaves
    // it, so a cleared field keeps giving the previous number to the record.
    if (!qvui::IsNoNumber(check)) m_held = int(value);
    return m_held;
  }

 private:
  // A step past an end goes round to the other end.
  void Wrap(wxSpinEvent& e, bool up) {
    const int value = GetSelectedIndex();
    if ((up && value >= m_max) || (!up && value <= m_min)) {
      // The veto keeps the control from making its own step as well. With the range -90 to 90 and
      // the field at 90, a step up ends at -90 and a step down from -90 ends at 90.
      e.Veto();
      GetSpin()->SetValue(wxString::Format("%d", up ? m_min : m_max));
      return;
    }
    e.Skip();
  }
  int m_min, m_max;
  int m_held = 0;
  int m_entered = 0;
  wxString m_label;
};

// A group of radio buttons whose value is the position of the chosen one in the options.
// OnControlEvent and the Load methods depend on that order, so reordering the options passed in
// changes what gets stored.
class RadioField : public QVUIBaseControl {
 public:
  RadioField(int instance, wxWindow* parent, const String& key, const std::vector<String>& options, long style,
             int spacing) {
    CreateWithLabel(instance, parent, key, String(), style | qvui::kStyleNoLabel);
    m_buttons = AddRadioGroup(options, style, spacing);
    if (!m_buttons.empty()) SetInner(m_buttons.front());
    SetItemCount(int(m_buttons.size()));
  }
  int GetControlKind() const override { return qvui::kKindRadio; }
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  ZQResult SetKeyValue(const String&) override { return 0; }
  void SelectIndex(int index) override {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetValue(int(i) == index);
  }
  // Gives -1 when no button is chosen. OnControlEvent then treats the position as relative to the
  // centre and the colour as custom, because it compares the index with 0 only.
  int GetSelectedIndex() override {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
      if (m_buttons[i]->GetValue()) return int(i);
    return -1;
  }
  void EnableItems(bool enable) override {
    for (wxRadioButton* b : m_buttons) b->Enable(enable);
  }
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }

 private:
  std::vector<wxRadioButton*> m_buttons;
};

// x and y: hundredths of a point, shown in the job's display unit with two
// decimals.
class OffsetField : public QVUIUnitSize {
 public:
  OffsetField(int instance, wxWindow* parent, const String& key, const wxString& label, const String& displayUnit)
      : QVUIUnitSize(instance, parent, key, qvui::kStyleLabelBeside, L"Point", displayUnit) {
    Relabel(this, label, qvui::kStyleLabelBeside);
    qvui::NumberBinder& binder = EditBinder();
    binder.SetStoredUnit(L"Point");
    // With two stored decimals the range is -9999.00 to 9999.00 points. A stored 7200 is 72
    // points, which is one inch.
    binder.SetStoredRange(-999900, 999900);
    binder.SetStoredDecimals(2);
    binder.SetShownDecimals(2);
    SetNumberFormat("%0.2f");
    UpdateRange();
    CNFloatSpinCtrl* spin = GetSpin();
    if (wxStaticText* range = spin->GetRangeLabel()) range->Hide();
    spin->SetMinSize(wxSize(spin->GetBestWidth() + spin->GetArrowsBestSize().x, -1));
  }
  void SetValueText(const wxString& text) override {
    QVUIUnitSize::SetValueText(text);
    // Called for its side effect: m_held takes the number just put in, so a later text that cannot
    // be read falls back to this value and not to an older one.
    StoredValue();
  }
  // The field shows the offset the record holds again (after a text that
  // is no number).
  bool LoadValue() override {
    String shown;
    if (ValueToDisplay(String::Format(L"%d", static_cast<int>(m_held)), shown)) SetValueText(shown);
    return true;
  }
  ZQResult CommitValue() override { return 0; }
  ZQResult SetKeyValue(const String&) override { return 0; }
  // A refusal names the field by its label ("x", "y").
  String GetControlLabel() const override {
    return GetCaption().empty() ? QVUIUnitSize::GetControlLabel() : String(GetCaption());
  }
  // The shown value in hundredths of a point, held to the range; the last
  // one while the field holds no number.
  int32_t StoredValue() {
    wxString text;
    GetValueText(text);
    String stored;
    long value = 0;
    // Either step may fail, the conversion from the display unit or the reading of the converted
    // number; both leave m_held as it was.
    if (!DisplayToValue(text, stored) || !stored.ToLong(&value)) return m_held;
    // With the range from the constructor, 1000000 is stored as 999900. The clamp is done on the
    // long, before the value is narrowed to 32 bits.
    m_held = static_cast<int32_t>(
        std::clamp<long>(value, long(NumberBinding().StoredMin()), long(NumberBinding().StoredMax())));
    return m_held;
  }

 private:
  int32_t m_held = 0;
};

// One chooser shared by all instances of the dialog, created on first use. PickColor calls it when
// it is set and runs the toolkit's colour dialog otherwise.
qv::Seam<QVDlgWatermark::ColourChooser>& Chooser() {
  static qv::Seam<QVDlgWatermark::ColourChooser> chooser;
  return chooser;
}

// Shows the toolkit's colour dialog, started with the colour and the custom colours in data, and
// copies both back on OK. On Cancel it returns false with data untouched, so custom colours
// defined in that round are dropped too.
bool RunColourDialog(wxWindow* parent, UIColourData& data, const wxString& title) {
  wxColourData colours;
  colours.SetChooseFull(true);
  colours.SetColour(wxColour(data.colour.red, data.colour.green, data.colour.blue));
  for (int i = 0; i < UIColourData::kCustomColours; ++i) {
    const UIColour& c = data.custom[i];
    colours.SetCustomColour(i, wxColour(c.red, c.green, c.blue));
  }
  wxColourDialog dialog(parent, &colours);
  dialog.SetTitle(title);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxColourData& chosen = dialog.GetColourData();
  auto put = [](UIColour& out, const wxColour& c) {
    // A custom slot without a valid colour keeps the value it already had in data.
    if (!c.IsOk()) return;
    out.red = c.Red();
    out.green = c.Green();
    out.blue = c.Blue();
  };
  put(data.colour, chosen.GetColour());
  for (int i = 0; i < UIColourData::kCustomColours; ++i) put(data.custom[i], chosen.GetCustomColour(i));
  return true;
}

}  // namespace

QVDlgWatermark::ColourChooser QVDlgWatermark::SetColourChooser(ColourChooser chooser) {
  return Chooser().Set(std::move(chooser));
}

// The size is 0 by 0 without a session or without its model.
wxSize GetWatermarkPageSize(int instance) {
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  int32_t w = 0, h = 0;
  if (model) WatermarkPageSize(*model, w, h);
  return wxSize(w, h);
}

namespace {
// Both flags are false without a session or its model. The dialog then has the Darkness group in
// place of the colour components, shows the Style field and has no Position group.
void ReadFlags(int instance, bool& colour, bool& position) {
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  colour = model && model->IsWatermarkColorDevice();
  position = model && model->IsWatermarkPDLFlagSet();
}
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
}  // namespace

// The dialog keeps the pointer and writes each change into the caller's record as it is made. The
// record must therefore outlive the dialog, and a caller who wants the old values after Cancel
// needs a copy of its own. The builders branch on the flags, so ReadFlags comes first, and the
// preview is drawn once at the end, when all the fields are loaded.
QVDlgWatermark::QVDlgWatermark(int instance, wxWindow* parent, ZQWatermark* record, const wxString& title)
    : QVDlgContainer(instance, parent, title, wxDefaultPosition, wxDefaultSize, kDialogStyle), m_record(record) {
  ReadFlags(instance, m_colour, m_position);
  Bind(wxEVT_SLIDER, &QVDlgWatermark::OnSlider, this);
  Bind(EVT_QVWM_ANGLE_CHANGED, &QVDlgWatermark::OnPreviewAngle, this);
  Bind(EVT_QVWM_POSITION_CHANGED, &QVDlgWatermark::OnPreviewPosition, this);
  BuildLayout();
  RefreshAll();
  m_loading = false;
  RedrawPreview();
}

// A dialog without a record and without a layout. GetPreviewHeight can then build the settings
// column in it just to measure the height.
QVDlgWatermark::QVDlgWatermark(int instance, wxWindow* parent, const wxString& title)
    : QVDlgContainer(instance, parent, title, wxDefaultPosition, wxDefaultSize, kDialogStyle) {
  ReadFlags(instance, m_colour, m_position);
}

QVDlgWatermark::~QVDlgWatermark() = default;

// ---- fields ------------------------------------------------------------------------

QVUIBase* QVDlgWatermark::AddField(QVUIBase* field, int code) {
  // The code is what OnControlEvent switches on, and the list is what FindField and OwningField
  // search. A control that is not added here gets no value from the loaders, and its events go on
  // to the base dialog. The list holds plain pointers; the windows belong to their parents.
  field->AddAttribute(kAttributeCode, code);
  AddSettingControl(field);
  m_fields.push_back(field);
  return field;
}

// Gives -1 for a control without a code, which ends in the default case of OnControlEvent and
// changes nothing.
int QVDlgWatermark::CodeOf(QVUIBase* control) const {
  for (const UIAttribute& a : control->GetAttributes())
    if (a.type == kAttributeCode && !a.values.empty()) return a.values[0];
  return -1;
}

QVUIBase* QVDlgWatermark::FindField(const String& key) const {
  for (QVUIBase* f : m_fields)
    if (f->GetKey() == key) return f;
  return nullptr;
}

// An event often comes from an inner window, such as a spin or a radio button inside a field, so
// the search climbs from it towards the dialog. The sliders and the picker sit beside the fields
// in their group box, not inside one, and give null.
QVUIBase* QVDlgWatermark::OwningField(wxWindow* window) const {
  for (wxWindow* w = window; w && w != this; w = w->GetParent())
    for (QVUIBase* f : m_fields)
      if (f == w) return f;
  return nullptr;
}

wxWindow* QVDlgWatermark::GetOKButton() const { return FindWindow(ID_DIALOG_OK); }

void QVDlgWatermark::SetFieldText(const wchar_t* key, const String& text) {
  // A key that is not in this layout is passed over, so the loaders need not know which groups
  // were built.
  if (QVUIBase* field = FindField(key)) field->SetValueText(text);
}

int QVDlgWatermark::FieldNumber(const wchar_t* key) const {
  // The spin's integer value: the number typed held to the field's range.
  QVUIBase* field = FindField(key);
  // A missing field gives 0 as well, so GetColorFromControls looks for the field before it trusts
  // the number.
  return field ? field->GetSelectedIndex() : 0;
}

// ---- layout ------------------------------------------------------------------------

wxStaticBoxSizer* QVDlgWatermark::BuildTextGroup() {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, Translate("Watermark Text"));
  wxWindow* parent = box->GetStaticBox();
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* text = static_cast<TextField*>(AddField(new TextField(GetInstance(), parent, Translate("Text")), kCodeText));
  column->Add(text, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(10));
  std::vector<String> fonts;
  if (QVUISession* s = GetUISession(GetInstance()))
    if (const ZQControlInfo* model = s->GetControlInfo()) fonts = SortedFontNames(model->m_szWatermarks);
  auto* font = static_cast<QVUIBase*>(new ChoiceField(GetInstance(), parent, L"Font", Translate("Font"), fonts));
  AddField(font, kCodeFont);
  // The text box sets the width for the whole group: the font list is made as wide, and the row
  // below is filled up to it.
  const int textWidth = text->GetText()->GetSize().x + FromDIP(2);
  font->SetControlWidth(textWidth);
  column->Add(font, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(10));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (!m_position) {
    auto* style = new ChoiceField(GetInstance(), parent, L"FontStyle", Translate("Style"), {});
    row->Add(AddField(style, kCodeStyle), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(10));
  }
  auto* size = new SpinField(GetInstance(), parent, L"FontSize", Translate("Size"), qvui::kStyleLabelBeside, 7, 600,
                             true);
  row->Add(AddField(size, kCodeSize), 0, wxALIGN_CENTER_VERTICAL);
  const int rowWidth = row->CalcMin().x;
  // The column is aligned right, so a short row is padded on its right side to begin where the
  // text box begins. With a text box of 200 and a row of 150, 50 is added.
  if (rowWidth < textWidth) row->Add(textWidth - rowWidth, 0);
  column->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(10));
  box->Add(column, 0, wxLEFT | wxTOP | wxBOTTOM, FromDIP(10));
  box->AddSpacer(FromDIP(15));
  return box;
}

wxStaticBoxSizer* QVDlgWatermark::BuildAngleGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Translate("Angle"));
  wxWindow* parent = box->GetStaticBox();
  auto* angle = new SpinField(GetInstance(), parent, L"FontAngle", wxString(), qvui::kStyleNoLabel, -90, 90, true);
  box->Add(AddField(angle, kCodeAngle), 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  // The tick text is created before the slider because its width becomes the slider's width, which
  // keeps the numbers under their places. It goes into the sizer after the slider and so stands
  // below it.
  auto* ticks = MakeKept<wxStaticText>(parent, wxID_ANY, AngleTickText());
  // The slider holds the angle itself: a reader says the angle the ticks show.
  m_angleSlider = new wxSlider(parent, wxID_ANY, 0, -90, 90, wxDefaultPosition, wxSize(ticks->GetBestSize().x, -1),
                               wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  m_angleSlider->SetTickFreq(4);
  m_angleSlider->SetName("angleSlider");
  qvui::SetReaderName(m_angleSlider, Translate("Angle"));
  box->Add(m_angleSlider, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  box->Add(ticks, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  return box;
}

// Builds one of two layouts. A colour device gets the red, green and blue fields and the picker;
// another one gets the darkness field with its slider. The slider or the picker that was not built
// stays unset, which is why other methods test both pointers before use.
wxStaticBoxSizer* QVDlgWatermark::BuildColourGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Translate(m_colour ? "Color" : "Darkness"));
  wxWindow* parent = box->GetStaticBox();
  QVUISession* session = GetUISession(GetInstance());
  const SpecialColour special = session ? SpecialColourOf(*session) : SpecialColour::None;
  if (special != SpecialColour::None) {
    // Index 0 is the special colour and index 1 the custom one; LoadColor and OnControlEvent rely
    // on this order.
    auto* selection = new RadioField(GetInstance(), parent, L"ColorSelection",
                                     {Translate(SpecialColourText(special)), Translate("Use custom color")}, 36,
                                     FromDIP(4));
    box->Add(AddField(selection, kCodeColourSelection), 0, wxEXPAND | wxALL, FromDIP(10));
  }
  if (!m_colour) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(FromDIP(10));
    auto* darkness =
        new SpinField(GetInstance(), parent, L"FontDarknessScale", wxString(), qvui::kStyleNoLabel, 0, 100, false);
    row->Add(AddField(darkness, kCodeDarkness), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(MakeKept<wxStaticText>(parent, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
    box->Add(row, 0, wxTOP, FromDIP(10));
    auto* ticks = MakeKept<wxStaticText>(parent, wxID_ANY, DarknessTickText());
    m_darknessSlider = new wxSlider(parent, wxID_ANY, 0, 0, 100, wxDefaultPosition,
                                    wxSize(ticks->GetBestSize().x, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_darknessSlider->SetTickFreq(4);
    m_darknessSlider->SetName("darknessSlider");
    qvui::SetReaderName(m_darknessSlider, Translate("Darkness"));
    box->Add(m_darknessSlider, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    box->Add(ticks, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    return box;
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* fields = new wxBoxSizer(wxVERTICAL);
  const std::pair<const wchar_t*, const char*> components[] = {
      {L"FontColorRed", "Red"}, {L"FontColorGreen", "Green"}, {L"FontColorBlue", "Blue"}};
  for (const auto& c : components) {
    auto* field = new SpinField(GetInstance(), parent, c.first, Translate(c.second), qvui::kStyleLabelBeside, 0, 255,
                                false);
    // The three components share one code, since a change in any of them makes the whole colour be
    // put together again from all three.
    fields->Add(AddField(field, kCodeColour), 0, wxALIGN_RIGHT | wxBOTTOM, FromDIP(10));
  }
  row->Add(fields, 0, wxLEFT | wxTOP, FromDIP(10));
  m_picker = MakeKept<wxButton>(parent, wxID_ANY, TranslateLabel("Pic&ker") + "...", wxDefaultPosition, wxDefaultSize,
                          wxBU_EXACTFIT, wxDefaultValidator, "button");
  row->Add(m_picker, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(46));
  box->Add(row, 0, wxBOTTOM, FromDIP(10));
  return box;
}

wxStaticBoxSizer* QVDlgWatermark::BuildPositionGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Translate("Position"));
  wxWindow* parent = box->GetStaticBox();
  // Index 0 is centred and index 1 is relative to the centre; LoadPosition sets the index and
  // OnControlEvent reads it in this order.
  auto* choice = new RadioField(GetInstance(), parent, L"Position",
                                {TranslateLabel("Automatically center"), TranslateLabel("Relative to center")}, 34,
                                FromDIP(4));
  box->Add(AddField(choice, kCodePosition), 0, wxALL, FromDIP(10));
  QVUISession* session = GetUISession(GetInstance());
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const String unit = model ? model->GetDisplayUnits() : String(L"Inch");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (const wchar_t* key : {L"PosX", L"PosY"}) {
    // Making a String of one side compares the texts; two wide literals on their own would compare
    // as addresses.
    auto* field = new OffsetField(GetInstance(), parent, key, key == String(L"PosX") ? "x" : "y", unit);
    row->Add(AddField(field, kCodeOffset), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
  }
  row->Add(MakeKept<wxStaticText>(parent, wxID_ANY, Translate(OffsetUnitWord(unit))), 0, wxALIGN_CENTER_VERTICAL);
  box->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  return box;
}

// Each call creates new controls and adds them to m_fields, so a dialog makes the column once: in
// BuildLayout for the editor, or in GetPreviewHeight for measuring. The two groups are handed back
// so that BuildLayout can match the colour group's width to the text group.
wxBoxSizer* QVDlgWatermark::BuildSettingsColumn(wxStaticBoxSizer*& text, wxStaticBoxSizer*& angle) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  text = BuildTextGroup();
  angle = BuildAngleGroup();
  EqualizeSizerWidths(text, angle);
  column->Add(text, 0, wxEXPAND);
  column->AddSpacer(FromDIP(10));
  column->Add(angle, 0, wxEXPAND);
  // The column with its bottom margin.
  m_columnHeight = column->CalcMin().y + FromDIP(10);
  return column;
}

// Uses the same column and the same margins as BuildLayout, so a caller gets the height the
// editor's preview would have without building the rest of the dialog.
int QVDlgWatermark::GetPreviewHeight() {
  wxStaticBoxSizer *text = nullptr, *angle = nullptr;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(BuildSettingsColumn(text, angle), 0, wxRIGHT | wxBOTTOM, FromDIP(10));
  if (!GetSizer()) SetSizer(row);
  return PreviewHeight(m_columnHeight, FromDIP(10), FromDIP(180));
}

// The settings column comes first because it sets m_columnHeight, from which the preview gets its
// height and then, by the page's proportions, its width. The lower groups follow, since they are
// sized against the text group and each other, and Fit comes last, when everything is in the
// sizer.
void QVDlgWatermark::BuildLayout() {
  auto* main = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  wxStaticBoxSizer *text = nullptr, *angle = nullptr;
  top->Add(BuildSettingsColumn(text, angle), 0, wxRIGHT | wxBOTTOM, FromDIP(10));

  // The preview: the column's height, the page's proportions.
  const int height = PreviewHeight(m_columnHeight, FromDIP(10), FromDIP(180));
  const wxSize page = GetWatermarkPageSize(GetInstance());
  const wxSize pageDip = FromDIP(page);
  int width = 0, h = 0;
  PreviewSize(height, pageDip.x, pageDip.y, width, h);
  auto* previewSizer = new wxBoxSizer(wxVERTICAL);
  m_preview = new QVWMPreview(GetInstance(), this, wxSize(width, h), true, m_colour, m_position, wxBORDER_SUNKEN);
  m_preview->SetName("watermarkPreview");
  qvui::SetReaderName(m_preview, Translate("Preview"), qvui::ReaderRole::Canvas);
  // The preview works on the same record as the fields. A redraw therefore needs no values passed
  // to it, and after a drag in the preview the Load methods read the result from the record.
  m_preview->m_pWatermark = m_record;
  m_preview->m_PageSize = pageDip;
  m_preview->SetPageGeometry(true);
  QVUISession* session = GetUISession(GetInstance());
  // LoadPosition and EnablePosition take the unit for their offset texts from here, so it has to
  // be set before the record is loaded.
  if (m_position && session && session->GetControlInfo()) m_preview->m_szUnits = session->GetControlInfo()->GetDisplayUnits();
  previewSizer->Add(m_preview, 0);
  top->Add(previewSizer, 0);
  main->Add(top, 0, wxLEFT | wxTOP, FromDIP(10));

  wxStaticBoxSizer* colour = BuildColourGroup();
  EqualizeSizerWidths(text, colour);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(colour, 0, wxEXPAND);
  if (m_position) {
    wxStaticBoxSizer* position = BuildPositionGroup();
    EqualizeSizerHeights(colour, position);
    bottom->Add(position, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    // The preview is never narrower than the Position group.
    previewSizer->Add(position->CalcMin().x, 0);
  }
  main->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxRIGHT, FromDIP(4));
  main->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxTOP | wxBOTTOM, FromDIP(10));
  SetSizer(main);
  if (wxWindow* ok = GetOKButton()) {
    // OK starts disabled. RefreshAll runs the text field through OnControlEvent, which enables it
    // when the record's text is not blank.
    ok->Enable(false);
    if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
  }
  Fit();
}

// ---- loading -----------------------------------------------------------------------

void QVDlgWatermark::RefreshAll() {
  if (!m_record) return;
  // Filling a field may raise its change event. While this is set, OnControlEvent leaves the
  // record alone, so a half-filled dialog cannot overwrite values that are still to be loaded.
  m_fromRecord = true;
  SetFieldText(L"Text", m_record->m_strText);
  SetFieldText(L"Font", m_record->m_strFont);
  SetFieldText(L"FontSize", String::Format(L"%d", m_record->m_iSize));
  // Called directly so that the OK button's state is right even if setting the text raised no
  // event. False means the change is not the person's, so nothing is redrawn.
  if (QVUIBase* text = FindField(L"Text")) OnControlEvent(text, false);
  m_fromRecord = false;
  LoadAngle();
  LoadColor(m_record->m_iColour);
  LoadPosition();
}

void QVDlgWatermark::LoadAngle() {
  if (!m_record) return;
  if (m_angleSlider) m_angleSlider->SetValue(m_record->m_iAngle);
  // The previous state is put back instead of plain false, so a caller that has already set the
  // guard keeps it.
  const bool was = m_fromRecord;
  m_fromRecord = true;
  SetFieldText(L"FontAngle", String::Format(L"%d", m_record->m_iAngle));
  m_fromRecord = was;
}

// The colour is passed in, not read from the record, because PickColor shows a chosen colour
// before the record has it. Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699
// shows as 51, 102 and 153.
void QVDlgWatermark::LoadColor(int32_t colour) {
  if (!m_record) return;
  const bool was = m_fromRecord;
  m_fromRecord = true;
  if (m_colour) {
    SetFieldText(L"FontColorRed", String::Format(L"%d", (colour >> 16) & 255));
    SetFieldText(L"FontColorGreen", String::Format(L"%d", (colour >> 8) & 255));
    SetFieldText(L"FontColorBlue", String::Format(L"%d", colour & 255));
  } else {
    const int darkness = DarknessOfColour(colour);
    SetFieldText(L"FontDarknessScale", String::Format(L"%d", darkness));
    if (m_darknessSlider) m_darknessSlider->SetValue(darkness);
  }
  m_fromRecord = was;
  if (QVUIBase* selection = FindField(L"ColorSelection")) {
    selection->SelectIndex(m_record->m_bSpecialtyColour ? 0 : 1);
    // The guard is back to its earlier state here. When it is off, this call also sets
    // m_bLightGrey to match m_bSpecialtyColour, besides enabling or disabling the colour fields.
    OnControlEvent(selection, false);
  }
}

void QVDlgWatermark::LoadPosition() {
  if (!m_record) return;
  const String unit = m_preview ? m_preview->m_szUnits : String();
  const bool was = m_fromRecord;
  m_fromRecord = true;
  SetFieldText(L"PosX", OffsetText(m_record->m_iX, unit));
  SetFieldText(L"PosY", OffsetText(m_record->m_iY, unit));
  m_fromRecord = was;
  if (QVUIBase* position = FindField(L"Position")) {
    // The choice is not stored in the record but derived from the offsets: x 0 and y 500 load as
    // relative, while 0 and 0 load as centred, even if the person had chosen relative.
    position->SelectIndex(m_record->m_iX != 0 || m_record->m_iY != 0 ? 1 : 0);
    OnControlEvent(position, false);
  }
}

// ---- changes -----------------------------------------------------------------------

int32_t QVDlgWatermark::GetColorFromControls() {
  // The reverse of LoadColor: each round moves the value up by one byte and adds the next
  // component, so 51, 102 and 153 give 0x336699. In the darkness layout the same component is used
  // three times, which gives a grey. With neither kind of field the result is 0.
  int32_t value = 0;
  for (const wchar_t* key : {L"FontColorRed", L"FontColorGreen", L"FontColorBlue"}) {
    int component = 0;
    if (FindField(key))
      component = FieldNumber(key);
    else if (FindField(L"FontDarknessScale"))
      component = ComponentOfDarkness(FieldNumber(L"FontDarknessScale"));
    else
      break;
    value = value * 256 + std::clamp(component, 0, 255);
  }
  return value;
}

// Two separate questions are decided here. Whether the record is written depends on m_fromRecord;
// whether the preview is redrawn depends on fromUser, and on m_loading being off. A loader can
// thus run a field through its case for the side effects alone, such as enabling other controls.
void QVDlgWatermark::OnControlEvent(QVUIBase* control, bool fromUser) {
  if (!control || !m_record) return;
  const bool write = !m_fromRecord;
  bool redraw = false;
  switch (CodeOf(control)) {
    case kCodeText: {
      wxString text;
      control->GetValueText(text);
      if (write) m_record->m_strText = text;
      if (wxWindow* ok = GetOKButton()) ok->Enable(!IsBlankText(text));
      redraw = fromUser;
      break;
    }
    case kCodeFont: {
      wxString font;
      control->GetValueText(font);
      if (write) m_record->m_strFont = font;
      redraw = fromUser;
      break;
    }
    case kCodeSize:
      if (write) m_record->m_iSize = FieldNumber(L"FontSize");
      redraw = fromUser;
      break;
    case kCodeAngle:
      if (write) m_record->m_iAngle = FieldNumber(L"FontAngle");
      // The mark is set by OnSlider: the number came from the slider, so the slider is not set
      // again and the redraw is left to OnSlider. Clearing the mark here lets the next typed
      // number move the slider.
      if (control->IsUpdating()) {
        control->SetUpdating(false);
        break;
      }
      if (fromUser) {
        if (m_angleSlider) m_angleSlider->SetValue(m_record->m_iAngle);
        redraw = true;
      }
      break;
    case kCodeColour:
      if (write) m_record->m_iColour = GetColorFromControls();
      redraw = fromUser;
      break;
    case kCodeDarkness:
      if (write) m_record->m_iColour = GetColorFromControls();
      if (control->IsUpdating()) {
        control->SetUpdating(false);
        break;
      }
      if (fromUser) {
        if (m_darknessSlider) m_darknessSlider->SetValue(FieldNumber(L"FontDarknessScale"));
        redraw = true;
      }
      break;
    case kCodePosition:
      EnablePosition(control->GetSelectedIndex() != 0);
      redraw = fromUser;
      break;
    case kCodeOffset:
      // Unlike the other fields, an offset is stored only for a change by the person. Text set
      // while loading, or zeroed by EnablePosition, does not come through here into the record.
      if (fromUser && write) {
        // The cast holds because BuildPositionGroup gives this code to OffsetField objects only.
        const int32_t value = static_cast<OffsetField*>(control)->StoredValue();
        if (control->GetKey() == L"PosX")
          m_record->m_iX = value;
        else
          m_record->m_iY = value;
        redraw = true;
      }
      break;
    case kCodeColourSelection: {
      const bool special = control->GetSelectedIndex() == 0;
      // The stored colour itself is not touched, so going back to the custom choice brings the
      // earlier colour back.
      if (write) {
        m_record->m_bSpecialtyColour = special;
        // The preview draws a special colour in light grey.
        m_record->m_bLightGrey = special;
      }
      EnableColorFields(!special);
      redraw = fromUser;
      break;
    }
    default:
      break;
  }
  if (redraw && !m_loading) RedrawPreview();
}

// Disabling also sets both offsets to 0, in the fields and in the record, because a centred
// watermark is recognised by its zero offsets. The earlier offsets are lost: choosing relative
// again starts from 0. Enabling changes no values.
void QVDlgWatermark::EnablePosition(bool enable) {
  for (const wchar_t* key : {L"PosX", L"PosY"}) {
    QVUIBase* field = FindField(key);
    if (!field) continue;
    field->EnableItems(enable);
    if (enable) continue;
    const bool was = m_fromRecord;
    // The guard keeps the field's own event from writing; the record's offset is set directly
    // below.
    m_fromRecord = true;
    field->SetValueText(OffsetText(0, m_preview ? m_preview->m_szUnits : String()));
    m_fromRecord = was;
    if (m_record) (String(key) == L"PosX" ? m_record->m_iX : m_record->m_iY) = 0;
  }
}

void QVDlgWatermark::EnableColorFields(bool enable) {
  for (const wchar_t* key : {L"FontColorRed", L"FontColorGreen", L"FontColorBlue"})
    if (QVUIBase* field = FindField(key)) field->EnableItems(enable);
  if (m_picker) m_picker->Enable(enable);
}

bool QVDlgWatermark::HasSpecialtyColor() const {
  QVUISession* session = GetUISession(GetInstance());
  return session && HasSpecialtyColour(*session);
}

int32_t QVDlgWatermark::PickerStartColour() const {
  // Without a preview the record's colour is the start, and without a record 0, which is black.
  if (!m_preview) return m_record ? m_record->m_iColour : 0;
  const wxColour c = m_preview->GetTextColour();
  return ColourOfComponents(c.Red(), c.Green(), c.Blue());
}

// Asks for a colour, starting from the one given, and returns false with nothing changed when the
// person cancels. The record must be set; OnCommand checks that before the call.
bool QVDlgWatermark::PickColor(int32_t colour) {
  QVUISession* session = GetUISession(GetInstance());
  QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  UIColourData scratch;
  // The custom colours are kept in the session's configuration and so are there again the next
  // time. Without a configuration they last for this one call.
  UIColourData& data = config ? config->m_colourData : scratch;
  // The chooser works on a copy, so the kept colours change only when a choice is confirmed.
  UIColourData working = data;
  working.colour.red = uint8_t((colour >> 16) & 255);
  working.colour.green = uint8_t((colour >> 8) & 255);
  working.colour.blue = uint8_t(colour & 255);
  const wxString title = Translate("Color");
  const bool chosen = Chooser() ? Chooser()(this, working, title) : RunColourDialog(this, working, title);
  if (!chosen) return false;
  data = working;
  // LoadColor fills the fields under the guard and leaves the record's colour as it was; the
  // record gets it from the fields in the statement that follows.
  LoadColor(ColourOfComponents(working.colour.red, working.colour.green, working.colour.blue));
  // The fields report their change: the record takes the colour.
  m_record->m_iColour = GetColorFromControls();
  return true;
}

void QVDlgWatermark::RedrawPreview() {
  if (m_preview) m_preview->Redraw();
}

void QVDlgWatermark::OnSlider(wxCommandEvent& event) {
  auto* slider = dynamic_cast<wxSlider*>(event.GetEventObject());
  if (!slider || (slider != m_angleSlider && slider != m_darknessSlider)) {
    event.Skip();
    return;
  }
  const bool angle = slider == m_angleSlider;
  QVUIBase* field = FindField(angle ? L"FontAngle" : L"FontDarknessScale");
  if (!field) return;
  // The mark and m_loading work together. Setting the number may raise the field's event before
  // the direct call below; the first of the two clears the mark, and a second one would ask for a
  // redraw of its own. With m_loading set that request is ignored, so a slider step draws the
  // preview once.
  field->SetUpdating(true);
  m_loading = true;
  field->SelectIndex(slider->GetValue());
  // The field's notification: the record follows, the slider stays.
  OnControlEvent(field, true);
  RedrawPreview();
  m_loading = false;
}

// The preview is expected to have put the new angle into the record before it sends this event;
// the handler only brings the field and the slider into line.
void QVDlgWatermark::OnPreviewAngle(wxNotifyEvent&) { LoadAngle(); }

void QVDlgWatermark::OnPreviewPosition(wxNotifyEvent&) { LoadPosition(); }

void QVDlgWatermark::OnCommand(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_picker && source == m_picker && event.GetEventType() == wxEVT_BUTTON) {
    // A cancelled picker leaves the preview as it is. The button's event still goes to the base
    // dialog afterwards.
    if (m_record && PickColor(PickerStartColour())) RedrawPreview();
    QVDlgContainer::OnCommand(event);
    return;
  }
  // Events of fields end here and do not reach the base dialog. A field marked as updating is
  // ignored, except Angle and Darkness: their cases in OnControlEvent write the record and clear
  // the mark, so skipping them would leave it set.
  if (QVUIBase* field = OwningField(source)) {
    // A field's own change: into the record, never into the model.
    if (!field->IsUpdating() || CodeOf(field) == kCodeAngle || CodeOf(field) == kCodeDarkness)
      OnControlEvent(field, true);
    return;
  }
  QVDlgContainer::OnCommand(event);
}
