#include "quillset/ui/bookletmaker/BmAdvancedView.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/radiobut.h>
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
#include "quillset/ui/bookletmaker/BmGangupView.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

bool ViewKnows(ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

// The type control's layout picture at 70 percent of its size.
wxBitmap SeventyPercent(const wxBitmap& source) {
  if (!source.IsOk()) return wxBitmap();
  const int width = source.GetWidth() * 70 / 100, height = source.GetHeight() * 70 / 100;
  if (width <= 0 || height <= 0) return wxBitmap();
  wxImage image = source.ConvertToImage();
  image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

int LabelWidthOf(QVUIBase* control) {
  wxStaticText* label = control ? control->GetLabelWindow() : nullptr;
  return label && label->IsShown() ? label->GetTextExtent(label->GetLabel()).x : 0;
}

bool IsHintKey(const String& key) {
  return key == L"CoverInput" || key == L"CoverFor" || key == L"*ZQBookFrCover" || key == L"*ZQBookBkCover";
}

// The booklet form of the finisher profiles: a user's change fills the
// view's cover size again.
class BmFinisherProfile : public QVUIFinisherProfile {
 public:
  BmFinisherProfile(int instance, Bm4UIAdvanced* view, const std::vector<String>& keys)
      : QVUIFinisherProfile(instance, view, String(), keys, true), m_view(view) {}
  void OnControlUpdated(QVUIBase* control, bool byUser) override {
    QVUIFinisherProfile::OnControlUpdated(control, byUser);
    if (byUser && m_view) m_view->OnFinisherProfileChanged();
  }

 private:
  Bm4UIAdvanced* m_view;
};

}  // namespace

wxSizer* CreateGroupBoxSizer(wxWindow* parent, const String& title, int orientation, int id) {
  auto* box = new wxStaticBox(parent, id, Translate(title), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  return new wxStaticBoxSizer(box, orientation);
}

// ---- BmUIAdvancedBase ------------------------------------------------------------

BmUIAdvancedBase::BmUIAdvancedBase(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, String()) {
  BuildTypeRow(instance);
}

BmUIAdvancedBase::BmUIAdvancedBase(wxWindow* parent, int instance) : BmGroupControlBase(instance, parent, String()) {}

void BmUIAdvancedBase::BuildTypeRow(int instance) {
  auto* maker = new QVUIBMMaker(instance, this, L"*ZQRIPBooklet", Translate("Booklet Type"), 20);
  AddPageControl(maker, false);
  SetMaker(maker);
  QVUIBase* units = CreateUnitsControl();
  if (units) AddPageControl(units, false);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(maker, 0);
  if (units) row->Add(units, 0, wxLEFT, 40);
  GetMainSizer()->Add(row, 0, wxTOP | wxLEFT, 10);
}

void BmUIAdvancedBase::GetPreferredSize(wxSize& size) {
  size = GetMainSizer() ? GetMainSizer()->GetMinSize() : wxSize();
}

QVUIBase* BmUIAdvancedBase::ControlForKey(const String& key, int n) {
  int seen = 0;
  for (QVUIBase* c : Controls())
    if (c->GetKey() == key && seen++ == n) return c;
  return nullptr;
}

void BmUIAdvancedBase::UpdateLayoutPicture(QVUIBMMaker* maker) {
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind || !m_pLayoutPicture) return;
  const wxBitmap picture = maker->GetLayoutBitmap();
  if (picture.IsOk()) m_pLayoutPicture->SetBitmap(picture);
}

void BmUIAdvancedBase::ShowCoverContentRows(QVUIBase* choice) {
  if (!choice || !choice->IsShown()) return;
  const bmrules::CoverInputRows rows = bmrules::CoverInputRowsFor(CurrentValue(L"*ZQBookCoverInType"));
  for (const wchar_t* key : {L"*ZQBookFrCover", L"*ZQBookBkCover"})
    if (QVUIBase* side = Find(key)) {
      side->Show(rows.coverSides);
      side->EnableItems(rows.coverSides);
    }
  if (QVUIBase* coverFor = Find(L"CoverFor")) {
    coverFor->Show(rows.coverFor);
    coverFor->EnableItems(rows.coverFor);
  }
  BmGroupControlBase::UpdateCoverInputPicture(choice);
  Layout();
}

void BmUIAdvancedBase::UpdateCoverInputPicture(QVUIBase* choice) {
  ShowCoverContentRows(choice);
  const String type = CurrentValue(L"*ZQBookCoverInType");
  if (!type.empty()) ApplyCoverInputType(type);
}

void BmUIAdvancedBase::RefreshCoverInputChoices() {
  QVUIBase* choice = ControlForKey(L"CoverInput", IsOneUpPerfect() ? 1 : 0);
  if (!choice) return;
  FilterCoverInputChoices(choice);
  SyncCoverInputChoice();
  UpdateCoverInputPicture(choice);
}

bool BmUIAdvancedBase::OnMakerChanged(QVUIBMMaker* maker) {
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind) return false;
  UpdateCoverSection();
  ShowSubsetSizeGroup(maker->IsNestedSaddle());
  ShowFoldGroup(maker->IsSaddle());
  ShowTrimGroup(maker->IsSaddle());
  UpdateLayoutPicture(maker);
  return true;
}

// ---- BmUIAdvanced ------------------------------------------------------------------

BmUIAdvanced::BmUIAdvanced(int instance, wxWindow* parent) : BmUIAdvancedBase(instance, parent) {
  m_strHintPrefix = Translate("Page");
  BuildSections(instance);
}

BmUIAdvanced::BmUIAdvanced(wxWindow* parent, int instance) : BmUIAdvancedBase(parent, instance) {}

void BmUIAdvanced::BuildSections(int instance) {
  m_pBaseSizer = new wxBoxSizer(wxVERTICAL);
  m_pBaseSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                    0, wxEXPAND | wxTOP, 16);
  m_pPaperSizer = BuildSizeAndAlignmentBlock(instance, this, false, false, false);
  m_pBaseSizer->Add(m_pPaperSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
  if (m_pMaker) {
    QVUIBase* size = Find(GetPageSizeKey());
    m_pMaker->AddAttribute(kLinkMaker, size ? size->GetId() : -1);
  }
  // The cover title: the text with a line beside it through the middle of
  // its height.
  m_pCoverTitleSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* title = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Cover"));
  m_pCoverTitleSizer->Add(title, 0, wxALIGN_CENTER_VERTICAL);
  m_pCoverTitleSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                           "staticLine"),
                          1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  m_pBaseSizer->Add(m_pCoverTitleSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
  m_pBaseSizer->Add(0, 4);
  // The cover rows: the cover sources and content input, then the sides.
  const std::size_t first = Controls().size();
  AddCoverMediaRows(instance, this, false, false, nullptr);
  // The cover sides come in aligned holders; the hint rows place them.
  std::unique_ptr<wxSizer> holders(new wxBoxSizer(wxVERTICAL));
  AddCoverContentRows(instance, this, holders.get());
  const std::vector<QVUIBase*> all = Controls();
  std::vector<QVUIBase*> hinted;
  for (std::size_t i = first; i < all.size(); ++i)
    if (IsHintKey(all[i]->GetKey())) hinted.push_back(all[i]);
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  LayoutHintRows(left, hinted, 0);
  for (std::size_t i = first; i < all.size(); ++i) {
    QVUIBase* c = all[i];
    const String& key = c->GetKey();
    if (key == L"*ZQBookCoverSize" || key == L"*ZQBookCoverTray" || key == L"*ZQCoverSizePCMID" ||
        c->GetControlKind() == 65) {
      right->Add(c, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    } else if (key == L"*ZQBookAutoSpine") {
      c->Hide();
    } else if (!c->GetContainingSizer()) {
      left->Add(c, 0, wxALL, 10);
    }
    m_aCoverRows.push_back(c);
  }
  if (wxSizerItem* item = m_pPaperSizer->GetItem(std::size_t(0)))
    left->SetMinSize(wxSize(item->GetMinSize().x, -1));
  rows->Add(left, 0, wxBOTTOM, FromDIP(16));
  rows->Add(right, 0, wxLEFT, 6);
  m_pBaseSizer->Add(rows, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_pSubsetSizeSizer = BuildSubsetSizeGroup(instance, this, false);
  m_pBaseSizer->Add(m_pSubsetSizeSizer, 0, wxALL, 10);
  m_pSubsetSizeSizer->ShowItems(false);
  BuildFinishingGroups(instance);
  GetMainSizer()->Add(m_pBaseSizer, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
  GetMainSizer()->SetSizeHints(this);
}

void BmUIAdvanced::LayoutHintRows(wxSizer* into, const std::vector<QVUIBase*>& controls, int hints) {
  if (!into || controls.empty()) return;
  int widest = 0;
  for (QVUIBase* c : controls) widest = std::max(widest, LabelWidthOf(c));
  const std::size_t n = controls.size();
  int previousBorder = 10;
  for (std::size_t i = 0; i < n; ++i) {
    QVUIBase* c = controls[i];
    if (wxSizer* held = c->GetContainingSizer()) held->Detach(c);
    into->Add(0, 6);
    if (i == 0 && n >= 3) {
      into->Add(c, 0, wxLEFT, 10);
      continue;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(c, 0, wxALIGN_CENTER_VERTICAL);
    auto* hint = MakeKept<wxStaticText>(this, wxID_ANY, m_strHintPrefix + L"  N-1, N");
    hint->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    hint->SetName("pageHint");
    row->Add(hint, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    int border = i == 0 ? 10 : widest - LabelWidthOf(c) + 10;
    if (i + 1 == n && i > 0) border = previousBorder;
    previousBorder = border;
    into->Add(row, 0, wxLEFT, border);
    const int which = i + 1 == n ? 1 : (i + 2 == n ? 0 : 2);
    m_pHints[hints][which] = hint;
    m_pHintRows[hints][which] = c;
  }
}

void BmUIAdvanced::BuildFinishingGroups(int instance) {
  QVUISession* s = GetSession();
  ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  std::vector<StringPair> panes;
  model->GetSubGroups(L"KDFinishing", panes);
  auto pane = [&](const wchar_t* id) {
    for (const StringPair& p : panes)
      if (p.key == id) return p;
    return StringPair();
  };
  auto bookletKeys = [&](const wchar_t* sub) {
    std::vector<String> keys, kept;
    model->GetSubGroupKeys(L"KDFinishing", sub, keys);
    for (const String& k : keys)
      if (model->HasFlag(k, L"Booklet")) kept.push_back(k);
    return kept;
  };
  const bool sd513 = s->IsFinisherSD513();
  if (sd513 && (s->IsFinisherSD501To506() || s->IsSquareFoldOptionOn() || s->IsCreaseOptionOn())) {
    std::vector<String> keys;
    if (s->IsSquareFoldOptionOn()) keys = bookletKeys(L"KDFold");
    if (s->IsCreaseOptionOn() && ViewKnows(model, L"*ZQCrease")) keys.push_back(L"*ZQDummyCrease");
    if (!keys.empty()) {
      const StringPair fold = pane(L"KDFold");
      const bool creaseOnly = keys.size() == 1 && keys.front() == L"*ZQDummyCrease";
      m_pFoldGroup = new QVUIFold(instance, this, fold.key, keys, true, creaseOnly);
      m_pFoldGroup->FilterFoldOptions();
      m_pFoldHeader = AddGroupHeading(fold.value);
      m_pFoldGroup->SetHeader(m_pFoldHeader);
      m_pFoldSizer = new wxBoxSizer(wxVERTICAL);
      m_pFoldSizer->Add(m_pFoldGroup, 0, wxEXPAND);
      m_pBaseSizer->Add(m_pFoldSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    }
  }
  if (sd513 || s->IsFinisherSD501To506()) {
    std::vector<String> keys;
    for (const String& k : bookletKeys(L"KDTrim"))
      if (k == L"*ZQTrimmer") keys.push_back(k);
    if (!keys.empty()) {
      const StringPair trim = pane(L"KDTrim");
      m_pTrimGroup = new QVUITrim(instance, this, trim.key, keys);
      m_pTrimHeader = AddGroupHeading(trim.value);
      m_pTrimGroup->SetHeader(m_pTrimHeader);
      m_pTrimSizer = new wxBoxSizer(wxVERTICAL);
      m_pTrimSizer->Add(m_pTrimGroup, 0, wxEXPAND);
      m_pBaseSizer->Add(m_pTrimSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    }
  }
}

wxWindow* BmUIAdvanced::AddGroupHeading(const String& title) {
  if (wxWindow* header = AddSubHeader(title, true, wxBitmap(), m_pBaseSizer)) return header;
  // Without the main window's header rows: the page's own heading band.
  wxStaticText* heading = AddSectionHeading(title);
  m_pBaseSizer->Add(heading, 0, wxLEFT | wxTOP, 10);
  return heading;
}

void BmUIAdvanced::GetPreferredSize(wxSize& size) {
  BmUIAdvancedBase::GetPreferredSize(size);
  if (m_pSubsetSizeSizer) size.y -= m_pSubsetSizeSizer->GetMinSize().y + 10;
  if (QVUIBase* creep = Find(L"CreepComp")) size.y -= creep->GetSize().y + 20;
}

int BmUIAdvanced::CurrentHintSet() const {
  if (!m_pBaseSizer || m_pBaseSizer->GetItemCount() == 0) return 0;
  return m_pBaseSizer->GetItem(std::size_t(0))->IsShown() ? 0 : 1;
}

void BmUIAdvanced::SetHint(int which, const bmrules::PageHint& hint) {
  const int set = CurrentHintSet();
  wxStaticText* text = m_pHints[set][which];
  if (!text) return;
  text->SetLabel(hint.text);
  QVUIBase* row = m_pHintRows[set][which];
  text->Show(hint.shown && (!row || row->IsShown()));
}

void BmUIAdvanced::UpdateFrontCoverPageNote() {
  std::vector<String> covers;
  ZQControlInfo::GetBookCoverKeys(covers);
  const String cover = covers.empty() ? String() : CurrentValue(covers[0]);
  SetHint(0, bmrules::FrontCoverPageHint(m_strHintPrefix, IsCoverEnabled(), cover,
                                         CurrentValue(L"*ZQBookCoverInType")));
  Layout();
  Refresh();
}

void BmUIAdvanced::UpdateBackCoverPageNote() {
  std::vector<String> covers;
  ZQControlInfo::GetBookCoverKeys(covers);
  const String cover = covers.size() < 2 ? String() : CurrentValue(covers[1]);
  SetHint(1, bmrules::BackCoverPageHint(m_strHintPrefix, IsCoverEnabled(), cover,
                                        CurrentValue(L"*ZQBookCoverInType"), IsSpineContentDocPage()));
  Layout();
  Refresh();
}

void BmUIAdvanced::UpdateSpreadPageNote() {
  SetHint(2, bmrules::SpreadPageHint(m_strHintPrefix, IsOneUpPerfect(), CurrentValue(L"*ZQBookCoverInType")));
  Layout();
}

void BmUIAdvanced::UpdateCoverSection() {
  const bool cover = IsCoverEnabled();
  const bool oneUp = IsOneUpPerfect();
  if (m_pCoverTitleSizer) m_pCoverTitleSizer->ShowItems(cover);
  ZQControlInfo* model = GetModel();
  const String spineKey = model ? model->GetBookSpineKey() : String();
  QVUIBase* input = nullptr;
  for (QVUIBase* c : m_aCoverRows) {
    const bool shown = bmrules::CoverRowShown(c->GetKey(), spineKey, cover, oneUp);
    c->Show(shown);
    if (c->GetKey() == L"CoverInput") input = c;
  }
  ShowCoverContentRows(input);
  UpdateFrontCoverPageNote();
  UpdateBackCoverPageNote();
  UpdateSpreadPageNote();
  Layout();
  Refresh();
}

void BmUIAdvanced::UpdateCoverInputPicture(QVUIBase* choice) {
  if (choice && IsCoverEnabled()) BmUIAdvancedBase::UpdateCoverInputPicture(choice);
}

void BmUIAdvanced::ShowSubsetSizeGroup(bool show) {
  if (m_pSubsetSizeSizer) m_pSubsetSizeSizer->ShowItems(show);
}

namespace {

void ShowFinishingGroup(QVUIContainer* group, wxWindow* header, wxSizer* sizer, bool show) {
  if (!group) return;
  if (header) {
    header->Show(show);
    if (auto* arrow = dynamic_cast<QVContainerHeader*>(header))
      arrow->SetHeaderExpanded(group->IsExpanded(), wxColour(100, 100, 100));
  }
  if (sizer) sizer->ShowItems(show && group->IsExpanded());
}

}  // namespace

void BmUIAdvanced::ShowFoldGroup(bool show) { ShowFinishingGroup(m_pFoldGroup, m_pFoldHeader, m_pFoldSizer, show); }
void BmUIAdvanced::ShowTrimGroup(bool show) { ShowFinishingGroup(m_pTrimGroup, m_pTrimHeader, m_pTrimSizer, show); }

void BmUIAdvanced::RefreshFinishingGroups() {
  RefreshAll();
  if (m_pFoldGroup) m_pFoldGroup->RefreshAllControls();
  if (m_pTrimGroup) m_pTrimGroup->RefreshAllControls();
}

void BmUIAdvanced::RefreshAllControls() {
  BmUIAdvancedBase::RefreshAllControls();
  if (m_pFoldGroup) m_pFoldGroup->RefreshAllControls();
  if (m_pTrimGroup) m_pTrimGroup->RefreshAllControls();
}

// ---- Bm4UIAdvanced: building --------------------------------------------------------

Bm4UIAdvanced::Bm4UIAdvanced(int instance, wxWindow* parent) : BmUIAdvanced(instance, parent) { BuildPage(instance); }

Bm4UIAdvanced::Bm4UIAdvanced(wxWindow* parent, int instance) : BmUIAdvanced(parent, instance) {}

void Bm4UIAdvanced::BuildPage(int instance) {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || m_pAdvSizer) return;
  m_pAdvSizer = new wxBoxSizer(wxVERTICAL);
  m_pAdvSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                   0, wxEXPAND | wxTOP | wxRIGHT, 10);
  if (ViewKnows(model, L"*ZQBookTrimType"))
    m_pAdvSizer->Add(BuildTrimSection(this, this, m_pTrimPicture, nullptr), 0, wxEXPAND | wxALL, 10);
  if (s && s->GetServer() && s->IsTrimmerProfileOn()) AddFinisherProfilePanel(m_pAdvSizer);
  // The size rows beside the booklet's layout picture.
  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(BuildPaperSizeRows());
  auto* picture = new wxStaticBitmap(this, wxID_ANY, m_pMaker ? SeventyPercent(m_pMaker->GetLayoutBitmap()) : wxBitmap(),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  m_pAdvancedPicture = picture;
  sizeRow->Add(picture, 0, wxALIGN_CENTER | wxLEFT, 60);
  m_pAdvSizer->Add(sizeRow, 0, wxTOP | wxLEFT, 10);
  m_pAdvSizer->Add(BuildCoverContentGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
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
  if (ViewKnows(model, L"*ZQBookCoverShiftH") && ViewKnows(model, L"*ZQBookCoverShiftV")) {
    m_pCoverPosSizer = CreateCoverPositionSection(this, this, m_pCoverPicture, nullptr);
    grid->Add(m_pCoverPosSizer, 0, wxEXPAND | wxLEFT | wxBOTTOM, 10);
    if (body) EqualizeSizerHeights(body, m_pCoverPosSizer);
  }
  m_pAdvSizer->Add(grid, 0, wxTOP | wxLEFT | wxRIGHT, 10);
  if (m_pCoverPicture) m_pCoverPicture->Relayout();
  if (model->m_bMixedMediaBooklet) {
    m_pAdvSizer->Add(0, 14);
    wxWindow* heading = AddSubHeader(Translate("Mixed Media"), false, GetBuiltinImages().GetBitmap(30), m_pAdvSizer);
    m_pMixedMediaPanel = new QVUIMixedMedia(instance, this, String(), false, true);
    if (heading) m_pMixedMediaPanel->SetHeader(heading);
    if (wxWindow* companion = reinterpret_cast<wxWindow*>(m_pMixedMediaPanel->GetBookletPanel())) {
      m_pAdvSizer->Add(companion, 0, wxEXPAND | wxTOP, 4);
    }
    m_pAdvSizer->Add(m_pMixedMediaPanel, 0, wxEXPAND);
  }
  GetMainSizer()->Add(m_pAdvSizer, 0, wxBOTTOM, 10);
  if (m_pBaseSizer) m_pBaseSizer->ShowItems(false);
}

wxSizer* Bm4UIAdvanced::BuildTrimSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMTrim*& trim,
                                         BmGroupControlBase* owner) {
  ZQControlInfo* model = GetModel();
  BmGroupControlBase* c = owner ? owner : this;
  const bool viewForm = owner == nullptr;
  wxSizer* box = CreateGroupBoxSizer(parent, L"Trim", wxVERTICAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  auto* type = new QVUIRadioButton(m_iSessionIndex, inner, L"*ZQBookTrimType", viewForm ? 0x22 : 0x2);
  c->AddPageControl(type, false);
  type->AddAttribute(kLinkTrimType, -1);
  auto* faceOnly = new QVUICheckBox(m_iSessionIndex, inner, L"*ZQBookFaceTrimOnly", 2);
  c->AddPageControl(faceOnly, false);
  faceOnly->AddAttribute(kLinkFaceTrimOnly, -1);
  wxButton* angles = nullptr;
  if (ViewKnows(model, L"*ZQBookHeadTrimAngle")) {
    const int id = NewBookletWindowId(GetSession());
    angles = MakeKept<wxButton>(inner, id, Translate("Trim Angles"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button");
    c->SetTrimAnglesId(id);
  }
  trim = CreateTrimPicture(page, inner, c);
  if (viewForm) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(type, 0, wxBOTTOM, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL);
    if (angles) row->Add(angles, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    column->Add(row, 0, wxLEFT, 10);
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 60);
    grid->Add(trim, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    box->Add(grid, 0, wxLEFT, 10);
  } else {
    box->Add(type, 0, wxLEFT, 10);
    box->Add(0, 6);
    int indent = 0;
    const std::vector<wxRadioButton*>& buttons = type->GetButtons();
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) indent += buttons[i]->GetBestSize().x + 12;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (angles) {
      row->Add(angles, 0, wxALIGN_CENTER_VERTICAL);
      row->Add(faceOnly, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
      indent -= angles->GetBestSize().x;
    } else {
      row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL);
      indent += 20;
    }
    box->Add(row, 0, wxLEFT, std::max(10, indent));
    box->Add(trim, 0, wxALL, 10);
  }
  return box;
}

QVUIBMTrim* Bm4UIAdvanced::CreateTrimPicture(BmGroupControlBase* page, wxWindow* parent, BmGroupControlBase* owner) {
  ZQControlInfo* model = GetModel();
  std::vector<String> keys = {L"*ZQBookFinishHeight", L"*ZQBookFinishWidth", L"*ZQBookFaceTrimValue",
                              L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"};
  const bool shift = ViewKnows(model, L"*ZQBookTrimShift");
  if (shift) keys.push_back(L"*ZQBookTrimShift");
  auto* trim = new QVUIBMTrim(parent, shift);
  std::vector<QVUIBase*> inputs;
  CreatePictureControls(page, trim, keys, inputs, owner);
  trim->SetValueControls(inputs);
  trim->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  trim->Relayout();
  inputs[0]->AddAttribute(kLinkFinishSize, -1);
  inputs[1]->AddAttribute(kLinkFinishSize, -1);
  inputs[2]->AddAttribute(kLinkTrimValue, -1);
  if (shift) inputs[5]->AddAttribute(kLinkTrimSwitch, -1);
  for (std::size_t i : {std::size_t(3), std::size_t(4)}) {
    const int partner = inputs[i == 3 ? 4 : 3]->GetId();
    inputs[i]->AddAttribute(kLinkLinkedTrim, partner);
    inputs[i]->AddAttribute(kLinkTrimValue, partner);
  }
  return trim;
}

void Bm4UIAdvanced::CreatePictureControls(BmGroupControlBase* page, QVUIBM4Base* picture,
                                          const std::vector<String>& keys, std::vector<QVUIBase*>& controls,
                                          BmGroupControlBase* owner) {
  BmGroupControlBase* c = owner ? owner : this;
  for (const String& key : keys) {
    QVUIBase* input = nullptr;
    if (key == L"*ZQBookTrimShift") {
      auto* check = new QVUICheckBox(m_iSessionIndex, picture, key, 2);
      if (check->GetCheckBox()) check->GetCheckBox()->SetLabel(wxString());
      input = check;
    } else {
      input = CreateOffsetInput(picture, key);
    }
    c->AddPageControl(input, false);
    controls.push_back(input);
  }
  (void)page;
}

QVUIBase* Bm4UIAdvanced::CreateOffsetInput(wxWindow* parent, const String& key) {
  auto* margin = new BmMargin(m_iSessionIndex, parent, key, 0x8102);
  margin->SetDisplayUnit(L"Inch");
  return margin;
}

wxSizer* Bm4UIAdvanced::CreateBodyPositionSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMBodyPos*& body,
                                                  BmGroupControlBase* owner) {
  ZQControlInfo* model = GetModel();
  BmGroupControlBase* c = owner ? owner : this;
  body = nullptr;
  wxSizer* box = CreateGroupBoxSizer(parent, L"Body Position", wxHORIZONTAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  auto* choices = new wxBoxSizer(wxVERTICAL);
  const bool scaling = ViewKnows(model, L"*ZQBookScaling");
  if (scaling) {
    auto* choice = new QVUIComboBox(m_iSessionIndex, inner, L"*ZQBookScaling", 0x100);
    c->AddPageControl(choice, false);
    choices->Add(choice);
  }
  if (ViewKnows(model, model->GetCenteringKey())) {
    auto* centering = new QVUIComboBox(m_iSessionIndex, inner, model->GetCenteringKey(), 0x100);
    c->AddPageControl(centering, false);
    centering->AddAttribute(kLinkCentering, -1);
    choices->Add(centering, 0, wxTOP | wxRIGHT, 10);
  }
  if (!scaling && ViewKnows(model, L"*ZQBookletReduce")) {
    QVUIBase* reduce = CreateReduceControl(m_iSessionIndex, inner, 0x102);
    c->AddPageControl(reduce, false);
    choices->Add(reduce, 0, wxTOP | wxBOTTOM | wxRIGHT, 10);
  }
  box->Add(choices, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
  std::vector<String> keys;
  if (ViewKnows(model, L"*ZQBookBodyShiftH")) {
    keys.push_back(L"*ZQBookBodyShiftH");
    if (ViewKnows(model, L"*ZQBookBodyShiftV")) keys.push_back(L"*ZQBookBodyShiftV");
  } else if (ViewKnows(model, model->GetBookMarginKey())) {
    keys = {model->GetBookMarginKey(), model->GetBookMarginKey()};
  }
  if (!keys.empty()) {
    body = new QVUIBMBodyPos(inner);
    std::vector<QVUIBase*> inputs;
    CreatePictureControls(page, body, keys, inputs, owner);
    body->SetValueControls(inputs);
    body->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    body->Relayout();
    box->Add(body, 0, wxALIGN_CENTER | wxLEFT, 20);
    box->Add(10, 0);
  }
  return box;
}

wxSizer* Bm4UIAdvanced::CreateCoverPositionSection(BmGroupControlBase* page, wxWindow* parent,
                                                   QVUIBMCoverPos*& cover, BmGroupControlBase* owner) {
  wxSizer* box = CreateGroupBoxSizer(parent, L"Cover Position", wxHORIZONTAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  cover = new QVUIBMCoverPos(inner);
  std::vector<QVUIBase*> inputs;
  CreatePictureControls(page, cover, {L"*ZQBookCoverShiftH", L"*ZQBookCoverShiftV"}, inputs, owner);
  cover->SetValueControls(inputs);
  cover->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  cover->Relayout();
  const int first = inputs.empty() ? 0 : inputs.front()->GetBestSize().y;
  box->Add(10, std::max(0, 2 * FromDIP(100) + first - 2 * FromDIP(30) + 20));
  box->Add(cover, 0, wxALIGN_CENTER);
  return box;
}

wxSizer* Bm4UIAdvanced::BuildPaperSizeRows() {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  struct Row {
    String key, label;
  };
  std::vector<Row> rows = {{GetPageSizeKey(), Translate("Body Paper Size")}};
  if (model->m_iBMVersion == 31 && ViewKnows(model, L"*ZQDuplex")) {
    bool constrained = false;
    model->IsOptionConstrainedBy(StringPair(L"*ZQDuplex", L"False"), StringPair(L"*ZQRIPBooklet", L"WrapCoverBook"),
                                 constrained);
    if (!constrained) rows.push_back({L"*ZQDuplex", String()});
  }
  rows.push_back({L"*ZQBookCoverSize", Translate("Cover Paper Size")});
  if (!m_bBookletV4 && ViewKnows(model, L"*ZQBookCoverTray")) {
    String name;
    if (s) s->GetKeyDisplayName(L"*ZQBookCoverTray", name);
    rows.push_back({L"*ZQBookCoverTray", name});
  }
  const wxString colon = Translate(":");
  int widest = 0;
  for (const Row& r : rows)
    if (!r.label.empty()) widest = std::max(widest, GetTextExtent(r.label + colon).x);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    QVUIBase* control = nullptr;
    int editId = -1;
    if (r.key == GetPageSizeKey()) {
      auto* size = new QVUIBMPaperSize(m_iSessionIndex, this, r.key, true, 0x3004);
      size->AddAttribute(kLinkPaperSize, -1);
      if (m_pTrimPicture) {
        size->RemoveDocumentSizeItem();
        m_aPaperSizeControls.push_back(size);
      }
      if (m_bBookletV4) editId = m_iBodyPaperEditId = NewBookletWindowId(s);
      control = size;
    } else if (r.key == L"*ZQDuplex") {
      auto* simplex = new QVUICheckBox(m_iSessionIndex, this, r.key, 2);
      if (simplex->GetCheckBox()) simplex->GetCheckBox()->SetLabel(Translate("Simplex"));
      simplex->AddAttribute(kLinkSimplexBox, -1);
      control = simplex;
    } else if (r.key == L"*ZQBookCoverSize") {
      if (m_pTrimPicture) {
        auto* cover = new QVUIBMCoverSize(m_iSessionIndex, this, r.key, true, 0x3004);
        cover->AddAttribute(kLinkCoverPaper, -1);
        m_aPaperSizeControls.push_back(cover);
        control = cover;
      } else {
        control = new QVUIBMCalcCoverSize(m_iSessionIndex, this, r.key, m_bBookletV4, 0x3004);
      }
      if (m_bBookletV4) editId = m_iCoverPaperEditId = NewBookletWindowId(s);
    } else {
      auto* tray = new QVUIBMPaperSource(m_iSessionIndex, this, r.key, 4);
      tray->AddAttribute(kLinkCoverTray, -1);
      m_aPaperSizeControls.push_back(tray);
      control = tray;
    }
    AddPageControl(control, false);
    if (i > 0) sizer->Add(0, 6);
    int indent = 0;
    if (!r.label.empty()) {
      if (wxStaticText* label = control->GetLabelWindow()) {
        label->SetLabel(r.label + colon);
        indent = widest - GetTextExtent(r.label + colon).x;
      }
    } else {
      if (wxStaticText* label = control->GetLabelWindow()) label->Hide();
      indent = widest + GetTextExtent(Translate(": ")).x + 2;
    }
    if (editId != -1) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
      row->Add(MakeKept<wxButton>(this, editId, TranslateLabel(L"&Edit") + L"...", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button"),
               0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
      sizer->Add(row, 0, wxLEFT, std::max(0, indent));
    } else {
      sizer->Add(control, 0, wxLEFT, std::max(0, indent));
    }
    if (r.key == L"*ZQDuplex") sizer->Add(0, 6);
  }
  return sizer;
}

wxSizer* Bm4UIAdvanced::BuildCoverContentGroup() {
  wxSizer* box = CreateGroupBoxSizer(this, L"Cover Content", wxVERTICAL);
  auto* grid = new wxGridBagSizer(0, 0);
  auto* left = new wxBoxSizer(wxVERTICAL);
  const std::size_t first = Controls().size();
  if (HasCoverInputChoice()) AddCoverInputRows(m_iSessionIndex, this, false, true, nullptr);
  std::unique_ptr<wxSizer> holders(new wxBoxSizer(wxVERTICAL));
  AddCoverContentRows(m_iSessionIndex, this, holders.get());
  const std::vector<QVUIBase*> all = Controls();
  LayoutHintRows(left, std::vector<QVUIBase*>(all.begin() + long(first), all.end()), 1);
  AddCoverMediaRows(m_iSessionIndex, this, false, true, nullptr);
  m_pSpineSizer = BuildSpineColumn();
  grid->Add(left, wxGBPosition(0, 0));
  if (m_pSpineSizer) {
    const int leftWidth = left->GetMinSize().x;
    left->Add(leftWidth + 20, 0);
    const int wider = std::max(0, m_pSpineSizer->GetMinSize().x - leftWidth);
    grid->Add(m_pSpineSizer, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              std::max(0, 60 - wider));
  }
  box->Add(grid);
  return box;
}

wxSizer* Bm4UIAdvanced::BuildSpineColumn() {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  QVUIBase* autoSpine = Find(L"*ZQBookAutoSpine");
  QVUIBase* spine = Find(model->GetBookSpineKey());
  wxBoxSizer* column = nullptr;
  if (autoSpine) {
    column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(autoSpine, 0, wxRIGHT, 2);
    if (spine) row->Add(spine, 0, wxTOP, GetCharHeight());
    column->Add(row);
  } else if (spine) {
    column = new wxBoxSizer(wxVERTICAL);
    column->Add(spine);
    if (bmrules::HasPrinterAttribute(*model, L"*ZQBookPBEngineSpineWidth")) {
      const String widest = Translate("Detected Value") + Translate(": ") +
                            wxString::Format(L"99.99 %s, 999.99 %s", Translate("Inches"), Translate("Millimeters"));
      m_pDetectedSpineLabel = MakeKept<wxStaticText>(this, wxID_ANY, widest);
      m_pDetectedSpineLabel->SetName("detectedSpine");
      column->Add(m_pDetectedSpineLabel, 0, wxTOP, 6);
    }
  }
  if (ViewKnows(model, L"*ZQBookSpineContentType")) {
    auto* content = new QVUIRadioButton(m_iSessionIndex, this, L"*ZQBookSpineContentType", 0);
    AddPageControl(content, false);
    content->AddAttribute(kLinkSpineContentType, -1);
    if (!column) column = new wxBoxSizer(wxVERTICAL);
    column->Add(content, 0, wxTOP, 10);
  }
  if (column && s && s->IsCreaseOptionOn()) AddCreasePanel(column);
  return column;
}

void Bm4UIAdvanced::AddCreasePanel(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  std::vector<String> keys;
  if (!model || model->GetSubGroupKeys(L"KDFinishing", L"KDCrease", keys) < 0 || keys.empty()) return;
  m_pCreasePanel = new QVUICrease(m_iSessionIndex, this, String(), keys, true);
  m_pCreasePanel->FilterCreaseOptions();
  sizer->Add(m_pCreasePanel);
}

void Bm4UIAdvanced::AddFinisherProfilePanel(wxSizer* sizer) {
  ZQControlInfo* model = GetModel();
  std::vector<String> keys;
  if (!model || model->GetSubGroupKeys(L"KDFinishing", L"KDFinisherProfile", keys) < 0 || keys.empty()) return;
  wxSizer* box = CreateGroupBoxSizer(this, String(), wxVERTICAL);
  m_pFinisherProfilePanel = new BmFinisherProfile(m_iSessionIndex, this, keys);
  box->Add(m_pFinisherProfilePanel, 0, wxEXPAND);
  sizer->Add(box, 0, wxEXPAND | wxALL, 10);
}

// ---- Bm4UIAdvanced: behaviour --------------------------------------------------------

QVUIBM4Base* Bm4UIAdvanced::GetBodyPicture() { return m_pBodyPicture; }
QVUIBM4Base* Bm4UIAdvanced::GetCoverPicture() { return m_pCoverPicture; }

bool Bm4UIAdvanced::IsOwnLayoutShown() const {
  return m_pAdvSizer && m_pAdvSizer->GetItemCount() > 0 && m_pAdvSizer->GetItem(std::size_t(0))->IsShown();
}

QVUIBase* Bm4UIAdvanced::FindControlByKey(const String& key) {
  if (IsOwnLayoutShown())
    if (QVUIBase* second = ControlForKey(key, 1)) return second;
  return ControlForKey(key, 0);
}

void Bm4UIAdvanced::ShowCoverPositionGroup(bool show) {
  if (m_pCoverPosSizer) m_pCoverPosSizer->ShowItems(show);
}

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
  if (!IsOwnLayoutShown()) BmUIAdvanced::DescribeLayout(maker);
  if (IsCoverEnabled()) RefreshCoverInputChoices();
  RefreshAll();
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
  if (IsOwnLayoutShown()) return Find(GetPageSizeKey()) != nullptr;
  return BmUIAdvanced::DescribeLayout(maker);
}

void Bm4UIAdvanced::RefreshAll() {
  ZQControlInfo* model = GetModel();
  const bool oneUp = IsOneUpPerfect();
  ShowUnitsControl(oneUp, true);
  if (m_bBookletV4 && model) {
    if (m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshAll();
    if (IsCoverEnabled()) {
      SyncCoverCatalogFromMixedMedia(oneUp);
      FilterCoverInputChoices(ControlForKey(L"CoverInput", oneUp ? 1 : 0));
    }
    if (oneUp) {
      if (CurrentValue(L"*ZQBookCoverSize").empty()) SyncCoverSize(true);
      if (m_pCoverPosSizer) ShowCoverPositionGroup(CurrentValue(L"*ZQBookCoverInType") != L"PrePrinted");
      String trimType;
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
  if (QVUIBase* simplex = Find(L"*ZQDuplex"); simplex && simplex->GetControlKind() == qvui::kKindCheckBox)
    simplex->SelectIndex(CurrentValue(L"*ZQDuplex") == L"False" ? 1 : 0);
  UpdateDetectedSpineWidth();
}

void Bm4UIAdvanced::RefreshAllControls() {
  m_bOneUpLinking = false;
  BmUIAdvanced::RefreshAllControls();
  if (IsOneUpPerfect()) RefreshTrimControls(false);
  if (m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshAll();
  for (QVGroupControls* panel : {static_cast<QVGroupControls*>(m_pCreasePanel),
                                 static_cast<QVGroupControls*>(m_pFinisherProfilePanel)})
    if (panel) {
      panel->RefreshAll();
      panel->RefreshAllControls();
    }
}

void Bm4UIAdvanced::ApplyControlLinks(QVUIBase* control, bool byUser) {
  if (!control) return;
  const String booklet = CurrentValue(L"*ZQRIPBooklet");
  if (booklet.empty() || booklet == L"False") return;
  const bool saved = m_bOneUpLinking;
  m_bOneUpLinking = byUser && IsOneUpPerfect();
  ZQControlInfo* model = GetModel();
  bool changed = false;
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
        if (control->GetSelectedIndex() > 0) {
          control->SetKeyValue(L"False");
          continue;
        }
        std::vector<String> options;
        model->GetOptionKeys(control->GetKey(), options);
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
    if (byUser && m_pMixedMediaPanel && (key == L"CoverInput" || key == L"CoverFor"))
      m_pMixedMediaPanel->RefreshControlForKey(L"*ZQBookCoverInType", nullptr);
    return;
  }
  m_bOneUpLinking = saved;
  if (changed && byUser && m_pMixedMediaPanel) m_pMixedMediaPanel->RefreshControlForKey(control->GetKey(), nullptr);
}

void Bm4UIAdvanced::UpdateLayoutPicture(QVUIBMMaker* maker) {
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind) return;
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
    ShowCoverPositionGroup(CoverInputValueForText(String(shown)) != L"PrePrinted");
  }
  BmUIAdvanced::UpdateCoverInputPicture(choice);
  if (IsOwnLayoutShown()) {
    Layout();
    Refresh();
  }
}

void Bm4UIAdvanced::UpdateDetectedSpineWidth() {
  if (!m_pDetectedSpineLabel) return;
  QVUISession* s = GetSession();
  ZQControlInfo* model = GetModel();
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  String width;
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

void Bm4UIAdvanced::OnFinisherProfileChanged() { SyncCoverSize(true); }

void Bm4UIAdvanced::RefreshFinisherProfile() {
  if (m_pFinisherProfilePanel) m_pFinisherProfilePanel->RefreshAllControls();
}

void Bm4UIAdvanced::GetPreferredSize(wxSize& size) {
  const wxSize inherited = m_pBaseSizer ? m_pBaseSizer->GetMinSize() : wxSize();
  const wxSize own = m_pAdvSizer ? m_pAdvSizer->GetMinSize() : wxSize();
  QVUIBase* coverFor = Find(L"CoverFor");
  size = bmrules::AdvancedPreferredSize(inherited, own, coverFor ? coverFor->GetSize().y : 0,
                                        m_pMaker ? m_pMaker->GetSize().y : 0);
}

// ---- the Layout tab's pages -------------------------------------------------------------

void InstallBookletViews() {
  QVLayoutControls::SetModePanelMaker([](int instance, wxWindow* parent, bool booklet) -> wxWindow* {
    BmGroupControlBase* page = nullptr;
    if (booklet) {
      auto* view = new Bm4UIAdvanced(instance, parent);
      view->RefreshAllControls();
      view->OnMakerChanged(view->GetMaker());
      page = view;
    } else {
      auto* gangup = new BmUIGangupPrint(instance, parent);
      gangup->RefreshAll();
      page = gangup;
    }
    if (wxSizer* sizer = page->GetSizer()) sizer->SetSizeHints(page);
    return page;
  });
}
