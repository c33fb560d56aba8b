// A text setting in a text field, with an optional browse button.
#pragma once

#include <functional>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNTextCtrl;
class wxButton;

// A text setting (qvui::kKindEditText): filter, length, minimum length per job
// and, with the browse button, a folder on the network for a remote server.
class QVUIEditText : public QVUIBaseControl {
 public:
  // Shows the folder dialog; false when cancelled. Tests install their own.
  using FolderPicker = std::function<bool(wxWindow* parent, const String& title, String& path)>;
  static FolderPicker SetFolderPicker(FolderPicker picker);

  QVUIEditText(int instance, wxWindow* parent, const String& key, long style, bool browse = false);
  int GetControlKind() const override { return qvui::kKindEditText; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnButton(wxCommandEvent& event) override;
  bool BrowseFolder(String& path);
  CNTextCtrl* GetText() const { return m_text; }
  wxButton* GetBrowseButton() const { return m_browse; }

 private:
  CNTextCtrl* m_text = nullptr;
  wxButton* m_browse = nullptr;
};
