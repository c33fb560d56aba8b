/*
 * Builds the wizard's paper size page and keeps it in step with the chosen booklet. BuildPage
 * creates the rows once, according to the settings the model has; UpdateSizeControls then shows,
 * hides and refills them from the flags SizePageRowsFor returns. UpdateLayoutPicture runs that
 * update first and redraws the sheet picture for the binding edge afterwards. The methods share
 * the rows as member pointers and the edit buttons as window ids, which the updates test before
 * use because some parts are built only for certain models.
 */
#include "quillset/ui/bookletmaker/BmSizePage.h"

#include <vector>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSizeLayoutRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// The dots are added after translation, so the text looked up is "&Edit" alone.
wxString EditLabel() { return TranslateLabel("&Edit") + "..."; }

// Walks nested sizers down to their windows. An item holding a window or a spacer has no sizer of
// its own, so the null test ends the recursion there.
void PaintBackground(wxSizer* sizer, const wxColour& colour) {
  if (!sizer) return;
  for (wxSizerItem* item : sizer->GetChildren()) {
    if (wxWindow* w = item->GetWindow()) qvpaint::SetColours(w, colour);
    PaintBackground(item->GetSizer(), colour);
  }
}

}  // namespace

BmSizeGroupControl::BmSizeGroupControl(int instance, wxWindow* parent, const String& title)
    : BmGroupControlBase(instance, parent, title, wxColour(255, 255, 255)) {}

void BmSizeGroupControl::BuildPage(int instance) {
  BmGroupControlBase::BuildPage(instance);
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  wxBoxSizer* page = GetMainSizer();
  const wxColour colour = GetBackgroundColour();
  // The presence of the trim setting decides more than the trim section: with it the units control
  // sits in that section's heading, without it the control is still created as a page control but
  // stays hidden.
  const bool hasTrim = model && model->FindControl(L"*ZQBookTrimType");
  if (hasTrim) {
    // Has to come before the loop below, which finds the trim value controls by key; a key that
    // gives no BmMargin is passed over.
    page->Add(BuildTrimSection(instance), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    String type;
    if (model->GetCurrentValue(L"*ZQBookTrimType", type) >= 0 && type == L"None") {
      // Without a trim the trim values take their settings' own ranges.
      for (const wchar_t* key : {L"*ZQBookFaceTrimValue", L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"})
        if (auto* margin = dynamic_cast<BmMargin*>(Find(key))) {
          long minimum = 0, maximum = 0, increment = 0;
          margin->GetKeyRange(minimum, maximum, increment);
          margin->SetStoredRange(minimum, maximum);
        }
    }
  } else if (QVUIBase* units = CreateUnitsControl()) {
    AddPageControl(units, false);
    units->Hide();
  }
  page->Add(AddSectionHeading(Translate("Select the size of the paper for body") + Translate(":")), 0,
            wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));

  auto* bodyRow = new wxBoxSizer(wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* body = new QVUIBMPaperSize(instance, this, GetPageSizeKey(), m_bBookletV4,
                                   QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom);
  qvpaint::SetColours(body, colour);
  body->AddAttribute(kLinkPaperSize, -1);
  AddPageControl(body, false);
  column->Add(body);
  if (m_bBookletV4) {
    // The id is kept because UpdateSizeControls finds the button by it. It comes from the session
    // when there is one, otherwise from wxWidgets.
    m_iBodyPaperEditId = s ? NewBookletWindowId(s) : wxWindow::NewControlId();
    column->Add(MakeKept<wxButton>(this, m_iBodyPaperEditId, EditLabel()), 0, wxTOP, FromDIP(6));
  }
  bodyRow->Add(column, 0, wxALIGN_CENTER_VERTICAL);
  // Image 22 is only the starting picture; UpdateLayoutPicture replaces it with one drawn for the
  // binding and booklet type.
  m_pLayoutPicture = new wxStaticBitmap(this, wxID_ANY, QVBuiltinImages::GetBookletBundle(22));
  bodyRow->Add(m_pLayoutPicture, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(20));
  page->Add(bodyRow, 0, wxLEFT | wxRIGHT, FromDIP(10));

  m_pCoverSizeRow = BuildCoverSizeRow(instance);
  page->Add(m_pCoverSizeRow, 0, wxLEFT | wxRIGHT, FromDIP(10));
  m_pCoverMediaRow = BuildCoverMediaRow(instance);
  page->Add(m_pCoverMediaRow, 0, wxLEFT | wxRIGHT, FromDIP(10));
  // This row and the subset row start hidden and appear only when UpdateSizeControls finds a
  // saddle or nested saddle booklet.
  m_pCoverMediaRow->ShowItems(false);
  m_pSubsetRow = BuildSubsetSizeGroup(instance, this, false);
  PaintBackground(m_pSubsetRow, colour);
  page->Add(m_pSubsetRow, 0, wxEXPAND | wxALL, FromDIP(10));
  m_pSubsetRow->ShowItems(false);

  if (hasTrim) {
    std::vector<QVUIBMPaperSize*>& sizes = PaperSizeControls();
    // Emptied first so that building again leaves no pointers from an earlier build. The order is
    // body, then cover; without m_bBookletV4 the cover is the sole entry. The cover is looked up
    // by key, so its row must have been built by now.
    sizes.clear();
    if (m_bBookletV4) sizes.push_back(body);
    sizes.push_back(dynamic_cast<QVUIBMPaperSize*>(Find(L"*ZQBookCoverSize")));
  }
}

wxSizer* BmSizeGroupControl::BuildTrimSection(int instance) {
  auto* section = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxBoxSizer(wxHORIZONTAL);
  int width = 0;
  title->Add(AddSectionHeading(Translate("Define Trim") + Translate(":"), &width), 0, wxRIGHT, 70 + width);
  if (QVUIBase* units = CreateUnitsControl()) {
    AddPageControl(units, false);
    title->Add(units, 0, wxALIGN_CENTER_VERTICAL);
  }
  section->Add(title, 0, wxLEFT | wxRIGHT, FromDIP(10));
  section->Add(BuildTrimGroup(instance, this, m_pTrimPanel), 0, wxEXPAND);
  // Keeping the outer sizer lets UpdateSizeControls show or hide heading, units and trim panel in
  // one call.
  m_pTrimSection = section;
  return section;
}

// Picks one of two cover controls for the same key: a directly chosen size when m_bBookletV4 is
// set and the model has the trim setting, a calculated one in all other cases. Beside it goes an
// edit button with m_bBookletV4, else a tray control if the model has that setting.
wxSizer* BmSizeGroupControl::BuildCoverSizeRow(int instance) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  const wxColour colour = GetBackgroundColour();
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(AddSectionHeading(Translate("Select the size of the paper for cover") + Translate(":")), 0, wxTOP,
            FromDIP(20));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  QVUIBMPaperSize* cover = nullptr;
  if (m_bBookletV4 && model && model->FindControl(L"*ZQBookTrimType")) {
    cover = new QVUIBMCoverSize(instance, this, L"*ZQBookCoverSize", true,
                                QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom);
    cover->AddAttribute(kLinkCoverPaper, -1);
  } else {
    cover = new QVUIBMCalcCoverSize(instance, this, L"*ZQBookCoverSize", m_bBookletV4,
                                    QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom);
    // The main window learns of the calculated cover size when the wizard ends.
    cover->SetMainWindowNotified(false);
    // Below version 4.0 the model has no cover-size setting to name it.
    if (wxStaticText* label = cover->GetLabelWindow(); label && !(model && model->FindControl(L"*ZQBookCoverSize")))
      label->SetLabel(Translate("Cover Paper Size") + Translate(":"));
  }
  qvpaint::SetColours(cover, colour);
  AddPageControl(cover, false);
  row->Add(cover, 0, wxRIGHT, FromDIP(6));
  if (m_bBookletV4) {
    m_iCoverPaperEditId = s ? NewBookletWindowId(s) : wxWindow::NewControlId();
    // The top border lowers the button by one text line of the cover control plus 2 pixels.
    row->Add(MakeKept<wxButton>(this, m_iCoverPaperEditId, EditLabel()), 0, wxTOP, 2 + cover->GetCharHeight());
  } else if (model && model->FindControl(L"*ZQBookCoverTray")) {
    auto* tray = new QVUIBMPaperSource(instance, this, L"*ZQBookCoverTray", qvui::kStyleStateIcons);
    tray->AddAttribute(kLinkCoverTray, -1);
    qvpaint::SetColours(tray, colour);
    AddPageControl(tray, false);
    row->Add(tray, 0, wxRIGHT, FromDIP(6));
  }
  rows->Add(row, 0, wxTOP, FromDIP(10));
  return rows;
}

// The contents depend on the model. With m_bBookletV4 there is one mixed-media control; otherwise
// a medium and a tray control, each only if its setting exists. With neither setting the row is
// just its heading.
wxSizer* BmSizeGroupControl::BuildCoverMediaRow(int instance) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  const wxColour colour = GetBackgroundColour();
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->AddSpacer(FromDIP(10));
  rows->Add(AddSectionHeading(Translate("Select the size of the paper for cover") + Translate(":")), 0,
            wxTOP | wxBOTTOM, FromDIP(10));
  // Holds the control still to be coloured, registered and placed at the end; the medium control
  // is dealt with on the spot and never stored here.
  QVUIBase* last = nullptr;
  wxBoxSizer* mediumRow = nullptr;
  if (m_bBookletV4) {
    m_iCoverMediaId = s ? NewBookletWindowId(s) : wxWindow::NewControlId();
    last =
        new QVUIBMCoverMixedMedia(instance, this, Translate("Media"), m_iCoverMediaId, QVUIBMPaperSize::kStyleCatalog);
  } else {
    if (model && model->FindControl(L"*ZQCoverSizePCMID")) {
      mediumRow = new wxBoxSizer(wxHORIZONTAL);
      auto* medium = new QVUIBMCoverMedia(instance, this, Translate("Cover Media"), QVUIBMPaperSize::kStyleCatalog);
      qvpaint::SetColours(medium, colour);
      AddPageControl(medium, false);
      mediumRow->Add(medium, 0, wxRIGHT, FromDIP(10));
      rows->Add(mediumRow, 0, wxLEFT, FromDIP(10));
    }
    if (model && model->FindControl(L"*ZQBookCoverTray")) last = new QVUIBMPaperSource(instance, this, L"*ZQBookCoverTray", 0);
  }
  if (last) {
    qvpaint::SetColours(last, colour);
    AddPageControl(last, false);
    // A tray goes to the right of the medium when both exist and directly under the heading when
    // it is alone.
    if (mediumRow)
      mediumRow->Add(last, 0, wxLEFT, FromDIP(10));
    else
      rows->Add(last, 0, wxLEFT, FromDIP(10));
  }
  return rows;
}

// Brings contents and visibility in line with the maker's present choice. Without a maker every
// flag is false, so the page falls back to the state of a booklet that is not one-up. It can run
// repeatedly, since the paper list is rebuilt rather than added to.
void BmSizeGroupControl::UpdateSizeControls() {
  const ZQControlInfo* model = GetModel();
  const bool coverOn = m_pMaker && m_pMaker->IsCoverEnabled();
  const bmrules::SizePageRows rows =
      bmrules::SizePageRowsFor(coverOn, m_pMaker && m_pMaker->IsOneUpPerfect(), m_pMaker && m_pMaker->IsSaddle(),
                               m_pMaker && m_pMaker->IsNestedSaddle(), m_pTrimPanel != nullptr);
  auto* body = dynamic_cast<QVUIBMPaperSize*>(Find(GetPageSizeKey()));
  if (rows.oneUp) {
    if (m_pTrimPanel) m_pTrimPanel->SetBinding(GetBindingEdge());
    // Applied again as a change not made by the user, after the panel has its binding edge.
    OnTrimTypeChanged(Find(L"*ZQBookTrimType"), false);
    if (body && m_pTrimPanel) {
      // The document size entry is offered only outside one-up when there is a trim panel; the
      // value is loaded after the list has changed so that the selection matches it.
      body->RemoveDocumentSizeItem();
      body->LoadValue();
    }
  } else if (body && model) {
    std::vector<String> texts;
    model->GetOptionDisplayTexts(body->GetKey(), texts);
    // Taken before the list is touched: with 2 fixed items out of 7, the loop below drops the last
    // five and keeps the first two.
    const int fixed = body->GetFixedItemCount();
    if (m_pTrimPanel) {
      wxArrayString kept;
      body->GetItemTexts(kept, 0);
      while (int(kept.size()) > fixed) kept.RemoveAt(kept.size() - 1);
      body->SetItems(kept, false);
      body->AddDocumentSizeItem();
    }
    wxArrayString options;
    for (const String& t : texts) options.Add(t);
    // The fixed count is asked for again here, as the list may have gained the document size entry
    // since it was first read.
    body->ReplaceItems(options, body->GetFixedItemCount());
    body->LoadValue();
  }
  RefreshUnits(true);
  ShowUnitsControl(rows.unitRadio, false);
  if (m_pCoverMediaRow) m_pCoverMediaRow->ShowItems(rows.coverMediaRow);
  if (m_pCoverSizeRow) m_pCoverSizeRow->ShowItems(rows.coverSizeRow);
  if (m_pTrimSection) m_pTrimSection->ShowItems(rows.trimSection);
  // An id of -1 means no button was made, and a button that is not found is passed over.
  for (int id : {m_iBodyPaperEditId, m_iCoverPaperEditId})
    if (wxWindow* button = id != -1 ? FindWindow(id) : nullptr) button->Show(rows.editButtons);
  if (m_pSubsetRow) m_pSubsetRow->ShowItems(rows.subsetRow);
  // Showing or hiding sizer items does not move the others, so the layout is redone first, then
  // the scrolled extent is fitted to it, and the Tab order is renewed last, when the visible
  // controls are settled.
  Layout();
  FitInside();
  RenewTabChain();
}

void BmSizeGroupControl::OnControlChanged(wxWindow* control, bool byUser) {
  auto* c = dynamic_cast<QVUIBase*>(control);
  // Only a change by the user carries over to the mixed media; values loaded by UpdateSizeControls
  // must not set it off. It is done before the base class handles the change.
  if (byUser && c && c->GetKey() == GetPageSizeKey()) ApplyCoverToMixedMedia();
  BmGroupControlBase::OnControlChanged(control, byUser);
}

// The size controls are updated even without a maker; the description and the picture need one.
void BmSizeGroupControl::UpdateLayoutPicture(QVUIBMMaker* maker) {
  UpdateSizeControls();
  if (!m_pMaker) return;
  DescribeLayout(m_pMaker);
  if (!m_pMaker->IsOneUpPerfect())
    if (auto* body = dynamic_cast<QVUIBMPaperSize*>(Find(GetPageSizeKey()))) body->ReloadCustomSizeRange();
  // Top binding is tested first, then right; anything else counts as left, which is 0.
  const int kind = m_pMaker->IsTopBinding() ? 1 : m_pMaker->IsRightBinding() ? 2 : 0;
  if (m_pLayoutPicture) {
    m_pLayoutPicture->SetBitmap(QVBuiltinImages::BundleOfBitmap(DrawSheetPicture(kind, m_pMaker->IsOneUpPerfect())));
    Layout();
  }
}

// Draws the sheet outline, one or two page images and a dotted separator, with the measures taken
// from SheetPictureFor. If either image cannot be loaded the result is an invalid bitmap, even for
// one-up, which uses only the first.
wxBitmap BmSizeGroupControl::DrawSheetPicture(int kind, bool oneUp) {
  const wxBitmap a = ScaledBookletPicture(kind == 1 ? 24 : 22, this);
  const wxBitmap b = ScaledBookletPicture(kind == 1 ? 25 : 23, this);
  if (!a.IsOk() || !b.IsOk()) return wxBitmap();
  // Logical size, because the drawing below works in logical units while the scale factor sets the
  // real pixels.
  const wxSize page = a.GetLogicalSize();
  const bmrules::SheetPicture p = bmrules::SheetPictureFor(kind, oneUp, page.x, page.y);
  // Painted with the screen's pixels at the window's content scale.
  wxBitmap bitmap;
  bitmap.CreateWithDIPSize(p.size, a.GetScaleFactor());
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.DrawRectangle(0, 0, p.size.x, p.size.y);
  // The rules return image numbers, while a and b are loaded in unswapped order. For a two-page
  // right binding first is 23, not 22, so b is drawn on the left and a on the right.
  const bool swapped = p.first != (kind == 1 ? 24 : 22);
  dc.DrawBitmap(swapped ? b : a, 4, 4, true);
  if (p.both) {
    dc.SetPen(wxPen(wxColour(192, 192, 192), 1));
    // Every second point is set, leaving out the border. For images 60 wide W is 136, so the dots
    // stand at x = 67, inside the gap from 64 to 71 between the pages.
    const int W = p.size.x, H = p.size.y;
    if (p.across)
      for (int x = 1; x < W - 1; x += 2) dc.DrawPoint(x, H / 2 - 1);
    else
      for (int y = 1; y < H - 1; y += 2) dc.DrawPoint(W / 2 - 1, y);
    dc.DrawBitmap(swapped ? a : b, p.secondAt.x, p.secondAt.y, true);
  }
  // The bitmap must be released from the device context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
