// The main window's tab container: a plain object that makes one tab page per
// panel group of the job's settings model (the page class chosen by the
// group's kind), keeps them in tab order with the page shown, and passes the
// window's requests on to the pages that are built. The pages are child
// windows of the main window; the container only points to them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"

class QVGroupPanel;
class QVUIBase;
class QVUISession;
class ZQControlInfo;
class wxArrayString;
class wxWindow;

// Makes the page of a page class: (session, parent, panel id and title).
using QVPageMaker = std::function<QVGroupPanel*(int, wxWindow*, const StringPair&)>;
// Installs the maker of a page class; returns the previous one. A class
// without a maker, or a maker that makes nothing, gets a plain page.
QVPageMaker SetPageMaker(qvmain::PageClass pageClass, QVPageMaker maker);

class QVGroupContainer {
 public:
  explicit QVGroupContainer(int session);
  virtual ~QVGroupContainer();
  QVGroupContainer(const QVGroupContainer&) = delete;
  QVGroupContainer& operator=(const QVGroupContainer&) = delete;

  // The model's panel groups that get a page, in order; builds the first
  // page's controls (every page's when that is the summary page).
  void CreatePages(wxWindow* parent, int32_t hostKind);
  virtual QVGroupPanel* CreatePanel(wxWindow* parent, const StringPair& panel);
  const std::vector<QVGroupPanel*>& Pages() const { return m_pages; }
  QVGroupPanel* GetPage(int index) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // The page CreatePages chose to show first (may lie past the last page).
  int GetInitialIndex() const { return m_initial; }

  // Puts `page` in the index's place; returns the page it replaced (none
  // for an index past the last page, `page` then unused).
  QVGroupPanel* ReplacePage(int index, QVGroupPanel* page);
  void BuildAllGroups();
  void BuildMediaGroup();
  // Hides the old page and shows the new one (building it on first show);
  // the previous index. The current index changes nothing.
  int SetCurrentPage(int index);
  QVGroupPanel* GetCurrentPage() const { return GetPage(m_current); }
  int GetCurrentIndex() const { return m_current; }
  String GetCurrentPageTitle() const;
  // The first page of that id or holding a sub-group of it; -1 for none.
  int FindPageIndex(const String& id) const;
  int PageIndexOfWindow(wxWindow* window) const;
  void GetPageIdsAndTitles(std::vector<StringPair>& out) const;
  // The key's control on the page of its group, when that page is built.
  QVUIBase* FindControlForKey(const String& key) const;
  // The control's label, else the session's display name of the key.
  int32_t GetKeyLabel(const String& key, String& out) const;
  // The value as the key's control (or, without one, the model) shows it;
  // 0, or 0x80000000 when nothing could convert it.
  virtual int32_t ValueToDisplay(const String& key, const String& value, String& out, int job);

  // ---- requests passed on to the built pages ----
  void OnKeyShownChanged(const String& key, bool shown);
  void OnKeyLockedChanged(const String& key, bool locked);
  void UpdateKeyInOtherPages(const String& key, QVUIBase* source, int skip);
  // Each built page's own control of the key shows its value alone
  // (QVGroupPanel::ShowWrittenValue).
  void ShowWrittenValue(const String& key, QVUIBase* source);
  void UpdateControlForKey(const String& key);
  void EnableKeyControls(const String& key, bool enable);
  void SetKeyItems(const String& key, const wxArrayString& texts);
  // After a preset was applied: every built page's groups.
  void NotifyPresetApplied();
  // Every built page's controls read their values and states again.
  void RefreshAllPages();
  void RefreshAllPageStates();
  // Lock All or Show All (their command ids and new state) to every page's tab
  // header, built or not yet built.
  void SendHeaderCommand(int command, bool state);
  // The first built page whose controls refuse their values goes to
  // `failing`; true when every page passes (`failing` then unchanged).
  bool ValidatePages(QVGroupPanel** failing) const;
  bool ValidatePages2(QVGroupPanel** failing) const;

 private:
  QVUISession* Session() const;
  const ZQControlInfo* Model() const;

  std::vector<QVGroupPanel*> m_pages;
  int m_current = -1;
  int m_initial = 0;
  int m_session;
};

// The Quick Access page: the controls of the user's shortcut list (the
// description's while it is empty), the sub-groups it names, the hint
// balloon and, with a dialog installed, the Customize... button.
class QVQuickAccessPage;
QVGroupPanel* NewQuickAccessPage(int session, wxWindow* parent, const StringPair& panel);
// Shows the Customize Quick Access dialog (session, parent page) modally; its
// result (ID_DIALOG_OK when the list changed). Installed by a windows library above
// this one; none: the page has no Customize... button.
using QVQuickAccessDialogRunner = std::function<int(int, wxWindow*)>;
QVQuickAccessDialogRunner SetQuickAccessDialogRunner(QVQuickAccessDialogRunner runner);
