#include "quillset/ui/controls/QVUIBase.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/dllapi1_1/Translate.h"
#include "quillset/dllapi1_1/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/Measure.h"

namespace {

wxBitmap StateBitmap(int image) {
  wxBitmap& b = GetBuiltinImages().GetBitmap(image);
  if (b.IsOk()) return b;
  wxBitmap blank(QVBuiltinImages::GetIconSize());
  return blank;
}

int NewId(QVUISession* session) {
  if (session && session->GetResourceManager()) return int(session->GetResourceManager()->NewControlID());
  return wxWindow::NewControlId();
}

}  // namespace

// ---- the two-state icon ---------------------------------------------------------

CNBitmapCheckBox::CNBitmapCheckBox(wxWindow* parent, int id, int firstImage, int secondImage)
    : CBmpButton(parent, id, StateBitmap(firstImage), StateBitmap(firstImage).GetSize()) {
  SetImages(firstImage, secondImage);
  Bind(wxEVT_PAINT, &CNBitmapCheckBox::OnPaintFocused, this);
  Bind(wxEVT_KEY_DOWN, &CNBitmapCheckBox::OnKeyDown, this);
  auto repaint = [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  };
  Bind(wxEVT_SET_FOCUS, repaint);
  Bind(wxEVT_KILL_FOCUS, repaint);
}

void CNBitmapCheckBox::OnPaintFocused(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxBitmap bitmap = GetCurrentBitmap();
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

ZQControlInfo* QVUIBase::GetModel() const {
  QVUISession* s = GetSession();
  return s ? s->GetControlInfo() : nullptr;
}

QVSessionFrame* QVUIBase::GetFrame() const {
  QVUISession* s = GetSession();
  return s ? s->GetMainUI() : nullptr;
}

int32_t QVUIBase::GetHostKind() const {
  QVUISession* s = GetSession();
  return s ? s->GetHostKind() : kHostOPDOther;
}

bool QVUIBase::Create(int instance, wxWindow* parent, const String& key, long style) {
  m_instance = instance;
  String label;
  QVUISession* s = GetSession();
  if (!s || s->GetKeyDisplayName(key, label) < 0 || label.empty()) label = Translate(key);
  return CreateWithLabel(instance, parent, key, label, style);
}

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

bool QVUIBase::CreatePlain(int instance, wxWindow* parent, int id, const String& name) {
  m_instance = instance;
  const bool ok = UIBase_X::Create(parent, name, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_mainSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(m_mainSizer);
  return ok;
}

bool QVUIBase::HasStateIconFor() const {
  QVUISession* s = GetSession();
  if (!s) return false;
  ZQControlInfo* model = s->GetControlInfo();
  const bool secondVP = s->GetUIManager() && s->GetUIManager()->IsVPVariant();
  return qvui::HasStateIcon(GetHostKind(), secondVP, GetKey(), model ? model->GetImageUnitKey() : String(),
                            m_noStateIcon);
}

bool QVUIBase::IsStateIconExempt() const {
  ZQControlInfo* model = GetModel();
  return model && qvui::IsStateIconExempt(GetHostKind(), GetKey(), *model);
}

void QVUIBase::BuildLabelRow(long style) {
  m_noStateIcon = (style & qvui::kStyleNoStateIconDW) != 0;
  if (!HasStateIconFor()) style &= ~long(qvui::kStyleStateIcons);
  const bool beside = (style & qvui::kStyleLabelBeside) != 0;
  if (style & qvui::kStyleNoLabel) return;
  String text = qvui::MakeLabelText(m_label, style, Translate(":"));
  wxString shown = text;
  EscapeMnemonics(shown);
  m_labelWindow = new wxStaticText(this, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  if (style & qvui::kStyleBoldLabel) {
    wxFont font = m_labelWindow->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_labelWindow->SetFont(font);
  }
  if (style & qvui::kStyleStateIcons) {
    bool set = false;
    m_lockIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::LockImage(set, 0), qvui::LockImage(set, 1));
    if (GetHostKind() == kHostVKR)
      m_showHideIcon = new CNBitmapCheckBox(this, wxID_ANY, qvui::ShowHideImage(true, 0), qvui::ShowHideImage(true, 1));
  }
  if (beside) {
    m_mainSizer->Add(m_labelWindow, 0, wxALIGN_CENTER_VERTICAL | ((style & qvui::kStyleBesideBottomBorder) ? wxBOTTOM : 0), 2);
    if (m_lockIcon) m_mainSizer->Add(m_lockIcon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    if (m_showHideIcon) m_mainSizer->Add(m_showHideIcon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    m_mainSizer->AddSpacer(4);
    return;
  }
  m_labelSizer = new wxBoxSizer(wxVERTICAL);
  const int flags = wxBOTTOM | ((style & qvui::kStyleAboveLeftBorder) ? wxLEFT : 0);
  if (m_lockIcon) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_labelWindow, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 4);
    row->Add(m_lockIcon, 0, wxTOP, 2);
    if (m_showHideIcon) row->Add(m_showHideIcon, 0, wxTOP | wxLEFT, 4);
    m_labelSizer->Add(row, 0, flags, 2);
  } else {
    m_labelSizer->Add(m_labelWindow, 0, flags, 2);
  }
  m_mainSizer->Add(m_labelSizer, 0, 0, 0);
}

void QVUIBase::AddWindow(wxWindow* window, int border) {
  wxSizer* target = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : m_mainSizer;
  if (target && window) target->Add(window, 0, wxBOTTOM, border);
}

void QVUIBase::AddSizer(wxSizer* sizer, int flags, int border) {
  wxSizer* target = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : m_mainSizer;
  if (target && sizer) target->Add(sizer, 0, flags, border);
}

bool QVUIBase::ApplyValueText(const String& value) {
  String text;
  const bool ok = ValueToDisplay(value, text);
  m_updating = true;
  SetValueText(text);
  m_updating = false;
  return ok;
}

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
  panel->m_instance = m_instance;
  panel->CreateButtonPanel(parent, id, label);
  return panel;
}

void QVUIBase::UpdateStateTip() {
  const int32_t host = GetHostKind();
  ZQControlInfo* model = GetModel();
  if (!model) return;
  if (host == kHostDriver || host == kHostDorAZ) {
    bool locked = false;
    if (model->IsLocked(GetKey(), locked) >= 0 && locked && m_inner) m_inner->Disable();
    return;
  }
  if (IsStateIconExempt() || !m_lockIcon) return;
  const bool set = IsValueSet();
  m_lockIcon->SetChecked(set);
  m_lockIcon->SetImages(qvui::LockImage(set, 0), qvui::LockImage(set, 1));
  m_lockIcon->SetToolTip(Translate(qvui::LockTip(host, set)));
}

void QVUIBase::UpdateShowHideTip() {
  if (GetHostKind() != kHostVKR || IsStateIconExempt()) return;
  const bool shown = IsKeyShown();
  if (m_inner) {
    m_inner->Enable(shown);
    RefreshButtonState();
    m_inner->Refresh();
  }
  if (!m_showHideIcon) return;
  m_showHideIcon->SetChecked(shown);
  m_showHideIcon->SetImages(qvui::ShowHideImage(shown, 0), qvui::ShowHideImage(shown, 1));
  m_showHideIcon->SetToolTip(Translate(qvui::ShowHideTip(shown)));
  // Only the OK of the dialog that holds this control: another dialog's OK
  // keeps the state its own dialog gave it.
  ZQControlInfo* model = GetModel();
  if (wxWindow* top = wxGetTopLevelParent(this)) {
    if (wxWindow* ok = top->FindWindow(5100)) {
      ok->Enable(!(model && model->AreAllHidden()));
      ok->Refresh();
    }
  }
}

void QVUIBase::RefreshState() {
  UpdateStateTip();
  UpdateShowHideTip();
}

void QVUIBase::ShowRangeError(const String& minimum, const String& maximum) {
  m_pending = true;
  ::ShowRangeError(this, Translate("Error"), minimum, maximum);
  m_pending = false;
}

void QVUIBase::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && (source == m_lockIcon || source == m_showHideIcon)) {
    OnStateIconClicked(event);
    return;
  }
  event.Skip();
}

void QVUIBase::OnStateIconClicked(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  ZQControlInfo* model = GetModel();
  if (source == m_lockIcon) {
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
    if (model && qvui::IsBookletWorkflowKey(GetHostKind(), GetKey()) &&
        model->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0 && booklet == L"False") {
      if (shown) {
        const int answer = qvos::ShowPrompt(
            Translate("Hiding this control will not allow users to create/edit Booklet workflow, Do you wish to "
                      "proceed with this action?"),
            Translate("Warning"), wxYES_NO | wxICON_WARNING, this);
        if (answer != wxYES) return;
        model->SetLocked(L"*ZQRIPBooklet", true);
      } else {
        model->SetLocked(L"*ZQRIPBooklet", false);
      }
    }
    (void)s;
    if (!shown && m_inner && !IsRadioKindControl()) m_inner->SetFocus();
    SetKeyShown(!shown);
    UpdateShowHideTip();
    return;
  }
  event.Skip();
}

QVUIBase* FindOwningControl(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (auto* control = dynamic_cast<QVUIBase*>(w)) {
      // A sub-panel of a control belongs to the control around it.
      if (!control->GetKey().empty() || !dynamic_cast<QVUIBase*>(w->GetParent())) return control;
    }
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}
