/*
 * Draws three binding pictures below a booklet type list and turns pointer and keyboard input into
 * changes of the booklet control m_pMaker. Rectangles are computed from the type list's place in
 * unscrolled page coordinates, and the page and the child window laid over the pictures both paint
 * through DrawBindings. That child window passes mouse events on to the page, and its keys end in
 * the same ChooseBinding as a click. A choice is written into the booklet control's own list,
 * committed and then read back from there, so the page stores no chosen binding itself. The type
 * list must exist before rectangles mean anything.
 */
#include "quillset/ui/bookletmaker/BmTypePage.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/bookletmaker/BmTypePageRules.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The booklet control's binding names, by picture index.
const wchar_t* const kTypePageBindings[] = {L"Left Binding", L"Top Binding", L"Right Binding"};

wxFont TypePageFont(int points) {
  return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
}

// The window over the painted pictures that takes the keyboard focus: it
// paints the page's pictures where they lie, hands the pointer's events to
// the page in the page's coordinates, and moves and chooses by keys.
class BmBindingStrip : public wxWindow, public qvui::ReaderRows {
 public:
  // Starts at one pixel; PlaceStrip later gives the strip its real size and its origin.
  BmBindingStrip(BmTypeGroupControl* page)
      : wxWindow(page, wxID_ANY, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE, "bindingPictures"), m_page(page) {
    // A reader reads the pictures as the list's rows, by their names.
    qvui::SetReaderRows(this, this);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &BmBindingStrip::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &BmBindingStrip::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &BmBindingStrip::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &BmBindingStrip::OnFocus, this);
    Bind(wxEVT_MOTION, &BmBindingStrip::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &BmBindingStrip::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &BmBindingStrip::OnMouse, this);
    // A press only takes the focus and is not handed to the page, which acts on the release.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      e.Skip();
      SetFocus();
    });
  }
  // The strip is its own row source, so it withdraws itself before it goes.
  ~BmBindingStrip() override { qvui::SetReaderRows(this, nullptr); }
  bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
  bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }
  // Where the strip lies on the page, unscrolled.
  wxPoint origin;

  int ReaderRowCount() const override { return int(m_page->GetBindingNames().size()); }
  wxString ReaderRowText(int row) const override { return m_page->GetBindingNames().at(std::size_t(row)); }
  qvui::ReaderState ReaderRowState(int row) const override {
    qvui::ReaderState state;
    state.selectable = true;
    state.selected = row == m_page->GetBindingSelection();
    return state;
  }
  // The picture with its name below it.
  wxRect ReaderRowRect(int row) const override {
    // Takes the page rectangle, adds the name's height, shifts it into the strip and clips it to
    // the visible part. A row wholly outside gives an empty rectangle, the others screen
    // coordinates.
    wxRect r = m_page->GetBindingRect(row);
    r.height += 3 + GetCharHeight() + 2;
    r.Offset(-origin.x, -origin.y);
    r.Intersect(wxRect(GetClientSize()));
    return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
  }
  // The rows told again once the chosen binding is another.
  void TellSelection() {
    // m_told starts at -1, the same value as no binding, so nothing is told until a binding is
    // first chosen.
    const int now = m_page->GetBindingSelection();
    if (now == m_told) return;
    m_told = now;
    qvui::ReaderRowsChanged(this);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_page->GetBackgroundColour()));
    dc.Clear();
    // DrawBindings works in page coordinates. Moving the device origin back by the strip's origin
    // puts a picture at page x 58 at x 0 of a strip whose origin is 58.
    dc.SetDeviceOrigin(-origin.x, -origin.y);
    dc.SetTextForeground(*wxBLACK);
    m_page->DrawBindings(dc);
  }
  void OnKey(wxKeyEvent& e) {
    if (e.HasAnyModifiers()) {
      e.Skip();
      return;
    }
    switch (e.GetKeyCode()) {
      // The arrows may ask for -1 or 3 at the ends; MoveKeyBinding clamps them to 0 and 2, so the
      // mark stops there and does not wrap round.
      case WXK_LEFT:
      case WXK_NUMPAD_LEFT: m_page->MoveKeyBinding(m_page->GetKeyBinding() - 1); break;
      case WXK_RIGHT:
      case WXK_NUMPAD_RIGHT: m_page->MoveKeyBinding(m_page->GetKeyBinding() + 1); break;
      case WXK_HOME:
      case WXK_NUMPAD_HOME: m_page->MoveKeyBinding(0); break;
      case WXK_END:
      case WXK_NUMPAD_END: m_page->MoveKeyBinding(2); break;
      case WXK_SPACE:
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: m_page->ChooseBinding(m_page->GetKeyBinding()); break;
      default: e.Skip(); return;
    }
  }
  void OnFocus(wxFocusEvent& e) {
    e.Skip();
    // On arrival the mark goes to the chosen binding, or to the first picture without one. Gain
    // and loss both repaint, since the mark is drawn only while the strip has the focus.
    if (e.GetEventType() == wxEVT_SET_FOCUS) {
      const int selected = m_page->GetBindingSelection();
      m_page->MoveKeyBinding(selected >= 0 ? selected : 0);
    }
    Refresh();
  }
  void OnMouse(wxMouseEvent& e) {
    // Mouse events do not climb to the parent by themselves, so a copy is sent. With the strip at
    // (58, 200), a pointer at (5, 5) reaches the page as (63, 205), which the page's handlers then
    // correct for scrolling.
    wxMouseEvent copy(e);
    copy.SetPosition(e.GetPosition() + GetPosition());
    copy.SetEventObject(m_page);
    m_page->GetEventHandler()->ProcessEvent(copy);
    e.Skip();
  }
  BmTypeGroupControl* m_page;
  int m_told = -1;
};

}  // namespace

// Loads group 0 at once because BuildPage reserves room by the first picture's size. The names are
// pushed in picture index order, which DrawBindings and the strip's rows rely on.
BmTypeGroupControl::BmTypeGroupControl(int instance, wxWindow* parent, const String& title)
    : BmGroupControlBase(instance, parent, title, *wxWHITE) {
  m_strPageTitle = Translate("Welcome to the Booklet Maker");
  for (const char* name : {"Left", "Top", "Right"}) m_arrBindingNames.push_back(String(Translate(name)));
  LoadPictures(0);
  Bind(wxEVT_LEFT_UP, &BmTypeGroupControl::OnLeftUp, this);
  Bind(wxEVT_LEAVE_WINDOW, &BmTypeGroupControl::OnMouseLeave, this);
}

BmTypeGroupControl::~BmTypeGroupControl() = default;

void BmTypeGroupControl::LoadPictures(int group) {
  // Does nothing when the wanted group is already loaded, so RefreshPictures can call this on each
  // change. Group 1, for example, loads pictures 12, 17 and 22.
  if (group == m_iGroup && m_aPictures.size() == 3) return;
  m_iGroup = group;
  m_aPictures.clear();
  for (int binding = 0; binding < 3; ++binding) {
    // Its table size in window pixels, drawn at the window's content scale.
    m_aPictures.push_back(QVBuiltinImages::BitmapForWindow(
        QVBuiltinImages::GetPngBundle(bmrules::BindingPictureNumber(group, binding)), this));
  }
}

void BmTypeGroupControl::BuildPage(int instance) {
  BmGroupControlBase::BuildPage(instance);
  // The welcome in place of the band's title.
  ShowHeading(m_strPageTitle, TypePageFont(12), wxColour(0, 0, 255), 16);
  wxBoxSizer* main = GetMainSizer();
  main->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  main->AddSpacer(FromDIP(40));
  m_pIntro = MakeKept<wxStaticText>(this, wxID_ANY,
                              Translate("This wizard will guide you in creating and defining the properties of \n"
                                        "the type of book of your choice. Please select the book type and\n"
                                        "binding edge and click \"Next >\""));
  m_pIntro->SetFont(TypePageFont(10));
  main->Add(m_pIntro, 0, wxEXPAND | wxLEFT, FromDIP(52));
  main->AddSpacer(FromDIP(40));
  main->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Booklet Type") + Translate(":")), 0, wxLEFT, FromDIP(58));
  main->AddSpacer(FromDIP(4));
  wxArrayString types;
  // Without a booklet control the list starts empty; ShowMakerTypes fills it once there is one.
  if (m_pMaker && m_pMaker->GetTypeChoice()) types = m_pMaker->GetTypeChoice()->GetStrings();
  m_pTypeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, types);
  m_pTypeChoice->SetName("bookletType");
  qvui::ReportFocusAsOwn(m_pTypeChoice);
  qvui::SetReaderName(m_pTypeChoice, Translate("Booklet Type"));
  // The cover box exists only below V4. Elsewhere m_pCoverCheck stays null, which is why its users
  // test it first.
  if (IsBookletV4()) {
    main->Add(m_pTypeChoice, 0, wxLEFT, FromDIP(58));
  } else {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pTypeChoice, 0);
    m_pCoverCheck = MakeKept<wxCheckBox>(this, wxID_ANY, Translate("Cover"));
    row->Add(m_pCoverCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
    main->Add(row, 0, wxLEFT, FromDIP(58));
  }
  main->AddSpacer(FromDIP(20));
  auto* binding = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Binding") + Translate(":"));
  main->Add(binding, 0, wxLEFT, FromDIP(58));
  // Room for the painted pictures and their names below the list.
  const wxSize picture = m_aPictures.empty() || !m_aPictures[0].IsOk() ? wxSize() : m_aPictures[0].GetLogicalSize();
  // GetBindingRect puts the pictures FromDIP(40) below the type list, and the spacer and the label
  // already use part of that. With no scaling and a label 15 high, 40 - 20 - 15 leaves 5; a taller
  // label must not make it negative.
  const int below = FromDIP(40) - FromDIP(20) - binding->GetBestSize().y;
  // The pictures are painted, not sizer items, so this spacer alone makes the layout count them.
  // Pictures 100 wide give, unscaled, 58 + 3 * 140 = 478.
  main->Add(FromDIP(58) + 3 * (picture.x + 40), std::max(0, below) + picture.y + 20 + GetCharHeight() + FromDIP(20));
  // After the type list (and the cover box) in the Tab order.
  m_pStrip = new BmBindingStrip(this);
  m_pStrip->SetToolTip(Translate("Binding"));
  qvui::SetReaderName(m_pStrip, Translate("Binding"), qvui::ReaderRole::List);
  // Waits until the size event is fully handled, so that the strip is placed by the type list's
  // new position and not its old one.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    CallAfter([this] { PlaceStrip(); });
  });
  RefreshAllControls();
  // RefreshAllControls returns early without a booklet control, so the strip is placed here as
  // well.
  PlaceStrip();
}

const std::vector<String>& BmTypeGroupControl::GetBindingNames() const { return m_arrBindingNames; }

void BmTypeGroupControl::PlaceStrip() {
  auto* strip = static_cast<BmBindingStrip*>(m_pStrip);
  if (!strip || !m_pTypeChoice) return;
  // The first and last rectangles span the middle one too. The added height takes in the names
  // below.
  wxRect all = GetBindingRect(0);
  all.Union(GetBindingRect(2));
  all.height += 3 + GetCharHeight() + 2;
  // The origin stays unscrolled for drawing, while the window itself is placed at the scrolled
  // position. Mixing the two would shift the pictures on a scrolled page.
  strip->origin = all.GetPosition();
  const wxRect onPage(CalcScrolledPosition(all.GetPosition()), all.GetSize());
  if (strip->GetRect() != onPage) strip->SetSize(onPage);
  strip->TellSelection();
  strip->Refresh();
}

bool BmTypeGroupControl::HasBindingFocus() const { return m_pStrip && wxWindow::FindFocus() == m_pStrip; }

void BmTypeGroupControl::MoveKeyBinding(int index) {
  // Moves only the keyboard's mark; the booklet control is not touched until ChooseBinding.
  index = std::clamp(index, 0, 2);
  if (index == m_iKeyBinding) return;
  const int old = m_iKeyBinding;
  m_iKeyBinding = index;
  RefreshBinding(old);
  RefreshBinding(index);
}

void BmTypeGroupControl::RefreshAllControls() {
  if (!m_pMaker) return;
  // The control must load its value first, since the list and the pictures are both read from it.
  m_pMaker->LoadValue();
  ShowMakerTypes();
  RefreshPictures();
}

void BmTypeGroupControl::ShowMakerTypes() {
  // The page's list is the booklet control's: its types, and a value the
  // printer does not list while the job holds one.
  wxChoice* types = m_pMaker ? m_pMaker->GetTypeChoice() : nullptr;
  if (!m_pTypeChoice || !types) return;
  // Set drops the list's selection, so the strings come first and the selection is copied
  // afterwards. Equal strings are left alone.
  if (m_pTypeChoice->GetStrings() != types->GetStrings()) m_pTypeChoice->Set(types->GetStrings());
  m_pTypeChoice->SetSelection(types->GetSelection());
}

void BmTypeGroupControl::RefreshPictures() {
  if (!m_pMaker) return;
  // The value's picture index picks the group. Index 4 is type group 1 and gives group 2 whatever
  // the cover, while type group 0 below V4 also depends on the cover switch.
  const int index = bmctl::PictureIndexOfValue(m_pMaker->CurrentValue());
  LoadPictures(bmrules::TypePictureGroup(index, IsBookletV4(), m_pMaker->IsCoverEnabled()));
  if (m_pCoverCheck) {
    const bool saddle = m_pMaker->IsSaddle();
    if (m_pCoverCheck->IsShown() != saddle) {
      m_pCoverCheck->Show(saddle);
      Layout();
    }
    m_pCoverCheck->SetValue(m_pMaker->IsCoverEnabled());
  }
  // Placed last, because other pictures or a new layout may have changed the rectangles.
  PlaceStrip();
  Refresh();
}

// Matches by translated text, because a position in the control's list need not equal the picture
// index. If the list held only top and left in that order, position 0 would give 1. Returns -1
// without a control, a selection or a matching text.
int BmTypeGroupControl::GetBindingSelection() const {
  wxChoice* choice = m_pMaker ? m_pMaker->GetBindingChoice() : nullptr;
  if (!choice || choice->GetSelection() == wxNOT_FOUND) return -1;
  const wxString shown = choice->GetStringSelection();
  for (int i = 0; i < 3; ++i)
    if (Translate(kTypePageBindings[i]) == shown) return i;
  return -1;
}

bool BmTypeGroupControl::SelectMakerBinding(int index) {
  wxChoice* choice = m_pMaker ? m_pMaker->GetBindingChoice() : nullptr;
  if (!choice || index < 0 || index > 2) return false;
  // The way back from picture index to list position. A binding the control does not list at
  // present is refused here, before anything is written.
  const int position = choice->FindString(Translate(kTypePageBindings[index]));
  if (position == wxNOT_FOUND) return false;
  m_pMaker->SetBindingSelection(position);
  return true;
}

// ---- the binding pictures ----------------------------------------------------

wxRect BmTypeGroupControl::GetBindingRect(int index) const {
  if (!m_pTypeChoice) return wxRect();
  const wxSize picture = m_aPictures.empty() || !m_aPictures[0].IsOk() ? wxSize() : m_aPictures[0].GetLogicalSize();
  // A child window's position moves with scrolling, so it is turned back into page coordinates
  // before the rule places the pictures below it.
  const wxRect list(CalcUnscrolledPosition(m_pTypeChoice->GetPosition()), m_pTypeChoice->GetSize());
  return bmrules::BindingRect(index, list.x, list.y + list.height, picture, FromDIP(40));
}

int BmTypeGroupControl::HitTestBinding(const wxPoint& point) const {
  std::vector<wxRect> rects;
  // The rectangles go in by picture index, so the position of the one hit is the binding itself.
  for (int i = 0; i < 3; ++i) rects.push_back(GetBindingRect(i));
  return bmrules::HitTestRects(rects, point);
}

// The caller must have prepared the device context for page coordinates. Each picture sits 10
// inside a rectangle 20 larger than it, and its name is centred below: a name 30 wide under a
// rectangle of 120 starts 45 in.
void BmTypeGroupControl::DrawBindings(wxDC& dc) {
  dc.SetFont(GetFont());
  dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
  const int selected = GetBindingSelection();
  for (int n = 0; n < 3; ++n) {
    const wxRect r = GetBindingRect(n);
    wxColour fill(192, 192, 192);
    switch (bmrules::BindingFillFor(n, selected, m_iHovered)) {
      case bmrules::BindingFill::Selected: fill = wxColour(135, 172, 220); break;
      case bmrules::BindingFill::Hovered: fill = wxColour(128, 128, 128); break;
      case bmrules::BindingFill::Plain: break;
    }
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(r, 6);
    if (std::size_t(n) < m_aPictures.size() && m_aPictures[std::size_t(n)].IsOk())
      dc.DrawBitmap(m_aPictures[std::size_t(n)], r.x + 10, r.y + 10, true);
    if (std::size_t(n) < m_arrBindingNames.size()) {
      const wxString& name = m_arrBindingNames[std::size_t(n)];
      const int width = dc.GetTextExtent(name).x;
      dc.DrawText(name, r.x + (r.width - width) / 2, r.y + r.height + 3);
    }
  }
  // The keyboard's mark, inside the rectangle it stands on.
  if (HasBindingFocus()) {
    wxRect r = GetBindingRect(m_iKeyBinding);
    r.Deflate(3);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawRoundedRectangle(r, 4);
  }
}

void BmTypeGroupControl::RefreshBinding(int index) {
  // Callers pass -1 for no picture, so an index out of range is ignored.
  if (index < 0 || index > 2) return;
  wxRect r = GetBindingRect(index);
  r.height += 3 + GetCharHeight() + 4;
  r.Inflate(2);
  r.SetPosition(CalcScrolledPosition(r.GetPosition()));
  RefreshRect(r, true);
  // The strip covers the page here and is not repainted with it, so the same area is marked again
  // in the strip's own coordinates.
  if (m_pStrip) {
    r.Offset(-m_pStrip->GetPosition().x, -m_pStrip->GetPosition().y);
    m_pStrip->RefreshRect(r, false);
    static_cast<BmBindingStrip*>(m_pStrip)->TellSelection();
  }
}

void BmTypeGroupControl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Applies the scroll offset, which lets DrawBindings use unscrolled rectangles.
  DoPrepareDC(dc);
  dc.SetTextForeground(*wxBLACK);
  DrawBindings(dc);
}

// ---- input ------------------------------------------------------------------------

void BmTypeGroupControl::OnMouseMotion(wxMouseEvent& event) {
  BmGroupControlBase::OnMouseMotion(event);
  const int n = HitTestBinding(CalcUnscrolledPosition(event.GetPosition()));
  if (n == m_iHovered || n == GetBindingSelection()) return;
  const int old = m_iHovered;
  m_iHovered = -1;
  // These calls only mark areas for a later repaint, so the new fill is picked after m_iHovered
  // has been set below.
  RefreshBinding(old);
  RefreshBinding(n);
  m_iHovered = n;
}

void BmTypeGroupControl::OnMouseLeave(wxMouseEvent& event) {
  event.Skip();
  const int old = m_iHovered;
  m_iHovered = -1;
  RefreshBinding(old);
}

void BmTypeGroupControl::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  const int n = HitTestBinding(CalcUnscrolledPosition(event.GetPosition()));
  // A release counts only over the picture that motion has marked as hovered. The mark is cleared
  // before choosing, so a refused picture goes back to the plain fill.
  if (n == -1 || n != m_iHovered) return;
  m_iHovered = -1;
  ChooseBinding(n);
}

bool BmTypeGroupControl::ChooseBinding(int n) {
  const int previous = GetBindingSelection();
  if (n < 0 || n > 2 || n == previous || !m_pMaker) {
    RefreshBinding(n);
    return false;
  }
  // The commit runs only when the control lists the binding, and the follow-up only when the
  // commit succeeds.
  const bool taken = SelectMakerBinding(n) && CommitControl(m_pMaker);
  if (taken) OnBookletTypeChanged(m_pMaker, true);
  // A refused binding is back in the booklet control; either way both
  // rectangles show the control's binding.
  RefreshBinding(previous);
  RefreshBinding(n);
  return taken;
}

void BmTypeGroupControl::OnCommand(wxCommandEvent& event) {
  // The page's own list and box are handled here and go no further; the other commands go to the
  // base.
  if (m_pTypeChoice && event.GetEventObject() == m_pTypeChoice && event.GetEventType() == wxEVT_CHOICE) {
    OnTypeChoice(event);
    return;
  }
  if (m_pCoverCheck && event.GetEventObject() == m_pCoverCheck && event.GetEventType() == wxEVT_CHECKBOX) {
    OnCoverCheck(event);
    return;
  }
  BmGroupControlBase::OnCommand(event);
}

void BmTypeGroupControl::OnTypeChoice(wxCommandEvent&) {
  wxChoice* types = m_pMaker ? m_pMaker->GetTypeChoice() : nullptr;
  if (!types) return;
  // Positions can be copied directly because ShowMakerTypes keeps both lists the same. A refused
  // commit reloads the page from the control, which undoes the shown choice.
  types->SetSelection(m_pTypeChoice->GetSelection());
  if (!CommitControl(m_pMaker)) {
    RefreshAllControls();
    return;
  }
  ShowMakerTypes();
  RefreshPictures();
  if (m_pMaker->IsOneUpPerfect() && m_pMaker->IsTypeChanged()) SyncCoverSize(true);
  RelayoutWithParent();
  // The relayout may have moved the type list, and the strip follows it.
  PlaceStrip();
}

void BmTypeGroupControl::OnCoverCheck(wxCommandEvent&) {
  wxChoice* types = m_pMaker ? m_pMaker->GetTypeChoice() : nullptr;
  wxCheckBox* own = m_pMaker ? m_pMaker->GetCoverCheck() : nullptr;
  if (!types || !own) return;
  // The booklet control writes the cover switch with its commit.
  own->SetValue(m_pCoverCheck->GetValue());
  // The type is written along with the switch, so one commit carries both as the page shows them.
  types->SetSelection(m_pTypeChoice->GetSelection());
  if (CommitControl(m_pMaker)) {
    RefreshPictures();
    if (m_pMaker->IsCoverEnabled()) SyncCoverCatalogFromMixedMedia(m_pMaker->IsOneUpPerfect());
    OnBookletTypeChanged(m_pMaker, true);
  } else {
    // After a refusal the box and the list are set again from the control's reloaded value.
    RefreshAllControls();
  }
  Refresh();
}

void BmTypeGroupControl::OnControlChanged(wxWindow* control, bool byUser) {
  // The page's other controls (the wizard's paper size) commit here.
  if (control != m_pMaker) BmGroupControlBase::OnControlChanged(control, byUser);
  // Changes not made by the user end here without a repaint.
  if (!byUser) return;
  if (control == m_pMaker) RefreshPictures();
  Refresh();
}
