// The office view's top panel: the navigation column at the left, one page
// at a time at the right, and the place where the pages' command codes end.
#pragma once

#include <memory>

#include <boost/signals2/connection.hpp>
#include <wx/panel.h>

#include "quillset/officeview/ui/OfficeNavigationPanel.h"

class OfficeDriverPreferenceModel;
class OfficeDriverPreferencePanel;
class OfficeDriverPresetsModel;
class OfficeDriverPresetSelectionPanel;
class OfficeDriverToolsAppsResourcesPanel;
class OfficeDriverUserOEMAuthPanel;

// Command codes the office pages queue as a button event's value.
enum OfficeCommand : int {
  kOfficeEditPreset = 4899,
  kOfficePresetCreated = 4900,
  kOfficePresetsChanged = 4901,
  kOfficePresetReplaced = 4902,
  kOfficePresetsManaged = 4903,
  kOfficeSettingsDiffer = 4904,
  kOfficeSettingsMatch = 4905,
  kOfficeSettingsReverted = 4906,
};

// Queues the code on the window's handler; it travels up to the driver panel.
void QueueOfficeCommand(wxWindow* window, int code);

class OfficeDriverPanel : public wxPanel {
 public:
  OfficeDriverPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                    const wxString& name);
  ~OfficeDriverPanel() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

  void ShowView(OfficePresetViews view);
  // Before OK or Print: false keeps the window open (the save prompt of the
  // printing-preferences dialog ran).
  bool CanApplySettings(bool printingPreferences);

  const std::shared_ptr<OfficeDriverPresetsModel>& GetModel() const { return m_model; }
  OfficeDriverNavigationPanel* GetNavigationPanel() const { return m_navigation; }
  // The page of a view; none for a number outside 0-5.
  wxWindow* GetPage(int view) const;
  OfficeDriverPresetSelectionPanel* GetPresetSelection() const { return m_presetSelection; }
  OfficeDriverUserOEMAuthPanel* GetAuthentication() const { return m_authentication; }
  OfficeDriverToolsAppsResourcesPanel* GetTools() const { return m_tools; }
  OfficeDriverPreferencePanel* GetPreferences() const { return m_preferences; }

 private:
  void OnCommand(wxCommandEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  OfficeDriverNavigationPanel* m_navigation = nullptr;
  OfficeDriverPresetSelectionPanel* m_presetSelection = nullptr;
  std::shared_ptr<OfficeDriverPreferenceModel> m_preferenceModel;
  OfficeDriverPreferencePanel* m_preferences = nullptr;
  wxWindow* m_about = nullptr;
  OfficeDriverUserOEMAuthPanel* m_authentication = nullptr;
  OfficeDriverToolsAppsResourcesPanel* m_tools = nullptr;
  boost::signals2::connection m_viewConnection;
};
