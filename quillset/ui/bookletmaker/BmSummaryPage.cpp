/*
 * Builds the text of the wizard's last page from the live controls of the pages before it. A
 * refresh writes the booklet's name and binding, asks the cover, size and layout pages in turn for
 * their rows, and passes those through the bmrules functions, which filter them and lay them out
 * as lines and font runs. The view then gets both lists afresh. Reading a section also refreshes
 * the page it belongs to, so building the summary touches the other pages and is more than a plain
 * query.
 */
#include "quillset/ui/bookletmaker/BmSummaryPage.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSummaryRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// The face name goes through Translate, so a translation can choose another font.
wxFont TitleFont() {
  return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, Translate("Tahoma"));
}

}  // namespace

// The page list is kept by pointer: it must outlive this page, and pages added to it after this
// call are still found at the next refresh.
BmSummaryGroupControl::BmSummaryGroupControl(int instance, wxWindow* parent, const String& title,
                                             const std::vector<BmGroupControlBase*>* pages)
    : BmGroupControlBase(instance, parent, title, wxColour(255, 255, 255)), m_pPages(pages) {}

// The base builds first, then the main sizer is filled from top to bottom. Name, picture and
// summary only get their real content from RefreshPageControls.
void BmSummaryGroupControl::BuildPage(int instance) {
  BmGroupControlBase::BuildPage(instance);
  wxBoxSizer* page = GetMainSizer();
  page->Add(AddSectionHeading(Translate("Summary of your settings") + Translate(":")), 0, wxLEFT | wxRIGHT,
            FromDIP(10));
  page->Add(
      CreateStaticText(
          this, Translate("Confirm the settings for your booklet. To change any of the settings, go back."), false),
      0, wxALL, FromDIP(10));
  page->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  page->AddSpacer(FromDIP(28));
  // Empty until DescribeBooklet sets the label.
  m_pName = MakeKept<wxStaticText>(this, wxID_ANY, wxString());
  m_pName->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, Translate("Tahoma")));
  page->Add(m_pName, 0, wxLEFT | wxRIGHT, FromDIP(10));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // A starting picture, which UpdateLayoutPicture replaces on each refresh.
  m_pLayoutPicture = new wxStaticBitmap(this, wxID_ANY, QVBuiltinImages::GetBookletBundle(31));
  row->Add(m_pLayoutPicture, 0, wxTOP | wxRIGHT, FromDIP(20));
  m_pSummary = new CNText(this);
  qvpaint::SetColours(m_pSummary, GetBackgroundColour());
  // Proportion 1 gives the spare width to the summary, while the picture keeps its own size.
  row->Add(m_pSummary, 1, wxEXPAND);
  page->Add(row, 1, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, FromDIP(10));
}

// BuildSummary runs even when there is no summary view, because it also sets the name label and
// refreshes the section pages.
void BmSummaryGroupControl::RefreshPageControls() {
  const bmrules::SummaryText text = BuildSummary();
  if (m_pSummary) {
    // Lines and fonts are both emptied first. The runs refer to lines by index, so old runs left
    // beside new lines would colour the wrong text.
    m_pSummary->m_arrLines.clear();
    for (const String& line : text.lines) m_pSummary->m_arrLines.Add(line);
    m_pSummary->m_arrFonts.clear();
    const wxFont setting = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (const bmrules::SummaryRun& run : text.runs) {
      T_Fonts font;
      font.line = run.line;
      const bool title = run.font == bmrules::SummaryFont::Title;
      font.font = title ? TitleFont() : setting;
      font.colour = title ? wxColour(135, 172, 220) : *wxBLACK;
      // At most one run a line: a later run of the same line wins.
      if (!m_pSummary->m_arrFonts.empty() && m_pSummary->m_arrFonts.back().line == run.line)
        m_pSummary->m_arrFonts.back() = font;
      else
        m_pSummary->m_arrFonts.push_back(font);
    }
    m_pSummary->ClearLines();
  }
  UpdateLayoutPicture(m_pMaker);
  // Comes last, since the new name and picture can change the sizes that the sizers work with.
  Layout();
}

void BmSummaryGroupControl::UpdateLayoutPicture(QVUIBMMaker* maker) {
  if (!m_pLayoutPicture) return;
  // Without a booklet control an empty bundle clears the picture.
  m_pLayoutPicture->SetBitmap(m_pMaker ? QVBuiltinImages::BundleOfBitmap(m_pMaker->GetLayoutBitmap()) : wxBitmapBundle());
}

// Starts the summary text and sets the name label on the way. Without a booklet control the type
// stays empty and the binding is given as Left.
void BmSummaryGroupControl::DescribeBooklet(bmrules::SummaryText& text) {
  String value;
  if (m_pMaker) m_pMaker->ReadCurrentValue(value);
  const String type = m_pMaker ? m_pMaker->GetTypeName(value) : String();
  if (m_pName) m_pName->SetLabel(Translate(type) + L" " + Translate("Booklet"));
  const String binding = m_pMaker ? m_pMaker->GetBindingName(value, true) : String(L"Left");
  bmrules::AddBookletLines(text, Translate("Binding"), Translate(binding));
}

// The booklet's lines go in first. The rows of all sections are then collected before any is laid
// out, so that labels are padded to one common width and the values line up across sections.
bmrules::SummaryText BmSummaryGroupControl::BuildSummary() {
  bmrules::SummaryText text;
  DescribeBooklet(text);
  std::vector<bmrules::SummaryRow> rows;
  const struct {
    int number;
    const char* title;
  } sections[] = {{1, "Cover & Content"}, {2, "Size & Media"}, {3, "Layout"}};
  for (const auto& section : sections) {
    // Without a cover the whole section goes, its title included. The other sections keep their
    // title even when they yield no rows.
    if (section.number == 1 && !(m_pMaker && m_pMaker->HasCover())) continue;
    rows.push_back({Translate(section.title), String(), true});
    const std::vector<bmrules::SummaryRow> own = DescribeSection(section.number);
    rows.insert(rows.end(), own.begin(), own.end());
  }
  bmrules::AddSummaryRows(
      text, rows, [this](const String& label) { return GetTextExtentForWindow(this, label).x; },
      [](String& label, int width) {
        // Padding works on a wxString, so the label is copied out and back.
        wxString padded = label;
        PadTextToWidthDefaultFont(padded, width);
        label = padded;
      });
  return text;
}

// The section number is used directly as an index into the page list, where 0 is the type page. A
// number out of range, a missing page or a missing model gives no rows.
std::vector<bmrules::SummaryRow> BmSummaryGroupControl::DescribeSection(int section) {
  if (!m_pPages || section < 0 || std::size_t(section) >= m_pPages->size()) return {};
  BmGroupControlBase* page = (*m_pPages)[std::size_t(section)];
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // The summary itself in a section's place has nothing to describe (its
  // refresh would come back here without end).
  if (!page || page == this || !model) return {};
  // The page is brought up to date before its controls are read, as the user may have changed
  // settings on another page since it was last shown.
  page->RefreshPageControls();
  page->DescribeLayout(m_pMaker);

  bmrules::SummaryTexts texts;
  // The label comes from the spine control's own first row, so it already ends in the separator.
  if (QVUIBase* spine = page->FindControlByKey(model->GetBookSpineKey())) {
    const std::vector<bmrules::SummaryRow> own = DescribeControl(*page, spine);
    if (!own.empty()) texts.spineLabel = own.front().label;
  }
  texts.creepLabel = Translate("Compensate creep") + Translate(": ");
  texts.documentLabel = Translate("Document size") + Translate(":") + L"  ";
  texts.oneUp = page->IsOneUpPerfect();

  std::vector<bmrules::SummaryControl> controls;
  // Unlisted controls are described too. SummaryRowsOf looks at an entry's neighbour, so leaving
  // one out here would pair the wrong controls.
  for (QVUIBase* c : page->Controls()) {
    bmrules::SummaryControl entry;
    entry.key = c->GetKey();
    entry.kind = c->GetControlKind();
    entry.listed = page->IsControlShown(c) && c->IsEnabled();
    entry.hasSetting = model->FindControl(entry.key) != nullptr;
    // This box is read by its selected index, where 1 means on and anything else means off, giving
    // the True or False that SummaryRowsOf compares with.
    if (entry.key == L"CreepComp")
      entry.value = c->GetSelectedIndex() == 1 ? L"True" : L"False";
    else
      c->ReadCurrentValue(entry.value);
    entry.rows = DescribeControl(*page, c);
    if (entry.kind == qvui::kKindBookletPaperSize && s) {
      String size, shown;
      s->GetPageSizeValue(size, -1);
      // A negative result means the size could not be shown as a *PageSize value. It is then
      // formatted as a custom page size, after clearing whatever the first try left behind.
      if (!size.empty() && model->ValueToDisplayWithSize(L"*PageSize", size, shown, -1) < 0) {
        shown.clear();
        model->PageSizeValueToDisplay(StringPair(ZQControlInfo::GetCustomPageSizeOption(), size), shown, -1);
      }
      entry.documentSize = shown;
    }
    controls.push_back(entry);
  }
  return bmrules::SummaryRowsOf(controls, texts);
}

// Gives no row for a null control, one for most, and up to two for the cover content choice. Label
// and value each come from a chain of sources, where a later one is used when the earlier one is
// empty.
std::vector<bmrules::SummaryRow> BmSummaryGroupControl::DescribeControl(BmGroupControlBase& page, QVUIBase* control) {
  std::vector<bmrules::SummaryRow> rows;
  QVUISession* s = GetSession();
  if (!control) return rows;
  const String key = control->GetKey();
  const String separator = Translate(": ");
  if (key == L"*ZQBookCoverInType") {
    const String value = CurrentValue(key);
    // The content texts belong to the cover page, so that page is asked even if the control was
    // found on another. The given page stands in when the list is too short.
    BmGroupControlBase* cover = m_pPages && m_pPages->size() > 1 ? (*m_pPages)[1] : &page;
    const std::vector<String>& texts = cover->CoverInputTexts();
    const int index = cover->GetCoverInputIndex();
    String shown;
    if (index >= 0 && std::size_t(index) < texts.size()) {
      shown = texts[std::size_t(index)];
      // An empty entry borrows the text of the one after it, if there is one.
      if (shown.empty() && std::size_t(index) + 1 < texts.size()) shown = texts[std::size_t(index) + 1];
    }
    rows.push_back({Translate("Content") + separator, shown, false});
    // Only the two spread choices say which sides are printed, so just these add a second row.
    if (value == L"SinglePageSpread" || value == L"TwoPageSpread")
      rows.push_back({String(TranslateLabel("&Print")) + separator,
                      Translate(value == L"SinglePageSpread" ? "Outside of the cover" : "Both sides of the cover"),
                      false});
    return rows;
  }
  // The label the control shows: its label window's, else its own (a
  // check box carries it in the box).
  wxString label;
  if (wxStaticText* window = control->GetLabelWindow()) label = window->GetLabel();
  if (label.empty()) label = control->GetControlLabel();
  label.Trim().Trim(false);
  StripMnemonicsInPlace(label);
  // Drops the label's closing colon, so that a label of just ":" counts as empty and the display
  // name below is used.
  if (label.EndsWith(":")) label.RemoveLast();
  if (label.empty() && s) {
    String name;
    s->GetKeyDisplayName(key, name);
    label = name;
  }
  String value;
  const int kind = control->GetControlKind();
  if (kind == qvui::kKindBookletPaperSize || kind == qvui::kKindBookletCoverSize ||
      kind == qvui::kKindBookletCalcCoverSize)
    if (auto* size = dynamic_cast<QVUIBMPaperSize*>(control)) {
      const String id = size->GetCatalogId();
      // An empty id or -1 names no catalog entry. The value then stays empty and is filled from
      // the control's text below.
      if (!id.empty() && id != L"-1") size->GetCatalogDisplayName(id, value);
    }
  if (value.empty()) {
    wxString shown;
    control->GetValueText(shown);
    value = shown;
    // A margin's text is given its unit, so 0.5 shown in MM becomes "0.5 mm".
    if (kind == qvui::kKindMargin) {
      if (auto* margin = dynamic_cast<QVUIFloatSpin*>(control))
        value = value + L" " + Translate(bmrules::UnitAbbreviation(margin->GetDisplayUnit()));
    } else if (!dynamic_cast<BmPseudoRadios*>(control)) {
      // A page's own radios (the unit) show their choice, not the setting's text.
      String current, display;
      // The setting's display text replaces the control's text only if both calls succeed.
      if (control->ReadCurrentValue(current) && control->ValueToDisplay(current, display)) value = display;
    }
  }
  rows.push_back({bmrules::SummaryLabel(label, Translate(":"), separator), value, false});
  return rows;
}
