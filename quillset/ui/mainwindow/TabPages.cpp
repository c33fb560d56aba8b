/*
 * Creates the windows that fill tab pages holding no description settings, and draws the logo,
 * tray and cartridge pictures shown on them. A page's show event calls its MakeContent, and the
 * returned window goes into the page's sizer below the header. The About controls read their texts
 * once, in the constructor. The Printer controls keep pointers to their cells: Build creates the
 * cells in the order the server lists trays and supplies, and the refresh methods later write new
 * values into them by position. Session, server and model are looked up where needed, and a null
 * one leads to empty texts, "n/a" or no change.
 */
#include "quillset/ui/mainwindow/TabPages.h"

#include <algorithm>
#include <cmath>

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/HyperTextCtrl.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "quillset/ui/mainwindow/TabPageRules.h"
#include "quillset/ui/mainwindow/ToolsControls.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

// ---- QVContentPage -------------------------------------------------------------
QVContentPage::QVContentPage(int session, wxWindow* parent, const StringPair& panel)
    : QVGroupPanel(session, parent, panel.key, panel.value), m_session(session) {
  // A virtual call from this constructor would not reach the derived class's MakeContent, so the
  // content waits for the show event.
  Bind(wxEVT_SHOW, &QVContentPage::OnShow, this);
}

void QVContentPage::OnShow(wxShowEvent& event) {
  event.Skip();
  // Leaves on hide events, on events of another window, and once content exists. A page that is
  // not built yet or has no sizer also leaves, but nothing is recorded, so a later show event
  // tries again. The same holds when MakeContent returns null.
  if (!event.IsShown() || event.GetEventObject() != this || m_content || !IsBuilt() || !GetSizer()) return;
  m_content = MakeContent();
  if (!m_content) return;
  // Proportion 1 gives the content all the height left below the header.
  GetSizer()->Add(m_content, 1, wxEXPAND | wxTOP, FromDIP(14));
  Layout();
  // The virtual size has to be worked out again, because the sizer's minimum now includes the new
  // content.
  FitInside();
}

namespace {
// A page whose content comes from a callable instead of an override. An empty callable yields
// null, so the page stays without content.
class QVMadeContentPage : public QVContentPage {
 public:
  QVMadeContentPage(int session, wxWindow* parent, const StringPair& panel, QVContentMaker make)
      : QVContentPage(session, parent, panel), m_make(std::move(make)) {}

 protected:
  wxWindow* MakeContent() override { return m_make ? m_make(Session(), this) : nullptr; }

 private:
  QVContentMaker m_make;
};
}  // namespace

// The callable is copied into the returned function and again into each page, so a page still has
// it when it is first shown, even if the returned function is gone by then.
std::function<QVGroupPanel*(int, wxWindow*, const StringPair&)> MakeContentPageMaker(QVContentMaker content) {
  return [content](int session, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVMadeContentPage(session, parent, panel, content);
  };
}

// ---- the tools tab ----------------------------------------------------------------
wxWindow* QVToolsPage::MakeContent() {
  return new QVToolsControls(Session(), this, QVFrame::GetLibraryFolder());
}

// Takes the same arguments as the function MakeContentPageMaker returns, as do NewAboutPage and
// NewPrinterPage. The new page belongs to its parent window, which deletes it.
QVGroupPanel* NewToolsPage(int session, wxWindow* parent, const StringPair& panel) {
  return new QVToolsPage(session, parent, panel);
}

// ---- the About tab ----------------------------------------------------------------
wxBitmap MakeDriverLogo(const wxBitmapBundle& logo, double scale) {
  // A scale below 1 is drawn as 1, so the picture never has fewer pixels than its logical size.
  scale = std::max(1.0, scale);
  const wxFont font(30, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
  // A memory DC needs a bitmap selected before it can measure text, and the picture's own size is
  // not known until the text is measured.
  wxBitmap probe(1, 1);
  wxMemoryDC measure(probe);
  measure.SetFont(font);
  const wxSize text = measure.GetTextExtent(L"Driver");
  measure.SelectObject(wxNullBitmap);
  // A logo that is not valid counts as 0 x 0, which leaves only the line and the word.
  const wxSize logoSize = logo.IsOk() ? logo.GetDefaultSize() : wxSize();
  const int logoW = logoSize.x, logoH = logoSize.y;
  // The 20 extra pixels are 10 on each side of the grey line. For a logo 40 wide the line stands
  // at x = 50 and the word starts at x = 60.
  const int width = text.x + logoW + 20, height = std::max(text.y, logoH);
  // Centres the logo beside a taller word: with a height of 48 and a logo 24 high the offset is
  // 12, and the grey line runs from 12 to 36. A logo at least as tall as the word gets offset 0.
  const int offset = (height - logoH) / 2;
  // Drawn with the scale's pixels, at the picture's logical size.
  wxBitmap picture;
  picture.CreateWithDIPSize(wxSize(width, height), scale);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (logo.IsOk()) {
    // The logo is fetched in real pixels and then told its scale. One 40 wide at scale 1.5 is
    // fetched 60 pixels wide, and the scale factor makes it 40 logical pixels again.
    wxBitmap mark = logo.GetBitmap(wxSize(int(std::lround(logoW * scale)), int(std::lround(logoH * scale))));
    mark.SetScaleFactor(scale);
    dc.DrawBitmap(mark, 0, offset, true);
  }
  dc.SetPen(wxPen(wxColour(192, 192, 192), 1));
  dc.DrawLine(logoW + 10, offset, logoW + 10, height - offset);
  dc.SetFont(font);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(L"Driver", logoW + 20, 0);
  // The bitmap must leave the DC before it is handed out, since a bitmap still selected into a DC
  // may not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return picture;
}

namespace {

String Tr(const String& text) { return Translate(text); }

// The About tab's content, built wholly in the constructor and not refreshed afterwards. The left
// column holds the logo, the version rows, the server grid and the link; the right one holds a
// picture if its file is found.
class QVAboutControls : public wxPanel {
 public:
  QVAboutControls(int session, wxWindow* parent)
      : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "about") {
    // A page of texts to read: nothing on it takes the focus, nor does it.
    m_container.DisableSelfFocus();
    SetBackgroundColour(*wxWHITE);
    // The page is white in every theme; its texts (made below, they inherit
    // it) take a colour that reads on white, not the theme's.
    SetForegroundColour(qvpaint::ThemeTextOn(*wxWHITE));
    QVUISession* s = GetUISession(session);
    const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
    QVServer* server = s ? s->GetServer() : nullptr;
    // Without a session or UI manager the page is laid out as for kHostOPD, so the server's driver
    // version is not asked for.
    const int32_t kind = s && s->GetUIManager() ? s->GetUIManager()->GetKind() : kHostOPD;
    const int left = FromDIP(60);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* first = new wxBoxSizer(wxVERTICAL);
    // Keeps the right column from moving left when the texts are short; wider texts still push it
    // to the right.
    first->SetMinSize(FromDIP(272), -1);
    auto* second = new wxBoxSizer(wxVERTICAL);
    row->Add(first, 0);
    row->Add(second, 0);

    const wxBitmap logo = MakeDriverLogo(QVFrame::StatePicture(45), GetContentScaleFactor());
    first->Add(new wxStaticBitmap(this, wxID_ANY, logo, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
               wxLEFT, left);
    first->AddSpacer(FromDIP(10));
    qvmain::AboutVersionInput in;
    in.driverHost = kind == kHostDriver;
    if (server && in.driverHost) server->GetServerString(1, in.driverVersion);
    if (s) s->GetDiagnosticText(in.diagnostic);
    if (model) in.descriptionName = model->m_strPPDName;
    const String colon = Tr(L": ");
    const std::vector<qvmain::AboutRow> versions = qvmain::AboutVersionRows(in, Tr);
    // The loop variable has to stay a reference: the last row is recognised by comparing
    // addresses, and a copy would never match.
    for (const qvmain::AboutRow& r : versions) {
      // The description's file stands apart from the versions.
      if (!in.driverHost && &r == &versions.back()) first->AddSpacer(FromDIP(10));
      first->Add(Text(r.label + colon + r.value), 0, wxLEFT, left);
    }
    if (in.driverHost) first->AddSpacer(FromDIP(10));
    // Offline, or without a model, both the server grid and the link further down are left out.
    const bool online = model && model->IsOnline();
    if (online) {
      first->AddSpacer(FromDIP(10));
      auto* grid = new wxFlexGridSizer(2, 0, FromDIP(30));
      // Without a server each item is an empty text, so the rows can still be made.
      auto item = [server](uint32_t id) {
        String value;
        if (server) server->GetServerInfo(id, value);
        return value;
      };
      for (const qvmain::AboutRow& r :
           qvmain::AboutServerRows(item, Tr, wxGetTranslation("Yes"), wxGetTranslation("No"))) {
        wxStaticText* label = Text(r.label);
        wxStaticText* value = Text(r.value);
        if (r.bold) {
          label->SetFont(label->GetFont().Bold());
          // The label's font is already bold at this point, so the value takes it over as it is.
          value->SetFont(label->GetFont());
        }
        grid->Add(label, 0, wxLEFT, left);
        grid->Add(value, 0, wxLEFT, left);
      }
      first->Add(grid, 0);
    }
    first->AddSpacer(FromDIP(30));
    if (online) {
      first->AddSpacer(FromDIP(30));
      first->Add(new QVHyperTextCtrl(this, session, Tr(L"Click here to access Tolva Utilities")), 0, wxLEFT, left);
      first->AddSpacer(FromDIP(4));
      first->Add(Text(Tr(L"Check Tolva Status, Download or upgrade useful tools.") + L"..."), 0, wxLEFT, left);
    }
    const String folder = QVFrame::GetLibraryFolder();
    wxBitmap about;
    // If the folder or the file is missing, the bitmap stays invalid and the right column stays
    // empty.
    if (!folder.empty() && wxFileName::FileExists(folder + L"/Resources/about.png"))
      about = QVResourceManager::LoadBitmap(folder + L"/Resources/about.png", wxDefaultSize, wxBITMAP_TYPE_PNG);
    if (about.IsOk()) second->Add(new wxStaticBitmap(this, wxID_ANY, about), 0);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxLEFT, FromDIP(16));
    SetSizer(outer);
  }

 private:
  // Ampersands show as they are.
  wxStaticText* Text(const String& text) {
    // Created with an empty label because the constructor would take an ampersand as a mnemonic
    // mark, while SetLabelText escapes it.
    auto* t = MakeKept<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    t->SetLabelText(text);
    return t;
  }
};

}  // namespace

wxWindow* QVAboutPage::MakeContent() { return new QVAboutControls(Session(), this); }

QVGroupPanel* NewAboutPage(int session, wxWindow* parent, const StringPair& panel) {
  return new QVAboutPage(session, parent, panel);
}

// ---- the Printer tab --------------------------------------------------------------
namespace {

// (x, y) is the upper left corner, and the lower edge is shifted left by h. For (9, 12, 31, 9) the
// corners are (9, 12), (40, 12), (31, 21) and (0, 21), so x must be at least h for the shape to
// stay inside the picture. An invalid colour leaves it unfilled, and the outline uses the DC's
// current pen.
void DrawParallelogram(wxDC& dc, int x, int y, int w, int h, const wxColour& fill) {
  const wxPoint corners[4] = {{x, y}, {x + w, y}, {x + w - h, y + h}, {x - h, y + h}};
  dc.SetBrush(fill.IsOk() ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
  dc.DrawPolygon(4, corners);
}

wxColour ColourOf(const qvmain::Rgb& c) { return wxColour(c.r, c.g, c.b); }

QVServer* ServerOf(int session) {
  QVUISession* s = GetUISession(session);
  return s ? s->GetServer() : nullptr;
}

wxStaticText* PlainText(wxWindow* parent, const String& text) {
  auto* t = MakeKept<wxStaticText>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  t->SetLabelText(text);
  return t;
}

}  // namespace

// The drawing order gives the depth: floor and rear edge first, then the sheets over them, then
// the open top and the remaining edges over the sheets.
wxBitmap MakeTrayBitmap(const wxWindow& window, int level) {
  wxBitmap picture;
  picture.CreateWithDIPSize(wxSize(41, 24), std::max(1.0, window.GetContentScaleFactor()));
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(window.GetBackgroundColour()));
  dc.Clear();
  const wxPen grey(wxColour(210, 210, 210), 1);
  dc.SetPen(grey);
  DrawParallelogram(dc, 9, 12, 31, 9, wxNullColour);
  dc.DrawLine(9, 0, 9, 12);
  const int sheets = qvmain::TraySheetCount(level);
  dc.SetPen(*wxBLACK_PEN);
  // Stacks from the bottom up, 3 pixels apart: three sheets lie at y = 12, 9 and 6. Each white
  // sheet covers the one below except for a strip at its front, and a fifth sheet would reach the
  // top at y = 0.
  for (int i = 0, y = 12; i < sheets; ++i, y -= 3) DrawParallelogram(dc, 9, y, 31, 9, *wxWHITE);
  dc.SetPen(grey);
  if (qvmain::TrayShowsTop(level)) DrawParallelogram(dc, 9, 0, 31, 9, wxNullColour);
  dc.DrawLine(40, 0, 40, 12);
  dc.DrawLine(0, 9, 0, 21);
  dc.DrawLine(31, 9, 31, 21);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

wxBitmap MakeTonerBitmap(const wxWindow& window, const String& name, int level, bool custom,
                         const std::map<String, std::vector<int32_t>>& colours) {
  auto px = [&window](int v) { return window.FromDIP(v); };
  wxBitmap picture;
  picture.CreateWithDIPSize(wxSize(px(16), px(80)), std::max(1.0, window.GetContentScaleFactor()));
  wxMemoryDC dc(picture);
  const wxColour background = window.GetBackgroundColour();
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(qvpaint::ThemeTextOn(background));
  // Left(1) of an empty name is empty, so no letter is drawn then.
  dc.DrawText(Translate(name.Left(1)), px(4), px(0));
  const wxPoint outline[6] = {{px(0), px(20)}, {px(8), px(20)}, {px(12), px(16)},
                              {px(15), px(16)}, {px(15), px(79)}, {px(0), px(79)}};
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(background));
  dc.DrawPolygon(6, outline);
  dc.SetPen(wxPen(background));
  dc.SetBrush(*wxWHITE_BRUSH);
  // The well covers columns 2 to 13 and rows 24 to 77, both ends included, hence the + 1. The pen
  // has the background's colour, so the white area gets no visible frame.
  dc.DrawRectangle(px(2), px(24), px(13 - 2 + 1), px(77 - 24 + 1));
  wxColour colour = *wxBLACK;
  // A custom supply takes its colour from the map by its full name; one that is missing there or
  // has fewer than three components stays black. Other supplies go by the first letter of the
  // name.
  if (custom) {
    auto it = colours.find(name);
    if (it != colours.end() && it->second.size() >= 3) colour = wxColour(it->second[0], it->second[1], it->second[2]);
  } else if (!name.empty()) {
    colour = ColourOf(qvmain::SupplyColour(static_cast<wchar_t>(wxUniChar(name[0]).GetValue())));
  }
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  // The dot above the body is drawn at every level, so an empty cartridge can still be told by its
  // colour.
  dc.DrawEllipse(px(4) - px(2), px(18) - px(2), px(2) * 2, px(2) * 2);
  if (level > 0) {
    const int top = qvmain::SupplyFillTop(level, px(24), px(77));
    // The last row is included: a top equal to the well's first row fills the whole well.
    dc.DrawRectangle(px(2), top, px(13 - 2 + 1), px(77) - top + 1);
  }
  dc.SelectObject(wxNullBitmap);
  return picture;
}

QVPrinterControls::QVPrinterControls(int session, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "printer"), m_session(session) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Build();
}

// False without a server too, so callers test the server separately. Once Update has set
// m_statusBuilt, this stays false for the life of the controls.
bool QVPrinterControls::IsDeferred() const {
  QVServer* server = ServerOf(m_session);
  return server && qvmain::IsStatusDeferred(server->ServerData().m_iDataFlags) && !m_statusBuilt;
}

// Makes all controls anew; called by the constructor and by the first Update of a deferred status.
// The cells get placeholders here, and the two refresh methods called near the end put in the real
// values.
void QVPrinterControls::Build() {
  // The sizers first: a box sizer takes its box, and the box its cells.
  GetSizer()->Clear(false);
  DestroyChildren();
  // These vectors hold plain pointers to the children just destroyed, so they must be emptied
  // before anything reads them again.
  m_trays.clear();
  m_supplyPictures.clear();
  m_supplyTexts.clear();
  m_colours.clear();
  QVServer* server = ServerOf(m_session);
  const bool deferred = IsDeferred();

  auto* paperBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, Translate(L"Paper"), wxDefaultPosition,
                                                        wxDefaultSize, 0, "groupBox"),
                                        wxHORIZONTAL);
  std::vector<String> slots, sizes, types, weights;
  std::vector<int32_t> levels;
  // While the status is deferred the server is not asked at all, and the box shows "n/a", just as
  // it does when the query fails.
  if (server && !deferred && server->GetInputTrays(slots, sizes, types, weights, levels)) {
    auto* grid = new wxFlexGridSizer(6, FromDIP(6), FromDIP(10));
    wxWindow* box = paperBox->GetStaticBox();
    for (const String& slot : slots) {
      // The initialisers must follow the order of TrayRow's members. The slot's name is written
      // only here; RefreshTrays sets the other five cells.
      TrayRow row{PlainText(box, slot + L", "), PlainText(box, String()),          PlainText(box, String()),
                  PlainText(box, String()),     new wxStaticBitmap(box, wxID_ANY, MakeTrayBitmap(*this, -1)),
                  PlainText(box, L"       ")};
      grid->Add(row.name, 0);
      for (wxWindow* w : {static_cast<wxWindow*>(row.size), static_cast<wxWindow*>(row.type),
                          static_cast<wxWindow*>(row.weight), static_cast<wxWindow*>(row.picture),
                          static_cast<wxWindow*>(row.level)})
        grid->Add(w, 0, wxRIGHT, FromDIP(10));
      m_trays.push_back(row);
    }
    paperBox->Add(grid, 0, wxLEFT | wxRIGHT, FromDIP(10));
  } else {
    paperBox->Add(PlainText(paperBox->GetStaticBox(), Translate(L"n/a")), 0, wxALIGN_CENTER | wxALL, FromDIP(6));
  }

  QVUISession* session = GetUISession(m_session);
  String title;
  if (const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr) model->GetConsumableTypeName(title);
  // The title is still empty if there is no model or it gave no name, and "Toner" stands in.
  auto* supplyBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, Translate(title.empty() ? L"Toner" : title),
                                                         wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
                                         wxVERTICAL);
  std::vector<String> names;
  std::vector<int32_t> supplyLevels;
  std::vector<bool> named;
  // names, supplyLevels and named run in parallel, one entry per supply. The colours go into a
  // member because the refreshes draw with them too.
  if (server && !deferred && server->GetMarkerSupplies(names, supplyLevels, m_colours, named)) {
    wxWindow* box = supplyBox->GetStaticBox();
    int count = 0;
    // Only supplies with a level of 0 or more get a column. Levels 80, -1, 20 and 0 make three
    // columns.
    for (int32_t level : supplyLevels)
      if (level >= 0) ++count;
    auto* grid = new wxFlexGridSizer(2, std::max(count, 1), FromDIP(4), FromDIP(6));
    for (size_t i = 0; i < names.size(); ++i) {
      // RefreshSupplies must skip the same entries, or its values would land in the wrong cells.
      if (supplyLevels[i] < 0) continue;
      m_supplyPictures.push_back(
          new wxStaticBitmap(box, wxID_ANY, MakeTonerBitmap(*this, names[i], -1, named[i], m_colours)));
      grid->Add(m_supplyPictures.back(), 0);
    }
    // The grid fills row by row, so all pictures have to be added before the first percentage for
    // each text to stand under its own picture.
    for (size_t i = 0; i < m_supplyPictures.size(); ++i) {
      m_supplyTexts.push_back(PlainText(box, L"100%"));
      grid->Add(m_supplyTexts.back(), 0);
    }
    supplyBox->Add(grid, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, FromDIP(10));
  } else {
    supplyBox->Add(PlainText(supplyBox->GetStaticBox(), Translate(L"n/a")), 0, wxALIGN_CENTER | wxALL, FromDIP(6));
  }

  // A box is never narrower than its title.
  for (wxStaticBoxSizer* box : {paperBox, supplyBox}) {
    wxStaticBox* frame = box->GetStaticBox();
    box->SetMinSize(wxSize(frame->GetTextExtent(frame->GetLabelText()).x + FromDIP(24), -1));
  }
  // Holds back painting while the placeholders are replaced, so they do not flash up.
  Freeze();
  RefreshTrays();
  RefreshSupplies();
  Thaw();
  auto* outer = new wxFlexGridSizer(1, 2, 0, FromDIP(24));
  outer->Add(paperBox, 0, wxEXPAND | wxLEFT, FromDIP(10));
  outer->Add(supplyBox, 0, wxLEFT | wxBOTTOM, FromDIP(10));
  GetSizer()->Add(outer, 0, wxBOTTOM, FromDIP(24));
  Layout();
  // The box sizes may have changed, so the parent has to place this panel again.
  if (GetParent()) GetParent()->Layout();
}

// Writes new values into the existing rows without adding or removing any. While the status is
// deferred, or when the query fails, the old values stay.
void QVPrinterControls::RefreshTrays() {
  QVServer* server = ServerOf(m_session);
  std::vector<String> slots, sizes, types, weights;
  std::vector<int32_t> levels;
  if (!server || IsDeferred() || !server->GetInputTrays(slots, sizes, types, weights, levels)) return;
  // The server may now report another number of trays than Build saw. With three rows and four
  // slots, the first three are updated.
  const size_t rows = std::min(m_trays.size(), slots.size());
  for (size_t i = 0; i < rows; ++i) {
    TrayRow& row = m_trays[i];
    row.size->SetLabelText(sizes[i].empty() ? Translate(L"Size Unknown") : sizes[i]);
    row.type->SetLabelText(types[i].empty() ? Translate(L"Type Unknown") : types[i]);
    row.weight->SetLabelText(qvmain::TrayWeightText(weights[i]));
    const qvmain::TrayLevelShown shown = qvmain::ShowTrayLevel(levels[i], Translate(L"Ready"), Translate(L"Unknown"));
    row.level->SetLabelText(shown.text);
    row.level->SetForegroundColour(shown.red ? wxColour(255, 0, 0) : *wxBLACK);
    row.picture->SetBitmap(MakeTrayBitmap(*this, shown.picture));
  }
}

// Redraws the existing supply cells by position and, like RefreshTrays, changes nothing when there
// is no data to read.
void QVPrinterControls::RefreshSupplies() {
  QVServer* server = ServerOf(m_session);
  std::vector<String> names;
  std::vector<int32_t> levels;
  std::vector<bool> named;
  if (!server || IsDeferred() || !server->GetMarkerSupplies(names, levels, m_colours, named)) return;
  // i counts the reported supplies and k the cells. With levels 80, -1 and 20, the third supply
  // goes to the second cell. The bound on k keeps extra supplies from running past the cells.
  size_t k = 0;
  for (size_t i = 0; i < names.size() && k < m_supplyPictures.size(); ++i) {
    if (levels[i] < 0) continue;
    m_supplyPictures[k]->SetBitmap(MakeTonerBitmap(*this, names[i], levels[i], named[i], m_colours));
    m_supplyTexts[k]->SetLabelText(qvmain::SupplyPercentText(levels[i]));
    m_supplyTexts[k]->SetForegroundColour(qvmain::IsSupplyLow(levels[i]) ? wxColour(255, 0, 0) : *wxBLACK);
    ++k;
  }
}

void QVPrinterControls::Update() {
  QVServer* server = ServerOf(m_session);
  if (server && qvmain::IsStatusDeferred(server->ServerData().m_iDataFlags) && !m_statusBuilt) {
    // Must be set before Build, which asks IsDeferred; otherwise it would make the "n/a" boxes
    // again.
    m_statusBuilt = true;
    Build();
    return;
  }
  Freeze();
  RefreshTrays();
  RefreshSupplies();
  Thaw();
  Layout();
}

wxWindow* QVPrinterPage::MakeContent() {
  if (QVGroupPanelHeader* header = GetHeader()) {
    wxButton* update = header->AddButton(wxID_ANY, TranslateLabel(L"&Update"));
    // The button exists before the controls do. It looks them up at each click, and a click
    // without controls does nothing.
    update->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Update(); });
    header->Layout();
  }
  return new QVPrinterControls(Session(), this);
}

// Null until the page has been shown and its content made.
QVPrinterControls* QVPrinterPage::GetControls() const { return dynamic_cast<QVPrinterControls*>(GetContent()); }

void QVPrinterPage::Update() {
  if (QVPrinterControls* controls = GetControls()) {
    controls->Update();
    // An update can replace "n/a" with whole grids, so the page's layout and virtual size are
    // worked out again.
    Layout();
    FitInside();
  }
}

QVGroupPanel* NewPrinterPage(int session, wxWindow* parent, const StringPair& panel) {
  return new QVPrinterPage(session, parent, panel);
}
