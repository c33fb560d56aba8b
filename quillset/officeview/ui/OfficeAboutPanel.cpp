/*
 * Builds the About page once, at construction, and afterwards draws only its large picture. The
 * constructor stores the model before it calls Create, which reads the driver's and the server's
 * facts from it and turns them into child windows. A fixed header stays on top; below it a
 * scroller holds one content panel with the logo, the texts and the crawling notice. The notice's
 * lines are put in before its height is measured, since that height becomes its minimum size.
 * Without a model the page is still built, just with fewer rows.
 */
#include "quillset/officeview/ui/OfficeAboutPanel.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/uibase/controls/MultiFontText.h"

namespace {

// The page's content, scrolled when the page is lower than it: it holds only
// texts, so it is no Tab stop of its own.
class AboutScroller : public wxScrolledWindow {
 public:
  explicit AboutScroller(wxWindow* parent)
      : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE, "panel") {
    // The container code of wxWidgets would otherwise let the window take the focus itself when no
    // child can have it.
    m_container.DisableSelfFocus();
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

// The height the notice needs to show all its lines at once.
int NoticeHeight(CNText* notice) {
  wxClientDC dc(notice);
  // A new DC has a font of its own, so the notice's font is set before measuring; otherwise the
  // heights would belong to another font.
  dc.SetFont(notice->GetFont());
  int height = 0;
  for (const wxString& line : notice->m_arrLines) {
    wxSize size;
    notice->MeasureLine(dc, line, size);
    height += size.y;
  }
  // At 96 DPI three lines of 16 pixels give 48 + 4 = 52; an empty list gives 4.
  return height + notice->FromDIP(4);
}

}  // namespace

OfficeDriverAboutPanel::OfficeDriverAboutPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                               wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                               const wxString& name)
    : m_model(std::move(model)) {
  // The base was made by its default constructor, so the window comes into being only here. Create
  // reads m_model, which the initializer list has already set.
  Create(parent, id, pos, size, style, name);
}

OfficeDriverAboutPanel::~OfficeDriverAboutPanel() = default;

// An empty file name is allowed: the first line then ends after the comma and the space. Create
// relies on this when there is no model.
std::vector<String> OfficeDriverAboutPanel::NoticeLines(const String& descriptionFile) {
  return {L"PS5UI.DLL, " + descriptionFile, Translate(L"Copyright Tolva. All rights reserved."),
          Translate(L"This product may be protected by one or more patents.")};
}

bool OfficeDriverAboutPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  officeui::SetColours(this, *wxWHITE);
  auto* main = new wxBoxSizer(wxVERTICAL);
  auto* header = new OfficeTextPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(40)),
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  officeui::SetColours(header, *wxWHITE);
  header->SetMinSize(wxSize(-1, FromDIP(40)));
  auto* headerSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* title = new wxStaticText(header, wxID_ANY, Translate(L"About"), wxDefaultPosition, wxDefaultSize, 0,
                                 "staticText");
  title->SetFont(title->GetFont().Bold().Scaled(1.2f));
  headerSizer->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(20));
  header->SetSizer(headerSizer);
  main->Add(header, 0, wxEXPAND);
  main->Add(new DriverUIStaticLine(this, false), 0, wxEXPAND);

  // In a host's small window the page scrolls; nothing of it is cut.
  auto* scroller = new AboutScroller(this);
  officeui::SetColours(scroller, *wxWHITE);
  // A horizontal step of 0 means no sideways scrolling; the page only moves up and down, in steps
  // of 10 DIP.
  scroller->SetScrollRate(0, FromDIP(10));
  m_content = new OfficeTextPanel(scroller, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  officeui::SetColours(m_content, *wxWHITE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(0, FromDIP(20));
  auto* logoRow = new wxBoxSizer(wxHORIZONTAL);
  wxBitmap logo;
  // Without a model or its resource manager the bitmap stays invalid and the logo's place is
  // empty, but the row is still built.
  if (m_model && m_model->GetResourceManager())
    logo = officeui::GetScaledBitmap(*m_model->GetResourceManager(), L"tolva-logo.png", this);
  logoRow->Add(new wxStaticBitmap(m_content, wxID_ANY, logo, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
               wxALIGN_CENTER_VERTICAL | wxTOP, FromDIP(5));
  logoRow->Add(FromDIP(10), 0);
  auto* driver = new wxStaticText(m_content, wxID_ANY, L"Driver", wxDefaultPosition, wxDefaultSize, 0, "staticText");
  wxFont big = driver->GetFont();
  // The size is in points, which already follow the display's resolution, so it needs no FromDIP.
  big.SetPointSize(35);
  driver->SetFont(big);
  logoRow->Add(driver, 0, wxALIGN_CENTER_VERTICAL);
  column->Add(logoRow, 0, wxLEFT, FromDIP(50));
  if (m_model)
    for (const StringPair& info : m_model->GetDriverInformation())
      column->Add(new wxStaticText(m_content, wxID_ANY, info.key + Translate(L": ") + info.value, wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText"),
                  0, wxLEFT, FromDIP(50));
  column->Add(0, FromDIP(10));
  // Two columns, no gap between rows and 10 DIP between columns. The cells fill from left to
  // right, so adding a label and then its value makes one row.
  auto* grid = new wxFlexGridSizer(2, 0, FromDIP(10));
  bool first = true;
  if (m_model)
    for (const StringPair& info : m_model->GetServerInformation()) {
      auto* label = new wxStaticText(m_content, wxID_ANY, info.key, wxDefaultPosition, wxDefaultSize, 0, "staticText");
      auto* value =
          new wxStaticText(m_content, wxID_ANY, info.value, wxDefaultPosition, wxDefaultSize, 0, "staticText");
      // Only the first server entry is set in bold, label and value alike.
      if (first) {
        label->SetFont(label->GetFont().Bold());
        value->SetFont(value->GetFont().Bold());
        first = false;
      }
      grid->Add(label);
      grid->Add(value);
    }
  column->Add(grid, 0, wxLEFT, FromDIP(50));
  column->Add(0, 2 * FromDIP(10));
  m_notice = new CNText(m_content, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(250), -1), 0);
  officeui::SetColours(m_notice, *wxWHITE);
  m_notice->m_iScrollMode = CNText::kUpward;
  // These lines must be in m_arrLines before NoticeHeight runs below, as it sums exactly that
  // list.
  for (const String& line : NoticeLines(m_model ? m_model->GetDescriptionFileName() : String()))
    m_notice->m_arrLines.Add(line);
  m_notice->ClearLines();
  // Its crawl never starts cut: room for every line.
  m_notice->SetMinSize(wxSize(FromDIP(250), NoticeHeight(m_notice)));
  // The notice starts 8 DIP left of the texts above it: at 96 DPI at 42 instead of 50.
  column->Add(m_notice, 1, wxLEFT, FromDIP(50) - FromDIP(8));
  column->Add(0, 2 * FromDIP(10));
  m_content->SetSizer(column);
  auto* scrolled = new wxBoxSizer(wxVERTICAL);
  scrolled->Add(m_content, 1, wxEXPAND);
  scroller->SetSizer(scrolled);
  main->Add(scroller, 1, wxEXPAND);
  SetSizer(main);
  // The event belongs to the content panel, but the handler is this panel's method, so there
  // "this" is the page and the DC has to name m_content.
  m_content->Bind(wxEVT_PAINT, &OfficeDriverAboutPanel::OnPaintContent, this);
  return true;
}

void OfficeDriverAboutPanel::OnPaintContent(wxPaintEvent&) {
  wxPaintDC dc(m_content);
  static const wxBitmap picture = m_model && m_model->GetResourceManager()
                                      ? officeui::GetScaledBitmap(*m_model->GetResourceManager(), L"about-tolva.png",
                                                                  this)
                                      : officeui::PlaceholderBitmap();
  // The place is counted from the page's right edge but drawn in the content's coordinates, so the
  // picture scrolls along with the texts. With a page 900 wide and a picture 300 wide at 96 DPI, x
  // is 900 - 300 - 50 = 550 and y is 50.
  if (picture.IsOk())
    dc.DrawBitmap(picture, GetClientSize().x - picture.GetWidth() - FromDIP(50), FromDIP(50), false);
}
