/*
 * Builds and runs the common part of a setting's control: label row, item picture, lock and
 * show/hide icons, value text and refusal message. The control keeps a session instance number and
 * looks up the session, model and configuration through it at each use, so every such lookup may
 * come back null. Create finds a label and hands over to CreateWithLabel, which makes the window
 * and main sizer before BuildLabelRow fills them; helpers then add the value's own windows beside
 * or under the label. Clicks on the icons change the key's state, after which the tip methods read
 * that state back and redraw.
 */
#include "quillset/ui/controls/QVUIBase.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/image.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/SpinCtrl.h"

namespace {

// An image that fails to load is replaced by a blank bitmap of the icon size, so the button still
// gets its normal dimensions.
wxBitmap StateBitmap(int image) {
  wxBitmap& b = GetBuiltinImages().GetBitmap(image);
  if (b.IsOk()) return b;
  wxBitmap blank(QVBuiltinImages::GetIconSize());
  return blank;
}

// A bitmap of one colour that its mask then hides.
wxBitmap MakeTransparentBitmap(const wxSize& size) {
  wxImage image(size);
  image.SetRGB(wxRect(size), 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

// Ids come from the session's resource manager where there is one, otherwise from wxWidgets.
int NewId(QVUISession* session) {
  if (session && session->GetResourceManager()) return int(session->GetResourceManager()->NewControlID());
  return wxWindow::NewControlId();
}

}  // namespace

wxDEFINE_EVENT(EVT_QV_SYNC_PAGE_SIZE, wxCommandEvent);

// ---- the two-state icon ---------------------------------------------------------

CNBitmapCheckBox::CNBitmapCheckBox(wxWindow* parent, int id, int firstImage, int secondImage)
    : CBmpButton(parent, id, StateBitmap(firstImage), StateBitmap(firstImage).GetSize()) {
  SetImages(firstImage, secondImage);
  Bind(wxEVT_PAINT, &CNBitmapCheckBox::OnPaintFocused, this);
  Bind(wxEVT_KEY_DOWN, &CNBitmapCheckBox::OnKeyDown, this);
  // The focus frame is drawn in the paint handler, so gaining and losing focus must both repaint
  // or the frame would be missing or left behind. Skip lets the normal focus handling go on.
  auto repaint = [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  };
  Bind(wxEVT_SET_FOCUS, repaint);
  Bind(wxEVT_KILL_FOCUS, repaint);
}

void CNBitmapCheckBox::OnPaintFocused(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxBitmap bitmap = GetCurrentBitmap();
  // Above scale 1 the drawn picture at the screen's pixels, not the table's pixels blown up.
  const double scale = GetContentScaleFactor();
  // The pressed bitmap is a shared copy of the hover one, so both count as the same here and pick
  // the second image; any other state picks the first.
  if (bitmap.IsOk() && scale > 1.0)
    bitmap = GetBuiltinImages().GetBitmapForScale(bitmap.IsSameAs(m_bmpHover) ? m_second : m_first, scale);
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, true);
  if (!HasFocus()) return;
  // The theme's focus rectangle is too faint on a 16-pixel icon: a frame in the
  // selection colour, as the focused lists show.
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(wxRect(GetClientSize()).Deflate(1));
}

void CNBitmapCheckBox::OnKeyDown(wxKeyEvent& event) {
  // Space toggles, as on a check box.
  if (event.GetKeyCode() == WXK_SPACE && event.GetModifiers() == wxMOD_NONE && IsEnabled()) {
    SendClickEvent();
    return;
  }
  event.Skip();
}

void CNBitmapCheckBox::SetImages(int firstImage, int secondImage) {
  m_first = firstImage;
  m_second = secondImage;
  // The first image stands for the normal, selected and disabled states, the second for hover and
  // pressed. The icon thus previews its other state under the mouse.
  m_bmpNormal = StateBitmap(firstImage);
  m_bmpHover = StateBitmap(secondImage);
  m_bmpPressed = m_bmpHover;
  m_bmpSelected = m_bmpNormal;
  m_bmpDisabled = m_bmpNormal;
  Refresh();
}

// ---- the base ---------------------------------------------------------------------

QVUIBase::QVUIBase() = default;
QVUIBase::QVUIBase(UIValueKind kind) : UIBase_X(kind) {}
QVUIBase::~QVUIBase() = default;

QVUISession* QVUIBase::GetSession() const { return GetUISession(m_instance); }

const ZQControlInfo* QVUIBase::GetModel() const {
  QVUISession* s = GetSession();
  return s ? s->GetControlInfo() : nullptr;
}

QVSessionFrame* QVUIBase::GetFrame() const {
  QVUISession* s = GetSession();
  return s ? s->GetMainUI() : nullptr;
}

// The result is an empty string when there is no session or model. The return code of the lookup
// is not passed on, so a caller cannot tell a failed lookup from an empty value.
String QVUIBase::CurrentValueOf(const String& key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

// Without a session the control behaves as under kHostOPDOther, which skips the branches for the
// driver, kHostDorAZ and kHostVKR.
int32_t QVUIBase::GetHostKind() const {
  QVUISession* s = GetSession();
  return s ? s->GetHostKind() : kHostOPDOther;
}

// The instance must be set first, because GetSession looks the session up by it. The label is the
// session's display name, or the translated key when there is no session, the lookup fails or the
// name is empty.
bool QVUIBase::Create(int instance, wxWindow* parent, const String& key, long style) {
  m_instance = instance;
  String label;
  QVUISession* s = GetSession();
  if (!s || s->GetKeyDisplayName(key, label) < 0 || label.empty()) label = Translate(key);
  // A setting the model makes itself has its key for a name.
  label = qvui::ReadableKeyName(label, key);
  return CreateWithLabel(instance, parent, key, label, style);
}

// The order matters: the window has to exist before its children, and BuildLabelRow reads m_label
// and adds to m_mainSizer, so both are set before it is called.
bool QVUIBase::CreateWithLabel(int instance, wxWindow* parent, const String& key, const String& label, long style) {
  m_instance = instance;
  m_numericValue = false;
  const int id = NewId(GetSession());
  const bool ok = UIBase_X::Create(parent, key, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_label = label;
  SetCaption(label);
  m_mainSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(m_mainSizer);
  BuildLabelRow(style);
  return ok;
}

// The inner window is the one that later gets enabled, disabled and focused on behalf of the
// control. It also takes the label as its name for screen readers.
void QVUIBase::SetInner(wxWindow* inner) {
  m_inner = inner;
  qvui::SetReaderName(inner, m_label);
}

// Makes the window and main sizer with no label row, so there is no label window, item picture or
// lock icon after this call. RefusalCaption then falls back to the control's own label.
bool QVUIBase::CreatePlain(int instance, wxWindow* parent, int id, const String& name) {
  m_instance = instance;
  const bool ok = UIBase_X::Create(parent, name, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_mainSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(m_mainSizer);
  return ok;
}

wxSizer* QVUIBase::GetMainSizer() const { return m_mainSizer ? m_mainSizer : GetSizer(); }

// The answer depends on m_noStateIcon, which BuildLabelRow takes from the style; asking earlier
// ignores that style bit.
bool QVUIBase::HasStateIconFor() const {
  QVUISession* s = GetSession();
  if (!s) return false;
  const ZQControlInfo* model = s->GetControlInfo();
  const bool secondVP = s->GetUIManager() && s->GetUIManager()->IsVPVariant();
  return qvui::HasStateIcon(GetHostKind(), secondVP, GetKey(), model ? model->GetImageUnitKey() : String(),
                            m_noStateIcon);
}

bool QVUIBase::IsStateIconExempt() const {
  const ZQControlInfo* model = GetModel();
  return model && qvui::IsStateIconExempt(GetHostKind(), GetKey(), *model);
}

// A missing configuration counts as yes here, whereas LabelsBesideSwitch and OptionIconSwitch
// treat it as no.
bool QVUIBase::CanShowItemBitmap() const {
  QVUISession* s = GetSession();
  const QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  return !IsSummaryMode() && (!config || config->m_bItemBitmaps);
}

bool QVUIBase::LabelsBesideSwitch() const {
  QVUISession* s = GetSession();
  const QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  return config && config->m_bLabelsBeside;
}

bool QVUIBase::OptionIconSwitch() const {
  QVUISession* s = GetSession();
  const QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  return config && config->m_bOptionIcons;
}

// The style is first narrowed to what the host, model and configuration allow, then widened if the
// configuration puts labels beside. The code below tests just the resulting bits.
void QVUIBase::BuildLabelRow(long style) {
  m_noStateIcon = (style & qvui::kStyleNoStateIconDW) != 0;
  if (!HasStateIconFor()) style &= ~long(qvui::kStyleStateIcons);
  if (!CanShowItemBitmap()) style &= ~long(qvui::kStyleItemBitmap);
  const bool besideSwitch = LabelsBesideSwitch();
  if (besideSwitch) style |= qvui::kStyleLabelBeside;
  const bool beside = (style & qvui::kStyleLabelBeside) != 0;
  const bool centred = (style & qvui::kStyleCentreNoColon) != 0;
  if (style & qvui::kStyleItemBitmap) {
    const wxSize size = QVBuiltinImages::GetIconSize() + FromDIP(wxSize(2, 2));
    m_itemBitmap = MakeTransparentBitmap(size);
    m_itemBitmapWindow = new CNStaticBitmap(this, NewId(GetSession()), m_itemBitmap, wxDefaultPosition, size, 0,
                                            "staticBitmap");
    // The picture goes in first when the label stands above or there is no label. With a label
    // beside, it is added further down, next to the label; without a label the method returns
    // before reaching that point, so it has to be added here.
    if (!beside || (style & qvui::kStyleNoLabel))
      m_mainSizer->Add(m_itemBitmapWindow, 0, wxRIGHT | (centred ? wxALIGN_CENTER_VERTICAL : 0), FromDIP(6));
  }
  if (style & qvui::kStyleNoLabel) return;
  String text = qvui::MakeLabelText(m_label, style, Translate(":"));
  // The plain text is kept for measuring and wrapping, and an escaped copy goes to the window,
  // because wxWidgets takes a single ampersand in a label for a mnemonic mark.
  wxString shown = text;
  EscapeMnemonics(shown);
  std::function<void(wxStaticText&)> bold;
  if (style & qvui::kStyleBoldLabel)
    bold = [](wxStaticText& label) {
      wxFont font = label.GetFont();
      font.SetWeight(wxFONTWEIGHT_BOLD);
      label.SetFont(font);
    };
  m_labelWindow = NewStaticText(this, wxID_ANY, shown, 0, "staticText", bold);
  // A long label beside its value goes on lines of half its width.
  if (qvui::ShouldWrapLabel(text, style, besideSwitch)) {
    // A label 200 pixels wide is split at 100. The split works on the unescaped text, so the
    // result is escaped again before it is shown.
    wxString wrapped = text;
    if (SplitTextIntoLines(m_labelWindow, wrapped, m_labelWindow->GetTextExtent(wrapped).x / 2, false)) {
      EscapeMnemonics(wrapped);
      m_labelWindow->SetLabel(wrapped);
    }
  }
  if (style & qvui::kStyleStateIcons) {
    // The icon starts in the unset look whatever the key's state is; UpdateStateTip puts in the
    // real one.
    bool set = false;
    m_lockIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::LockImage(set, 0), qvui::LockImage(set, 1));
    if (GetHostKind() == kHostVKR)
      m_showHideIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::ShowHideImage(true, 0), qvui::ShowHideImage(true, 1));
  }
  if (beside) {
    if (m_itemBitmapWindow)
      m_mainSizer->Add(m_itemBitmapWindow, 0, wxLEFT | (centred ? wxALIGN_CENTER_VERTICAL : 0), FromDIP(10));
    const int under = (style & qvui::kStyleBesideBottomBorder) ? wxBOTTOM : 0;
    m_mainSizer->Add(m_labelWindow, 0, wxALIGN_CENTER_VERTICAL | under, FromDIP(2));
    if (m_lockIcon) m_mainSizer->Add(m_lockIcon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    if (m_showHideIcon) m_mainSizer->Add(m_showHideIcon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    m_mainSizer->AddSpacer(FromDIP(4));
    // Returning here leaves m_labelSizer null, and AddWindow and AddSizer then put the value to
    // the right of the label. Past this point the label sizer exists and the value goes under the
    // label.
    return;
  }
  m_labelSizer = new wxBoxSizer(wxVERTICAL);
  const int flags = wxBOTTOM | ((style & qvui::kStyleAboveLeftBorder) ? wxLEFT : 0);
  if (m_lockIcon) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_labelWindow, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    row->Add(m_lockIcon, 0, wxTOP, FromDIP(2));
    if (m_showHideIcon) row->Add(m_showHideIcon, 0, wxTOP | wxLEFT, FromDIP(4));
    m_labelSizer->Add(row, 0, flags, FromDIP(2));
  } else {
    m_labelSizer->Add(m_labelWindow, 0, flags, FromDIP(2));
  }
  m_mainSizer->Add(m_labelSizer, 0, 0, 0);
}

// The target is the vertical label sizer if there is one, else the main sizer. A null window is
// ignored.
void QVUIBase::AddWindow(wxWindow* window, int border) {
  wxSizer* target = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : m_mainSizer;
  if (target && window) target->Add(window, 0, wxBOTTOM, border);
}

void QVUIBase::AddSizer(wxSizer* sizer, int flags, int border) {
  wxSizer* target = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : m_mainSizer;
  if (target && sizer) target->Add(sizer, 0, flags, border);
}

// ---- sub-control builders ---------------------------------------------------------

bool QVUIBase::ComputeBestWidth(const wxArrayString& texts, wxSize& size) {
  // A width the caller gave is kept and reported with false. Otherwise, at normal scale, texts 80
  // wide with a 30 wide button give 80 + 30 + 10 = 120; texts 200 wide would give 240 and are held
  // to 180, and very short ones are raised to 60.
  if (size.x != wxDefaultSize.x) return false;
  size.y = wxDefaultSize.y;
  if (texts.empty()) {
    size.x = FromDIP(60);
    return true;
  }
  // The drop-down button takes at least a scroll bar's width; the toolkit's
  // is wider than its thin scroll bars.
  const int button = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), FromDIP(30));
  const int widest = GetMaxTextWidth(texts, this) + button + FromDIP(10);
  size.x = std::max(FromDIP(60), std::min(widest, FromDIP(180)));
  return true;
}

std::vector<wxRadioButton*> QVUIBase::CreateRadioButtons(int id, const wxArrayString& texts, int /*border*/,
                                                         bool group) {
  std::vector<wxRadioButton*> buttons;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    wxString text = texts[i];
    EscapeMnemonics(text);
    // A base id of 100 gives the buttons 100, 101, 102 and so on, while -1 lets the toolkit
    // choose. Only the first button can open a group; without it the buttons join the radio group
    // that precedes them.
    const int buttonId = id == -1 ? wxID_ANY : id + int(i);
    buttons.push_back(MakeKept<wxRadioButton>(this, buttonId, text, wxDefaultPosition, wxDefaultSize,
                                              (i == 0 && group) ? wxRB_GROUP : 0, wxDefaultValidator,
                                              wxString("radioButton")));
  }
  return buttons;
}

wxBoxSizer* QVUIBase::CreateRadioSizer(int id, const wxArrayString& texts, long style, int border, bool group,
                                       std::vector<wxRadioButton*>* made) {
  const bool vertical = (style & qvui::kStyleVerticalRadios) != 0;
  auto* sizer = new wxBoxSizer(vertical ? wxVERTICAL : wxHORIZONTAL);
  const std::vector<wxRadioButton*> buttons = CreateRadioButtons(id, texts, border, group);
  // The border goes in front of each button except the first, so it separates buttons and adds
  // nothing at the start.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    AddRadioToSizer(buttons[i], sizer, vertical ? wxTOP : (wxLEFT | wxALIGN_CENTER_VERTICAL), i ? border : 0);
  // In a horizontal row, an empty last text means a window is likely to follow a bare radio
  // button, and the spacer keeps the two apart.
  if (!vertical && !texts.empty() && texts.back().empty()) sizer->AddSpacer(border);
  if (made) *made = buttons;
  return sizer;
}

std::vector<wxRadioButton*> QVUIBase::AddRadioGroup(const std::vector<String>& options, long style, int border) {
  wxArrayString texts;
  for (const String& o : options) texts.Add(o);
  std::vector<wxRadioButton*> buttons;
  const int between = border + FromDIP((style & qvui::kStyleVerticalRadios) ? 4 : 6);
  AddSizer(CreateRadioSizer(-1, texts, style, between, true, &buttons), wxTOP | wxBOTTOM, FromDIP(1));
  return buttons;
}

void QVUIBase::AddRadioToSizer(wxRadioButton* button, wxSizer* sizer, int flags, int border) {
  if (button && sizer) sizer->Add(button, 0, flags, border);
}

// The three outputs are written in every case, with the defaults of SpinRange when there is no
// model. The return value tells whether the numbers came from the model.
bool QVUIBase::GetKeyRange(long& minimum, long& maximum, long& increment) const {
  qvui::SpinRange range;
  if (const ZQControlInfo* model = GetModel()) range = qvui::KeySpinRange(*model, GetKey());
  minimum = range.minimum;
  maximum = range.maximum;
  increment = range.increment;
  return range.fromModel;
}

CNSpinCtrl* QVUIBase::CreateSpinCtrl(long minimum, long maximum, long increment, long style) {
  auto* spin = new CNSpinCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
  const wxString widest = wxString::Format("%ld", maximum);
  // The width is measured on the largest number with two spare digits and room for a minus. For
  // -360 to 360 that is "360-99", and the typed text is limited to 3 + 1 = 4 characters.
  const wxString measure = widest + (minimum < 0 ? "-" : "") + "99";
  spin->SetInitialSize(
      wxSize(WindowTextExtent(spin, measure).x + FromDIP(20) + spin->GetArrowsBestSize().x, -1));
  spin->maxTextLength = int(widest.length()) + (minimum < 0 ? 1 : 0);
  spin->SetIncrement(increment);
  spin->SetRange(int(minimum), int(maximum));
  return spin;
}

// Returns null when the model gives no range for the key, so a caller has to check before placing
// the spin.
CNSpinCtrl* QVUIBase::CreateSpinForKey(long style) {
  long minimum = 0, maximum = 1, increment = 1;
  if (!GetKeyRange(minimum, maximum, increment)) return nullptr;
  return CreateSpinCtrl(minimum, maximum, increment, style);
}

// Appends to two parallel lists, where the name at an index belongs to the value at the same
// index. Neither list is cleared first, and without a session or model nothing is added.
void QVUIBase::DescribeMixedMediaEntry(const KeyValuePairList& pairs, std::vector<String>& names,
                                       std::vector<String>& values) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  for (const StringPair& given : pairs) {
    String displayName, name;
    // An entry without a usable label is skipped before either list grows, which keeps the two in
    // step.
    if (s->GetKeyDisplayName(given.key, displayName) < 0 ||
        !qvui::KeyLabelWithColon(qvui::ReadableKeyName(displayName, given.key), Translate(": "), name))
      continue;
    names.push_back(name);
    const bool wildcard = ZQMMSetting::IsWildcard(given.value);
    String value = given.value;
    // A wildcard is shown as the setting's current value. The page size name is left out here,
    // since a page size takes its wildcard from the custom size branch below.
    if (wildcard && given.key != ZQControlInfo::GetPageSizeName()) model->GetCurrentValue(given.key, value);
    const StringPair pair(given.key, value);
    String display = value;
    if (model->IsPageSizeKey(pair)) {
      const String custom =
          wildcard ? model->FormatCustomPageSize(-1) : FindPairValue(pairs, ZQControlInfo::GetCustomPageSizeKey());
      const ZQCustomSizeInfo* info = model->GetCustomPageSizeInfo();
      String shown;
      if (info && info->ValueToDisplayInUnit(custom, info->GetUnit(-1), shown) >= 0) display = shown;
    } else {
      display = model->ShownValueText(given.key, value, -1);
    }
    if (s->GetControlKind(given.key) == qvui::kKindEditText || given.key == L"*Text") {
      display = L"\"" + display + L"\"";
      // Quoted text is cut into pieces of 50 characters, and an empty name is added for each piece
      // cut off. Text of 118 characters is 120 with its quotes and gives values of 50, 50 and 20
      // beside one name and two empty ones.
      while (display.length() > 50) {
        values.push_back(display.Left(50));
        names.push_back(String());
        display = display.Mid(50);
      }
    }
    values.push_back(display);
  }
}

CNComboBoxBase* QVUIBase::CreateComboBox(int id, const wxArrayString& options, const wxColour& colour,
                                         const wxPoint& pos, wxSize size, int kind) {
  // The size is passed by value, so the computed width stays local to this method.
  ComputeBestWidth(options, size);
  CNComboBoxBase* box = nullptr;
  // This host gets the extended box whatever the kind is. For other hosts a kind besides 0, 1 and
  // 2 makes no box, and the method returns null.
  if (GetHostKind() == kHostDorAZ)
    box = new CNComboBoxEx(this, id, pos, size);
  else if (kind == 0)
    box = new CNComboBox(this, id, pos, size);
  else if (kind == 1 || kind == 2)
    box = new CNComboBoxImage(this, id, pos, size);
  if (!box) return nullptr;
  box->SetName("choice");
  for (const wxString& o : options) box->Append(o, true);
  // The configuration's colour greys the options the settings rule out.
  if (auto* plain = dynamic_cast<CNComboBox*>(box); plain && colour.IsOk()) plain->SetDisabledTextColour(colour);
  return box;
}

// Places a window in one of two ways. With beside set, it is stacked in a column under the last
// item of the row; otherwise it goes at the end of the row. When inRow is false nothing is placed
// and the caller has to do it.
void QVUIBase::PlaceBeside(wxWindow* window, bool inRow, bool beside) {
  if (!inRow || !window || !m_mainSizer) return;
  if (beside) {
    if (!m_labelSizer) {
      m_labelSizer = new wxBoxSizer(wxVERTICAL);
      const std::size_t count = m_mainSizer->GetItemCount();
      if (count > 0) {
        // The last item of the row moves into the new column, so the added window lands under it.
        // Detach has to come before Add, because a window or sizer may belong to one sizer at a
        // time; it does not destroy what it detaches.
        wxSizerItem* last = m_mainSizer->GetItem(count - 1);
        if (wxWindow* w = last->GetWindow()) {
          m_mainSizer->Detach(w);
          m_labelSizer->Add(w, 0, 0, 0);
        } else if (wxSizer* sz = last->GetSizer()) {
          m_mainSizer->Detach(sz);
          m_labelSizer->Add(sz, 0, 0, 0);
        }
      }
      m_labelSizer->AddSpacer(FromDIP(2));
      // Once this column is set as m_labelSizer, later calls of AddWindow and AddSizer add to it
      // as well.
      m_mainSizer->Add(m_labelSizer, 0, 0, 0);
    }
    m_labelSizer->AddSpacer(FromDIP(2));
    m_labelSizer->Add(window, 0, 0, 0);
    return;
  }
  m_mainSizer->AddSpacer(FromDIP(6));
  m_mainSizer->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_mainSizer->AddSpacer(FromDIP(2));
}

wxButton* QVUIBase::CreateButton(const wxString& label, bool inRow, bool beside, bool ellipsis) {
  auto* button = MakeKept<wxButton>(this, NewId(GetSession()), ellipsis ? label + "..." : label, wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button");
  PlaceBeside(button, inRow, beside);
  return button;
}

wxStaticText* QVUIBase::AddStaticText(const wxString& text, bool inRow, bool beside) {
  wxString shown = text;
  EscapeMnemonics(shown);
  wxStaticText* label = NewStaticText(this, NewId(GetSession()), shown);
  PlaceBeside(label, inRow, beside);
  return label;
}

// Empties the source vector after copying. The reverse method leaves its source alone and appends
// to whatever the target already holds.
void QVUIBase::TextVectorToArray(std::vector<String>& texts, wxArrayString& array) {
  for (String& t : texts) array.Add(t);
  texts.clear();
}

void QVUIBase::ArrayToTextVector(const wxArrayString& array, std::vector<String>& texts) {
  for (const wxString& t : array) texts.push_back(t);
}

// Even when the conversion fails, the field is set to the text it left, which starts out empty.
// The updating flag is up during the call, so a change handler that checks it can tell this from a
// person's input.
bool QVUIBase::ApplyValueText(const String& value) {
  String text;
  const bool ok = ValueToDisplay(value, text);
  m_updating = true;
  SetValueText(text);
  m_updating = false;
  return ok;
}

// The base takes the shown text and the stored value as the same and never fails. A control whose
// two forms differ overrides both conversions, on which ApplyValueText and GetStoredValue rely.
bool QVUIBase::DisplayToValue(const String& text, String& value) {
  value = text;
  return true;
}

bool QVUIBase::ValueToDisplay(const String& value, String& text) {
  text = value;
  return true;
}

bool QVUIBase::GetStoredValue(String& value) {
  wxString shown;
  GetValueText(shown);
  return DisplayToValue(String(shown), value);
}

bool QVUIBase::IsRadioKindControl() const { return qvui::IsRadioKind(GetControlKind()); }

void QVUIBase::EnableItems(bool enable) {
  // The flag is saved and put back, not simply cleared, because this may run while an update is
  // already under way.
  const bool updating = m_updating;
  m_updating = true;
  UIBase_X::EnableItems(enable);
  Enable(enable);
  if (m_inner) m_inner->Enable(enable);
  if (m_lockIcon) m_lockIcon->Enable(enable);
  m_updating = updating;
  if (GetHostKind() == kHostVKR) RefreshButtonState();
}

wxWindow* QVUIBase::NewSubPanel(wxWindow* parent, int id, const wxString& label) {
  auto* panel = new QVUIBase;
  // The panel gets the same instance, so its own lookups reach the session of the control that
  // made it.
  panel->m_instance = m_instance;
  panel->CreateButtonPanel(parent, id, label);
  return panel;
}

void QVUIBase::UpdateStateTip() {
  const int32_t host = GetHostKind();
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  if (host == kHostDriver || host == kHostDorAZ) {
    bool locked = false;
    // On these two hosts a locked key shows as a disabled inner window in place of an icon. This
    // branch never enables it again, so unlocking needs a separate EnableItems call.
    if (model->IsLocked(GetKey(), locked) >= 0 && locked && m_inner) m_inner->Disable();
    return;
  }
  if (IsStateIconExempt() || !m_lockIcon) return;
  const bool set = IsValueSet();
  // The checked state, the pair of images and the tip are set together from one reading of the
  // key, so the icon cannot show one state and describe another.
  m_lockIcon->SetChecked(set);
  m_lockIcon->SetImages(qvui::LockImage(set, 0), qvui::LockImage(set, 1));
  m_lockIcon->SetToolTip(Translate(qvui::LockTip(host, set)));
}

void QVUIBase::UpdateShowHideTip() {
  if (GetHostKind() != kHostVKR || IsStateIconExempt()) return;
  const bool shown = IsKeyShown();
  // The inner window follows the shown state even if the control has no show/hide icon; the icon
  // and the dialog's OK are updated after that.
  if (m_inner) {
    m_inner->Enable(shown);
    RefreshButtonState();
    m_inner->Refresh();
  }
  if (!m_showHideIcon) return;
  ShowShownIcon(shown);
  // Hiding or showing a key can change whether everything is hidden, which decides if OK is
  // usable.
  RefreshDialogOk();
}

void QVUIBase::ShowShownIcon(bool shown) {
  if (!m_showHideIcon) return;
  m_showHideIcon->SetChecked(shown);
  m_showHideIcon->SetImages(qvui::ShowHideImage(shown, 0), qvui::ShowHideImage(shown, 1));
  m_showHideIcon->SetToolTip(Translate(qvui::ShowHideTip(shown)));
  m_showHideIcon->Refresh();
}

void QVUIBase::RefreshDialogOk() {
  // Only the OK of the dialog that holds this control: another dialog's OK
  // keeps the state its own dialog gave it.
  const ZQControlInfo* model = GetModel();
  if (wxWindow* top = wxGetTopLevelParent(this)) {
    if (wxWindow* ok = top->FindWindow(ID_DIALOG_OK)) {
      // OK is disabled when the model reports all keys hidden. Without a model it stays enabled.
      ok->Enable(!(model && model->AreAllHidden()));
      ok->Refresh();
    }
  }
}

void QVUIBase::RefreshItemBitmap() {
  const ZQControlInfo* model = GetModel();
  if (!m_itemBitmapWindow || SuppressItemBitmap()) return;
  // A key with this flag keeps the transparent bitmap from BuildLabelRow, so its space in the row
  // remains but no picture is drawn.
  if (model && model->HasFlag(GetKey(), L"HideIcon")) return;
  m_itemBitmapWindow->SetBitmap(GetStateBitmap(m_itemBitmapWindow));
  m_itemBitmapWindow->Refresh();
}

wxStaticBoxSizer* QVUIBase::CreateStaticBoxSizer() {
  wxString title = GetControlLabel();
  const bool icons = HasStateIconFor();
  if (icons) {
    // The title is measured before the blanks are added. For a title 100 wide at normal scale, the
    // offset is 100 + 32 + 10 + 10 = 152; in summary mode or for the colour mode kind it is 110.
    const int w = GetTextExtent(title).x;
    const int x = (IsSummaryMode() || GetControlKind() == qvui::kKindColorMode) ? w : w + FromDIP(32) + FromDIP(10);
    m_lockOffset = x + FromDIP(10);
    title += "       ";
  }
  wxString shown = title;
  EscapeMnemonics(shown);
  m_stateBox = new wxStaticBox(this, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* sizer = new wxStaticBoxSizer(m_stateBox, wxVERTICAL);
  if (icons) {
    const bool set = false;
    // BuildLabelRow may have made the icons already, and those are reused so that a control does
    // not end up with two of a kind.
    if (!m_lockIcon)
      m_lockIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::LockImage(set, 0), qvui::LockImage(set, 1));
    if (GetHostKind() == kHostVKR) {
      m_showHideOffset = m_lockOffset + StateBitmap(qvui::LockImage(true, 0)).GetWidth() + FromDIP(4);
      if (!m_showHideIcon)
        m_showHideIcon =
            new CNBitmapCheckBox(this, wxID_ANY, qvui::ShowHideImage(true, 0), qvui::ShowHideImage(true, 1));
    }
    // Over the box's edge: drawn above it.
    m_lockIcon->Raise();
    if (m_showHideIcon) m_showHideIcon->Raise();
    Bind(wxEVT_SIZE, &QVUIBase::PlaceStateIcons, this);
  }
  return sizer;
}

void QVUIBase::PlaceStateIcons(wxSizeEvent& event) {
  // Skip lets the window's own size handling, including the layout of its sizer, still take place.
  event.Skip();
  // From the box's corner (an item picture may stand before it).
  const wxPoint at = m_stateBox ? m_stateBox->GetPosition() : wxPoint();
  // An offset below zero means no place was computed, and the icon stays where it is. An offset of
  // 152 puts the lock 156 from the box's left edge at normal scale.
  if (m_lockIcon && m_lockOffset >= 0) m_lockIcon->Move(at.x + m_lockOffset + FromDIP(4), at.y + FromDIP(2));
  if (m_showHideIcon && m_showHideOffset >= 0)
    m_showHideIcon->Move(at.x + m_showHideOffset + FromDIP(4), at.y + FromDIP(2));
}

// Brings the picture, lock and shown state up to date with the model. The lock and shown steps
// change the inner window under different hosts, so their order does not let one undo the other.
void QVUIBase::RefreshState() {
  RefreshItemBitmap();
  UpdateStateTip();
  UpdateShowHideTip();
}

void QVUIBase::ShowRefusal(const String& message) {
  // The flag is up while the message is being shown, so code that checks it can tell that a
  // refusal is already being reported.
  m_pending = true;
  ShowRangeMessage(this, RefusalCaption(), message);
  m_pending = false;
}

String QVUIBase::RefusalCaption() const {
  // The label the person sees beside the field (a page may have put its own
  // there), without its colon and mnemonic; else the control's own.
  if (m_labelWindow && m_labelWindow->IsShown()) {
    wxString shown = m_labelWindow->GetLabelText();
    // Trimming happens before the colon is looked for and again after it is removed, so "Width : "
    // comes out as "Width".
    shown.Trim().Trim(false);
    const wxString colon = Translate(":");
    if (!colon.empty() && shown.EndsWith(colon)) shown.RemoveLast(colon.length());
    shown.Trim();
    if (!shown.empty()) return String(shown);
  }
  return GetControlLabel();
}

void QVUIBase::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The state icons are buttons too and are sorted out first. Otherwise a click on the lock of the
  // pad cover's control would open the form instead of changing the lock.
  if (source && (source == m_lockIcon || source == m_showHideIcon)) {
    OnStateIconClicked(event);
    return;
  }
  // The pad cover's own button opens the pad-cover form.
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (model && s && model->GetPadCoverKey() == GetKey()) {
    s->OpenPadCoverEditor(GetParent());
    return;
  }
  // A button not handled here passes on to the next handler.
  event.Skip();
}

void QVUIBase::OnStateIconClicked(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  const ZQControlInfo* model = GetModel();
  if (source == m_lockIcon) {
    // The state is read once before the change, since both the focus move and the new value depend
    // on the old one. UpdateStateTip then reads it again from the key.
    const bool set = IsValueSet();
    if (set && m_inner && !IsRadioKindControl()) m_inner->SetFocus();
    SetValueSet(!set);
    UpdateStateTip();
    return;
  }
  if (source == m_showHideIcon) {
    const bool shown = IsKeyShown();
    QVUISession* s = GetSession();
    String booklet;
    // The extra step applies to a booklet workflow key while *ZQRIPBooklet is "False". Hiding asks
    // first and then locks that key; showing the control again unlocks it without asking.
    if (model && qvui::IsBookletWorkflowKey(GetHostKind(), GetKey()) &&
        model->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0 && booklet == L"False") {
      if (shown) {
        const int answer = qvos::ShowPrompt(
            Translate("Hiding this control will not allow users to create/edit Booklet workflow, Do you wish to "
                      "proceed with this action?"),
            Translate("Warning"), wxYES_NO | wxICON_WARNING, this);
        // Any answer but yes leaves before the lock or the shown state has changed, so the icon
        // still matches the key.
        if (answer != wxYES) return;
        // The session pointer needs no check of its own here: the model was reached through the
        // same session, so a model that is present means the session is too.
        s->States().LockKey(L"*ZQRIPBooklet", true);
      } else {
        s->States().LockKey(L"*ZQRIPBooklet", false);
      }
    }
    if (!shown && m_inner && !IsRadioKindControl()) m_inner->SetFocus();
    SetKeyShown(!shown);
    UpdateShowHideTip();
    return;
  }
  event.Skip();
}

// Walks up from the window to the nearest control that stands for a setting. A button in a keyless
// sub-panel yields the control around that panel; a keyless control whose direct parent is no
// control is returned itself. A null window, or none found up to the top-level window, gives null.
QVUIBase* FindOwningControl(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (auto* control = dynamic_cast<QVUIBase*>(w)) {
      // A sub-panel of a control belongs to the control around it.
      if (!control->GetKey().empty() || !dynamic_cast<QVUIBase*>(w->GetParent())) return control;
    }
    // The test comes after the cast, so the top-level window itself is still examined, but the
    // search does not go on into the window that owns the dialog.
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}
