// The "Customize Quick Access" dialog of the Basic tab: the offered shortcuts
// not in use on the left, grouped under the main window's panels; the chosen
// ones on the right in their order; Add, Remove, Move Up, Move Down,
// Defaults, OK and Cancel.
#pragma once

#include <memory>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/mainwindow/QuickAccess.h"

class CNVerticalHeaderCtrl;
class wxButton;
class wxListBox;

enum : int { kIdQuickAccessDefaults = 4000 };

class QVDlgBasicView : public QVDlgContainer {
 public:
  QVDlgBasicView(int session, wxWindow* parent);
  ~QVDlgBasicView() override;

  std::vector<StringPair> GetShortcutPanels() const;
  // Stores the current list when it differs from the stored one.
  bool SaveShortcuts();
  void FillLists(const std::vector<String>& ids);
  void UpdateButtons();
  void AddToAvailable(const String& id);
  bool OnButton(int id);

  CNVerticalHeaderCtrl* GetAvailableList() const { return m_available; }
  wxListBox* GetCurrentList() const { return m_current; }
  const std::vector<String>& GetCurrentIds() const { return m_currentIds; }
  const qvjob::ShortcutCatalogue& GetCatalogue() const { return *m_catalogue; }
  int GetAddId() const { return m_addId; }
  int GetRemoveId() const { return m_removeId; }
  int GetUpId() const { return m_upId; }
  int GetDownId() const { return m_downId; }
  // The stored list, or the defaults while it is empty.
  std::vector<String> StoredOrDefaults() const;

 private:
  void CreateControls();
  void AddPanelGroups();
  void MoveSelection(int position);
  void EnableButton(int id, bool enable);
  void OnCommand(wxCommandEvent& event) override;
  void OnListSelection(wxCommandEvent& event);
  std::vector<String> DefaultList() const;

  int m_addId = 0;
  int m_removeId = 0;
  int m_upId = 0;
  int m_downId = 0;
  CNVerticalHeaderCtrl* m_available = nullptr;
  wxListBox* m_current = nullptr;
  std::vector<String> m_currentIds;
  std::unique_ptr<ZQControlInfo> m_noModel;
  std::unique_ptr<qvjob::ShortcutCatalogue> m_catalogue;
};
