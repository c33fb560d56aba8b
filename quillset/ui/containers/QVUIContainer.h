// The settings container: the scrolled panel of setting-bound controls of one
// group, tab or dialog. A control's change becomes a write to the job's
// settings model here; the model's refusals become the preferred-printer
// notice or the conflict dialog.
#pragma once

#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "quillset/uibase/controls/UIContainer.h"

class QVSessionFrame;
class QVUIBase;
class QVUISession;
class ZQControlInfo;
class wxSizer;

// How a container's sub-header looks: its title, icon and font, its text
// colour, and the expand button's flag and colour.
struct SubHeaderLook {
  String title;
  bool expand = false;
  wxBitmap icon;
  wxFont font;
  wxColour text;
  wxColour button;
};

// A container's header whose arrow shows whether the container is expanded;
// the main window's panel header is one.
class QVContainerHeader {
 public:
  virtual ~QVContainerHeader() = default;
  virtual void SetHeaderExpanded(bool expanded, const wxColour& colour) = 0;
};

class QVUIContainer : public UIContainer_X {
 public:
  QVUIContainer(int instance, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
  ~QVUIContainer() override;

  int GetInstance() const { return m_instance; }
  QVUISession* GetSession() const;
  const ZQControlInfo* GetModel() const;
  QVSessionFrame* GetFrame() const;
  // The window shows the changed keys that wait now, while a guard of this
  // container's still holds over the refreshes its work raised.
  void ShowWaitingKeys() const;

  // The registered setting-bound controls, in order (a copy).
  std::vector<QVUIBase*> Controls();
  void Register(QVUIBase* control);
  virtual QVUIBase* FindControlByKey(const String& key);
  bool ContainsControl(wxWindow* window);
  // The other container's registered controls in place of this one's.
  void CopyControlsFrom(const QVUIContainer& other);

  // ---- the road of one change ----
  void OnControlChanged(wxWindow* control, bool byUser) override;
  void OnCommand(wxCommandEvent& event) override;
  // An event of a registered control's window (also one outside this
  // container, in a dialog): true when it belonged to one.
  bool RouteControlEvent(wxCommandEvent& event);
  bool CommitControl(QVUIBase* control);
  bool CommitControlById(int windowId);
  bool CommitControlValue(QVUIBase* control, const String& value);
  bool HandleCommitStatus(QVUIBase* control, ZQResult status);
  // The conflict dialog over the model's pending conflict; true on OK.
  virtual bool ResolveConflict(wxWindow* parent, bool checkFlag);
  // The conflict dialog without applying: true with the chosen pairs on OK.
  bool AskConflict(wxWindow* parent, std::vector<StringPair>& chosen, const String& pageSizeText);
  bool AskConflictForJob(wxWindow* parent, int job, std::vector<StringPair>& chosen);
  // Commits the "*ZQPrintSize" control: true when there is none, false when
  // it is updating or pending, else the status handling's answer.
  bool CommitPrintSize();
  // The print size first, then the document size; a refused print size
  // puts the document size back.
  void SyncPageSize();
  // A derived container that takes over the conflicts of the controls
  // whose check-before-conflict flag is set answers true.
  virtual bool HandlesConflictFor(QVUIBase* control) { return false; }
  void SetControlsCheckFlag(bool check);
  // ResolveConflict over the control's parent; the control refreshes its
  // items on OK and reloads otherwise.
  bool ResolveConflictFor(QVUIBase* control, bool checkFlag);
  // Derived containers refresh related controls after a control's event.
  virtual void AfterControlEvent(QVUIBase* control, bool byUser) {}
  virtual void SetIgnoreControlEvents(bool ignore) { m_ignoreControlEvents = ignore; }
  bool IgnoresControlEvents() const { return m_ignoreControlEvents; }

  // ---- refreshing and enabling from the model ----
  virtual void RefreshControlForKey(const String& key, QVUIBase* except);
  bool UpdateControlForKey(const String& key);
  virtual void RefreshAll();
  virtual void RefreshAllControls();
  // Hooks for the groups: a preset was applied to the job, the media
  // controls were refreshed, a key's shown or locked state changed.
  virtual void OnPresetApplied() {}
  virtual void OnMediaRefresh(bool notify) {}
  virtual void OnKeyShownChanged(const String& key, bool shown) {}
  virtual void OnKeyLockedChanged(const String& key, bool locked) {}
  void EnableControls(bool enable) override;
  void EnableControl(QVUIBase* control, bool enable);
  void EnableControlForKey(const String& key, bool enable);
  virtual void CollectKeys(std::vector<String>& keys);
  virtual void CollectAllKeys(std::vector<String>& keys);
  void ApplyDependentSettings(const String& key);
  // Keys this container's work changed past the session's writes: mentioned
  // in its sink (shown again in full), their dependent settings updated, the
  // overview read again and, asked for, the preset choice told.
  void MentionChangedKeys(const std::vector<String>& keys, bool refreshPresets);
  void RefreshListStateForKey(const String& key);
  void SetControlItems(const String& key, const wxArrayString& texts);
  // Each key gets the description's default as its current value.
  void ApplyKeyValues(const std::vector<String>& keys);
  // The display unit of sizes to every margin control.
  virtual void ApplyDisplayUnits();
  bool IsEmpty() const { return m_registered.empty(); }
  bool IsExpanded() const { return m_expanded; }
  // Flips the expanded state; answers the new one.
  virtual bool ToggleExpanded() { return m_expanded = !m_expanded; }
  // The header its parent made for it (none for a top-level container).
  void SetHeader(wxWindow* header) { m_header = header; }
  wxWindow* GetHeader() const { return m_header; }
  // A tab page gives a feature group the header row it made for it.
  virtual void AttachHeaderRow(wxWindow* header) { SetHeader(header); }
  // The key and value that identify a tab page's group; empty here.
  virtual StringPair GetGroupKeyPair() { return StringPair(); }
  // The tab page of a group container; none here.
  virtual wxWindow* GetPage() { return nullptr; }
  // Scrolls the container so that the window is wholly visible.
  void ScrollToShow(wxWindow* window);

  // ---- sub-headers ----
  // The main window's panel header makes a sub-header; it registers the
  // maker. None: no sub-header is made.
  using SubHeaderMaker = std::function<wxWindow*(wxWindow* parent, const SubHeaderLook& look)>;
  static SubHeaderMaker SetSubHeaderMaker(SubHeaderMaker maker);
  // A sub-header of this container in bold 8-point Tahoma, black, with a
  // grey expand button, appended to `sizer` or else the container's own.
  wxWindow* AddSubHeader(const String& title, bool expandFlag, const wxBitmap& icon, wxSizer* sizer);

  // ---- initial values and jobs ----
  void RecordInitialValue(const String& key, qvui::InitialValueMap& map);
  void RecordControlValues(qvui::InitialValueMap& map);
  void RecordInitialValues(const std::vector<String>& keys, qvui::InitialValueMap& map);
  static void CollectRecordedKeys(std::vector<String>& keys, const qvui::InitialValueMap& map);
  static void MergeInitialValues(const qvui::InitialValueMap& other, qvui::InitialValueMap& map);
  void ApplyValuesToJob(int job, const std::vector<StringPair>& pairs);
  bool RestoreInitialValues(const qvui::InitialValueMap& map);
  void WriteInitialValues(const qvui::InitialValueMap& map);
  void ApplyMediaKeysToJobs(std::vector<String>& keys, bool notify);
  virtual void RefreshMediaControls(bool notify);
  // Mark each selected job's media-key marker by whether the key is listed.
  void MarkSPDMediaMapping(const std::vector<String>& keys);
  void MarkEnhancedDV(const std::vector<String>& keys);
  void MarkPadCover(const std::vector<String>& keys);
  void MarkCoverPagePaperCatalog(const std::vector<String>& keys);
  void MarkSlipsheet(const std::vector<String>& keys);

 private:
  void OnSyncPageSize(wxCommandEvent& event);
  // After an accepted conflict of a paper-catalog or size-name control.
  void ReselectCatalogValue(QVUIBase* control);

  int m_instance;
  bool m_ignoreControlEvents = false;
  bool m_expanded = true;
  wxWindow* m_header = nullptr;
  std::vector<QVUIBase*> m_registered;
};

// Lays the outermost container around the window out again: its size one
// pixel less each way and back.
void ForceRelayout(wxWindow* window);
// Both (all three) sizers get the larger minimum width (height).
void EqualizeSizerWidths(wxSizer* a, wxSizer* b);
void EqualizeSizerWidths3(wxSizer* a, wxSizer* b, wxSizer* c);
void EqualizeSizerHeights(wxSizer* a, wxSizer* b);

// The settings dialog that encloses a window, or none.
class QVDlgContainer;
QVDlgContainer* FindEnclosingSettingsDialog(wxWindow* window);
