// The page-device mapping switches (qvui::kKindSPDMapping): a check box for the
// mapping's on/off key and a "Settings" button that opens the mapping's dialog
// for the one selected job.
#pragma once

#include <functional>
#include <vector>

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxButton;
class wxCheckBox;

class QVUISPDMapping : public QVUIBaseControl {
 public:
  enum class Kind { Media, OutputTray };
  // The mapping dialogs come from the media dialogs' library; tests answer
  // them too. True on OK with the edited entries; none installed: Cancel.
  using MappingDialog =
      std::function<bool(wxWindow* parent, int instance, Kind kind, KeyValuePairList& entries)>;
  static MappingDialog SetMappingDialog(MappingDialog dialog);

  QVUISPDMapping(int instance, wxWindow* parent, const String& key, Kind kind);
  int GetControlKind() const override { return qvui::kKindSPDMapping; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  void OnButton(wxCommandEvent& event) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  wxCheckBox* GetCheckBox() const { return m_check; }
  wxButton* GetSettingsButton() const { return m_settings; }
  const String& GetOnValue() const { return m_on; }
  const String& GetOffValue() const { return m_off; }

 private:
  bool ReadMapping(int job, KeyValuePairList& entries) const;
  void StoreMapping(int job, const KeyValuePairList& entries);
  int SingleSelectedJob() const;

  Kind m_kind;
  String m_on, m_off;
  wxCheckBox* m_check = nullptr;
  wxButton* m_settings = nullptr;
};

// "*ZQUseSPDMediaMapping".
class QVUISPDMediaMapping : public QVUISPDMapping {
 public:
  QVUISPDMediaMapping(int instance, wxWindow* parent, const String& key)
      : QVUISPDMapping(instance, parent, key, Kind::Media) {}
};

// "*ZQUseSPDOutputMapping": while in force the output bin is disabled.
class QVUISPDOutputTray : public QVUISPDMapping {
 public:
  QVUISPDOutputTray(int instance, wxWindow* parent, const String& key)
      : QVUISPDMapping(instance, parent, key, Kind::OutputTray) {}
};
