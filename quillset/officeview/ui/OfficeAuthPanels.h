// The office view's tab-like navigation bar and the user-authentication
// view: who prints (Windows login, typed credentials or guest), the
// accounting and job-tracking fields, and the container that switches
// between the two pages and stores them before the view is left.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/DriverUIControls.h"

// Declares the windows in which a user chooses a login and fills in job data: a radio button with
// a page id and three state colours, a bar that lists such buttons, two pages, and a panel that
// holds both pages and a bar. Each class keeps a shared_ptr to the presets model, so the model
// lives at least as long as the windows using it. Child controls are plain pointers that start out
// null; wxWidgets destroys child windows with their parent, so these pointers do not own anything.
// The pages and their container have separate load and store calls, and a store call reports its
// outcome as a bool.
class DriverUICustomCheckBox;
class wxButton;
class wxTextCtrl;

// A radio button drawn as its label over a coloured bar.
class OfficeDriverNavButton : public OfficeRadioControl {
 public:
  OfficeDriverNavButton(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                        const wxString& label, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
  ~OfficeDriverNavButton() override;
  void SetPageId(int id) { m_pageId = id; }
  int GetPageId() const { return m_pageId; }
  // The three colour setters only store the value and do not call Refresh, so a button already on
  // screen keeps its old bar until something repaints it.
  void SetNormalColour(const wxColour& c) { m_normal = c; }
  void SetSelectedColour(const wxColour& c) { m_selected = c; }
  void SetHoverColour(const wxColour& c) { m_hover = c; }
  // The bar's colour for the present state; `hovered` is whether the
  // pointer is over the button.
  const wxColour& BarColour(bool hovered) const;

 protected:
  // wxWidgets calls this when a sizer asks for the button's size and caches the answer, so a
  // change that affects the size needs InvalidateBestSize before the next layout.
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxColour m_selected{0, 0, 0};
  wxColour m_normal{192, 192, 192};
  wxColour m_hover{216, 216, 216};
  // Both fonts are default-constructed, which in wxWidgets means invalid, so they have to be
  // assigned before text is measured or drawn with them.
  wxFont m_normalFont;
  wxFont m_selectedFont;
  // Stays -1 until SetPageId is called, so a page numbered -1 could not be told apart from a
  // button that has no page yet.
  int m_pageId = -1;
};

class OfficeDriverNavBar : public wxPanel {
 public:
  OfficeDriverNavBar(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverNavBar() override;
  // Stores the number without touching m_row, so buttons that are already laid out do not move
  // because of this call.
  void SetSpacing(int pixels) { m_spacing = pixels; }
  void SetNormalColour(const wxColour& c);
  void SetSelectedColour(const wxColour& c);
  void SetHoverColour(const wxColour& c);
  OfficeDriverNavButton* AddButton(const wxString& label, int pageId);
  // This is the bar's own vector, not a copy: iterators into it may become invalid once another
  // button is added.
  const std::vector<OfficeDriverNavButton*>& GetButtons() const { return m_buttons; }

 private:
  void OnButtonSelected(wxCommandEvent& event);
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxBoxSizer* m_row = nullptr;
  std::vector<OfficeDriverNavButton*> m_buttons;
  int m_spacing = 1;
  // The same three defaults as in OfficeDriverNavButton. Change both places together, or a bar and
  // a button that were given no colours start out different.
  wxColour m_selected{0, 0, 0};
  wxColour m_normal{192, 192, 192};
  wxColour m_hover{216, 216, 216};
};

// The texts the Authenticate button shows for a validation's result.
namespace officeui {
// Takes plain values and neither a window nor the model, so the wording can be checked without
// building a panel.
String AuthenticationMessage(bool guest, bool validated, int32_t level);
// "<limit> chars allowed." or, for the numeric filter, "<limit> numeric
// allowed."
String MakeLimitHint(uint32_t limit, long filterStyle);
}  // namespace officeui

class OfficeDriverUserAuthPanel : public wxPanel {
 public:
  OfficeDriverUserAuthPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, bool showHeader,
                            wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverUserAuthPanel() override;
  // Hides wxPanel::Create. Because of the added showHeader, a call with wxPanel's own argument
  // list does not compile on this type.
  bool Create(wxWindow* parent, bool showHeader, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
  void LoadState();
  bool StoreCredentials();

  // The getters return the pointers as stored, null for as long as a control has not been created,
  // so test the result before using it.
  DriverUICustomCheckBox* GetWindowsBox() const { return m_windows; }
  DriverUICustomCheckBox* GetGuestBox() const { return m_guest; }
  DriverUICustomCheckBox* GetExternalBox() const { return m_external; }
  wxTextCtrl* GetUserField() const { return m_user; }
  wxTextCtrl* GetPasswordField() const { return m_password; }
  wxButton* GetAuthenticateButton() const { return m_authenticate; }
  wxWindow* GetHeader() const { return m_header; }

  // These handlers are public, so code outside the class can run the same step as a click by
  // passing a wxCommandEvent.
  void OnWindowsLogin(wxCommandEvent& event);
  void OnGuest(wxCommandEvent& event);
  void OnExternalAuthOption(wxCommandEvent& event);
  void OnAuthenticate(wxCommandEvent& event);

 private:
  void UpdateButton();
  void Fill(int32_t mode);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  DriverUICustomCheckBox* m_windows = nullptr;
  DriverUICustomCheckBox* m_guest = nullptr;
  DriverUICustomCheckBox* m_external = nullptr;
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_password = nullptr;
  wxButton* m_authenticate = nullptr;
  wxWindow* m_header = nullptr;
  bool m_loaded = false;
};

// A wxScrolledWindow scrolls only after a scroll rate above zero has been set and its virtual size
// exceeds the visible area; without the rate, fields below the edge cannot be reached.
class OfficeDriverOEMAuthPanel : public wxScrolledWindow {
 public:
  OfficeDriverOEMAuthPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverOEMAuthPanel() override;
  // Has the same parameters as the base's Create but is not virtual: a call through a
  // wxScrolledWindow pointer runs the base version and skips this one.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
  void LoadValues();
  bool ValidateAndStore();
  void RestoreJobTrackingValues();
  void ResetJobTrackingDefaults();

  // (key, kind, window) of every field shown, in creation order.
  const std::vector<std::tuple<String, int32_t, wxWindow*>>& GetFieldControls() const { return m_fields; }
  DriverUICustomCheckBox* GetDisplayBox() const { return m_display; }
  DriverUICustomCheckBox* GetShowLastBox() const { return m_showLast; }
  const std::vector<std::pair<String, wxRadioButton*>>& GetAccountRadios() const { return m_radios; }

 private:
  // `shown` is a reference the method may leave untouched, so the caller has to initialise the
  // variable first.
  void CreateAccountingGroups(wxSizer* column, bool& shown);
  bool CreateJobTrackingSection(wxSizer* column);
  void AddTextField(wxWindow* parent, wxSizer* column, const OfficeSettingEntry& field);
  void AddCheckField(wxWindow* parent, wxSizer* column, const OfficeSettingEntry& field);
  void UpdateJobTrackingState();
  void OnDisplayJobTracking(wxCommandEvent& event);
  void SetTrackingValues(const String& showLast, const String& account);
  bool StoreJobTracking();
  bool ValidateAndStoreFields();

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  DriverUICustomCheckBox* m_display = nullptr;
  DriverUICustomCheckBox* m_showLast = nullptr;
  std::vector<std::pair<String, wxRadioButton*>> m_radios;
  // The entries are held by value, so OfficeSettingEntry must be a complete type here and a
  // forward declaration cannot replace the model's include.
  OfficeSettingEntry m_displayField;
  OfficeSettingEntry m_showLastField;
  OfficeSettingEntry m_accountField;
  KeyValuePairList m_accountOptions;
  // The window is stored as its base type; code that reads a field's value must cast it back to
  // the real control, and the int32_t kind travels along to tell which one that is.
  std::vector<std::tuple<String, int32_t, wxWindow*>> m_fields;
  // Text fields whose setting held no value.
  std::vector<String> m_unset;
};

// ValidateAndStore gives one bool for two pages, so a caller cannot tell from the result alone
// which page it came from.
class OfficeDriverUserOEMAuthPanel : public wxPanel {
 public:
  OfficeDriverUserOEMAuthPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverUserOEMAuthPanel() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
  void LoadValues();
  bool ValidateAndStore();

  OfficeDriverUserAuthPanel* GetUserAuthPage() const { return m_user; }
  OfficeDriverOEMAuthPanel* GetAccountingPage() const { return m_accounting; }
  OfficeDriverNavBar* GetNavBar() const { return m_bar; }

 private:
  void OnSwitch(wxCommandEvent& event);
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  OfficeDriverUserAuthPanel* m_user = nullptr;
  OfficeDriverOEMAuthPanel* m_accounting = nullptr;
  OfficeDriverNavBar* m_bar = nullptr;
};

// The white header strip 40 device-independent pixels high that holds a
// navigation bar; shared by the authentication and tools containers.
OfficeDriverNavBar* AddNavigationHeader(wxWindow* container, wxSizer* main,
                                        const std::shared_ptr<OfficeDriverPresetsModel>& model);
// A page's white title bar with the separator under it.
wxWindow* AddPageHeader(wxWindow* page, wxSizer* main, const wxString& title, bool withLine = true);
