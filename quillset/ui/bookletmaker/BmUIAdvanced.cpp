/*
 * Arranges a page of booklet settings in one vertical sizer: the paper block, two columns of cover
 * rows, a subset size group that starts hidden, and fold and trim groups where the session's
 * finisher and options call for them. The base class's builders make most of the controls; the
 * code here moves them into place and remembers the cover rows and their page hints. Later updates
 * show or hide the rows first and set the hints afterwards, because a hint appears only beside a
 * visible row.
 */
#include "quillset/ui/bookletmaker/BmUIAdvanced.h"

#include <algorithm>
#include <memory>

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

bool AdvancedViewKnows(const ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

int LabelWidthOf(QVUIBase* control) {
  // A missing or hidden label counts as 0 wide, so it does not widen the column that
  // LayoutHintRows lines up.
  wxStaticText* label = control ? control->GetLabelWindow() : nullptr;
  return label && label->IsShown() ? label->GetTextExtent(label->GetLabel()).x : 0;
}

// These controls get a row from LayoutHintRows instead of a plain place in a column.
bool IsHintKey(const String& key) {
  return key == L"CoverInput" || key == L"CoverFor" || key == L"*ZQBookFrCover" || key == L"*ZQBookBkCover";
}

void ShowFinishingGroup(QVUIContainer* group, wxWindow* header, wxSizer* sizer, bool show) {
  if (!group) return;
  // The heading follows show alone, while the body also needs the group expanded, so a collapsed
  // group keeps its heading. The cast skips the arrow when AddGroupHeading fell back to a plain
  // text heading.
  if (header) {
    header->Show(show);
    if (auto* arrow = dynamic_cast<QVContainerHeader*>(header))
      arrow->SetHeaderExpanded(group->IsExpanded(), wxColour(100, 100, 100));
  }
  if (sizer) sizer->ShowItems(show && group->IsExpanded());
}

}  // namespace

// ---- BmUIAdvanced ------------------------------------------------------------------

BmUIAdvanced::BmUIAdvanced(int instance, wxWindow* parent) : BmUIAdvancedBase(instance, parent) {
  // Set before the sections are built, because LayoutHintRows puts the prefix into each hint.
  m_strHintPrefix = Translate("Page");
  BuildSections(instance);
}

// Builds no sections; the other constructor does that.
BmUIAdvanced::BmUIAdvanced(wxWindow* parent, int instance) : BmUIAdvancedBase(parent, instance) {}

void BmUIAdvanced::BuildSections(int instance) {
  m_pBaseSizer = new wxBoxSizer(wxVERTICAL);
  m_pBaseSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                    0, wxEXPAND | wxTOP, FromDIP(16));
  m_pPaperSizer = BuildSizeAndAlignmentBlock(instance, this, false, false, false);
  m_pBaseSizer->Add(m_pPaperSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, FromDIP(10));
  if (m_pMaker) {
    QVUIBase* size = Find(GetPageSizeKey());
    // Gives the booklet control the window id of the page size control, or -1 when there is none.
    m_pMaker->AddAttribute(kLinkMaker, size ? size->GetId() : -1);
  }
  // The cover title: the text with a line beside it through the middle of
  // its height.
  m_pCoverTitleSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* title = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Cover"));
  m_pCoverTitleSizer->Add(title, 0, wxALIGN_CENTER_VERTICAL);
  m_pCoverTitleSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                           "staticLine"),
                          1, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  m_pBaseSizer->Add(m_pCoverTitleSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, FromDIP(10));
  m_pBaseSizer->Add(0, FromDIP(4));
  // The cover rows: the cover sources and content input, then the sides.
  const std::size_t first = Controls().size();
  AddCoverMediaRows(instance, this, false, false, nullptr);
  // The cover sides come in aligned holders; the hint rows place them.
  std::unique_ptr<wxSizer> holders(new wxBoxSizer(wxVERTICAL));
  // The holder sizer lives only until this method ends. Deleting a sizer leaves its windows alive,
  // and LayoutHintRows first detaches the ones it places.
  AddCoverContentRows(instance, this, holders.get());
  // The entries from first onward are those added by the two calls above, so the paper controls
  // are left out.
  const std::vector<QVUIBase*> all = Controls();
  std::vector<QVUIBase*> hinted;
  for (std::size_t i = first; i < all.size(); ++i)
    if (IsHintKey(all[i]->GetKey())) hinted.push_back(all[i]);
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  // Must run before the loop below: it puts the hint rows at the top of the left column and leaves
  // them held by a sizer, which the loop tests.
  LayoutHintRows(left, hinted, 0);
  for (std::size_t i = first; i < all.size(); ++i) {
    QVUIBase* c = all[i];
    const String& key = c->GetKey();
    if (key == L"*ZQBookCoverSize" || key == L"*ZQBookCoverTray" || key == L"*ZQCoverSizePCMID" ||
        c->GetControlKind() == bmctl::kKindBookletCoverMixedMedia) {
      right->Add(c, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    } else if (key == L"*ZQBookAutoSpine") {
      // Given no place in either column here, yet still recorded with the cover rows below.
      c->Hide();
    } else if (!c->GetContainingSizer()) {
      // A window may sit in one sizer only, so controls that already have one, such as the hint
      // rows, are passed over.
      left->Add(c, 0, wxALL, FromDIP(10));
    }
    m_aCoverRows.push_back(c);
  }
  // Makes the left column at least as wide as the paper block's first item, so the right column
  // starts no further left than that.
  if (wxSizerItem* item = m_pPaperSizer->GetItem(std::size_t(0)))
    left->SetMinSize(wxSize(item->GetMinSize().x, -1));
  rows->Add(left, 0, wxBOTTOM, FromDIP(16));
  rows->Add(right, 0, wxLEFT, FromDIP(6));
  m_pBaseSizer->Add(rows, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  m_pSubsetSizeSizer = BuildSubsetSizeGroup(instance, this, false);
  m_pBaseSizer->Add(m_pSubsetSizeSizer, 0, wxALL, FromDIP(10));
  // Stays hidden until ShowSubsetSizeGroup is called with true.
  m_pSubsetSizeSizer->ShowItems(false);
  BuildFinishingGroups(instance);
  GetMainSizer()->Add(m_pBaseSizer, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(10));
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
    // The control must leave its old sizer before it can be added to a new one.
    if (wxSizer* held = c->GetContainingSizer()) held->Detach(c);
    into->Add(0, FromDIP(6));
    // With three or more controls the first one is placed without a hint.
    if (i == 0 && n >= 3) {
      into->Add(c, 0, wxLEFT, FromDIP(10));
      continue;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(c, 0, wxALIGN_CENTER_VERTICAL);
    auto* hint = MakeKept<wxStaticText>(this, wxID_ANY, m_strHintPrefix + L"  N-1, N");
    hint->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    hint->SetName("pageHint");
    row->Add(hint, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
    // Indents a row by what its label lacks to the widest, so the labels end at one line: with the
    // widest 80 and this one 50, the border is 40. The last row then takes the border of the row
    // before it instead.
    int border = i == 0 ? 10 : widest - LabelWidthOf(c) + 10;
    if (i + 1 == n && i > 0) border = previousBorder;
    previousBorder = border;
    into->Add(row, 0, wxLEFT, border);
    // The slots count from the end: last is 1, the one before is 0, any other is 2. Four controls
    // give no hint, 2, 0 and 1; two give 0 and 1.
    const int which = i + 1 == n ? 1 : (i + 2 == n ? 0 : 2);
    m_pHints[hints][which] = hint;
    m_pHintRows[hints][which] = c;
  }
}

void BmUIAdvanced::BuildFinishingGroups(int instance) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  std::vector<StringPair> panes;
  model->GetSubGroups(L"KDFinishing", panes);
  // An unlisted id yields a default pair, so callers need no null test.
  auto pane = [&](const wchar_t* id) {
    for (const StringPair& p : panes)
      if (p.key == id) return p;
    return StringPair();
  };
  // Keeps only the group's keys that the model flags for booklets, in the model's order.
  auto bookletKeys = [&](const wchar_t* sub) {
    std::vector<String> keys, kept;
    model->GetSubGroupKeys(L"KDFinishing", sub, keys);
    for (const String& k : keys)
      if (model->HasFlag(k, L"Booklet")) kept.push_back(k);
    return kept;
  };
  const bool sd513 = s->IsFinisherSD513();
  // The finishers SD501 to SD506 let this branch run but add no key themselves. Without the square
  // fold or crease option the list stays empty and no fold group is made.
  if (sd513 && (s->IsFinisherSD501To506() || s->IsSquareFoldOptionOn() || s->IsCreaseOptionOn())) {
    std::vector<String> keys;
    if (s->IsSquareFoldOptionOn()) keys = bookletKeys(L"KDFold");
    if (s->IsCreaseOptionOn() && AdvancedViewKnows(model, L"*ZQCrease")) keys.push_back(L"*ZQDummyCrease");
    if (!keys.empty()) {
      const StringPair fold = pane(L"KDFold");
      // True when the crease entry is the group's only key, that is, when no fold key came before
      // it.
      const bool creaseOnly = keys.size() == 1 && keys.front() == L"*ZQDummyCrease";
      m_pFoldGroup = new QVUIFold(instance, this, fold.key, keys, true, creaseOnly);
      m_pFoldGroup->FilterFoldOptions();
      m_pFoldHeader = AddGroupHeading(fold.value);
      m_pFoldGroup->SetHeader(m_pFoldHeader);
      // The body has a sizer apart from its heading, so ShowFinishingGroup can hide one and keep
      // the other.
      m_pFoldSizer = new wxBoxSizer(wxVERTICAL);
      m_pFoldSizer->Add(m_pFoldGroup, 0, wxEXPAND);
      m_pBaseSizer->Add(m_pFoldSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    }
  }
  if (sd513 || s->IsFinisherSD501To506()) {
    std::vector<String> keys;
    // Of the trim keys only the trimmer itself is kept; without it there is no trim group.
    for (const String& k : bookletKeys(L"KDTrim"))
      if (k == L"*ZQTrimmer") keys.push_back(k);
    if (!keys.empty()) {
      const StringPair trim = pane(L"KDTrim");
      m_pTrimGroup = new QVUITrim(instance, this, trim.key, keys);
      m_pTrimHeader = AddGroupHeading(trim.value);
      m_pTrimGroup->SetHeader(m_pTrimHeader);
      m_pTrimSizer = new wxBoxSizer(wxVERTICAL);
      m_pTrimSizer->Add(m_pTrimGroup, 0, wxEXPAND);
      m_pBaseSizer->Add(m_pTrimSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    }
  }
}

wxWindow* BmUIAdvanced::AddGroupHeading(const String& title) {
  if (wxWindow* header = AddSubHeader(title, true, wxBitmap(), m_pBaseSizer)) return header;
  // Without the main window's header rows: the page's own heading band.
  wxStaticText* heading = AddSectionHeading(title);
  m_pBaseSizer->Add(heading, 0, wxLEFT | wxTOP, FromDIP(10));
  return heading;
}

void BmUIAdvanced::GetPreferredSize(wxSize& size) {
  BmUIAdvancedBase::GetPreferredSize(size);
  // Takes the subset size group and the creep control off the base's height. A group 60 high and a
  // creep control 25 high make it 70 + 45 = 115 less.
  if (m_pSubsetSizeSizer) size.y -= m_pSubsetSizeSizer->GetMinSize().y + 10;
  if (QVUIBase* creep = Find(L"CreepComp")) size.y -= creep->GetSize().y + 20;
}

int BmUIAdvanced::CurrentHintSet() const {
  if (!m_pBaseSizer || m_pBaseSizer->GetItemCount() == 0) return 0;
  // The page's top line tells which set is in use: 0 while it is shown, 1 once it is hidden.
  // BuildSections fills set 0.
  return m_pBaseSizer->GetItem(std::size_t(0))->IsShown() ? 0 : 1;
}

void BmUIAdvanced::SetHint(int which, const bmrules::PageHint& hint) {
  const int set = CurrentHintSet();
  wxStaticText* text = m_pHints[set][which];
  // A slot that got no hint row is left alone, so callers need not know how many rows were built.
  if (!text) return;
  text->SetLabel(hint.text);
  QVUIBase* row = m_pHintRows[set][which];
  // The hint hides along with its control, even when the rule would show it.
  text->Show(hint.shown && (!row || row->IsShown()));
}

void BmUIAdvanced::UpdateFrontCoverPageNote() {
  std::vector<String> covers;
  ZQControlInfo::GetBookCoverKeys(covers);
  // The first cover key is the front cover; without keys the rule gets an empty value.
  const String cover = covers.empty() ? String() : CurrentValue(covers[0]);
  SetHint(0, bmrules::FrontCoverPageHint(m_strHintPrefix, IsCoverEnabled(), cover,
                                         CurrentValue(L"*ZQBookCoverInType")));
  Layout();
  Refresh();
}

void BmUIAdvanced::UpdateBackCoverPageNote() {
  std::vector<String> covers;
  ZQControlInfo::GetBookCoverKeys(covers);
  // The back cover is the second key, so at least two are needed.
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
  const ZQControlInfo* model = GetModel();
  const String spineKey = model ? model->GetBookSpineKey() : String();
  QVUIBase* input = nullptr;
  // Row visibility is settled here before the three notes below run, since SetHint reads it. The
  // content input is remembered on the way and stays null when the page has none.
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
  // Without a cover the picture is left as it is.
  if (choice && IsCoverEnabled()) BmUIAdvancedBase::UpdateCoverInputPicture(choice);
}

void BmUIAdvanced::ShowSubsetSizeGroup(bool show) {
  if (m_pSubsetSizeSizer) m_pSubsetSizeSizer->ShowItems(show);
}

// Does nothing when BuildFinishingGroups made no such group.
void BmUIAdvanced::ShowFoldGroup(bool show) { ShowFinishingGroup(m_pFoldGroup, m_pFoldHeader, m_pFoldSizer, show); }
void BmUIAdvanced::ShowTrimGroup(bool show) { ShowFinishingGroup(m_pTrimGroup, m_pTrimHeader, m_pTrimSizer, show); }

void BmUIAdvanced::RefreshFinishingGroups() {
  RefreshAll();
  if (m_pFoldGroup) m_pFoldGroup->RefreshAllControls();
  if (m_pTrimGroup) m_pTrimGroup->RefreshAllControls();
}

void BmUIAdvanced::RefreshAllControls() {
  BmUIAdvancedBase::RefreshAllControls();
  // The fold and trim groups refresh their own controls, after the page's, and are null where the
  // finisher or options gave no keys.
  if (m_pFoldGroup) m_pFoldGroup->RefreshAllControls();
  if (m_pTrimGroup) m_pTrimGroup->RefreshAllControls();
}
