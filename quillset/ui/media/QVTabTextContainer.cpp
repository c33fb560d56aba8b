/*
 * Frames the tab-text editor and a separate vertical scroll bar, and settles the editor's column
 * widths before creating it. The widths start from defaults or the session's configuration, and
 * the first column then grows to fit its texts. Afterwards the size handler keeps the bar at the
 * right edge and the paint handler fills the background.
 */
#include "quillset/ui/media/QVTabTextContainer.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/ui/media/QVUIMixedMediaListCtl.h"
#include "quillset/uibase/paint/ThemeColours.h"

QVTabTextContainer::QVTabTextContainer(int instance, wxWindow* parent, const wxArrayString& titles, int height,
                                       const wxSize& size) {
  // With this style the system does not erase the background, so OnPaintBackground has to clear
  // the whole area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "panel");
  qvpaint::SetColours(this, parent->GetBackgroundColour());
  int widths[3] = {70, 160, 250};
  QVUISession* session = GetUISession(instance);
  QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  if (config) {
    std::copy(std::begin(config->m_mixedMediaTabHeader), std::end(config->m_mixedMediaTabHeader), widths);
    // A stored -1 means the third column takes the room left: with a sizer 600 wide, a 17 pixel
    // bar and columns of 70 and 160, that is 600 - 17 - 70 - 160 - 24 = 329. The result replaces
    // the -1 in the configuration, so later containers start from it.
    if (widths[2] == -1) {
      const int sizerWidth = parent->GetSizer() ? parent->GetSizer()->GetSize().x : parent->GetClientSize().x;
      widths[2] = sizerWidth - wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) - widths[0] - widths[1] - 24;
      config->m_mixedMediaTabHeader[2] = widths[2];
    }
  }
  // The page column holds the "Before" box whole.
  auto* probe = MakeKept<wxCheckBox>(this, wxID_ANY, Translate("Before"));
  widths[0] = std::max(widths[0], probe->GetBestSize().x + 6);
  probe->Destroy();
  // The header shows the page column's title whole too (beside the header
  // button's padding).
  if (!titles.empty()) widths[0] = std::max(widths[0], GetTextExtent(titles[0]).x + 20);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  m_editor = new QVUITabText(instance, this, titles, widths, height + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this), wxTAB_TRAVERSAL);
  m_scrollBar = new UIScroll(this, wxPoint(0, QVUITabText::kHeaderHeight), wxSize(-1, height), wxVERTICAL);
  sizer->Add(m_editor, 1, wxEXPAND | wxRIGHT, m_scrollBar->GetSize().x + 2);
  SetSizer(sizer);
  m_scrollBar->SetTarget(m_editor);
  m_editor->SetScrollBar(m_scrollBar);
  m_scrollBar->Hide();
  Bind(wxEVT_SIZE, &QVTabTextContainer::OnSize, this);
  Bind(wxEVT_PAINT, &QVTabTextContainer::OnPaintBackground, this);
}

void QVTabTextContainer::OnSize(wxSizeEvent& event) {
  // The bar stands at the right edge, in the room the editor leaves it.
  if (m_scrollBar) m_scrollBar->Move(GetClientSize().x - m_scrollBar->GetSize().x - 2, QVUITabText::kHeaderHeight);
  // Skipping lets the window's own size handling lay out the sizer.
  event.Skip();
}

void QVTabTextContainer::OnPaintBackground(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}
