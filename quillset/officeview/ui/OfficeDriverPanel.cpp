/*
 * Builds the window that holds five pages in one sizer and shows one of them at a time. The
 * navigation column's signal leads to ShowView, which swaps the pages and records the view's
 * number in the presets model, and Create reads that number back to choose the first view. Pages
 * and dialogs answer with command codes queued as button events, which OnCommand turns into calls
 * on the navigation column or the preset page. CanApplySettings is asked before settings are
 * applied and may run the save prompt first.
 */
#include "quillset/officeview/ui/OfficeDriverPanel.h"

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeAboutPanel.h"
#include "quillset/officeview/ui/OfficeAuthPanels.h"
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include "quillset/officeview/ui/OfficePresetDialogs.h"
#include "quillset/officeview/ui/OfficePresetSelection.h"

namespace {
const long kDriverPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
}  // namespace

// The code travels in the event's integer with id 0. Queuing lets the sender's own handler finish
// before the panel reacts, and button events climb through the parents, so a page needs no pointer
// to the driver panel. QueueEvent takes ownership of a heap event, hence the clone of the local
// one.
void QueueOfficeCommand(wxWindow* window, int code) {
  if (!window) return;
  wxCommandEvent event(wxEVT_BUTTON, 0);
  event.SetInt(code);
  event.SetEventObject(window);
  window->GetEventHandler()->QueueEvent(event.Clone());
}

// ---- the driver panel ---------------------------------------------------------------

OfficeDriverPanel::OfficeDriverPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

// The child windows are destroyed later, by the wxPanel base, when this object's members are
// already gone. The slot captures this, so it is disconnected first.
OfficeDriverPanel::~OfficeDriverPanel() {
  if (m_viewConnection.connected()) m_viewConnection.disconnect();
  m_preferenceModel.reset();
  m_model.reset();
}

bool OfficeDriverPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  // Bound for any id, so plain button clicks that climb up from the pages arrive here as well;
  // OnCommand sorts them by the event's integer.
  Bind(wxEVT_BUTTON, &OfficeDriverPanel::OnCommand, this);
  m_model = OfficeDriverPresetsModel::Create();
  auto* main = new wxBoxSizer(wxHORIZONTAL);
  m_navigation = new OfficeDriverNavigationPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(50), -1),
                                                 kDriverPanelStyle, "OfficeDriverNavigationPanel");
  m_viewConnection = m_navigation->GetViewSignal().connect([this](OfficePresetViews view) { ShowView(view); });
  main->Add(m_navigation, 0, wxEXPAND);
  auto* content = new wxBoxSizer(wxVERTICAL);
  m_presetSelection = new OfficeDriverPresetSelectionPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                           kDriverPanelStyle, "OfficeDriverPresetSelectionPanel");
  content->Add(m_presetSelection, 1, wxEXPAND);
  m_preferenceModel = std::make_shared<OfficeDriverPreferenceModel>(nullptr);
  m_preferences = new OfficeDriverPreferencePanel(this, m_preferenceModel, wxID_ANY, true, wxDefaultPosition,
                                                  wxDefaultSize, kDriverPanelStyle, "OfficeDriverPreferencePanel");
  content->Add(m_preferences, 1, wxEXPAND);
  // A sizer gives no room to hidden windows, so the one visible page fills the whole column
  // although all five are added with proportion 1.
  m_preferences->Hide();
  m_about = new OfficeDriverAboutPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize, kDriverPanelStyle,
                                       "OfficeDriverAboutPanel");
  content->Add(m_about, 1, wxEXPAND);
  m_about->Hide();
  m_authentication = new OfficeDriverUserOEMAuthPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                      kDriverPanelStyle, "OfficeDriverUserOEMAuthPanel");
  content->Add(m_authentication, 1, wxEXPAND);
  m_authentication->Hide();
  m_tools = new OfficeDriverToolsAppsResourcesPanel(this, m_model, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                    kDriverPanelStyle, "OfficeDriverToolsAppsResourcesPanel");
  content->Add(m_tools, 1, wxEXPAND);
  m_tools->Hide();
  // The margin of one DIP round the content keeps the pages off the frame that OnEraseBackground
  // draws along the panel's edge.
  main->Add(content, 1, wxEXPAND | wxALL, FromDIP(1));
  SetSizer(main);

  // The stored tab is a decimal text: "3" opens the about page, while an empty or non-numeric text
  // falls back to 0, the presets. A number without a page, such as 9, hides nothing, so the preset
  // page, the only one not hidden above, stays visible.
  long view = 0;
  const String stored = m_model->GetSelectedTab();
  if (stored.empty() || !wxString(stored).ToLong(&view)) view = 0;
  ShowView(static_cast<OfficePresetViews>(view));
  // Checks the matching button and emits the view, so ShowView runs a second time through the slot
  // connected above.
  m_navigation->SelectView(static_cast<int>(view));
  Bind(wxEVT_ERASE_BACKGROUND, &OfficeDriverPanel::OnEraseBackground, this);
  return true;
}

// Two views share the preset selection page; ShowView tells that page which of its two sides to
// show.
wxWindow* OfficeDriverPanel::GetPage(int view) const {
  switch (view) {
    case kViewPresets: case kViewPresetSettings: return m_presetSelection;
    case kViewUserAuthentication: return m_authentication;
    case kViewAbout: return m_about;
    case kViewPreferences: return m_preferences;
    case kViewTools: return m_tools;
    default: return nullptr;
  }
}

void OfficeDriverPanel::ShowView(OfficePresetViews view) {
  // An accounting value refused: the authentication view stays.
  if (m_authentication->IsShown() && !m_authentication->ValidateAndStore()) {
    // The clicked button is already checked, so the mark is moved back. CheckView emits nothing,
    // whereas SelectView would enter this method again and repeat the validation.
    m_navigation->CheckView(kViewUserAuthentication);
    return;
  }
  wxWindow* shown = GetPage(view);
  // The page is brought up to date while it may still be hidden, before it is shown below.
  if (view == kViewUserAuthentication) m_authentication->LoadValues();
  if (view == kViewPresets) m_presetSelection->ShowPresets();
  if (view == kViewPresetSettings) m_presetSelection->ShowPresetSettings();
  if (shown) {
    for (wxWindow* page : std::initializer_list<wxWindow*>{m_presetSelection, m_preferences, m_about, m_authentication, m_tools})
      if (page != shown) page->Hide();
    shown->Show();
  }
  m_model->SetSelectedTab(wxString::Format("%d", static_cast<int>(view)));
  // Needed after each swap, since the sizer hands out room by which pages are shown at that
  // moment.
  Layout();
  Refresh(true);
}

void OfficeDriverPanel::OnCommand(wxCommandEvent& event) {
  switch (event.GetInt()) {
    case kOfficeEditPreset:
      // Going through SelectView moves the checked button and the page together; ShowView alone
      // would leave the old button checked.
      m_navigation->SelectView(kViewPresetSettings);
      break;
    case kOfficePresetCreated:
    case kOfficePresetsChanged:
    case kOfficePresetReplaced:
    case kOfficePresetsManaged:
      m_presetSelection->OnPresetsChanged();
      break;
    case kOfficeSettingsDiffer:
      m_presetSelection->UpdateChangeState(true, true);
      break;
    case kOfficeSettingsMatch:
      m_presetSelection->UpdateChangeState(false, false);
      break;
    case kOfficeSettingsReverted:
      m_presetSelection->OnSettingsReverted();
      break;
    default:
      break;
  }
}

bool OfficeDriverPanel::CanApplySettings(bool printingPreferences) {
  if (printingPreferences && m_model->HasUnsavedChanges()) {
    const int answer = qvos::ShowPrompt(
        Translate(L"The changes will be retained only when they are saved as a preset. Would you like to save the "
                  L"preset?"),
        L"Tolva Brisk Driver", wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer == wxYES) {
      OfficeDriverCreatePresetDlg dialog(this, m_model, m_model->GetCurrentPresetName());
      const int result = dialog.ShowModal();
      // The dialog ends with a command code as its result, for example 4900 after a new preset, so
      // the result can be queued unchanged and reaches OnCommand.
      if (result != wxID_CANCEL) QueueOfficeCommand(this, result);
    } else {
      m_model->ReapplyCurrentPreset();
      QueueOfficeCommand(this, kOfficeSettingsReverted);
      if (m_authentication) m_authentication->LoadValues();
    }
    return false;
  }
  // The authentication page is validated here only while it is shown, because ShowView has already
  // validated and stored it when the user left it.
  m_presetSelection->ApplyCopies();
  if (m_authentication->IsShown()) return m_authentication->ValidateAndStore();
  return true;
}

// The event is not skipped, so this handler does the whole erasing. The brush has the background
// colour, so the rectangle changes only the outermost pixels, to grey.
void OfficeDriverPanel::OnEraseBackground(wxEraseEvent& event) {
  wxDC* dc = event.GetDC();
  if (!dc) return;
  const wxBrush brush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID);
  dc->SetBackground(brush);
  dc->Clear();
  dc->SetBrush(brush);
  dc->SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
  dc->DrawRectangle(wxPoint(0, 0), dc->GetSize());
}
