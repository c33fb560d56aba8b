// The preset selection page: the white header row (group or preset choice,
// reset, the server's notification, the logo) over the preset tiles.
#pragma once

#include <memory>
#include <unordered_map>

#include <boost/signals2/signal.hpp>
#include <wx/panel.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

class OfficeDriverPresetEditPanel;
class OfficeDriverPresetSelectionPropertyPanel;
class OfficeDriverPresetTilesPanel;
class wxBitmapButton;
class wxButton;
class wxChoice;
class DriverUIPopup;
class wxStaticBitmap;
class wxStaticText;

// The server's logo fitted into 400 x 75 (device-independent), proportions
// kept; a smaller one as it is.
wxSize FitLogoSize(const wxSize& logo, const wxSize& room);

// The child controls are held as raw pointers that start as nullptr, so a caller must allow for a
// getter returning nullptr. The model is shared, which keeps it alive at least as long as the
// header.
class OfficeDriverTopHeaderPanel : public wxPanel {
 public:
  // Listeners receive the chosen text and no index, so two entries with equal text look the same
  // to them.
  typedef boost::signals2::signal<void(const String&)> SelectionSignal;

  OfficeDriverTopHeaderPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                             const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverTopHeaderPanel() override;

  // Returned by reference because a signals2 signal cannot be copied; connections are made on the
  // member itself and end with the header.
  SelectionSignal& GetSelectionSignal() { return m_selectionSignal; }
  void SetChoices(const std::vector<String>& choices, const String& selected);
  void ShowResetButton(bool show, bool enable);
  void UpdateDeviceStatus(TolvaDeviceStatus status, const String& message);

  wxChoice* GetChoice() const { return m_choice; }
  wxButton* GetResetButton() const { return m_reset; }
  wxWindow* GetResetArea() const { return m_resetArea; }
  wxWindow* GetNotificationArea() const { return m_notificationArea; }
  wxBitmapButton* GetNotificationButton() const { return m_notification; }
  DriverUIPopup* GetPopup() const { return m_popup; }
  wxStaticBitmap* GetLogo() const { return m_logo; }

 private:
  void OnChoice(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnNotificationButton(wxCommandEvent& event);

  SelectionSignal m_selectionSignal;
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxChoice* m_choice = nullptr;
  // GetResetArea() returns this as a wxWindow*, a conversion that needs the complete wxPanel from
  // wx/panel.h. The controls that are merely forward-declared come back under their own types.
  wxPanel* m_resetArea = nullptr;
  wxButton* m_reset = nullptr;
  wxPanel* m_notificationArea = nullptr;
  wxBitmapButton* m_notification = nullptr;
  DriverUIPopup* m_popup = nullptr;
  wxStaticBitmap* m_logo = nullptr;
  // Disconnects itself when destroyed. Being declared after m_model, it goes first, so the slot is
  // cut before the header lets go of the model.
  boost::signals2::scoped_connection m_statusConnection;
};

class OfficeDriverPresetSelectionPanel : public wxPanel {
 public:
  OfficeDriverPresetSelectionPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverPresetSelectionPanel() override;

  void ShowPresets();
  void ShowPresetSettings();
  void UpdateChangeState(bool changed, bool enable);
  void OnPresetsChanged();
  void OnSettingsReverted();
  // The copies row's number into the job's settings.
  void ApplyCopies();
  void OnHeaderSelection(const String& text);

  OfficeDriverTopHeaderPanel* GetHeader() const { return m_header; }
  OfficeDriverPresetTilesPanel* GetTiles() const { return m_tiles; }
  OfficeDriverPresetSelectionPropertyPanel* GetCopiesRow() const { return m_copies; }
  OfficeDriverPresetEditPanel* GetEditPanel() const { return m_edit; }
  bool IsShowingTiles() const;

 private:
  OfficeDriverTopHeaderPanel* m_header = nullptr;
  OfficeDriverPresetTilesPanel* m_tiles = nullptr;
  OfficeDriverPresetSelectionPropertyPanel* m_copies = nullptr;
  OfficeDriverPresetEditPanel* m_edit = nullptr;
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  // A plain connection, unlike the header's scoped one: destroying it leaves the slot attached, so
  // ending it early takes an explicit disconnect().
  boost::signals2::connection m_headerConnection;
  // Kept as a vector, so the order of insertion is preserved, and finding a number by its title,
  // or a title by its number, is a linear search.
  std::vector<std::pair<int32_t, String>> m_groupTitles;
};
