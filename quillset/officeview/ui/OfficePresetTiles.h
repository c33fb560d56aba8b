// The preset tiles: one white card per preset with its icon, the edit
// pencil, the title and the description, in a scrolled wrapping grid that
// shows the current group's presets and marks the applied one.
#pragma once

#include <memory>
#include <unordered_map>

#include <boost/signals2/signal.hpp>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

class OfficeDriverPresetTile;
class wxButton;
class wxStaticBitmap;
class wxStaticText;
class wxWrapSizer;

// The one selected tile of a tiles panel.
class PresetTileSelector {
 public:
  void Select(OfficeDriverPresetTile* tile);
  OfficeDriverPresetTile* GetSelected() const { return m_selected; }

 private:
  OfficeDriverPresetTile* m_selected = nullptr;
};

// Paints the card behind a tile: the parent's colour in the corners, a white
// rounded card with a grey outline, a blue border when selected, else a dark
// grey one under the pointer.
class BackgroundPainter : public wxEvtHandler {
 public:
  BackgroundPainter(wxWindow* window, const wxSize& size) : m_window(window), m_size(size) {}
  ~BackgroundPainter() override;
  void SetSelected(bool on) { m_selected = on; }
  void SetHovered(bool on) { m_hovered = on; }
  void SetFocused(bool on) { m_focused = on; }
  bool ProcessEvent(wxEvent& event) override;

 private:
  bool m_selected = false;
  bool m_hovered = false;
  bool m_focused = false;
  int m_borderWidth = 4;
  int m_cornerRadius = 10;
  wxWindow* m_window;
  wxSize m_size;
};

// Binds the handler on the target and every window below it.
void BindMouseEventRecursively(wxWindow* handler, wxWindow* target, const wxEventType& type,
                               const std::function<void(wxMouseEvent&)>& function);

class OfficeDriverPresetTile : public wxPanel {
 public:
  typedef boost::signals2::signal<void(const String&)> NameSignal;

  OfficeDriverPresetTile(wxWindow* parent, const PresetData& preset, std::shared_ptr<PresetTileSelector> selector,
                         std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style);
  ~OfficeDriverPresetTile() override;

  void SetPreset(const PresetData& preset);
  void SetSelected(bool on);
  bool IsSelected() const { return m_selected; }
  bool IsHovered() const { return m_hovered; }
  NameSignal& GetSelectionSignal() { return m_selectionSignal; }
  NameSignal& GetEditSignal() { return m_editSignal; }
  const PresetData& GetPreset() const { return m_preset; }
  wxButton* GetEditButton() const { return m_edit; }
  wxStaticText* GetTitle() const { return m_title; }
  wxStaticText* GetDescription() const { return m_description; }

 private:
  friend class PresetTileSelector;
  void MarkSelected(bool on);
  bool IsPointerInside() const;
  void OnClick(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnKey(wxKeyEvent& event);
  // The tile's name and selected state for screen readers.
  void TellReader();
  void ShowFocus(bool on);

  NameSignal m_selectionSignal;
  NameSignal m_editSignal;
  bool m_hovered = false;
  bool m_selected = false;
  bool m_focusShown = false;
  BackgroundPainter* m_painter = nullptr;
  PresetData m_preset;
  std::shared_ptr<PresetTileSelector> m_selector;
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxStaticBitmap* m_icon = nullptr;
  wxButton* m_edit = nullptr;
  wxStaticText* m_title = nullptr;
  wxStaticText* m_description = nullptr;
};

class OfficeDriverPresetTilesPanel : public wxScrolledWindow {
 public:
  OfficeDriverPresetTilesPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverPresetTilesPanel() override;

  void RebuildTiles();
  void ShowCurrentGroupTiles();
  void SelectCurrentPresetTile();
  void RefreshTiles();
  OfficeDriverPresetTile* GetTile(const String& name) const;
  const std::shared_ptr<PresetTileSelector>& GetSelector() const { return m_selector; }

 private:
  void OnTileSelected(const String& name);
  void OnTileEdit(const String& name);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  std::shared_ptr<PresetTileSelector> m_selector;
  std::unordered_map<String, OfficeDriverPresetTile*, OfficeStringHash> m_tiles;
  wxWrapSizer* m_wrap = nullptr;
};
