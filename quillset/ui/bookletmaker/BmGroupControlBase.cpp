/*
 * Supplies what the booklet pages share: a painted title band and section headings, the routing of
 * control changes, and the upkeep of layout and keyboard order. A change enters through
 * OnControlChanged, which either handles it here or leaves it to the base class; handled changes
 * go on to ApplyControlLinks, where the link records on the control choose the reactions. Those
 * reactions update partner controls, the cover and the trim calculator, and may relayout the page
 * together with its parent. Headings are painted over placeholder windows, matched by index
 * through two parallel lists. The paper and trim-angles dialogs are reached through replaceable
 * hooks, so the pages do not name their implementations.
 */
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// The static inside the function is made on first use, so a dialog can be installed during
// start-up whatever the order in which other files initialise.
qv::Seam<BmPaperDialogs*>& PaperDialogs() {
  static qv::Seam<BmPaperDialogs*> dialogs;
  return dialogs;
}

qv::Seam<BmTrimAnglesDialog>& TrimAngles() {
  static qv::Seam<BmTrimAnglesDialog> dialog;
  return dialog;
}

int DpiOf(wxWindow* window) {
  const int dpi = window ? window->GetDPI().y : 0;
  return dpi > 0 ? dpi : 96;
}

// A bitmap stretched to width x height window pixels, made with the pixels
// of the content scale.
wxBitmap ScaledBitmap(const wxBitmap& source, int width, int height, double scale) {
  // Callers test IsOk on the result, as an unusable source or an empty target gives an invalid
  // bitmap.
  if (!source.IsOk() || width <= 0 || height <= 0) return wxBitmap();
  wxImage image = source.ConvertToImage();
  // Adding 0.5 rounds to the nearest pixel, and the lower bound of 1 keeps Rescale from getting a
  // zero size. A width of 200 at scale 1.5 becomes 300 pixels, and the scale is passed on with the
  // bitmap.
  image.Rescale(std::max(1, int(width * scale + 0.5)), std::max(1, int(height * scale + 0.5)), wxIMAGE_QUALITY_NORMAL);
  return wxBitmap(image, -1, scale);
}

}  // namespace

BmPaperDialogs* SetBmPaperDialogs(BmPaperDialogs* dialogs) { return PaperDialogs().Set(dialogs); }

BmTrimAnglesDialog SetBmTrimAnglesDialog(BmTrimAnglesDialog dialog) { return TrimAngles().Set(dialog); }

BmPaperDialogs* GetBmPaperDialogs() { return PaperDialogs().Get(); }

wxEventType BmGroupControlBase::CustomSizeCheckEvent() {
  // wxNewEventType returns a new number at each call, so the static is what keeps senders and the
  // constructor's Bind on the same type.
  static const wxEventType type = wxNewEventType();
  return type;
}

wxEventType BmGroupControlBase::CatalogFilterEvent() {
  static const wxEventType type = wxNewEventType();
  return type;
}

// The base class gets an empty title and the page keeps the real one for its own heading.
// BuildPage is not called here, because a virtual call from this constructor cannot reach a
// derived page's override; the derived constructor has to make it.
BmGroupControlBase::BmGroupControlBase(int instance, wxWindow* parent, const String& title, const wxColour& colour)
    : QVGroupControls(instance, parent, String()), m_iSessionIndex(instance), m_strTitle(title) {
  if (const ZQControlInfo* model = GetModel()) m_bBookletV4 = model->m_iBMVersion >= 40;
  const wxBitmap& bar = GetBuiltinImages().GetPngBitmap(3);
  if (bar.IsOk()) {
    const int dpi = DpiOf(this);
    m_bmpHeadingBar = ScaledBitmap(bar, bmrules::ScaledPixels(bar.GetWidth(), dpi),
                                   bmrules::ScaledPixels(bar.GetHeight(), dpi), GetContentScaleFactor());
  }
  if (colour.IsOk()) qvpaint::SetColours(this, colour);
  // Zero rates switch scrolling off until another rate is set.
  SetScrollRate(0, 0);
  Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { OnPaint(e); });
  // The validation requests of the page's paper-size choices.
  auto request = [this](wxCommandEvent& e) {
    // The event's integer carries the question in and the answer out. When AnswerNotification
    // gives no answer, the integer is tried as a page button's id and the event keeps its value.
    int answer = 0;
    auto* sender = dynamic_cast<QVUIBase*>(e.GetEventObject());
    if (AnswerNotification(e.GetEventType(), sender, e.GetInt(), answer))
      e.SetInt(answer);
    else
      OnPageButton(e.GetInt());
  };
  Bind(wxEventTypeTag<wxCommandEvent>(CustomSizeCheckEvent()), request);
  Bind(wxEventTypeTag<wxCommandEvent>(CatalogFilterEvent()), request);
  // A page shown after its parent's Tab chain was built (the Layout tab's
  // booklet and gang-up pages start hidden) is not in that chain, nor are
  // rows shown while it was hidden.
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    e.Skip();
    // After the show's own refresh, which enables the page's fields.
    if (e.IsShown()) CallAfter([this] { RenewParentTabChain(); });
  });
}

BmGroupControlBase::~BmGroupControlBase() = default;

// ---- the page's slots ----------------------------------------------------------------

int BmGroupControlBase::TitleBandHeight(wxWindow* window) {
  // A memory DC needs a bitmap selected before it can measure text, hence the one-pixel probe.
  // With a text height of 16 at 96 DPI the band is 16 + 14 + 4 = 34 high. Without a window the 14
  // stays unscaled.
  wxMemoryDC dc;
  wxBitmap probe(1, 1);
  dc.SelectObject(probe);
  dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  const int height = dc.GetCharHeight();
  dc.SelectObject(wxNullBitmap);
  return height + (window ? window->FromDIP(14) : 14) + 4;
}

void BmGroupControlBase::BuildPage(int) {
  // The band's title is a text of its own, where the band shows it, so that
  // a reader reads the page's heading.
  auto* band = new wxBoxSizer(wxVERTICAL);
  // The sizer reserves 5 pixels more than DrawTitleBand paints, leaving a gap under the band.
  band->SetMinSize(wxSize(0, TitleBandHeight(this) + 5));
  // The offsets 14 and 6 match the place where DrawTitleBand draws the title when there is no
  // heading window.
  band->AddSpacer(14);
  m_pHeading = MakeKept<wxStaticText>(this, wxID_ANY, wxString());
  band->Add(m_pHeading, 0, wxLEFT, 6);
  GetMainSizer()->Add(band, 0);
  ShowHeading(m_strTitle, GetFont(), *wxBLACK, 6);
}

void BmGroupControlBase::ShowHeading(const String& text, const wxFont& font, const wxColour& colour, int left) {
  // A page whose BuildPage does not make the heading has none to show.
  if (!m_pHeading) return;
  m_pHeading->SetFont(font);
  m_pHeading->SetForegroundColour(colour);
  // SetLabelText shows an ampersand literally instead of taking it as a mnemonic mark.
  m_pHeading->SetLabelText(text);
  if (wxSizer* band = m_pHeading->GetContainingSizer())
    if (wxSizerItem* item = band->GetItem(m_pHeading)) item->SetBorder(left);
}

void BmGroupControlBase::DrawTitleBand(wxDC& dc) {
  const wxColour grey(205, 205, 205);
  dc.SetPen(wxPen(grey, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(grey, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(0, 0, GetClientSize().x, TitleBandHeight(this));
  if (m_pHeading) return;  // the heading shows the title
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(m_strTitle, 6, 14);
}

void BmGroupControlBase::OnPaint(wxPaintEvent& event) {
  event.Skip();
  wxPaintDC dc(this);
  // Shifts the DC's origin by the scroll position, so all drawing below uses coordinates of the
  // whole page, not of the visible part.
  DoPrepareDC(dc);
  DrawTitleBand(dc);
  PaintSectionHeadings(dc);
}

// The returned label is a placeholder that holds the position, font and id of the heading, while
// PaintSectionHeadings draws the text beside it.
wxStaticText* BmGroupControlBase::AddSectionHeading(const String& text, int* width) {
  QVUISession* s = GetSession();
  const int id = NewBookletWindowId(s);
  auto* label = MakeKept<wxStaticText>(this, id, text);
  wxFont bold = label->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  label->SetFont(bold);
  // Measured after the font is made bold and before the label is blanked; later the label would no
  // longer give the heading's width.
  if (width) *width = label->GetTextExtent(text).x;
  // The page paints the heading: a reader is told its text.
  label->SetLabel(L" ");
  qvui::SetReaderName(label, wxControl::EscapeMnemonics(text));
  // Ids and texts are appended together, since painting and SetHeadingText pair them by index.
  m_aHeadingIds.push_back(id);
  m_arrHeadingTexts.push_back(text);
  return label;
}

// At 96 DPI a heading at y 100 gives a band from 96 to 115. A radio button in its row reaching
// from 95 to 118 widens that to 93 to 120, a height of 28. An index past the end, or a window that
// is gone or hidden, gives an empty rectangle, which painting skips.
wxRect BmGroupControlBase::GetHeadingBand(std::size_t index) const {
  wxWindow* w = index < m_aHeadingIds.size() ? FindWindow(m_aHeadingIds[index]) : nullptr;
  if (!w || !w->IsShown()) return wxRect();
  const wxRect r = w->GetRect();
  wxRect band(1, r.y - 4, std::max(1, GetClientSize().x - 2), FromDIP(20));
  // A row taller than the band (the toolkit's radio buttons beside the
  // heading) stays inside it; what stands under the heading (a column of
  // rows) does not.
  int top = band.y, bottom = band.GetBottom();
  // The cast gives null for other kinds of sizer, and then the band keeps its basic height.
  auto* row = dynamic_cast<wxBoxSizer*>(w->GetContainingSizer());
  if (row && row->GetOrientation() == wxHORIZONTAL)
    for (wxSizerItem* item : row->GetChildren())
      if (wxWindow* beside = item->GetWindow(); beside && beside->IsShown()) {
        const wxRect b = beside->GetRect();
        top = std::min(top, b.y - 2);
        bottom = std::max(bottom, b.GetBottom() + 2);
      }
  band.y = top;
  band.height = bottom - top + 1;
  return band;
}

void BmGroupControlBase::PaintSectionHeadings(wxDC& dc) {
  int sx = 0, sy = 0;
  GetViewStart(&sx, &sy);
  // The view start is in scroll units, taken as 10 pixels each: a vertical start of 3 gives 30.
  // Window rectangles are relative to the visible area, so the offset turns them into the page
  // coordinates set up in OnPaint.
  const int ox = sx * 10, oy = sy * 10;
  const wxFont saved = dc.GetFont();
  const wxBitmap& source = GetBuiltinImages().GetPngBitmap(3);
  for (std::size_t i = 0; i < m_aHeadingIds.size(); ++i) {
    const wxRect band = GetHeadingBand(i);
    if (band.IsEmpty()) continue;
    wxWindow* w = FindWindow(m_aHeadingIds[i]);
    // The stretched bar is cached and remade only when the band's size differs. It starts from the
    // source picture where possible, because stretching the cached copy again and again would blur
    // it.
    if (m_bmpHeadingBar.IsOk() && m_bmpHeadingBar.GetLogicalSize() != band.GetSize())
      m_bmpHeadingBar = ScaledBitmap(source.IsOk() ? source : m_bmpHeadingBar, band.width, band.height,
                                     GetContentScaleFactor());
    if (m_bmpHeadingBar.IsOk()) dc.DrawBitmap(m_bmpHeadingBar, ox + band.x, oy + band.y, true);
    dc.SetFont(w->GetFont());
    const wxRect r = w->GetRect();
    dc.SetTextForeground(*wxBLACK);
    // The text starts 2 pixels right of the blank placeholder.
    dc.DrawText(m_arrHeadingTexts[i], r.x + r.width + ox + 2, r.y + oy);
  }
  dc.SetFont(saved);
}

// Changes the painted text only, so a repaint is needed to show it. A window that is not a
// heading's placeholder is ignored.
void BmGroupControlBase::SetHeadingText(wxWindow* placeholder, const String& text) {
  if (!placeholder) return;
  auto at = std::find(m_aHeadingIds.begin(), m_aHeadingIds.end(), placeholder->GetId());
  if (at == m_aHeadingIds.end()) return;
  m_arrHeadingTexts[std::size_t(at - m_aHeadingIds.begin())] = text;
  Refresh();
}

void BmGroupControlBase::AddPageControl(QVUIBase* control, bool noScroll) {
  if (!control) return;
  QVUIContainer::Register(control);
  if (noScroll) control->SetNoScrollOnNavigation(true);
}

void BmGroupControlBase::Register(QVUIBase* control, bool inDialog) {
  if (!control) return;
  // A control meant for a dialog still goes to the page when no settings dialog encloses it. The
  // page route uses the virtual AddPageControl, so derived pages can step in.
  if (inDialog) {
    if (auto* dialog = FindEnclosingSettingsDialog(control)) {
      dialog->AddSettingControl(control);
      return;
    }
  }
  AddPageControl(control, false);
}

bool BmGroupControlBase::IsControlShown(wxWindow* window) { return window && window->IsShown(); }

// ---- questions -------------------------------------------------------------------------

String BmGroupControlBase::GetPageSizeKey() const {
  const ZQControlInfo* model = GetModel();
  return model ? model->GetPageSizeKey() : String(L"*PageSize");
}

String BmGroupControlBase::CurrentValue(const String& key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

bool BmGroupControlBase::IsCoverEnabled() { return m_pMaker && m_pMaker->IsCoverEnabled(); }
bool BmGroupControlBase::IsOneUpPerfect() { return m_pMaker && m_pMaker->IsOneUpPerfect(); }

int BmGroupControlBase::GetBindingEdge() {
  if (!m_pMaker) return 0;
  return bmrules::PageBindingEdge(m_pMaker->IsTopBinding(), m_pMaker->IsRightBinding());
}

bool BmGroupControlBase::IsSpineContentDocPage() {
  QVUIBase* c = Find(L"*ZQBookSpineContentType");
  String value;
  return c && c->ReadCurrentValue(value) && value == L"DocPage";
}

void BmGroupControlBase::RecordChangedKey(const String& key) {
  if (QVDlgContainer* dialog = FindEnclosingSettingsDialog(this)) dialog->RecordChangedKey(key);
}

void BmGroupControlBase::WriteThrough(QVUIBase* control, const String& value) {
  if (!control) return;
  // Write first, then reload, so that the control is refreshed from the setting instead of merely
  // showing the text passed in.
  control->SetKeyValue(value);
  control->LoadValue();
}

// ---- the container's hooks -----------------------------------------------------------

void BmGroupControlBase::OnControlChanged(wxWindow* window, bool byUser) {
  auto* control = dynamic_cast<QVUIBase*>(window);
  // HandleControlChange stands last because it can write settings; the tests before it keep
  // hidden, updating or pending controls from getting that far. When it returns true the base
  // handling is skipped, yet the link reactions still run.
  if (control && control->IsShown() && !control->IsUpdating() && !control->IsPending() &&
      control->IsCheckBeforeConflict() && HandleControlChange(control)) {
    AfterControlEvent(control, byUser);
    return;
  }
  QVGroupControls::OnControlChanged(window, byUser);
}

void BmGroupControlBase::OnCommand(wxCommandEvent& event) {
  if (event.GetEventType() == wxEVT_BUTTON && OnPageButton(event.GetId())) return;
  QVGroupControls::OnCommand(event);
}

bool BmGroupControlBase::OnPageButton(int id) {
  // Button ids not yet assigned are -1, so without this test an id of -1 would match them and open
  // a dialog.
  if (id == -1) return false;
  if (id == m_iBodyPaperEditId || id == m_iCoverPaperEditId || id == m_iCoverMediaId) {
    EditPaperSize(id);
    return true;
  }
  if (id == m_iTrimAnglesId) {
    // The id counts as handled even when no dialog is installed. Only units index 1 means inches;
    // every other index, including the initial -1, passes "MM".
    if (TrimAngles())
      TrimAngles()(this, m_iSessionIndex, Translate("Trim Angles"), m_iUnitsIndex == 1 ? L"Inch" : L"MM");
    return true;
  }
  return false;
}

// True means the change is finished here; false leaves it to the base class, also when the new
// value is constrained by other settings.
bool BmGroupControlBase::HandleControlChange(QVUIBase* control) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return false;
  if (control->GetKey() == L"*ZQBookCoverTray") {
    // The tray choice is applied before the value is read back and tested, so the test sees the
    // outcome of the choice.
    ApplyCoverTrayChoice(control);
    UpdateCoverInputPicture(Find(L"CoverInput"));
    String value;
    control->ReadCurrentValue(value);
    bool constrained = false;
    model->IsOptionConstrained(StringPair(control->GetKey(), value), constrained);
    return !constrained;
  }
  if (control->GetControlKind() == QVUIBMMaker::kKind && AcceptsMakerChange()) {
    // Here the shown text is tested before it is written: a constrained booklet type never reaches
    // the setting from this branch.
    wxString shown;
    control->GetValueText(shown);
    RefreshCoverInputChoices();
    bool constrained = false;
    model->IsOptionConstrained(StringPair(control->GetKey(), shown), constrained);
    if (constrained) return false;
    control->SetKeyValue(shown);
    return true;
  }
  return false;
}

// Runs one reaction for each link record on the control. A record's first value, where a reaction
// uses it, is the window id of the partner control; a record without values gives -1. Several
// reactions act only on the user's changes, so that program updates do not set off further ones.
void BmGroupControlBase::ApplyControlLinks(QVUIBase* control, bool byUser) {
  if (!control) return;
  m_bOneUpLinking = byUser && IsOneUpPerfect();
  // The link is off again however the reactions end.
  struct LinkingOff {
    bool& linking;
    ~LinkingOff() { linking = false; }
  } linkingOff{m_bOneUpLinking};
  // Read once before the loop, so all records of this change see the same cover state even if a
  // reaction alters it.
  const bool cover = IsCoverEnabled();
  // A copy, so the loop stays valid should a reaction change the control's own records.
  const std::vector<UIAttribute> links = control->GetAttributes();
  auto passOn = [&](int type) {
    if (cover) OnCoverControlChanged(type, control, byUser);
  };
  for (const UIAttribute& link : links) {
    const int first = link.values.empty() ? -1 : link.values[0];
    switch (bmrules::ReactionForLink(link.type)) {
      case bmrules::LinkReaction::None:
        break;
      case bmrules::LinkReaction::BookletType:
        if (auto* maker = dynamic_cast<QVUIBMMaker*>(control)) OnBookletTypeChanged(maker, byUser);
        break;
      case bmrules::LinkReaction::PassOn:
        passOn(link.type);
        break;
      case bmrules::LinkReaction::CheckBoxFollow: {
        auto* dependent = dynamic_cast<QVUIBase*>(FindWindow(first));
        if (!dependent) break;
        // Ticking the box writes "Plain" to the dependent and reloads it; unticking writes "False"
        // and selects its first item. The enabling below also runs for program changes, and a
        // disabled box disables its dependent even when ticked.
        const bool on = control->GetSelectedIndex() > 0;
        if (byUser) {
          CommitControlValue(dependent, on ? L"Plain" : L"False");
          if (on)
            dependent->LoadValue();
          else
            dependent->SelectIndex(0);
        }
        EnableControl(dependent, on && control->IsEnabled());
        dependent->EnableItems(on && control->IsEnabled());
        break;
      }
      case bmrules::LinkReaction::SpineWidth: {
        passOn(link.type);
        String value;
        control->ReadCurrentValue(value);
        // An empty value leaves the crease option as it stands. Otherwise the crease needs both a
        // spine value that asks for it and the session's option.
        if (value.empty()) break;
        QVUISession* s = GetSession();
        SetCreaseOption(bmrules::SpineAsksForCrease(value) && s && s->IsCreaseOptionOn());
        break;
      }
      case bmrules::LinkReaction::Centering:
        UpdateBindingEdge(control);
        break;
      case bmrules::LinkReaction::Units:
        if (byUser) {
          m_iUnitsIndex = control->GetSelectedIndex();
          RefreshUnits(false);
        }
        break;
      case bmrules::LinkReaction::TrimType:
        OnTrimTypeChanged(control, byUser);
        PassTrimTypeToCalculator(control, byUser);
        break;
      case bmrules::LinkReaction::TrimSwitch:
        if (!IsOneUpPerfect()) break;
        PassSwitch121(control, byUser);
        if (control->GetSelectedIndex() != 0 && byUser) UpdateTrimTotal();
        break;
      case bmrules::LinkReaction::LinkedTrim: {
        if (!IsOneUpPerfect() || !byUser) break;
        wxString text;
        control->GetValueText(text);
        int number = 0;
        // Text that passes neither the decimal nor the plain range check stops the reaction, so an
        // unfinished or excessive entry does not reach the partner.
        if (!control->IsDecimalInRange(text, number) && !control->IsValueInRange(text, number)) break;
        QVUIBMTrim* trim = GetTrimPicture();
        QVUIBase* sixth = trim ? trim->GetInput(5) : nullptr;
        // A sixth input standing at its first item stops the copying.
        if (sixth && sixth->GetSelectedIndex() == 0) break;
        auto* partner = dynamic_cast<QVUIBase*>(FindWindow(first));
        if (!partner) break;
        if (sixth) {
          trim->CopyToPartner(control, partner, m_iTrimTotal);
        } else if (!partner->IsEnabled()) {
          // Without a sixth input only a disabled partner takes over the value; one the user can
          // edit keeps its own.
          String value;
          control->ReadCurrentValue(value);
          partner->SetKeyValue(value);
        }
        partner->LoadValue();
        break;
      }
      case bmrules::LinkReaction::FaceTrimOnly: {
        if (!byUser) break;
        String value;
        control->ReadCurrentValue(value);
        PassSwitch120(control, byUser);
        // "True" disables the items of the fourth and fifth trim inputs; for other values the
        // fifth also depends on what the trim picture answers.
        const bool on = value != L"True";
        if (QVUIBMTrim* trim = GetTrimPicture()) {
          if (QVUIBase* fourth = trim->GetInput(3)) fourth->EnableItems(on);
          if (QVUIBase* fifth = trim->GetInput(4)) fifth->EnableItems(on && trim->SetFaceTrimOff(on));
        }
        break;
      }
      case bmrules::LinkReaction::FinishSize:
        if (byUser) {
          // Both flags are set on each user change, so they name only the latest one: editing the
          // width sets the width flag and clears the height flag.
          m_bFinishWidthChanged = control->GetKey() == L"*ZQBookFinishWidth";
          m_bFinishHeightChanged = control->GetKey() == L"*ZQBookFinishHeight";
        }
        [[fallthrough]];
      case bmrules::LinkReaction::TrimValue: {
        if (!byUser || !IsOneUpPerfect()) break;
        wxString text;
        control->GetValueText(text);
        int number = 0;
        if (!control->IsDecimalInRange(text, number) && !control->IsValueInRange(text, number)) break;
        auto* partner = dynamic_cast<QVUIBase*>(FindWindow(first));
        auto updating = [&](bool on) {
          control->SetUpdating(on);
          if (partner) partner->SetUpdating(on);
        };
        // The calculator may write back into these controls. While they are marked as updating,
        // OnControlChanged does not take such a write for a new entry to handle here.
        updating(true);
        try {
          PassInputsToCalculator({control}, byUser);
        } catch (...) {
          // The marks must come off on failure too, or both controls would stay shut out of
          // HandleControlChange.
          updating(false);
          throw;
        }
        updating(false);
        break;
      }
    }
  }
}

// The layout description is renewed for every change; the rest follows only a user's choice, and
// the result tells whether it ran.
bool BmGroupControlBase::OnBookletTypeChanged(QVUIBMMaker* maker, bool byUser) {
  DescribeLayout(maker);
  if (!byUser) return false;
  // Cleared ahead of the refreshes below, so they do not run as part of a linked one-up change.
  m_bOneUpLinking = false;
  OnMakerChanged(maker);
  if (m_pMaker && m_pMaker->IsCoverEnabled()) {
    RefreshCoverInputChoices();
    UpdateCoverControls(maker, byUser);
    if (const ZQControlInfo* model = GetModel()) UpdateBindingEdge(Find(model->GetCenteringKey()));
    if (m_pMaker->IsOneUpPerfect()) {
      // The cover size is settled before the trim values are handed on, and is forced only when
      // the booklet type really changed.
      if (maker && maker->IsTypeChanged()) SyncCoverSize(true);
      RefreshTrimControls(byUser);
    }
  }
  ShowCreepGroup();
  ApplyCoverToMixedMedia();
  // Comes last because the steps above may show or hide rows.
  RelayoutWithParent();
  return true;
}

bool BmGroupControlBase::ValidateControls() {
  QVUIBMTrim* trim = GetTrimPicture();
  // While the trim picture shows a finish-size range, validation fails with that error and the
  // base checks are not run.
  if (trim && (trim->IsWidthRangeShown() || trim->IsHeightRangeShown())) {
    trim->ShowFinishRangeError();
    return false;
  }
  return QVGroupControls::ValidateControls();
}

void BmGroupControlBase::RefreshPageControls() {
  OnMakerChanged(m_pMaker);
  UpdateLayoutPicture(m_pMaker);
  RefreshAllControls();
}

// Hidden controls do not count, so a page with only hidden controls is empty, as is one with none.
bool BmGroupControlBase::IsPageEmpty() {
  for (QVUIBase* c : Controls())
    if (c->IsShown()) return false;
  return true;
}

namespace {
// The toolkit builds a window's native Tab chain from the children that take
// the focus at that moment and keeps it until a child is added or moved: a
// field disabled or hidden then (the paper size, the gutter, a page shown
// after its parent) stays out of the chain. Marked stale here, each chain is
// built again at the next idle time from the windows as they stand.
void RenewTabChainIn(wxWindow* window) {
#ifdef __WXGTK__
  window->m_dirtyTabOrder = true;
#endif
  // Top-level children such as dialogs keep their own chain and are passed over.
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) RenewTabChainIn(child);
}
}  // namespace

void BmGroupControlBase::RenewTabChain() {
  RenewTabChainIn(this);
  // The rebuilding happens in idle time; the wake-up brings that about without waiting for the
  // next user event.
  wxWakeUpIdle();
}

void BmGroupControlBase::RenewParentTabChain() {
#ifdef __WXGTK__
  if (wxWindow* parent = IsTopLevel() ? nullptr : GetParent()) parent->m_dirtyTabOrder = true;
#endif
  RenewTabChain();
}

void BmGroupControlBase::RelayoutWithParent() {
  // The page's minimum first, so that the parent's layout gives it its room.
  if (!m_pMaker || !m_pMaker->HasWizardMark()) {
    if (GetSizer()) GetSizer()->SetSizeHints(this);
  }
  wxWindow* parent = GetParent();
  if (parent && parent->GetSizer()) {
    Layout();
    FitInside();
    parent->Layout();
    // A scrolling parent also has to recompute its scrollable area, since the page may have grown
    // or shrunk.
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(parent)) scrolled->FitInside();
    Refresh(true);
  }
  RenewTabChain();
}

// For the length of the base class's conflict handling, the paper size's disabling conditions are
// held without those on the booklet setting. Conditions on *ZQRIPBooklet and *ZQDuplex, for
// example, leave only the second. In a driver host the key is *ZQPrintSize instead of *PageSize.
bool BmGroupControlBase::ResolveConflict(wxWindow* parent, bool checkFlag) {
  const ZQControlInfo* model = GetModel();
  if (!model) return QVGroupControls::ResolveConflict(parent, checkFlag);
  QVUISession* s = GetSession();
  const String key = s && s->IsDriverHost() ? String(L"*ZQPrintSize") : String(L"*PageSize");
  const std::vector<StringPair> saved = model->GetDisablingConditions(key);
  std::vector<StringPair> reduced;
  for (const StringPair& c : saved)
    if (c.key != L"*ZQRIPBooklet") reduced.push_back(c);
  GetSession()->SetDisablingConditions(key, reduced);
  bool result = false;
  try {
    result = QVGroupControls::ResolveConflict(parent, checkFlag);
  } catch (...) {
    // The full list goes back before the exception travels on; otherwise the session would keep
    // the reduced one.
    GetSession()->SetDisablingConditions(key, saved);
    throw;
  }
  GetSession()->SetDisablingConditions(key, saved);
  return result;
}

// An id of -1 means that the page has no such button, and OnPageButton then never matches it.
void BmGroupControlBase::SetEditIds(int bodyPaper, int coverPaper, int trimAngles) {
  m_iBodyPaperEditId = bodyPaper;
  m_iCoverPaperEditId = coverPaper;
  m_iTrimAnglesId = trimAngles;
}

// Derived pages count as well, and a null window gives false.
bool IsBookletPageWindow(wxWindow* window) { return dynamic_cast<BmGroupControlBase*>(window) != nullptr; }
