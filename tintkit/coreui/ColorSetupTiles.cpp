/*
 * Builds and paints the flow's tiles. A shared base draws the caps, body, heading and icon, plus a
 * white strip with an arrow on the output side, and the derived tiles lay their lists and buttons
 * over that drawing. Construction has an order: the base fixes size and handlers, SetPictures
 * supplies the pictures, the controls are created, and TakeSizer turns their layout into size
 * limits. After that a resize runs UpdateLayout, then the sizer, then a repaint. When the pointer
 * enters, the base handler has the description rebuilt from current values and then sends a hover
 * event with the tile's id.
 */
#include "tintkit/coreui/ColorSetupTiles.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "tintkit/coreui/FlowConnectors.h"
#include "tintkit/coreui/FlowPictures.h"
#include "quillset/uibase/paint/PaintRules.h"

namespace {


String EnabledText(bool on) { return on ? Tr("Enabled") : Tr("Disabled"); }

// Cut at the end with "..." to fit the width, in the context's font.
String Ellipsize(wxDC& dc, const String& text, int width) {
  // The comparison is strict: a text exactly as wide as the limit is cut too. The font must
  // already be selected into the context, since the widths are measured with it.
  if (text.empty() || dc.GetTextExtent(text).x < width) return text;
  String kept = text;
  while (!kept.empty()) {
    kept.RemoveLast();
    if (dc.GetTextExtent(kept + "...").x < width) return kept + "...";
  }
  // Reached when not even "..." fits, for instance with a negative width from a very narrow tile;
  // nothing is drawn then.
  return String();
}

}  // namespace

// The shape is only measured, not kept: its width is where the body picture starts and its height
// is what the body is scaled to. SetPictures hands over the caps that are drawn.
ColorSourceTile::ColorSourceTile(wxWindow* parent, int id, const String& title, const wxSize& size,
                                 const wxBitmap& shape)
    : AUTLPanelT(parent, id, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), m_title(title) {
  // wxAutoBufferedPaintDC in OnPaint requires this style. With the empty erase handler below,
  // nothing clears the window before painting, so OnPaint has to cover the whole client area
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_flowArrow = FlowBitmap(kPicFlowArrow);
  if (shape.IsOk()) {
    m_capWidth = shape.GetWidth();
    m_capHeight = shape.GetHeight();
  }
  SetLabel(title);
  SetBackgroundColour(*wxWHITE);
  SetMinSize(size);
  SetMaxSize(size);
  // No body picture is set yet, so this call only works out the widths; the scaling waits for
  // SetPictures.
  UpdateLayout();
  Bind(wxEVT_PAINT, &ColorSourceTile::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  // UpdateLayout comes first so that the repaint finds a body of the new width. The event is not
  // skipped, so a handler bound earlier would not see it; one bound later, as in
  // SpotColorSourceTile, runs before this one and must skip the event to let it run.
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    UpdateLayout();
    Layout();
    Refresh(true);
  });
  Bind(wxEVT_ENTER_WINDOW, &ColorSourceTile::OnEnterWindow, this);
  Bind(wxEVT_LEAVE_WINDOW, [](wxMouseEvent&) {});
}

// The side is told by the translated title, so the titles given by the output tiles' constructors
// must stay the same strings as here. The base constructor sets m_title before its first
// UpdateLayout, so the answer is already right there.
bool ColorSourceTile::IsOutputSide() const { return m_title == Tr("Calibration") || m_title == Tr("Output Profile"); }

void ColorSourceTile::SetTitle(const String& title) {
  m_title = title;
  Refresh();
}

// m_stretchBody lets UpdateLayout scale the body; the call at the end fits the new picture at once
// if the tile already has a usable width.
void ColorSourceTile::SetPictures(const wxBitmap& leftCap, const wxBitmap& body, const wxBitmap& icon,
                                  const wxBitmap& rightCap) {
  m_leftCap = leftCap;
  m_body = body;
  m_headingIcon = icon;
  m_rightCap = rightCap;
  m_stretchBody = true;
  UpdateLayout();
}

// SetSizeHints overwrites the window's greatest size, hence the save before it and the restore
// after it. With keepHeight, a tile at most 106 high whose sizer needs 90 gets a least height of
// 106, so its height is fixed. A sizer that needs more than the greatest height keeps its own
// figure.
void ColorSourceTile::TakeSizer(wxSizer* sizer, bool keepHeight) {
  SetSizer(sizer, true);
  // The sizer's needs are the tile's least size; the tile's own height stays
  // its most, and with keepHeight also its least.
  wxSize max = GetMaxSize();
  sizer->SetSizeHints(this);
  SetMaxSize(max);
  if (keepHeight && max.y > GetMinSize().y) SetMinSize(wxSize(GetMinSize().x, max.y));
}

void ColorSourceTile::UpdateLayout() {
  m_tileWidth = GetSize().x;
  // The output side gives up 47 pixels at the right for the arrow strip. With a 20-pixel cap and a
  // 300-pixel tile the body is 300 - 20 - 47 = 233 wide, against 280 on the source side.
  m_bodyWidth = m_tileWidth - m_capWidth - (IsOutputSide() ? 47 : 0);
  // wxImage::Rescale needs positive sizes, and a tile that has not been laid out yet, or is
  // narrower than its cap, gives a body width of zero or less.
  if (m_bodyWidth > 0 && m_stretchBody && m_body.IsOk() && m_capHeight > 0) {
    wxImage image = m_body.ConvertToImage();
    image.Rescale(m_bodyWidth, m_capHeight, wxIMAGE_QUALITY_NORMAL);
    m_body = wxBitmap(image);
  }
}

void ColorSourceTile::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // White goes down first, since the window is not erased and the pictures do not reach over the
  // whole of a tall tile.
  dc.DrawRectangle(0, 0, client.x, client.y);
  if (m_leftCap.IsOk()) dc.DrawBitmap(m_leftCap, 0, 0, true);
  if (m_body.IsOk() && m_bodyWidth > 0) dc.DrawBitmap(m_body, m_capWidth, 0, true);
  if (m_headingIcon.IsOk()) dc.DrawBitmap(m_headingIcon, 5, 0, true);
  dc.SetFont(FontNormalBold());
  dc.SetTextForeground(*wxWHITE);
  bool outputSide = IsOutputSide();
  // The bold font is set before this because Ellipsize measures with it. The title starts at 45
  // and has to stay narrower than the tile less 90, which leaves 45 pixels free on the right for
  // the arrow strip.
  if (outputSide)
    dc.DrawText(Ellipsize(dc, m_title, client.x - 90), 45, 7);
  else
    dc.DrawText(m_title, 30, 5);
  // One tile serves two kinds of data, so its heading goes on with a second icon and a second name
  // at fixed places after the first.
  if (m_title == Tr("RGB")) {
    if (m_secondIcon.IsOk()) dc.DrawBitmap(m_secondIcon, 70, 5, true);
    dc.DrawText(Tr("LAB"), 95, 5);
  }
  if (outputSide) {
    // Cap plus body comes to the tile's width less 47, so in a 300-pixel tile the strip starts at
    // 253. It is painted after the heading, so it also covers whatever part of a title runs into
    // it; the white lies under the transparent parts of the right cap.
    int x = m_capWidth + m_bodyWidth;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, 0, 48, client.y);
    if (m_rightCap.IsOk()) dc.DrawBitmap(m_rightCap, x, 0, true);
    if (m_flowArrow.IsOk()) dc.DrawBitmap(m_flowArrow, x + 12, 23, true);
  }
  dc.SetTextForeground(*wxBLACK);
  // Back to the normal font before the detail lines are cut to size, or they would be measured in
  // bold.
  dc.SetFont(FontNormal());
  if (m_title == Tr("Calibration")) {
    if (!m_detailLine1.empty()) dc.DrawText(Ellipsize(dc, m_detailLine1, client.x - 60), 12, 49);
    if (!m_detailLine2.empty()) dc.DrawText(Ellipsize(dc, m_detailLine2, client.x - 60), 12, 64);
  }
}

void ColorSourceTile::OnEnterWindow(wxMouseEvent& event) {
  // The event carries the id, not the text, so m_description must be up to date before it goes
  // out.
  BuildDescription();
  SendFlowHover(this, GetId());
  event.Skip();
}

// --- the source tiles ------------------------------------------------------------

SourceTileBase::SourceTileBase(wxWindow* parent, int id, const String& title, int sourceModeId, int linkModeId,
                               int sourceId, int secondId)
    : ColorSourceTile(parent, id, title, wxSize(-1, 106), FlowBitmap(kPicLeftCap106)) {
  // This one test picks the icon, mnemonics and reader names for both source tiles; an id other
  // than ID_CMYK_TILE gets the RGB set.
  bool cmyk = id == ID_CMYK_TILE;
  SetPictures(FlowBitmap(kPicLeftCap106), FlowBitmap(kPicBody106), FlowBitmap(cmyk ? kPicIconCmyk : kPicIconRgb));
  // Each side's buttons carry their own mnemonics.
  sourceButton = new AERadioButton(this, sourceModeId, cmyk ? Tr("&Source") : Tr("So&urce"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  sourceButton->SetValue(true);
  // Created without wxRB_GROUP, so it joins the group that sourceButton opens. Another radio
  // button created between the two would end up in the same group.
  linkButton = new AERadioButton(this, linkModeId, cmyk ? Tr("Device &Link") : Tr("Device Li&nk"));
  // No background colour of their own: on the native radio it would erase
  // the theme's drawing of the checked state; the tile's body shows through.
  for (wxWindow* b : {static_cast<wxWindow*>(sourceButton), static_cast<wxWindow*>(linkButton)})
    b->SetFont(FontNormal());
  source = new AEImageComboBox(this, sourceId);
  // The second list is the processing method on the CMYK tile and the rendering intent on the RGB
  // tile.
  second = new AEImageComboBox(this, secondId);
  // Named for readers as the tile's description names them; both source
  // tiles have a Source and a Device Link: a reader hears the tile with them.
  qvui::SetReaderName(source->Choice(), cmyk ? Tr("CMYK source profile:") : Tr("RGB source profile:"));
  qvui::SetReaderName(second->Choice(), cmyk ? Tr("CMYK processing method:") : Tr("Rendering intent:"));
  for (wxWindow* b : {static_cast<wxWindow*>(sourceButton), static_cast<wxWindow*>(linkButton)})
    qvui::SetReaderNameInGroup(b, title);
  // Below the 26-pixel heading: the mode row, then the two 23-pixel lists,
  // all inside the tile's 106 pixels.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(FromDIP(29));
  // The row stays empty until ShowModeRow puts the buttons in. At normal scale the fixed parts
  // take 29 + 23 + 3 + 23 + 5 = 83 of the 106 pixels, so 23 are left for the buttons; a higher row
  // would push the lists down.
  m_modeRow = new wxBoxSizer(wxHORIZONTAL);
  m_modeRow->Add(0, 0);
  sizer->Add(m_modeRow, 0, wxALL, 0);
  // Takes up the height left over, which keeps the lists at the bottom edge whether or not the
  // mode row is filled.
  sizer->AddStretchSpacer(1);
  for (AEImageComboBox* list : {source, second}) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(FromDIP(8));
    row->Add(list, 1, wxEXPAND | wxRIGHT, FromDIP(6));
    sizer->Add(row, 0, wxEXPAND, 0);
    sizer->AddSpacer(FromDIP(list == source ? 3 : 5));
  }
  sourceButton->Hide();
  linkButton->Hide();
  TakeSizer(sizer);
}

// To be called once per tile: the buttons are added to the row here, and a sizer does not accept a
// window that already sits in one. Both LoadChoices methods call it, so the same holds for them.
void SourceTileBase::ShowModeRow() {
  sourceButton->Show();
  linkButton->Show();
  m_modeRow->Add(sourceButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(10));
  m_modeRow->Add(FromDIP(4), 0);
  m_modeRow->Add(linkButton, 0, wxALIGN_CENTER_VERTICAL, 0);
  Layout();
  Refresh();
}

// Both buttons are set explicitly, so the pair always ends up with exactly one of them asked to be
// on.
void SourceTileBase::SetLinkMode(bool link) {
  sourceButton->SetValue(!link);
  linkButton->SetValue(link);
}

void SourceTileBase::DisableControls() {
  m_controlsEnabled = false;
  for (wxWindow* w : {static_cast<wxWindow*>(sourceButton), static_cast<wxWindow*>(linkButton),
                      static_cast<wxWindow*>(source), static_cast<wxWindow*>(second)})
    w->Disable();
}

CMYKSourceTile::CMYKSourceTile(wxWindow* parent)
    : SourceTileBase(parent, ID_CMYK_TILE, Tr("CMYK / Grayscale"), ID_CMYK_SOURCE_MODE, ID_CMYK_LINK_MODE,
                     ID_CMYK_SOURCE, ID_CMYK_METHOD) {}

// The two offered flags only decide whether their lines appear in the description; the states
// shown there come from m_summary1 and m_summary2. The method list is hidden before ShowModeRow,
// whose Layout then closes the gap.
void CMYKSourceTile::LoadChoices(bool methodShown, bool embeddedOffered, bool intentOffered) {
  if (!methodShown) method->Hide();
  ShowModeRow();
  m_embeddedOffered = embeddedOffered;
  m_intentOffered = intentOffered;
}

void CMYKSourceTile::BuildDescription() {
  String d = Tr("Settings for CMYK and grayscale data.") + "\n\n";
  d += Tr("CMYK source profile:") + " " + source->GetValue() + "\n";
  d += Tr("CMYK processing method:") + " " + method->GetValue();
  if (m_embeddedOffered) d += "\n" + Tr("Use embedded profile when present (CMYK):") + " " + EnabledText(m_summary1);
  if (m_intentOffered) d += "\n" + Tr("PDF/X output intent:") + " " + EnabledText(m_summary2);
  m_description = d;
}

RGBSourceTile::RGBSourceTile(wxWindow* parent)
    : SourceTileBase(parent, ID_RGB_TILE, Tr("RGB"), ID_RGB_SOURCE_MODE, ID_RGB_LINK_MODE, ID_RGB_SOURCE,
                     ID_RGB_INTENT) {
  m_secondIcon = FlowBitmap(kPicIconLab);
}

void RGBSourceTile::LoadChoices(bool embeddedOffered) {
  ShowModeRow();
  m_embeddedOffered = embeddedOffered;
}

void RGBSourceTile::BuildDescription() {
  String d = Tr("Settings for handling RGB and Lab data.") + "\n\n";
  d += Tr("RGB source profile:") + " " + source->GetValue() + "\n";
  d += Tr("Rendering intent:") + " " + intent->GetValue();
  if (m_embeddedOffered) d += "\n" + Tr("Use embedded profile when present (RGB):") + " " + EnabledText(m_summary1);
  // The line break is part of the translated text here, unlike the lines above, so none is added.
  // This line is shown whether or not the embedded profile is offered.
  d += Tr("\nSeparate RGB/Lab to CMYK source: ") + EnabledText(m_summary2);
  m_description = d;
}

// --- spot colour -----------------------------------------------------------------------

SpotColorSourceTile::SpotColorSourceTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_SPOT_TILE, Tr("Spot Color"), wxSize(-1, 63), FlowBitmap(kPicLeftCap63)) {
  SetPictures(FlowBitmap(kPicLeftCap63), FlowBitmap(kPicBody63), FlowBitmap(kPicIconSpot));
  m_checkText = Tr("S&pot color matching");
  // No background colour of its own, as the tiles' radio buttons.
  matching = new AECheckBox(this, ID_SPOT_MATCHING, m_checkText);
  matching->SetFont(FontNormal());
  // Gives the whole text when OnSize has shortened the label.
  matching->SetToolTip(Tr("Spot color matching"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(FromDIP(35));
  sizer->Add(matching, 0, wxLEFT | wxRIGHT, FromDIP(10));
  sizer->AddSpacer(FromDIP(5));
  TakeSizer(sizer);
  // Bound after the base's size handler and therefore called before it. It comes last because
  // OnSize measures the check box, which must exist by then.
  Bind(wxEVT_SIZE, &SpotColorSourceTile::OnSize, this);
}

// The panel shows the spot colour tile's own text.
void SpotColorSourceTile::OnEnterWindow(wxMouseEvent& event) {
  // Unlike the base's handler this builds no description; the id alone goes out.
  SendFlowHover(this, GetId());
  event.Skip();
}

// Each resize starts again from m_checkText, so a widened tile gets its full label and mnemonic
// back. A shortened label is cut from the plain text and has no mnemonic.
void SpotColorSourceTile::OnSize(wxSizeEvent& event) {
  wxClientDC dc(matching);
  dc.SetFont(matching->GetFont());
  String label = m_checkText;
  // The mnemonic's marker takes no room.
  String plain = wxStripMenuCodes(label);
  // The control's height stands in for the width of its square box. In a 200-pixel tile with a
  // 17-pixel check box, 200 - 25 - 17 = 158 is left, and a text 158 or wider is cut.
  int room = GetSize().x - 25 - matching->GetSize().y;
  if (dc.GetTextExtent(plain).x >= room) label = Ellipsize(dc, plain, room);
  // Setting an unchanged label again would only cause a needless repaint on every resize.
  if (matching->GetLabel() != label) matching->SetLabel(label);
  event.Skip();
}

// --- gray and black ------------------------------------------------------------------

GrayAndBlackTile::GrayAndBlackTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_GRAY_TILE, Tr("Gray and black"), wxSize(-1, 85), FlowBitmap(kPicLeftCap85)) {
  SetPictures(FlowBitmap(kPicLeftCap85), FlowBitmap(kPicBody85), FlowBitmap(kPicIconGray));
  const wxColour body(250, 250, 250);
  // The tile has two faces, each a panel with its own lists: gray processing, shown first, and
  // black, which stays hidden until ShowBlackFace.
  m_grayPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_grayPanel->SetBackgroundColour(body);
  rgbGray = new AEImageComboBox(m_grayPanel, ID_RGB_GRAY);
  cmykGray = new AEImageComboBox(m_grayPanel, ID_CMYK_GRAY);
  auto* rgbLabel = new AEStaticText(m_grayPanel, ID_RGB_GRAY_LABEL, Tr("RGB"));
  auto* cmykLabel = new AEStaticText(m_grayPanel, ID_CMYK_GRAY_LABEL, Tr("CMYK"));
  qvui::SetReaderName(rgbGray->Choice(), Tr("RGB gray processing:"));
  qvui::SetReaderName(cmykGray->Choice(), Tr("CMYK gray processing:"));
  for (wxWindow* l : {static_cast<wxWindow*>(rgbLabel), static_cast<wxWindow*>(cmykLabel)}) l->SetFont(FontNormal());
  auto* labels = new wxBoxSizer(wxVERTICAL);
  labels->AddSpacer(FromDIP(4));
  labels->Add(rgbLabel, 0, wxALIGN_RIGHT);
  // Puts the top of the second label 27 pixels below the top of the first, whatever the font: a
  // 15-pixel label gets a 12-pixel spacer. That matches the lists beside it at normal scale, where
  // a 23-pixel list and a 4-pixel gap also make 27.
  labels->AddSpacer(27 - rgbLabel->GetBestSize().y);
  labels->Add(cmykLabel, 0, wxALIGN_RIGHT);
  auto* lists = new wxBoxSizer(wxVERTICAL);
  lists->Add(rgbGray, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  lists->AddSpacer(FromDIP(4));
  lists->Add(cmykGray, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(FromDIP(5));
  row->Add(labels, 0, wxEXPAND);
  row->AddSpacer(FromDIP(5));
  row->Add(lists, 1, wxEXPAND);
  m_grayPanel->SetSizerAndFit(row);

  m_blackPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_blackPanel->SetBackgroundColour(body);
  blackText = new AEImageComboBox(m_blackPanel, ID_BLACK_TEXT);
  overprint = new AEImageComboBox(m_blackPanel, ID_BLACK_OVERPRINT);
  qvui::SetReaderName(blackText->Choice(), Tr("Black text and graphics:"));
  qvui::SetReaderName(overprint->Choice(), Tr("Black overprint (for pure black):"));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(blackText, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  column->AddSpacer(FromDIP(4));
  auto* second = new wxBoxSizer(wxHORIZONTAL);
  // The overprint list is set in under the black text list, so it reads as belonging to it.
  second->AddSpacer(FromDIP(20));
  second->Add(overprint, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  column->Add(second, 1, wxEXPAND);
  auto* blackRow = new wxBoxSizer(wxHORIZONTAL);
  blackRow->AddSpacer(FromDIP(20));
  blackRow->Add(column, 1, wxEXPAND);
  m_blackPanel->SetSizerAndFit(blackRow);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(FromDIP(30));
  auto* face = new wxBoxSizer(wxHORIZONTAL);
  auto* faces = new wxBoxSizer(wxVERTICAL);
  // Both faces share one sizer. A hidden window takes no room in it, so the face that shows gets
  // the whole area.
  faces->Add(m_grayPanel, 1, wxEXPAND);
  faces->Add(m_blackPanel, 1, wxEXPAND);
  // The narrow margins leave the edges of the painted body visible beside the panel, which has a
  // background of its own.
  face->AddSpacer(FromDIP(2));
  face->Add(faces, 1, wxEXPAND);
  face->AddSpacer(FromDIP(2));
  sizer->Add(face, 0, wxEXPAND);
  TakeSizer(sizer);
  m_blackPanel->Hide();
}

// Layout is needed after the swap because the sizer passes over a hidden panel and has not given
// the black one its place yet. The title is set directly, as the Refresh at the end repaints the
// heading anyway.
void GrayAndBlackTile::ShowBlackFace() {
  m_blackFace = true;
  m_title = Tr("Black");
  m_grayPanel->Hide();
  m_blackPanel->Show();
  Layout();
  Refresh();
}

void GrayAndBlackTile::DisableControls() {
  m_controlsEnabled = false;
  // Covers the lists of both faces, so a later ShowBlackFace shows disabled lists too.
  for (AEImageComboBox* w : {rgbGray, cmykGray, blackText, overprint}) w->Disable();
}

// The gray lines read this tile's lists, but the black lines read m_refText and m_refOverprint and
// not the blackText and overprint lists. Those two must be kept current for the text to be right.
// An empty value reads as "Disabled".
void GrayAndBlackTile::BuildDescription() {
  auto orDisabled = [](const String& v) { return v.empty() ? Tr("Disabled") : v; };
  String d = Tr("Settings for handling custom processing of gray objects.") + "\n\n";
  d += Tr("RGB gray processing:") + " " + orDisabled(rgbGray->GetValue()) + "\n";
  d += Tr("CMYK gray processing:") + " " + orDisabled(cmykGray->GetValue()) + "\n";
  d += Tr("Black text and graphics:") + " " + orDisabled(m_refText) + "\n";
  d += Tr("Black overprint (for pure black):") + " " + orDisabled(m_refOverprint);
  m_description = d;
}

// --- the output side ---------------------------------------------------------------------

OutputProfileTile::OutputProfileTile(wxWindow* parent, bool mediaOption)
    : ColorSourceTile(parent, ID_OUTPUT_TILE, Tr("Output Profile"), wxSize(-1, 130), FlowBitmap(kPicLeftCap85)),
      m_mediaOption(mediaOption) {
  SetPictures(FlowBitmap(kPicLeftCap85), FlowBitmap(kPicBody85), FlowBitmap(kPicIconOutput),
              FlowBitmap(kPicRightCap85));
  output = new AEImageComboBox(this, ID_OUTPUT_PROFILE);
  qvui::SetReaderName(output->Choice(), Tr("Output Profile"));
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(FromDIP(50));
  // The 50-pixel right margin keeps the list clear of the 47-pixel arrow strip, and the spacer
  // above keeps it below the painted heading.
  column->Add(output, 1, wxEXPAND | wxRIGHT, FromDIP(50));
  column->AddSpacer(FromDIP(12));
  row->AddSpacer(FromDIP(10));
  row->Add(column, 1, wxEXPAND);
  outer->Add(row, 1, wxEXPAND);
  // Without keepHeight, 130 is the tile's greatest height but not its least, so it may shrink to
  // what the sizer needs.
  TakeSizer(outer, false);
}

void OutputProfileTile::ShowMarks(const String& defaultProfile, const String& linkProfile) {
  ShowLinkAndDefaultMarks(output, defaultProfile, linkProfile);
}

void OutputProfileTile::BuildDescription() {
  String d = Tr("Setting for handling all color conversion for the output device.") + "\n\n";
  d += Tr("Output Profile") + Tr(":") + " " + output->GetValue();
  if (m_mediaOption)
    d += "\n" + Tr("Use media defined profiles if available") + Tr(":") + " " + EnabledText(m_mediaEnabled);
  m_description = d;
}

CalibrationTile::CalibrationTile(wxWindow* parent)
    : ColorSourceTile(parent, ID_CALIBRATION_TILE, Tr("Calibration"), wxSize(-1, 130), FlowBitmap(kPicLeftCap85)) {
  SetPictures(FlowBitmap(kPicLeftCap85), FlowBitmap(kPicBody85), FlowBitmap(kPicCalibrationPlain),
              FlowBitmap(kPicRightCap85));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The tile has no child controls; the spacer holds room for the heading and for the two detail
  // lines that OnPaint draws at 49 and 64.
  sizer->AddSpacer(FromDIP(86));
  TakeSizer(sizer, false);
  // The tile draws its state: a reader hears its title, then what it shows.
  qvui::SetReaderName(this, m_title, qvui::ReaderRole::Canvas);
}

// Changes the picture but does not repaint, so the new icon appears with the next paint. For kNone
// an empty bitmap is set, which OnPaint skips.
void CalibrationTile::ShowIcon(CalibrationIcon icon) {
  m_icon = icon;
  switch (icon) {
    case CalibrationIcon::kNone: m_headingIcon = wxBitmap(); break;
    case CalibrationIcon::kPlain: m_headingIcon = FlowBitmap(kPicCalibrationPlain); break;
    case CalibrationIcon::kNoProfile: m_headingIcon = FlowBitmap(kPicCalibrationNoProfile); break;
    case CalibrationIcon::kWithinLimit: m_headingIcon = FlowBitmap(kPicCalibrationWithin); break;
    case CalibrationIcon::kNearExpiration: m_headingIcon = FlowBitmap(kPicCalibrationNear); break;
    case CalibrationIcon::kExpired: m_headingIcon = FlowBitmap(kPicCalibrationExpired); break;
  }
}

// Writes to m_texts alone. The description reads m_extraText, which is copied from there in
// SetCalibrations, so this has to be called before it.
void CalibrationTile::SetOutsideCalibration(const String& name) {
  m_texts.extraText = name;
  m_texts.hasExtraText = true;
}

// The free function of the same name fills m_texts, and the results are copied into the members
// that painting and the description use. TellDetails has to follow the copying, since it reads the
// two detail lines.
void CalibrationTile::SetCalibrations(const wxArrayString& names, const wxArrayString& dates,
                                      const std::vector<int32_t>& timeLeft) {
  ::SetCalibrations(m_texts, names, dates, timeLeft);
  m_detailLine1 = m_texts.detailLine1;
  m_detailLine2 = m_texts.detailLine2;
  m_extraText = m_texts.extraText;
  m_hasExtraText = m_texts.hasExtraText;
  ShowIcon(m_texts.icon);
  TellDetails();
  Refresh();
}

void CalibrationTile::ShowNoProfile() { ShowIcon(CalibrationIcon::kNoProfile); }

// The detail lines are drawn and not held in controls, so a screen reader gets them from here. The
// line break goes in only when both are filled; with both empty, the empty text replaces the
// earlier description.
void CalibrationTile::TellDetails() {
  String details = m_detailLine1;
  if (!details.empty() && !m_detailLine2.empty()) details += "\n";
  qvui::SetReaderDescription(this, details + m_detailLine2);
}

// Just the extra text, without a heading or the detail lines; it is empty when there is none.
void CalibrationTile::BuildDescription() { m_description = m_extraText; }
