/*
 * Builds and runs the booklet maker's cover page: radios for the content source, check boxes for
 * the printed sides, spine controls, and painted pictures of the outside and inside sheets. The
 * input type lives in a hidden control; a radio or box commits a value and the page is then set
 * again from the value read back. Boxes 0 to 2 are front, spine and back of the outside, 3 to 5
 * the same for the inside. The mode has no field of its own: it is read from box 0's enabled state
 * and the print section's visibility. Painting records the panel rectangles that later clicks are
 * tested against.
 */
#include "quillset/ui/bookletmaker/BmCoverPage.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/ui/bookletmaker/BmCoverPageRules.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wchar_t kCoverPageInTypeKey[] = L"*ZQBookCoverInType";
const wchar_t kCoverPageSpineContentKey[] = L"*ZQBookSpineContentType";
const wchar_t kCoverPageAutoSpineKey[] = L"*ZQBookAutoSpine";
const wchar_t kCoverPageEngineSpine[] = L"*ZQBookPBEngineSpineWidth";

bool CoverPageKnows(const ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

// Searches both attribute lists by exact name; without a model the answer is false, so callers
// need no check of their own.
bool CoverPageHasAttribute(const ZQControlInfo* model, const String& name) {
  if (!model) return false;
  for (const auto* list : {&model->m_szZQSpecialOptions, &model->m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return true;
  return false;
}

// Gives the picture a clockwise quarter turn for a top-bound sheet. The scale factor is passed on,
// since the trip through wxImage would lose it and the logical size would come out wrong on a
// scaled display.
wxBitmap CoverPageTurned(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return bitmap;
  return wxBitmap(bitmap.ConvertToImage().Rotate90(true), -1, bitmap.GetScaleFactor());
}

wxFont CoverPageBold(const wxFont& font) {
  wxFont bold = font;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  return bold;
}

}  // namespace

BmCoverGroupControl::BmCoverGroupControl(int instance, wxWindow* parent, const String& title)
    : BmGroupControlBase(instance, parent, title, *wxWHITE) {
  // Slots 0 to 2 hold the outside's left, spine and right panels, 3 to 5 the inside's. They stay
  // empty until DrawSheet fills them, so a click before the first paint hits nothing.
  m_aPanelRects.assign(6, wxRect());
  m_strPrePrinted = Translate("Pre-Printed");
  m_strFromDocument = Translate("From Document");
  m_strInsert = Translate("Insert");
  LoadCoverImages();
  Bind(wxEVT_LEFT_UP, &BmCoverGroupControl::OnLeftUp, this);
}

// While the option is shown its sizer belongs to the row, which frees it; deleting it here as well
// would free it twice.
BmCoverGroupControl::~BmCoverGroupControl() {
  // A hidden option's sizer is outside the row while its windows live.
  if (!m_bSpreadShown) delete m_pSpreadOption;
}

void BmCoverGroupControl::LoadCoverImages() {
  // Picture numbers index this list directly, hence 39 slots for numbers up to 38. Numbers that
  // are not loaded keep an invalid bitmap, which callers test with IsOk.
  m_aImages.assign(39, wxBitmap());
  for (int n = 4; n <= 38; ++n) {
    // Loads 4 to 7 and 26 to 38.
    if (n > 7 && n < 26) continue;
    // Its table size in window pixels, drawn at the window's content scale.
    m_aImages[std::size_t(n)] = QVBuiltinImages::BitmapForWindow(QVBuiltinImages::GetPngBundle(n), this);
  }
}

wxBitmap BmCoverGroupControl::PanelImage(int number) const {
  return number >= 0 && std::size_t(number) < m_aImages.size() ? m_aImages[std::size_t(number)] : wxBitmap();
}

// The logical size is used, not the count of stored pixels, so layout sums stay the same at any
// content scale. A missing picture counts as zero by zero.
wxSize BmCoverGroupControl::PanelSize(int number) const {
  const wxBitmap image = PanelImage(number);
  return image.IsOk() ? image.GetLogicalSize() : wxSize();
}

// ---- building -------------------------------------------------------------------------

void BmCoverGroupControl::BuildPage(int instance) {
  BmGroupControlBase::BuildPage(instance);
  wxBoxSizer* main = GetMainSizer();
  // Makes the two box columns early; they join the layout further down, and RefreshAllControls at
  // the end needs all the boxes to exist.
  BuildPrintChecks();
  AddHiddenControls(instance);
  m_pSourceLabel = AddSectionHeading(Translate("Cover Content Source") + Translate(":"));
  main->Add(m_pSourceLabel, 0, wxLEFT, FromDIP(10));
  main->AddSpacer(2 * FromDIP(10) + 8);
  BuildSourceOptions(main);

  // One sheet is left panel, spine and right panel side by side, as high as the tallest.
  // GetSheetRect uses the same sums, so the room reserved here and the painted sheet have to
  // change together.
  const wxSize sheet(PanelSize(27).x + PanelSize(29).x + PanelSize(34).x,
                     std::max({PanelSize(27).y, PanelSize(29).y, PanelSize(34).y}));
  m_pPrintSection = new wxBoxSizer(wxVERTICAL);
  // BoxStates takes the visibility of this section's first item as the spine's, so the spine
  // section, when there is one, must stay in front.
  if (wxSizer* spine = BuildSpineSection()) m_pPrintSection->Add(spine, 0, wxTOP, FromDIP(10));
  auto* question = MakeKept<wxStaticText>(this, wxID_ANY, Translate("How do you want to print the cover?"));
  question->SetFont(CoverPageBold(question->GetFont()));
  m_pQuestion = question;
  m_pPrintSection->Add(question, 0, wxTOP, FromDIP(10) - 2);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(m_pOutsideColumn, 0, wxLEFT, FromDIP(10));
  const int outsideWidth = m_pOutsideColumn->GetMinSize().x;
  // The inside column starts clear of both the sheet's height and the outside column. With no
  // display scaling, a sheet height of 100 and a column 130 wide give max(120, 130) + 20 = 150, so
  // the spacer below is 20.
  const int insideStart = std::max(sheet.y + FromDIP(20), outsideWidth) + FromDIP(20);
  columns->AddSpacer(std::max(0, insideStart - outsideWidth));
  columns->Add(m_pInsideColumn, 0);
  m_pColumnsRow = columns;
  // Must remain the last item of the section: IsPrePrinted looks at the last item to learn whether
  // the section is hidden.
  m_pPrintSection->Add(columns, 0, wxTOP, FromDIP(6));
  m_pPrintSection->SetMinSize(wxSize(std::max(FromDIP(10) + 2 * sheet.y, sheet.x) + FromDIP(30), -1));
  main->Add(m_pPrintSection, 0, wxLEFT, FromDIP(10));
  // The sheet pictures are painted here.
  main->Add(1, FromDIP(10) + std::max(sheet.x, 2 * sheet.y) + FromDIP(50));
  // Tab follows the page from the top: the sources, the spine, the boxes.
  wxWindow* previous = m_aRadios.empty() ? nullptr : m_aRadios.back();
  std::vector<wxWindow*> order;
  if (QVUIBase* autoSpine = Find(kCoverPageAutoSpineKey)) order.push_back(autoSpine);
  if (const ZQControlInfo* model = GetModel())
    if (QVUIBase* width = Find(model->GetBookSpineKey())) order.push_back(width);
  // Box 4 is left out because it is never shown.
  for (int i : {0, 1, 2, 3, 5}) order.push_back(m_aBoxes[i]);
  // Each window is placed after the one before it. Without radios the first window keeps its place
  // and the rest follow it.
  for (wxWindow* w : order) {
    if (previous) w->MoveAfterInTabOrder(previous);
    previous = w;
  }
  // Comes last, because it sets the radios, boxes and sections made above from the current
  // settings.
  RefreshAllControls();
}

void BmCoverGroupControl::BuildPrintChecks() {
  m_pOutsideColumn = new wxBoxSizer(wxVERTICAL);
  m_pInsideColumn = new wxBoxSizer(wxVERTICAL);
  m_pOutsideColumn->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Outside")));
  m_pInsideColumn->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Inside")));
  const char* labels[] = {"Print Front Cover", "Print Spine", "Print Back Cover"};
  for (int i = 0; i < kBoxCount; ++i) {
    // The remainder repeats the three labels for the inside: box 3 is the front again and box 5
    // the back.
    m_aBoxes[i] = MakeKept<wxCheckBox>(this, wxID_ANY, Translate(labels[i % 3]));
    m_aBoxes[i]->SetName(wxString::Format("coverBox%d", i));
  }
  NameBoxesByColumn();
  for (int i : {0, 1, 2}) m_pOutsideColumn->Add(m_aBoxes[i], 0, wxTOP, FromDIP(6));
  for (int i : {3, 5}) m_pInsideColumn->Add(m_aBoxes[i], 0, wxTOP, FromDIP(6));
  // The inside has no spine box. Box 4 exists only so that the indices of both columns run alike;
  // it is in no sizer, and ApplyCheck turns it away.
  m_aBoxes[4]->Hide();
}

void BmCoverGroupControl::AddHiddenControls(int instance) {
  const ZQControlInfo* model = GetModel();
  // Marks where this method's own controls start, so that the loop at the end hides these and not
  // the ones added earlier.
  const std::size_t before = Controls().size();
  auto* inType = new QVUIComboBox(instance, this, kCoverPageInTypeKey, 0);
  AddPageControl(inType, false);
  AddCoverContentRows(instance, this, nullptr);
  AddCoverMediaRows(instance, this, true, true, nullptr);
  AddCoverMediaRows(instance, this, true, false, nullptr);
  if (CoverPageKnows(model, kCoverPageSpineContentKey)) {
    auto* content = new QVUIRadioButton(instance, this, kCoverPageSpineContentKey, 0);
    AddPageControl(content, false);
    content->Enable(false);
  }
  // Hidden controls stay in the page's list, where Find still reaches them; the visible radios and
  // boxes read and write the settings through them.
  const std::vector<QVUIBase*> all = Controls();
  for (std::size_t i = before; i < all.size(); ++i) all[i]->Hide();
}

void BmCoverGroupControl::BuildSourceOptions(wxSizer* into) {
  LoadCoverInputChoices();
  m_pOptionsRow = new wxBoxSizer(wxHORIZONTAL);
  const std::vector<String>& values = CoverInputValues();
  const std::vector<String>& labels = CoverInputTexts();
  // Blank labels are skipped, so the radios, m_arrRadioValues and m_arrRadioLabels share one index
  // of their own, while the picture number follows the list position: with entry 1 blank, entry 2
  // becomes radio 1 but still shows picture 6.
  for (std::size_t i = 0; i < values.size() && i < labels.size(); ++i) {
    if (labels[i].empty()) continue;
    auto* option = new wxBoxSizer(wxVERTICAL);
    option->Add(new wxStaticBitmap(this, wxID_ANY, QVBuiltinImages::GetPngBundle(4 + int(i))), 0, wxALIGN_CENTER_HORIZONTAL);
    wxString label = labels[i];
    // A single ampersand in a label would mark a keyboard shortcut and vanish from the text, so it
    // is doubled. The stored label below keeps the plain text, because ApplySourceRadio looks the
    // value up by it.
    label.Replace("&", "&&");
    if (values[i] == L"PrePrinted") label = m_strInsert;
    const int id = NewBookletWindowId(GetSession());
    // Only the first radio made starts a group; the later ones join it, which makes them exclude
    // one another.
    auto* radio = MakeKept<wxRadioButton>(this, id, label, wxDefaultPosition, wxDefaultSize,
                                    m_aRadios.empty() ? wxRB_GROUP : 0);
    radio->SetName(wxString("source") + values[i]);
    if (m_aRadios.empty()) m_iFirstRadioId = id;
    option->Add(radio, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, FromDIP(2));
    m_aRadios.push_back(radio);
    m_arrRadioValues.push_back(values[i]);
    m_arrRadioLabels.push_back(labels[i]);
    m_pOptionsRow->Add(option, 0, wxRIGHT, FromDIP(10));
    // Kept so that ShowSpreadOption can take the whole option, picture and radio, out of the row
    // and put it back.
    if (values[i] == L"SinglePageSpread") m_pSpreadOption = option;
    if (values[i] == L"PrePrinted") m_pInsertOption = option;
  }
  into->Add(m_pOptionsRow, 0, wxLEFT, FromDIP(10));
}

wxSizer* BmCoverGroupControl::BuildSpineSection() {
  const ZQControlInfo* model = GetModel();
  QVUIBase* autoSpine = Find(kCoverPageAutoSpineKey);
  QVUIBase* width = model ? Find(model->GetBookSpineKey()) : nullptr;
  // The section only arranges controls that are already on the page; with neither of them there is
  // nothing to show, and the caller adds no section.
  if (!autoSpine && !width) return nullptr;
  m_pSpineSection = new wxBoxSizer(wxVERTICAL);
  // Labels in a column of their own, so that what follows them lines up.
  auto* grid = new wxFlexGridSizer(2, FromDIP(6), 0);
  // The spine-width key names the row, as it names the automatic choice.
  String name;
  const String named =
      CoverPageKnows(model, model->GetBookSpineKey()) ? model->GetBookSpineKey() : String(kCoverPageAutoSpineKey);
  if (QVUISession* s = GetSession()) s->GetKeyDisplayName(named, name);
  auto* label = MakeKept<wxStaticText>(this, wxID_ANY, name + Translate(":"));
  label->SetFont(CoverPageBold(label->GetFont()));
  // The label stands beside the first line.
  const int first = autoSpine ? autoSpine->GetBestSize().y : width->GetBestSize().y;
  grid->Add(label, 0, wxTOP, std::max(0, (first - label->GetBestSize().y) / 2));
  // The width field and its units under the automatic choice: side by
  // side they run past a wizard page's right edge.
  auto* row = new wxBoxSizer(wxVERTICAL);
  // The width field gets a gap above it only when the automatic choice stands over it.
  for (QVUIBase* c : {autoSpine, width}) {
    if (!c) continue;
    qvpaint::SetColours(c, GetBackgroundColour());
    row->Add(c, 0, wxLEFT | (c == width && autoSpine ? wxTOP : 0), FromDIP(4));
  }
  grid->Add(row, 0);
  // Without this attribute both detected-value fields stay null, and the methods that show or hide
  // them do nothing.
  if (CoverPageHasAttribute(model, kCoverPageEngineSpine)) {
    m_pDetectedLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Detected Value") + Translate(":"));
    m_pDetectedLabel->SetFont(CoverPageBold(m_pDetectedLabel->GetFont()));
    grid->Add(m_pDetectedLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_pDetectedValue = MakeKept<wxStaticText>(this, wxID_ANY, ComputeDetectedValue());
    m_pDetectedValue->SetName("detectedSpine");
    grid->Add(m_pDetectedValue, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  }
  m_pSpineSection->Add(grid);
  return m_pSpineSection;
}

String BmCoverGroupControl::ComputeDetectedValue() {
  QVUISession* s = GetSession();
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  String width;
  int32_t inches = 0, mm = 0;
  // The first call fills the width that the second one parses, so their order matters. No session,
  // no job manager, no width or an unreadable one all end in n/a.
  if (jobs && jobs->GetSelectedJobsSpineWidth(width) && bmrules::SpineWidthInUnits(width, inches, mm))
    return bmrules::DetectedSpineText(inches, Translate("Inches"), mm, Translate("Millimeters"));
  return L"n/a";
}

// ---- showing the settings ----------------------------------------------------------

void BmCoverGroupControl::RefreshAllControls() {
  BmGroupControlBase::RefreshAllControls();
  const int radio = bmrules::SourceRadioIndex(CurrentValue(kCoverPageInTypeKey), m_arrRadioValues);
  // The cast turns a negative index into a huge number, so this one test covers both ends of the
  // range.
  if (std::size_t(radio) < m_aRadios.size()) m_aRadios[std::size_t(radio)]->SetValue(true);
  // Has to run before ApplySourceToControls, which for a spread overrides boxes 0 and 3 that this
  // call sets from the cover sides.
  ShowCoverSides();
  ShowSpreadOption(IsOneUpPerfect());
  ApplySourceToControls();
  RelayoutWithParent();
  RefreshUnits(true);
}

// Makes sure the current input type is one the page has a radio for. If it is not, the first radio
// with a value is applied just as if the user had chosen it.
void BmCoverGroupControl::HoldShownSource() {
  const String current = CurrentValue(kCoverPageInTypeKey);
  // TwoPageSpread has no radio of its own and counts as held by the SinglePageSpread one.
  const String held = current == L"TwoPageSpread" ? String(L"SinglePageSpread") : current;
  if (m_aRadios.empty() || std::find(m_arrRadioValues.begin(), m_arrRadioValues.end(), held) != m_arrRadioValues.end())
    return;
  const auto first = std::find_if(m_arrRadioValues.begin(), m_arrRadioValues.end(),
                                  [](const String& v) { return !v.empty(); });
  if (first == m_arrRadioValues.end()) return;
  ApplySourceRadio(m_aRadios[std::size_t(first - m_arrRadioValues.begin())]->GetId());
}

void BmCoverGroupControl::ShowSpreadOption(bool show) {
  // Asking for the state already shown must do nothing: a second hide would find no option in the
  // row, and a second show no spacer.
  if (!m_pSpreadOption || !m_pOptionsRow || show == m_bSpreadShown) return;
  if (show) {
    // The spacer that kept the place gives it back.
    for (std::size_t i = 0; i < m_pOptionsRow->GetItemCount(); ++i) {
      wxSizerItem* item = m_pOptionsRow->GetItem(i);
      // The id given to the spacer on insertion tells it from other items in the row.
      if (item && item->IsSpacer() && item->GetUserData() == nullptr && item->GetId() == 0x5ea) {
        // Remove destroys the spacer, while Detach in the other branch leaves the option's sizer
        // alive for its return.
        m_pOptionsRow->Remove(int(i));
        m_pOptionsRow->Insert(i, m_pSpreadOption, 0, wxRIGHT, FromDIP(10));
        break;
      }
    }
    m_pSpreadOption->ShowItems(true);
  } else {
    // Measured before the items are hidden, since hidden items add nothing to a sizer's size. An
    // option 90 wide plus its border of 10 leaves a spacer of 100, so the options after it do not
    // move.
    const int width = m_pSpreadOption->GetMinSize().x + FromDIP(10);
    for (std::size_t i = 0; i < m_pOptionsRow->GetItemCount(); ++i) {
      if (m_pOptionsRow->GetItem(i)->GetSizer() != m_pSpreadOption) continue;
      m_pSpreadOption->ShowItems(false);
      m_pOptionsRow->Detach(int(i));
      m_pOptionsRow->Insert(i, width, 0)->SetId(0x5ea);
      break;
    }
  }
  m_bSpreadShown = show;
}

// Sets the boxes from the model, never the other way round. SetValue on a check box sends no
// event, so nothing here is taken for a change by the user.
void BmCoverGroupControl::ShowCoverSides() {
  if (!m_aBoxes[0]) return;  // not built yet
  const bmrules::CoverSides front = bmrules::CoverSidesOf(CurrentValue(L"*ZQBookFrCover"), true);
  const bmrules::CoverSides back = bmrules::CoverSidesOf(CurrentValue(L"*ZQBookBkCover"), false);
  m_aBoxes[0]->SetValue(front.outside);
  m_aBoxes[3]->SetValue(front.inside);
  m_aBoxes[2]->SetValue(back.outside);
  m_aBoxes[5]->SetValue(back.inside);
  // The spine box can be used only for a one-up perfect-bound book, but shows the setting in any
  // case.
  m_aBoxes[1]->Enable(IsOneUpPerfect());
  m_aBoxes[1]->SetValue(IsSpineContentDocPage());
}

bool BmCoverGroupControl::ApplySourceToControls() {
  if (QVUIBase* inType = Find(kCoverPageInTypeKey); inType && m_pPrintSection) {
    String value;
    inType->ReadCurrentValue(value);
    if (value == L"PrePrinted") {
      // This hidden state is also what IsPrePrinted reports to the painting code.
      m_pPrintSection->ShowItems(false);
    } else {
      // Shows everything in the section, the boxes a spread does not use included, so
      // ShowSeparateSides has to follow and hide those again.
      m_pPrintSection->ShowItems(true);
      const bool separate = value == L"MultiPageNoSpine";
      ShowSeparateSides(separate);
      if (!separate) {
        // A spread always prints its outside, so box 0 is ticked. Box 3 alone carries the choice:
        // clear for SinglePageSpread, ticked for TwoPageSpread.
        m_aBoxes[0]->SetValue(true);
        m_aBoxes[3]->SetValue(value == L"TwoPageSpread");
      }
    }
  }
  // Runs for every source, after the section was shown or hidden as a whole, because it decides
  // again about the detected width.
  UpdateSpineControls();
  return true;
}

void BmCoverGroupControl::ShowSeparateSides(bool separate) {
  if (!m_aBoxes[0]) return;
  // This enabled state is the page's record of the mode, and IsSeparateMode reads it. Enabling or
  // disabling box 0 for another reason would switch painting and commits to the wrong mode.
  m_aBoxes[0]->Enable(separate);
  m_aBoxes[1]->Show(separate && CoverPageKnows(GetModel(), kCoverPageSpineContentKey));
  m_aBoxes[2]->Show(separate);
  m_aBoxes[5]->Show(separate);
  wxString print = Translate("Print");
  // Only the untranslated word gets a shortcut mark; a translation is used as it comes.
  if (print == "Print") print = "&Print";
  const wxString label = separate ? Translate("Print Front Cover") : print;
  m_aBoxes[0]->SetLabel(label);
  m_aBoxes[3]->SetLabel(label);
  NameBoxesByColumn();
}

void BmCoverGroupControl::NameBoxesByColumn() {
  // Both columns have a front and a back box of one text: a reader hears
  // the column with it.
  for (int i = 0; i < kBoxCount; ++i)
    if (m_aBoxes[i]) qvui::SetReaderNameInGroup(m_aBoxes[i], Translate(i < 3 ? "Outside" : "Inside"));
}

void BmCoverGroupControl::UpdateSpineControls() {
  BmGroupControlBase::UpdateSpineControls();
  // For other bindings the detected width is left as it was. For one-up perfect it shows only when
  // the selected jobs yield a width that is not empty.
  if (m_pDetectedLabel && IsOneUpPerfect()) {
    String width;
    QVUISession* s = GetSession();
    JobManager* jobs = s ? s->GetJobManager() : nullptr;
    ShowDetectedSpineWidth(jobs && jobs->GetSelectedJobsSpineWidth(width) && !width.empty());
  }
  // The update can come before BuildPage has made the section, and then there is nothing to lay
  // out.
  if (m_pPrintSection) Layout();
}

void BmCoverGroupControl::ShowDetectedSpineWidth(bool show) {
  if (!m_pDetectedLabel || !m_pDetectedValue) return;
  m_pDetectedLabel->Show(show);
  m_pDetectedValue->Show(show);
}

// Answers for the setting rather than the window: the hidden input-type control counts as shown
// because the radios represent it, and the cover sides count as shown only while front and back
// are separate.
bool BmCoverGroupControl::IsControlShown(wxWindow* window) {
  auto* control = dynamic_cast<QVUIBase*>(window);
  if (!control) return BmGroupControlBase::IsControlShown(window);
  const String key = control->GetKey();
  if (key == kCoverPageAutoSpineKey || key == kCoverPageInTypeKey) return true;
  if (key == L"*ZQBookFrCover" || key == L"*ZQBookBkCover") return CurrentValue(kCoverPageInTypeKey) == L"MultiPageNoSpine";
  return control->IsShown();
}

bool BmCoverGroupControl::IsSeparateMode() const { return m_aBoxes[0] && m_aBoxes[0]->IsEnabled(); }

bool BmCoverGroupControl::IsPrePrinted() const {
  // No section or an empty one counts as not pre-printed.
  if (!m_pPrintSection || m_pPrintSection->GetItemCount() == 0) return false;
  return !m_pPrintSection->GetItem(m_pPrintSection->GetItemCount() - 1)->IsShown();
}

// ---- the user's changes ----------------------------------------------------------------

void BmCoverGroupControl::OnCommand(wxCommandEvent& event) {
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (event.GetEventType() == wxEVT_RADIOBUTTON &&
      std::find(m_aRadios.begin(), m_aRadios.end(), window) != m_aRadios.end()) {
    // The source radios are dealt with entirely here and do not reach the base handler, while a
    // check box goes on to it after its side was toggled.
    ApplySourceRadio(window->GetId());
    return;
  }
  if (event.GetEventType() == wxEVT_CHECKBOX) {
    for (int i = 0; i < kBoxCount; ++i) {
      if (window != m_aBoxes[i]) continue;
      ToggleSide(i);
      break;
    }
  }
  BmGroupControlBase::OnCommand(event);
}

void BmCoverGroupControl::ApplySourceRadio(int radioId) {
  std::size_t k = 0;
  while (k < m_aRadios.size() && m_aRadios[k]->GetId() != radioId) ++k;
  if (k >= m_aRadios.size()) return;
  // Looked up by the plain stored label, not by the radio's text, which has doubled ampersands or
  // reads Insert. An empty result commits nothing.
  const String value = CoverInputValueForText(m_arrRadioLabels[k]);
  if (!value.empty()) ApplyCoverInputType(value);
  // A refused type leaves the model's radio set.
  const int shown = bmrules::SourceRadioIndex(CurrentValue(kCoverPageInTypeKey), m_arrRadioValues);
  if (std::size_t(shown) < m_aRadios.size()) m_aRadios[std::size_t(shown)]->SetValue(true);
  // The same order as in RefreshAllControls: cover sides first, then what the source overrides.
  ShowCoverSides();
  ApplySourceToControls();
  RelayoutWithParent();
  Refresh();
}

QVUIBase* BmCoverGroupControl::SideControl(int box) {
  return Find(box == 0 || box == 3 ? L"*ZQBookFrCover" : L"*ZQBookBkCover");
}

void BmCoverGroupControl::ApplyCheck(int box) {
  // Boxes 1 and 4 stand for the spine and have no cover side; without this test SideControl would
  // hand them the back cover.
  if (box < 0 || box >= kBoxCount || box == 1 || box == 4 || !m_aBoxes[box]) return;
  // In a spread both boxes belong to one sheet, so the input type changes instead of a cover side,
  // and only box 3 decides which type it becomes.
  if (!IsSeparateMode()) {
    if (QVUIBase* inType = Find(kCoverPageInTypeKey))
      CommitControlValue(inType, bmrules::SpreadCoverInput(m_aBoxes[3]->GetValue()));
    ApplyCoverToMixedMedia();
    ApplySourceToControls();
    return;
  }
  QVUIBase* side = SideControl(box);
  if (!side) return;
  const String key = side->GetKey();
  std::vector<String> options;
  if (const ZQControlInfo* model = GetModel()) model->GetOptionKeys(key, options);
  const bool offersBlank = std::find(options.begin(), options.end(), String(L"Blank")) != options.end();
  // The index gives the side: 0 and 3 are the front, below 3 is the outside. Box 5 thus asks for
  // the back cover's inside. The new value also depends on the current one, as one setting holds
  // both sides of a cover.
  const String next = bmrules::NextCoverSide(CurrentValue(key), box == 0 || box == 3, box < 3,
                                             m_aBoxes[box]->GetValue(), offersBlank,
                                             CurrentValue(kCoverPageInTypeKey) == L"PrePrinted");
  CommitControlValue(side, next);
  // Reads the model again, so a commit that did not take is undone in the boxes.
  ShowCoverSides();
}

void BmCoverGroupControl::ApplySpineCheck() {
  if (!m_aBoxes[1]) return;
  if (QVUIBase* content = Find(kCoverPageSpineContentKey))
    CommitControlValue(content, m_aBoxes[1]->GetValue() ? L"DocPage" : L"None");
  // Shows what the model now holds, which is the old state if the commit did not take or there is
  // no such control.
  m_aBoxes[1]->SetValue(IsSpineContentDocPage());
}

// Expects the box to hold its new state already. Both a real click on a box and a click on a
// picture end here.
void BmCoverGroupControl::ToggleSide(int box) {
  if (box == 1)
    ApplySpineCheck();
  else
    ApplyCheck(box);
  RepaintSheets(box);
}

void BmCoverGroupControl::RepaintSheets(int box) {
  if (!m_aBoxes[3] || !m_aBoxes[5]) return;
  wxRect area = GetSheetRect(box < 3);
  // The inside labels count the outside's printed sides.
  if (box < 3 && (m_aBoxes[3]->GetValue() || m_aBoxes[5]->GetValue())) area.Union(GetSheetRect(false));
  // The fanned pages reach past the sheet.
  area.Inflate(FromDIP(40));
  // GetSheetRect works in page coordinates, while RefreshRect wants those of the visible window,
  // so the scroll offset is taken off.
  area.SetPosition(CalcScrolledPosition(area.GetPosition()));
  RefreshRect(area, true);
}

void BmCoverGroupControl::OnLeftUp(wxMouseEvent& event) {
  // Lets the default handling of the mouse event go on as well.
  event.Skip();
  // The rectangles were recorded in page coordinates while painting, so the click is converted to
  // the same before the test.
  const int rect = bmrules::HitTestRects(m_aPanelRects, CalcUnscrolledPosition(event.GetPosition()));
  if (rect < 0) return;
  const int box = bmrules::BoxForPanelClick(rect, GetBindingEdge(), !IsSeparateMode());
  if (box < 0 || box >= kBoxCount) return;
  wxCheckBox* check = m_aBoxes[box];
  // A picture can change only what its box could. In a spread box 0 is disabled, so a click that
  // maps to it does nothing.
  if (!check || !check->IsShown() || !check->IsEnabled()) return;
  // Setting the value in code sends no event, so OnCommand will not see it and ToggleSide must be
  // called by hand.
  check->SetValue(!check->GetValue());
  ToggleSide(box);
}

// ---- painting --------------------------------------------------------------------------

void BmCoverGroupControl::DrawTitleBand(wxDC& dc) {
  BmGroupControlBase::DrawTitleBand(dc);
  if (!m_pSourceLabel) return;
  const wxRect label(CalcUnscrolledPosition(m_pSourceLabel->GetPosition()), m_pSourceLabel->GetSize());
  const int x0 = label.x, y0 = label.y + label.height + 2;
  const int s10 = FromDIP(10), s20 = FromDIP(20), s30 = FromDIP(30);
  // Without an insert option the first band runs towards the right edge of the whole page;
  // otherwise it ends before that option.
  int m = GetVirtualSize().x;
  int insertWidth = 0;
  if (m_pInsertOption) {
    m = CalcUnscrolledPosition(m_pInsertOption->GetPosition()).x;
    insertWidth = m_pInsertOption->GetSize().x;
  }
  const wxBitmap arrow = PanelImage(7);
  auto band = [&](int x, int width, const wxString& text) {
    if (width <= 0) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(220, 220, 220), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(x, y0, width, s20);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, x + s10, y0 + 2);
    dc.SetPen(wxPen(wxColour(200, 200, 200), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(x, y0 + s20 - 1, x + width, y0 + s20 - 1);
    if (arrow.IsOk()) dc.DrawBitmap(arrow, x + s30, y0 + s20 - 1, true);
  };
  const wxFont saved = dc.GetFont();
  dc.SetFont(GetFont());
  // Leaves a gap of two s10 before the second band: with m at 300, s10 at 10 and x0 at 10 the
  // width is 270, so the band ends at 280.
  band(x0, m - 2 * s10 - x0, m_strFromDocument);
  if (m_pInsertOption) band(m, insertWidth, m_strPrePrinted);
  dc.SetFont(saved);
}

void BmCoverGroupControl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Moves the origin by the scroll offset; everything painted below uses page coordinates and
  // would otherwise stay put while the page scrolls.
  DoPrepareDC(dc);
  DrawTitleBand(dc);
  PaintSectionHeadings(dc);
  DrawSheet(dc, true);
  DrawSheet(dc, false);
}

bmrules::CoverBoxStates BmCoverGroupControl::BoxStates() const {
  bmrules::CoverBoxStates s;
  for (int i = 0; i < kBoxCount; ++i) s.set[i] = m_aBoxes[i] && m_aBoxes[i]->GetValue();
  s.prePrinted = IsPrePrinted();
  // Choosing pre-printed leaves box 0's enabled state alone, so this flag may still be either
  // value then; look at prePrinted as well before relying on it.
  s.spread = !IsSeparateMode();
  auto* self = const_cast<BmCoverGroupControl*>(this);
  s.spineFromDocument = self->IsSpineContentDocPage();
  s.oneUpPerfect = self->IsOneUpPerfect();
  s.spineShown = m_pPrintSection && m_pPrintSection->GetItemCount() > 0 && m_pPrintSection->GetItem(std::size_t(0))->IsShown();
  return s;
}

wxRect BmCoverGroupControl::GetSheetRect(bool outside) {
  const int s10 = FromDIP(10);
  bmrules::SheetInput in;
  // The sheets hang below the lowest box shown in the outside column: the back box when sides are
  // separate, the front box in a spread. With neither shown, the first radio is the anchor.
  wxCheckBox* anchorBox = m_aBoxes[2] && m_aBoxes[2]->IsShown() ? m_aBoxes[2]
                          : m_aBoxes[0] && m_aBoxes[0]->IsShown() ? m_aBoxes[0]
                                                                   : nullptr;
  if (anchorBox) {
    const wxRect r(CalcUnscrolledPosition(anchorBox->GetPosition()), anchorBox->GetSize());
    // The bottom left corner of the box.
    in.anchor = wxPoint(r.x, r.y + r.height);
  } else if (!m_aRadios.empty()) {
    const wxRect r(CalcUnscrolledPosition(m_aRadios[0]->GetPosition()), m_aRadios[0]->GetSize());
    const bool spineShown = m_pSpineSection && m_pSpineSection->GetItemCount() > 0 &&
                            m_pSpineSection->GetItem(std::size_t(0))->IsShown();
    in.anchor = bmrules::RadioAnchor(r, m_pSpineSection ? m_pSpineSection->GetSize().y : 0, spineShown, s10);
  }
  in.sheetWidth = PanelSize(27).x + PanelSize(29).x + PanelSize(34).x;
  in.sheetHeight = std::max({PanelSize(27).y, PanelSize(29).y, PanelSize(34).y});
  in.spineWidth = PanelSize(34).x;
  in.oneUpPerfect = IsOneUpPerfect();
  in.binding = GetBindingEdge();
  in.boxesShown = !IsPrePrinted();
  in.s10 = s10;
  in.s20 = FromDIP(20);
  in.s30 = FromDIP(30);
  in.s40 = FromDIP(40);
  return bmrules::CoverSheetRect(in, outside);
}

void BmCoverGroupControl::DrawSheet(wxDC& dc, bool outside) {
  const wxRect sheet = GetSheetRect(outside);
  const int binding = GetBindingEdge();
  const bool top = binding == 2;
  const bmrules::CoverBoxStates states = BoxStates();
  // The part pictures are drawn for a side binding; for a binding edge of 2, the top, each is
  // turned before its size goes into the layout.
  auto turned = [top](const wxBitmap& b) { return top ? CoverPageTurned(b) : b; };
  const bmrules::PanelLook leftLook = bmrules::CoverPanelLook(states, outside, bmrules::PanelBox(outside, true, binding));
  const bmrules::PanelLook rightLook =
      bmrules::CoverPanelLook(states, outside, bmrules::PanelBox(outside, false, binding));
  const wxBitmap left = turned(PanelImage(bmrules::CoverPanelImage(outside, true, leftLook.printed)));
  const wxBitmap right = turned(PanelImage(bmrules::CoverPanelImage(outside, false, rightLook.printed)));
  const bmrules::SpineLook spineLook = bmrules::CoverSpineLook(states, outside);
  // Other bindings get an invalid bitmap, which the layout sees as zero size and the drawing
  // skips.
  const wxBitmap spine = states.oneUpPerfect ? turned(PanelImage(spineLook.image)) : wxBitmap();
  const wxBitmap body = turned(PanelImage(outside ? 37 : 38));
  auto sizeOf = [](const wxBitmap& b) { return b.IsOk() ? b.GetLogicalSize() : wxSize(); };
  const bmrules::SheetParts parts =
      bmrules::LayoutCoverSheet(sheet, outside, binding, states.oneUpPerfect, sizeOf(left), sizeOf(spine), sizeOf(right),
                                sizeOf(body), FromDIP(10), FromDIP(12), FromDIP(34), FromDIP(36));
  // The outside's panels go to slots 0 to 2, the inside's to 3 to 5, the numbering that the hit
  // test in OnLeftUp returns.
  const std::size_t first = outside ? 0 : 3;
  const wxFont saved = dc.GetFont();
  dc.SetFont(CoverPageBold(GetFont()));
  dc.SetTextForeground(*wxBLACK);
  // A text 20 wide in a panel 80 wide starts 30 from the panel's left edge.
  auto centred = [&](const wxString& text, const wxRect& r) {
    if (text.empty()) return;
    const wxSize t = dc.GetTextExtent(text);
    dc.DrawText(text, r.x + (r.width - t.x) / 2, r.y + (r.height - t.y) / 2);
  };
  auto labelOf = [this](const String& label) { return label == L"Insert" ? wxString(m_strInsert) : wxString(label); };
  // On the outside the body lies under the panels, so it is drawn first; on the inside it lies
  // over them and is drawn after both.
  if (outside && body.IsOk()) dc.DrawBitmap(body, parts.body.GetPosition(), true);
  if (left.IsOk()) dc.DrawBitmap(left, parts.left.GetPosition(), true);
  m_aPanelRects[first] = parts.left;
  // Cleared on each paint, so that a spine from an earlier binding can no longer be clicked.
  m_aPanelRects[first + 1] = wxRect();
  if (parts.hasSpine) {
    if (spine.IsOk()) dc.DrawBitmap(spine, parts.spine.GetPosition(), true);
    m_aPanelRects[first + 1] = parts.spine;
    centred(spineLook.label, parts.spine);
  } else if (states.spread && !states.prePrinted && states.set[3]) {
    // The first page against the fold.
    const wxSize t = dc.GetTextExtent("1");
    // GetBottom and GetRight name the last pixel inside the rectangle, hence the added 1. A panel
    // at x 10 and 80 wide ends at 90, so a figure 6 wide starts at 84 and touches the fold.
    if (top)
      dc.DrawText("1", parts.left.x + (parts.left.width - t.x) / 2, parts.left.GetBottom() + 1 - t.y);
    else
      dc.DrawText("1", parts.left.GetRight() + 1 - t.x, parts.left.y + (parts.left.height - t.y) / 2);
  }
  if (right.IsOk()) dc.DrawBitmap(right, parts.right.GetPosition(), true);
  m_aPanelRects[first + 2] = parts.right;
  if (!outside && body.IsOk()) dc.DrawBitmap(body, parts.body.GetPosition(), true);
  // The labels come after all the pictures, because the inside's body would otherwise cover them.
  centred(labelOf(leftLook.label), parts.left);
  centred(labelOf(rightLook.label), parts.right);
  dc.SetFont(saved);
}
