// One tab page of the main window: the setting-bound controls of its group's
// keys under a painted title strip, each sub-group under its header (as a
// feature group a windows library above makes, a titled box, or plain rows),
// made on first show.
#pragma once

#include <functional>
#include <vector>

#include <wx/bitmap.h>

#include "framework/String.h"
#include "quillset/ui/containers/QVUIContainer.h"

class QVDetailsControls;
class QVGroupPanelHeader;
class QVPanelHeader;
class QVSessionLayoutControls;
class QVUIBase;
class QVUIMixedMedia;
class ZQControlInfo;
class wxBoxSizer;
class wxSizer;
class wxStaticBoxSizer;
class wxWindow;

// The feature group of a sub-pane (by its feature kind, qvmain::FeatureKindOf)
// that a windows library above this one makes, with its controls built; none:
// the sub-pane's keys as plain rows. Returns the previous maker.
using QVFeatureGroupMaker = std::function<QVUIContainer*(int instance, wxWindow* parent, const String& group,
                                                          const String& subGroup, const std::vector<String>& keys)>;
QVFeatureGroupMaker SetFeatureGroupMaker(int featureKind, QVFeatureGroupMaker maker);

// One tab page: the setting-bound controls of its group's keys, made on
// first show. The special pages (Quick Access, summary, Layout and the rest)
// derive from it.
class QVGroupPanel : public QVUIContainer {
 public:
  QVGroupPanel(int instance, wxWindow* parent, const String& group, const String& title);
  const String& GetGroupName() const { return m_group; }
  const String& GetTitle() const { return m_title; }
  bool IsBuilt() const { return m_built; }
  // Makes the controls of the group's shown keys; once.
  void BuildPage();
  // A page built while hidden (the summary builds every page) is fitted to
  // its controls when it is first shown.
  bool Show(bool show = true) override;
  // The key's control, or none (also before the page is built).
  QVUIBase* ControlForKey(const String& key) { return m_built ? FindControlByKey(key) : nullptr; }
  // The VKR host's Lock Tab / Show Tab buttons in the title row.
  void SetTabButtons(bool on) { m_tabButtons = on; }
  // The title row's Reset button (every host but Driver and DorAZ).
  void SetResetButton(bool on) { m_resetButton = on; }
  // Pages that reset nothing answer false.
  virtual bool ShowsResetButton() const { return true; }
  // Whether the job overview shows below the page (not for the pages
  // without settings).
  virtual bool ShowsJobOverview() const { return true; }
  // A Reset or Defaults label: the page's unlocked settings go back to the
  // description's defaults, the jobs take them and the controls show them;
  // true. Any other label: false, nothing changes.
  virtual bool OnReset(const String& label);
  // On OK or Print, once the pages took their values: the workflow page stores the chosen workflow (true); others nothing.
  virtual bool ApplyWorkflowOnPrint() { return false; }
  void UpdateTabButtons(const ZQControlInfo& model);
  // Lock All (kIdLockAll) or Show All (kIdShowAll) reaching the page: a page
  // with the VKR host's tab buttons marks its tab locked or hidden and, once
  // built, relabels the buttons; every other page does nothing.
  void SetTabState(int command, bool state);
  // The page's title strip, once the page is built.
  QVGroupPanelHeader* GetHeader() const { return m_header; }
  // The sub-groups' headers, in order.
  const std::vector<QVPanelHeader*>& GetHeaders() const { return m_headers; }
  // Every sub-group under its header shown (each body as its header leaves
  // it, expanded or collapsed) or hidden with its header.
  void ShowSubGroups(bool show);
  // The page's own group id, or the id of one of its sub-groups.
  bool HasPanelId(const String& id) const;
  // The media page's mixed-media panel once the page is built; none else.
  QVUIMixedMedia* GetMixedMediaPanel() const { return m_mixedMedia; }
  // The feature groups the page holds, in order.
  const std::vector<QVUIContainer*>& GetFeatureGroups() const { return m_featureGroups; }
  // The groups' rules run for their own controls; their enabling rules after the page's.
  void AfterControlEvent(QVUIBase* control, bool byUser) override;
  void EnableControls(bool enable) override;
  // The page's own controls, then each feature group and the mixed-media
  // panel with their own rules.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  // The page's own control of the key (not one of a feature group) shows the
  // model's value again.
  void ShowWrittenValue(const String& key, QVUIBase* except);
  void RefreshAll() override;
  void RefreshAllControls() override;
  void RefreshMediaControls(bool notify) override;
  void OnPresetApplied() override;
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;

  // The sub-groups the page shows under its keys' controls, each with the
  // panel group that holds it.
  struct PageSubGroup {
    String group;
    StringPair subGroup;
  };

 protected:
  // The keys whose controls the page shows above its sub-groups.
  virtual void GetPageKeys(std::vector<String>& keys);
  // Pages with groups of their own make them here, above the rows; and keep
  // the sub-groups they build themselves out of the default building.
  virtual void AddPageGroups(wxSizer* sizer) {}
  virtual void FilterSubGroups(std::vector<StringPair>& subGroups) {}
  // A feature group under its header in `sizer`, known to the page.
  void AddFeatureGroup(QVUIContainer* group, const StringPair& sub, wxSizer* sizer,
                       const String& owner = String());
  // (`owner`: the panel group that holds `sub`; none: the page's own.)
  // The page's own buttons in its title row, before Reset.
  virtual void AddHeaderButtons(QVGroupPanelHeader& header) {}
  // What the page shows between its title row and its keys' controls.
  virtual void AddPageTop(wxBoxSizer& sizer) {}
  // The group's own sub-groups, in the model's order.
  virtual void GetPageSubGroups(std::vector<PageSubGroup>& subGroups);
  // A page that shows its own keys as one feature group makes it here (its
  // controls built); none: the keys as plain rows.
  virtual QVUIContainer* MakePageGroup(const std::vector<String>& keys) { return nullptr; }
  // False for a sub-group whose settings the page shows in its own group.
  virtual bool ShowsSubGroup(const String& subGroup) { return true; }
  // The page's controls and sub-groups are all made.
  virtual void OnPageBuilt() {}

 public:
  // The Layout tab's controls when this page is that tab.
  virtual QVSessionLayoutControls* GetLayoutControls() { return nullptr; }
  // After defaults were applied: the Layout tab forgets its remembered
  // imposition and template names (true); other pages do nothing (false).
  virtual bool ResetImposition() { return false; }
  // The Details tab's controls when this page is that tab.
  virtual QVDetailsControls* GetDetailsControls() const { return nullptr; }
  // A key that changed while a summary cell is edited (the Details tab
  // keeps it for the end of the edit; other pages ignore it).
  virtual void AddPendingKey(const String& key) {}

 protected:

 private:
  // The pad-printing sub-group's keys in their places, its enabling rules
  // set in the model.
  std::vector<String> ArrangePadPrinting(const ZQControlInfo& model, const std::vector<String>& keys);
  void AddDefineCoverButton(const ZQControlInfo& model);
  QVUIBase* MakeControl(wxWindow* parent, const String& key, long style);
  // A titled box of the keys' controls, or none when it holds none.
  wxStaticBoxSizer* AddBox(const String& title, const std::vector<String>& keys, const String& style);
  // The boxes made so far in two balanced columns, into `sizer`.
  void PlaceBoxes(wxSizer* sizer, std::vector<wxStaticBoxSizer*>& boxes);
  // The controls of the keys on `parent`, in `sizer`; how many were made.
  int AddControls(wxWindow* parent, wxSizer* sizer, const std::vector<String>& keys);
  // The feature group that holds the control, or none.
  QVUIContainer* GroupOf(QVUIBase* control) const;
  std::vector<QVPanelHeader*> m_headers;
  std::vector<QVUIContainer*> m_featureGroups;
  QVGroupPanelHeader* m_header = nullptr;
  QVUIMixedMedia* m_mixedMedia = nullptr;
  bool m_tabButtons = false;
  bool m_resetButton = false;
  bool m_fitPending = false;
  String m_group;
  String m_title;
  bool m_built = false;
};

// The picture behind a tab page's title strip.
wxBitmap TabHeaderPicture();
