/*
 * Builds the tools pages and the preferences page of the office view. The container makes two card
 * grids, one for applications and one for resources, and its navigation bar shows one and hides
 * the other by page id. A grid makes a tile per tool; the tile wraps its texts to the card's fixed
 * size and opens its link when the button is clicked. On the preferences page two radio buttons
 * pass 1 or 0 to the model, which hands the scope to an installed setter, or else sets it itself
 * and notifies the session's host.
 */
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wrapsizer.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"
#include "quillset/officeview/ui/OfficeAuthPanels.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The static lives inside the function, so the setter exists from its first use, whatever order
// the program's other static objects start in.
qv::Seam<officeui::UIScopeSetter>& ScopeSetter() {
  static qv::Seam<officeui::UIScopeSetter> setter;
  return setter;
}
}  // namespace

namespace officeui {

bool OpenToolLink(const String& link) {
  // Checked before the busy cursor appears, so a refused link has no visible effect. The cursor
  // then lasts until the function returns.
  if (!qvmain::IsLaunchableUrl(link)) return false;
  wxBusyCursor busy;
  return qvmain::OpenHelpTarget(link, String());
}

// An installed setter takes over the whole job of OfficeDriverPreferenceModel::SetUIScope,
// including telling the host.
UIScopeSetter SetUIScopeSetter(UIScopeSetter setter) {
  return ScopeSetter().Set(std::move(setter));
}

}  // namespace officeui

// ---- a tool's card ----------------------------------------------------------------------

OfficeDriverToolsTile::OfficeDriverToolsTile(wxWindow* parent, const OfficeToolData& tool,
                                             std::shared_ptr<OfficeDriverResourceManager> resources, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style, const wxString& name) {
  // The result is dropped here: if Create fails, the child pointers stay null and the getters
  // return null.
  Create(parent, tool, std::move(resources), id, pos, size, style, name);
}

OfficeDriverToolsTile::~OfficeDriverToolsTile() = default;

bool OfficeDriverToolsTile::Create(wxWindow* parent, const OfficeToolData& tool,
                                   std::shared_ptr<OfficeDriverResourceManager> resources, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString&) {
  // The window's name is the tool's title, not the name passed in, so a search by window name has
  // to use the title.
  if (!wxPanel::Create(parent, id, pos, size, style, tool.title)) return false;
  m_size = size;
  officeui::SetColours(this, *wxWHITE);
  // Lets the picture calls below take a reference when no manager was given; it is static, so the
  // tiles share one.
  static const OfficeDriverResourceManager none{String()};
  const OfficeDriverResourceManager& pictures = resources ? *resources : none;
  // The margin is 8 percent of the height: a card of 200 by 200 gets 16, which leaves 200 - 2 * 16
  // = 168 for the width of the text.
  const int m = static_cast<int>(size.y * 0.08);
  auto* icon = new wxStaticBitmap(this, wxID_ANY, officeui::GetScaledBitmap(pictures, tool.pictureName, this),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  officeui::SetColours(icon, *wxWHITE);
  m_link = CreateImageButton(this, pictures, L"link");
  officeui::SetColours(m_link, *wxWHITE);
  m_link->SetToolTip(tool.link);
  qvui::SetReaderName(m_link, tool.title);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // An empty space as wide as the link button balances it on the other side, which keeps the icon
  // in the middle of the card.
  top->Add(m_link->GetSize().x, 0);
  top->AddStretchSpacer();
  top->Add(icon, 0, wxALIGN_CENTER_VERTICAL);
  top->AddStretchSpacer();
  top->Add(m_link, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, m);
  column->AddSpacer(m / 2);
  const int w = size.x - 2 * m;
  m_title = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(w, -1), wxALIGN_CENTER_HORIZONTAL,
                             "staticText");
  officeui::SetColours(m_title, *wxWHITE);
  // Set before the title is wrapped below, because the measurer is built on this label and the
  // lines must fit the larger bold font.
  m_title->SetFont(GetFont().Bold().Scaled(1.2f));
  column->Add(m_title, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, m);
  column->AddSpacer(m / 2);
  m_description = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTER_HORIZONTAL | wxBORDER_NONE, "staticText");
  officeui::SetColours(m_description, *wxWHITE);
  column->Add(m_description, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, m);

  HardBreakWrapper wrapper;
  // A card no wider than its two margins has no width to wrap to, so the full texts are set as
  // they are.
  if (w < 1) {
    m_title->SetLabel(tool.title);
    m_description->SetLabel(tool.description);
  } else {
    wrapper.WrapText(OfficeWindowMeasurer(*m_title), tool.title, w);
    m_title->SetLabel(wrapper.GetWrappedText());
    if (wrapper.IsTruncated()) m_title->SetToolTip(tool.title);
    // The lines are also held to the room the card leaves under the title,
    // so that a wide font does not run past its bottom edge.
    // The wrapper's height counts one line more than it shows.
    const int room = size.y - 2 * m - icon->GetBestSize().y - m - m_title->GetBestSize().y +
                     m_description->GetCharHeight();
    HardBreakWrapper description;
    // With a card 200 high, margin 16, an icon 64 high, a title 20 high and a character height of
    // 15, room is 200 - 32 - 64 - 16 - 20 + 15 = 83. If nothing is left, -1 is passed instead. A
    // title that wrapped to no lines leaves its line to the description, hence 5 in place of 4.
    description.WrapText(OfficeWindowMeasurer(*m_description), tool.description, w, room > 0 ? room : -1,
                         wrapper.GetLineCount() == 0 ? 5 : 4);
    m_description->SetLabel(description.GetWrappedText());
  }
  m_description->SetToolTip(tool.description);
  // Equal minimum and maximum sizes keep the grid's sizer from stretching or shrinking the card,
  // whose text was wrapped for exactly this size.
  SetMinSize(size);
  SetMaxSize(size);
  SetSizer(column);
  // The handler keeps its own copy of the link, because the tool reference may be gone by the time
  // the button is clicked.
  const String link = tool.link;
  m_link->Bind(wxEVT_BUTTON, [link](wxCommandEvent&) { officeui::OpenToolLink(link); });
  Bind(wxEVT_PAINT, &OfficeDriverToolsTile::OnPaint, this);
  return true;
}

void OfficeDriverToolsTile::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Outside the rounded corners the grid's own background shows.
  const wxWindow* behind = GetParent() ? GetParent() : this;
  dc.SetBackground(wxBrush(behind->GetBackgroundColour()));
  dc.Clear();
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxLIGHT_GREY_PEN);
  // Uses the size given to Create, not the current client size. A card of 200 by 200 is drawn from
  // 1, 1 as 198 by 198, which keeps the outline inside the window.
  dc.DrawRoundedRectangle(1, 1, m_size.x - 2, m_size.y - 2, 10);
}

// ---- the grid of cards ---------------------------------------------------------------------

OfficeDriverToolsPanel::OfficeDriverToolsPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                               const std::vector<OfficeToolData>& tools, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style,
                                               const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, tools, id, pos, size, style, name);
}

OfficeDriverToolsPanel::~OfficeDriverToolsPanel() = default;

bool OfficeDriverToolsPanel::Create(wxWindow* parent, const std::vector<OfficeToolData>& tools, wxWindowID id,
                                    const wxPoint& pos, const wxSize& size, long style, const wxString& name) {
  if (!wxScrolledWindow::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, officeui::PageBackground());
  auto* box = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
  std::shared_ptr<OfficeDriverResourceManager> resources = m_model ? m_model->GetResourceManager() : nullptr;
  for (const OfficeToolData& tool : tools) {
    // The parent window owns the tile; m_tiles holds plain pointers for GetTiles and must not
    // delete them.
    auto* tile = new OfficeDriverToolsTile(this, tool, resources, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(200, 200)),
                                           officeui::kPanelStyle, "OfficeDriverToolsTile");
    grid->Add(tile, 0, wxLEFT | wxTOP, FromDIP(20));
    m_tiles.push_back(tile);
  }
  // Tiles bring a gap only on their left and top, so this adds the one after the last tile. If it
  // wraps to a new row, the sizer's flag drops it.
  grid->AddSpacer(FromDIP(20));
  // No sideways scrolling: the cards wrap to the width, and only the height can overflow.
  SetScrollRate(0, 10);
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  box->Add(grid, 1, wxEXPAND | wxBOTTOM, FromDIP(20));
  SetSizer(box);
  Layout();
  return true;
}

// ---- the tools container ----------------------------------------------------------------------

OfficeDriverToolsAppsResourcesPanel::OfficeDriverToolsAppsResourcesPanel(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, id, pos, size, style, name);
}

OfficeDriverToolsAppsResourcesPanel::~OfficeDriverToolsAppsResourcesPanel() = default;

bool OfficeDriverToolsAppsResourcesPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, officeui::PageBackground());
  auto* main = new wxBoxSizer(wxVERTICAL);
  m_bar = AddNavigationHeader(this, main, m_model);
  // The ids 1 and 2 are compared again in the radio button handler below, so both places must
  // change together.
  m_bar->AddButton(Translate(L"Applications"), 1);
  m_bar->AddButton(Translate(L"Resources"), 2);
  const std::vector<OfficeToolData> none;
  m_apps = new OfficeDriverToolsPanel(this, m_model, m_model ? m_model->GetToolsList() : none, wxID_ANY,
                                      wxDefaultPosition, wxDefaultSize, officeui::kPanelStyle, "OfficeDriverToolsPanel");
  main->Add(m_apps, 1, wxEXPAND);
  m_resources = new OfficeDriverToolsPanel(this, m_model, m_model ? m_model->GetResourcesList() : none, wxID_ANY,
                                           wxDefaultPosition, wxDefaultSize, officeui::kPanelStyle, "OfficeDriverToolsPanel");
  main->Add(m_resources, 1, wxEXPAND);
  // Both grids exist from the start; the page opens with the applications, matching id 1.
  m_resources->Hide();
  // Bound on the bar because command events travel up from the button that sent them. An event
  // from another kind of object gives page -1, which hides both grids.
  m_bar->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    auto* button = dynamic_cast<OfficeDriverNavButton*>(event.GetEventObject());
    const int page = button ? button->GetPageId() : -1;
    m_apps->Show(page == 1);
    m_resources->Show(page == 2);
    // Hidden windows take no room in a sizer, so the layout has to run again before the grid just
    // shown can fill the page.
    Layout();
    // Passes the event on, so that other handlers for the same click still get it.
    event.Skip();
  });
  SetSizer(main);
  return true;
}

// ---- preferences ---------------------------------------------------------------------------

OfficeDriverPreferenceModel::OfficeDriverPreferenceModel(QVUISession* session) : m_session(session) {
  m_resources = std::make_shared<OfficeDriverResourceManager>(FindOfficeDataPath(OfficeData::kPicturesFolder));
  // A null session falls back to that of the current office session, and stays null if there is
  // none. The pointer is not owned, so the session has to outlive the model.
  if (!m_session)
    if (QVUIOfficeSession* office = officeview::CurrentOfficeSession()) m_session = office->GetSession();
}

OfficeDriverPreferenceModel::~OfficeDriverPreferenceModel() = default;

// The leading colons reach the global function; without them the method would call itself without
// end.
bool OfficeDriverPreferenceModel::IsBriskUIScope() const { return ::IsBriskUIScope(); }

void OfficeDriverPreferenceModel::SetUIScope(int scope) {
  // A value other than 0 or 1, such as 2 or -1, counts as 0, the full view.
  if (scope != 0 && scope != 1) scope = 0;
  if (ScopeSetter()) {
    ScopeSetter()(scope, m_session);
    return;
  }
  // The scope is set before the host is notified, so a host that reads it during the call finds
  // the new value. Without a session the scope still changes.
  SetBriskUIScope(scope == 1);
  if (m_session) m_session->NotifyHost(1, KeyValuePairList());
}

OfficeDriverPreferencePanel::OfficeDriverPreferencePanel(wxWindow* parent,
                                                         std::shared_ptr<OfficeDriverPreferenceModel> model,
                                                         wxWindowID id, bool showHeader, const wxPoint& pos,
                                                         const wxSize& size, long style, const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, id, showHeader, pos, size, style, name);
}

OfficeDriverPreferencePanel::~OfficeDriverPreferencePanel() { m_model.reset(); }

namespace {

// The toolkit measures a button's label in a new font only at its next style
// pass, after the sizers have taken the old size: the button is given the room
// its text gains, or it is allocated less than it needs.
void SetLargerFont(wxRadioButton* button, const wxFont& font) {
  const wxString label = button->GetLabel();
  // Both sizes have to be read before SetFont, since they are the measure of the old font.
  const wxSize best = button->GetBestSize();
  const wxSize was = button->GetTextExtent(label);
  button->SetFont(font);
  const wxSize now = button->GetTextExtent(label);
  // Only the text's growth is added, which keeps the room for the round mark. A button of 120 by
  // 20 whose label grows from 90 by 16 to 108 by 19 gets 138 by 23; a label that shrinks changes
  // nothing.
  button->SetMinSize(wxSize(best.x + std::max(0, now.x - was.x), best.y + std::max(0, now.y - was.y)));
}

}  // namespace

bool OfficeDriverPreferencePanel::Create(wxWindow* parent, wxWindowID id, bool showHeader, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, *wxWHITE);
  auto* main = new wxBoxSizer(wxVERTICAL);
  // The header is made even when it is not wanted and is then hidden, so GetHeader returns a
  // window after a successful Create.
  m_header = AddPageHeader(this, main, Translate(L"Preferences"), false);
  if (!showHeader) {
    m_header->Hide();
    officeui::SetColours(this, wxColour(240, 240, 240));
  }
  main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND | wxBOTTOM, FromDIP(20));
  const int width = 3 * FromDIP(200);
  // The label starts empty because it has to exist before the text can be measured with it.
  // SetLabelText shows an ampersand as it is instead of taking it for a shortcut key.
  auto wrapped = [&](const wxString& text, int room) {
    wxStaticText* label = officeui::PlainText(this, wxEmptyString);
    HardBreakWrapper wrapper;
    wrapper.WrapText(OfficeWindowMeasurer(*label), text, room);
    label->SetLabelText(wrapper.GetWrappedText());
    return label;
  };
  auto* choices = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP starts the group and the next radio button, made without it, joins. Another radio
  // button created between the two would join as well.
  m_predefined = new wxRadioButton(this, wxID_ANY, Translate(L"Predefined settings"), wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP, wxDefaultValidator, "radioButton");
  SetLargerFont(m_predefined, GetFont().Scaled(1.2f));
  choices->Add(m_predefined, 0);
  choices->Add(wrapped(Translate(L"Preset print settings for use to print simple documents."), width), 0, wxLEFT,
               FromDIP(20));
  choices->AddSpacer(FromDIP(20));
  m_production = new wxRadioButton(this, wxID_ANY, Translate(L"Production settings"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "radioButton");
  SetLargerFont(m_production, GetFont().Scaled(1.2f));
  choices->Add(m_production, 0);
  choices->Add(wrapped(Translate(L"Advanced print settings for use in production environments."), width), 0, wxLEFT,
               FromDIP(20));
  main->Add(choices, 0, wxLEFT | wxRIGHT, 2 * FromDIP(20));
  // Without a model the production choice is marked. Setting the value in code sends no event, so
  // opening the page does not write the scope.
  const bool brisk = m_model && m_model->IsBriskUIScope();
  (brisk ? m_predefined : m_production)->SetValue(true);
  // Takes up the free height, which pushes the notice bar to the bottom of the page.
  main->AddStretchSpacer(1);
  main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND);
  auto* footer = new OfficeTextPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(50)), officeui::kPanelStyle, "panel");
  officeui::SetColours(footer, wxColour(255, 243, 209));
  footer->SetMinSize(wxSize(-1, FromDIP(50)));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  static const OfficeDriverResourceManager none{String()};
  const OfficeDriverResourceManager& pictures =
      m_model && m_model->GetResourceManager() ? *m_model->GetResourceManager() : none;
  auto* icon = new wxStaticBitmap(footer, wxID_ANY, officeui::GetScaledBitmap(pictures, L"warning.png", this),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  row->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(20));
  auto* notice = new wxStaticText(footer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  HardBreakWrapper wrapper;
  const String text = Translate(L"Changes will take effect when the Tolva Driver is reopened.");
  // The page is taken as the text width plus the 2 * 20 margins on both sides of the choices, 600
  // + 80 = 680 at normal scaling. Less 40 and an icon 32 wide, the notice wraps at 608.
  wrapper.WrapText(OfficeWindowMeasurer(*notice), text, width + 4 * FromDIP(20) - 2 * FromDIP(20) - icon->GetSize().x);
  notice->SetLabelText(wrapper.GetWrappedText());
  row->Add(notice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(10));
  row->AddSpacer(FromDIP(20));
  footer->SetSizer(row);
  main->Add(footer, 0, wxEXPAND);
  // Acts only when the button is turned on, so a switch stores one scope: 1 here, 0 from the
  // production button. Without a model a click changes nothing but the mark. Capturing this is
  // sound because the buttons are children of the panel and go with it.
  m_predefined->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    if (event.GetInt() == 1 && m_model) m_model->SetUIScope(1);
  });
  m_production->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    if (event.GetInt() == 1 && m_model) m_model->SetUIScope(0);
  });
  SetSizer(main);
  return true;
}

namespace officeui {

// The panel shares ownership of the model, so it lives as long as the page needs it. The parent
// owns the returned window and deletes it with its other children. If no session is found for the
// number, the model's own fallback applies.
wxWindow* NewPreferenceContent(int session, wxWindow* parent) {
  auto model = std::make_shared<OfficeDriverPreferenceModel>(GetUISession(session));
  return new OfficeDriverPreferencePanel(parent, model, wxID_ANY, false, wxDefaultPosition, wxDefaultSize, officeui::kPanelStyle,
                                         "OfficeDriverPreferencePanel");
}

}  // namespace officeui
