#include "quillset/uibase/controls/SpinBase.h"

#include <algorithm>
#include <cmath>

#include <gdk/gdk.h>

#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/tooltip.h>

#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/NumberText.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/ScreenPicture.h"

namespace {

const wxString kArrows = L"CNSpinCompositeBase arrows";

// The parts answer for the composite when asked which control they belong to;
// their best sizes are the kept ones (made in two steps, see KeptSize).
class SpinPartText : public KeptSize<wxTextCtrl> {
 public:
  wxWindow* GetMainWindowOfCompositeControl() override { return GetParent(); }
};

// The arrows step the value; they never take the focus from the text field.
class SpinPartButton : public KeptSize<wxSpinButton> {
 public:
  bool AcceptsFocus() const override { return false; }
  wxWindow* GetMainWindowOfCompositeControl() override { return GetParent(); }
};

}  // namespace

CNSpinCompositeBase::CNSpinCompositeBase() {
  Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& event) {
    ForgetSharedDefaults();
    ForgetMeasuredTexts();
    ForgetKeptBestSizes();
    event.Skip();
  });
}

wxVisualAttributes CNSpinCompositeBase::GetDefaultAttributes() const {
  return SharedDefaults(this, "CNSpinCompositeBase", [this] { return wxControl::GetDefaultAttributes(); });
}

CNSpinCompositeBase::~CNSpinCompositeBase() = default;

bool CNSpinCompositeBase::CreateComposite(wxWindow* parent, int id, const wxString& text, const wxPoint& pos,
                                          const wxSize& size, long style, const wxString& name) {
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL | (style & ~wxBORDER_MASK),
                         wxDefaultValidator, name))
    return false;
  auto* field = new SpinPartText;
  field->Create(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  m_text = field;
  m_text->SetMinSize(wxSize(FromDIP(48), -1));
  // The text field's keys reach this window first (the composite forwards them).
  m_arrowKeys = (style & wxSP_ARROW_KEYS) != 0;
  Bind(wxEVT_KEY_DOWN, &CNSpinCompositeBase::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CNSpinCompositeBase::OnTypedChar, this);
  Bind(wxEVT_SIZE, &CNSpinCompositeBase::OnSize, this);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_text, 1, wxEXPAND);
  SetSizer(sizer);
  // In a window on screen, a page built but not shown (the summary builds
  // them all) makes its arrows when it first shows. A window not on screen
  // yet shows with all its controls: they are made at once, and the first
  // in its place measures what the others keep room for.
  m_arrowsSize = KeptPartSize(*this, kArrows);
  const wxWindow* top = wxGetTopLevelParent(this);
  if (m_arrowsSize.IsFullySpecified() && top && top->IsShown()) {
    sizer->Add(m_arrowsSize.x, m_arrowsSize.y, 0, wxEXPAND);
    m_roomKept = true;
    WhenFirstMapped(*this, [this] { MakeArrows(); });
  } else {
    MakeArrows();
  }
  SetInitialSize(size);
  return true;
}

void CNSpinCompositeBase::MakeArrows() {
  if (m_button) return;
  auto* arrows = new SpinPartButton;
  arrows->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  arrows->SetCanFocus(false);
  // The field says the value; the arrows' own number means nothing.
  qvui::MarkRedundantPart(arrows);
  m_button = arrows;
  // The button only reports clicks; the value lives here.
  m_button->SetRange(-1000000, 1000000);
  m_button->SetValue(0);
  m_button->Bind(wxEVT_SPIN_UP, &CNSpinCompositeBase::OnButtonArrow, this);
  m_button->Bind(wxEVT_SPIN_DOWN, &CNSpinCompositeBase::OnButtonArrow, this);
  // What the composite handed its parts before this one was made.
  if (!IsThisEnabled()) m_button->Enable(false);
  if (UseBackgroundColour()) m_button->SetBackgroundColour(GetBackgroundColour());
  if (UseForegroundColour()) m_button->SetForegroundColour(GetForegroundColour());
  if (wxToolTip* tip = GetToolTip()) m_button->SetToolTip(tip->GetTip());
  const wxSize best = m_button->GetBestSize();
  wxSizer* sizer = GetSizer();
  if (m_roomKept) sizer->Remove(1);
  if (!m_arrowsSize.IsFullySpecified()) KeepPartSize(*this, kArrows, best);
  sizer->Add(m_button, 0, wxEXPAND);
  const bool moved = m_roomKept && best != m_arrowsSize;
  m_roomKept = false;
  m_arrowsSize = best;
  if (moved) {
    // Made under another font than the room kept for it.
    InvalidateBestSize();
    if (GetParent()) GetParent()->Layout();
  }
  Layout();
}

wxSpinButton* CNSpinCompositeBase::GetSpinButton() const {
  const_cast<CNSpinCompositeBase*>(this)->MakeArrows();
  return m_button;
}

wxSize CNSpinCompositeBase::GetArrowsBestSize() const { return m_button ? m_button->GetBestSize() : m_arrowsSize; }

wxWindowList CNSpinCompositeBase::GetCompositeWindowParts() const {
  wxWindowList parts;
  parts.push_back(m_text);
  if (m_button) parts.push_back(m_button);
  return parts;
}

wxSize CNSpinCompositeBase::DoGetBestSize() const {
  if (!m_text) return wxControl::DoGetBestSize();
  wxSize t = m_text->GetBestSize(), b = GetArrowsBestSize();
  return wxSize(t.x + b.x, std::max(t.y, b.y));
}

void CNSpinCompositeBase::OnSize(wxSizeEvent& event) {
  Layout();
  event.Skip();
}

namespace {

double Pow10(unsigned digits) { return std::pow(10.0, double(digits)); }

}  // namespace

int64_t CNSpinCompositeBase::ToScaled(double value) const { return int64_t(std::llround(value * Pow10(m_digits))); }

wxString CNSpinCompositeBase::FormatValue(double value) const {
  // With the locale's decimal point, as the owners show their numbers.
  return qvnum::FormatNumber(ToScaled(value), m_digits, qvnum::LocaleDecimalPoint());
}

bool CNSpinCompositeBase::ReadShownValue(double& value) const {
  // As the field is read when it is left: either separator, a sign, more
  // decimals than it shows.
  constexpr unsigned kFiner = 6;
  int64_t scaled = 0;
  if (!m_text || !qvnum::ReadScaled(m_text->GetValue(), m_digits + kFiner, scaled)) return false;
  value = double(scaled) / Pow10(m_digits + kFiner);
  return true;
}

double CNSpinCompositeBase::GetDoubleValue() const {
  double v = 0;
  if (ReadShownValue(v)) return std::max(m_min, std::min(v, m_max));
  return m_value;
}

void CNSpinCompositeBase::DoSetValue(double value) {
  m_value = std::max(m_min, std::min(value, m_max));
  if (m_text) m_text->ChangeValue(FormatValue(m_value));
}

void CNSpinCompositeBase::SetDoubleRange(double min, double max) {
  m_min = min;
  m_max = max;
  m_value = std::max(m_min, std::min(m_value, m_max));
}

void CNSpinCompositeBase::SetValue(const wxString& text) {
  if (m_text) m_text->SetValue(text);
  double v = 0;
  if (ReadShownValue(v)) m_value = std::max(m_min, std::min(v, m_max));
}

void CNSpinCompositeBase::Spin(bool up) {
  // The step goes through the arrow button when it is made (and on to this
  // control), as a click does.
  wxWindow* from = m_button ? static_cast<wxWindow*>(m_button) : this;
  wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  event.SetEventObject(from);
  event.SetPosition(m_button ? m_button->GetValue() : 0);
  m_stepping = true;
  from->GetEventHandler()->ProcessEvent(event);
  m_stepping = false;
  if (!event.IsAllowed()) return;
  // From the number the field shows (what was typed, not the value last
  // set), to the next number of its grid: 1,5 goes up to 1.6.
  int64_t stepped = 0;
  const int64_t step = std::max<int64_t>(1, ToScaled(m_increment));
  if (!qvnum::StepNumber(m_text->GetValue(), m_digits, step, up, ToScaled(m_min), ToScaled(m_max), stepped) &&
      !qvnum::StepNumber(FormatValue(m_value), m_digits, step, up, ToScaled(m_min), ToScaled(m_max), stepped))
    return;
  m_value = double(stepped) / Pow10(m_digits);
  m_text->SetValue(FormatValue(m_value));
  // The next digit typed goes after the stepped value.
  m_text->SetInsertionPointEnd();
}

void CNSpinCompositeBase::OnButtonArrow(wxSpinEvent& event) {
  if (m_stepping) {
    event.Skip();  // our own step: let it reach the control
    return;
  }
  // A click on the native button: step through the one path above.
  m_button->SetValue(0);
  Spin(event.GetEventType() == wxEVT_SPIN_UP);
}

namespace {

// The character a key types, or WXK_NONE for editing keys and shortcuts
// (Backspace, Tab, Ctrl+V), which are the field's own.
wxChar TypedCharacter(const wxKeyEvent& event) {
  const wxChar typed = event.GetUnicodeKey();
  if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE || event.HasModifiers()) return WXK_NONE;
  return typed;
}

// The character a pressed key types: the key-down event names the key's
// unshifted character ("=" for "+"), so a shifted key is looked up in the
// keyboard's map. WXK_NONE when it types none or cannot be told.
wxChar CharacterOfKeyDown(const wxKeyEvent& event) {
  if (!event.ShiftDown()) return TypedCharacter(event);
  if (event.HasModifiers()) return WXK_NONE;
  GdkKeymap* map = gdk_keymap_get_for_display(gdk_display_get_default());
  guint keyval = 0;
  if (!map || !gdk_keymap_translate_keyboard_state(map, event.GetRawKeyFlags(), GDK_SHIFT_MASK, 0, &keyval, nullptr,
                                                  nullptr, nullptr))
    return WXK_NONE;
  const gunichar typed = gdk_keyval_to_unicode(keyval);
  return typed < WXK_SPACE || typed == WXK_DELETE ? wxChar(WXK_NONE) : wxChar(typed);
}

}  // namespace

bool CNSpinCompositeBase::WouldAccept(wxChar typed) const {
  long from = 0, to = 0;
  m_text->GetSelection(&from, &to);
  wxString text = m_text->GetValue();
  from = std::max(0L, std::min(from, long(text.length())));
  to = std::max(from, std::min(to, long(text.length())));
  text.replace(std::size_t(from), std::size_t(to - from), wxString(typed));
  return AcceptsTypedText(text);
}

void CNSpinCompositeBase::OnKeyDown(wxKeyEvent& event) {
  if (m_arrowKeys) {
    switch (event.GetKeyCode()) {
      case WXK_UP:
      case WXK_NUMPAD_UP: Spin(true); return;
      case WXK_DOWN:
      case WXK_NUMPAD_DOWN: Spin(false); return;
      default: break;
    }
  }
  // A character the field refuses goes no further than here: the native
  // field would drop its selection first, so the text and its selection
  // stay as they were only when the key never reaches it.
  const wxChar typed = CharacterOfKeyDown(event);
  if (typed != WXK_NONE && !WouldAccept(typed)) return;
  event.Skip();
}

void CNSpinCompositeBase::OnTypedChar(wxKeyEvent& event) {
  const wxChar typed = TypedCharacter(event);
  if (typed == WXK_NONE || WouldAccept(typed)) event.Skip();
}

void CNSpinCompositeBase::DoEnable(bool enable) {
  wxNavigationEnabled<wxCompositeWindow<wxControl>>::DoEnable(enable);
  if (enable) RenewTabStops(this);
}

bool CNSpinCompositeBase::Enable(bool enable) {
  bool changed = wxControl::Enable(enable);
  if (m_text) m_text->Enable(enable);
  if (m_button) m_button->Enable(enable);
  return changed;
}
