// The "Manage Local Presets" dialog: the local presets listed with the
// chosen one's details; delete, rename, export and import. And the question
// the import asks for each duplicate.
#pragma once

#include <functional>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"

class CNBitmapExpandButton;
class CNText;
class QVPresetBase;
class wxCheckBox;
class wxListBox;

// "The preset ... already exists." with Yes (wxID_YES), No (wxID_NO), Cancel
// (ID_DIALOG_CANCEL) and "Apply to all duplicates".
class QVDlgPresetsWarning : public CUDialog {
 public:
  QVDlgPresetsWarning(wxWindow* parent, int id, const wxString& title, const wxString& message,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  bool IsApplyToAll() const { return m_applyToAll; }
  wxCheckBox* GetCheckBox() const { return m_check; }

 private:
  bool m_applyToAll = false;
  wxCheckBox* m_check = nullptr;
};

// The file dialogs of export (save) and import; true with the chosen path.
// The default shows the toolkit's file dialog; tests may answer it.
using PresetFileAsker = std::function<bool(wxWindow* parent, bool save, const String& message, String& path)>;
PresetFileAsker SetPresetFileAsker(PresetFileAsker asker);
// The import's question; the default shows QVDlgPresetsWarning. Returns
// wxID_YES, wxID_NO or ID_DIALOG_CANCEL and the box's state.
using DuplicateAsker = std::function<int(wxWindow* parent, const String& name, bool& applyToAll)>;
DuplicateAsker SetDuplicateAsker(DuplicateAsker asker);

class QVDlgPresets : public QVDlgContainer {
 public:
  QVDlgPresets(int session, wxWindow* parent, QVPresetBase* owner, const wxString& title, const String& current);

  bool HavePresetsChanged() const { return m_changed; }
  const String& GetCurrentPresetName() const { return m_current; }
  wxListBox* GetList() const { return m_list; }
  CNText* GetDetails() const { return m_details; }
  bool IsDetailsExpanded() const { return m_expanded; }
  wxWindow* GetDetailsArrow() const;
  int GetDeleteId() const { return m_deleteId; }
  int GetRenameId() const { return m_renameId; }
  int GetImportId() const { return m_importId; }
  int GetExportId() const { return m_exportId; }

  void DeleteSelectedPreset();
  void RenameSelectedPreset();
  void ExportPresets();
  void ImportPresets();
  void ToggleDetails();

 private:
  void CreateControls();
  void FillPresetList(const String& select, bool constructing);
  void ShowPresetDetails(const String& name);
  void UpdateButtons();
  void OnButton(wxCommandEvent& event);

  int m_deleteId = wxID_ANY;
  int m_renameId = wxID_ANY;
  int m_importId = wxID_ANY;
  int m_exportId = wxID_ANY;
  wxListBox* m_list = nullptr;
  CNBitmapExpandButton* m_arrow = nullptr;
  bool m_expanded = true;
  bool m_changed = false;
  CNText* m_details = nullptr;
  QVPresetBase* m_owner;
  String m_current;
};
