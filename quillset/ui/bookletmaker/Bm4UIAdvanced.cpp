/*
 * Builds and runs the advanced booklet page that holds two layouts in one window: the inherited
 * one and its own, meant for one-up perfect binding. BuildPage creates the own layout once and
 * hides the inherited one; later a change of booklet type decides which of the two is visible. The
 * same key can therefore have two controls, and lookups prefer the second while the own layout is
 * shown. User changes arrive through the control links, which write values and update dependent
 * parts, while the refresh methods bring the controls back in line with the model. Optional panels
 * stay null where the printer or session lacks them, so code that uses them tests first.
 */
#include "quillset/ui/bookletmaker/Bm4UIAdvanced.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The test used before a row or section is built: a key the printer's model lacks gets no control.
bool OwnLayoutKnows(const ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

// The type control's layout picture at 70 percent of its size, at the
// picture's own scale.
wxBitmapBundle SeventyPercent(const wxBitmap& source) {
  if (!source.IsOk()) return wxBitmapBundle();
  const wxSize logical = source.GetLogicalSize();
  // Integer arithmetic that rounds down: 200 by 100 becomes 140 by 70, and a side of 1 becomes 0,
  // which gives an empty bundle because an image cannot be scaled to nothing.
  const int width = logical.x * 70 / 100, height = logical.y * 70 / 100;
  if (width <= 0 || height <= 0) return wxBitmapBundle();
  const double scale = source.GetScaleFactor();
  wxImage image = source.ConvertToImage();
  // The image is in physical pixels, so the logical size is multiplied by the scale again. At
  // scale 2 a logical 140 by 70 needs 280 by 140 pixels; adding 0.5 rounds to the nearest pixel.
  image.Rescale(int(width * scale + 0.5), int(height * scale + 0.5), wxIMAGE_QUALITY_HIGH);
  return QVBuiltinImages::BundleOfBitmap(wxBitmap(image, -1, scale));
}

// The booklet form of the finisher profiles: a user's change fills the
// view's cover size again.
class BmFinisherProfile : public QVUIFinisherProfile {
 public:
  BmFinisherProfile(int instance, Bm4UIAdvanced* view, const std::vector<String>& keys)
      : QVUIFinisherProfile(instance, view, String(), keys, true), m_view(view) {}
  void OnControlUpdated(QVUIBase* control, bool byUser) override {
    // The base handles the change first, so the cover size is worked out after the profile has
    // been updated. Changes not made by the user stop here, which keeps a plain refresh from
    // filling the cover size again.
    QVUIFinisherProfile::OnControlUpdated(control, byUser);
    if (byUser && m_view) m_view->OnFinisherProfileChanged();
  }

 private:
  // Not owned. The view is also the parent window, and wxWidgets destroys children with their
  // parent, so the pointer holds for the panel's lifetime.
  Bm4UIAdvanced* m_view;
};

}  // namespace

// ---- building ------------------------------------------------------------------------

Bm4UIAdvanced::Bm4UIAdvanced(int instance, wxWindow* parent) : BmUIAdvanced(instance, parent) { BuildPage(instance); }

// Does not build anything: the own layout is missing until BuildPage is called, and m_pAdvSizer
// stays null until then.
Bm4UIAdvanced::Bm4UIAdvanced(wxWindow* parent, int instance) : BmUIAdvanced(parent, instance) {}

void Bm4UIAdvanced::BuildPage(int instance) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // Without a model no key can be checked, so nothing is built and a later call may try again.
  // Once m_pAdvSizer is set, further calls do nothing and no control is made twice.
  if (!model || m_pAdvSizer) return;
  m_pAdvSizer = new wxBoxSizer(wxVERTICAL);
  m_pAdvSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                   0, wxEXPAND | wxTOP | wxRIGHT, FromDIP(10));
  // Has to come before BuildPaperSizeRows, which looks at m_pTrimPicture to choose the cover size
  // control and to decide whether the body size keeps its document-size item.
  if (OwnLayoutKnows(model, L"*ZQBookTrimType"))
    m_pAdvSizer->Add(BuildTrimSection(this, this, m_pTrimPicture, nullptr), 0, wxEXPAND | wxALL, FromDIP(10));
  if (s && s->GetServer() && s->IsTrimmerProfileOn()) AddFinisherProfilePanel(m_pAdvSizer);
  // The size rows beside the booklet's layout picture.
  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(BuildPaperSizeRows());
  // Without a type control the picture starts empty; UpdateLayoutPicture fills it when one reports
  // its layout.
  auto* picture = new wxStaticBitmap(this, wxID_ANY, m_pMaker ? SeventyPercent(m_pMaker->GetLayoutBitmap()) : wxBitmapBundle(),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  m_pAdvancedPicture = picture;
  sizeRow->Add(picture, 0, wxALIGN_CENTER | wxLEFT, FromDIP(60));
  m_pAdvSizer->Add(sizeRow, 0, wxTOP | wxLEFT, FromDIP(10));
  m_pAdvSizer->Add(BuildCoverContentGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  // Body and cover position side by side, as high as each other.
  auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
  auto* body = static_cast<wxStaticBoxSizer*>(CreateBodyPositionSection(this, this, m_pBodyPicture, nullptr));
  if (body->GetStaticBox()->GetChildren().empty()) {
    // Nothing of the body's position is settable on this printer.
    body->GetStaticBox()->Destroy();
    delete body;
    body = nullptr;
  } else {
    grid->Add(body, 0, wxEXPAND);
  }
  // The section needs both shifts. A model with only one of them gets no cover position group, and
  // m_pCoverPosSizer stays null.
  if (OwnLayoutKnows(model, L"*ZQBookCoverShiftH") && OwnLayoutKnows(model, L"*ZQBookCoverShiftV")) {
    m_pCoverPosSizer = CreateCoverPositionSection(this, this, m_pCoverPicture, nullptr);
    grid->Add(m_pCoverPosSizer, 0, wxEXPAND | wxLEFT | wxBOTTOM, FromDIP(10));
    // The body section may have been dropped above, in which case there is nothing to match
    // heights with.
    if (body) EqualizeSizerHeights(body, m_pCoverPosSizer);
  }
  m_pAdvSizer->Add(grid, 0, wxTOP | wxLEFT | wxRIGHT, FromDIP(10));
  if (m_pCoverPicture) m_pCoverPicture->Relayout();
  // Added last, so the mixed media part is at the bottom of the own layout and is shown and hidden
  // together with it.
  if (model->m_bMixedMediaBooklet) {
    m_pAdvSizer->Add(0, FromDIP(14));
    wxWindow* heading = AddSubHeader(Translate("Mixed Media"), false, GetBuiltinImages().GetBitmap(30), m_pAdvSizer);
    m_pMixedMediaPanel = new QVUIMixedMedia(instance, this, String(), false, true);
    if (heading) m_pMixedMediaPanel->SetHeader(heading);
    if (wxWindow* companion = reinterpret_cast<wxWindow*>(m_pMixedMediaPanel->GetBookletPanel())) {
      m_pAdvSizer->Add(companion, 0, wxEXPAND | wxTOP, FromDIP(4));
    }
    m_pAdvSizer->Add(m_pMixedMediaPanel, 0, wxEXPAND);
  }
  GetMainSizer()->Add(m_pAdvSizer, 0, wxBOTTOM, FromDIP(10));
  // Both layouts sit in the same window, so the inherited one has to be hidden once the own one is
  // there. OnMakerChanged swaps them later.
  if (m_pBaseSizer) m_pBaseSizer->ShowItems(false);
}

// Works in two passes: first the rows are collected as key and label, then a control is built for
// each. The widest label has to be known before the first row can be indented.
wxSizer* Bm4UIAdvanced::BuildPaperSizeRows() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  struct Row {
    String key, label;
  };
  std::vector<Row> rows = {{GetPageSizeKey(), Translate("Body Paper Size")}};
  if (model->m_iBMVersion == 31 && OwnLayoutKnows(model, L"*ZQDuplex")) {
    // The simplex row is offered only if *ZQDuplex "False" is allowed together with WrapCoverBook.
    // The flag starts as false, so a query that leaves it alone keeps the row.
    bool constrained = false;
    model->IsOptionConstrainedBy(StringPair(L"*ZQDuplex", L"False"), StringPair(L"*ZQRIPBooklet", L"WrapCoverBook"),
                                 constrained);
    // The empty label marks a row that gets no caption: it is not measured, its label window is
    // hidden, and it is indented as if a caption stood before it.
    if (!constrained) rows.push_back({L"*ZQDuplex", String()});
  }
  rows.push_back({L"*ZQBookCoverSize", Translate("Cover Paper Size")});
  if (!m_bBookletV4 && OwnLayoutKnows(model, L"*ZQBookCoverTray")) {
    String name;
    if (s) s->GetKeyDisplayName(L"*ZQBookCoverTray", name);
    rows.push_back({L"*ZQBookCoverTray", name});
  }
  // The size choices with their catalog and custom-size items, in sizers of
  // their own.
  constexpr long kSizeChoiceStyle =
      QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom | QVUIBMPaperSize::kStyleOwnSizer;
  const wxString colon = Translate(":");
  int widest = 0;
  // The colon is measured together with the label, because it is part of the text that is set
  // later.
  for (const Row& r : rows)
    if (!r.label.empty()) widest = std::max(widest, GetTextExtent(r.label + colon).x);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    QVUIBase* control = nullptr;
    int editId = -1;
    if (r.key == GetPageSizeKey()) {
      auto* size = new QVUIBMPaperSize(m_iSessionIndex, this, r.key, true, kSizeChoiceStyle);
      size->AddAttribute(kLinkPaperSize, -1);
      // With a trim section the body size loses its document-size item and joins
      // m_aPaperSizeControls, as the cover size and the tray do below.
      if (m_pTrimPicture) {
        size->RemoveDocumentSizeItem();
        m_aPaperSizeControls.push_back(size);
      }
      // The id is kept in the member as well, so that the button made further down can be
      // recognised by it. Outside V4 editId stays -1 and the row gets no Edit button.
      if (m_bBookletV4) editId = m_iBodyPaperEditId = NewBookletWindowId(s);
      control = size;
    } else if (r.key == L"*ZQDuplex") {
      // The box means the opposite of its key: ticked is *ZQDuplex "False". RefreshAll and the
      // kLinkSimplexBox case do the translation in the two directions.
      auto* simplex = new QVUICheckBox(m_iSessionIndex, this, r.key, qvui::kStyleNoLabel);
      if (simplex->GetCheckBox()) simplex->GetCheckBox()->SetLabel(Translate("Simplex"));
      simplex->AddAttribute(kLinkSimplexBox, -1);
      control = simplex;
    } else if (r.key == L"*ZQBookCoverSize") {
      // With trimming the cover size is a list with one custom entry; without it, the control that
      // can take a calculated size and keeps several recent ones.
      if (m_pTrimPicture) {
        auto* cover = new QVUIBMCoverSize(m_iSessionIndex, this, r.key, true, kSizeChoiceStyle);
        cover->AddAttribute(kLinkCoverPaper, -1);
        m_aPaperSizeControls.push_back(cover);
        control = cover;
      } else {
        control = new QVUIBMCalcCoverSize(m_iSessionIndex, this, r.key, m_bBookletV4, kSizeChoiceStyle);
      }
      if (m_bBookletV4) editId = m_iCoverPaperEditId = NewBookletWindowId(s);
    } else {
      auto* tray = new QVUIBMPaperSource(m_iSessionIndex, this, r.key, QVUIBMPaperSize::kStyleOwnSizer);
      tray->AddAttribute(kLinkCoverTray, -1);
      m_aPaperSizeControls.push_back(tray);
      control = tray;
    }
    AddPageControl(control, false);
    if (i > 0) sizer->Add(0, FromDIP(6));
    int indent = 0;
    if (!r.label.empty()) {
      if (wxStaticText* label = control->GetLabelWindow()) {
        label->SetLabel(r.label + colon);
        // Lines up the controls by moving shorter captions to the right: with captions 120 and 90
        // wide, the indents are 0 and 30.
        indent = widest - GetTextExtent(r.label + colon).x;
      }
    } else {
      if (wxStaticText* label = control->GetLabelWindow()) label->Hide();
      // Starts the control where the others begin behind their captions: the widest caption, the
      // width of the separator text and 2 pixels more.
      indent = widest + GetTextExtent(Translate(": ")).x + 2;
    }
    if (editId != -1) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
      row->Add(MakeKept<wxButton>(this, editId, TranslateLabel(L"&Edit") + L"...", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button"),
               0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
      sizer->Add(row, 0, wxLEFT, std::max(0, indent));
    } else {
      sizer->Add(control, 0, wxLEFT, std::max(0, indent));
    }
    if (r.key == L"*ZQDuplex") sizer->Add(0, FromDIP(6));
  }
  return sizer;
}

wxSizer* Bm4UIAdvanced::BuildCoverContentGroup() {
  wxSizer* box = CreateGroupBoxSizer(this, L"Cover Content", wxVERTICAL);
  auto* grid = new wxGridBagSizer(0, 0);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // Remembers how many controls the page already has, so that only those added from here on are
  // laid out in this group. With 4 before and 7 after, the rows hold numbers 4 to 6.
  const std::size_t first = Controls().size();
  if (HasCoverInputChoice()) AddCoverInputRows(m_iSessionIndex, this, false, true, nullptr);
  // A temporary sizer that only serves the call below and is freed when the method ends. A
  // wxWidgets sizer does not own its windows, so the controls live on in the page.
  std::unique_ptr<wxSizer> holders(new wxBoxSizer(wxVERTICAL));
  AddCoverContentRows(m_iSessionIndex, this, holders.get());
  const std::vector<QVUIBase*> all = Controls();
  LayoutHintRows(left, std::vector<QVUIBase*>(all.begin() + long(first), all.end()), 1);
  // Called after LayoutHintRows, so controls it adds are not among the rows placed in the left
  // column.
  AddCoverMediaRows(m_iSessionIndex, this, false, true, nullptr);
  m_pSpineSizer = BuildSpineColumn();
  grid->Add(left, wxGBPosition(0, 0));
  if (m_pSpineSizer) {
    const int leftWidth = left->GetMinSize().x;
    // A spacer 20 wider than the left column's measured width keeps the two columns apart. The
    // width is read before the spacer is added, as the spacer would count in it.
    left->Add(leftWidth + 20, 0);
    // The right border shrinks by what the spine column is wider than the left one. For 200 and
    // 230 the border is 60 - 30 = 30, and from 260 on it is 0.
    const int wider = std::max(0, m_pSpineSizer->GetMinSize().x - leftWidth);
    grid->Add(m_pSpineSizer, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              std::max(0, 60 - wider));
  }
  box->Add(grid);
  return box;
}

// Collects the spine controls that exist already, so it has to run after the cover rows are added.
// Returns null if the printer offers none of them, and the caller then leaves the second column
// out.
wxSizer* Bm4UIAdvanced::BuildSpineColumn() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  QVUIBase* autoSpine = Find(L"*ZQBookAutoSpine");
  QVUIBase* spine = Find(model->GetBookSpineKey());
  wxBoxSizer* column = nullptr;
  if (autoSpine) {
    column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(autoSpine, 0, wxRIGHT, FromDIP(2));
    // The character height on top moves the spine field down beside the automatic choice.
    if (spine) row->Add(spine, 0, wxTOP, GetCharHeight());
    column->Add(row);
  } else if (spine) {
    column = new wxBoxSizer(wxVERTICAL);
    column->Add(spine);
    if (bmrules::HasPrinterAttribute(*model, L"*ZQBookPBEngineSpineWidth")) {
      // The label is created with the widest text it is expected to hold, so the column is
      // measured wide enough. UpdateDetectedSpineWidth puts in the real figures.
      const String widest = Translate("Detected Value") + Translate(": ") +
                            wxString::Format(L"99.99 %s, 999.99 %s", Translate("Inches"), Translate("Millimeters"));
      m_pDetectedSpineLabel = MakeKept<wxStaticText>(this, wxID_ANY, widest);
      m_pDetectedSpineLabel->SetName("detectedSpine");
      column->Add(m_pDetectedSpineLabel, 0, wxTOP, FromDIP(6));
    }
  }
  if (OwnLayoutKnows(model, L"*ZQBookSpineContentType")) {
    auto* content = new QVUIRadioButton(m_iSessionIndex, this, L"*ZQBookSpineContentType", 0);
    AddPageControl(content, false);
    content->AddAttribute(kLinkSpineContentType, -1);
    // The content choice does not depend on the width controls and starts a column of its own if
    // they are missing.
    if (!column) column = new wxBoxSizer(wxVERTICAL);
    column->Add(content, 0, wxTOP, FromDIP(10));
  }
  // The crease panel never opens a column by itself: without spine controls it is not built, even
  // if the option is on.
  if (column && s && s->IsCreaseOptionOn()) AddCreasePanel(column);
  return column;
}

void Bm4UIAdvanced::AddCreasePanel(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  std::vector<String> keys;
  // A failed query and an empty group are treated alike: no panel, and m_pCreasePanel stays null
  // for the callers that test it.
  if (!model || model->GetSubGroupKeys(L"KDFinishing", L"KDCrease", keys) < 0 || keys.empty()) return;
  m_pCreasePanel = new QVUICrease(m_iSessionIndex, this, String(), keys, true);
  m_pCreasePanel->FilterCreaseOptions();
  sizer->Add(m_pCreasePanel);
}

void Bm4UIAdvanced::AddFinisherProfilePanel(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  std::vector<String> keys;
  if (!model || model->GetSubGroupKeys(L"KDFinishing", L"KDFinisherProfile", keys) < 0 || keys.empty()) return;
  wxSizer* box = CreateGroupBoxSizer(this, String(), wxVERTICAL);
  // Built with the class above, which reports user changes back to this view so that the cover
  // size follows the profile.
  m_pFinisherProfilePanel = new BmFinisherProfile(m_iSessionIndex, this, keys);
  box->Add(m_pFinisherProfilePanel, 0, wxEXPAND);
  sizer->Add(box, 0, wxEXPAND | wxALL, FromDIP(10));
}

// ---- Bm4UIAdvanced: behaviour --------------------------------------------------------

QVUIBM4Base* Bm4UIAdvanced::GetBodyPicture() { return m_pBodyPicture; }
QVUIBM4Base* Bm4UIAdvanced::GetCoverPicture() { return m_pCoverPicture; }

bool Bm4UIAdvanced::IsOwnLayoutShown() const {
  // The first item speaks for the whole layout, because ShowItems switches the items together. It
  // is the line that BuildPage adds for any model, so it does not depend on what the printer
  // offers.
  return m_pAdvSizer && m_pAdvSizer->GetItemCount() > 0 && m_pAdvSizer->GetItem(std::size_t(0))->IsShown();
}

// Index 1 is the second control with the key, which belongs to the own layout when the inherited
// one has the key as well. Keys that exist only once fall back to index 0.
QVUIBase* Bm4UIAdvanced::FindControlByKey(const String& key) {
  if (IsOwnLayoutShown())
    if (QVUIBase* second = ControlForKey(key, 1)) return second;
  return ControlForKey(key, 0);
}

void Bm4UIAdvanced::ShowCoverPositionGroup(bool show) {
  if (m_pCoverPosSizer) m_pCoverPosSizer->ShowItems(show);
}

// First chooses the layout, then refreshes its content, and only then lays out the window, since
// each step depends on what the one before made visible. False means that nothing was changed or
// refreshed.
bool Bm4UIAdvanced::OnMakerChanged(QVUIBMMaker* maker) {
  const bool oneUp = IsOneUpPerfect();
  switch (bmrules::ChooseLayout(oneUp, IsOwnLayoutShown())) {
    case bmrules::LayoutSwitch::Nothing:
      return false;
    case bmrules::LayoutSwitch::ShowInherited:
      if (m_pBaseSizer) m_pBaseSizer->ShowItems(true);
      if (m_pAdvSizer) m_pAdvSizer->ShowItems(false);
      break;
    case bmrules::LayoutSwitch::ShowOwn:
      if (m_pBaseSizer) m_pBaseSizer->ShowItems(false);
      if (m_pAdvSizer) m_pAdvSizer->ShowItems(true);
      break;
    case bmrules::LayoutSwitch::Keep:
      break;
  }
  // Asked after the switch, so it sees the new state. The own layout was fixed when the page was
  // built and needs no new description.
  if (!IsOwnLayoutShown()) BmUIAdvanced::DescribeLayout(maker);
  if (IsCoverEnabled()) RefreshCoverInputChoices();
  RefreshAll();
  // For one-up perfect binding the three page notes are updated directly through the inherited
  // versions; other types leave this to the base's handling of the change.
  if (oneUp) {
    BmUIAdvanced::UpdateFrontCoverPageNote();
    BmUIAdvanced::UpdateBackCoverPageNote();
    BmUIAdvanced::UpdateSpreadPageNote();
  } else {
    BmUIAdvancedBase::OnMakerChanged(maker);
  }
  RelayoutWithParent();
  return true;
}

bool Bm4UIAdvanced::DescribeLayout(QVUIBMMaker* maker) {
  // Only reports whether the page size control is there; the own layout is not rearranged for
  // another type.
  if (IsOwnLayoutShown()) return Find(GetPageSizeKey()) != nullptr;
  return BmUIAdvanced::DescribeLayout(maker);
}

// The V4 parts are brought up to date before the inherited refresh, the steps that pass trim and
// binding values on come after it. The calls pass false for "by the user", so a refresh is not
// taken for an edit.
void Bm4UIAdvanced::RefreshAll() {
  const ZQControlInfo* model = GetModel();
  const bool oneUp = IsOneUpPerfect();
  ShowUnitsControl(oneUp, true);
  if (m_bBookletV4 && model) {
    if (m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshAll();
    if (IsCoverEnabled()) {
      SyncCoverCatalogFromMixedMedia(oneUp);
      // Picks the control of the visible layout: index 1 is the own layout's choice, 0 the
      // inherited one.
      FilterCoverInputChoices(ControlForKey(L"CoverInput", oneUp ? 1 : 0));
    }
    if (oneUp) {
      // Fills the size only if none is stored, so a refresh does not replace the user's choice.
      if (CurrentValue(L"*ZQBookCoverSize").empty()) SyncCoverSize(true);
      // A preprinted cover takes no position shift, so its group is hidden.
      // UpdateCoverInputPicture applies the same rule while the user changes the choice.
      if (m_pCoverPosSizer) ShowCoverPositionGroup(CurrentValue(L"*ZQBookCoverInType") != L"PrePrinted");
      String trimType;
      // The ranges are touched only while a trim type is set; with "None" or an unreadable value
      // the three fields keep theirs.
      if (model->GetCurrentValue(L"*ZQBookTrimType", trimType) >= 0 && !trimType.empty() && trimType != L"None")
        for (const wchar_t* key : {L"*ZQBookFaceTrimValue", L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"})
          if (auto* value = dynamic_cast<BmMargin*>(Find(key))) {
            // The calculator's limits give way to the setting's own range.
            const qvui::SpinRange range = qvui::KeySpinRange(*model, key);
            value->SetStoredRange(range.minimum, range.maximum);
          }
    }
    if (m_pCreasePanel) m_pCreasePanel->RefreshAll();
    if (m_pFinisherProfilePanel) m_pFinisherProfilePanel->RefreshAll();
  }
  BmUIAdvanced::RefreshAll();
  if (oneUp)
    if (QVUIBase* trimType = Find(L"*ZQBookTrimType")) {
      OnTrimTypeChanged(trimType, false);
      PassTrimTypeToCalculator(trimType, false);
      UpdateBodyAndCoverSizes(false);
    }
  PassBindingToCalculator(false);
  if (IsCoverEnabled()) {
    SyncCoverInputChoice();
    ShowCoverContentRows(Find(L"CoverInput"));
  }
  SyncCreepCheckBox();
  // The kind is checked because the key may belong to a control that is not the simplex box.
  // "False" selects index 1, ticked, and any other value index 0.
  if (QVUIBase* simplex = Find(L"*ZQDuplex"); simplex && simplex->GetControlKind() == qvui::kKindCheckBox)
    simplex->SelectIndex(CurrentValue(L"*ZQDuplex") == L"False" ? 1 : 0);
  UpdateDetectedSpineWidth();
}

void Bm4UIAdvanced::RefreshAllControls() {
  // Cleared before the controls are refreshed, so that links run during the refresh do not count
  // as a user's one-up change.
  m_bOneUpLinking = false;
  BmUIAdvanced::RefreshAllControls();
  if (IsOneUpPerfect()) RefreshTrimControls(false);
  if (m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshAll();
  // The casts bring both panels to their common base for the loop. A null panel stays null through
  // static_cast and is skipped.
  for (QVGroupControls* panel : {static_cast<QVGroupControls*>(m_pCreasePanel),
                                 static_cast<QVGroupControls*>(m_pFinisherProfilePanel)})
    if (panel) {
      panel->RefreshAll();
      panel->RefreshAllControls();
    }
}

// Runs the links stored on a control. The records named in the switch are handled here; the first
// one of another type hands the whole control to the base dispatcher and ends the loop. Nothing
// happens while no booklet is chosen.
void Bm4UIAdvanced::ApplyControlLinks(QVUIBase* control, bool byUser) {
  if (!control) return;
  const String booklet = CurrentValue(L"*ZQRIPBooklet");
  if (booklet.empty() || booklet == L"False") return;
  // Setting a value below may lead back into this method, so the old flag is kept and put back on
  // both ways out instead of being reset to false.
  const bool saved = m_bOneUpLinking;
  m_bOneUpLinking = byUser && IsOneUpPerfect();
  const ZQControlInfo* model = GetModel();
  bool changed = false;
  // Works on a copy, so a link that changes the control's records cannot disturb the loop.
  const std::vector<UIAttribute> links = control->GetAttributes();
  for (const UIAttribute& link : links) {
    switch (link.type) {
      case kLinkFrontContent:
        UpdateFrontCoverPageNote();
        changed = true;
        continue;
      case kLinkBackContent:
        UpdateBackCoverPageNote();
        changed = true;
        continue;
      case kLinkSimplexBox: {
        if (!model) continue;
        // An index above 0 means the box is ticked, which stores "False" for the duplex key. This
        // write ends the case; the search below is only for the unticked box.
        if (control->GetSelectedIndex() > 0) {
          control->SetKeyValue(L"False");
          continue;
        }
        std::vector<String> options;
        model->GetOptionKeys(control->GetKey(), options);
        // Runs parallel to the options: entry i says whether option i is ruled out by the current
        // booklet type. SimplexOffValue needs both lists to choose the value for "not simplex".
        std::vector<bool> refused;
        for (const String& option : options) {
          bool constrained = false;
          model->IsOptionConstrainedBy(StringPair(control->GetKey(), option), StringPair(L"*ZQRIPBooklet", booklet),
                                       constrained);
          refused.push_back(constrained);
        }
        control->SetKeyValue(bmrules::SimplexOffValue(options, refused));
        continue;
      }
      case kLinkSpineContentType:
        UpdateFrontCoverPageNote();
        UpdateBackCoverPageNote();
        RelayoutWithParent();
        changed = true;
        continue;
      default:
        break;
    }
    // Any other record: the page's own dispatcher runs the control's links.
    BmGroupControlBase::ApplyControlLinks(control, byUser);
    m_bOneUpLinking = saved;
    const String& key = control->GetKey();
    // The dispatcher may have changed the cover's input type, so the mixed media panel reloads
    // that key and not the key of the control that was used.
    if (byUser && m_pMixedMediaPanel && (key == L"CoverInput" || key == L"CoverFor"))
      m_pMixedMediaPanel->RefreshControlForKey(L"*ZQBookCoverInType", nullptr);
    return;
  }
  m_bOneUpLinking = saved;
  if (changed && byUser && m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshControlForKey(control->GetKey(), nullptr);
}

void Bm4UIAdvanced::UpdateLayoutPicture(QVUIBMMaker* maker) {
  // Only the booklet type control has a layout picture to give; other kinds and null are ignored.
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind) return;
  // The cast gives null if the own layout was not built. The inherited picture is updated below in
  // any case.
  if (auto* picture = dynamic_cast<wxStaticBitmap*>(m_pAdvancedPicture)) {
    if (IsOneUpPerfect()) {
      picture->SetBitmap(SeventyPercent(maker->GetLayoutBitmap()));
      picture->Show();
    } else {
      picture->Hide();
    }
  }
  BmUIAdvancedBase::UpdateLayoutPicture(maker);
}

void Bm4UIAdvanced::UpdateCoverInputPicture(QVUIBase* choice) {
  if (IsOneUpPerfect() && choice && m_pCoverPosSizer) {
    wxString shown;
    choice->GetValueText(shown);
    // The control gives its display text, which is translated, so it is turned into the stored
    // value before the comparison.
    ShowCoverPositionGroup(CoverInputValueForText(String(shown)) != L"PrePrinted");
  }
  BmUIAdvanced::UpdateCoverInputPicture(choice);
  // Hiding the group changes the height of the own layout, so the window has to be laid out and
  // drawn again.
  if (IsOwnLayoutShown()) {
    Layout();
    Refresh();
  }
}

void Bm4UIAdvanced::UpdateDetectedSpineWidth() {
  if (!m_pDetectedSpineLabel) return;
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  String width;
  // True only if the job manager reports a width for the selected jobs. Otherwise both figures are
  // 0 and the flag tells DetectedSpineText that there is nothing to convert.
  const bool common = jobs && jobs->GetSelectedJobsSpineWidth(width);
  const int32_t inch = common && model ? bmrules::SpineWidthIn(*model, width, L"Inch") : 0;
  const int32_t mm = common && model ? bmrules::SpineWidthIn(*model, width, L"MM") : 0;
  m_pDetectedSpineLabel->SetLabel(Translate("Detected Value") + Translate(": ") +
                                  bmrules::DetectedSpineText(common, inch, mm, Translate("Inches"),
                                                             Translate("Millimeters")));
}

void Bm4UIAdvanced::ShowDetectedSpineWidth(bool show) {
  if (!m_pDetectedSpineLabel) return;
  m_pDetectedSpineLabel->Show(show);
  // The spine group may just have been shown whole: lay out in any case.
  RelayoutWithParent();
}

void Bm4UIAdvanced::SetCreaseOption(bool on) {
  if (!m_pCreasePanel) return;
  m_pCreasePanel->EnableCreaseControls(on);
  m_pCreasePanel->Refresh();
}

// Fills the cover size even if one is stored, unlike RefreshAll, because a new profile can change
// the size the cover needs.
void Bm4UIAdvanced::OnFinisherProfileChanged() { SyncCoverSize(true); }

void Bm4UIAdvanced::RefreshFinisherProfile() {
  if (m_pFinisherProfilePanel) m_pFinisherProfilePanel->RefreshAllControls();
}

// Hands the minimum sizes of both layouts to the rule, not just that of the visible one. A missing
// sizer counts as an empty size and a missing control as height 0, so the method also works before
// the page is built.
void Bm4UIAdvanced::GetPreferredSize(wxSize& size) {
  const wxSize inherited = m_pBaseSizer ? m_pBaseSizer->GetMinSize() : wxSize();
  const wxSize own = m_pAdvSizer ? m_pAdvSizer->GetMinSize() : wxSize();
  QVUIBase* coverFor = Find(L"CoverFor");
  size = bmrules::AdvancedPreferredSize(inherited, own, coverFor ? coverFor->GetSize().y : 0,
                                        m_pMaker ? m_pMaker->GetSize().y : 0);
}
