// The office view's preset dialogs: "Save preset", which saves the changed
// settings as a new custom preset or replaces one, and "Manage presets",
// which orders, deletes, imports and exports presets at once.
#pragma once

#include <functional>
#include <memory>

#include "framework/String.h"
#include "quillset/uibase/controls/Dialog.h"

class OfficeDriverDataViewListCtrl;
class OfficeDriverPresetsModel;
class wxButton;
class wxTextCtrl;

namespace officeui {

// The presets file's open and save dialogs ("*.xml"); a test answers them.
// True with the chosen path; false when the user cancelled.
using PresetsFileAsker = std::function<bool(wxWindow* parent, bool save, const wxString& message, wxString& path)>;
PresetsFileAsker SetPresetsFileAsker(PresetsFileAsker asker);

}  // namespace officeui

// Its buttons are the toolkit's OK (Save) and Cancel.
class OfficeDriverCreatePresetDlg : public CUDialog {
 public:
  static constexpr int kTitleLimit = 31;
  static constexpr int kDescriptionLimit = 255;

  OfficeDriverCreatePresetDlg(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                              const String& presetName);
  ~OfficeDriverCreatePresetDlg() override;

  wxTextCtrl* GetNameField() const { return m_name; }
  wxTextCtrl* GetDescriptionField() const { return m_description; }
  wxButton* GetSaveButton() const { return m_save; }
  wxWindow* GetNotice() const { return m_notice; }

 private:
  void OnNameChanged(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void ShowSavedPresetsGroup(const String& name);
  void Finish(int code);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  String m_presetName;
  wxButton* m_save = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxWindow* m_notice = nullptr;
};

// Its one button is the toolkit's OK, which Escape presses too.
class OfficeDriverManagePresetsDlg : public CUDialog {
 public:
  OfficeDriverManagePresetsDlg(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model);
  ~OfficeDriverManagePresetsDlg() override;

  void SendSelectionChangedEvent(int row);
  void MovePresetsListRow(int currentIndex, int newIndex);

  OfficeDriverDataViewListCtrl* GetList() const { return m_list; }
  wxButton* GetMoveUpButton() const { return m_up; }
  wxButton* GetMoveDownButton() const { return m_down; }
  wxButton* GetDeleteButton() const { return m_delete; }
  wxButton* GetExportButton() const { return m_export; }
  wxButton* GetImportButton() const { return m_import; }

 private:
  void CreateControls();
  void CreateToolBar(wxSizer* column);
  void CreatePresetsList(wxSizer* column);
  void FillPresetsList();
  void OnSelectionChanged(wxEvent& event);
  void UpdateButtons();
  void SavePresetsOrder(int currentIndex, int newIndex);
  void OnDelete(wxCommandEvent& event);
  void OnImport(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void SelectRow(int row);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  OfficeDriverDataViewListCtrl* m_list = nullptr;
  wxButton* m_up = nullptr;
  wxButton* m_down = nullptr;
  wxButton* m_delete = nullptr;
  wxButton* m_export = nullptr;
  wxButton* m_import = nullptr;
};
