// The office view's navigation column: one square picture button per view,
// painted by the panel, and the signal that tells the driver panel which view
// the user chose.
#pragma once

#include <map>
#include <vector>
#include <memory>

#include <boost/signals2/signal.hpp>
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/control.h>

#include "framework/String.h"
#include "quillset/officeview/ui/DriverUIControls.h"

class OfficeDriverPresetsModel;

// The six views of the office view.
enum OfficePresetViews : int {
  kViewPresets = 0,
  kViewPresetSettings = 1,
  kViewUserAuthentication = 2,
  kViewAbout = 3,
  kViewPreferences = 4,
  kViewTools = 5,
};

// A square picture button of the navigation column with the behaviour of a
// radio button (one checked in its group, a radio-button event when the user
// checks it). Drawn entirely here: a generic control, since the toolkit's
// native radio button cannot be painted over. It takes the keyboard focus;
// Space and Enter check it.
class OfficeDriverNavigationPanelButton : public OfficeRadioControl {
 public:
  OfficeDriverNavigationPanelButton(wxWindow* parent, wxWindowID id, const wxString& key, const wxPoint& pos,
                                    const wxSize& size, long style, const wxValidator& validator,
                                    const wxString& name);
  ~OfficeDriverNavigationPanelButton() override;

  // The view's key ("presets", ...); not shown.
  const wxString& GetKey() const { return m_key; }
  void SetBitmaps(const wxBitmap& image);
  void SetCheckedBitmap(const wxBitmap& image) { m_checked = image; }
  void SetHoverBitmap(const wxBitmap& image) { m_hover = image; }
  void SetCheckedColour(const wxColour& colour) { m_checkedColour = colour; }
  void SetView(int view) { m_view = view; }
  int GetView() const { return m_view; }
  // The picture the button shows now: checked, under the pointer, or normal.
  const wxBitmap& CurrentBitmap() const;
 protected:
  wxSize DoGetBestSize() const override { return m_side; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxString m_key;
  wxSize m_side;
  wxBitmap m_checked;
  wxBitmap m_normal;
  wxBitmap m_hover;
  wxColour m_checkedColour;
  int m_view = 0;
};

class OfficeDriverNavigationPanel : public wxPanel {
 public:
  typedef boost::signals2::signal<void(OfficePresetViews)> ViewSignal;

  OfficeDriverNavigationPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                              const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverNavigationPanel() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

  ViewSignal& GetViewSignal() { return m_viewSignal; }
  // Focus to the panel; checks the view's button and emits the view.
  void SelectView(int view);
  // Checks the view's button and emits nothing; false without a button.
  bool CheckView(int view);
  OfficeDriverNavigationPanelButton* GetButton(int view) const;
  OfficeDriverNavigationPanelButton* AddButton(int view, const wxString& key, const String& tip,
                                               const String& checkedImage, const String& normalImage, bool first);

 private:
  void OnButton(wxCommandEvent& event);

  ViewSignal m_viewSignal;
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  std::map<int, OfficeDriverNavigationPanelButton*> m_buttons;
};
