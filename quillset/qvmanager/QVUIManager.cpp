/*
 * Derives a host kind from the host mode at construction and uses it to choose between two kinds
 * of main window. Kind kHostDorAZ works on a bare frame, the other kinds on a dialog that supplies
 * its own frame, and GetMainUI hides that difference from the opening, event and destroying code.
 * Every window comes from the registered factory, so it has to be set before OpenMainUI or a
 * summary call can produce anything. Summary panels are built, filled and returned without being
 * remembered here.
 */
#include "quillset/qvmanager/QVUIManager.h"

#include <wx/debug.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/QVSummaryData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace {

// The static is local to the function, so it is constructed on first use and a registration made
// during another file's static initialisation still finds it ready.
qv::Seam<QVMainUIFactory*>& MainUIFactorySlot() {
  static qv::Seam<QVMainUIFactory*> factory;
  return factory;
}

// The kinds kHostOPD, kHostOPD2 and kHostOPDOther have no case of their own and share the default
// name, so a name cannot be turned back into a kind.
const wchar_t* HostKindName(int32_t kind) {
  switch (kind) {
    case kHostDriver:
      return L"Driver";
    case kHostVP:
      return L"VP";
    case kHostDW:
      return L"DW";
    case kHostDorAZ:
      return L"DorAZ";
    case kHostProfiler:
      return L"Profiler";
    case kHostServerPreset:
      return L"ServerPreset";
    case kHostVKR:
      return L"VKR";
    case kHostServerPresetExplicit:
      return L"ServerPresetExplicit";
    default:
      return L"OPD";
  }
}

}  // namespace

// These destructors are virtual because DestroyMainUI deletes the windows through the interface
// pointers.
QVMainFrame::~QVMainFrame() = default;
QVMainDialog::~QVMainDialog() = default;
QVMainUIFactory::~QVMainUIFactory() = default;

void SetMainUIFactory(QVMainUIFactory* factory) { MainUIFactorySlot().Set(factory); }
QVMainUIFactory* GetMainUIFactory() { return MainUIFactorySlot().Get(); }

// Host modes and kinds are separate numberings and must not be mixed: mode 9 gives kind 11, while
// mode 11 has no case and gives kind 9. The variant is written for mode 10 alone and otherwise
// left as it was, so the caller sets its starting value.
int32_t KindFromHostMode(bool* variant, uint32_t hostMode) {
  switch (hostMode) {
    case 1:
      return kHostOPD;
    case 2:
      return kHostOPD2;
    case 3:
      return kHostDriver;
    case 4:
      return kHostDW;
    case 5:
      return kHostVP;
    case 6:
      return kHostDorAZ;
    case 7:
      return kHostProfiler;
    case 8:
      return kHostServerPreset;
    case 9:
      return kHostServerPresetExplicit;
    case 10:
      if (variant) *variant = true;
      return kHostVP;
    case 12:
      return kHostVKR;
    default:
      return kHostOPDOther;
  }
}

QVUIManager::QVUIManager(const uint32_t* hostMode) : m_iKind(kHostOPDOther) {
  // This runs in the body, after the member initialisers. In the initialiser list the flag would
  // be set too early, because m_bVPVariant is declared after m_iKind and its own initialiser would
  // put it back to false. A null host mode reads as 0, which gives kHostOPDOther.
  m_iKind = KindFromHostMode(&m_bVPVariant, hostMode ? *hostMode : 0);
}

QVUIManager::~QVUIManager() = default;

QVMainFrame* QVUIManager::GetMainUI() const {
  if (m_iKind == kHostDorAZ) return m_pQVFrameBase;
  if (m_pQVFrameBase)
    wxOnAssert("QVUIManager", 0, "QVUIManager::GetMainUI", "m_pQVFrameBase == 0", static_cast<const char*>(nullptr));
  return m_pDialogBox ? m_pDialogBox->GetFrame() : nullptr;
}

void QVUIManager::CreateMainUI(int session, const char* title, wxWindow* parent) {
  // A null parent keeps the one from an earlier call, and the parent is stored even when no
  // factory is registered.
  if (parent) m_pParentWindow = parent;
  QVMainUIFactory* factory = GetMainUIFactory();
  if (!factory) return;
  QVMainFrame* frame = nullptr;
  if (m_iKind == kHostDorAZ) {
    m_pQVFrameBase = factory->NewFrame(session, m_pParentWindow, IsBriskUIScope());
    frame = m_pQVFrameBase;
  } else {
    m_pDialogBox = factory->NewDialogBox(session, m_pParentWindow);
    frame = m_pDialogBox ? m_pDialogBox->GetFrame() : nullptr;
  }
  factory->AttachTracker(frame, m_pParentWindow);
  // Only the dialog gets a title, since the embedded frame has no title call. Under the Brisk
  // scope the caller's title is ignored.
  if (m_iKind != kHostDorAZ && m_pDialogBox)
    m_pDialogBox->SetTitle(IsBriskUIScope() ? String(L"Tolva Brisk Driver")
                                            : String::FromUtf8(title ? std::string(title) : std::string()));
}

int QVUIManager::OpenMainUI(int session, const char* title, wxWindow* parent, void* startValue, bool createOnly) {
  CreateMainUI(session, title, parent);
  QVMainFrame* frame = GetMainUI();
  // Without a window nothing can be shown: a failure for the modal opening.
  if (!frame) return 0;
  // The unit names are set up before either branch, so the mixed-media window of a create-only
  // call has them too.
  frame->InitUnitNames(startValue);
  // Create-only stops before the kind entries and the layout. Its 0 equals the result for a
  // missing window, so a caller that needs to tell them apart has to ask GetMainUI.
  if (createOnly) {
    frame->CreateMixedMediaWindow(m_pParentWindow);
    return 0;
  }
  frame->AddKindEntries(&m_iKind);
  if (m_iKind == kHostDorAZ) return frame->BuildLayout(&m_iKind);
  return m_pDialogBox ? m_pDialogBox->ShowSettings(&m_iKind) : 0;
}

void QVUIManager::DestroyMainUI() {
  if (!GetMainUI()) return;
  if (m_pQVFrameBase) {
    delete m_pQVFrameBase;
    // Clearing the pointers makes GetMainUI answer none, so a repeated call returns early and a
    // new window can be created afterwards.
    m_pQVFrameBase = nullptr;
  }
  if (m_pDialogBox) {
    delete m_pDialogBox;
    m_pDialogBox = nullptr;
  }
}

void QVUIManager::PostMainUIEvent() {
  if (m_iKind != kHostDorAZ && m_pDialogBox && GetMainUI()) m_pDialogBox->ProcessMainUIEvent(kMainUIEventId);
}

// kHostOPDOther is not an editor kind, although its prefix is the same "OPD".
bool QVUIManager::IsEditorHostKind() const {
  return m_iKind == kHostOPD || m_iKind == kHostOPD2 || m_iKind == kHostVKR;
}

String& QVUIManager::GetKindPrefixedName(String& out, const String& name) const {
  // For example, kind kHostVP with the name "Main" gives "VP_Main", and kHostOPD2 with the same
  // name gives "OPD_Main".
  out = String(HostKindName(m_iKind)) + L"_" + name;
  return out;
}

void QVUIManager::SetHostDialogName(const String& name) {
  m_strHostDialog.clear();
  if (!name.empty()) m_strHostDialog = name;
}

// ---- summary panels -------------------------------------------------------------------

QVSummaryPanel* QVUIManager::CreateSummaryUI(int session, wxWindow* parent, const QVSummarySource& source,
                                             const ZQControlInfo& model, const QVUIConfig& config,
                                             const KeyValuePairList& keys, const KeyValuePairList& values) const {
  QVMainUIFactory* factory = GetMainUIFactory();
  QVSummaryPanel* panel = factory ? factory->NewSummaryPanel(session, parent) : nullptr;
  if (panel) FillSummaryFromSession(*panel, source, model, config, keys, values);
  return panel;
}

QVSummaryPanel* QVUIManager::CreateSummaryUIFromArray(int session, wxWindow* parent, const KeyValueArray* array,
                                                      const QVUIConfig& config) const {
  // The array is tested before the factory is asked, so bad input never leaves a panel that nobody
  // owns.
  if (!array || !array->pairs || array->count == 0) return nullptr;
  QVMainUIFactory* factory = GetMainUIFactory();
  QVSummaryPanel* panel = factory ? factory->NewSummaryPanel(session, parent) : nullptr;
  if (!panel) return nullptr;
  KeyValuePairList list;
  SummaryArrayToList(array, list, false);
  FillSummaryFromList(*panel, list, config.m_summaryGroupHeaderWidth);
  return panel;
}

bool QVUIManager::UpdateSummaryUI(QVSummaryPanel* panel, const KeyValueArray* array) {
  if (!panel || !array) return false;
  KeyValuePairList list;
  // The panel decides the form of the keys in the list, because its rows are looked up by the same
  // form.
  SummaryArrayToList(array, list, panel->UsesSettingKeys());
  for (const StringPair& p : list) panel->UpdateSettingRows(p);
  // True means that a panel and an array were given, not that a row changed.
  return true;
}
