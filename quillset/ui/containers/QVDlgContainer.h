// The settings dialog base and the conflict dialog. A settings dialog's
// controls write into the model at once; the dialog remembers the values its
// keys had before their first change, announces the keys on OK and writes
// the values back on Cancel.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "quillset/uibase/controls/UIDlgContainer.h"

class QVUIContainer;
class QVUIBase;
class QVUISession;
class wxListCtrl;

class QVDlgContainer : public UIDlgContainer {
 public:
  QVDlgContainer(int instance, wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  ~QVDlgContainer() override;

  int GetInstance() const { return m_instance; }
  QVUIContainer* GetSettingsContainer() const { return m_settings; }
  // Registers a setting-bound control of this dialog.
  void AddSettingControl(QVUIBase* control);

  void RecordChangedKey(const String& key);
  void SaveInitialValues();
  void MergeInitialValues(const qvui::InitialValueMap& other);
  bool RestoreInitialValues();
  std::vector<String> GetRecordedKeys() const;
  const qvui::InitialValueMap& GetInitialValues() const { return m_initial; }
  void PlaceOnScreen();
  int GetPlacement() const { return m_placement; }

  // One raise of the nesting count per show, one lowering per close.
  int ShowModal() override;
  void EndModal(int code) override;
  bool EndWithButton(int id) override;
  void CreateButtons(wxBoxSizer* sizer, int flags, int border) override;
  void OnCommand(wxCommandEvent& event) override;
  // OK or Cancel: the focused window may take the Escape first.
  bool CanEnd(int id);
  virtual void OnValuesRestored() {}

  // The embedding host of the nesting rule: its parent is disabled while a
  // settings dialog is open. Set by the host's run; none elsewhere.
  static void SetEmbeddingHost(wxWindow* host, wxWindow* parent);

 private:
  int m_instance;
  QVUIContainer* m_settings = nullptr;
  qvui::InitialValueMap m_initial;
  int m_placement = 0;
  bool m_ending = false;
};

class QVDlgConstraint : public QVDlgContainer {
 public:
  // The model's pending conflict.
  QVDlgConstraint(int instance, wxWindow* parent, const wxString& title, const String& pageSizeText, bool applyOnOK,
                  bool hideOK = false);
  // The caller's change and rows (a single change).
  QVDlgConstraint(int instance, wxWindow* parent, const wxString& title, const std::vector<StringPair>& changes,
                  const std::vector<StringPair>& rows);

  // 5100 at once when the resolution was applied without asking; 5101 when
  // that was cancelled at the mixed-media warning.
  int ShowModal() override;
  void GetChosenValues(std::vector<StringPair>& out) const;
  bool ApplyChoices();
  void OnCommand(wxCommandEvent& event) override;
  const qvui::ConflictContent& GetContent() const { return m_content; }
  wxListCtrl* GetList() const { return m_list; }
  bool WasAutoApplied() const { return m_autoApplied; }
  bool WasAutoCancelled() const { return m_autoCancelled; }

 private:
  void Build();
  String ReadPageSizeText() const;
  qvui::ConflictContent m_content;
  bool m_applyOnOK = true;
  bool m_hideOK = false;
  bool m_autoApplied = false;
  bool m_autoCancelled = false;
  wxListCtrl* m_list = nullptr;
};
