/*
 * Builds the three pages and paints a ready-made state onto their controls; the only event handled
 * here is a page's own resize, and no setting is decided or stored. A page's constructor makes its
 * controls and lays them out with sizers, ending with the shared description area. The two pages
 * with optional parts then take the choices once, which hides what is not offered, and should get
 * them before the first state is shown. After that each state goes one way, from the shown state
 * into the controls. The description area is separate from this: a help text and a warning take
 * turns in the same frame.
 */
#include "tintkit/coreui/AdvancedEditPages.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "tintkit/coreui/FlowPictures.h"

namespace {


// The widest a line of text is wrapped to. The warning gets less because it starts further right,
// beside its icon. PlaceDescriptionArea makes each control 10 wider than its value here, so that a
// line wrapped to the full width is not broken a second time by the control.
const int kDescriptionWidth = 550;
const int kWarningWidth = 480;


// The label belongs to the parent window, which destroys it, so callers keep the pointer only if
// they need to change the label later.
wxStaticText* Bold(wxWindow* parent, const String& text) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetFont(FontNormalBold());
  return label;
}

// Returns a sizer that no one owns yet: the caller must add it to another sizer. It may append
// more to the row first, as the RGB heading does. The picture and text become children of the
// parent given here, which must be the window that the sizer lays out.
wxBoxSizer* Heading(wxWindow* parent, FlowPicture picture, const String& text) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(parent->FromDIP(5));
  row->Add(new wxStaticBitmap(parent, wxID_ANY, FlowBitmap(picture)), 0, wxEXPAND | wxTOP, parent->FromDIP(3));
  row->Add(Bold(parent, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, parent->FromDIP(5));
  return row;
}

// A list is named for readers by the text that labels it on the page.
void NameList(AEImageComboBox* list, const wxString& label) { qvui::SetReaderName(list->Choice(), label); }

// SetValue raises no checkbox event, so showing a state does not come back to the dialog as if the
// user had clicked. A ticked box can be disabled too, since the two flags are applied
// independently.
void ShowBox(wxCheckBox* box, const EditBox& state) {
  box->SetValue(state.checked);
  box->Enable(state.enabled);
}

}  // namespace

// --- the description area ----------------------------------------------------------------------

EditPageBase::EditPageBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
  SetBackgroundColour(*wxWHITE);
}

// Only the frame goes into the sizer. The heading, texts and icon are children of the page that
// PlaceDescriptionArea moves over the frame by hand. The height and border are used as given, so
// callers scale them with FromDIP first. Each page constructor must call this, because
// ShowDescription and ShowWarning read the frame's size without a check.
void EditPageBase::AddDescriptionArea(wxBoxSizer* main, int height, int flags, int border) {
  m_box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, height), 0, "groupBox");
  main->Add(m_box, 0, wxEXPAND | flags, border);
  m_heading = Bold(this, Tr("Description:"));
  m_description = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  m_warningIcon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_CMN_DIALOG),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  // The area starts out in its help text form, with an empty text, until ShowWarning swaps the
  // two.
  m_warningIcon->Hide();
  m_warning = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  m_warning->Hide();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skip lets the panel's normal size handling run, which lays out the sizer.
    event.Skip();
    // The frame has its new position and size only after that layout, so the placing waits until
    // the current event is done. Done directly, it would use the old frame.
    CallAfter([this] { PlaceDescriptionArea(); });
  });
}

// Run after each resize and after each change of text. All positions are measured from the frame's
// corner, so the contents follow wherever the sizer puts it.
void EditPageBase::PlaceDescriptionArea() {
  if (!m_box) return;
  wxPoint at = m_box->GetPosition();
  m_heading->Move(at.x + FromDIP(15), at.y + FromDIP(10));
  // The texts start below the heading, whatever its font's height.
  const int top = std::max(FromDIP(24), FromDIP(10) + m_heading->GetSize().y + FromDIP(2));
  // For example, at normal scale a heading 16 high gives top = max(24, 10 + 16 + 2) = 28, while
  // one of 12 or less leaves it at 24.
  m_description->Move(at.x + FromDIP(15), at.y + top);
  m_warningIcon->Move(at.x + FromDIP(15), at.y + top + FromDIP(1));
  // The warning text starts 35 right of the icon; the same 35 is taken off its width below, so the
  // two must change together.
  m_warning->Move(at.x + FromDIP(50), at.y + top);
  // The texts stay inside the frame.
  const int room = m_box->GetSize().x - FromDIP(30);
  // What is left under the heading, less a margin of 6: a frame 120 high with top at 28 gives 120
  // - 28 - 6 = 86.
  const int height = m_box->GetSize().y - top - FromDIP(6);
  // In a frame 600 wide room is 570, so the text gets its full 560. In one 400 wide room is 370
  // and the text is cut down to that, and the warning to 335.
  m_description->SetSize(std::min(FromDIP(kDescriptionWidth + 10), room), height);
  m_warning->SetSize(std::min(FromDIP(kWarningWidth + 10), room - FromDIP(35)), height);
  // The frame is a sibling of these windows and covers the same area, so they are raised above it
  // to stay visible.
  for (wxWindow* w : {static_cast<wxWindow*>(m_heading), static_cast<wxWindow*>(m_description),
                      static_cast<wxWindow*>(m_warningIcon), static_cast<wxWindow*>(m_warning)})
    w->Raise();
}

// Also ends a warning, so the caller need not clear one first. It is the counterpart of
// ShowWarning: exactly one of the two texts is visible after either call.
void EditPageBase::ShowDescription(const String& text) {
  m_warningIcon->Hide();
  m_warning->Hide();
  m_description->Show();
  // The 40 is the 30 of side margins plus the 10 of slack: a frame 500 wide wraps at 460 inside a
  // control of 470 at normal scale.
  m_description->SetLabel(WrapLinesToWidth(*this, text, std::min(kDescriptionWidth, m_box->GetSize().x - 40)));
  // Setting a label can resize a static text to fit it, so the size has to be set again.
  PlaceDescriptionArea();
}

// With wrap false the text is shown with just the line breaks it already has. The help text is
// hidden but keeps its label, so GetDescriptionText still returns the last one; WarningShown tells
// which of the two is on view.
void EditPageBase::ShowWarning(const String& text, bool wrap) {
  m_description->Hide();
  m_warningIcon->Show();
  m_warning->Show();
  // The 75 is 30 of margins, 35 for the icon and 10 of slack: a frame 500 wide wraps the warning
  // at 425.
  m_warning->SetLabel(wrap ? WrapLinesToWidth(*this, text, std::min(kWarningWidth, m_box->GetSize().x - 75)) : wxString(text));
  PlaceDescriptionArea();
}

// --- "Color Input" ---------------------------------------------------------------------------

ColorInputPanel::ColorInputPanel(wxWindow* parent, ColorSetupData& data) : EditPageBase(parent), m_data(data) {
  // Controls are created in the order they appear, because the Tab key follows the order of
  // creation. A control added later in the code but placed higher up would be reached out of turn.
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(Heading(this, kPicPageCmyk, Tr("CMYK/Grayscale")), 0, wxEXPAND, 0);

  auto* cmyk = new wxBoxSizer(wxVERTICAL);
  auto* modes = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP starts a group, and the following radio button without it joins in.
  cmykSourceButton = new AERadioButton(this, ID_EDIT_CMYK_SOURCE_MODE, Tr("&Source"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
  cmykLinkButton = new AERadioButton(this, ID_EDIT_CMYK_LINK_MODE, Tr("Device &Link"));
  modes->Add(cmykSourceButton, 0, wxLEFT | wxRIGHT, FromDIP(5));
  modes->Add(cmykLinkButton, 0, wxLEFT | wxRIGHT, FromDIP(5));
  cmyk->Add(modes, 0, wxEXPAND, 0);
  cmykSource = new AEImageComboBox(this, ID_EDIT_CMYK_SOURCE);
  NameList(cmykSource, Tr("CMYK/Grayscale"));
  // Both sides have a Source and a Device Link: a reader hears the side with them.
  for (wxWindow* b : {static_cast<wxWindow*>(cmykSourceButton), static_cast<wxWindow*>(cmykLinkButton)})
    qvui::SetReaderNameInGroup(b, Tr("CMYK/Grayscale"));
  cmyk->Add(cmykSource, 0, wxEXPAND | wxALL, FromDIP(5));
  cmykEmbedded = new AECheckBox(this, ID_EDIT_CMYK_EMBEDDED, Tr("Use &embedded profile when present"));
  cmyk->Add(cmykEmbedded, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  methodLabel =
      new wxStaticText(this, wxID_ANY, Tr("Processing &method:"), wxDefaultPosition, FromDIP(wxSize(450, -1)));
  cmyk->Add(methodLabel, 0, wxLEFT | wxRIGHT, FromDIP(5));
  cmyk->AddSpacer(FromDIP(3));
  method = new AEImageComboBox(this, ID_EDIT_METHOD);
  NameList(method, methodLabel->GetLabel());
  cmyk->Add(method, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  blackPoint = new AECheckBox(this, ID_EDIT_BLACK_POINT, Tr("&Black point compensation"));
  paperSim = new AECheckBox(this, ID_EDIT_PAPER_SIM, Tr("&Paper simulation"));
  outputIntent = new AECheckBox(this, ID_EDIT_OUTPUT_INTENT, Tr("PDF/&X output intent"));
  for (wxWindow* box : {static_cast<wxWindow*>(blackPoint), static_cast<wxWindow*>(paperSim),
                        static_cast<wxWindow*>(outputIntent)})
    cmyk->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(5));
  cmyk->AddSpacer(FromDIP(2));
  auto* cmykBlock = new wxBoxSizer(wxHORIZONTAL);
  // Indents the controls so that they sit under the heading's text instead of its picture.
  cmykBlock->AddSpacer(FromDIP(30));
  cmykBlock->Add(cmyk, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  main->Add(cmykBlock, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(20, -1))), 0, wxEXPAND, 0);
  main->AddSpacer(FromDIP(2));

  // RGB and Lab share one section and one set of controls, so the Lab picture and name are
  // appended to the same heading row.
  auto* rgbHeading = Heading(this, kPicPageRgb, Tr("RGB"));
  rgbHeading->AddSpacer(FromDIP(5));
  rgbHeading->Add(new wxStaticBitmap(this, wxID_ANY, FlowBitmap(kPicIconLab)), 0, wxEXPAND | wxTOP, FromDIP(3));
  rgbHeading->Add(Bold(this, Tr("Lab")), 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  main->Add(rgbHeading, 0, wxEXPAND, 0);
  auto* rgb = new wxBoxSizer(wxVERTICAL);
  auto* rgbModes = new wxBoxSizer(wxHORIZONTAL);
  // A new group is needed here, or these buttons would join the CMYK pair and only one of all four
  // could be on. The access keys in the labels differ across the whole page, S and L above and U
  // and N here, so a new label needs a letter still free.
  rgbSourceButton = new AERadioButton(this, ID_EDIT_RGB_SOURCE_MODE, Tr("So&urce"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
  rgbLinkButton = new AERadioButton(this, ID_EDIT_RGB_LINK_MODE, Tr("Device Li&nk"));
  rgbModes->Add(rgbSourceButton, 0, wxLEFT | wxRIGHT, FromDIP(5));
  rgbModes->Add(rgbLinkButton, 0, wxLEFT | wxRIGHT, FromDIP(5));
  rgb->Add(rgbModes, 0, wxEXPAND, 0);
  rgbSource = new AEImageComboBox(this, ID_EDIT_RGB_SOURCE);
  NameList(rgbSource, Tr("RGB"));
  for (wxWindow* b : {static_cast<wxWindow*>(rgbSourceButton), static_cast<wxWindow*>(rgbLinkButton)})
    qvui::SetReaderNameInGroup(b, Tr("RGB"));
  rgb->Add(rgbSource, 0, wxEXPAND | wxALL, FromDIP(5));
  rgbEmbedded = new AECheckBox(this, ID_EDIT_RGB_EMBEDDED, Tr("Use embedded profile &when present"));
  rgb->Add(rgbEmbedded, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  rgb->Add(new wxStaticText(this, wxID_ANY, Tr("Lab source uses CIELab")), 0, wxEXPAND | wxALL, FromDIP(5));
  rgb->Add(new wxStaticText(this, wxID_ANY, Tr("&Rendering intent:"), wxDefaultPosition, FromDIP(wxSize(450, -1))), 0,
           wxLEFT | wxRIGHT, FromDIP(5));
  rgb->AddSpacer(FromDIP(3));
  intent = new AEImageComboBox(this, ID_EDIT_INTENT);
  NameList(intent, Tr("&Rendering intent:"));
  rgb->Add(intent, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  rgb->AddSpacer(FromDIP(5));
  separate = new AECheckBox(this, ID_EDIT_SEPARATE, Tr("Separate RGB/Lab &to CMYK source"));
  rgb->Add(separate, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  auto* rgbLabel = new wxStaticText(this, wxID_ANY, Tr("RGB"));
  rgbLabel->SetFont(FontNormal());
  auto* rgbLeft = new wxBoxSizer(wxVERTICAL);
  rgbLeft->AddSpacer(FromDIP(15));
  rgbLeft->Add(rgbLabel, 0, wxALL, FromDIP(5));
  auto* rgbBlock = new wxBoxSizer(wxHORIZONTAL);
  rgbBlock->Add(rgbLeft, 0, wxEXPAND, 0);
  rgbBlock->Add(rgb, 1, wxEXPAND, 0);
  main->Add(rgbBlock, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(20, -1))), 0, wxEXPAND, 0);
  main->AddSpacer(FromDIP(2));

  main->Add(Heading(this, kPicPageSpot, Tr("Spot color")), 0, wxEXPAND, 0);
  auto* spotRow = new wxBoxSizer(wxHORIZONTAL);
  spotRow->AddSpacer(FromDIP(30));
  spot = new AECheckBox(this, ID_EDIT_SPOT, Tr("Sp&ot color matching"));
  spotRow->Add(spot, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(5));
  main->Add(spotRow, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  // Takes up all spare height, which keeps the description area at the bottom of the page.
  main->AddStretchSpacer(1);
  AddDescriptionArea(main, FromDIP(120), wxLEFT | wxRIGHT, FromDIP(10));
  main->Add(0, FromDIP(5));
  SetSizer(main);
  // The minimum size is taken while every optional control is still shown, so it has room for all
  // of them whatever LoadChoices hides.
  main->SetSizeHints(this);
}

// The two hidden flags are only ever set, so a later call with more choices would not bring the
// method list or the output intent back, while the other boxes follow each call. One method name
// hides the list and its label, as there is nothing to choose; two show them.
void ColorInputPanel::LoadChoices(const TintkitOptions& c) {
  if (c.simSpeedNames.size() < 2) m_methodHidden = true;
  if (!c.hasUsePDFXOutputIntent) m_intentHidden = true;
  cmykEmbedded->Show(c.hasEmbeddedCMYK != 0);
  blackPoint->Show(c.hasBlackPointCompCMYK != 0);
  paperSim->Show(c.hasPaperSim != 0);
  rgbEmbedded->Show(c.hasEmbeddedRGB != 0);
  outputIntent->Show(!m_intentHidden);
  methodLabel->Show(!m_methodHidden);
  method->Show(!m_methodHidden);
  // Closes the gaps, since a sizer gives hidden controls no space.
  Layout();
}

// Sets values, ticks and enabled flags, including those of boxes that LoadChoices has hidden; it
// never changes which boxes are offered.
void ColorInputPanel::ShowState(const EditShownState& s) {
  // Both source lists are filled by the same helper. What differs is the setting under which a
  // profile name is translated, simulation here and RGB override below, so the two must not be
  // swapped.
  auto cmykKeys = [this](ComboEntries& e, const wxArrayString& names) {
    FillCmykSourceEntries(e, names, [this](const String& n) { return m_data.TranslateProfileChoice(kTintSimulation, n, true); });
  };
  auto rgbKeys = [this](ComboEntries& e, const wxArrayString& names) {
    FillCmykSourceEntries(e, names, [this](const String& n) { return m_data.TranslateProfileChoice(kTintRGBOverride, n, true); });
  };
  // Both buttons of a pair are set from one flag, so they cannot disagree. Only the link button
  // can be disabled here; the source button stays available as the way back.
  cmykSourceButton->SetValue(!s.cmykLinkMode);
  cmykLinkButton->SetValue(s.cmykLinkMode);
  cmykLinkButton->Enable(s.cmykLinkButtonEnabled);
  rgbSourceButton->SetValue(!s.rgbLinkMode);
  rgbLinkButton->SetValue(s.rgbLinkMode);
  rgbLinkButton->Enable(s.rgbLinkButtonEnabled);
  ShowFlowList(cmykSource, s.cmykSource, cmykKeys, true);
  ShowFlowList(rgbSource, s.rgbSource, rgbKeys, true);
  ShowFlowList(method, s.method, EntryFill(), true);
  methodLabel->Enable(s.method.enabled);
  ShowFlowList(intent, s.intent, EntryFill(), true);
  ShowBox(cmykEmbedded, s.cmykEmbedded);
  // A CMYK profile embedded in the data turns the CMYK side to Lab.
  String label = s.cmykEmbedded.checked ? Tr("Use &embedded profile when present (Converted to Lab)")
                                        : Tr("Use &embedded profile when present");
  // Compared first because this runs for every shown state, and setting an equal label would only
  // cause needless redrawing.
  if (cmykEmbedded->GetLabel() != label) cmykEmbedded->SetLabel(label);
  ShowBox(blackPoint, s.blackPoint);
  ShowBox(paperSim, s.paperSim);
  ShowBox(outputIntent, s.outputIntent);
  ShowBox(rgbEmbedded, s.rgbEmbedded);
  ShowBox(separate, s.separate);
  ShowBox(spot, s.spot);
  // The embedded profile label may have changed its length.
  Layout();
}

// --- "Gray & Black Processing" ------------------------------------------------------------------

GrayAndBlackPanel::GrayAndBlackPanel(wxWindow* parent) : EditPageBase(parent) {
  auto* main = new wxBoxSizer(wxVERTICAL);
  // The gray section has a panel of its own so that it can be hidden in one step, together with
  // its heading and separator line.
  m_grayPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_grayPanel->SetBackgroundColour(*wxWHITE);
  auto* g = new wxBoxSizer(wxVERTICAL);
  auto* grayHeading = new wxBoxSizer(wxHORIZONTAL);
  grayHeading->Add(new wxStaticBitmap(m_grayPanel, wxID_ANY, FlowBitmap(kPicPageGray)), 0, wxALL, FromDIP(5));
  grayHeading->Add(Bold(m_grayPanel, Tr("Gray")), 0, wxALL, FromDIP(5));
  g->Add(grayHeading, 0, wxEXPAND, 0);
  auto* labels = new wxBoxSizer(wxVERTICAL);
  auto* rgbLabel = new AEStaticText(m_grayPanel, ID_EDIT_RGB_GRAY_LABEL, Tr("R&GB"));
  auto* cmykLabel = new AEStaticText(m_grayPanel, ID_EDIT_CMYK_GRAY_LABEL, Tr("CM&YK"));
  rgbLabel->SetFont(FontNormal());
  cmykLabel->SetFont(FontNormal());
  // Labels and lists are in two separate columns, so these fixed gaps are what lines each label up
  // with its list. They need adjusting if the lists' height or borders change.
  labels->AddSpacer(FromDIP(12));
  labels->Add(rgbLabel, 0, wxALIGN_RIGHT, 0);
  labels->AddSpacer(FromDIP(20));
  labels->Add(cmykLabel, 0, wxALIGN_RIGHT, 0);
  auto* lists = new wxBoxSizer(wxVERTICAL);
  rgbGray = new AEImageComboBox(m_grayPanel, ID_EDIT_RGB_GRAY, FromDIP(wxSize(100, -1)));
  cmykGray = new AEImageComboBox(m_grayPanel, ID_EDIT_CMYK_GRAY, FromDIP(wxSize(100, -1)));
  NameList(rgbGray, rgbLabel->GetLabel());
  NameList(cmykGray, cmykLabel->GetLabel());
  lists->Add(rgbGray, 0, wxEXPAND | wxALL, FromDIP(5));
  lists->Add(cmykGray, 0, wxEXPAND | wxALL, FromDIP(5));
  auto* r = new wxBoxSizer(wxHORIZONTAL);
  r->Add(labels, 0, wxEXPAND, 0);
  r->Add(lists, 1, wxEXPAND | wxALL, FromDIP(5));
  r->Add(FromDIP(90), 0);
  g->Add(r, 0, wxEXPAND | wxLEFT, FromDIP(30));
  g->Add(new wxStaticLine(m_grayPanel, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(20, -1)), wxLI_HORIZONTAL,
                          "staticLine"),
         0, wxEXPAND | wxALL, FromDIP(5));
  m_grayPanel->SetSizer(g);
  g->SetSizeHints(m_grayPanel);
  main->Add(m_grayPanel, 0, wxEXPAND | wxALL, FromDIP(5));

  auto* blackHeading = new wxBoxSizer(wxHORIZONTAL);
  m_blackBullet = new wxStaticBitmap(this, wxID_ANY, FlowBitmap(kPicPageGray));
  blackHeading->Add(m_blackBullet, 0, wxALL, FromDIP(5));
  blackHeading->Add(Bold(this, Tr("Black")), 0, wxALL, FromDIP(5));
  // This picture is the same as the one in the gray heading, so it stays hidden while that section
  // is there and appears when the section goes.
  m_blackBullet->Hide();
  auto* b = new wxBoxSizer(wxVERTICAL);
  b->Add(new AEStaticText(this, ID_EDIT_BLACK_TEXT_LABEL, Tr("Black &text and graphics:")), 0, wxEXPAND | wxALL,
         FromDIP(5));
  blackText = new AEImageComboBox(this, ID_EDIT_BLACK_TEXT);
  NameList(blackText, Tr("Black &text and graphics:"));
  b->Add(blackText, 0, wxEXPAND | wxALL, FromDIP(5));
  overprintLabel = new AEStaticText(this, ID_EDIT_OVERPRINT_LABEL, Tr("Black &overprint (for pure black):"));
  // The indent shows the overprint choice as subordinate to the black text choice above it.
  b->Add(overprintLabel, 0, wxEXPAND | wxLEFT, FromDIP(30));
  auto* overprintRow = new wxBoxSizer(wxHORIZONTAL);
  overprint = new AEImageComboBox(this, ID_EDIT_OVERPRINT);
  NameList(overprint, overprintLabel->GetLabel());
  overprintRow->Add(overprint, 1, wxEXPAND | wxLEFT, FromDIP(28));
  b->Add(overprintRow, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(5));
  auto* around = new wxBoxSizer(wxVERTICAL);
  around->Add(b, 0, wxEXPAND | wxRIGHT, FromDIP(100));
  main->Add(blackHeading, 0, wxEXPAND, 0);
  main->Add(around, 0, wxEXPAND | wxLEFT, FromDIP(35));
  main->AddStretchSpacer(1);
  AddDescriptionArea(main, FromDIP(110), wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizer(main);
  main->SetSizeHints(this);
}

void GrayAndBlackPanel::LoadChoices(const TintkitOptions& c) {
  // The section needs both options and names for both lists: with both flags set but no CMYK
  // names, it is hidden as a whole instead of showing one usable list.
  bool gray = c.hasKOnlyGrayRGB && c.hasKOnlyGrayCMYK && !c.kOnlyGrayRGBNames.empty() && !c.kOnlyGrayCMYKNames.empty();
  if (!gray) {
    m_grayPanel->Hide();
    m_blackBullet->Show();
  }
  if (c.pureBlackNames.empty()) blackText->Disable();
  Layout();
}

void GrayAndBlackPanel::ShowState(const EditShownState& s) {
  // IsShown gives the panel's own flag, not whether it can be seen on screen, so the lists are
  // also filled while another notebook page is in front. A test for real visibility would skip
  // them then.
  if (m_grayPanel->IsShown()) {
    ShowFlowList(rgbGray, s.rgbGray, FillFirstApartEntries, true);
    ShowFlowList(cmykGray, s.cmykGray, FillFirstApartEntries, true);
  }
  ShowFlowList(blackText, s.pureBlack, EntryFill(), true);
  ShowFlowList(overprint, s.overprint, EntryFill(), true);
  overprintLabel->Enable(s.overprint.enabled);
}

// --- "Output" -------------------------------------------------------------------------------------

OutputPanel::OutputPanel(wxWindow* parent, bool jobMode, bool mediaOption) : EditPageBase(parent) {
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->AddSpacer(FromDIP(25));
  inner->Add(new wxStaticText(this, wxID_ANY, Tr("Default &output profile:")), 0, wxLEFT | wxRIGHT, FromDIP(50));
  inner->AddSpacer(FromDIP(5));
  output = new AEImageComboBox(this, ID_EDIT_OUTPUT);
  NameList(output, Tr("Default &output profile:"));
  inner->Add(output, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(50));
  inner->AddSpacer(FromDIP(10));
  mediaProfiles = new AECheckBox(this, ID_EDIT_MEDIA_PROFILES, Tr("Use &media defined profiles if available"));
  inner->Add(mediaProfiles, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(50));
  // Offered only outside job mode and with the option on; in job mode the option makes no
  // difference.
  mediaProfiles->Show(!jobMode && mediaOption);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(inner, 0, wxEXPAND | wxRIGHT, FromDIP(50));
  main->AddStretchSpacer(1);
  // The area takes a single border for all its sides, so this extra sizer is what allows 10 at the
  // sides and 11 below.
  auto* bottom = new wxBoxSizer(wxVERTICAL);
  AddDescriptionArea(bottom, FromDIP(120), wxLEFT | wxRIGHT, FromDIP(10));
  main->Add(bottom, 0, wxEXPAND | wxBOTTOM, FromDIP(11));
  SetSizer(main);
  main->SetSizeHints(this);
}

void OutputPanel::ShowState(const EditShownState& s) {
  ShowFlowList(output, s.output, EntryFill(), true);
  // Marks entries by the default item and the linked profile, so it comes after the call that
  // fills the list.
  ShowLinkAndDefaultMarks(output, s.output.defaultItem, s.linkedProfile);
  // Only the tick is taken from the state; it is set even when the box is hidden.
  mediaProfiles->SetValue(s.mediaProfiles.checked);
}
