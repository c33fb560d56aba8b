// The variable-data master choice (qvui::kKindMaster): the master options with
// a "Preview Master" button that shows the server's name of the chosen master
// and, for hosts that offer the server's features, an "Update" button that
// reads the master lists from the server again and refills both master choices
// of the window. Options beyond the printer's master count are not offered.
#pragma once

#include "quillset/ui/controls/QVUIControls.h"

class wxButton;

class QVUIPreview : public QVUIComboBox {
 public:
  QVUIPreview(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindPreview; }
  bool LoadValue() override;
  ZQResult CommitValue() override;
  void EnableItems(bool enable) override;
  void RefreshButtonState() override;
  void OnButton(wxCommandEvent& event) override;
  void SetItems(const wxArrayString& texts, bool refit) override;

  // "Preview Master" follows the chosen option's master; the window's
  // dependent ranges are told.
  void UpdatePreviewButton();
  int GetPreviewButtonId() const;
  wxButton* GetPreviewButton() const { return m_preview; }
  wxButton* GetUpdateButton() const { return m_update; }

 private:
  // The server's master name of the chosen option; empty without one.
  String ChosenMasterName();
  void HideSurplusMasters();
  void RefreshMasterLists();

  wxButton* m_preview = nullptr;
  wxButton* m_update = nullptr;
};
