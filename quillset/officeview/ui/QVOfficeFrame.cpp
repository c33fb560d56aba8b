#include "quillset/officeview/ui/QVOfficeFrame.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/officeview/ui/OfficePresetSelection.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/session/QVUISession.h"

QVOfficeFrame::QVOfficeFrame(int session, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "QVOfficeFrame"),
      m_session(session) {}

QVOfficeFrame::~QVOfficeFrame() = default;

wxWindow* QVOfficeFrame::GetPromptParent() { return wxGetTopLevelParent(this); }

int QVOfficeFrame::CreateLayout(const int32_t*) {
  QVUIOfficeSession* office = officeview::CurrentOfficeSession();
  QVUISession* session = office ? office->GetSession() : nullptr;
  if (session) session->States().MergeSelectedJobs();
  // The office view's layout, pictures and presets are read each time the
  // content is built, before the panel's model is made; what
  // the preset set holds already stays.
  if (office) office->LoadOfficeConfiguration();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_panel = new OfficeDriverPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                                  "OfficeDriverPanel");
  sizer->Add(m_panel, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
  return kMainUIReady;
}

namespace {

// Stores the edition chosen in this process when the stored one (the
// library's, in the user's data folder) differs: true when it was written.
bool CommitUIScope() {
  const wxString module = GetModuleFolder();
  return !module.empty() && qvfiles::SaveUIScope(module, qvfiles::GetUserDataFolder());
}

}  // namespace

bool QVOfficeFrame::ValidatePages() {
  QVUIOfficeSession* office = officeview::CurrentOfficeSession();
  if (!office || !m_panel) return false;
  QVUISession* session = office->GetSession();
  const bool printingPreferences = session && officeview::Host().IsPrintingPreferences(*session);
  if (!m_panel->CanApplySettings(printingPreferences)) return false;
  // A new edition, or the full one in printing preferences, starts from the
  // job's own settings and empty view texts (in printing preferences the
  // session empties only the first).
  if (CommitUIScope() || (printingPreferences && !IsBriskUIScope())) {
    office->ResetToJobSettings(false);
    for (int index = 0; index < 3; ++index) office->SetUIStateText(index, String());
  }
  return true;
}

void QVOfficeFrame::KeepShownValues() {
  if (m_panel && m_panel->GetPresetSelection()) m_panel->GetPresetSelection()->ApplyCopies();
}

// ---- the factory -----------------------------------------------------------------------

namespace officeui {

namespace {

class OfficeFrameFactory : public QVMainUIFactory {
 public:
  explicit OfficeFrameFactory(QVMainUIFactory* next) : m_next(next) {}
  void SetNext(QVMainUIFactory* next) { m_next = next; }
  QVMainDialog* NewDialogBox(int session, wxWindow* parent) override {
    return m_next ? m_next->NewDialogBox(session, parent) : nullptr;
  }
  QVMainFrame* NewFrame(int session, wxWindow* parent, bool office) override {
    if (office && parent) return new QVOfficeFrame(session, parent);
    return m_next ? m_next->NewFrame(session, parent, office) : nullptr;
  }
  void AttachTracker(QVMainFrame* frame, wxWindow* parent) override {
    if (m_next && !dynamic_cast<QVOfficeFrame*>(frame)) m_next->AttachTracker(frame, parent);
  }
  QVSummaryPanel* NewSummaryPanel(int session, wxWindow* parent) override {
    return m_next ? m_next->NewSummaryPanel(session, parent) : nullptr;
  }

 private:
  QVMainUIFactory* m_next;
};

}  // namespace

void InstallOfficeFrameFactory() {
  static OfficeFrameFactory factory(nullptr);
  QVMainUIFactory* current = GetMainUIFactory();
  if (current == &factory) return;
  factory.SetNext(current);
  SetMainUIFactory(&factory);
}

}  // namespace officeui
