#include "quillset/dllapi1_1/QVMinimalMainUI.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "platform/os/Module.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmAdvancedView.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/bookletmaker/BmPaperDialogsImpl.h"
#include "quillset/ui/jobview/InstallJobView.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include "quillset/officeview/ui/QVOfficeFrame.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/TabPages.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/uibase/controls/Dialog.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace {

const wchar_t kDuplexKey[] = L"*ZQDuplex";
const wchar_t kOneSided[] = L"None";
const wchar_t kTwoSided[] = L"DuplexNoTumble";

const ZQControlInfo* ModelOf(int session) {
  QVUISession* s = GetUISession(session);
  return s ? s->GetControlInfo() : nullptr;
}

// The check box over the session's duplex setting; a change goes to the
// model at once, as the real window's controls do.
class DuplexPanel : public wxPanel {
 public:
  DuplexPanel(wxWindow* parent, int session) : wxPanel(parent, wxID_ANY), m_session(session) {
    m_box = new wxCheckBox(this, wxID_ANY, "Print on both sides");
    String value;
    if (const ZQControlInfo* model = ModelOf(session)) model->GetCurrentValue(kDuplexKey, value);
    m_box->SetValue(!value.empty() && value != kOneSided);
    m_box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      if (QVUISession* s = GetUISession(m_session))
        s->WriteValue(kDuplexKey, event.IsChecked() ? kTwoSided : kOneSided);
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_box, 0, wxALL, FromDIP(12));
    SetSizer(sizer);
  }
  wxCheckBox* Box() const { return m_box; }

 private:
  int m_session;
  wxCheckBox* m_box;
};

class MinimalFrame : public QVMainFrame {
 public:
  explicit MinimalFrame(DuplexPanel* panel) : m_panel(panel) {}
  ~MinimalFrame() override {
    // The embedded page is this object's window; a dialog's page goes with its dialog.
    if (m_ownsPanel && m_panel) m_panel->Destroy();
  }
  bool InitUnitNames(void*) override { return true; }
  void CreateMixedMediaWindow(wxWindow*) override {}
  void AddKindEntries(const int32_t*) override {}
  int BuildLayout(const int32_t*) override {
    if (wxWindow* parent = m_panel->GetParent()) {
      auto* sizer = new wxBoxSizer(wxVERTICAL);
      sizer->Add(m_panel, 1, wxEXPAND);
      parent->SetSizer(sizer);
      parent->Layout();
    }
    return kMainUIReady;
  }
  int Run() override {
    m_panel->Show();
    m_panel->Box()->SetFocus();
    return ID_DIALOG_CANCEL;
  }
  void SetOwnsPanel() { m_ownsPanel = true; }

 private:
  DuplexPanel* m_panel;
  bool m_ownsPanel = false;
};

class MinimalDialog : public QVMainDialog {
 public:
  MinimalDialog(int session, wxWindow* parent)
      : m_dialog(new CUDialog(parent, wxID_ANY, "Job settings", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE)),
        m_panel(new DuplexPanel(m_dialog, session)),
        m_frame(m_panel) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(m_dialog, ID_DIALOG_OK, "OK");
    auto* cancel = new wxButton(m_dialog, ID_DIALOG_CANCEL, "Cancel");
    buttons->Add(ok, 0, wxALL, m_dialog->FromDIP(6));
    buttons->Add(cancel, 0, wxALL, m_dialog->FromDIP(6));
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    m_dialog->SetSizerAndFit(sizer);
    ok->SetDefault();
    m_dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { m_dialog->EndModal(event.GetId()); }, ID_DIALOG_OK,
                   ID_DIALOG_CANCEL);
  }
  ~MinimalDialog() override { m_dialog->Destroy(); }
  QVMainFrame* GetFrame() const override { return const_cast<MinimalFrame*>(&m_frame); }
  void SetTitle(const String& title) override {
    if (!title.empty()) m_dialog->SetTitle(title);
  }
  int ShowSettings(const int32_t*) override {
    m_dialog->Layout();
    m_dialog->PlaceOnScreen();
    return kMainUIReady;
  }
  void ProcessMainUIEvent(int) override {}
  int ShowModal() override {
    m_panel->Box()->SetFocus();
    return m_dialog->ShowModal() == ID_DIALOG_OK ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
  }

 private:
  CUDialog* m_dialog;
  DuplexPanel* m_panel;
  MinimalFrame m_frame;
};

class MinimalFactory : public QVMainUIFactory {
 public:
  QVMainDialog* NewDialogBox(int session, wxWindow* parent) override { return new MinimalDialog(session, parent); }
  QVMainFrame* NewFrame(int session, wxWindow* parent, bool) override {
    if (!parent) return nullptr;
    auto* frame = new MinimalFrame(new DuplexPanel(parent, session));
    frame->SetOwnsPanel();
    return frame;
  }
  void AttachTracker(QVMainFrame*, wxWindow*) override {}
  QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return nullptr; }
};

}  // namespace

void InstallMainUIFactory() {
  static MinimalFactory factory;
  // The custom-size dialog and the catalog picker behind the controls' seams.
  InstallPaperCatalogDialogs();
  // The conflict dialog of the colour-management views, and the colour setup
  // view inside the colour-management dialog.
  InstallColourDialogs();
  SetColourSetupViewMaker(&MakeColorProcessFlowView);
  // The media dialogs behind the mixed-media panel's actions.
  InstallMediaDialogs();
  // The feature groups of the tab pages.
  InstallFeatureGroups();
  // The booklet type and paper-size controls (kinds 57, 59-63).
  InstallBookletControls();
  // The booklet pages' body and cover paper dialogs.
  InstallBmPaperDialogs();
  // The Layout tab's booklet-maker wizard and gang-up dialog, and its
  // booklet and gang-up pages.
  InstallBookletMaker();
  InstallBookletViews();
  // The Customize Quick Access dialog and the automation responder.
  InstallJobView();
  // The main window's preset choice.
  InstallPresetsControl();
  // The Details tab; its colour-expert cells open the colour-mode control's
  // expert editor at their setting.
  InstallDetailsTab();
  QVDetailsControls::SetColourExpertOpener(&OpenColourExpertEditor);
  const char* asked = std::getenv("QV_MAIN_WINDOW");
  const std::string kind = asked ? asked : "";
  if (!qvtoolkit::HasWindows() || kind == "none") {
    SetMainUIFactory(nullptr);
  } else if (kind == "minimal") {
    if (GetMainUIFactory() != &factory) SetMainUIFactory(&factory);
  } else if (!GetMainUIFactory() || GetMainUIFactory() == &factory) {
    static int anchor;
    InstallMainWindowFactory(String(qvos::ModuleFolderOf(&anchor)));
    // The simplified edition's embedded window is the office frame; the
    // full window's Preference tab holds its preferences page.
    officeui::InstallOfficeFrameFactory();
    officeui::SetUIScopeSetter([](int scope, QVUISession* session) { qvfiles::SetUIScope(scope, session); });
    SetPageMaker(qvmain::PageClass::Preference, MakeContentPageMaker(&officeui::NewPreferenceContent));
  }
}
