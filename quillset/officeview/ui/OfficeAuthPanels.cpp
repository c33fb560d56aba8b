/*
 * Builds the pages where a person signs in and fills in the accounting fields, and carries their
 * values to and from the presets model. The container shows either the user page alone or both
 * pages under a navigation bar whose buttons send radio events with a page id. On the user page,
 * Windows login, guest and an optional external choice exclude or imply one another; their
 * handlers call each other, set the model's mode, refill the fields and store at once. The
 * accounting page makes its controls from the model's entries and keeps them in a list, which is
 * later walked to check and store them.
 */
#include "quillset/officeview/ui/OfficeAuthPanels.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// The font comes from the parent, bold and 1.2 times as large: a parent font of 10 points gives a
// title of 12.
wxStaticText* Title(wxWindow* parent, const wxString& label) {
  wxStaticText* text = officeui::PlainText(parent, label);
  text->SetFont(parent->GetFont().Bold().Scaled(1.2f));
  return text;
}

// A null box is passed over, so the optional external box can be given without a test.
void SetValueSilently(DriverUICustomCheckBox* box, bool value) {
  if (box) box->SetValue(value);
}
// A missing box counts as not ticked. m_external stays null unless the model offers such an
// option, so its state is asked for through here.
bool Checked(const DriverUICustomCheckBox* box) { return box && box->GetValue(); }

// The check box handlers of the user page ignore their event, so other code can run them directly
// with this empty one.
wxCommandEvent NoEvent() { return wxCommandEvent(wxEVT_CHECKBOX); }
}  // namespace

// The header joins the caller's sizer, and the page owns the window, so the returned pointer must
// not be deleted. The height is fixed at 40 DIP; the width follows the page.
wxWindow* AddPageHeader(wxWindow* page, wxSizer* main, const wxString& title, bool withLine) {
  auto* header = new OfficeTextPanel(page, wxID_ANY, wxDefaultPosition, wxSize(-1, page->FromDIP(40)), officeui::kPanelStyle,
                                     "panel");
  officeui::SetColours(header, *wxWHITE);
  header->SetMinSize(wxSize(-1, page->FromDIP(40)));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(Title(header, title), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, page->FromDIP(20));
  header->SetSizer(sizer);
  main->Add(header, 0, wxEXPAND);
  if (withLine) main->Add(new DriverUIStaticLine(page, false), 0, wxEXPAND);
  return header;
}

OfficeDriverNavBar* AddNavigationHeader(wxWindow* container, wxSizer* main,
                                        const std::shared_ptr<OfficeDriverPresetsModel>& model) {
  auto* header = new wxPanel(container, wxID_ANY, wxDefaultPosition, wxSize(-1, container->FromDIP(40)), officeui::kPanelStyle,
                             "panel");
  // Coloured before the bar is made: the bar's constructor copies its parent's background, and the
  // bar hands that on to its buttons.
  officeui::SetColours(header, *wxWHITE);
  header->SetMinSize(wxSize(-1, container->FromDIP(40)));
  auto* bar = new OfficeDriverNavBar(header, model, wxID_ANY, wxDefaultPosition, wxDefaultSize, officeui::kPanelStyle, "panel");
  bar->SetSpacing(container->FromDIP(10));
  // With the header's own background as normal colour, the strip under a button that is neither
  // selected nor hovered cannot be seen.
  bar->SetNormalColour(header->GetBackgroundColour());
  bar->SetSelectedColour(wxColour(0, 116, 224));
  bar->SetHoverColour(wxColour(100, 100, 100));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(bar, 0, wxALIGN_BOTTOM | wxLEFT, container->FromDIP(10));
  header->SetSizer(sizer);
  main->Add(header, 0, wxEXPAND);
  main->Add(new DriverUIStaticLine(container, false), 0, wxEXPAND);
  return bar;
}

// ---- navigation bar -----------------------------------------------------------------------

OfficeDriverNavButton::OfficeDriverNavButton(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                             wxWindowID id, const wxString& label, const wxPoint& pos,
                                             const wxSize& size, long style)
    : OfficeRadioControl(parent, id, label, pos, size, style, "radioButton"), m_model(std::move(model)) {
  // The bar's buttons switch the view's pages: a reader hears them as its
  // tabs, the shown page's selected (not as the views' own buttons).
  qvui::SetReaderRole(this, qvui::ReaderRole::PageTab);
  qvui::ReaderState tab;
  tab.selectable = true;
  qvui::SetReaderState(this, tab);
  m_normalFont = GetFont().Scaled(1.2f);
  m_selectedFont = GetFont().Bold().Scaled(1.2f);
  // The window keeps the bold font although an unselected label is painted in the normal one. The
  // best size below is measured with the window's font, so a button has room for its bold label
  // from the start and need not grow when it is selected.
  SetFont(m_selectedFont);
  // A size given by the caller is left alone; only the default size is replaced by the measured
  // one.
  if (size == wxDefaultSize) {
    SetMinSize(DoGetBestSize());
    SetSize(GetMinSize());
  }
  Bind(wxEVT_PAINT, &OfficeDriverNavButton::OnPaint, this);
}

// The label plus 20 DIP, but at least 75 DIP wide and always 30 high. At 96 DPI a label of 100
// pixels gives 120 x 30, one of 40 gives 75 x 30.
wxSize OfficeDriverNavButton::DoGetBestSize() const {
  return wxSize(std::max(FromDIP(75), GetTextExtent(GetLabelText()).x + FromDIP(20)), FromDIP(30));
}

OfficeDriverNavButton::~OfficeDriverNavButton() = default;

// Selection wins over hovering, so the shown page's button does not change its strip under the
// pointer. The result refers to a member and is valid as long as the button.
const wxColour& OfficeDriverNavButton::BarColour(bool hovered) const {
  if (GetValue()) return m_selected;
  return hovered ? m_hover : m_normal;
}

// Paints the whole button: background, strip along the bottom, label, then the focus frame.
void OfficeDriverNavButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize area = dc.GetSize();
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  // Measured with the window's bold font in both states. The label's left edge therefore stays put
  // when the selection changes.
  const int labelWidth = GetTextExtent(GetLabelText()).x;
  const wxColour& bar = BarColour(IsPointerOver());
  dc.SetBrush(wxBrush(bar));
  dc.SetPen(wxPen(bar, 1));
  dc.DrawRectangle(0, area.y - FromDIP(5), area.x, FromDIP(5));
  dc.SetFont(GetValue() ? m_selectedFont : m_normalFont);
  dc.SetTextForeground(GetForegroundColour());
  // The centring is done by the rectangle's left edge, so the text itself is aligned left: a
  // button 120 wide with a label of 100 starts it at x = 10.
  dc.DrawLabel(GetLabelText(), wxRect((GetSize().x - labelWidth) / 2, 0, area.x, area.y),
               wxALIGN_LEFT | wxALIGN_TOP);
  if (HasFocus()) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(120, 120, 120), 1, wxPENSTYLE_DOT));
    // The frame ends above the strip: in a button 30 high at 96 DPI it covers rows 1 to 23, and
    // the strip starts at 25.
    dc.DrawRectangle(1, 1, area.x - 2, area.y - FromDIP(5) - 2);
  }
}

OfficeDriverNavBar::OfficeDriverNavBar(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_model(std::move(model)) {
  officeui::SetColours(this, parent->GetBackgroundColour());
  qvui::SetReaderRole(this, qvui::ReaderRole::PageTabList);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(m_row, 0);
  SetSizer(column);
  // Radio events are command events and rise from a button to its parent, so one binding here
  // serves the buttons added later too.
  Bind(wxEVT_RADIOBUTTON, &OfficeDriverNavBar::OnButtonSelected, this);
}

OfficeDriverNavBar::~OfficeDriverNavBar() = default;

// Like the two setters below, this passes the colour to the present buttons and keeps it for those
// AddButton makes later, so it may be called before or after them.
void OfficeDriverNavBar::SetNormalColour(const wxColour& c) {
  m_normal = c;
  for (OfficeDriverNavButton* b : m_buttons) b->SetNormalColour(c);
}
void OfficeDriverNavBar::SetSelectedColour(const wxColour& c) {
  m_selected = c;
  for (OfficeDriverNavButton* b : m_buttons) b->SetSelectedColour(c);
}
void OfficeDriverNavBar::SetHoverColour(const wxColour& c) {
  m_hover = c;
  for (OfficeDriverNavButton* b : m_buttons) b->SetHoverColour(c);
}

// The first button opens the radio group and the later ones join it, so one at a time is selected.
// The buttons stay in the order they were added, which OnSwitch relies on when it takes the last
// one. The bar owns the returned button.
OfficeDriverNavButton* OfficeDriverNavBar::AddButton(const wxString& label, int pageId) {
  const bool first = m_buttons.empty();
  auto* button = new OfficeDriverNavButton(this, m_model, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                           first ? wxRB_GROUP : 0);
  officeui::SetColours(button, GetBackgroundColour());
  // One button is selected from the start; the container matches this by leaving its first page
  // shown and hiding the second.
  if (first) button->SetValue(true);
  m_row->Add(button, 0);
  m_row->AddSpacer(m_spacing);
  button->SetPageId(pageId);
  button->SetNormalColour(m_normal);
  button->SetSelectedColour(m_selected);
  button->SetHoverColour(m_hover);
  m_buttons.push_back(button);
  // The bar is laid out and fitted again for each new button, so that it grows to hold it.
  Layout();
  Fit();
  return button;
}

// Two buttons change when the selection moves, the old and the new, so the whole row is repainted.
// Skipping lets the event travel on to other handlers.
void OfficeDriverNavBar::OnButtonSelected(wxCommandEvent& event) {
  for (OfficeDriverNavButton* b : m_buttons) b->Refresh();
  event.Skip();
}

// ---- texts -------------------------------------------------------------------------------------

namespace officeui {

// Chooses the text after a check. The guest test comes first, so a guest gets the "no privileges"
// text even with validated false, as OnAuthenticate passes it. After a successful check, level 1
// lists black and white printing, level 2 adds colour, and another level, such as 0 or 3, gives
// the same text as a guest.
String AuthenticationMessage(bool guest, bool validated, int32_t level) {
  const String none =
      Translate(L"Validation successful!\nHowever, you do not have any Tolva printing privileges. Please check with "
                L"your admin.");
  if (guest) return none;
  if (!validated) return Translate(L"Sorry! The username or password was incorrect. Please check and try again.");
  if (level == 1) return Translate(L"Validation successful!\nYour printing privileges are:\n") + Translate(L"B&W printing\n");
  if (level == 2)
    return Translate(L"Validation successful!\nYour printing privileges are:\n") + Translate(L"B&W printing\n") +
           Translate(L"Color printing\n");
  return none;
}

// A limit of 8 gives "8 numeric allowed." for style 32 and "8 chars allowed." for the others,
// before translation. Only the first %d is replaced; a translation without one is shown without
// the number.
String MakeLimitHint(uint32_t limit, long filterStyle) {
  const String format = Translate(filterStyle == 32 ? L"%d numeric allowed." : L"%d chars allowed.");
  // The number goes in without printf: a translation keeps its own text.
  wxString hint = format;
  hint.Replace(L"%d", wxString::Format("%u", limit), false);
  return hint;
}

}  // namespace officeui

// ---- user authentication ---------------------------------------------------------------------

OfficeDriverUserAuthPanel::OfficeDriverUserAuthPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                                     bool showHeader, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style, const wxString& name)
    : m_model(std::move(model)) {
  // The window is created here, not by the base's default constructor. m_model is set by then, and
  // Create reads it for labels, limits and the external section.
  Create(parent, showHeader, id, pos, size, style, name);
}

OfficeDriverUserAuthPanel::~OfficeDriverUserAuthPanel() = default;

bool OfficeDriverUserAuthPanel::Create(wxWindow* parent, bool showHeader, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, *wxWHITE);
  const int m = FromDIP(20);
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  auto* main = new wxBoxSizer(wxVERTICAL);
  // The container passes false when its navigation bar already names the page; m_header then keeps
  // its initial value.
  if (showHeader) m_header = AddPageHeader(this, main, Translate(L"User Authentication"));
  main->AddSpacer(m);
  wxStaticText* instruction = officeui::PlainText(this, wxEmptyString);
  instruction->SetFont(GetFont().Scaled(1.2f));
  const String text = Translate(
      L"Please choose Windows login if you are already logged on or type in your domain\\username and password or "
      L"select I'm a Guest.");
  HardBreakWrapper wrapper;
  // The font has to be set before this, because the measurer works on the instruction's window.
  // The width is 600 + 80 - 40 = 640 pixels at 96 DPI. The result holds its line breaks, so the
  // text does not wrap anew when the page is resized.
  wrapper.WrapText(OfficeWindowMeasurer(*instruction), text, 3 * FromDIP(200) + 4 * m - 2 * m);
  instruction->SetLabelText(wrapper.GetWrappedText());
  main->Add(instruction, 0, wxLEFT | wxRIGHT, m);
  m_windows = new DriverUICustomCheckBox(this, wxID_ANY, Translate(L"Use Windows Login"), resources);
  main->Add(m_windows, 0, wxLEFT | wxTOP, m);

  String userLabel, passwordLabel;
  if (m_model) m_model->GetUserAuthLabels(userLabel, passwordLabel);
  // Without a model both limits stay 0, which SetMaxLength takes as no limit.
  uint32_t userLimit = 0, passwordLimit = 0;
  if (m_model) m_model->GetUserAuthMaxLengths(userLimit, passwordLimit);
  auto* block = new wxBoxSizer(wxVERTICAL);
  // Adds one icon, label and text field to the block, and returns the field with its icon's width.
  // The width is needed for the indent: with an icon of 16 pixels at 96 DPI the label and the
  // field both start at 16 + 5 = 21. The fields are created in the order of the calls, which is
  // also the Tab order.
  auto field = [&](const wchar_t* icon, const String& label, const char* window, long extra, uint32_t limit) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap& picture = officeui::GetScaledBitmap(resources, icon, this);
    row->Add(new wxStaticBitmap(this, wxID_ANY, picture, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(officeui::PlainText(this, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
    block->Add(row, 0, wxTOP, m);
    block->AddSpacer(FromDIP(5));
    auto* control = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(300), -1), extra,
                                   wxDefaultValidator, window);
    control->SetMaxLength(limit);
    // The visible label is a separate window, so the field gets its name for a screen reader here.
    qvui::SetReaderName(control, label);
    qvpaint::KeepThemeField(control);
    control->SetToolTip(wxString::Format("%u ", limit) + Translate(L"chars allowed."));
    block->Add(control, 0, wxLEFT, picture.GetWidth() + FromDIP(5));
    return std::make_pair(control, picture.GetWidth());
  };
  m_user = field(L"Username.png", userLabel, "Username", 0, userLimit).first;
  const auto password = field(L"password.png", passwordLabel, "Password", wxTE_PASSWORD, passwordLimit);
  m_password = password.first;
  block->AddSpacer(m);
  m_authenticate = new wxButton(this, wxID_ANY, Translate(L"Authenticate"), wxDefaultPosition,
                                wxSize(FromDIP(100), -1), 0, wxDefaultValidator, "button");
  // The button is indented by the password icon's width, so that it lines up with the field above
  // it.
  block->Add(m_authenticate, 0, wxLEFT, password.second + FromDIP(5));
  main->Add(block, 0, wxLEFT, FromDIP(40));
  main->AddSpacer(m);
  main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxLEFT, m);
  m_guest = new DriverUICustomCheckBox(this, wxID_ANY, Translate(L"I'm a Guest"), resources);
  main->Add(m_guest, 0, wxLEFT | wxTOP, m);
  std::pair<String, std::vector<OfficeSettingEntry>> external;
  // The external box exists only if the model gives a section with at least one entry, and only
  // the first entry is used. Otherwise m_external stays null, which the handlers below allow for.
  if (m_model && m_model->GetThirdPartyAuthSection(external) && !external.second.empty()) {
    main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxLEFT | wxTOP, m);
    main->Add(Title(this, external.first), 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, m);
    const OfficeSettingEntry& option = external.second.front();
    m_external = new DriverUICustomCheckBox(this, wxID_ANY, option.label, resources);
    // Only the exact text "True" ticks the box.
    m_external->SetValue(PresetControlSettings::IsTrueText(option.value) && option.value == L"True");
    main->Add(m_external, 0, wxLEFT, FromDIP(40));
    m_external->Bind(wxEVT_CHECKBOX, &OfficeDriverUserAuthPanel::OnExternalAuthOption, this);
  }
  SetSizer(main);
  m_windows->Bind(wxEVT_CHECKBOX, &OfficeDriverUserAuthPanel::OnWindowsLogin, this);
  m_guest->Bind(wxEVT_CHECKBOX, &OfficeDriverUserAuthPanel::OnGuest, this);
  m_authenticate->Bind(wxEVT_BUTTON, &OfficeDriverUserAuthPanel::OnAuthenticate, this);
  return true;
}

// Shows the credentials the model holds for the given mode. The marker for "no value" appears as
// an empty field, and ChangeValue raises no text event. The handlers call this before
// StoreCredentials, which reads the fields back.
void OfficeDriverUserAuthPanel::Fill(int32_t mode) {
  String name, password;
  if (m_model) m_model->GetUserAuthCredentials(mode, name, password);
  m_user->ChangeValue(IsEmptyString(name) ? String() : name);
  m_password->ChangeValue(IsEmptyString(password) ? String() : password);
  password.clear();
}

// Authenticate is enabled only with a server connection, without the external option, and not
// under Windows login with a locked password field. It reads whether m_password is enabled, so
// callers set the fields first. For example, Windows login without the special algorithm locks the
// password, and the button goes grey with a tooltip giving the reason.
void OfficeDriverUserAuthPanel::UpdateButton() {
  // Stays false without a model, so the button is then disabled.
  bool connected = false;
  if (m_model) m_model->HasServerConnection(connected);
  // Under Windows login the logged-on user is checked when the job prints;
  // only a password the person can type (the special algorithm) is checked
  // here.
  const bool windows = Checked(m_windows) && !m_password->IsEnabled();
  m_authenticate->Enable(connected && !Checked(m_external) && !windows);
  if (windows)
    m_authenticate->SetToolTip(Translate(L"The logged-on user is checked when the job prints."));
  else
    m_authenticate->UnsetToolTip();
}

// Brings the page to the model's mode, once: a later call returns at m_loaded and leaves alone
// what the person has typed since.
void OfficeDriverUserAuthPanel::LoadState() {
  if (m_loaded || !m_model) return;
  m_loaded = true;
  wxCommandEvent none = NoEvent();
  switch (m_model->GetUserAuthMode()) {
    case kUserAuthWindows:
      // The box is set and its handler then called directly, so a restored mode passes through the
      // same steps as a click: fields locked, filled and stored.
      m_windows->SetValue(true);
      OnWindowsLogin(none);
      break;
    case kUserAuthGuest:
      m_guest->SetValue(true);
      // Guest with the external option goes through that option's handler. It runs OnGuest itself
      // and then unlocks the two boxes OnGuest alone would leave as they are or lock.
      if (Checked(m_external))
        OnExternalAuthOption(none);
      else
        OnGuest(none);
      break;
    default:
      Fill(kUserAuthName);
      m_user->Enable();
      m_password->Enable();
      break;
  }
  UpdateButton();
}

// Takes the values from the fields as they stand, so they must be filled or typed before. Without
// an external box an empty text is passed for it. It returns true on every path; the container
// only combines it with the accounting result.
bool OfficeDriverUserAuthPanel::StoreCredentials() {
  if (!m_model) return true;
  String name = m_user->GetValue(), password = m_password->GetValue();
  const String external = m_external ? PresetControlSettings::BoolText(m_external->GetValue()) : String();
  m_model->ApplyUserAuth(name, password, external);
  password.clear();
  return true;
}

// Runs on a click, and is called by LoadState, OnGuest and OnExternalAuthOption after they have
// ticked the box. The box's present state decides which way the page is switched.
void OfficeDriverUserAuthPanel::OnWindowsLogin(wxCommandEvent&) {
  if (!m_model) return;
  if (m_windows->GetValue()) {
    m_user->Disable();
    // The name comes from the login, so its field is locked; the password can be typed only where
    // the model uses the special algorithm. UpdateButton tells the two cases apart by this state.
    m_password->Enable(m_model->UsesSpecialAlgorithm());
    m_guest->Disable();
    m_model->SetUserAuthMode(kUserAuthWindows);
    Fill(kUserAuthWindows);
    // The external option leaves both Windows and guest open to a click while guest is ticked.
    // Choosing Windows then has to clear the other two, or two modes would show at once.
    if (m_external) {
      SetValueSilently(m_external, false);
      SetValueSilently(m_guest, false);
    }
  } else {
    m_user->Enable();
    m_password->Enable();
    m_guest->Enable();
    // The name stays in its field for the person to edit, but the password filled in for Windows
    // login is not carried over to the typed name.
    m_password->ChangeValue(wxEmptyString);
    m_model->SetUserAuthMode(kUserAuthName);
  }
  UpdateButton();
  StoreCredentials();
}

// Guest locks both fields and the Windows box; leaving it opens them again. The mode is set in
// each branch before the credentials are stored at the end.
void OfficeDriverUserAuthPanel::OnGuest(wxCommandEvent&) {
  if (!m_model) return;
  if (m_guest->GetValue()) {
    m_user->Disable();
    m_password->Disable();
    m_windows->Disable();
    m_model->SetUserAuthMode(kUserAuthGuest);
    Fill(kUserAuthGuest);
    SetValueSilently(m_windows, false);
  } else {
    m_user->Enable();
    m_password->Enable();
    m_windows->Enable();
    // While the external option is ticked, leaving guest means leaving that option as well, and
    // the page falls back to Windows login. The fields were unlocked just above, so OnWindowsLogin
    // has the last word and locks what it must. Without the option the page goes back to name and
    // password.
    if (Checked(m_external)) {
      SetValueSilently(m_external, false);
      m_windows->SetValue(true);
      wxCommandEvent none = NoEvent();
      OnWindowsLogin(none);
    } else {
      m_model->SetUserAuthMode(kUserAuthName);
    }
  }
  StoreCredentials();
}

// Ticking the external option implies guest; unticking it leads to Windows login, not to name and
// password.
void OfficeDriverUserAuthPanel::OnExternalAuthOption(wxCommandEvent&) {
  wxCommandEvent none = NoEvent();
  if (Checked(m_external)) {
    m_guest->SetValue(true);
    OnGuest(none);
    // OnGuest has just locked the Windows box, and an earlier Windows login may have locked the
    // guest box. Both are opened, so the person can leave the option through either of them.
    m_guest->Enable();
    m_windows->Enable();
  } else {
    m_windows->SetValue(true);
    OnWindowsLogin(none);
  }
  // OnGuest does not update the button, so without this call Authenticate could stay enabled under
  // the external option.
  UpdateButton();
}

// Answers guest and plain Windows login with a message alone; only a password the person could
// type is sent to the model.
void OfficeDriverUserAuthPanel::OnAuthenticate(wxCommandEvent&) {
  if (!m_model) return;
  if (m_model->GetUserAuthMode() == kUserAuthGuest) {
    qvos::ShowPrompt(officeui::AuthenticationMessage(true, false, 0), officeui::kMessageCaption, wxOK | wxCENTRE);
    return;
  }
  String password = m_password->GetValue();
  // The same condition greys the button in UpdateButton; here it is tested against the model's
  // mode rather than the check box.
  if (m_model->GetUserAuthMode() == kUserAuthWindows && !m_password->IsEnabled()) {
    // The placeholder is no password the person typed: nothing is checked
    // and nothing is said to be wrong.
    password.clear();
    qvos::ShowPrompt(Translate(L"The logged-on user is checked when the job prints."), officeui::kMessageCaption,
                     wxOK | wxCENTRE);
    return;
  }
  int32_t level = 0;
  const bool validated = m_model->ValidateUser(m_user->GetValue(), password, level);
  password.clear();
  qvos::ShowPrompt(officeui::AuthenticationMessage(false, validated, level), officeui::kMessageCaption, wxOK | wxCENTRE);
  // The credentials are stored whether or not the check succeeded.
  StoreCredentials();
}

// ---- accounting ------------------------------------------------------------------------------

OfficeDriverOEMAuthPanel::OfficeDriverOEMAuthPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                                   const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, id, pos, size, style, name);
}

OfficeDriverOEMAuthPanel::~OfficeDriverOEMAuthPanel() = default;

// Builds the groups of job fields first and the job tracking section below them. Either part may
// be missing, and the line between them is drawn only when both are there.
bool OfficeDriverOEMAuthPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style, const wxString& name) {
  if (!(style & (wxHSCROLL | wxVSCROLL))) style |= wxHSCROLL | wxVSCROLL;
  if (!wxScrolledWindow::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, *wxWHITE);
  const int m = FromDIP(20);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(m);
  bool groups = false;
  CreateAccountingGroups(column, groups);
  auto* section = new wxBoxSizer(wxVERTICAL);
  // The section adds to its sizer only after its entries have been found. When it returns false
  // the sizer is still empty and belongs to no other sizer, so it is deleted here.
  if (CreateJobTrackingSection(section)) {
    if (groups) {
      column->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxLEFT, m);
      column->AddSpacer(m);
    }
    column->Add(section, 0, wxEXPAND);
  } else {
    delete section;
  }
  column->AddSpacer(m);
  SetSizer(column);
  SetScrollRate(0, 10);
  // The horizontal bar is never shown, in keeping with the horizontal scroll step of 0 above.
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  return true;
}

// Makes one titled block per group, with a line before each but the first. When the model gives no
// groups it returns early and leaves shown untouched, so the caller has to start it at false.
void OfficeDriverOEMAuthPanel::CreateAccountingGroups(wxSizer* column, bool& shown) {
  OfficeSettingGroups groups;
  if (!m_model || !m_model->GetJobInformationGroups(groups)) return;
  const int m = FromDIP(20);
  bool first = true;
  for (const auto& group : groups) {
    if (!first) {
      column->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxLEFT, m);
      column->AddSpacer(m);
    }
    first = false;
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(Title(this, group.first), 0);
    inner->AddSpacer(FromDIP(10));
    for (const OfficeSettingEntry& field : group.second) {
      if (field.kind == kSettingEntryCheckBox)
        AddCheckField(this, inner, field);
      else if (field.kind == kSettingEntryTextBox)
        AddTextField(this, inner, field);
      else
        continue;
      inner->AddSpacer(m);
    }
    column->Add(inner, 0, wxLEFT, m);
  }
  shown = !groups.empty();
}

// Uses m_model without a test: its caller returns early when there is none.
void OfficeDriverOEMAuthPanel::AddTextField(wxWindow* parent, wxSizer* column, const OfficeSettingEntry& field) {
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmap& icon = officeui::GetScaledBitmap(resources, field.iconName, parent);
  row->Add(new wxStaticBitmap(parent, wxID_ANY, icon, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
           wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(20));
  row->Add(officeui::PlainText(parent, field.label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
  column->Add(row, 0);
  column->AddSpacer(FromDIP(5));
  const long style = m_model->IsPasswordKey(field.key) ? wxTE_PASSWORD : 0;
  auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(300, 25)), style,
                              wxDefaultValidator, "text");
  qvui::SetReaderName(text, field.label);
  qvpaint::KeepThemeField(text);
  // SetValidator keeps a clone, so the one the model made is deleted here.
  if (wxValidator* validator = m_model->MakeTextValidator(field.key)) {
    text->SetValidator(*validator);
    delete validator;
  }
  // If the model sets no limit it stays 0, and SetMaxLength then does not restrict the field.
  uint32_t limit = 0;
  m_model->GetMaxLength(field.key, limit);
  text->SetMaxLength(limit);
  text->SetToolTip(officeui::MakeLimitHint(limit, m_model->GetValidatorStyle(field.key)));
  // The no-value marker shows as an empty field and stays when it is left so.
  text->ChangeValue(IsEmptyString(field.value) ? String() : field.value);
  // Remembers which fields began without a value. ValidateAndStoreFields looks the key up here to
  // write the marker back instead of a plain empty text.
  if (IsEmptyString(field.value)) m_unset.push_back(field.key);
  column->Add(text, 0, wxLEFT, icon.GetWidth() + FromDIP(20) + FromDIP(5));
  // The number tells which class the window has, 4 for a text field and 2 for a check box.
  // ValidateAndStoreFields casts by it without a check, so it must match the control.
  m_fields.emplace_back(field.key, 4, text);
}

void OfficeDriverOEMAuthPanel::AddCheckField(wxWindow* parent, wxSizer* column, const OfficeSettingEntry& field) {
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (!field.iconName.empty()) {
    row->Add(new wxStaticBitmap(parent, wxID_ANY, officeui::GetScaledBitmap(resources, field.iconName, parent),
                                wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
             0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(FromDIP(10));
  }
  auto* box = new DriverUICustomCheckBox(parent, wxID_ANY, field.label, resources);
  box->SetValue(field.value == L"True");
  row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
  column->Add(row, 0, wxLEFT, FromDIP(20));
  // The entry belongs to a list that ends with CreateAccountingGroups, while the click comes
  // later, so the handler holds a copy.
  const OfficeSettingEntry copy = field;
  box->Bind(wxEVT_CHECKBOX, [this, box, copy](wxCommandEvent&) {
    OfficeChangedSettings further;
    // The change is offered to the model at the click, not when the page is stored. If the model
    // refuses it, the box is turned back to its former state.
    if (!m_model->ChangeSetting(copy.key, PresetControlSettings::BoolText(box->GetValue()), further))
      box->SetValue(!box->GetValue());
  });
  m_fields.emplace_back(field.key, 2, box);
}

// Needs the display, show-last and account entries; if one is missing it returns false before
// making a window. The choices are built only when there are exactly two; otherwise m_radios stays
// empty and m_showLast null, which the methods below test for.
bool OfficeDriverOEMAuthPanel::CreateJobTrackingSection(wxSizer* column) {
  if (!m_model || !m_model->GetJobTrackingEntry(m_displayField) || !m_model->GetAccountShowLastEntry(m_showLastField) ||
      !m_model->GetAccountSettingEntry(m_accountField, m_accountOptions))
    return false;
  const int m = FromDIP(20);
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  String title;
  m_model->GetAccountingTitle(title);
  column->Add(Title(this, title), 0, wxLEFT, m);
  column->AddSpacer(m);
  m_display = new DriverUICustomCheckBox(this, wxID_ANY, m_displayField.label, resources);
  m_display->Bind(wxEVT_CHECKBOX, &OfficeDriverOEMAuthPanel::OnDisplayJobTracking, this);
  column->Add(m_display, 0, wxLEFT, FromDIP(40));
  column->AddSpacer(m);
  if (m_accountOptions.size() == 2) {
    auto* first = new wxRadioButton(this, wxID_ANY, m_accountOptions[0].value, wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP, wxDefaultValidator, "radioButton");
    // The option's value is the visible label, while its key is what gets compared and stored.
    m_radios.emplace_back(m_accountOptions[0].key, first);
    column->Add(first, 0, wxLEFT, FromDIP(60));
    column->AddSpacer(m);
    // The show-last box belongs to the first choice: it is indented beneath it and can be used
    // only while that choice is selected.
    m_showLast = new DriverUICustomCheckBox(this, wxID_ANY, m_showLastField.label, resources);
    column->Add(m_showLast, 0, wxLEFT, FromDIP(80));
    column->AddSpacer(m);
    auto* second = new wxRadioButton(this, wxID_ANY, m_accountOptions[1].value, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "radioButton");
    m_radios.emplace_back(m_accountOptions[1].key, second);
    column->Add(second, 0, wxLEFT, FromDIP(60));
    first->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateJobTrackingState(); });
    second->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      // Taking the second choice clears the first one's extra box, so that a tick is not stored
      // along with a choice it does not belong to.
      if (m_showLast) m_showLast->SetValue(false);
      UpdateJobTrackingState();
    });
  }
  RestoreJobTrackingValues();
  return true;
}

// Matches the account against the keys of the choices, not their labels.
void OfficeDriverOEMAuthPanel::SetTrackingValues(const String& showLast, const String& account) {
  if (m_showLast) m_showLast->SetValue(showLast == L"True");
  for (auto& r : m_radios)
    if (r.first == account) r.second->SetValue(true);
  // A value naming neither choice clears both.
  bool any = false;
  for (auto& r : m_radios) any = any || r.first == account;
  if (!any)
    for (auto& r : m_radios) r.second->SetValue(false);
}

// Goes back to the values read when the section was built. The states are updated last, because
// they depend on what has just been ticked.
void OfficeDriverOEMAuthPanel::RestoreJobTrackingValues() {
  if (m_display) m_display->SetValue(m_displayField.value == L"True");
  SetTrackingValues(m_showLastField.value, m_accountField.value);
  UpdateJobTrackingState();
}

// Uses the entries' default texts, not their values, and leaves the display box alone. It does not
// enable or disable anything; the caller does that next.
void OfficeDriverOEMAuthPanel::ResetJobTrackingDefaults() {
  SetTrackingValues(m_showLastField.defaultText, m_accountField.defaultText);
}

// With display off, the choices and the show-last box are locked. With display on, the choices
// open, and show-last opens only if the first choice is selected: for the second choice it is
// enabled by the general step and locked again by the last one.
void OfficeDriverOEMAuthPanel::UpdateJobTrackingState() {
  if (!m_display) return;
  m_display->Enable(true);
  const bool on = m_display->GetValue();
  if (m_showLast) m_showLast->Enable(on);
  for (auto& r : m_radios) r.second->Enable(on);
  if (on && m_showLast) m_showLast->Enable(!m_radios.empty() && m_radios.front().second->GetValue());
}

void OfficeDriverOEMAuthPanel::OnDisplayJobTracking(wxCommandEvent&) {
  // Turning the display off puts the dependent values back to their defaults, and these are then
  // what StoreJobTracking reads from the locked controls.
  if (!m_display->GetValue()) ResetJobTrackingDefaults();
  UpdateJobTrackingState();
}

// Refreshes the check boxes alone from the model; text fields keep what they show. Controls are
// found by key, the search ends at the first match, and the cast passes over one that is not a
// check box.
void OfficeDriverOEMAuthPanel::LoadValues() {
  OfficeSettingGroups groups;
  if (!m_model || !m_model->GetJobInformationGroups(groups)) return;
  for (const auto& group : groups)
    for (const OfficeSettingEntry& field : group.second) {
      if (field.kind != kSettingEntryCheckBox) continue;
      for (const auto& control : m_fields)
        if (std::get<0>(control) == field.key) {
          if (auto* box = dynamic_cast<DriverUICustomCheckBox*>(std::get<2>(control)))
            box->SetValue(field.value == L"True");
          break;
        }
    }
}

// The tracking values are stored before the fields are checked, so they are kept even when a field
// is then refused. The refusal still makes the result false.
bool OfficeDriverOEMAuthPanel::ValidateAndStore() {
  const bool tracking = StoreJobTracking();
  return ValidateAndStoreFields() && tracking;
}

bool OfficeDriverOEMAuthPanel::StoreJobTracking() {
  if (!m_model) return true;
  OfficeChangedSettings values;
  if (m_display) values[m_displayField.key] = PresetControlSettings::BoolText(m_display->GetValue());
  // With neither choice selected the account key is left out, so no value is sent for it.
  for (auto& r : m_radios)
    if (r.second->GetValue()) values[m_accountField.key] = r.first;
  if (m_showLast) values[m_showLastField.key] = PresetControlSettings::BoolText(m_showLast->GetValue());
  if (!values.empty()) m_model->ApplyAccountingValues(values);
  return true;
}

// Works in two passes: the values are first collected and checked, and only then handed to the
// model. A refused password in the last field thus keeps this method from storing the earlier
// ones.
bool OfficeDriverOEMAuthPanel::ValidateAndStoreFields() {
  if (!m_model) return true;
  KeyValuePairList values;
  for (const auto& control : m_fields) {
    const String& key = std::get<0>(control);
    if (std::get<1>(control) == 2) {
      values.push_back(StringPair(key, PresetControlSettings::BoolText(static_cast<DriverUICustomCheckBox*>(std::get<2>(control))->GetValue())));
      continue;
    }
    auto* text = static_cast<wxTextCtrl*>(std::get<2>(control));
    String message;
    // Each text field goes through this check with its key. On a refusal the message is shown, the
    // field is emptied and the method ends.
    if (!OfficeDriverPresetsModel::CheckDocumentServerPassword(key, text->GetValue(), message)) {
      qvos::ShowPrompt(message, officeui::kMessageCaption, wxOK | wxICON_ERROR, this);
      text->ChangeValue(wxEmptyString);
      return false;
    }
    // A field that began without a value and is still empty gives the marker back. If "12" was
    // typed, "12" is stored; if a field had a value and was cleared, the plain empty text is
    // stored.
    const bool unset = std::find(m_unset.begin(), m_unset.end(), key) != m_unset.end();
    values.push_back(StringPair(key, text->GetValue().empty() && unset ? MakeEmptyString() : String(text->GetValue())));
  }
  for (const StringPair& v : values) {
    OfficeChangedSettings further;
    m_model->ChangeSetting(v.key, v.value, further);
  }
  return true;
}

// ---- the container -----------------------------------------------------------------------------

OfficeDriverUserOEMAuthPanel::OfficeDriverUserOEMAuthPanel(wxWindow* parent,
                                                           std::shared_ptr<OfficeDriverPresetsModel> model,
                                                           wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                           long style, const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, id, pos, size, style, name);
}

OfficeDriverUserOEMAuthPanel::~OfficeDriverUserOEMAuthPanel() = default;

// With accounting there are two pages under a bar, with ids 1 and 2 that OnSwitch compares;
// without it the user page stands alone and shows its own header. m_bar and m_accounting are set
// only in the first case.
bool OfficeDriverUserOEMAuthPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                          long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, officeui::PageBackground());
  auto* main = new wxBoxSizer(wxVERTICAL);
  if (m_model && m_model->IsAccountingAvailable()) {
    m_bar = AddNavigationHeader(this, main, m_model);
    m_bar->AddButton(Translate(L"User Authentication"), 1);
    m_user = new OfficeDriverUserAuthPanel(this, m_model, false, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           officeui::kPanelStyle, "OfficeDriverUserAuthPanel");
    main->Add(m_user, 1, wxEXPAND);
    m_bar->AddButton(Translate(L"Accounting"), 2);
    m_accounting = new OfficeDriverOEMAuthPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                officeui::kPanelStyle, "OfficeDriverOEMAuthPanel");
    main->Add(m_accounting, 1, wxEXPAND);
    // Hidden to match the bar, whose first button starts selected.
    m_accounting->Hide();
    // wxWidgets calls the handler bound last first, so OnSwitch runs before the bar's own
    // OnButtonSelected, and that one runs only if OnSwitch skips the event.
    m_bar->Bind(wxEVT_RADIOBUTTON, &OfficeDriverUserOEMAuthPanel::OnSwitch, this);
  } else {
    m_user = new OfficeDriverUserAuthPanel(this, m_model, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           officeui::kPanelStyle, "OfficeDriverUserAuthPanel");
    main->Add(m_user, 1, wxEXPAND);
  }
  SetSizer(main);
  return true;
}

// Leaving the accounting page for the user page checks and stores it first; the other way no check
// is made. An event from something other than a navigation button gives page -1 and changes
// nothing.
void OfficeDriverUserOEMAuthPanel::OnSwitch(wxCommandEvent& event) {
  auto* button = dynamic_cast<OfficeDriverNavButton*>(event.GetEventObject());
  const int page = button ? button->GetPageId() : -1;
  if (page == 1 && m_accounting && m_accounting->IsShown()) {
    // The accounting button is the last one added, so back() finds it. A page added after it would
    // break this.
    OfficeDriverNavButton* accounting = m_bar->GetButtons().back();
    accounting->Refresh();
    if (!m_accounting->ValidateAndStore()) {
      // By now the clicked button is already selected, so the selection is put back to accounting.
      // The event is not skipped, so the bar's handler does not run, and the buttons are repainted
      // here instead.
      accounting->SetValue(true);
      m_bar->Refresh();
      for (OfficeDriverNavButton* b : m_bar->GetButtons()) b->Refresh();
      return;
    }
  }
  if (page == 1 || page == 2) {
    m_user->Show(page == 1);
    if (m_accounting) m_accounting->Show(page == 2);
    Layout();
  }
  event.Skip();
}

// The user page loads only the first time, whereas the accounting check boxes are read again at
// each call.
void OfficeDriverUserOEMAuthPanel::LoadValues() {
  m_user->LoadState();
  if (m_accounting) m_accounting->LoadValues();
}

// Both results are taken before they are combined, so neither page keeps the other from being
// stored.
bool OfficeDriverUserOEMAuthPanel::ValidateAndStore() {
  const bool user = m_user->StoreCredentials();
  const bool accounting = m_accounting ? m_accounting->ValidateAndStore() : true;
  return user && accounting;
}
