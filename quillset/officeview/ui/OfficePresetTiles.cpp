/*
 * Builds the grid of preset cards, draws them, and turns clicks and keys into a change of the
 * model's current preset. The panel makes a tile for each distinct preset of the kPresetGroupAll
 * group, then shows those of the current group and marks the current one; rebuilding comes first
 * because the other two steps look tiles up in m_tiles. Choosing a tile moves the mark through the
 * selector shared by the tiles, then signals the panel, which passes the name to the model. The
 * drawing is done by a BackgroundPainter pushed onto each tile, which keeps its own copies of the
 * selected, hovered and focused flags.
 */
#include "quillset/officeview/ui/OfficePresetTiles.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/uibase/controls/ReaderName.h"

#include <gtk/gtk.h>

// ---- selection and painting ----------------------------------------------------------

void PresetTileSelector::Select(OfficeDriverPresetTile* tile) {
  // The selector does not own the tile, so it must be given nullptr before a selected tile is
  // deleted. Selecting the same tile again takes the mark off and puts it back, so it ends up
  // marked.
  if (m_selected && m_selected->IsSelected()) m_selected->MarkSelected(false);
  m_selected = tile;
  if (tile && !tile->IsSelected()) tile->MarkSelected(true);
}

BackgroundPainter::~BackgroundPainter() = default;

// Being pushed on the tile, this sees events before the tile does. Returning true for an erase
// event ends its handling there, so no default erase paints over the card; other events go on down
// the handler chain.
bool BackgroundPainter::ProcessEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_ERASE_BACKGROUND) return wxEvtHandler::ProcessEvent(event);
  wxDC* dc = static_cast<wxEraseEvent&>(event).GetDC();
  if (!dc) return true;
  // The tile passes its parent as m_window, so the corners outside the rounded card blend into the
  // panel behind it.
  dc->SetBackground(wxBrush(m_window ? m_window->GetBackgroundColour() : *wxWHITE, wxBRUSHSTYLE_SOLID));
  dc->Clear();
  dc->SetBackground(*wxWHITE_BRUSH);
  dc->SetBrush(*wxWHITE_BRUSH);
  dc->SetPen(*wxLIGHT_GREY_PEN);
  dc->DrawRoundedRectangle(1, 1, m_size.x - 2, m_size.y - 2, m_cornerRadius);
  if (m_selected || m_hovered) {
    const int b = m_borderWidth;
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(wxPen(m_selected ? wxColour(0, 116, 224) : wxColour(100, 100, 100), b, wxPENSTYLE_SOLID));
    // A pen is centred on the outline, so the rectangle is moved in by half the border to keep the
    // stroke inside the card. With a border of 4 on a 200 x 170 card it starts at (2, 2) and
    // measures 196 x 166. Selected wins over hovered for the colour.
    dc->DrawRoundedRectangle(b / 2, b / 2, m_size.x - b, m_size.y - b, m_cornerRadius);
  }
  if (m_focused) {
    // The keyboard's ring, inside the border.
    const int inset = m_borderWidth + 3;
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(wxPen(wxColour(40, 40, 40), 1, wxPENSTYLE_SHORT_DASH));
    // With a border of 4 the inset is 7, so a 200 x 170 card gets a ring of 186 x 156. The smaller
    // radius follows the border's curve.
    dc->DrawRoundedRectangle(inset, inset, m_size.x - 2 * inset, m_size.y - 2 * inset, m_cornerRadius - 2);
  }
  return true;
}

// Mouse events go to the window directly under the pointer and do not propagate to its parent, so
// each descendant needs its own binding. Children created after the call are not covered. The
// handler argument is merely checked for null; what runs is the function.
void BindMouseEventRecursively(wxWindow* handler, wxWindow* target, const wxEventType& type,
                               const std::function<void(wxMouseEvent&)>& function) {
  wxCHECK_RET(handler, "BindMouseEventRecursively: winHandler is missing");
  wxCHECK_RET(target, "BindMouseEventRecursively: winTarget is missing");
  target->Bind(wxEventTypeTag<wxMouseEvent>(type), function);
  for (wxWindow* child : target->GetChildren()) BindMouseEventRecursively(handler, child, type, function);
}

// ---- a tile ---------------------------------------------------------------------------

namespace {

// Tab comes to the tile first, then to its pencil; Shift+Tab the other way.
// The toolkit's own traversal would pass the tile over (a container takes
// no focus of its own) or stop at it for good (one that takes it).
gboolean OnTileFocus(GtkWidget* widget, GtkDirectionType direction, gpointer data) {
  auto* tile = static_cast<OfficeDriverPresetTile*>(data);
  // Arrow directions are left to GTK's own handling, which still runs because the emission is not
  // stopped here.
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD) return FALSE;
  wxButton* pencil = tile->GetEditButton();
  // A hidden or disabled pencil gives a null edit, which makes the tile the single stop in both
  // directions.
  GtkWidget* edit =
      pencil && pencil->IsShownOnScreen() && pencil->IsEnabled() ? pencil->GetConnectWidget() : nullptr;
  // Where the window's focus is: on the tile, or within it (its pencil).
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
  const bool onTile = focus == widget;
  const bool onEdit = focus && !onTile && gtk_widget_is_ancestor(focus, widget);
  auto take = [widget] {
    // gtk_widget_grab_focus needs a widget that can take the focus, and a container normally
    // cannot, so the flag is set before each grab.
    gtk_widget_set_can_focus(widget, TRUE);
    gtk_widget_grab_focus(widget);
    return TRUE;
  };
  // The focus leaves the tile: the toolkit's own handler would keep it on a
  // container that takes the focus.
  auto leave = [widget] {
    // FALSE alone would let the emission go on to the class handler. Stopping it makes FALSE the
    // final answer, and the container above moves on to the next widget.
    g_signal_stop_emission_by_name(widget, "focus");
    return FALSE;
  };
  // Forward: from outside to the tile, from the tile to the pencil, from the pencil out. Without a
  // usable pencil the tile leaves at once.
  if (direction == GTK_DIR_TAB_FORWARD) {
    if (!onTile && !onEdit) return take();
    if (onTile && edit) {
      gtk_widget_grab_focus(edit);
      return TRUE;
    }
    return leave();
  }
  // Backward is the mirror: from outside to the pencil, or to the tile if there is none, then from
  // the pencil to the tile, and from the tile out.
  if (!onTile && !onEdit) {
    if (!edit) return take();
    gtk_widget_grab_focus(edit);
    return TRUE;
  }
  return onEdit ? take() : leave();
}

}  // namespace

OfficeDriverPresetTile::OfficeDriverPresetTile(wxWindow* parent, const PresetData& preset,
                                               std::shared_ptr<PresetTileSelector> selector,
                                               std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : m_preset(preset), m_selector(std::move(selector)), m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, preset.GetId())) return;
  officeui::SetColours(this, *wxWHITE);
  // Margin and icon size follow the tile's height: at 170 the margin is 16 (16.15 cut down) and
  // the icon is 51.
  const int m = static_cast<int>(size.y * 0.095);
  const int s = static_cast<int>(size.y * 0.3);
  wxBitmap icon;
  if (m_model && m_model->GetResourceManager())
    icon = officeui::GetScaledBitmap(*m_model->GetResourceManager(), preset.GetIconName(), this);
  m_icon = new wxStaticBitmap(this, wxID_ANY, icon, wxDefaultPosition, wxSize(s, s), wxTRANSPARENT_WINDOW,
                              "staticBitmap");
  officeui::SetColours(m_icon, *wxWHITE);
  OfficeDriverResourceManager none{String()};
  m_edit = CreateImageButton(this, m_model && m_model->GetResourceManager() ? *m_model->GetResourceManager() : none,
                             L"edit");
  m_edit->SetToolTip(Translate(L"Edit"));
  qvui::ReaderState selectable;
  selectable.selectable = true;
  qvui::SetReaderState(m_edit, selectable);
  m_edit->Bind(wxEVT_BUTTON, &OfficeDriverPresetTile::OnEdit, this);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // An empty space as wide as the pencil on the left balances the pencil on the right, so the icon
  // sits in the true centre of the card.
  top->Add(m_edit->GetSize().x, 0);
  top->AddStretchSpacer();
  top->Add(m_icon, 0, wxALIGN_CENTER_VERTICAL);
  top->AddStretchSpacer();
  top->Add(m_edit, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, m);
  column->Add(0, m / 2);
  m_title = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(size.x - 2 * m, -1),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
  officeui::SetColours(m_title, *wxWHITE);
  m_title->SetFont(m_title->GetFont().Bold().Scaled(1.2f));
  column->Add(m_title, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, m);
  column->Add(0, m / 2);
  m_description = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(size.x - 2 * m, -1),
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
  officeui::SetColours(m_description, *wxWHITE);
  column->Add(m_description, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, m);
  column->AddStretchSpacer();
  // The size must be set before SetPreset(), which derives the wrapping width from GetSize().
  SetSize(size);
  SetPreset(m_preset);
  SetSizer(column);
  SetMinSize(size);
  SetMaxSize(size);
  m_painter = new BackgroundPainter(parent, size);
  // Pushing does not hand over ownership; the destructor has to take the painter off and delete
  // it.
  PushEventHandler(m_painter);
  // Bound after the icon, pencil and texts exist, since the recursion reaches just the children
  // present at this moment.
  BindMouseEventRecursively(this, this, wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) { OnEnter(e); });
  BindMouseEventRecursively(this, this, wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) { OnLeave(e); });
  BindMouseEventRecursively(this, this, wxEVT_LEFT_UP, [this](wxMouseEvent& e) { OnClick(e); });
  Bind(wxEVT_CHAR_HOOK, &OfficeDriverPresetTile::OnKey, this);
  // The tile is a Tab stop of its own before its pencil.
  if (GtkWidget* widget = GetConnectWidget())
    g_signal_connect(widget, "focus", G_CALLBACK(&OnTileFocus), this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    ShowFocus(true);
    e.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    ShowFocus(false);
    e.Skip();
  });
}

OfficeDriverPresetTile::~OfficeDriverPresetTile() {
  // wxWidgets requires pushed handlers to be gone before the window is destroyed, so this cannot
  // wait for the base destructor. The painter is null if Create() failed.
  if (m_painter) {
    RemoveEventHandler(m_painter);
    delete m_painter;
  }
}

// Serves both a new tile and one that RebuildTiles() keeps for a preset whose data may have
// changed, so whatever is set here must also be undone here, as the title's tooltip is.
void OfficeDriverPresetTile::SetPreset(const PresetData& preset) {
  m_preset = preset;
  SetName(preset.GetId());
  // The tile is reached on its Edit button: a reader hears which tile.
  if (m_edit) qvui::SetReaderName(m_edit, Translate(L"Edit") + " " + preset.GetTitle());
  const wxSize size = GetSize();
  const int m = static_cast<int>(size.y * 0.095);
  const int w = size.x - 2 * m;
  HardBreakWrapper wrapper;
  String title = preset.GetTitle();
  // At 200 x 170 the margin is 16 and the texts get 168. With no room left, the texts stay
  // unwrapped.
  if (w >= 1) {
    wrapper.WrapText(OfficeWindowMeasurer(*m_title), preset.GetTitle(), w, -1, 2);
    title = wrapper.GetWrappedText();
  }
  m_title->SetLabelText(title);
  // IsTruncated() has to be read before the wrapper is used again for the description, which
  // replaces its result.
  if (w >= 1 && wrapper.IsTruncated())
    m_title->SetToolTip(preset.GetTitle());
  else
    m_title->UnsetToolTip();
  String description = preset.GetDescription();
  if (w >= 1) {
    // The last argument is worked out before the call, so GetLineCount() still speaks of the
    // title: a title without lines gives the description 3 instead of 2.
    wrapper.WrapText(OfficeWindowMeasurer(*m_description), preset.GetDescription(), w, -1,
                     wrapper.GetLineCount() == 0 ? 3 : 2);
    description = wrapper.GetWrappedText();
  }
  m_description->SetLabel(description);
  m_description->SetToolTip(preset.GetDescription());
  // Each text takes the height of its lines at the texts' width.
  for (wxStaticText* text : {m_title, m_description}) {
    const String label = text->GetLabel();
    // Two line breaks make three lines; an empty label still counts as one, so its row keeps a
    // height.
    const int lines = 1 + static_cast<int>(std::count(label.begin(), label.end(), L'\n'));
    text->SetMinSize(wxSize(std::max(w, 1), lines * text->GetCharHeight()));
  }
  TellReader();
  Layout();
}

// Sets the state without comparing it with the old one, and carries it to the pencil's reader
// state, the painter and the tile's reader state. It does not touch the selector.
void OfficeDriverPresetTile::MarkSelected(bool on) {
  m_selected = on;
  qvui::ReaderState state;
  state.selectable = true;
  state.selected = on;
  qvui::SetReaderState(m_edit, state);
  if (m_painter) m_painter->SetSelected(on);
  TellReader();
  // Erasing the background is what sends the event that BackgroundPainter draws on; without it the
  // new border would not appear.
  Refresh(true);
}

void OfficeDriverPresetTile::TellReader() {
  // A radio button's role fits tiles of which one is chosen at a time, so the selection is
  // reported as checked.
  qvui::SetReaderName(this, m_preset.GetTitle(), qvui::ReaderRole::RadioButton);
  qvui::ReaderState state;
  state.checkable = true;
  state.checked = m_selected;
  qvui::SetReaderState(this, state);
}

void OfficeDriverPresetTile::ShowFocus(bool on) {
  // The tile's own focus only: its pencil shows its own.
  const bool own = on && FindFocus() == this;
  if (!m_painter || m_focusShown == own) return;
  m_focusShown = own;
  m_painter->SetFocused(own);
  Refresh(true);
}

void OfficeDriverPresetTile::SetSelected(bool on) {
  if (on == m_selected) return;
  MarkSelected(on);
}

bool OfficeDriverPresetTile::IsPointerInside() const {
  // Climbs from the window under the pointer to its parents, so being over the title or the pencil
  // counts as inside the tile.
  for (wxWindow* w = wxFindWindowAtPoint(wxGetMousePosition()); w; w = w->GetParent())
    if (w == this) return true;
  return false;
}

void OfficeDriverPresetTile::OnClick(wxMouseEvent& event) {
  // The mark moves before the signal goes out, so listeners already find this tile selected. The
  // event is then skipped so that the window under the pointer, such as the pencil, still gets its
  // normal handling.
  if (m_selector) m_selector->Select(this);
  m_selectionSignal(m_preset.GetId());
  event.Skip();
}

void OfficeDriverPresetTile::OnEdit(wxCommandEvent&) {
  // The selection signal comes before the edit signal because OnTileEdit() drops the name: the
  // model learns which preset is meant through the selection alone.
  if (m_selector) m_selector->Select(this);
  m_selectionSignal(m_preset.GetId());
  m_editSignal(m_preset.GetId());
}

void OfficeDriverPresetTile::OnEnter(wxMouseEvent& event) {
  // Moving between the tile and its children brings further enter events; the m_hovered test
  // avoids repainting for those.
  if (IsPointerInside() && !m_hovered) {
    m_hovered = true;
    if (m_painter) m_painter->SetHovered(true);
    Refresh(true);
  }
  event.Skip();
}

void OfficeDriverPresetTile::OnLeave(wxMouseEvent& event) {
  // Passing from the card onto its title sends a leave event although the pointer is still inside,
  // so the hover is kept.
  if (!IsPointerInside() && m_hovered) {
    m_hovered = false;
    if (m_painter) m_painter->SetHovered(false);
    Refresh(true);
  }
  event.Skip();
}

// Space or Enter on the tile itself chooses it; on its pencil they press the
// pencil, as on any button.
void OfficeDriverPresetTile::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool press = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE;
  // The key hook also comes up from the focused pencil, hence the focus test. A handled key is not
  // skipped, so it goes no further, for instance to a dialog's default button.
  if (press && !event.HasAnyModifiers() && FindFocus() == this) {
    if (m_selector) m_selector->Select(this);
    m_selectionSignal(m_preset.GetId());
    return;
  }
  event.Skip();
}

// ---- the tiles panel ---------------------------------------------------------------------

OfficeDriverPresetTilesPanel::OfficeDriverPresetTilesPanel(wxWindow* parent,
                                                           std::shared_ptr<OfficeDriverPresetsModel> model,
                                                           wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                           long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name),
      m_model(std::move(model)),
      m_selector(std::make_shared<PresetTileSelector>()) {
  officeui::SetColours(this, wxColour(242, 244, 245));
  auto* box = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  const String instructions = Translate(
      L"Select one of the preset options, enter number of copies, and click OK. To adjust presets, click the pencil "
      L"icon.");
  // Three tiles of 200 and the two gaps of 20 between them: 640 at normal scale, so the text ends
  // where a row of three does.
  const int width = 3 * FromDIP(200) + 2 * FromDIP(20);
  if (width > 0) {
    HardBreakWrapper wrapper;
    wrapper.WrapText(OfficeWindowMeasurer(*text), instructions, width);
    text->SetLabel(wrapper.GetWrappedText());
  } else {
    text->SetLabel(instructions);
  }
  box->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(20));
  // Must exist before RebuildTiles(), which clears it and fills it.
  m_wrap = new wxWrapSizer(wxHORIZONTAL);
  RebuildTiles();
  ShowCurrentGroupTiles();
  SelectCurrentPresetTile();
  box->Add(m_wrap, 1, wxEXPAND);
  box->Add(0, FromDIP(20));
  SetSizer(box);
  // No horizontal step, so the panel scrolls up and down only, 10 pixels at a time.
  SetScrollRate(0, 10);
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
}

// The tiles in the map need no delete here: they are child windows, which wxWidgets destroys with
// the panel. Each holds its own share of the selector and the model until then.
OfficeDriverPresetTilesPanel::~OfficeDriverPresetTilesPanel() = default;

void OfficeDriverPresetTilesPanel::RebuildTiles() {
  // Drops the selector's pointer before tiles may be deleted below, which would leave it dangling.
  m_selector->Select(nullptr);
  // false takes the tiles out of the sizer without destroying them, as they may be used again.
  m_wrap->Clear(false);
  std::unordered_map<String, OfficeDriverPresetTile*, OfficeStringHash> tiles;
  std::shared_ptr<PresetGroupData> all = m_model ? m_model->GetPresetGroup(kPresetGroupAll) : nullptr;
  if (all)
    for (const std::shared_ptr<PresetData>& preset : all->GetPresets()) {
      // Null entries are passed over, and of presets with the same id the first one wins.
      if (!preset || tiles.count(preset->GetId())) continue;
      OfficeDriverPresetTile* tile = nullptr;
      auto kept = m_tiles.find(preset->GetId());
      // A reused tile moves from the old map to the new one, leaving the old map with the tiles no
      // longer wanted. From A, B to B, C: B is kept, C is created, and A remains to be deleted.
      if (kept != m_tiles.end()) {
        tile = kept->second;
        m_tiles.erase(kept);
        tile->SetPreset(*preset);
      } else {
        tile = new OfficeDriverPresetTile(this, *preset, m_selector, m_model, wxID_ANY, wxDefaultPosition,
                                          FromDIP(wxSize(200, 170)), wxBORDER_NONE | wxTAB_TRAVERSAL);
        // Connected for new tiles only; a kept tile still has its connections, and a second one
        // would run the slot twice.
        tile->GetSelectionSignal().connect([this](const String& name) { OnTileSelected(name); });
        tile->GetEditSignal().connect([this](const String& name) { OnTileEdit(name); });
      }
      tiles[preset->GetId()] = tile;
      m_wrap->Add(tile, 0, wxLEFT | wxTOP, FromDIP(20));
    }
  for (auto& gone : m_tiles) delete gone.second;
  m_tiles.swap(tiles);
}

void OfficeDriverPresetTilesPanel::ShowCurrentGroupTiles() {
  // All are hidden first, so an absent group leaves an empty grid. Sizers give hidden windows no
  // space, so the shown tiles close up.
  for (auto& entry : m_tiles) entry.second->Hide();
  std::shared_ptr<PresetGroupData> group = m_model ? m_model->GetPresetGroup(m_model->GetCurrentPresetGroup()) : nullptr;
  if (group)
    for (const std::shared_ptr<PresetData>& preset : group->GetPresets())
      if (OfficeDriverPresetTile* tile = preset ? GetTile(preset->GetId()) : nullptr) tile->Show();
  Layout();
  // Recomputes the scrollable area from the sizer, since the number of shown tiles may have
  // changed.
  FitInside();
}

void OfficeDriverPresetTilesPanel::SelectCurrentPresetTile() {
  if (!m_model) return;
  // The lookup covers tiles of other groups too, so a hidden tile can carry the mark. With no tile
  // of that name the selection stays as it was.
  if (OfficeDriverPresetTile* tile = GetTile(m_model->GetCurrentPresetName())) {
    m_selector->Select(tile);
    tile->SetSelected(true);
  }
}

void OfficeDriverPresetTilesPanel::RefreshTiles() {
  RebuildTiles();
  ShowCurrentGroupTiles();
  SelectCurrentPresetTile();
}

OfficeDriverPresetTile* OfficeDriverPresetTilesPanel::GetTile(const String& name) const {
  // Uses find() because operator[] would insert a null tile for an unknown name, and is not
  // available in a const method.
  auto found = m_tiles.find(name);
  return found == m_tiles.end() ? nullptr : found->second;
}

void OfficeDriverPresetTilesPanel::OnTileSelected(const String& name) {
  if (m_model) m_model->SetCurrentPreset(name);
}

void OfficeDriverPresetTilesPanel::OnTileEdit(const String&) { QueueOfficeCommand(this, kOfficeEditPreset); }
