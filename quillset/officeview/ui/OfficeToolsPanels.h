// The office view's tools pages: a card per tool with its link button, a
// wrapping grid of cards, and the container that switches between the
// applications and the resources; and the preferences page, which chooses
// the edition the driver opens with next.
#pragma once

#include <functional>
#include <memory>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

class OfficeDriverNavBar;
class QVUISession;
class wxButton;
class wxRadioButton;
class wxStaticText;

typedef ToolsListEntry OfficeToolData;

namespace officeui {
// Opens an absolute http or https address with a host in the default
// browser, through the main window's launcher (an argument vector, no
// shell); false, and nothing opened, for anything else.
bool OpenToolLink(const String& link);
}  // namespace officeui

class OfficeDriverToolsTile : public wxPanel {
 public:
  OfficeDriverToolsTile(wxWindow* parent, const OfficeToolData& tool,
                        std::shared_ptr<OfficeDriverResourceManager> resources, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name);
  ~OfficeDriverToolsTile() override;
  bool Create(wxWindow* parent, const OfficeToolData& tool, std::shared_ptr<OfficeDriverResourceManager> resources,
              wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  wxButton* GetLinkButton() const { return m_link; }
  wxStaticText* GetTitle() const { return m_title; }
  wxStaticText* GetDescription() const { return m_description; }

 private:
  void OnPaint(wxPaintEvent& event);
  wxButton* m_link = nullptr;
  wxStaticText* m_title = nullptr;
  wxStaticText* m_description = nullptr;
  wxSize m_size;
};

class OfficeDriverToolsPanel : public wxScrolledWindow {
 public:
  OfficeDriverToolsPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                         const std::vector<OfficeToolData>& tools, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name);
  ~OfficeDriverToolsPanel() override;
  bool Create(wxWindow* parent, const std::vector<OfficeToolData>& tools, wxWindowID id, const wxPoint& pos,
              const wxSize& size, long style, const wxString& name);
  const std::vector<OfficeDriverToolsTile*>& GetTiles() const { return m_tiles; }

 private:
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  std::vector<OfficeDriverToolsTile*> m_tiles;
};

class OfficeDriverToolsAppsResourcesPanel : public wxPanel {
 public:
  OfficeDriverToolsAppsResourcesPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                      wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                      const wxString& name);
  ~OfficeDriverToolsAppsResourcesPanel() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
  OfficeDriverNavBar* GetNavBar() const { return m_bar; }
  OfficeDriverToolsPanel* GetApplications() const { return m_apps; }
  OfficeDriverToolsPanel* GetResources() const { return m_resources; }

 private:
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  OfficeDriverNavBar* m_bar = nullptr;
  OfficeDriverToolsPanel* m_apps = nullptr;
  OfficeDriverToolsPanel* m_resources = nullptr;
};

// The edition the driver opens with: 1 the simplified view, 0 the full one.
class OfficeDriverPreferenceModel {
 public:
  explicit OfficeDriverPreferenceModel(QVUISession* session);
  virtual ~OfficeDriverPreferenceModel();
  std::shared_ptr<OfficeDriverResourceManager> GetResourceManager() const { return m_resources; }
  bool IsBriskUIScope() const;
  void SetUIScope(int scope);

 private:
  std::shared_ptr<OfficeDriverResourceManager> m_resources;
  QVUISession* m_session = nullptr;
};

class OfficeDriverPreferencePanel : public wxPanel {
 public:
  OfficeDriverPreferencePanel(wxWindow* parent, std::shared_ptr<OfficeDriverPreferenceModel> model, wxWindowID id,
                              bool showHeader, const wxPoint& pos, const wxSize& size, long style,
                              const wxString& name);
  ~OfficeDriverPreferencePanel() override;
  bool Create(wxWindow* parent, wxWindowID id, bool showHeader, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
  wxRadioButton* GetPredefined() const { return m_predefined; }
  wxRadioButton* GetProduction() const { return m_production; }
  wxWindow* GetHeader() const { return m_header; }

 private:
  std::shared_ptr<OfficeDriverPreferenceModel> m_model;
  wxRadioButton* m_predefined = nullptr;
  wxRadioButton* m_production = nullptr;
  wxWindow* m_header = nullptr;
};

namespace officeui {
// Where the chosen scope goes: the host's UI-scope store, which also tells
// the session's host. By default the in-memory scope and the host's
// notification only.
using UIScopeSetter = std::function<void(int scope, QVUISession* session)>;
UIScopeSetter SetUIScopeSetter(UIScopeSetter setter);
// The full window's Preference tab content: the preferences page without
// its header, over a model of the tab's session.
wxWindow* NewPreferenceContent(int session, wxWindow* parent);
}  // namespace officeui
